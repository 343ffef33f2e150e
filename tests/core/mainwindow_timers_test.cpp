// The main window's signals of waiting work, from the counts its timers poll.
#include "core/forms/announcer.h"
#include "core/mainwindowpolls.h"
#include "mainwindow_fixture.h"
#include "platform/sql/transaction.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

using mainwindowtest::Screens;
using mainwindowtest::Session;

namespace {

// With no status given, the default QVariant binds NULL, which the polls count as pending. Every
// row has the same patient and item, so calls add up: two calls leave two rows.
void addPendingRequest(Session& s, const QVariant& status = QVariant()) {
  s.conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, RevenueID, ItemID, RequestDate, RecordStatus)"
                                  " VALUES ('000101', '2600001', 'EY', 'EY001', ?, ?)"),
                   {QDateTime::currentDateTime(), status});
}

// Looks the timer up by object name among the widget's children at any depth. An unknown name
// gives null, and the tests use the result unchecked, so renaming a timer crashes them rather than
// failing an expectation.
QTimer* timer(QWidget* w, const char* name) { return w->findChild<QTimer*>(QString::fromLatin1(name)); }

}  // namespace

// The steps share one session and build on each other's rows, so their order matters. What show()
// returns has to keep two cases apart: false is a definite no, an empty optional means the poll
// has no answer.
TEST(MainWindowPolls, CountsDecideTheSignals) {
  Session s;
  EXPECT_EQ(core::MainWindowPolls::pendingRequests(s.conn()).show(), std::optional<bool>(false));
  addPendingRequest(s, QStringLiteral("X"));  // processed: not pending
  addPendingRequest(s, QStringLiteral("R"));  // revoked: not pending
  // The third row has a NULL status and is the only one left to count: three rows in the table, a
  // count of 1.
  addPendingRequest(s);
  const auto pending = core::MainWindowPolls::pendingRequests(s.conn());
  EXPECT_EQ(pending.kind, core::PollResult::Counted);
  EXPECT_EQ(pending.count, 1);

  // Discharge notices count only for a user who may open them; a rights
  // check that fails is a failed poll, not an exception.
  const auto mayOpen = [] { return true; };
  // A notice with no date still counts.
  s.conn().execute(QStringLiteral("INSERT INTO STATION..tbDischargeNotice (IDNum, NoticeDate) VALUES ('2600001', NULL)"));
  EXPECT_EQ(core::MainWindowPolls::dischargeNotices(s.conn(), mayOpen).count, 1);
  // The same notice is still in the table, but a user without the right gets a plain false, not a
  // failed poll.
  EXPECT_EQ(core::MainWindowPolls::dischargeNotices(s.conn(), [] { return false; }).show(), std::optional<bool>(false));
  // The lambda's return type must be spelled out: its body only throws, so it would otherwise be
  // deduced as void. The text of the thrown error has to come back unchanged in the result.
  const auto unreadable =
      core::MainWindowPolls::dischargeNotices(s.conn(), []() -> bool { throw sql::SqlError(QStringLiteral("no rights table")); });
  EXPECT_EQ(unreadable.kind, core::PollResult::Failed);
  EXPECT_EQ(unreadable.error, QStringLiteral("no rights table"));
  // A clearance by EY for the same IdNum settles the notice: its row stays in the table, yet the
  // count of 1 seen above drops to none.
  s.conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IdNum, DepartmentID, ClearDate) VALUES ('2600001', 'EY', ?)"),
                   {QDateTime::currentDateTime()});
  EXPECT_EQ(core::MainWindowPolls::dischargeNotices(s.conn(), mayOpen).show(), std::optional<bool>(false));

  // One row for EY and one for XR, so a poll that ignored the department would count 2 for EY and
  // 1 for LB instead of 1 and none.
  s.conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbPrepaidRequest (RevenueID, HospNum, RequestDate) VALUES ('EY', '1', ?)"),
                   {QDateTime::currentDateTime()});
  s.conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbPrepaidRequest (RevenueID, HospNum, RequestDate) VALUES ('XR', '2', ?)"),
                   {QDateTime::currentDateTime()});
  EXPECT_EQ(core::MainWindowPolls::prepaidRequests(s.conn(), QStringLiteral("EY")).count, 1);
  EXPECT_EQ(core::MainWindowPolls::prepaidRequests(s.conn(), QStringLiteral("LB")).show(), std::optional<bool>(false));

  // Inside a screen's open transaction nothing is asked; a failure is an answer, not an exception.
  {
    // The inner block ends this transaction before the table is dropped, and the depth of 0
    // expected at the end relies on that.
    sql::Transaction tx(s.conn());
    EXPECT_EQ(core::MainWindowPolls::pendingRequests(s.conn()).kind, core::PollResult::Skipped);
  }
  // Dropping the table is what makes the next poll fail, so no later step here can use prepaid
  // requests.
  s.conn().execute(QStringLiteral("DROP TABLE CLINICAL_AREA..tbPrepaidRequest"));
  const auto failed = core::MainWindowPolls::prepaidRequests(s.conn(), QStringLiteral("EY"));
  EXPECT_EQ(failed.kind, core::PollResult::Failed);
  EXPECT_FALSE(failed.error.isEmpty());
  EXPECT_EQ(failed.show(), std::nullopt);
  // A failed poll must not leave a transaction open on the connection, since the screens work on
  // the same one.
  EXPECT_EQ(s.conn().transactionDepth(), 0);
}

