#pragma once
// The frame of the nurse's clinical screen without its window: what opening
// the screen loads and in which order, the header timer's tick, the tabs'
// one-shot loading flags and the dispatcher that runs the load of the tab
// selected. The loads of the tabs are hooks their own screens fill; the form
// fills the hooks that touch its widgets.

#include <QString>
#include <functional>

namespace chart {

struct ClinicalHooks {
  using Step = std::function<void()>;
  // The chart tabs emptied of the last patient, before any read of this one.
  Step clearChart;
  // The ordering tab's set-up: empties its orders and refills its lists.
  Step Form_Initialize;
  Step Get_XrayResults;
  Step Get_VitalSigns;
  Step Load_PatientProfile;
  Step Load_PersonalInfo;
  // The summary of medicines' grid layout, and its filling (tab 6).
  Step initializetable;
  Step SummaryOfMedicines;
  // The sent-request tracking grids.
  Step Load_ProcessedRequests;

  // Hooks of the form.
  Step Get_AccountName;
  Step startTimer;  // Timer1 on: the header loads at its first tick
  Step stopTimer;
  Step Load_PatientHeader;
  Step selectFirstTab;        // tabSSTab1 to tab 0
  Step selectFirstResultTab;  // tabSSTab2 to tab 0
  Step focusBloodPressure;
  Step showMeter;  // "Loading Patient Records" while the tracking grids load
  Step hideMeter;
  Step cmdExit_Click;  // the screen's Exit, where every page's exit ends

  // What closing the screen would lose: orders on the grid not sent yet,
  // and what was typed on the chart tabs and not saved.
  using Check = std::function<bool()>;
  Check holdsUnsentOrders;
  Check holdsTypedChart;
};

class ClinicalFrame {
public:
  // Tabs of tabSSTab1.
  static constexpr int kSendRequests = 0, kNursesActivity = 1, kResults = 2, kVitalSigns = 3, kProfile = 4, kClinicalSummary = 5,
                       kMedicines = 6;

  explicit ClinicalFrame(ClinicalHooks hooks = {}) : m_hooks(std::move(hooks)) {}
  ClinicalHooks& hooks() { return m_hooks; }

  // Runs one load of the opening, named as the nurse knows it ("the x-ray
  // results"); what it does with a failure is its own, and the opening goes
  // on with the next load.
  using LoadRunner = std::function<void(const QString& what, const std::function<void()>& load)>;

  // Opening the screen, after its stay is in the header boxes. Without a
  // runner each load runs as it is, and the first failure ends the opening.
  void Form_Load(const LoadRunner& each = {});
  // The header timer's tick (also after F5 starts it again).
  void Timer1_Timer();
  // The header's last step: the tracking grids, with the meter up.
  void loadProcessedRequestsWithMeter();
  // Runs the load of the tab now selected.
  void tabSSTab1_Click(int selectedTab);
  // Whether leaving the screen now would drop work the nurse would miss;
  // every way of leaving asks by it.
  bool holdsUnsavedWork() const;

  // One-shot flags, raised by every opening: the result tabs (0 x-ray,
  // 1 ultrasound, 2 CT, 3 laboratory, 4 heart station, 5 rehabilitation
  // medicine, 6 nuclear, 7 pulmonary) and the personal information. A tab's
  // first load in an opening clears its flag; the result tabs clear theirs.
  bool ResultTabPending[8] = {};
  bool ClinicalTabPending5 = false;

private:
  static void run(const std::function<void()>& step) {
    if (step) step();
  }

  ClinicalHooks m_hooks;
};

}  // namespace chart
