/*
 * Chains three modal screens, each given a callback that opens the next: the options dialog passes
 * a department mode and caption to the inquiry, which passes its state to the exam list. Each
 * window is a local object that ends with its method, so what must outlast it sits in this
 * object's members. The callbacks capture this, so the object has to outlive the menu hook set in
 * addTo.
 */
#include "clinical/results/forms/inquiryscreens.h"

#include "clinical/results/forms/frmlabresultviewer.h"
#include "clinical/results/forms/frmoptions.h"
#include "clinical/results/forms/frmpatientexams.h"
#include "clinical/results/forms/frmpatientresultinquiry.h"

namespace resultinquiry::forms {

InquiryScreens::InquiryScreens(core::AppState& app) : m_app(app) {}

InquiryScreens::~InquiryScreens() {
  // The shared slot is cleared only while it still points at this object's viewer; a viewer set by
  // another screen stays in place.
  if (m_viewer && m_app.LabResultViewer && m_app.LabResultViewer->viewer() == m_viewer.get()) m_app.LabResultViewer->setViewer(nullptr);
}

void InquiryScreens::addTo(core::MainMenuScreens& screens) {
  screens.frmOptions = [this](core::AppState&, QWidget* parent) { showOptions(parent); };
}

void InquiryScreens::showOptions(QWidget* parent) {
  frmOptions dialog(
      m_app, [this](QWidget* p, const QString& DeptMode, const QString& caption) { showInquiry(p, DeptMode, caption); }, parent);
  dialog.exec();
}

void InquiryScreens::showInquiry(QWidget* parent, const QString& DeptMode, const QString& caption) {
  m_inquiry.DeptMode = DeptMode;
  frmPatientResultInquiry screen(
      m_app, m_inquiry, [this](QWidget* p, const InquiryState& state) { showExams(p, state); }, parent);
  screen.setWindowTitle(caption);
  screen.exec();
}

void InquiryScreens::showExams(QWidget* parent, const InquiryState& state) {
  // The viewer the exam lists hand results to, unless the clinical screen
  // installed its own.
  if (m_app.LabResultViewer && !m_app.LabResultViewer->viewer()) {
    if (!m_viewer) m_viewer = std::make_unique<resultreview::forms::frmLabResultViewer>(m_app);
    m_app.LabResultViewer->setViewer(m_viewer.get());
  }
  // Any mode other than kLaboratory opens the x-ray list and doubles as its RevenueId.
  const ExamList list = state.DeptMode == kLaboratory ? ExamList::Lab : ExamList::Xray;
  ExamListOpening opening;
  if (list == ExamList::Xray) {
    opening.RevenueId = state.DeptMode;
    opening.IdNumber = state.AdmissionNumber;
    opening.HospNum = state.HospNum;
  } else {
    opening.IdNumber = state.AdmissionNumber;
  }
  frmPatientExams window(m_app, list, viewMode(list), opening, parent);
  window.Form_Load();
  window.exec();
}

}  // namespace resultinquiry::forms
