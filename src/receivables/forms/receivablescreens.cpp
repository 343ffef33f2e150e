/*
 * Makes the ward item screens when they are first asked for and hands out callables that open
 * them. addTo() fills the main menu's slots, while receivableEntryOpener() and wardEntryOver()
 * serve other screens; they all go through the same accessors, so a form keeps its state from one
 * opening to the next. The two ward entries and the receivable entry share the pick lists from
 * lists().
 */
#include "receivables/forms/receivablescreens.h"

#include "core/forms/pickers.h"
#include "lookup/forms/screenpicklists.h"
#include "platform/ui/windowpanel.h"
#include "receivables/forms/frmphstatus.h"
#include "receivables/forms/frmprepaidrequest.h"
#include "receivables/forms/frmreceivableentry.h"
#include "receivables/forms/frmwardentry.h"
#include "requests/forms/requestscreens.h"

namespace receivables::forms {

ReceivableScreens::ReceivableScreens(core::AppState& app) : m_app(app) {}
// Defined here, where the form types are complete, because the header only forward-declares what
// its unique_ptr members hold. Members go in reverse order of declaration, so the forms are
// destroyed before the pick lists they were given.
ReceivableScreens::~ReceivableScreens() = default;

lookup::forms::ScreenPickLists& ReceivableScreens::lists() {
  if (!m_lists) {
    // The pickers are installed once, just before the pick lists are built. Opening only the
    // status list or the prepaid requests never gets here.
    core::installPickers(m_app);
    m_lists = std::make_unique<lookup::forms::ScreenPickLists>(m_app);
  }
  return *m_lists;
}

// The screens own no parent: they live as long as this object.
frmWardEntry& ReceivableScreens::pharmacyEntry() {
  if (!m_pharmacy) m_pharmacy = std::make_unique<frmWardEntry>(m_app, lists(), pharmacyEdition());
  return *m_pharmacy;
}

frmWardEntry& ReceivableScreens::supplyEntry() {
  if (!m_supply) m_supply = std::make_unique<frmWardEntry>(m_app, lists(), centralSupplyEdition());
  return *m_supply;
}

frmPHStatus& ReceivableScreens::pharmacyStatus() {
  if (!m_status) m_status = std::make_unique<frmPHStatus>(m_app);
  return *m_status;
}

frmPrepaidRequest& ReceivableScreens::prepaidRequests() {
  if (!m_prepaid) m_prepaid = std::make_unique<frmPrepaidRequest>(m_app);
  return *m_prepaid;
}

frmReceivableEntry& ReceivableScreens::receivableEntry() {
  if (!m_receivable) {
    m_receivable = std::make_unique<frmReceivableEntry>(m_app, lists());
    m_receivable->setAfterPosting([] { requests::forms::refreshMainWindowSlip(); });
  }
  return *m_receivable;
}

std::function<void(const lookup::ReceivableEntryOpening&)> ReceivableScreens::receivableEntryOpener() {
  // Captures this, so the callable must not outlive this object. The form is made at the first
  // call, not when the opener is handed out.
  return [this](const lookup::ReceivableEntryOpening& opening) { receivableEntry().open(opening); };
}

core::MainMenuScreens::Show ReceivableScreens::wardEntryOver(bool pharmacy) {
  return [this, pharmacy](core::AppState&, QWidget* host) {
    frmWardEntry& form = pharmacy ? pharmacyEntry() : supplyEntry();
    // The keys typed on after the one that opened it are the entry's.
    const ui::InWindow panel(form, host);
    form.showModal();
  };
}

void ReceivableScreens::addTo(core::MainMenuScreens& screens) {
  screens.frmPHEntry = [this](core::AppState&, QWidget*) { pharmacyEntry().showModal(); };
  screens.frmCSEntry = [this](core::AppState&, QWidget*) { supplyEntry().showModal(); };
  screens.frmPHStatus = [this](core::AppState&, QWidget*) { pharmacyStatus().showModal(); };
  screens.frmPrepaidRequest = [this](core::AppState&, QWidget*) { prepaidRequests().showModal(); };
}

}  // namespace receivables::forms
