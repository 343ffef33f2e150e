/*
 * Creates the billing screens on demand and connects them to the main menu. addTo hands the menu
 * callbacks that lead back into this object, and each callback builds its screen the first time
 * and reuses it afterwards. Because the callbacks hold this object's address, it must live as long
 * as the menu can call them.
 */
#include "billing/forms/billingscreens.h"

#include "billing/forms/frmassessment.h"
#include "billing/forms/frmassessmentstatus.h"
#include "billing/forms/frmrequestmaster.h"
#include "core/forms/pickers.h"
#include "lookup/forms/screenpicklists.h"

namespace billing::forms {

BillingScreens::BillingScreens(core::AppState& app) : m_app(app) {}
// Members are destroyed in reverse order of declaration, so m_assessment goes before the m_lists
// it was given.
BillingScreens::~BillingScreens() = default;

// The screens own no parent: they live as long as this object, which may
// outlive the main window.
frmAssessment& BillingScreens::assessment() {
  // The pick lists must exist before the screen, whose constructor takes them.
  if (!m_assessment) {
    core::installPickers(m_app);
    m_lists = std::make_unique<lookup::forms::ScreenPickLists>(m_app);
    m_assessment = std::make_unique<frmAssessment>(m_app, *m_lists);
  }
  return *m_assessment;
}

frmAssessmentStatus& BillingScreens::assessmentStatus() {
  if (!m_status) m_status = std::make_unique<frmAssessmentStatus>(m_app);
  return *m_status;
}

void BillingScreens::openAssessment() {
  while (assessment().openEmpty() == frmAssessment::SavedForNext) {
  }
}

void BillingScreens::openRequestMaster(QWidget*, const std::optional<QString>& FormMode) {
  if (!m_requestMaster) m_requestMaster = std::make_unique<frmRequestMaster>(m_app, m_resultEntry);
  // The mode lasts one opening.
  m_requestMaster->setFormMode(FormMode.value_or(QString()));
  // The screen is kept between openings, so its load step is run again for each one.
  m_requestMaster->Form_Load();
  m_requestMaster->exec();
}

void BillingScreens::addTo(core::MainMenuScreens& screens) {
  screens.frmAssessment = [this](core::AppState&, QWidget*) { openAssessment(); };
  screens.frmAssessmentStatus = [this](core::AppState&, QWidget*) { assessmentStatus().openList(); };
  screens.frmRequestMaster = [this](core::AppState&, QWidget* parent, const std::optional<QString>& FormMode) {
    openRequestMaster(parent, FormMode);
  };
  screens.RequestMasterResultEntry = bool(m_resultEntry);
}

}  // namespace billing::forms
