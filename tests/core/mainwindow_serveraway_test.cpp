// The main window while the database is out of reach and after it is back:
// its polls say so in the status bar's one line and clear it by themselves,
// and a rights check that cannot run says so instead of refusing.
#include "mainwindow_fixture.h"
#include "support/outage.h"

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
