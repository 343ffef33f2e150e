// A server that stops answering: its process of the desk's session stopped
// (a server process that hangs), or the network between them gone quiet (a
// cable pulled: a relay that passes nothing either way). The desk's
// statement hands its wait to the listener from about 30 ms on, slice by
// slice, the thread never kept from it longer than a window may go without
// painting, and is given up at the connection's bound in the program's
// words; the user may end it sooner; and once the server is back the next
// statement works at once. Each case runs on the tests' private server,
// through a relay of its own.
#include "support/cablerelay.h"
#include "support/privateserver.h"
#include "support/silencelog.h"
#include "support/stoppedprocess.h"
#include "support/testdb.h"

#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace serversilence {

using testsupport::CableRelay;
using testsupport::PrivateServer;
using testsupport::SilenceLog;
using testsupport::StoppedProcess;
using testsupport::TestDb;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

const QString kAddRow = QStringLiteral("INSERT INTO silent_rows (n) VALUES (?)");
const QString kCountRows = QStringLiteral("SELECT COUNT(*) AS n FROM silent_rows");

// The connection's bound on a silence, short for the tests.
constexpr milliseconds kBound{1500};
const milliseconds kLongestAway = testsupport::longestAwayBound(kBound);

PrivateServer* privateServer(QString& why) {
  if (TestDb::selectedBackend() != sql::Backend::PostgreSQL) {
    why = QStringLiteral("the server's silences are tried in the PostgreSQL run");
    return nullptr;
  }
  return PrivateServer::get(&why);
}

milliseconds since(Clock::time_point from) { return std::chrono::duration_cast<milliseconds>(Clock::now() - from); }

// The ways a server stops answering a desk.
enum class Way { ProcessStopped, CablePulled };

const char* nameOf(Way w) { return w == Way::ProcessStopped ? "the server process stopped" : "the cable pulled"; }

// A workstation on the private server through a relay of its own, its
// waits written down, its bound on a silence short.
struct Desk {
  CableRelay relay;
  SilenceLog log;
  std::unique_ptr<sql::Connection> c;
  std::optional<StoppedProcess> stopped;  // gone first: the process runs on before anything waits for it
  Clock::time_point struck;

  explicit Desk(PrivateServer& server, milliseconds bound = kBound) : relay(server.port()), c(sql::Connection::open(relay.info())) {
    c->setWaitListener(&log);
    c->setSilenceBound(bound);
  }
  // The log starts here: on a busy machine a round trip before it may go
  // 30 ms unanswered too, and that wait is not the one tried.
  void strike(Way way) {
    log.clear();
    struck = Clock::now();
    if (way == Way::ProcessStopped) {
      stopped.emplace(c->serverProcess());
      ASSERT_TRUE(stopped->seenStopped());
    } else {
      relay.pull();
    }
  }
  void heal() {
    stopped.reset();
    relay.plug();
  }
  qint64 rows() { return c->first(kCountRows)->integer(QStringLiteral("n")); }
};

// The rows and the saves' marks on the private server, made afresh.
std::unique_ptr<sql::Connection> freshRows(PrivateServer& server) {
  auto admin = sql::Connection::open(server.admin());
  admin->executeDdl(QStringLiteral("DROP TABLE IF EXISTS silent_rows; CREATE TABLE silent_rows (n integer)"));
  // A connection opened from now on marks its saves (save.h).
  admin->executeDdl(QStringLiteral("CREATE SCHEMA IF NOT EXISTS clinical_area;"
                                   " CREATE TABLE IF NOT EXISTS clinical_area.tbSaveMark (MarkKey VARCHAR(32) PRIMARY KEY, MarkedAt TIMESTAMP NOT NULL)"));
  return admin;
}

// Waits until the server no longer runs the session of `pid` (it read the
// goodbye the desk sent as it let the session go).
bool sessionEnded(sql::Connection& admin, qint64 pid) {
  const auto until = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < until) {
    admin.query(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
    if (admin.first(QStringLiteral("SELECT COUNT(*) AS n FROM pg_stat_activity WHERE pid = ?"), {pid})->integer(QStringLiteral("n")) == 0)
      return true;
    std::this_thread::yield();
  }
  return false;
}

// The SqlError `work` ends in; nullopt when it ran through.
std::optional<sql::SqlError> failureOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const sql::SqlError& e) {
    return e;
  }
  return std::nullopt;
}


