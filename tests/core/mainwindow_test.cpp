// The main window as the user meets it: status bar, saying of the day, menu
// bar, hot keys and closing.
#include "core/forms/codepickerlist.h"
#include "mainwindow_fixture.h"
#include "platform/ui/pickingstep.h"
#include "platform/ui/windowpanel.h"
#include "platform/ui/mnemonics.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QPointer>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using mainwindowtest::Screens;
using mainwindowtest::Session;

namespace {

// Finds an action by object name whether or not its menu is shown, and gives null for an unknown
// name. Tests can therefore trigger items the user would not be offered.
QAction* action(QWidget* w, const char* name) { return w->findChild<QAction*>(QString::fromLatin1(name)); }

// The texts are as stored, with their & mnemonics, in menu order. Visibility is not looked at, so
// hidden items are listed too, and a separator would appear as an empty string.
QStringList captions(const QMenu* m) {
  QStringList out;
  for (const QAction* a : m->actions()) out.append(a->text());
  return out;
}

}  // namespace

TEST(MainWindow, StatusBarShowsTheUserTheServerAndTheDate) {
  Session s;
  Screens screens;
  core::frmMainMenu w(s.app, screens.make());
  EXPECT_EQ(w.statusPanelText(1), QStringLiteral("CurrentUser Name:  (1001)  SANTOS, MARIA"));
  EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblUser"))->text(), QStringLiteral("SANTOS, MARIA"));
  EXPECT_TRUE(w.statusPanelText(2).startsWith(QStringLiteral("SERVER: ")));
  // The prefix "SERVER: " is eight characters long, so a longer text means that something follows
  // it.
  EXPECT_GT(w.statusPanelText(2).size(), 8);
  EXPECT_EQ(w.statusPanelText(3), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
  EXPECT_FALSE(w.statusPanelText(4).isEmpty());
}

TEST(MainWindow, SayingOfTheDayAndTheBirthdayLine) {
  {
    Session s;  // no saying and no birthday: the design text stays
    Screens screens;
    core::frmMainMenu w(s.app, screens.make());
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblverse"))->text(), QStringLiteral("Saying"));
  }
  Session s;
  s.conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbSayingOfTheDay (Saying, Verse) VALUES (?, ?)"),
                   {QString::fromUtf8("Be kind\u00EC."), QString::fromUtf8("Love is patient\u00EC.")});
  Screens screens;
  {
    core::frmMainMenu w(s.app, screens.make());
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblverse"))->text(), QStringLiteral("Love is patient."));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblSay"))->text(), QStringLiteral("Be kind."));
    // The saying is put into lblSay but the label stays hidden; lblverse carries the verse.
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("lblSay"))->isHidden());
  }
  // The birthday takes its month and day from the database server's clock and its year from 1980,
  // so the match must rest on month and day and not on the full date. 1980 is a leap year, so the
  // date is valid on 29 February as well.
  const QDate today = s.conn().serverNow().date();
  s.conn().execute(QStringLiteral("UPDATE PASSWORD..tbUsers SET BirthDate = ?"),
                   {QDateTime(QDate(1980, today.month(), today.day()), QTime())});
  core::frmMainMenu w(s.app, screens.make());
  // The birthday line takes the place of the saying in lblSay, while the verse keeps its own
  // label.
  EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblSay"))->text(), QStringLiteral("Happy birthday to: SANTOS, MARIA"));
  EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblverse"))->text(), QStringLiteral("Love is patient."));
}

