#pragma once
// The main window's side menu as data: five groups, the items under each with
// their captions, tool tips and rights, what each item does, and where the
// group buttons and item buttons go. The window draws it; tests read it.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace core {

enum class SideMenuAction {
  Assessment,
  ChargeEntry,
  InPatientRequest,
  SendRequest,
  PharmacyRequest,
  CsrRequest,
  ResultEntry,
  ResultEditing,
  ResultInquiry,
  RequestCancellation,
  RePrint,
  AssessmentStatus,
  PharmacyStatus,
  PatientLedger,
  WalkInMaster,
  BuildFile,
  TransactionReport,
  MonthlyReportMenu,
  StatisticalReport,
  DailyIncomeMenu,
  ListOfExams,
  Quit,
  UserRights,
};

struct SideMenuItem {
  int group;
  int index;
  SideMenuAction action;
  QString caption;  // empty: the item has no button
  QString right;    // empty: no numbered right is asked
};

// What a click on an item may do before its action runs.
enum class SideMenuGate {
  Open,        // run the action
  Refused,     // "Access denied"
  Restricted,  // the build file's "Access Denied!"
};

class SideMenu {
public:
  static constexpr int kGroups = 5;
  static constexpr int kItemSlots = 6;
  // Twips.
  static constexpr int kPanelWidth = 2700;
  static constexpr int kItemButtonHeight = 600;
  static constexpr int kItemPitch = 900;
  static constexpr int kBottomMargin = 60;

  static const QStringList& groupCaptions();
  // Icon number of the group's first item; item i shows icon base + i.
  static int groupIconBase(int group);
  // The captions and tool tips the group shows, as the window hands them to
  // its buttons: a group may have more tips than buttons.
  static QStringList captions(int group);
  static QStringList toolTips(int group);
  // Every item the dispatcher knows, with or without a button.
  static const std::vector<SideMenuItem>& items();
  static std::optional<SideMenuItem> item(int group, int index);

  // The rights test of the dispatcher. hasRight answers for a numbered right;
  // the build file asks for the supervisor department and right "A" instead.
  static SideMenuGate gate(const SideMenuItem& item, const std::function<bool(const QString&)>& hasRight, const QString& passwordDeptCode,
                           const std::function<bool()>& haveSupervisorRights);

  // Tops of group buttons 0 to 4 with group `open` open: the groups up to it
  // stack down from the panel's top, the others up from its bottom margin.
  static std::array<int, kGroups> arrangeGroupButtons(int open, int buttonHeight, int panelHeight);
  struct ItemPlace {
    int buttonTop;
    int labelTop;
  };
  // Places of the item buttons and their captions under the open group.
  static std::vector<ItemPlace> layoutGroupItems(int openGroupTop, int count);
};

}  // namespace core
