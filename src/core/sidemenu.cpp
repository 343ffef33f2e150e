/*
 * Holds the side menu as fixed tables and works out rights and positions from them without
 * touching a window. The items table is the one source: item looks up a single entry, and captions
 * filters it for the buttons of a group. The gate function takes the rights tests as callbacks,
 * and the two layout functions are plain arithmetic, so the caller supplies whatever depends on
 * the user or the screen.
 */
#include "core/sidemenu.h"

#include <cmath>

namespace core {

namespace {

using A = SideMenuAction;

QString s(const char* text) { return QString::fromUtf8(text); }

}  // namespace

const QStringList& SideMenu::groupCaptions() {
  static const QStringList captions{s("&Data Entry"), s("&Result Entry"), s("&File Maintenance"), s("R&eports"), s("&Quit Application")};
  return captions;
}

int SideMenu::groupIconBase(int group) {
  // Each base leaves room for its group's item indexes: group 2 starts at 10 and its last index is
  // 6, so it ends at 16, short of group 3's 20.
  static constexpr int bases[kGroups] = {1, 40, 10, 20, 30};
  return group >= 0 && group < kGroups ? bases[group] : 0;
}

const std::vector<SideMenuItem>& SideMenu::items() {
  // Built once on the first call and then shared, so the reference stays valid for the rest of the
  // run. Entries without a caption stand last in their group, which keeps a caption's position in
  // captions() equal to its item's index; one placed earlier would shift the buttons after it.
  static const std::vector<SideMenuItem> all{
      {0, 0, A::Assessment, s("Assessment"), s("1")},
      {0, 1, A::ChargeEntry, s("Charge Entry"), s("2")},
      {0, 2, A::InPatientRequest, s("In-Patient Request Entry"), s("3")},
      {0, 3, A::SendRequest, s("Send Request Entry"), s("21")},
      {0, 4, A::PharmacyRequest, s("Pharmacy Request"), s("5")},
      {0, 5, A::CsrRequest, s("CSR Request Entry"), QString()},
      {1, 0, A::ResultEntry, s("Result Entry"), s("19")},
      {1, 1, A::ResultEditing, s("Result Editing"), s("19")},
      {1, 2, A::ResultInquiry, s("Result Inquiry"), s("6")},
      {2, 0, A::RequestCancellation, s("Request Cancellation"), s("7")},
      {2, 1, A::RePrint, s("Re-Print Chargeslip"), s("8")},
      {2, 2, A::AssessmentStatus, s("Assessment Status"), s("9")},
      {2, 3, A::PharmacyStatus, s("Pharmacy Request Status"), s("10")},
      {2, 4, A::PatientLedger, s("Patient's Ledger"), s("11")},
      {2, 5, A::WalkInMaster, QString(), s("12")},
      {2, 6, A::BuildFile, QString(), QString()},
      {3, 0, A::TransactionReport, s("Transaction Report"), s("13")},
      {3, 1, A::MonthlyReportMenu, s("Monthly Report"), s("14")},
      {3, 2, A::StatisticalReport, s("Statistical Report"), s("15")},
      {3, 3, A::DailyIncomeMenu, s("Daily Income Report"), s("16")},
      {3, 4, A::ListOfExams, s("List of Exams"), s("17")},
      {4, 0, A::Quit, s("Quit Application"), QString()},
      {4, 1, A::UserRights, s("User Rights"), QString()},
  };
  return all;
}

std::optional<SideMenuItem> SideMenu::item(int group, int index) {
  // Searches the whole table and returns a copy; a pair that is not in the table gives nothing.
  for (const SideMenuItem& i : items())
    if (i.group == group && i.index == index) return i;
  return std::nullopt;
}

QStringList SideMenu::captions(int group) {
  QStringList out;
  for (const SideMenuItem& i : items())
    if (i.group == group && !i.caption.isEmpty()) out.append(i.caption);
  return out;
}

QStringList SideMenu::toolTips(int group) {
  switch (group) {
    case 0:
      return {s("Cash Assessment Request Entry"), s("Out-Patient Request Entry (CHARGE)"), s("In-Patient Request Entry"),
              s("Send Request Entry"), s("Pharmacy Request Entry")};
    case 1:
      return {s("Enter Endoscopy Result"), s("Edit/Reprint Endoscopy Results"),
              s("View results (Lab, Xray, Ultrasound, CTScan, HeartStation, Nuclear)")};
    case 2:
    // These groups show their captions again as tool tips.
    case 3: return captions(group);
    case 4: return {s("Exit Application"), s("User Rights")};
    default: return {};
  }
}

SideMenuGate SideMenu::gate(const SideMenuItem& item, const std::function<bool(const QString&)>& hasRight, const QString& passwordDeptCode,
                            const std::function<bool()>& haveSupervisorRights) {
  // Must come before the empty-right test: the build file has no right number and would otherwise
  // open for everyone. The supervisor test is called only when the department code is "00".
  if (item.action == A::BuildFile)
    return passwordDeptCode == QLatin1String("00") && haveSupervisorRights() ? SideMenuGate::Open : SideMenuGate::Restricted;
  if (item.right.isEmpty()) return SideMenuGate::Open;
  return hasRight(item.right) ? SideMenuGate::Open : SideMenuGate::Refused;
}

std::array<int, SideMenu::kGroups> SideMenu::arrangeGroupButtons(int open, int buttonHeight, int panelHeight) {
  constexpr int last = kGroups - 1;
  std::array<int, kGroups> tops{};
  int y = 0;
  int k = 0;
  // With group 1 open, buttons 500 high and a panel of 6000, groups 0 and 1 get tops 0 and 500,
  // and k stops at 2. A negative open leaves all groups for the lower stack; 4 or more leaves
  // none.
  for (; k <= last && k <= open; ++k) {
    tops[size_t(k)] = y;
    y += buttonHeight;
  }
  // Continuing that example, the last button's top is 6000 - 60 - 500 = 5440, and the loop goes
  // upwards: group 3 at 4940, group 2 at 4440. Nothing here stops the two stacks overlapping in a
  // low panel.
  y = int(std::lround(double(panelHeight) - kBottomMargin - buttonHeight));
  for (int j = last; j >= k; --j) {
    tops[size_t(j)] = y;
    y -= buttonHeight;
  }
  return tops;
}

std::vector<SideMenu::ItemPlace> SideMenu::layoutGroupItems(int openGroupTop, int count) {
  std::vector<ItemPlace> places;
  // For an open group at 500 the first button is at 1100 with its caption at 1700, and the second
  // button is at 2000. A count above six yields six places, and zero or less yields none.
  int y = openGroupTop + kItemButtonHeight;
  for (int i = 0; i < count && i < kItemSlots; ++i) {
    places.push_back({y, y + kItemButtonHeight});
    y += kItemPitch;
  }
  return places;
}

}  // namespace core
