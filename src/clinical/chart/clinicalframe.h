#pragma once
// The frame of the nurse's clinical screen without its window: the stay it
// shows, what opening the screen loads and in which order, the header
// timer's tick, and the dispatcher that runs the load of the tab selected
// (once per opening or every time). The loads of the tabs are hooks their own
// screens fill; the form fills the hooks that touch its widgets.

#include "clinical/chart/staystate.h"

#include <QString>
#include <functional>
#include <vector>

namespace chart {

struct ClinicalHooks {
  using Step = std::function<void()>;
  // The new stay's value is in place: each part of the screen (the header,
  // the chart tabs, the ordering tabs, the result pages) takes its own state
  // of the stay made afresh, and shows it, before any read. What a part shows
  // of a stay comes from that state, so a read that fails shows nothing of
  // the stay before.
  std::vector<Step> showNewStay;
  // The hospital bill's total of the stay, read into the stay's value.
  Step Get_HospitalBillTotal;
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
  // The stay on screen; every part of the screen reads it here.
  StayState& stay() { return m_stay; }
  const StayState& stay() const { return m_stay; }

  // Runs one load of the opening, named as the nurse knows it ("the x-ray
  // results"); what it does with a failure is its own, and the opening goes
  // on with the next load.
  using LoadRunner = std::function<void(const QString& what, const std::function<void()>& load)>;

  // Opening the screen on a stay: its value made afresh and shown, then its
  // reads. Without a runner each load runs as it is, and the first failure
  // ends the opening.
  void Form_Load(const Stay& stay = {}, const LoadRunner& each = {});
  // The header timer's tick (also after F5 starts it again).
  void Timer1_Timer();
  // The header's last step: the tracking grids, with the meter up.
  void loadProcessedRequestsWithMeter();
  // Runs the load of the tab now selected.
  void tabSSTab1_Click(int selectedTab);
  // Whether leaving the screen now would drop work the nurse would miss;
  // every way of leaving asks by it.
  bool holdsUnsavedWork() const;

private:
  static void run(const std::function<void()>& step) {
    if (step) step();
  }

  ClinicalHooks m_hooks;
  StayState m_stay;
};

}  // namespace chart
