#pragma once
// The main window: the only window that is not modal. It holds the side menu,
// the menu bar, the status bar, the saying of the day, the signals of waiting
// work (nurse requests, discharge notices, prepaid requests) and the timers
// that poll for them. Closing it ends the program.

#include "core/appstate.h"
#include "core/forms/mainmenuscreens.h"
#include "core/mainwindowpolls.h"
#include "core/periodreports.h"
#include "core/sidemenu.h"
#include "platform/ui/screenstep.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;

namespace core {

class Announcer;
class frmReportDate;

class frmMainMenu : public QMainWindow {
  Q_OBJECT
public:
  explicit frmMainMenu(AppState& app, QWidget* parent = nullptr);
  frmMainMenu(AppState& app, MainMenuScreens screens, QWidget* parent = nullptr);
  ~frmMainMenu() override;

  QLabel* lblChargeslip() const { return m_lblChargeslip; }
  void refreshChargeSlip();
  // Asks for the right as the side menu does for the same screen; "Access
  // denied" when the user lacks it, and why when it cannot be told (no
  // refusal then). Screens that open other screens (the nurse-request list)
  // ask it here, so every path asks the same right.
  bool allowed(const QString& right);

  // The text of status bar panel 1 to 4 (user, server, date, time).
  QString statusPanelText(int panel) const;

  // Side menu.
  int CurrentGroup() const { return m_currentGroup; }
  int GroupIconBase() const { return m_groupIconBase; }
  void cmdMainMenu_Click(int Index);
  void fltSubMenu_Click(int Index);
  void Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);

  // Menu-bar commands.
  void mnuReceivableEntry_Click();
  void mnuCancellation_Click();
  void mnuReprintChargeSlip_Click();
  void mnuAssessmentStatus_Click();
  void mnuLedger_Click();
  void mnuCancelResult_Click();
  void mnuBuildFile_Click();
  void mnuListCashComm_Click();
  void mnuChargeslipSettings_Click();
  void ToolbarButton1_Click();
  void mnuDischarges_Click();
  void mnuUserRights_Click();
  void mnuFormSettings_Click();
  void mnuExitTalaga_Click();

  // Period reports.
  void mnuAuditReport_Click();
  void mnuMonthlyByDate_Click();
  void mnuMonthlyByExam_Click();
  void mnuStatisticalReport_Click();
  void mnuDailyIncomeOPDIPD_Click();
  void mnuDailyIncomeCashPatient_Click();
  void mnuReportPaidAssessments_Click();
  void mnuReportUnPaidAssessments_Click();
  void mnuStockCardReport_Click();

  // Timers and the announcer.
  void Timer1_Timer();
  void Timer2_Timer();
  void tmrNotice_Timer();
  void tmrMerlin_Timer();
  void tmrPrepaid_Timer();
  void AnnounceNotice();
  int BlinkStep() const { return m_blinkStep; }
  Announcer* Agent1() const { return m_agent; }
  QTimer* tmrNotice() const { return m_tmrNotice; }
  QTimer* tmrMerlin() const { return m_tmrMerlin; }

  void ShowDischargeNotice();
  void cmdCommunication_Click();
  void cmdPrepaid_Click();
  void Agent1_Click();

protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildControls();
  void buildMenuBar();
  void buildStatusBar();
  void buildTimers();
  void Form_Load();
  void Form_Unload();

  void LoadGroupButtons();
  void CreateGroupButtons(const QStringList& Captions);
  void ArrangeGroupButtons(int Index);
  void ShowGroupItems();
  void LayoutGroupItems(const QStringList& Captions);
  void SetItemToolTips(const QStringList& Tips);
  void DispatchSubMenu(int Index);
  void runSideMenuAction(SideMenuAction action, int Index);
  void OpenOutPatientRequest();
  void OpenUserRights();
  void LoadSayingOfTheDay();
  void runPeriodReport(PeriodReportId id);
  QString reportsFolder() const;

  bool hasRight(const QString& right);
  // Runs a rights check: whether the right is held, or nothing when the
  // check could not run, which has said why in a box.
  std::optional<bool> checkRight(const std::function<bool()>& check);
  // The supervisor password, then the supervisor right "A": every way to the
  // rights editor asks both.
  bool rightsEditorAllowed();
  bool available(SideMenuAction action) const;
  bool canShowDischargeNotice() const;
  // The right the discharge notices need, whichever way leads to them.
  static QString dischargeNoticeRight() { return QStringLiteral("4"); }
  // Whether the user holds the supervisor right "A" (false when it cannot be told).
  bool isSupervisor();
  // The same, with "Access Denied!" when the user lacks it.
  bool supervisorAllowed();
  void updateAvailability();
  // Runs a command; a failure is told in one box instead of ending the program.
  template <typename Fn>
  void guarded(const QString& what, Fn&& fn);
  void pollFailed(const QString& poll, const PollResult& r);
  void pollSucceeded(const QString& poll);
  // The status bar's one line (statusLine): a save in doubt, then the polls'
  // failures. Written when it changes, and again when nothing else shows.
  void showStatusLine();

  AppState& m_app;
  MainMenuScreens m_screens;

  int m_currentGroup = 4;
  int m_groupIconBase = 1;
  int m_blinkStep = 0;
  PollFailures m_pollFailures;
  QString m_statusLine;  // as last shown

  QWidget* m_picMainMenu = nullptr;
  std::array<QPushButton*, 6> m_cmdMainMenu{};
  std::array<QToolButton*, 6> m_fltSubMenu{};
  std::array<QLabel*, 6> m_lblSubMenus{};
  QLabel* m_lblverse = nullptr;
  QLabel* m_lblSay = nullptr;
  QLabel* m_Label4 = nullptr;
  QLabel* m_lblChargeslip = nullptr;
  QPushButton* m_cmdCommunication = nullptr;
  QLabel* m_Label2 = nullptr;
  QPushButton* m_cmdPrepaid = nullptr;
  QLineEdit* m_txtPrepaid = nullptr;
  QToolButton* m_ToolbarButton1 = nullptr;
  std::array<QLabel*, 4> m_panels{};
  QLabel* m_panelUserCaption = nullptr;

  QTimer* m_Timer1 = nullptr;
  QTimer* m_Timer2 = nullptr;
  QTimer* m_tmrNotice = nullptr;
  QTimer* m_tmrMerlin = nullptr;
  QTimer* m_tmrPrepaid = nullptr;
  QTimer* m_clock = nullptr;
  Announcer* m_agent = nullptr;

  QMenu* m_mnuMonthlyReport = nullptr;
  QMenu* m_mnuDailyIncomeReport = nullptr;
  QAction* m_mnuCancelResult = nullptr;
  QAction* m_mnuSupervisor = nullptr;           // the Supervisor submenu's item
  std::unique_ptr<frmReportDate> m_reportDate;  // the one date prompt, values kept between uses
};

template <typename Fn>
void frmMainMenu::guarded(const QString& what, Fn&& fn) {
  ui::runStep(*m_app.ui, QString(), std::forward<Fn>(fn), what);
}

}  // namespace core
