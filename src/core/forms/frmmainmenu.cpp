/*
 * Builds the main window, fills it for the current user and decides when it may close. The
 * constructor creates the controls, menu bar, status bar and timers before Form_Load uses them.
 * Form_Load shows the user's name first, then goes on to the database work only with a connected
 * user, and stops early if a supply component cannot start. Rights decide which menu entries show
 * and who reaches the rights editor. Closing runs the other way: other visible windows must agree
 * to close before the timers and the announcer are stopped.
 */
#include "core/forms/frmmainmenu.h"

#include "core/dbhelpers.h"
#include "core/drugcomponents.h"
#include "core/forms/announcer.h"
#include "core/forms/frmreportdate.h"
#include "core/forms/mainmenuicons.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowpanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

namespace core {

frmMainMenu::frmMainMenu(AppState& app, QWidget* parent) : frmMainMenu(app, MainMenuScreens{}, parent) {}

frmMainMenu::frmMainMenu(AppState& app, MainMenuScreens screens, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_screens(std::move(screens)) {
  setObjectName(QStringLiteral("frmMainMenu"));
  setWindowTitle(QStringLiteral("ENDOSCOPY - ") + app.HospitalName);
  resize(1024, 700);
  buildControls();
  buildMenuBar();
  buildStatusBar();
  buildTimers();
  refreshChargeSlip();
  // Comes after every build step, since it writes to the status panels, starts timers and shows or
  // hides menu entries.
  Form_Load();
}

frmMainMenu::~frmMainMenu() = default;

void frmMainMenu::buildControls() {
  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(0, 0, 0, 0);

  m_picMainMenu = new QWidget(central);
  m_picMainMenu->setObjectName(QStringLiteral("picMainMenu"));
  // The side menu's width is held in twips, so it is converted to pixels for Qt.
  m_picMainMenu->setFixedWidth(ui::twipsToPixels(SideMenu::kPanelWidth));
  m_picMainMenu->setAutoFillBackground(true);
  QPalette pal = m_picMainMenu->palette();
  pal.setColor(QPalette::Window, QColor(214, 226, 240));
  m_picMainMenu->setPalette(pal);
  m_picMainMenu->installEventFilter(this);
  row->addWidget(m_picMainMenu);

  auto* right = new QWidget(central);
  auto* col = new QVBoxLayout(right);
  auto* title = new QLabel(m_app.HospitalName, right);
  title->setObjectName(QStringLiteral("lblHospitalName"));
  QFont f = title->font();
  f.setPointSize(f.pointSize() + 6);
  f.setBold(true);
  title->setFont(f);
  col->addWidget(title);

  auto* signals_ = new QHBoxLayout;
  m_cmdCommunication = new QPushButton(right);
  m_cmdCommunication->setObjectName(QStringLiteral("cmdCommunication"));
  m_cmdCommunication->setToolTip(QStringLiteral("Nurse Pending Requests"));
  m_cmdCommunication->setIcon(mainMenuIcon(kNurseRequestsIcon));
  m_cmdCommunication->setIconSize(QSize(32, 32));
  m_cmdCommunication->setFixedSize(48, 44);
  m_cmdCommunication->setAutoFillBackground(true);
  m_Label2 = new QLabel(QStringLiteral("Nurse Pending Requests"), right);
  m_Label2->setObjectName(QStringLiteral("Label2"));
  m_cmdPrepaid = new QPushButton(right);
  m_cmdPrepaid->setIcon(mainMenuIcon(kPrepaidRequestsIcon));
  m_cmdPrepaid->setIconSize(QSize(32, 32));
  m_cmdPrepaid->setObjectName(QStringLiteral("cmdPrepaid"));
  m_cmdPrepaid->setToolTip(QStringLiteral("Prepaid Requests"));
  m_cmdPrepaid->setFixedSize(48, 44);
  m_txtPrepaid = new QLineEdit(QStringLiteral(" Prepaid Requests"), right);
  m_txtPrepaid->setObjectName(QStringLiteral("txtPrepaid"));
  m_txtPrepaid->setReadOnly(true);
  m_txtPrepaid->setFrame(false);
  // Keeps this read-only box, which serves as a caption, out of the Tab order and stops a click
  // from moving the focus into it.
  m_txtPrepaid->setFocusPolicy(Qt::NoFocus);
  m_txtPrepaid->setMaximumWidth(140);
  // The request transactions, whose request forms print from there.
  m_ToolbarButton1 = new QToolButton(right);
  m_ToolbarButton1->setObjectName(QStringLiteral("ToolbarButton1"));
  m_ToolbarButton1->setToolTip(QStringLiteral("Request Transactions"));
  m_ToolbarButton1->setText(QStringLiteral("Request &Transactions"));
  m_ToolbarButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  m_ToolbarButton1->setMinimumHeight(44);
  connect(m_ToolbarButton1, &QToolButton::clicked, this, [this] { ToolbarButton1_Click(); });
  signals_->addWidget(m_ToolbarButton1);
  signals_->addSpacing(24);
  signals_->addWidget(m_cmdCommunication);
  signals_->addWidget(m_Label2);
  signals_->addSpacing(24);
  signals_->addWidget(m_cmdPrepaid);
  signals_->addWidget(m_txtPrepaid);
  signals_->addStretch();
  col->addLayout(signals_);
  connect(m_cmdCommunication, &QPushButton::clicked, this, [this] { cmdCommunication_Click(); });
  connect(m_cmdPrepaid, &QPushButton::clicked, this, [this] { cmdPrepaid_Click(); });
  // The timers' first runs decide whether they show.
  for (QWidget* w : {static_cast<QWidget*>(m_cmdCommunication), static_cast<QWidget*>(m_Label2), static_cast<QWidget*>(m_cmdPrepaid),
                     static_cast<QWidget*>(m_txtPrepaid)})
    w->setVisible(false);

  col->addStretch();
  m_lblverse = new QLabel(QStringLiteral("Saying"), right);
  m_lblverse->setObjectName(QStringLiteral("lblverse"));
  m_lblverse->setWordWrap(true);
  m_lblverse->setAlignment(Qt::AlignCenter);
  QFont vf = m_lblverse->font();
  vf.setItalic(true);
  vf.setPointSize(vf.pointSize() + 2);
  m_lblverse->setFont(vf);
  col->addWidget(m_lblverse);
  m_lblSay = new QLabel(right);
  m_lblSay->setObjectName(QStringLiteral("lblSay"));
  m_lblSay->setVisible(false);
  m_Label4 = new QLabel(QStringLiteral("Next Chargeslip # :"), right);
  m_Label4->setObjectName(QStringLiteral("Label4"));
  m_Label4->setVisible(false);
  m_lblChargeslip = new QLabel(right);
  m_lblChargeslip->setObjectName(QStringLiteral("lblChargeslip"));
  m_lblChargeslip->setVisible(false);
  row->addWidget(right, 1);
  setCentralWidget(central);

  // The character stands in the window's free space: never over the side
  // menu or a control of the right-hand column, whichever of them shows.
  m_agent = new Announcer(central);
  // The list is taken once, after the right-hand column is complete. Widgets placed through the
  // nested row layout are still direct children of right, so they are found too, hidden ones
  // included. A control added to the column after this point would not be in the list.
  QList<QWidget*> controls{m_picMainMenu};
  controls += right->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  m_agent->keepClearOf(controls);
  connect(m_agent, &Announcer::clicked, this, [this] { Agent1_Click(); });
}

void frmMainMenu::buildStatusBar() {
  auto* panel1 = new QWidget(this);
  panel1->setObjectName(QStringLiteral("StatusBar1_Panel1"));
  auto* l = new QHBoxLayout(panel1);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  // Panel 1 reads "CurrentUser Name:  (code)  name"; the name has its own label.
  m_panelUserCaption = new QLabel(panel1);
  m_panelUserCaption->setObjectName(QStringLiteral("lblUserCaption"));
  m_panels[0] = new QLabel(panel1);
  m_panels[0]->setObjectName(QStringLiteral("lblUser"));
  l->addWidget(m_panelUserCaption);
  l->addWidget(m_panels[0]);
  l->addStretch();
  m_panels[1] = new QLabel(this);
  m_panels[1]->setObjectName(QStringLiteral("lblServer"));
  m_panels[2] = new QLabel(this);
  m_panels[2]->setObjectName(QStringLiteral("lblDate"));
  m_panels[3] = new QLabel(this);
  m_panels[3]->setObjectName(QStringLiteral("lblTime"));
  statusBar()->setObjectName(QStringLiteral("StatusBar1"));
  statusBar()->addWidget(panel1, 2);
  statusBar()->addWidget(m_panels[1], 1);
  statusBar()->addPermanentWidget(m_panels[2]);
  statusBar()->addPermanentWidget(m_panels[3]);
  m_clock = new QTimer(this);
  m_clock->setObjectName(QStringLiteral("StatusBarClock"));
  auto tick = [this] {
    // Date and time come from a single reading, so the two panels cannot disagree around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    m_panels[2]->setText(now.date().toString(QStringLiteral("MM/dd/yyyy")));
    m_panels[3]->setText(now.time().toString(QStringLiteral("h:mm AP")));
  };
  // Fills the panels at once; the timer's first timeout is a second away, and they would be blank
  // until then.
  tick();
  connect(m_clock, &QTimer::timeout, this, tick);
  m_clock->start(1000);
}

// Panels count from 1 while m_panels counts from 0: panel 3 reads m_panels[2], the date. Panel 1
// joins its caption and name labels, and a number outside 1 to 4 gives an empty string.
QString frmMainMenu::statusPanelText(int panel) const {
  if (panel == 1) return m_panelUserCaption->text() + m_panels[0]->text();
  return panel >= 2 && panel <= 4 ? m_panels[size_t(panel - 1)]->text() : QString();
}

// When no next number comes back, the label keeps the text it had.
void frmMainMenu::refreshChargeSlip() {
  if (const auto next = LoadNextChargeSlip(m_app)) m_lblChargeslip->setText(*next);
}

// A WithRights function supplied with the screens replaces the application's own check entirely,
// even when there is no current user. Without one, no current user means no right.
bool frmMainMenu::hasRight(const QString& right) {
  if (m_screens.WithRights) return m_screens.WithRights(right);
  if (!m_app.CurrentUser) return false;
  return m_app.CheckAccess().WithRights(m_app.CurrentUser->EmployeeCode(), right);
}

void frmMainMenu::Form_Load() {
  m_agent->Load(QStringLiteral("merlin"), QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("merlin.acs")));
  LoadGroupButtons();
  m_currentGroup = 4;
  cmdMainMenu_Click(0);

  // May be null: the caption then shows empty brackets and the name stays blank.
  const Halvex_User::clsCurrentUser* user = m_app.CurrentUser.get();
  m_panelUserCaption->setText(QStringLiteral("CurrentUser Name: ") + QStringLiteral(" (") + (user ? user->EmployeeCode() : QString()) +
                              QStringLiteral(")  "));
  m_panels[0]->setText(user ? user->employeename() : QString());
  // Without a connection the load ends here, with the side menu and the user's name in place but
  // no supply components, notices, saying or rights-dependent menu entries.
  if (!user || !user->Connected()) return;
  m_panels[1]->setText(QStringLiteral("SERVER: ") + user->ServerName());

  guarded(QStringLiteral("Cannot remove revoked data"),
          [&] { user->SQLConnection()->call(QStringLiteral("CLINICAL_AREA..sp_Endo_DeleteRevokedData")); });

  // The supply components start afresh with each main window; the list by
  // generic name is chosen by the hospital's setting.
  CreateDrugComponents(m_app, user->SQLConnection());
  // A failure of either component ends the load after its message, so the timer calls, the saying
  // and the menu rights below are skipped while the window itself stays open.
  if (!m_app.ListDrugs->InitConnection(user->SQLConnection())) {
    m_app.ui->msgBox(QStringLiteral("Cannot load supplies list."), vb::vbCritical, QString());
    return;
  }
  if (!m_app.DrugInfo->InitConnect(user->SQLConnection())) {
    m_app.ui->msgBox(QStringLiteral("Cannot load supplies information."), vb::vbCritical, QString());
    return;
  }

  // Each handler is also called directly, so the first check happens now and does not wait for a
  // timer interval to pass.
  m_tmrNotice->start();
  tmrNotice_Timer();
  tmrPrepaid_Timer();
  Timer1_Timer();
  m_Timer1->start();

  guarded(QStringLiteral("Cannot load the saying of the day"), [this] { LoadSayingOfTheDay(); });
  // The result is compared with true outright, so anything other than a clear yes hides the entry.
  m_mnuCancelResult->setVisible(checkRight([this] { return hasRight(QStringLiteral("23")); }) == true);
  m_mnuSupervisor->setVisible(isSupervisor());
}

// Uses the current user's connection without testing it, so it may run only once Form_Load has
// found a connected user. Only the first row is used, and with no rows the labels keep their text.
void frmMainMenu::LoadSayingOfTheDay() {
  const sql::Rows rows = m_app.CurrentUser->SQLConnection()->call(QStringLiteral("BUILD_FILE..sp_GetSayingOfTheDay"));
  if (rows.empty()) return;
  const sql::Record& r = rows.front();
  // Character 236 of the old code page was a stray mark in the stored texts.
  auto clean = [](QString s) { return s.remove(QChar(0x00EC)); };
  // Birthday names take the place of the saying in m_lblSay; a value of blanks alone counts as no
  // names. The verse is set in both cases.
  const QString people = r.text(QStringLiteral("Bpipol"));
  if (people.trimmed().isEmpty())
    m_lblSay->setText(clean(r.text(QStringLiteral("SAYING"))));
  else
    m_lblSay->setText(QStringLiteral("Happy birthday to: ") + people);
  m_lblverse->setText(clean(r.text(QStringLiteral("verse"))));
}

void frmMainMenu::keyPressEvent(QKeyEvent* event) {
  // Only Ctrl+Alt chords are the window's commands.
  if ((event->modifiers() & Qt::ControlModifier) && (event->modifiers() & Qt::AltModifier))
    Form_KeyDown(event->key(), event->modifiers());
  // The base class gets the key as well, whether or not it was a command.
  QMainWindow::keyPressEvent(event);
}

// The answer starts as false and changes only when the check itself returns, so a missing user or
// a check that fails part-way counts as not being a supervisor.
bool frmMainMenu::isSupervisor() {
  bool supervisor = false;
  guarded(QStringLiteral("Cannot check the user's rights"),
          [&] { supervisor = m_app.CurrentUser && m_app.CurrentUser->HAVE_RIGHTS(QStringLiteral("A")); });
  return supervisor;
}

// Both conditions must hold, and the password prompt comes first: when it is refused or closed,
// the user's rights are not looked up. The frmAccess function must be set, which Form_KeyDown
// checks before calling.
bool frmMainMenu::rightsEditorAllowed() { return m_screens.frmAccess(m_app, this) && isSupervisor(); }

// Tests the chord again although keyPressEvent has done so, because this method can also be called
// directly.
void frmMainMenu::Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift) {
  if (!(Shift & Qt::ControlModifier) || !(Shift & Qt::AltModifier)) return;
  if (KeyCode == Qt::Key_F12) {
    // With either screen not supplied, F12 does nothing, not even show the refusal message.
    if (!m_screens.frmAccess || !m_screens.frmUserRights) return;
    if (rightsEditorAllowed())
      m_screens.frmUserRights(m_app, this);
    else
      m_app.ui->msgBox(QStringLiteral("Access Denied"), vb::vbCritical, QStringLiteral("ALERT!"));
  } else if (KeyCode == Qt::Key_F11) {
    mnuFormSettings_Click();
  }
}

