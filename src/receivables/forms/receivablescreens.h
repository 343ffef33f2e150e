#pragma once
// The ward item screens the main window opens: the pharmacy and central
// supply request entries, the pharmacy request status list and the prepaid
// requests, each one instance for the run, made at first use.

#include "core/forms/mainmenuscreens.h"
#include "lookup/billedpatientlist.h"

#include <functional>
#include <memory>

namespace lookup::forms {
class ScreenPickLists;
}

namespace receivables::forms {

class frmWardEntry;
class frmPHStatus;
class frmPrepaidRequest;
class frmReceivableEntry;

class ReceivableScreens {
public:
  explicit ReceivableScreens(core::AppState& app);
  ~ReceivableScreens();

  void addTo(core::MainMenuScreens& screens);
  // What the billed patients' list runs for the chosen patient: the
  // receivable entry, modally over the list.
  std::function<void(const lookup::ReceivableEntryOpening&)> receivableEntryOpener();
  // The pharmacy (or central supply) entry as another screen opens it by a
  // key (the clinical screen's F6 and F7): a panel of that screen's window,
  // the opener's parent, modally.
  core::MainMenuScreens::Show wardEntryOver(bool pharmacy);

  frmWardEntry& pharmacyEntry();
  frmWardEntry& supplyEntry();
  frmPHStatus& pharmacyStatus();
  frmPrepaidRequest& prepaidRequests();
  frmReceivableEntry& receivableEntry();

private:
  lookup::forms::ScreenPickLists& lists();

  core::AppState& m_app;
  std::unique_ptr<lookup::forms::ScreenPickLists> m_lists;
  std::unique_ptr<frmWardEntry> m_pharmacy;
  std::unique_ptr<frmWardEntry> m_supply;
  std::unique_ptr<frmPHStatus> m_status;
  std::unique_ptr<frmPrepaidRequest> m_prepaid;
  std::unique_ptr<frmReceivableEntry> m_receivable;
};

}  // namespace receivables::forms
