// The main window while the database is out of reach and after it is back:
// its polls say so in the status bar's one line and clear it by themselves,
// and a rights check that cannot run says so instead of refusing.
#include "mainwindow_fixture.h"
#include "support/outage.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using mainwindowtest::Screens;
using mainwindowtest::Session;

namespace {

#define OUTAGE_OR_SKIP(name)                                                 \
  QString why_;                                                              \
  std::optional<testsupport::Outage> name = testsupport::Outage::make(why_); \
  if (!name) GTEST_SKIP() << why_.toStdString()

// The rights as the program reads them, not the fixture's set.
core::MainMenuScreens withStoredRights(Screens& screens) {
  core::MainMenuScreens s = screens.make();
  s.WithRights = nullptr;
  return s;
}

// Counts what the connection tells of unanswered round trips: each is a
// wait of the window's.
struct WaitsTold final : sql::WaitListener {
  int silences = 0;
  void waiting() override {}
  void waitOver() override {}
  void workOver() override {}
  bool silent(const sql::SilentWait& wait) override {
    ++silences;
    return sql::WaitListener::silent(wait);
  }
};

void grant(Session& s, const QString& rights) {
  s.conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                   {QStringLiteral("1001"), rights});
}

}  // namespace

TEST(ServerAway, TheStatusLineSaysSoOnceAndClearsByItselfWhenItIsBack) {
  if (testsupport::TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the embedded database's reads go on";
  OUTAGE_OR_SKIP(outage);
  Session s;
  Screens screens;
  core::frmMainMenu w(s.app, withStoredRights(screens));
  ASSERT_TRUE(w.statusBar()->currentMessage().isEmpty());
  outage->away(s.db);
  for (int tick = 0; tick < 3; ++tick) {
    w.Timer1_Timer();
    w.tmrNotice_Timer();
    w.tmrPrepaid_Timer();
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("The database server cannot be reached; checking again until it can."));
  }
  EXPECT_TRUE(s.messages.shown().empty()) << s.messages.prompts().join(QLatin1Char('\n')).toStdString();
  outage->back(s.db);
  // The window's own timer finds it back.
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.statusBar()->currentMessage().isEmpty(); }, 10000));
  EXPECT_TRUE(s.messages.shown().empty());
}

// While the server is away the window's polls neither open a session of
// their own nor wait for one: a hundred ticks of every poll leave the
// opening to the connection's background opener, are never a wait of the
// window's, and keep what the window showed, the status line saying the
// server is away. Once it is back, the opener's next attempt brings the
// polls' answers back.
TEST(ServerAway, PollsNeitherOpenNorWaitForASessionAndAnswerAgainAfterTheOpenersNextAttempt) {
  if (testsupport::TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the server's sessions";
  OUTAGE_OR_SKIP(outage);
  Session s;
  Screens screens;
  core::frmMainMenu w(s.app, withStoredRights(screens));
  s.conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, RevenueID, ItemID, RequestDate)"
                                  " VALUES ('000101', '2600001', 'EY', 'EY001', ?)"),
                   {QDateTime::currentDateTime()});
  auto* pending = w.findChild<QPushButton*>(QStringLiteral("cmdCommunication"));
  w.Timer1_Timer();
  ASSERT_TRUE(pending->isVisibleTo(&w));
  WaitsTold told;
  s.conn().setWaitListener(&told);
  const QString away = QStringLiteral("The database server cannot be reached; checking again until it can.");
  outage->away(s.db);
  const quint64 asked = s.conn().sessionOpeningsAsked();
  // The first tick finds the session gone.
  w.Timer1_Timer();
  EXPECT_EQ(w.statusBar()->currentMessage(), away);
  const int silencesBefore = told.silences;
  QElapsedTimer ticking;
  ticking.start();
  for (int tick = 0; tick < 100; ++tick) {
    w.Timer1_Timer();
    w.tmrNotice_Timer();
    w.tmrPrepaid_Timer();
  }
  const qint64 took = ticking.elapsed();
  EXPECT_EQ(s.conn().sessionOpeningsAsked(), asked) << "no poll opened a session of its own";
  EXPECT_EQ(told.silences, silencesBefore) << "no poll waited for the server";
  // A session opened on the spot waits 30 ms at the least: three hundred
  // polls that skip take a small part of that.
  EXPECT_LT(took, 3000);
  EXPECT_EQ(w.statusBar()->currentMessage(), away);
  EXPECT_TRUE(pending->isVisibleTo(&w)) << "what the window showed stays";
  EXPECT_TRUE(s.messages.shown().empty());

  outage->back(s.db);
  // Processed at another desk meanwhile.
  s.db.exec(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = 'X'"));
  // An attempt under way while the server started may have opened a session
  // or failed; failed, the next to begin finds the server back. Either way
  // the session stands without anyone asking for one at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.conn().ready(); }, 40000)) << "the opener tries again";
  w.Timer1_Timer();
  EXPECT_EQ(w.statusBar()->currentMessage(), QString());
  EXPECT_FALSE(pending->isVisibleTo(&w)) << "the poll's answer shows again";
  EXPECT_EQ(s.conn().sessionOpeningsAsked(), asked);
  s.conn().setWaitListener(nullptr);
}

// Every road that asks a right before opening a screen: a check that could
// not run is told once, in the program's words, and is no refusal.
TEST(ServerAway, ARightThatCannotBeCheckedIsToldSoNeverAsRefused) {
  OUTAGE_OR_SKIP(outage);
  Session s;
  grant(s, QStringLiteral("|7"));
  Screens screens;
  core::frmMainMenu w(s.app, withStoredRights(screens));
  const auto sideItem = [&](int group, int index) {
    return [&w, group, index] {
      w.cmdMainMenu_Click(group);
      w.findChild<QToolButton*>(QStringLiteral("fltSubMenu_%1").arg(index))->click();
    };
  };
  const struct {
    const char* road;
    std::function<void()> ask;
  } roads[] = {
      {"the side menu's Charge Entry", sideItem(0, 1)},
      {"the side menu's In-Patient Request Entry", sideItem(0, 2)},
      {"the menu bar's Request Cancellation", [&] { w.mnuCancellation_Click(); }},
  };
  const QString cannot = QStringLiteral("Cannot check the user's rights: ") + sql::unreachableMessage(s.conn().backend(), false);
  outage->away(s.db);
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    s.messages.clear();
    r.ask();
    EXPECT_EQ(s.messages.prompts(), QStringList{cannot});
    EXPECT_TRUE(screens.opened.isEmpty()) << screens.opened.join(QLatin1Char(' ')).toStdString();
  }
  outage->back(s.db);
  // Back, the same roads are answered by the stored rights.
  s.messages.clear();
  w.mnuCancellation_Click();
  EXPECT_TRUE(s.messages.shown().empty());
  EXPECT_EQ(screens.opened, QStringList{"frmRequestMaster:(unset)"});
  sideItem(0, 2)();
  EXPECT_EQ(s.messages.prompts(), QStringList{"Access denied"});
}
