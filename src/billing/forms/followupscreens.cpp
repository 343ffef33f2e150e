/*
 * Builds the billing follow-up screens lazily and plugs them into the main menu. addTo stores one
 * callback per screen; a callback asks the matching accessor for its screen, which is built on the
 * first call and reused afterwards, and then opens it. The callbacks capture this object, so it
 * must outlive their use.
 */
#include "billing/forms/followupscreens.h"

#include "billing/forms/frmchargeslipsetting.h"
#include "billing/forms/frmclearpatient.h"
#include "billing/forms/frmdischargenotice.h"
#include "billing/forms/frmpatientledger.h"
#include "billing/forms/frmreprint.h"
#include "billing/forms/frmtransaction.h"
#include "core/forms/frmmainmenu.h"
#include "core/forms/pickers.h"
#include "lookup/forms/screenpicklists.h"

namespace billing::forms {

FollowUpScreens::FollowUpScreens(core::AppState& app) : m_app(app) {}
// Defaulted here because the unique_ptr members need the complete screen types to delete them, and
// the header only forward-declares those.
FollowUpScreens::~FollowUpScreens() = default;

// The screens own no parent: they live as long as this object, which may
// outlive the main window.
frmDischargeNotice& FollowUpScreens::dischargeNotice(core::frmMainMenu* main) {
  // The main window counts on the first call alone: later calls return the kept screen with the
  // agent it was built with.
  if (!m_notice) m_notice = std::make_unique<frmDischargeNotice>(m_app, main ? main->Agent1() : nullptr);
  return *m_notice;
}

frmClearPatient& FollowUpScreens::clearPatient() {
  if (!m_clear) m_clear = std::make_unique<frmClearPatient>(m_app);
  return *m_clear;
}

frmRePrint& FollowUpScreens::reprint() {
  if (!m_reprint) {
    core::installPickers(m_app);
    m_reprint = std::make_unique<frmRePrint>(m_app);
  }
  return *m_reprint;
}

frmPatientLedger& FollowUpScreens::ledger() {
  if (!m_ledger) {
    core::installPickers(m_app);
    // m_lists is declared before m_ledger in the class, so the lists handed to the ledger are
    // destroyed after it.
    m_lists = std::make_unique<lookup::forms::ScreenPickLists>(m_app);
    m_ledger = std::make_unique<frmPatientLedger>(m_app, *m_lists);
  }
  return *m_ledger;
}

frmTransaction& FollowUpScreens::transactions() {
  if (!m_transactions) m_transactions = std::make_unique<frmTransaction>(m_app);
  return *m_transactions;
}

frmChargeslipsetting& FollowUpScreens::counter() {
  if (!m_counter) m_counter = std::make_unique<frmChargeslipsetting>(m_app);
  return *m_counter;
}

void FollowUpScreens::addTo(core::MainMenuScreens& screens) {
  screens.frmDischargeNotice = [this](core::AppState&, core::frmMainMenu& main) {
    frmDischargeNotice& list = dischargeNotice(&main);
    list.openList();
    // Read after openList returns, so the pick is what this opening left.
    return core::DischargeNoticePick{list.Valid(), list.IDNum()};
  };
  screens.frmClearPatient = [this](core::AppState&, QWidget*, const QString& IDNum) { clearPatient().open(IDNum); };
  screens.frmRePrint = [this](core::AppState&, QWidget*) { reprint().openScreen(); };
  screens.frmPatientLedger = [this](core::AppState&, QWidget*) { ledger().openScreen(); };
  screens.frmTransaction = [this](core::AppState&, QWidget*) { transactions().openScreen(); };
  screens.frmChargeslipsetting = [this](core::AppState&, QWidget*) { counter().openScreen(); };
}

}  // namespace billing::forms
