/*
 * Gives the main window functions that open the look-up screens, and builds each screen the first
 * time its function runs. addTo stores lambdas that capture this object, so it has to live as long
 * as they can be called. Every one of them goes through lists() first, which installs the pickers
 * and makes the shared pick lists once.
 */
#include "lookup/forms/lookupscreens.h"

#include "core/forms/pickers.h"
#include "lookup/clsoutpatientsearch.h"
#include "lookup/forms/frmlistpatient.h"
#include "lookup/forms/frmpatients.h"
#include "lookup/forms/frmreceivablesearch.h"
#include "lookup/forms/frmwalkinmaster.h"
#include "lookup/forms/screenpicklists.h"

namespace lookup::forms {

LookupScreens::LookupScreens(core::AppState& app) : m_app(app) {}
// Defined here because the unique_ptr members need the complete screen classes to delete them, and
// the header only declares those.
LookupScreens::~LookupScreens() = default;

ScreenPickLists& LookupScreens::lists() {
  if (!m_lists) {
    core::installPickers(m_app);
    m_lists = std::make_unique<ScreenPickLists>(m_app);
  }
  return *m_lists;
}

void LookupScreens::setInPatientRequestOpener(std::function<void(const InPatientRequestOpening&)> opener) {
  m_openInPatientRequest = std::move(opener);
  // A list already built gets the new opener at once; one built later takes it from the member.
  if (m_listPatient) m_listPatient->setRequestOpener(m_openInPatientRequest);
}

void LookupScreens::addTo(core::MainMenuScreens& screens) {
  screens.OutPatientSearch = [this](core::AppState& app, QWidget*) -> std::optional<core::OutPatientPick> {
    clsOutPatientSearch search(app.db(), lists());
    if (!search.ValidatePatient(QString())) return std::nullopt;
    return core::OutPatientPick{search.IdNumber(), search.BillingDate()};
  };
  screens.frmListPatient = [this](core::AppState& app, QWidget*) {
    lists();
    if (!m_listPatient) {
      m_listPatient = std::make_unique<frmListPatient>(app);
      m_listPatient->setRequestOpener(m_openInPatientRequest);
    }
    m_listPatient->showModal();
  };
  // Tested when addTo runs, not when the screen is opened.
  if (m_openClinical) {
    screens.frmPatients = [this](core::AppState& app, QWidget*) {
      lists();
      if (!m_patients) {
        m_patients = std::make_unique<frmPatients>(app);
        m_patients->setClinicalScreenOpener(m_openClinical);
      }
      m_patients->showModal();
    };
  }
  if (m_openReceivable) {
    screens.frmReceivableSearch = [this](core::AppState& app, QWidget*) {
      lists();
      if (!m_receivableSearch) {
        m_receivableSearch = std::make_unique<frmReceivableSearch>(app);
        m_receivableSearch->setReceivableOpener(m_openReceivable);
      }
      m_receivableSearch->showModal();
    };
  }
  screens.frmWalkInMaster = [this](core::AppState& app, QWidget*) {
    ScreenPickLists& l = lists();
    // The dialog keeps a reference to the add form that m_lists owns. m_lists is declared earlier
    // and so destroyed later, which keeps the reference valid.
    if (!m_walkInMaster) m_walkInMaster = std::make_unique<frmWalkInMaster>(app, l.addWalkInForm());
    m_walkInMaster->showModal();
  };
}

}  // namespace lookup::forms