TEST(MainWindow, MenuBarOffersTheItemsInOrder) {
  Session s;
  Screens screens;
  core::frmMainMenu w(s.app, screens.make());
  QStringList bar;
  for (const QAction* a : w.menuBar()->actions()) bar.append(a->text());
  EXPECT_EQ(bar, (QStringList{"Data E&ntry", "File &Maintenance", "Re&ports", "&List of Discharges", "&Others"}));
  // Cancel Result appears here although this user lacks right 23: the item is in the menu but
  // hidden, and captions() does not ask for visibility.
  EXPECT_EQ(captions(w.findChild<QMenu*>(QStringLiteral("mnuFileMaintenance"))),
            (QStringList{"Request &Cancellation", "Re&Print ChargeSlip", "Assessment &Status", "Patient's &Ledger", "Charge Slip Settings",
                         "Cancel Result"}));
  EXPECT_EQ(captions(w.findChild<QMenu*>(QStringLiteral("mnuReports"))),
            (QStringList{"&Transaction Report", "&Monthly Report", "S&tatistical Report", "Daily &Income Report", "Assessment Reports",
                         "Endoscopy On-Hand Stock Report"}));
  EXPECT_EQ(captions(w.findChild<QMenu*>(QStringLiteral("mnuMonthlyReport"))),
            (QStringList{"Sorted by Transaction &Date", "Grouped by E&xam"}));
  EXPECT_EQ(captions(w.findChild<QMenu*>(QStringLiteral("mnuDailyIncomeReport"))), (QStringList{"In/Out Patient Charge", "Cash Patients"}));
  EXPECT_EQ(captions(w.findChild<QMenu*>(QStringLiteral("mnuExit"))),
            (QStringList{"Mark-up Settings", "User Rights", "Supervisor", "Appearance Settings", "Quit Application"}));
  EXPECT_EQ(captions(w.findChild<QMenu*>(QStringLiteral("mnuSupervisor"))), (QStringList{"Exam Master File", "Cash Payments List"}));
  // The hot keys of this window go through Form_KeyDown, not through its actions. A shortcut set
  // on an action would be a second road to the same screen.
  for (const QAction* a : w.findChildren<QAction*>()) EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
}

// Each letter of the main window runs one thing, and what it offers at the
// top (the side menu's groups, the menu bar's menus) each has a letter: a
// letter the side menu and the menu bar shared would open neither.
TEST(MainWindow, EachLetterOfTheWindowRunsOneThing) {
  Session s;
  Screens screens;
  core::frmMainMenu w(s.app, screens.make());
  QStringList listed;
  // Each entry reads like "Alt+D cmdMainMenu_0", the key and then the widget that owns it. The
  // list serves both for the lookups below and as the text printed when a check fails.
  for (const ui::Mnemonic& m : ui::mnemonics(&w)) listed << m.key + QLatin1Char(' ') + m.owner;
  EXPECT_EQ(ui::duplicateMnemonics(&w), QStringList()) << listed.join('\n').toStdString();
  EXPECT_EQ(ui::unlettered(&w), QStringList());
  // The side menu's groups keep their own letters.
  for (const auto& [key, group] : {std::pair{"Alt+D", "cmdMainMenu_0"}, std::pair{"Alt+R", "cmdMainMenu_1"}}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(listed.contains(QString::fromLatin1(key) + QLatin1Char(' ') + QString::fromLatin1(group))) << listed.join('\n').toStdString();
  }
}

TEST(MainWindow, CancelResultIsOfferedToHoldersOfRight23Only) {
  Session s;
  for (const bool holder : {false, true}) {
    Screens screens;
    // Whether the item shows is settled while the window is built, so the right has to be in place
    // before the constructor runs.
    if (holder) screens.rights = {QStringLiteral("23")};
    core::frmMainMenu w(s.app, screens.make());
    EXPECT_EQ(action(&w, "mnuCancelResult")->isVisible(), holder);
    if (holder) {
      action(&w, "mnuCancelResult")->trigger();
      EXPECT_EQ(screens.opened, QStringList{"frmCancelResult"});
    }
  }
}

TEST(MainWindow, TheSupervisorEntryIsOfferedToSupervisorsAndAsksTheRightAgain) {
  for (const bool supervisor : {false, true}) {
    SCOPED_TRACE(supervisor);
    Session s(supervisor);
    Screens screens;
    core::MainMenuScreens menu = screens.make();
    // The fixture's make() leaves this hook unset, which the end of the test relies on to find the
    // item disabled. Here it is added by hand so that the opening can be recorded.
    menu.frmListCashComm = [&screens](core::AppState&, QWidget*) { screens.opened.append(QStringLiteral("frmListCashComm")); };
    core::frmMainMenu w(s.app, std::move(menu));
    EXPECT_EQ(action(&w, "mnuSupervisor")->isVisible(), supervisor);
    // The entries are triggered directly, even when the Supervisor menu above them is hidden.
    // Hiding the menu is therefore not enough: each entry has to ask for the supervisor right
    // itself when it is run.
    action(&w, "mnuBuildFile")->trigger();
    action(&w, "mnuListCashComm")->trigger();
    if (supervisor) {
      EXPECT_EQ(screens.opened, (QStringList{"frmBuildFile", "frmListCashComm"}));
      EXPECT_TRUE(s.messages.prompts().isEmpty());
    } else {
      // A menu reached another way (a stale menu, a test) still refuses.
      EXPECT_TRUE(screens.opened.isEmpty());
      EXPECT_EQ(s.messages.prompts(), (QStringList{"Access Denied!", "Access Denied!"}));
      EXPECT_EQ(s.messages.last().title, QStringLiteral("Restriction"));
      EXPECT_EQ(s.messages.last().style, vb::vbExclamation);
    }
  }
  // Without a cash list to open, its item stays disabled.
  Session s(true);
  Screens screens;
  core::frmMainMenu w(s.app, screens.make());
  EXPECT_TRUE(action(&w, "mnuBuildFile")->isEnabled());
  EXPECT_FALSE(action(&w, "mnuListCashComm")->isEnabled());
}