TEST(ServerSilence, AStatementWaitsInSlicesIsGivenUpAtTheBoundAndTheNextRunsOnceTheServerIsBack) {
  QString why;
  PrivateServer* server = privateServer(why);
  if (!server) GTEST_SKIP() << why.toStdString();
  enum class Kind { Read, Save, SavesCommit };
  const struct {
    const char* name;
    Kind kind;
    QString told;
    sql::SqlError::Cause cause;
    sql::Silence what;
  } kinds[] = {
      {"a read", Kind::Read, sql::unreachableMessage(sql::Backend::PostgreSQL, false), sql::SqlError::Cause::Unreachable,
       sql::Silence::Answer},
      {"a save", Kind::Save, sql::unreachableMessage(sql::Backend::PostgreSQL, true), sql::SqlError::Cause::Unreachable,
       sql::Silence::Answer},
      {"a save's commit", Kind::SavesCommit, sql::kCommitInDoubtMessage, sql::SqlError::Cause::CommitInDoubt, sql::Silence::Commit},
  };
  for (const Way way : {Way::ProcessStopped, Way::CablePulled}) {
    for (const auto& k : kinds) {
      SCOPED_TRACE(testing::Message() << nameOf(way) << ", " << k.name);
      freshRows(*server);
      Desk d(*server);
      int runs = 0;
      // Struck once the save's transaction is open: the save's own
      // statement goes unanswered, or its COMMIT.
      const auto work = [&](sql::Save&) {
        if (++runs == 1 && k.kind == Kind::Save) d.strike(way);
        d.c->execute(kAddRow, {1});
        if (runs == 1 && k.kind == Kind::SavesCommit) d.strike(way);
      };
      const sql::SameSave same{QByteArrayLiteral("row 1")};
      const auto start = Clock::now();
      const std::optional<sql::SqlError> failed = failureOf([&] {
        if (k.kind != Kind::Read) {
          sql::runSave(*d.c, same, work);
          return;
        }
        d.strike(way);
        d.rows();
      });
      const auto end = Clock::now();
      const milliseconds took = std::chrono::duration_cast<milliseconds>(end - start);

      ASSERT_TRUE(failed) << "the statement ran through";
      EXPECT_EQ(failed->message(), k.told);
      EXPECT_EQ(failed->cause(), k.cause);
      EXPECT_GE(took, kBound);
      EXPECT_LT(took, kBound + milliseconds(700)) << "given up long after the bound";
      if (k.kind != Kind::Read) {
        EXPECT_EQ(runs, 1) << "a save given up ran again";
      }

      const auto& calls = d.log.calls;
      ASSERT_GE(calls.size(), 15u) << "the wait was not handed over again and again";
      EXPECT_GE(calls.front().silent, milliseconds(30));
      EXPECT_LT(calls.front().silent, milliseconds(200));
      EXPECT_LT(calls.back().silent, kBound);
      for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].what, k.what);
        EXPECT_GT(calls[i].slice, milliseconds(0));
        EXPECT_LE(calls[i].slice, milliseconds(50));
        if (i > 0) {
          EXPECT_GE(calls[i].silent, calls[i - 1].silent);
        }
      }
      EXPECT_LT(d.log.longestAway(d.struck, end), kLongestAway) << "ms the thread was kept from the window";
      EXPECT_EQ(d.log.overs, 1) << "the silence was not told over";

      d.heal();
      const auto back = Clock::now();
      if (k.kind == Kind::SavesCommit) {
        EXPECT_FALSE(d.c->doubtStatus().isEmpty()) << "the save in doubt was forgotten";
        // Pressed again once the server is back: settled by its mark.
        sql::runSave(*d.c, same, work);
        EXPECT_LT(since(back), milliseconds(1000)) << "the first save after the server came back";
        EXPECT_EQ(d.rows(), 1) << "stored once";
      } else {
        EXPECT_EQ(d.rows(), 0) << "nothing of the save was stored";
        EXPECT_LT(since(back), milliseconds(1000)) << "the first statement after the server came back";
        sql::runSave(*d.c, [&](sql::Save&) { d.c->execute(kAddRow, {2}); });
        EXPECT_EQ(d.rows(), 1);
      }
    }
  }
}