// The timer handlers are called directly, so nothing waits for real ticks and the number of blink
// steps is exact.
TEST(MainWindowTimers, PendingRequestsShowABlinkingButtonUntilNoneRemain) {
  Session s;
  Screens screens;
  core::frmMainMenu w(s.app, screens.make());
  auto* button = w.findChild<QPushButton*>(QStringLiteral("cmdCommunication"));
  auto* label = w.findChild<QLabel*>(QStringLiteral("Label2"));
  // The window is never shown in this test, so isVisible would be false for every child; isHidden
  // still tells whether the button itself was hidden.
  EXPECT_TRUE(button->isHidden());
  EXPECT_TRUE(timer(&w, "Timer1")->isActive());
  EXPECT_EQ(timer(&w, "Timer1")->interval(), 1000);
  EXPECT_FALSE(timer(&w, "Timer2")->isActive());

  addPendingRequest(s);
  w.Timer1_Timer();
  EXPECT_FALSE(button->isHidden());
  EXPECT_FALSE(label->isHidden());
  EXPECT_TRUE(timer(&w, "Timer2")->isActive());
  // Seven ticks take the step from 0 to 7, short of the wrap after 11.
  for (int i = 0; i < 7; ++i) w.Timer2_Timer();
  EXPECT_EQ(w.BlinkStep(), 7);

  s.conn().execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = 'X'"));
  w.Timer1_Timer();
  EXPECT_TRUE(button->isHidden());
  EXPECT_TRUE(label->isHidden());
  EXPECT_FALSE(timer(&w, "Timer2")->isActive());

  // The blink resumes where it stopped.
  s.conn().execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = ''"));
  // An empty status is pending just as NULL is, so this poll brings the button back. The step
  // stayed at 7 while the button was hidden, so one more tick gives 8, not 1.
  w.Timer1_Timer();
  w.Timer2_Timer();
  EXPECT_EQ(button->palette().color(QPalette::Button), QColor(128, 128, 0));
  EXPECT_EQ(w.BlinkStep(), 8);

  // The button's list: no rows says so, rows open the list.
  s.conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseLogBook"));
  // No poll runs between the delete and the click, so the handler must look at the rows itself
  // rather than rely on the last count.
  w.cmdCommunication_Click();
  EXPECT_EQ(s.messages.last().prompt, QStringLiteral("No data found."));
  EXPECT_EQ(s.messages.last().title, QStringLiteral("Message"));
  EXPECT_TRUE(screens.opened.isEmpty());
  addPendingRequest(s);
  w.cmdCommunication_Click();
  EXPECT_EQ(screens.opened, QStringList{"frmCommunication"});
}

TEST(MainWindowTimers, BlinkColoursCycleInTwelveSteps) {
  // The colours mirror around the middle: steps 0 and 11, 2 and 9, 5 and 6 are pairs, so the
  // button darkens and brightens again without a jump when the step wraps.
  const struct {
    int step;
    QColor colour;
  } cases[] = {{0, QColor(255, 255, 192)}, {2, QColor(255, 255, 0)}, {5, QColor(64, 64, 0)},
               {6, QColor(64, 64, 0)},     {9, QColor(255, 255, 0)}, {11, QColor(255, 255, 192)}};
  for (const auto& c : cases) EXPECT_EQ(core::MainWindowPolls::blinkColour(c.step), c.colour) << c.step;
  // Valid steps run from 0 to 11; 11 is the only one tested that goes back to 0.
  EXPECT_EQ(core::MainWindowPolls::nextBlinkStep(11), 0);
  EXPECT_EQ(core::MainWindowPolls::nextBlinkStep(3), 4);
}