TEST(MainWindow, MenuBarScreensAskTheSameRightsAsTheSideMenu) {
  // Rights 7, 8, 9 and 11 are the ones the side menu asks for the same screens, at 2/0, 2/1, 2/2
  // and 2/4. Keep the two tables in step when a right changes. Receivable entry asks for none and
  // must open in both passes.
  const struct {
    const char* item;
    const char* right;  // "" none
    const char* opens;
  } cases[] = {{"mnuReceivableEntry", "", "frmReceivableSearch"},
               {"mnuCancellation", "7", "frmRequestMaster:(unset)"},
               {"mnuReprintChargeSlip", "8", "frmRePrint"},
               {"mnuAssessmentStatus", "9", "frmAssessmentStatus"},
               {"mnuLedger", "11", "frmPatientLedger"}};
  Session s;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    for (const bool granted : {false, true}) {
      Screens screens;
      if (granted) screens.rights = {QString::fromLatin1(c.right)};
      core::frmMainMenu w(s.app, screens.make());
      s.messages.clear();
      action(&w, c.item)->trigger();
      if (granted || !*c.right) {
        EXPECT_EQ(screens.opened, QStringList{QString::fromLatin1(c.opens)});
      } else {
        EXPECT_TRUE(screens.opened.isEmpty());
        EXPECT_EQ(s.messages.prompts(), QStringList{"Access denied"});
      }
    }
  }
}

