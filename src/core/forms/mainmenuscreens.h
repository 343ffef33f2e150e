#pragma once
// The screens the main window opens that other subsystems build. Each
// subsystem fills its own entries when the program starts (src/app); while an
// entry is empty, every side-menu item, menu item or button that leads to it
// stays disabled, so no click reaches a screen that does not exist yet.
// An opener shows its screen's one instance modally over `parent` (unless its
// line says otherwise), after setting the properties its arguments carry.

#include "core/appstate.h"
#include "platform/vb/money.h"

#include <functional>
#include <optional>

class QWidget;

namespace core {

class frmMainMenu;

// What clsOutPatientSearch fixed: the visit and its billing date ("" while open).
struct OutPatientPick {
  QString IdNumber;
  QString BillingDate;
};

// The properties the out-patient request entry sets on frmOutRequest, in this order.
struct OutRequestOpening {
  QString IdNumber;
  bool CashBasis = false;
  QString CashOrNum;
  vb::Money CashPrice;
  bool NurseCommnunication = false;
  bool ShowListPatient = true;
};

// What the discharge-notice list hands back.
struct DischargeNoticePick {
  bool Valid = false;
  QString IDNum;
};

struct MainMenuScreens {
  using Show = std::function<void(AppState&, QWidget* parent)>;

  Show frmAssessment;
  // clsOutPatientSearch.ValidatePatient with an empty admission number; nothing when no visit was picked.
  std::function<std::optional<OutPatientPick>(AppState&, QWidget* parent)> OutPatientSearch;
  std::function<void(AppState&, QWidget* parent, const OutRequestOpening&)> frmOutRequest;
  Show frmListPatient;  // enables the list's cmbSearch before showing it
  Show frmPatients;
  Show frmPHEntry;
  Show frmCSEntry;
  // FormMode "R" (result entry), or nothing: cancellation mode.
  std::function<void(AppState&, QWidget* parent, const std::optional<QString>& FormMode)> frmRequestMaster;
  // Whether frmRequestMaster can hand a patient to result entry; without it
  // "Result Entry" stays disabled.
  bool RequestMasterResultEntry = false;
  std::function<void(AppState&, QWidget* parent, const QString& FormMode)> frmResultMaster;
  Show frmOptions;
  Show frmRePrint;
  Show frmAssessmentStatus;
  Show frmPHStatus;
  Show frmPatientLedger;
  Show frmWalkInMaster;
  Show frmBuildFile;
  Show frmListCashComm;
  Show frmReceivableSearch;
  Show frmCancelResult;
  Show frmPrepaidRequest;
  Show frmTransaction;
  Show frmChargeslipsetting;
  // The list pauses and restarts the main window's notice timers itself.
  std::function<DischargeNoticePick(AppState&, frmMainMenu& main)> frmDischargeNotice;
  std::function<void(AppState&, QWidget* parent, const QString& IDNum)> frmClearPatient;
  // Shown without waiting.
  std::function<void(AppState&, frmMainMenu& main)> frmCommunication;
  // The supervisor password; answers CanAccess.
  std::function<bool(AppState&, QWidget* parent)> frmAccess;
  Show frmUserRights;
  Show frmFormSettings;
  Show frmMarkupSettings;

  // The rights test; empty: CheckAccess.WithRights for the current user.
  std::function<bool(const QString& right)> WithRights;
  // Where the report files are; empty: the Reports folder beside the program.
  QString ReportsFolder;
};

// Fills the entries of this subsystem's own screens (the supervisor password,
// the rights editor, the appearance settings) that are still empty.
void addCoreScreens(MainMenuScreens& screens);

}  // namespace core
