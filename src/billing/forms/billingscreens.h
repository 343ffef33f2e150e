#pragma once
// The cash assessment screens the main window opens, each one instance for
// the run, made at first use.

#include "core/forms/mainmenuscreens.h"

#include <functional>
#include <memory>
#include <optional>

namespace lookup::forms {
class ScreenPickLists;
}

namespace billing::forms {

class frmAssessment;
class frmAssessmentStatus;
class frmRequestMaster;

class BillingScreens {
public:
  explicit BillingScreens(core::AppState& app);
  ~BillingScreens();

  // Fills the main window's openers of the assessment entry, the
  // assessment status list and the request master list.
  void addTo(core::MainMenuScreens& screens);
  // Result entry, which the request master list opens in result mode; set
  // before addTo, or "Result Entry" stays disabled.
  void setResultEntryOpener(std::function<void(QWidget*, const QString&, const QString&, const QString&, const sql::Rows&)> opener) {
    m_resultEntry = std::move(opener);
  }

  // The assessment entry until it closes without asking for the next one:
  // "&Save" closes it and it opens again, empty, from here (never one modal
  // screen inside another).
  void openAssessment();

  frmAssessment& assessment();
  frmAssessmentStatus& assessmentStatus();
  // FormMode "R" or, when none is given, cancellation mode.
  void openRequestMaster(QWidget* parent, const std::optional<QString>& FormMode);

private:
  core::AppState& m_app;
  std::unique_ptr<lookup::forms::ScreenPickLists> m_lists;
  std::unique_ptr<frmAssessment> m_assessment;
  std::unique_ptr<frmAssessmentStatus> m_status;
  std::unique_ptr<frmRequestMaster> m_requestMaster;
  std::function<void(QWidget*, const QString&, const QString&, const QString&, const sql::Rows&)> m_resultEntry;
};

}  // namespace billing::forms