TEST(MainWindow, UserRightsFromTheMenuBarAndTheHotKeys) {
  Session s;
  Screens screens;
  core::frmMainMenu w(s.app, screens.make());
  // The password is turned down first. The menu bar tells it in its own words as plain
  // information, where the side menu shows a critical Access denied.
  screens.canAccess = false;
  action(&w, "mnuUserRights")->trigger();
  EXPECT_EQ(s.messages.last().prompt, QStringLiteral("You are not authorized to edit USER SETTINGS."));
  EXPECT_EQ(s.messages.last().style, vb::vbInformation);
  EXPECT_EQ(s.messages.last().title, QStringLiteral("Message"));

  // The right password without the supervisor right opens the editor by no
  // way: not the menu bar, not the side menu, not the hot key.
  screens.canAccess = true;
  // Emptied so that the list further down shows exactly what the menu bar and the side menu
  // opened: the password screen once for each road, and never the editor.
  screens.opened.clear();
  action(&w, "mnuUserRights")->trigger();
  EXPECT_EQ(s.messages.last().prompt, QStringLiteral("You are not authorized to edit USER SETTINGS."));
  // User Rights is item 1 of group 4, and fltSubMenu_Click works on the open group, so the group
  // has to be opened first.
  w.cmdMainMenu_Click(4);
  w.fltSubMenu_Click(1);
  EXPECT_EQ(s.messages.last().prompt, QStringLiteral("Access denied"));
  EXPECT_EQ(screens.opened, (QStringList{"frmAccess", "frmAccess"}));

  // Ctrl+Alt+F12 wants the supervisor right as well as the password.
  screens.canAccess = true;
  screens.opened.clear();
  // The password is accepted here, so the Access Denied alert can come only from the missing
  // supervisor right.
  w.Form_KeyDown(Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(screens.opened, QStringList{"frmAccess"});
  EXPECT_EQ(s.messages.last().prompt, QStringLiteral("Access Denied"));
  EXPECT_EQ(s.messages.last().title, QStringLiteral("ALERT!"));
  EXPECT_EQ(s.messages.last().style, vb::vbCritical);

  screens.opened.clear();
  QTest::keyClick(&w, Qt::Key_F12);  // without Ctrl and Alt: nothing
  QTest::keyClick(&w, Qt::Key_F11, Qt::ControlModifier);
  EXPECT_TRUE(screens.opened.isEmpty());
  // Sent as a real key press, so the way from the key event to the handler is covered as well. The
  // appearance settings open with no password and no supervisor right, since this session has
  // none.
  QTest::keyClick(&w, Qt::Key_F11, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(screens.opened, QStringList{"frmFormSettings"});
}

TEST(MainWindow, TheSupervisorOpensTheRightsEditorEveryWay) {
  Session s(/*supervisor=*/true);
  Screens screens;
  core::frmMainMenu w(s.app, screens.make());
  // Shift is held as well on purpose: the hot key needs Ctrl and Alt to be down but does not mind
  // a further modifier.
  w.Form_KeyDown(Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  action(&w, "mnuUserRights")->trigger();
  w.cmdMainMenu_Click(4);
  w.fltSubMenu_Click(1);
  // Three roads, each of which asks for the password and then opens the editor, make six openings
  // in all.
  EXPECT_EQ(screens.opened, (QStringList{"frmAccess", "frmUserRights", "frmAccess", "frmUserRights", "frmAccess", "frmUserRights"}));
  EXPECT_TRUE(s.messages.shown().empty());
}

// Ctrl+Alt+F11 switches consoles on a Linux desktop: the menu bar reaches the
// appearance settings as freely as the key does.
TEST(MainWindow, TheAppearanceSettingsAreOnTheMenuBarToo) {
  Session s;
  Screens screens;
  core::frmMainMenu w(s.app, screens.make());
  // ASSERT rather than EXPECT, because the lines below would dereference a null action.
  ASSERT_NE(action(&w, "mnuFormSettings"), nullptr);
  EXPECT_TRUE(action(&w, "mnuFormSettings")->isEnabled());
  action(&w, "mnuFormSettings")->trigger();
  EXPECT_EQ(screens.opened, QStringList{"frmFormSettings"});
  // A window without any screen hooks has nothing to open here, so the item must be there but
  // disabled.
  core::frmMainMenu bare(s.app, core::MainMenuScreens{});
  EXPECT_FALSE(action(&bare, "mnuFormSettings")->isEnabled());
}

// A supply component that cannot start stops the load with its message; the
// window stays usable without the polls.
TEST(MainWindow, ASupplyComponentThatCannotStartIsReported) {
  const struct {
    const char* table;
    const char* message;
  } cases[] = {{"INVENTORY..tbInvMaster", "Cannot load supplies list."},
               {"INVENTORY..tbInvStockCard", "Cannot load supplies information."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    // Every case has its own Session, so the table renamed for one is back in place for the next
    // and for the undisturbed load at the end.
    Session s;
    // Renaming takes the table away under the name the component asks for, which makes its start
    // fail the way a missing table would.
    s.conn().execute(QStringLiteral("ALTER TABLE %1 RENAME TO tbGone").arg(QString::fromLatin1(c.table)));
    Screens screens;
    core::frmMainMenu w(s.app, screens.make());
    // Exactly one message: the load stops at the first component that fails and does not go on to
    // pile up further errors.
    ASSERT_EQ(s.messages.shown().size(), 1u);
    EXPECT_EQ(s.messages.last().prompt, QString::fromLatin1(c.message));
    EXPECT_EQ(s.messages.last().style, vb::vbCritical);
    // The polls start only after a complete load. These timers exist after the failed one too, but
    // they must not be running.
    EXPECT_FALSE(w.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    EXPECT_FALSE(w.findChild<QTimer*>(QStringLiteral("tmrNotice"))->isActive());
  }
  Session s;
  Screens screens;
  core::frmMainMenu w(s.app, screens.make());
  EXPECT_TRUE(s.messages.shown().empty());
  EXPECT_TRUE(w.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
}

// A window left open without waiting (a request opened from the nurse list)
// closes with the main window, and may keep it open by refusing.
TEST(MainWindow, QuitClosesTheScreensLeftOpenOrStaysWhenOneRefuses) {
  // Ignoring the close event makes close() fail and leaves the window up, as a screen does whose
  // user chose to stay. Clearing refuse lets it close as usual.
  struct Refusing : QWidget {
    bool refuse = true;
    void closeEvent(QCloseEvent* e) override {
      if (refuse) e->ignore();
    }
  };
  Session s;
  Screens screens;
  auto* w = new core::frmMainMenu(s.app, screens.make());
  QPointer<core::frmMainMenu> alive(w);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
  // A top-level window without a parent. The main window does not own it, so quitting has to look
  // for it among the application's open windows.
  Refusing other;
  other.show();
  action(w, "mnuExitTalaga")->trigger();
  // Run after the refused quit as well: had the main window been closed by mistake, the deferred
  // delete would now destroy it and the next check would show it.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(alive.isNull());
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(other.isVisible());
  other.refuse = false;
  action(w, "mnuExitTalaga")->trigger();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_FALSE(other.isVisible());
}

namespace {

// A screen left open without waiting, with a box its list is asked from.
struct ModelessScreen : QDialog {
  explicit ModelessScreen(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("In-Patient Request Entry"));
    // The box is what a list is opened for; the list then appears in this dialog's window, where
    // openPanel() finds it.
    box = new QLineEdit(this);
    resize(640, 480);
  }
  // closing runs before QDialog handles the event, so a test can record how things stood at the
  // moment the screen was asked to close.
  void closeEvent(QCloseEvent* e) override {
    if (closing) closing();
    QDialog::closeEvent(e);
  }
  QLineEdit* box = nullptr;
  std::function<void()> closing;
};

// The components' list of items, as a step opens it for host.
ui::PickAnswer pickAnItem(QWidget* host) {
  components::PickRequest request;
  request.title = QStringLiteral("Items");
  request.headers = QStringList{QStringLiteral("Code"), QStringLiteral("Description")};
  request.text = QStringLiteral("BITE");
  // The search ignores the text it is given and always finds the same single row, so the list has
  // something to offer without any stock data.
  request.search = [](const QString&) { return std::vector<QStringList>{{QStringLiteral("CS0001"), QStringLiteral("BITE BLOCK")}}; };
  // The request is captured by copy, so the opener does not depend on this function's locals. The
  // answer comes back through the answered callback handed to the list, and an empty answer means
  // the list was left without a choice.
  return ui::pickAnswer([request](QWidget* h, ui::PickAnswered answered) -> QObject* {
    return core::CodePickerList::open(h, request, std::move(answered));
  }, host);
}

// The window system grants activation some time after it is asked for, so the test waits here
// rather than go on with a window that is not yet active.
void showActive(QWidget* w) {
  w->show();
  w->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

}  // namespace

// Quit with a list open, on a screen left open without waiting or on the main
// window itself, by every road that ends the program: the list closes first,
// as Esc leaves it (the step waiting on it runs on with nothing picked before
// the screen is asked), then the screen as it always closes, then the
// program.
TEST(MainWindow, QuitClosesAnOpenListThenItsScreenByEveryRoad) {
  enum class Road { MenuItem, SideMenu, CloseBox };
  const struct {
    const char* what;
    Road road;
    bool listOnTheMainWindow;
  } cases[] = {
      {"Quit Application on the menu bar", Road::MenuItem, false},
      {"the side menu's Quit, Yes", Road::SideMenu, false},
      {"the main window's close box", Road::CloseBox, false},
      {"the main window's close box over its own list", Road::CloseBox, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    Screens screens;
    auto* w = new core::frmMainMenu(s.app, screens.make());
    QPointer<core::frmMainMenu> alive(w);
    w->setAttribute(Qt::WA_DeleteOnClose);
    showActive(w);
    // The screen is a child of the main window and is deleted with it, so a QPointer is needed to
    // look at it safely after the quit.
    QPointer<ModelessScreen> screen = new ModelessScreen(w);
    showActive(screen);
    // Two levels of optional. The outer one is filled once the step has run to its end, and the
    // PickAnswer inside it says whether anything was chosen. A list closed by the quit gives a
    // filled outer value and an empty inner one.
    std::optional<ui::PickAnswer> picked;
    bool stepDoneWhenTheScreenWasAsked = false;
    // Notes whether the step had already finished when the screen got its close event. The order
    // list, step, screen is the point of the test, and the end state alone would not show it.
    screen->closing = [&] { stepDoneWhenTheScreenWasAsked = picked.has_value(); };
    // The cast is needed because the two branches have unrelated pointer types, which the
    // conditional operator cannot bring to QWidget* by itself.
    QWidget* host = c.listOnTheMainWindow ? static_cast<QWidget*>(w) : screen->box;
    // False is expected because the step cannot finish yet: it is still waiting on its list, so
    // picked is empty at this point.
    EXPECT_FALSE(ui::runPickingStep(host, [&] { picked = pickAnItem(host); }));
    // Makes sure the list really is up before the quit; otherwise the rest would pass without
    // showing anything about open lists.
    ASSERT_NE(ui::openPanel(host->window()), nullptr);

    switch (c.road) {
      case Road::MenuItem: action(w, "mnuExitTalaga")->trigger(); break;
      case Road::SideMenu:
        w->cmdMainMenu_Click(4);
        // The reply has to be in place before the click, as the side menu's Quit asks its question
        // inside it.
        s.messages.answer(vb::vbYes);
        w->findChild<QToolButton*>(QStringLiteral("fltSubMenu_0"))->click();
        break;
      case Road::CloseBox: w->close(); break;
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "the program ended";
    EXPECT_TRUE(screen.isNull());
    ASSERT_TRUE(picked);
    EXPECT_FALSE(picked->has_value()) << "the list was left without a choice";
    // With the list on the main window the screen is not the list's host, so no order between the
    // step and that screen is demanded.
    if (!c.listOnTheMainWindow) {
      EXPECT_TRUE(stepDoneWhenTheScreenWasAsked) << "the step had run on before its screen was asked";
    }
    // Only the side menu's Quit asks the user, which makes one message. The menu item and the
    // close box end the program without any.
    EXPECT_EQ(s.messages.shown().size(), c.road == Road::SideMenu ? 1u : 0u);
    // Does nothing when the window is already gone, since deleting null is harmless. After a
    // failed case it removes the window and its child screen, so the next case does not find them
    // open.
    delete alive.data();
  }
}

// A panel that will not close (its own question answered No) keeps its screen
// and the program open, and the Quit says which screen waits on what.
TEST(MainWindow, QuitSaysWhichScreenWaitsOnAPanelThatStays) {
  // QDialog answers a close event by calling reject() and ignores the event if the dialog is still
  // visible afterwards. An override that does nothing therefore keeps the panel open against both
  // Esc and close().
  struct Refusing : QDialog {
    bool refuse = true;
    void reject() override {
      if (!refuse) QDialog::reject();
    }
  };
  Session s;
  Screens screens;
  auto* w = new core::frmMainMenu(s.app, screens.make());
  QPointer<core::frmMainMenu> alive(w);
  w->setAttribute(Qt::WA_DeleteOnClose);
  showActive(w);
  QPointer<ModelessScreen> screen = new ModelessScreen(w);
  showActive(screen);
  Refusing remarks;
  remarks.setWindowTitle(QStringLiteral("Remarks Entry"));
  // Makes the dialog a panel inside the screen's window instead of a window of its own. This has
  // to happen before show(), and the object stays alive to the end of the test.
  const ui::InWindow panel(remarks, screen->box);
  remarks.show();

  action(w, "mnuExitTalaga")->trigger();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(alive.isNull());
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(screen->isVisible());
  EXPECT_TRUE(remarks.isVisible());
  // One message for the whole refused quit, and it must name both the screen that is waiting and
  // the panel it waits on, so the user knows where to go.
  ASSERT_EQ(s.messages.shown().size(), 1u);
  EXPECT_TRUE(s.messages.last().prompt.contains(QStringLiteral("In-Patient Request Entry"))) << s.messages.last().prompt.toStdString();
  EXPECT_TRUE(s.messages.last().prompt.contains(QStringLiteral("Remarks Entry"))) << s.messages.last().prompt.toStdString();

  // With the panel willing to close, the same quit must now go through: the panel, its screen and
  // the main window all go.
  remarks.refuse = false;
  action(w, "mnuExitTalaga")->trigger();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_FALSE(remarks.isVisible());
}

TEST(MainWindow, QuitFromTheMenuBarClosesWithoutAQuestion) {
  Session s;
  Screens screens;
  auto* w = new core::frmMainMenu(s.app, screens.make());
  QPointer<core::frmMainMenu> alive(w);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
  // Unlike the side menu's Quit, this road asks nothing, so no reply is prepared and the list of
  // messages must still be empty at the end.
  action(w, "mnuExitTalaga")->trigger();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_TRUE(s.messages.shown().empty());
}

TEST(MainWindow, RevokedDataCleanUpRunsAtLoadWithoutTouchingTheRequests) {
  Session s;
  // The request goes in before the window is built, because the clean-up runs during the load. It
  // has status R and today's date.
  s.conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, ItemID, Amount, RequestDate,"
                                  " RequestStatus) VALUES ('1', 'EY', 'EY001', 100, ?, 'R')"),
                   {QDateTime::currentDateTime()});
  Screens screens;
  core::frmMainMenu w(s.app, screens.make());
  EXPECT_TRUE(s.messages.shown().empty());
  // first() gives an empty result when no row is found, so a value here means the request is still
  // stored after the load.
  EXPECT_TRUE(s.conn().first(QStringLiteral("SELECT RequestNum FROM CLINICAL_AREA..tbEndoMaster")).has_value());
}
