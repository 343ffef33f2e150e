#pragma once
// The cash assessment screens the main window opens, each one instance for
// the run, made at first use.

#include "core/forms/mainmenuscreens.h"

#include <memory>

namespace lookup::forms {
class ScreenPickLists;
}

namespace billing::forms {

class frmAssessment;
class frmAssessmentStatus;

class BillingScreens {
public:
  explicit BillingScreens(core::AppState& app);
  ~BillingScreens();

  // Fills the main window's openers of the assessment entry and the
  // assessment status list.
  void addTo(core::MainMenuScreens& screens);

  // The assessment entry until it closes without asking for the next one:
  // "&Save" closes it and it opens again, empty, from here (never one modal
  // screen inside another).
  void openAssessment();

  frmAssessment& assessment();
  frmAssessmentStatus& assessmentStatus();

private:
  core::AppState& m_app;
  std::unique_ptr<lookup::forms::ScreenPickLists> m_lists;
  std::unique_ptr<frmAssessment> m_assessment;
  std::unique_ptr<frmAssessmentStatus> m_status;
};

}  // namespace billing::forms
