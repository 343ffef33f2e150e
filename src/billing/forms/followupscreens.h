#pragma once
// The billing follow-up screens the main window opens: the discharge notices
// and the clearance, the charge-slip reprint, the patient ledger, the request
// transactions and the charge-slip counter; each one instance for the run,
// made at first use.

#include "core/forms/mainmenuscreens.h"

#include <memory>

namespace lookup::forms {
class ScreenPickLists;
}

namespace billing::forms {

class frmDischargeNotice;
class frmClearPatient;
class frmRePrint;
class frmPatientLedger;
class frmTransaction;
class frmChargeslipsetting;

class FollowUpScreens {
public:
  explicit FollowUpScreens(core::AppState& app);
  ~FollowUpScreens();

  void addTo(core::MainMenuScreens& screens);

  frmDischargeNotice& dischargeNotice(core::frmMainMenu* main);
  frmClearPatient& clearPatient();
  frmRePrint& reprint();
  frmPatientLedger& ledger();
  frmTransaction& transactions();
  frmChargeslipsetting& counter();

private:
  core::AppState& m_app;
  std::unique_ptr<lookup::forms::ScreenPickLists> m_lists;
  std::unique_ptr<frmDischargeNotice> m_notice;
  std::unique_ptr<frmClearPatient> m_clear;
  std::unique_ptr<frmRePrint> m_reprint;
  std::unique_ptr<frmPatientLedger> m_ledger;
  std::unique_ptr<frmTransaction> m_transactions;
  std::unique_ptr<frmChargeslipsetting> m_counter;
};

}  // namespace billing::forms