// The program ends with this window: a screen it opened without waiting (a
// request from the nurse-request list) closes first, its open list or panel
// before it (a list left without a choice, as Esc leaves it), asking about
// its unsaved lines as its own Close does. A screen that stays keeps the
// program running, so this window stays too; none is left to post without
// it. One that stays for a panel that would not close is named.
void frmMainMenu::closeEvent(QCloseEvent* event) {
  // Closing one window may take others with it: each is looked at only while it lives.
  std::vector<QPointer<QWidget>> windows;
  // Copies the list before closing anything. A QPointer turns null when its widget is destroyed,
  // so a window deleted along with an earlier one is skipped below.
  for (QWidget* w : QApplication::topLevelWidgets()) windows.emplace_back(w);
  for (const QPointer<QWidget>& w : windows) {
    // Hidden windows are passed over, so they cannot hold up the exit.
    if (!w || w == this || !w->isVisible()) continue;
    if (!w->close()) {
      // Tested again because the window may have been destroyed during close(), even though that
      // returned false.
      if (w)
        if (const QWidget* panel = ui::openPanel(w))
          m_app.ui->msgBox(QStringLiteral("%1 still has %2 open. Close it, then quit again.").arg(w->windowTitle(), panel->windowTitle()),
                           vb::vbExclamation, QStringLiteral("Message"));
      // The first refusal ends the attempt. Windows closed earlier in the loop stay closed, while
      // this one keeps its timers and announcer running because Form_Unload has not been reached.
      event->ignore();
      return;
    }
  }
  // Reached only when no visible window has refused, as nothing here can be undone by ignoring the
  // event.
  Form_Unload();
  event->accept();
}

// The window always closes; its timers and announcer go with it, and the
// screens it left open without waiting are its children, so nothing keeps the
// program running.
void frmMainMenu::Form_Unload() {
  // The timers stop first, so none of them fires while the announcer and the child windows are
  // being put away.
  for (QTimer* t : {m_Timer1, m_Timer2, m_tmrNotice, m_tmrMerlin, m_tmrPrepaid, m_clock}) t->stop();
  m_agent->Stop();
  m_agent->Hide();
  // Takes in hidden child windows too, which closeEvent passed over. Ordinary embedded widgets are
  // direct children as well, so isWindow() keeps them out, and a refusal to close is not acted on
  // at this stage.
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->isWindow()) w->close();
}

}  // namespace core
