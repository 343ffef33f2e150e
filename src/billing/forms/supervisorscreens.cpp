/*
 * Makes the supervisor's screens at first use and puts their openers into the main menu's table.
 * The setters only store what they are given, and addTo and the first use of a screen read it, so
 * they belong before both. The menu's openers hold this object's address, so it must outlive them.
 */
#include "billing/forms/supervisorscreens.h"

#include "billing/forms/frmbuildfile.h"
#include "billing/forms/frmlistcashcomm.h"
#include "core/forms/pickers.h"
#include "lookup/forms/screenpicklists.h"

namespace billing::forms {

SupervisorScreens::SupervisorScreens(core::AppState& app) : m_app(app) {}
// Defined here, where the screens' types are complete, as unique_ptr needs to delete them. Members
// go in reverse order of declaration, so the cash list is destroyed before the pick lists it was
// given.
SupervisorScreens::~SupervisorScreens() = default;

void SupervisorScreens::setCashRequestOpeners(CashRequestOpeners openers) { m_openers = std::move(openers); }
void SupervisorScreens::setRights(std::function<bool(const QString& right)> rights) { m_rights = std::move(rights); }
void SupervisorScreens::setPickLists(lookup::PickLists* lists) { m_givenLists = lists; }

// Given lists win and stay the caller's to keep alive; otherwise the program's own are made once,
// after the pickers are installed.
lookup::PickLists& SupervisorScreens::lists() {
  if (m_givenLists) return *m_givenLists;
  if (!m_lists) {
    core::installPickers(m_app);
    m_lists = std::make_unique<lookup::forms::ScreenPickLists>(m_app);
  }
  return *m_lists;
}

// A rights test that was set decides alone; without one, no current user means no right.
bool SupervisorScreens::hasRight(const QString& right) {
  if (m_rights) return m_rights(right);
  return m_app.CurrentUser && m_app.CheckAccess().WithRights(m_app.CurrentUser->EmployeeCode(), right);
}

// The screens own no parent: they live as long as this object.
frmBuildFile& SupervisorScreens::buildFile() {
  if (!m_buildFile) m_buildFile = std::make_unique<frmBuildFile>(m_app);
  return *m_buildFile;
}

frmListCashComm& SupervisorScreens::cashList() {
  // The pick lists are settled at this first call, while the rights are looked up through hasRight
  // at each test, so a later setRights still counts.
  if (!m_cashList)
    m_cashList = std::make_unique<frmListCashComm>(m_app, lists(), m_openers, [this](const QString& right) { return hasRight(right); });
  return *m_cashList;
}

void SupervisorScreens::addTo(core::MainMenuScreens& screens) {
  screens.frmBuildFile = [this](core::AppState&, QWidget*) { buildFile().showModal(); };
  // The openers are tested when addTo runs, not when the menu is used.
  if (m_openers.outPatient && m_openers.inPatient) screens.frmListCashComm = [this](core::AppState&, QWidget*) { cashList().showModal(); };
}

}  // namespace billing::forms
