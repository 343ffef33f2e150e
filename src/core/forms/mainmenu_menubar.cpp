// The main window's menu bar and its commands.
#include "core/forms/frmmainmenu.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace core {

namespace {

// The object name is how updateAvailability later finds the action, so it must be the same string
// in both places. An & in a caption marks the letter used with Alt.
QAction* addItem(QMenu* menu, const char* name, const char* caption) {
  QAction* a = menu->addAction(QString::fromUtf8(caption));
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

// The menu and the action that stands for it on the bar are separate objects, and both get the
// name, so a lookup by either type finds it.
QMenu* addMenu(QWidget* owner, QMenuBar* bar, const char* name, const char* caption) {
  QMenu* m = bar->addMenu(QString::fromUtf8(caption));
  m->setObjectName(QString::fromLatin1(name));
  m->menuAction()->setObjectName(QString::fromLatin1(name));
  Q_UNUSED(owner);
  return m;
}

// Same naming as addMenu, for an entry inside a menu: the name on menuAction lets a QAction lookup
// reach the entry itself.
QMenu* addSubmenu(QMenu* parent, const char* name, const char* caption) {
  QMenu* m = parent->addMenu(QString::fromUtf8(caption));
  m->setObjectName(QString::fromLatin1(name));
  m->menuAction()->setObjectName(QString::fromLatin1(name));
  return m;
}

}  // namespace

// Creates the entries whether or not their screens exist; updateAvailability then sets the enabled
// state by name, so a call made before this one would find no actions.
void frmMainMenu::buildMenuBar() {
  QMenuBar* bar = menuBar();
  // triggered carries a checked flag that the handlers do not take; the connection drops it.
  auto on = [this](QAction* a, void (frmMainMenu::*handler)()) {
    connect(a, &QAction::triggered, this, handler);
  };

  // Alt+D and Alt+R are the side menu's Data Entry and Result Entry: the
  // menu bar takes other letters of its captions.
  QMenu* dataEntry = addMenu(this, bar, "mnuDataEntry", "Data E&ntry");
  on(addItem(dataEntry, "mnuReceivableEntry", "Receivable Entry"), &frmMainMenu::mnuReceivableEntry_Click);

  QMenu* file = addMenu(this, bar, "mnuFileMaintenance", "File &Maintenance");
  on(addItem(file, "mnuCancellation", "Request &Cancellation"), &frmMainMenu::mnuCancellation_Click);
  on(addItem(file, "mnuReprintChargeSlip", "Re&Print ChargeSlip"), &frmMainMenu::mnuReprintChargeSlip_Click);
  on(addItem(file, "mnuAssessmentStatus", "Assessment &Status"), &frmMainMenu::mnuAssessmentStatus_Click);
  on(addItem(file, "mnuLedger", "Patient's &Ledger"), &frmMainMenu::mnuLedger_Click);
  on(addItem(file, "mnuChargeslipSettings", "Charge Slip Settings"), &frmMainMenu::mnuChargeslipSettings_Click);
  m_mnuCancelResult = addItem(file, "mnuCancelResult", "Cancel Result");
  // Visibility and the enabled state are separate: updateAvailability enables the item when its
  // screen exists, but does not show it.
  m_mnuCancelResult->setVisible(false);
  on(m_mnuCancelResult, &frmMainMenu::mnuCancelResult_Click);

  QMenu* reports = addMenu(this, bar, "mnuReports", "Re&ports");
  on(addItem(reports, "mnuAuditReport", "&Transaction Report"), &frmMainMenu::mnuAuditReport_Click);
  m_mnuMonthlyReport = addSubmenu(reports, "mnuMonthlyReport", "&Monthly Report");
  on(addItem(m_mnuMonthlyReport, "mnuMonthlyByDate", "Sorted by Transaction &Date"), &frmMainMenu::mnuMonthlyByDate_Click);
  on(addItem(m_mnuMonthlyReport, "mnuMonthlyByExam", "Grouped by E&xam"), &frmMainMenu::mnuMonthlyByExam_Click);
  on(addItem(reports, "mnuStatisticalReport", "S&tatistical Report"), &frmMainMenu::mnuStatisticalReport_Click);
  m_mnuDailyIncomeReport = addSubmenu(reports, "mnuDailyIncomeReport", "Daily &Income Report");
  on(addItem(m_mnuDailyIncomeReport, "mnuDailyIncomeOPDIPD", "In/Out Patient Charge"), &frmMainMenu::mnuDailyIncomeOPDIPD_Click);
  on(addItem(m_mnuDailyIncomeReport, "mnuDailyIncomeCashPatient", "Cash Patients"), &frmMainMenu::mnuDailyIncomeCashPatient_Click);
  QMenu* assessments = addSubmenu(reports, "mnuReportAssessment", "Assessment Reports");
  on(addItem(assessments, "mnuReportPaidAssessments", "Paid Assessments"), &frmMainMenu::mnuReportPaidAssessments_Click);
  on(addItem(assessments, "mnuReportUnPaidAssessments", "Unpaid Assessments"), &frmMainMenu::mnuReportUnPaidAssessments_Click);
  on(addItem(reports, "mnuStockCardReport", "Endoscopy On-Hand Stock Report"), &frmMainMenu::mnuStockCardReport_Click);

  // This action sits on the bar itself without a menu, so choosing it runs the handler at once.
  QAction* discharges = bar->addAction(QStringLiteral("&List of Discharges"));
  discharges->setObjectName(QStringLiteral("mnuDischarges"));
  on(discharges, &frmMainMenu::mnuDischarges_Click);

  QMenu* others = addMenu(this, bar, "mnuExit", "&Others");
  // Markups are department settings, kept without a rights check.
  connect(addItem(others, "mnuMarkup", "Mark-up Settings"), &QAction::triggered, this, [this] {
    // The screen is tested when the item is chosen, not when the menu is built, and guarded is
    // entered only if there is one.
    if (m_screens.frmMarkupSettings) guarded(QStringLiteral("Mark-up Settings"), [this] { m_screens.frmMarkupSettings(m_app, this); });
  });
  on(addItem(others, "mnuUserRights", "User Rights"), &frmMainMenu::mnuUserRights_Click);
  QMenu* supervisor = addSubmenu(others, "mnuSupervisor", "Supervisor");
  // Hiding a submenu takes hiding its action; this removes the entry and with it the way to both
  // supervisor items.
  m_mnuSupervisor = supervisor->menuAction();
  m_mnuSupervisor->setVisible(false);
  on(addItem(supervisor, "mnuBuildFile", "Exam Master File"), &frmMainMenu::mnuBuildFile_Click);
  on(addItem(supervisor, "mnuListCashComm", "Cash Payments List"), &frmMainMenu::mnuListCashComm_Click);
  // Ctrl+Alt+F11 switches consoles on a Linux desktop before the window sees
  // it: the appearance settings are offered here too, as freely as the key.
  on(addItem(others, "mnuFormSettings", "Appearance Settings"), &frmMainMenu::mnuFormSettings_Click);
  on(addItem(others, "mnuExitTalaga", "Quit Application"), &frmMainMenu::mnuExitTalaga_Click);
}

// Items whose screen is not part of the program yet stay disabled.
void frmMainMenu::updateAvailability() {
  // All slots are visited, not just those the current group fills: a slot without an item is
  // disabled, so it does not keep the state of a group shown before.
  for (int i = 0; i < SideMenu::kItemSlots; ++i) {
    const auto item = SideMenu::item(m_currentGroup, i);
    m_fltSubMenu[size_t(i)]->setEnabled(item && available(item->action));
  }
  const MainMenuScreens& s = m_screens;
  auto enable = [this](const char* name, bool on) {
    // A name that matches nothing is passed over in silence, so an item renamed in buildMenuBar
    // alone would simply keep its old state.
    if (QAction* a = findChild<QAction*>(QString::fromLatin1(name))) a->setEnabled(on);
  };
  enable("mnuReceivableEntry", bool(s.frmReceivableSearch));
  enable("mnuCancellation", bool(s.frmRequestMaster));
  enable("mnuReprintChargeSlip", bool(s.frmRePrint));
  enable("mnuAssessmentStatus", bool(s.frmAssessmentStatus));
  enable("mnuLedger", bool(s.frmPatientLedger));
  enable("mnuCancelResult", bool(s.frmCancelResult));
  enable("mnuChargeslipSettings", bool(s.frmChargeslipsetting));
  // This button is hidden when its screen is absent, where the menu items are only disabled.
  m_ToolbarButton1->setVisible(bool(s.frmTransaction));
  enable("mnuBuildFile", bool(s.frmBuildFile));
  enable("mnuListCashComm", bool(s.frmListCashComm));
  // Uses the same test as the click handler, so the item is enabled exactly when both screens are
  // there.
  enable("mnuDischarges", canShowDischargeNotice());
  enable("mnuUserRights", s.frmAccess && s.frmUserRights);
  enable("mnuMarkup", bool(s.frmMarkupSettings));
  enable("mnuFormSettings", bool(s.frmFormSettings));
  m_cmdCommunication->setEnabled(bool(s.frmCommunication));
  m_cmdPrepaid->setEnabled(bool(s.frmPrepaidRequest));
}

bool frmMainMenu::canShowDischargeNotice() const { return m_screens.frmDischargeNotice && m_screens.frmClearPatient; }

void frmMainMenu::mnuReceivableEntry_Click() {
  // No right is asked here, unlike the handlers below that call allowed.
  if (m_screens.frmReceivableSearch) guarded(QStringLiteral("Receivable Entry"), [this] { m_screens.frmReceivableSearch(m_app, this); });
}

// The menu bar asks for the same right as the side menu's item for the same
// screen: a right one way in enforces and another skips would be no right.
bool frmMainMenu::allowed(const QString& right) {
  // The answer has three states. True lets the screen open, false shows the refusal, and an empty
  // answer, from a check that could not run, equals neither: no refusal is shown on top, yet the
  // method returns false and the screen stays shut.
  const std::optional<bool> held = checkRight([&] { return hasRight(right); });
  if (held == false) m_app.ui->msgBox(QStringLiteral("Access denied"), vb::vbCritical, QString());
  return held == true;
}

std::optional<bool> frmMainMenu::checkRight(const std::function<bool()>& check) {
  // Stays empty if the check does not complete, which is how the caller tells an unanswered
  // question from a refusal.
  std::optional<bool> held;
  // A check that could not run tells why in its own words (RightsUnchecked)
  // and refuses nothing.
  guarded(QString(), [&] { held = check(); });
  return held;
}

void frmMainMenu::mnuCancellation_Click() {
  // The screen is tested before the right, so a user is not told of a denied right for a screen
  // that could not open anyway. The handlers below that ask a right keep this order.
  if (m_screens.frmRequestMaster && allowed(QStringLiteral("7")))
    guarded(QStringLiteral("Request Cancellation"), [this] { m_screens.frmRequestMaster(m_app, this, std::nullopt); });
}

void frmMainMenu::mnuReprintChargeSlip_Click() {
  if (m_screens.frmRePrint && allowed(QStringLiteral("8")))
    guarded(QStringLiteral("Re-Print ChargeSlip"), [this] { m_screens.frmRePrint(m_app, this); });
}

void frmMainMenu::mnuAssessmentStatus_Click() {
  if (m_screens.frmAssessmentStatus && allowed(QStringLiteral("9")))
    guarded(QStringLiteral("Assessment Status"), [this] { m_screens.frmAssessmentStatus(m_app, this); });
}

void frmMainMenu::mnuLedger_Click() {
  if (m_screens.frmPatientLedger && allowed(QStringLiteral("11")))
    guarded(QStringLiteral("Patient's Ledger"), [this] { m_screens.frmPatientLedger(m_app, this); });
}

// The counter and the request transactions are the department's daily
// tools and ask no right. The label shows the counter as it now stands.
void frmMainMenu::mnuChargeslipSettings_Click() {
  if (!m_screens.frmChargeslipsetting) return;
  guarded(QStringLiteral("Charge Slip Settings"), [this] { m_screens.frmChargeslipsetting(m_app, this); });
  // A separate guarded call, so trouble in reading the counter is told under its own text and not
  // as a failure of the settings screen.
  guarded(QStringLiteral("Cannot read the charge-slip counter"), [this] { refreshChargeSlip(); });
}

void frmMainMenu::ToolbarButton1_Click() {
  if (m_screens.frmTransaction) guarded(QStringLiteral("Request Transactions"), [this] { m_screens.frmTransaction(m_app, this); });
}

// Offered to holders of right "23" when the window loads; asked again here,
// since the right may have been taken away since.
void frmMainMenu::mnuCancelResult_Click() {
  if (m_screens.frmCancelResult && allowed(QStringLiteral("23")))
    guarded(QStringLiteral("Cancel Result"), [this] { m_screens.frmCancelResult(m_app, this); });
}

// Offered to supervisors when the window loads; asked again here, since the
// right may have been taken away since.
bool frmMainMenu::supervisorAllowed() {
  // The message is shown here, so callers just stop on false; they test their screen first, which
  // spares the question when there is nothing to open.
  const bool ok = isSupervisor();
  if (!ok) m_app.ui->msgBox(QStringLiteral("Access Denied!"), vb::vbExclamation, QStringLiteral("Restriction"));
  return ok;
}

void frmMainMenu::mnuBuildFile_Click() {
  if (m_screens.frmBuildFile && supervisorAllowed())
    guarded(QStringLiteral("Exam Master File"), [this] { m_screens.frmBuildFile(m_app, this); });
}

void frmMainMenu::mnuListCashComm_Click() {
  if (m_screens.frmListCashComm && supervisorAllowed())
    guarded(QStringLiteral("Cash Payments List"), [this] { m_screens.frmListCashComm(m_app, this); });
}

void frmMainMenu::mnuDischarges_Click() {
  // The right's id comes from dischargeNoticeRight, where the other handlers write theirs out as a
  // literal.
  if (canShowDischargeNotice() && allowed(dischargeNoticeRight())) ShowDischargeNotice();
}

void frmMainMenu::mnuUserRights_Click() {
  // Repeats the condition that enables the item, so the handler also holds when it is reached
  // another way.
  if (!m_screens.frmAccess || !m_screens.frmUserRights) return;
  // The rights editor has its own check and refusal text instead of going through allowed.
  if (rightsEditorAllowed())
    m_screens.frmUserRights(m_app, this);
  else
    m_app.ui->msgBox(QStringLiteral("You are not authorized to edit USER SETTINGS."), vb::vbInformation, QStringLiteral("Message"));
}

void frmMainMenu::mnuFormSettings_Click() {
  if (m_screens.frmFormSettings) guarded(QStringLiteral("Appearance Settings"), [this] { m_screens.frmFormSettings(m_app, this); });
}

// Going through close() runs the window's normal close handling, and the delete-on-close attribute
// set in Main frees the window once the close is accepted.
void frmMainMenu::mnuExitTalaga_Click() { close(); }

}  // namespace core
