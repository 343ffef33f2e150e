#pragma once
// The ward item screens the main window opens: the pharmacy and central
// supply request entries, the pharmacy request status list and the prepaid
// requests, each one instance for the run, made at first use.

#include "core/forms/mainmenuscreens.h"

#include <memory>

namespace lookup::forms {
class ScreenPickLists;
}

namespace receivables::forms {

class frmWardEntry;
class frmPHStatus;
class frmPrepaidRequest;

class ReceivableScreens {
public:
  explicit ReceivableScreens(core::AppState& app);
  ~ReceivableScreens();

  void addTo(core::MainMenuScreens& screens);

  frmWardEntry& pharmacyEntry();
  frmWardEntry& supplyEntry();
  frmPHStatus& pharmacyStatus();
  frmPrepaidRequest& prepaidRequests();

private:
  lookup::forms::ScreenPickLists& lists();

  core::AppState& m_app;
  std::unique_ptr<lookup::forms::ScreenPickLists> m_lists;
  std::unique_ptr<frmWardEntry> m_pharmacy;
  std::unique_ptr<frmWardEntry> m_supply;
  std::unique_ptr<frmPHStatus> m_status;
  std::unique_ptr<frmPrepaidRequest> m_prepaid;
};

}  // namespace receivables::forms
