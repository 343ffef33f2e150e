#include "clinical/chart/clinicalframe.h"

namespace chart {

void ClinicalFrame::Form_Load(const Stay& stay, const LoadRunner& each) {
  const auto load = [&each](const char* what, const std::function<void()>& step) {
    if (!step) return;
    if (each)
      each(QString::fromLatin1(what), step);
    else
      step();
  };
  // Nothing of the stay before stays: its value goes whole, every tab read
  // flag with it, and each part shows its state of this stay afresh.
  m_stay = StayState::opened(stay);
  for (const ClinicalHooks::Step& show : m_hooks.showNewStay) run(show);
  // Each read its own: one that fails leaves the others to load. The reads
  // of the opening leave the tabs read once unread: their first showing
  // reads them again.
  load("the hospital bill", m_hooks.Get_HospitalBillTotal);
  load("the exam lists", m_hooks.Form_Initialize);
  run(m_hooks.startTimer);
  load("the x-ray results", m_hooks.Get_XrayResults);
  load("the vital signs", m_hooks.Get_VitalSigns);
  load("the patient profile", m_hooks.Load_PatientProfile);
  load("the personal information", m_hooks.Load_PersonalInfo);
  load("the summary of medicines", m_hooks.initializetable);
  load("the account name", m_hooks.Get_AccountName);
  run(m_hooks.selectFirstTab);
}

void ClinicalFrame::Timer1_Timer() {
  run(m_hooks.stopTimer);
  run(m_hooks.Load_PatientHeader);
  loadProcessedRequestsWithMeter();
  run(m_hooks.selectFirstResultTab);
}

void ClinicalFrame::loadProcessedRequestsWithMeter() {
  run(m_hooks.showMeter);
  struct Hide {
    const std::function<void()>& hide;
    ~Hide() { run(hide); }
  } hide{m_hooks.hideMeter};
  run(m_hooks.Load_ProcessedRequests);
}

void ClinicalFrame::tabSSTab1_Click(int selectedTab) {
  switch (selectedTab) {
    case kResults:
      if (!m_stay.read.results[0]) {
        run(m_hooks.Get_XrayResults);
        m_stay.read.results[0] = true;
      }
      break;
    case kVitalSigns:
      run(m_hooks.Get_VitalSigns);
      run(m_hooks.focusBloodPressure);
      break;
    case kProfile: run(m_hooks.Load_PatientProfile); break;
    case kClinicalSummary:
      // Marked first: a load that fails unmarks it for the next visit.
      if (!m_stay.read.personalInfo) {
        m_stay.read.personalInfo = true;
        run(m_hooks.Load_PersonalInfo);
      }
      break;
    case kMedicines: run(m_hooks.SummaryOfMedicines); break;
    default: break;
  }
}

bool ClinicalFrame::holdsUnsavedWork() const {
  const auto holds = [](const ClinicalHooks::Check& check) { return check && check(); };
  return holds(m_hooks.holdsUnsentOrders) || holds(m_hooks.holdsTypedChart);
}

}  // namespace chart
