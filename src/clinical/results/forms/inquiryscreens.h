#pragma once
// The result inquiry the main window opens: the department dialog, the
// inquiry screen over it and the patient's exam list over that. What the
// screens keep between openings (the inquiry's patient type and last
// patient, each exam list's view mode) lives here for the run.

#include "clinical/results/patientexams.h"
#include "clinical/results/resultinquiry.h"
#include "core/forms/mainmenuscreens.h"

#include <memory>

namespace resultreview::forms {
class frmLabResultViewer;
}

namespace resultinquiry::forms {

class InquiryScreens {
public:
  explicit InquiryScreens(core::AppState& app);
  ~InquiryScreens();
  InquiryScreens(const InquiryScreens&) = delete;
  InquiryScreens& operator=(const InquiryScreens&) = delete;

  // "Result Inquiry": frmOptions.
  void addTo(core::MainMenuScreens& screens);

  // The openers each screen uses for the next.
  void showOptions(QWidget* parent);
  void showInquiry(QWidget* parent, const QString& DeptMode, const QString& caption);
  void showExams(QWidget* parent, const InquiryState& state);

  InquiryState& inquiryState() { return m_inquiry; }
  ViewMode& viewMode(ExamList list) { return list == ExamList::Xray ? m_xrayMode : m_labMode; }

private:
  core::AppState& m_app;
  InquiryState m_inquiry;
  ViewMode m_xrayMode = ViewMode::PerExam;
  ViewMode m_labMode = ViewMode::PerExam;
  std::unique_ptr<resultreview::forms::frmLabResultViewer> m_viewer;
};

}  // namespace resultinquiry::forms