TEST(MainWindowTimers, DischargeNoticesAreAnnouncedAgainUntilNoneRemain) {
  Session s;
  // The notice must be there before the window is built, because the constructor already runs the
  // first check and announces it.
  s.conn().execute(
      QStringLiteral("INSERT INTO STATION..tbDischargeNotice (IDNum, DischargeNurse, NoticeDate) VALUES ('2600002', 'NURSE', ?)"),
      {QDateTime::currentDateTime()});
  Screens screens;
  screens.rights = {QStringLiteral("4")};
  core::frmMainMenu w(s.app, screens.make());
  core::Announcer* merlin = w.Agent1();
  EXPECT_EQ(merlin->characterName(), QStringLiteral("merlin"));
  // The whole list is compared, so an added, missing or reordered request fails here.
  EXPECT_EQ(merlin->requests(), (QStringList{"Show", "MoveTo: 200,1", "Play: announce", "Speak: You have discharge notice.",
                                             "Balloon: hidden", "Play: idle1_1"}));
  EXPECT_EQ(merlin->balloonStyle(), 1);
  EXPECT_TRUE(merlin->characterShown());
  EXPECT_EQ(merlin->balloonText(), QStringLiteral("You have discharge notice."));
  // Two timers share the work: tmrNotice asks for notices every 60 seconds, tmrMerlin repeats the
  // announcement every 15, four ticks to one check.
  EXPECT_TRUE(w.tmrMerlin()->isActive());
  EXPECT_EQ(w.tmrMerlin()->interval(), 15000);
  EXPECT_TRUE(w.tmrNotice()->isActive());
  EXPECT_EQ(w.tmrNotice()->interval(), 60000);

  // Without this clear, the announcement made by the constructor would satisfy the expectation
  // below.
  merlin->clearRequests();
  w.tmrMerlin_Timer();
  EXPECT_TRUE(merlin->requests().contains(QStringLiteral("Speak: You have discharge notice.")));

  s.conn().execute(QStringLiteral("DELETE FROM STATION..tbDischargeNotice"));
  // Stop comes before the clear so that anything it records is wiped too, and the list then holds
  // only what the check adds.
  merlin->Stop();
  merlin->clearRequests();
  w.tmrNotice_Timer();
  EXPECT_EQ(merlin->requests(), QStringList{"Hide"});
  EXPECT_FALSE(merlin->characterShown());
  // The repeats end with the last notice, but the check goes on, or a later notice would go
  // unseen.
  EXPECT_FALSE(w.tmrMerlin()->isActive());
  EXPECT_TRUE(w.tmrNotice()->isActive());
}

// The saved rights decide, through the same check as every guarded action:
// a user who would be refused the list is not urged toward it, and a right
// given or taken away counts at the next check.
TEST(MainWindowTimers, DischargeNoticesAreAnnouncedOnlyToUsersWhoMayOpenThem) {
  Session s;
  s.conn().execute(
      QStringLiteral("INSERT INTO STATION..tbDischargeNotice (IDNum, DischargeNurse, NoticeDate) VALUES ('2600002', 'NURSE', ?)"),
      {QDateTime::currentDateTime()});
  // The list lacks right 4, the one that opens discharge notices.
  s.conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoUserRights (EmployeeID, EmployeeRights) VALUES ('1001', '|1|2|19')"));
  Screens screens;
  core::MainMenuScreens made = screens.make();
  made.WithRights = nullptr;  // the user's saved rights
  core::frmMainMenu w(s.app, std::move(made));
  // A child of an unshown window is never visible, so the window is really shown here to give the
  // isVisible checks their meaning.
  w.show();
  QApplication::processEvents();
  core::Announcer* merlin = w.Agent1();
  EXPECT_FALSE(merlin->requests().contains(QStringLiteral("Show")));
  EXPECT_FALSE(merlin->characterShown());
  EXPECT_FALSE(merlin->isVisible());
  EXPECT_FALSE(w.tmrMerlin()->isActive());
  EXPECT_TRUE(w.tmrNotice()->isActive());
  // The check runs without the user asking, so a missing right must stay silent; only a click
  // brings up the refusal.
  EXPECT_TRUE(s.messages.shown().empty());

  // Only the right changes, in the same window and with the same notice, so the check has to read
  // the rights afresh and not keep the first answer.
  s.conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoUserRights SET EmployeeRights = '|1|2|4|19' WHERE EmployeeID = '1001'"));
  w.tmrNotice_Timer();
  EXPECT_TRUE(merlin->requests().contains(QStringLiteral("Speak: You have discharge notice.")));
  EXPECT_TRUE(merlin->isVisible());
  EXPECT_TRUE(w.tmrMerlin()->isActive());

  s.conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoUserRights SET EmployeeRights = '|1|2|19' WHERE EmployeeID = '1001'"));
  merlin->Stop();
  merlin->clearRequests();
  w.tmrNotice_Timer();
  EXPECT_EQ(merlin->requests(), QStringList{"Hide"});
  EXPECT_FALSE(merlin->isVisible());
  EXPECT_FALSE(w.tmrMerlin()->isActive());
  EXPECT_TRUE(s.messages.shown().empty());
}

