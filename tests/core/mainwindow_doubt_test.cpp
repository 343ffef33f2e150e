// The main window and a save whose answer was lost while the server could
// not be asked: the status line says the save is not yet settled, before
// the server's absence; once the server is back the window's polls settle it
// by themselves and the line says it was stored, until the same save again
// is told so and the line goes.
#include "mainwindow_fixture.h"
#include "support/commitcut.h"
#include "support/privateserver.h"

#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

using mainwindowtest::Screens;
using mainwindowtest::Session;

TEST(SaveInDoubt, TheWindowSettlesItWhenTheServerIsBackAndItsStatusLineSaysWhereItStands) {
  if (testsupport::TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the embedded database's commits are never in doubt";
  QString why;
  testsupport::PrivateServer* server = testsupport::PrivateServer::get(&why);
  if (!server) GTEST_SKIP() << why.toStdString();
  const testsupport::OnServer onServer(*server);
  testsupport::CommitAnswerCut relay(server->port());
  Session s(false, [&](const sql::ConnectionInfo& info) { return relay.through(info); });
  Screens screens;
  core::frmMainMenu w(s.app, screens.make());
  sql::Connection& c = s.conn();
  // The server stays away on purpose: the save asks it for a moment only.
  c.setSettleBound(std::chrono::milliseconds(300));
  const QDateTime at(QDate(2026, 3, 2), QTime(10, 41, 30));
  c.setClock([at] { return at; });
  const auto slipCounter = [&] {
    return s.db.conn().first(QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA..tbEndoSlip"))->integer(QStringLiteral("chargeslip"));
  };
  const qint64 before = slipCounter();
  int runs = 0;
  const auto takeSlip = [&](sql::Save& save) {
    ++runs;
    c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = chargeslip + 1, requestnum = requestnum"));
    return save.now();
  };
  const sql::SameSave same{QByteArrayLiteral("slip for visit 2600007B")};

  relay.cutAtCommit(true);
  try {
    sql::runSave(c, same, takeSlip);
    ADD_FAILURE() << "told saved";
  } catch (const sql::SqlError& e) {
    EXPECT_EQ(e.message(), sql::kCommitInDoubtMessage);
  }
  ASSERT_TRUE(relay.cut());
  w.Timer1_Timer();
  EXPECT_EQ(w.statusBar()->currentMessage(),
            "A save of 10:41 whose answer was lost is not yet settled: the program asks the server as soon as it is back."
            "  The database server cannot be reached; checking again until it can.");

  relay.letThrough();
  // An attempt under way as the relay let through may have got through or
  // been refused; refused, the next to begin gets through.
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.ready(); }, 40000)) << "the opener tries again";
  w.Timer1_Timer();
  EXPECT_EQ(w.statusBar()->currentMessage(),
            "The save of 10:41 whose answer was lost was stored: press the same button on its screen again to go on.");
  EXPECT_EQ(slipCounter(), before + 1);

  // The same save again is told what the stored one handed out, and runs
  // nothing; the line goes with the doubt.
  EXPECT_EQ(sql::runSave(c, same, takeSlip), at);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(slipCounter(), before + 1);
  w.Timer1_Timer();
  EXPECT_EQ(w.statusBar()->currentMessage(), QString());
  EXPECT_TRUE(s.messages.shown().empty());
}
