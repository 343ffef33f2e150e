// A save's COMMIT that the primary holds until its synchronous standby has
// it, the standby being gone: once the COMMIT has gone unanswered for about
// half a second, the connection asks the server (from a session of its
// own) what its session waits for, and the wait is told as a wait for the
// standby while the server says so. A COMMIT unanswered for another reason
// (its server process stopped) stays an unanswered COMMIT.
#include "support/failoverrig.h"
#include "support/silencelog.h"
#include "support/stoppedprocess.h"
#include "support/testdb.h"

#include <gtest/gtest.h>
#include <optional>

using std::chrono::milliseconds;

TEST(StandbyWait, ACommitHeldForTheStandbyIsToldSoOnceTheServerSaysSo) {
  // Two servers of their own: run once, with the server suites.
  if (testsupport::TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "runs with the PostgreSQL suites";
  testsupport::FailoverRig rig;
  const int started = rig.start();
  if (started == 3) GTEST_SKIP() << "PostgreSQL's server programs are not installed";
  ASSERT_EQ(started, 0) << rig.output().toStdString();
  auto c = sql::Connection::open(sql::ConnectionInfo::parse(rig.servers()));
  // Only what the server does ends these waits.
  c->setSilenceBound(std::chrono::seconds(60));
  c->execute(QStringLiteral("CREATE TABLE held (n integer)"));
  testsupport::SilenceLog log;
  c->setWaitListener(&log);

  for (const bool standbyGone : {true, false}) {
    SCOPED_TRACE(standbyGone ? "the standby gone" : "the server process stopped");
    log.clear();
    std::optional<testsupport::StoppedProcess> stopped;
    int restarted = -1;
    if (standbyGone) {
      ASSERT_EQ(rig.stopStandby(), 0) << rig.output().toStdString();
    }
    // What is waited for comes back once the listener has been told what
    // it was (or, told nothing of the kind, after five seconds), or, for
    // the stopped process, has had time to be told.
    log.answerWith([&](const sql::SilentWait& w) {
      const bool told = w.what == sql::Silence::Standby || w.silent >= std::chrono::seconds(5);
      if (standbyGone && told && restarted < 0) restarted = rig.startStandby();
      if (!standbyGone && w.silent >= milliseconds(1500) && stopped) stopped->resume();
      return true;
    });
    sql::runSave(*c, [&](sql::Save&) {
      c->execute(QStringLiteral("INSERT INTO held (n) VALUES (1)"));
      if (!standbyGone) {
        stopped.emplace(c->serverProcess());
        ASSERT_TRUE(stopped->seenStopped());
      }
    });
    EXPECT_EQ(restarted, standbyGone ? 0 : -1) << rig.output().toStdString();

    ASSERT_FALSE(log.calls.empty()) << "the commit was never unanswered";
    std::optional<milliseconds> firstStandby;
    for (const auto& call : log.calls) {
      SCOPED_TRACE(call.silent.count());
      EXPECT_TRUE(call.what == sql::Silence::Commit || call.what == sql::Silence::Standby);
      if (call.silent < milliseconds(500)) {
        EXPECT_EQ(call.what, sql::Silence::Commit) << "told before the server was asked";
      }
      if (call.what == sql::Silence::Standby && !firstStandby) firstStandby = call.silent;
    }
    if (standbyGone) {
      ASSERT_TRUE(firstStandby) << "never told it waits for the standby";
      EXPECT_LT(*firstStandby, milliseconds(2000)) << "told late";
    } else {
      EXPECT_FALSE(firstStandby) << "a stopped server process told as a wait for the standby";
      EXPECT_GE(log.calls.back().silent, milliseconds(1500));
    }
    EXPECT_EQ(log.overs, 1);
  }
  EXPECT_EQ(c->first(QStringLiteral("SELECT COUNT(*) AS n FROM held"))->integer(QStringLiteral("n")), 2);
}