TEST(MainWindowTimers, ClickingTheCharacterOpensTheNoticesAndTheClearance) {
  Session s;
  Screens screens;
  // The notice list is set to return this patient as picked, and the number must reach the
  // clearance screen.
  screens.notice = core::DischargeNoticePick{true, QStringLiteral("2600002")};
  core::frmMainMenu w(s.app, screens.make());
  // The character asks right 4 as the menu bar does.
  Q_EMIT w.Agent1()->clicked();
  EXPECT_TRUE(screens.opened.isEmpty());
  EXPECT_EQ(s.messages.prompts(), QStringList{"Access denied"});
  screens.rights = {QStringLiteral("4")};
  Q_EMIT w.Agent1()->clicked();
  EXPECT_EQ(screens.opened, (QStringList{"frmDischargeNotice", "frmClearPatient:2600002"}));
  EXPECT_TRUE(w.tmrNotice()->isActive());  // the check runs again afterwards

  // Clears what the clicks left behind, so that the refusal below comes from the menu alone.
  screens.opened.clear();
  screens.notice = {};
  screens.rights.clear();
  w.mnuDischarges_Click();  // right 4 is asked on the menu bar
  EXPECT_TRUE(screens.opened.isEmpty());
  EXPECT_EQ(s.messages.last().prompt, QStringLiteral("Access denied"));
}

TEST(MainWindowTimers, PrepaidRequestsShowTheirButtonAfterACheck) {
  Session s;
  Screens screens;
  core::frmMainMenu w(s.app, screens.make());
  auto* button = w.findChild<QPushButton*>(QStringLiteral("cmdPrepaid"));
  auto* text = w.findChild<QLineEdit*>(QStringLiteral("txtPrepaid"));
  EXPECT_TRUE(button->isHidden());
  EXPECT_EQ(text->text(), QStringLiteral(" Prepaid Requests"));
  EXPECT_EQ(timer(&w, "tmrPrepaid")->interval(), 50000);

  s.conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbPrepaidRequest (RevenueID, HospNum, RequestDate) VALUES ('EY', '1', ?)"),
                   {QDateTime::currentDateTime()});
  w.tmrPrepaid_Timer();
  EXPECT_FALSE(button->isHidden());
  EXPECT_FALSE(text->isHidden());
  EXPECT_TRUE(timer(&w, "tmrPrepaid")->isActive());
  // A real click, not a call to the handler, so the button's connection is tested as well.
  button->click();
  EXPECT_EQ(screens.opened, QStringList{"frmPrepaidRequest"});

  // A processed request stays in the table but no longer counts.
  s.conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbPrepaidRequest SET Processed = 1"));
  w.tmrPrepaid_Timer();
  EXPECT_TRUE(button->isHidden());
  EXPECT_TRUE(text->isHidden());
}

TEST(MainWindowTimers, PollsWaitForAnOpenTransactionAndSurviveFailures) {
  Session s;
  Screens screens;
  core::frmMainMenu w(s.app, screens.make());
  auto* button = w.findChild<QPushButton*>(QStringLiteral("cmdCommunication"));

  // A screen holds a transaction open: the poll leaves the signal alone and
  // the screen's transaction stays usable.
  {
    // The request is written on the connection that holds the transaction, so the row is there
    // when the poll runs; the button stays hidden because the poll is skipped. The commit then has
    // to succeed.
    sql::Transaction tx(s.conn());
    addPendingRequest(s);
    w.Timer1_Timer();
    EXPECT_TRUE(button->isHidden());
    tx.commit();
  }
  w.Timer1_Timer();
  EXPECT_FALSE(button->isHidden());

  // A failing procedure: no message box at any tick, the timers go on, and
  // the status bar tells it once.
  s.conn().execute(QStringLiteral("DROP TABLE STATION..tbDischargeNotice"));
  s.conn().execute(QStringLiteral("DROP TABLE CLINICAL_AREA..tbPrepaidRequest"));
  // Three rounds, so that a message box on a repeated failure would show up too. The table behind
  // Timer1 is still there, and its request is still pending.
  for (int i = 0; i < 3; ++i) {
    w.Timer1_Timer();
    w.tmrNotice_Timer();
    w.tmrPrepaid_Timer();
  }
  EXPECT_TRUE(s.messages.shown().empty());
  EXPECT_TRUE(w.tmrNotice()->isActive());
  EXPECT_TRUE(timer(&w, "tmrPrepaid")->isActive());
  EXPECT_TRUE(timer(&w, "Timer1")->isActive());
  EXPECT_TRUE(w.statusBar()->currentMessage().startsWith(QStringLiteral("Cannot check ")));
  EXPECT_FALSE(button->isHidden());  // the last good answer stands
}