// The user ends the wait (the listener answers false): a read is told it
// stopped and changed nothing; a save whose COMMIT was not yet sent stored
// nothing; a save whose COMMIT was on its way may have been stored, is told
// so at once, and the same save pressed again once the server is back is
// stored once, as its mark says.
TEST(ServerSilence, CancelEndsTheWaitAtOnceAndTellsWhatBecameOfTheWork) {
  QString why;
  PrivateServer* server = privateServer(why);
  if (!server) GTEST_SKIP() << why.toStdString();
  enum class When { Read, SaveBeforeItsCommit, SaveDuringItsCommit };
  const struct {
    const char* name;
    When when;
    QString told;
    sql::SqlError::Cause cause;
  } cases[] = {
      {"a read", When::Read, sql::serverWaitCancelledMessage(false), sql::SqlError::Cause::Cancelled},
      {"a save before its commit", When::SaveBeforeItsCommit, sql::serverWaitCancelledMessage(true), sql::SqlError::Cause::Cancelled},
      {"a save during its commit", When::SaveDuringItsCommit, sql::kCommitInDoubtMessage, sql::SqlError::Cause::CommitInDoubt},
  };
  constexpr milliseconds kCancelAt{300};
  for (const Way way : {Way::ProcessStopped, Way::CablePulled}) {
    for (const auto& k : cases) {
      SCOPED_TRACE(testing::Message() << nameOf(way) << ", " << k.name);
      auto admin = freshRows(*server);
      // The default bound: only the user ends these waits.
      Desk d(*server, sql::kSilenceGivenUpAfter);
      const qint64 firstProcess = d.c->serverProcess();
      d.log.answerWith([&](const sql::SilentWait& w) {
        const bool commit = k.when == When::SaveDuringItsCommit;
        return !(w.silent >= kCancelAt && (!commit || w.what == sql::Silence::Commit));
      });
      int runs = 0;
      // One road, the same save each time it is pressed.
      const auto work = [&](sql::Save&) {
        ++runs;
        if (runs == 1 && k.when == When::SaveBeforeItsCommit) d.strike(way);
        d.c->execute(kAddRow, {1});
        if (runs == 1 && k.when == When::SaveDuringItsCommit) d.strike(way);
      };
      const sql::SameSave same{QByteArrayLiteral("row 1")};
      const auto start = Clock::now();
      const std::optional<sql::SqlError> failed = failureOf([&] {
        if (k.when == When::Read) {
          d.strike(way);
          d.rows();
        } else {
          sql::runSave(*d.c, same, work);
        }
      });
      const milliseconds took = since(start);
      ASSERT_TRUE(failed) << "ran through";
      EXPECT_EQ(failed->message(), k.told);
      EXPECT_EQ(failed->cause(), k.cause);
      EXPECT_LT(took, kCancelAt + milliseconds(500)) << "told long after Cancel";
      EXPECT_EQ(d.log.count(sql::Silence::Commit) > 0, k.when == When::SaveDuringItsCommit);
      EXPECT_EQ(d.log.count(sql::Silence::Standby), 0u);
      EXPECT_EQ(d.c->transactionDepth(), 0);

      d.heal();
      const auto back = Clock::now();
      d.log.answerWith({});
      if (k.when == When::SaveDuringItsCommit) {
        EXPECT_FALSE(d.c->doubtStatus().isEmpty()) << "the save in doubt was forgotten";
        // Pressed again: settled by its mark, stored once.
        sql::runSave(*d.c, same, work);
        EXPECT_TRUE(d.c->doubtStatus().isEmpty());
        EXPECT_EQ(d.rows(), 1) << "stored once";
      } else {
        // The session let go has ended on the server, its work with it.
        EXPECT_TRUE(sessionEnded(*admin, firstProcess));
        EXPECT_EQ(admin->first(kCountRows)->integer(QStringLiteral("n")), 0) << "a cancelled wait changed something";
        EXPECT_EQ(d.rows(), 0);
      }
      EXPECT_LT(since(back), milliseconds(1500)) << "the first action after the server came back";
    }
  }
}

// The bound as the program has it: too long for the suites, tried with
// ENDO_TRY_DEFAULT_SILENCE=1.
TEST(ServerSilence, AtTheDefaultBoundAStatementIsGivenUpAfterFifteenSeconds) {
  if (qEnvironmentVariableIntValue("ENDO_TRY_DEFAULT_SILENCE") != 1) GTEST_SKIP() << "takes 15 s: ENDO_TRY_DEFAULT_SILENCE=1";
  QString why;
  PrivateServer* server = privateServer(why);
  if (!server) GTEST_SKIP() << why.toStdString();
  freshRows(*server);
  Desk d(*server, sql::kSilenceGivenUpAfter);
  d.strike(Way::CablePulled);
  const auto start = Clock::now();
  const std::optional<sql::SqlError> failed = failureOf([&] { d.rows(); });
  const auto end = Clock::now();
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->message(), sql::unreachableMessage(sql::Backend::PostgreSQL, false));
  EXPECT_GE(end - start, sql::kSilenceGivenUpAfter);
  EXPECT_LT(end - start, sql::kSilenceGivenUpAfter + milliseconds(700));
  EXPECT_LT(d.log.longestAway(start, end), kLongestAway);
  d.heal();
  EXPECT_EQ(d.rows(), 0);
}

}  // namespace serversilence
