// The session goes and the workstation goes on: a server that ends the
// session (an administrator's terminate, a restart fast or immediate), a
// server that stays away, and an embedded database whose folder goes and
// comes back. The server's cases run on a private server of their own
// (support/privateserver.h), which they stop and restart.
#include "support/commitcut.h"
#include "support/privateserver.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <netinet/in.h>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <gtest/gtest.h>

using testsupport::CommitAnswerCut;
using testsupport::PrivateServer;
using testsupport::TestDb;

namespace {

const QString kCreateRows = QStringLiteral("CREATE TABLE IF NOT EXISTS gone_rows (n integer)");
const QString kAddRow = QStringLiteral("INSERT INTO gone_rows (n) VALUES (?)");
const QString kCountRows = QStringLiteral("SELECT COUNT(*) AS n FROM gone_rows WHERE n >= ?");
const QString kPid = QStringLiteral("SELECT pg_backend_pid() AS pid");

// The private server, or why the test skips.
PrivateServer* privateServer(QString& why) {
  if (TestDb::selectedBackend() != sql::Backend::PostgreSQL) {
    why = QStringLiteral("the server's sessions are tried in the PostgreSQL run");
    return nullptr;
  }
  return PrivateServer::get(&why);
}

#define PRIVATE_SERVER_OR_SKIP(name)         \
  QString why_;                              \
  PrivateServer* name = privateServer(why_); \
  if (!name) GTEST_SKIP() << why_.toStdString()

// A workstation's connection on the private server, its set-up counted.
struct Desk {
  std::unique_ptr<sql::Connection> c;
  int setups = 0;
  explicit Desk(PrivateServer& server) : c(sql::Connection::open(server.admin())) {
    c->setSessionSetup([this](sql::Connection& s) {
      ++setups;
      s.execute(QStringLiteral("SET application_name = 'gone-test'"));
    });
    c->execute(kCreateRows);
    c->execute(QStringLiteral("DELETE FROM gone_rows"));
    // The saves' marks, as the hospital's schema has them: a connection
    // opened from now on marks its saves.
    c->executeDdl(QStringLiteral("CREATE SCHEMA IF NOT EXISTS clinical_area;"
                                 " CREATE TABLE IF NOT EXISTS clinical_area.tbSaveMark (MarkKey VARCHAR(32) PRIMARY KEY, MarkedAt TIMESTAMP NOT NULL)"));
  }
  qint64 rows() { return c->first(kCountRows, {0})->integer(QStringLiteral("n")); }
  qint64 pid() { return c->first(kPid)->integer(QStringLiteral("pid")); }
};

// The ways a session ends under a workstation's feet.
struct Ending {
  const char* name;
  std::function<void(PrivateServer&, Desk&)> strike;
};

const std::vector<Ending>& endings() {
  static const std::vector<Ending> all{
      {"an administrator ends the session",
       [](PrivateServer& server, Desk& d) {
         const qint64 pid = d.pid();
         auto other = sql::Connection::open(server.admin());
         // Waits until the session is gone.
         ASSERT_TRUE(other->first(QStringLiteral("SELECT pg_terminate_backend(?, 10000) AS done"), {pid})->flag(QStringLiteral("done")));
       }},
      {"the server restarts fast", [](PrivateServer& server, Desk&) { server.restart(PrivateServer::Stop::Fast); }},
      {"the server restarts after a crash", [](PrivateServer& server, Desk&) { server.restart(PrivateServer::Stop::Immediate); }},
  };
  return all;
}

// The program's words, never the driver's, and marked as the database out
// of reach.
void expectOurWords(const std::function<void()>& statement, const QString& words) {
  try {
    statement();
    ADD_FAILURE() << "the statement ran";
  } catch (const sql::SqlError& e) {
    EXPECT_EQ(e.message(), words);
    EXPECT_TRUE(e.unreachable());
  }
}

}  // namespace

TEST(SessionGone, TheNextStatementRunsAtOnceOnANewSessionSetUpAsTheFirst) {
  PRIVATE_SERVER_OR_SKIP(server);
  for (const Ending& ending : endings()) {
    SCOPED_TRACE(ending.name);
    Desk d(*server);
    d.c->execute(kAddRow, {1});
    // A kept statement, prepared on the session that goes.
    ASSERT_EQ(d.rows(), 1);
    const qint64 before = d.pid();
    ending.strike(*server, d);
    EXPECT_EQ(d.rows(), 1) << "a read after the session went";
    EXPECT_NE(d.pid(), before);
    EXPECT_EQ(d.setups, 2);
    // The connection's own settings and the layer above's, on the new session.
    EXPECT_EQ(d.c->first(QStringLiteral("SELECT current_setting('lock_timeout') AS v"))->text(QStringLiteral("v")), "500ms");
    EXPECT_EQ(d.c->first(QStringLiteral("SELECT current_setting('application_name') AS v"))->text(QStringLiteral("v")), "gone-test");
  }
}

// The new session opens on the connection string as the first did, whole
// (a semicolon in a value reaches libpq only through the opening itself),
// and goes by the same name, the user's ID after it: another workstation
// waiting for its rows, and the administrator, cannot tell it from the first.
TEST(SessionGone, TheNewSessionOpensOnTheSameStringUnderTheSameName) {
  PRIVATE_SERVER_OR_SKIP(server);
  sql::ConnectionInfo info = server->admin();
  info.setValue(QStringLiteral("application_name"), QStringLiteral("Ward 3; east"));
  auto c = sql::Connection::open(info);
  c->setSessionUser(QStringLiteral("SANTOS"));
  auto other = sql::Connection::open(server->admin());
  const auto nameOf = [&](qint64 pid) {
    const auto r = other->first(QStringLiteral("SELECT application_name FROM pg_stat_activity WHERE pid = ?"), {pid});
    return r ? r->text(QStringLiteral("application_name")) : QStringLiteral("(no such session)");
  };
  const qint64 first = c->first(kPid)->integer(QStringLiteral("pid"));
  ASSERT_EQ(nameOf(first), "Ward 3; east (SANTOS)");
  ASSERT_TRUE(other->first(QStringLiteral("SELECT pg_terminate_backend(?, 10000) AS done"), {first})->flag(QStringLiteral("done")));
  const qint64 second = c->first(kPid)->integer(QStringLiteral("pid"));
  EXPECT_NE(second, first);
  EXPECT_EQ(nameOf(second), "Ward 3; east (SANTOS)");
}

TEST(SessionGone, InsideATransactionTheStatementFailsInOurWordsAndNothingCommits) {
  PRIVATE_SERVER_OR_SKIP(server);
  for (const Ending& ending : endings()) {
    SCOPED_TRACE(ending.name);
    Desk d(*server);
    {
      sql::Transaction tx(*d.c);
      d.c->execute(kAddRow, {1});
      ending.strike(*server, d);
      expectOurWords([&] { d.c->execute(kAddRow, {2}); }, sql::unreachableMessage(sql::Backend::PostgreSQL, true));
      // A caller that catches the failure cannot make the transaction whole:
      // neither a statement on a new session nor the commit.
      expectOurWords([&] { d.c->execute(kAddRow, {3}); }, sql::unreachableMessage(sql::Backend::PostgreSQL, true));
      expectOurWords([&] { tx.commit(); }, sql::unreachableMessage(sql::Backend::PostgreSQL, true));
    }
    EXPECT_EQ(d.c->transactionDepth(), 0);
    // The next action opens the new session: a save, as the first statement.
    sql::runSave(*d.c, [&](sql::Save&) { d.c->execute(kAddRow, {4}); });
    EXPECT_EQ(d.setups, 2);
    EXPECT_EQ(d.rows(), 1);
  }
}

// A save whose session goes before its COMMIT: its transaction went with
// it, nothing stored; the save runs again from its start on the new
// session, and is stored once.
TEST(SessionGone, ASaveWhoseSessionGoesBeforeItsCommitRunsAgainOnTheNewOne) {
  PRIVATE_SERVER_OR_SKIP(server);
  for (const Ending& ending : endings()) {
    SCOPED_TRACE(ending.name);
    Desk d(*server);
    int runs = 0;
    sql::runSave(*d.c, [&](sql::Save&) {
      d.c->execute(kAddRow, {1});
      if (++runs == 1) ending.strike(*server, d);
      d.c->execute(kAddRow, {2});
    });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(d.rows(), 2) << "each row once";
  }
}

TEST(SessionGone, AServerThatStaysAwayIsToldInOurWordsUntilItIsBack) {
  PRIVATE_SERVER_OR_SKIP(server);
  Desk d(*server);
  d.c->execute(kAddRow, {1});
  server->stop(PrivateServer::Stop::Fast);
  // Each statement tries a new session once, and is told.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    expectOurWords([&] { d.rows(); }, sql::unreachableMessage(sql::Backend::PostgreSQL, false));
    expectOurWords([&] { sql::runSave(*d.c, [&](sql::Save&) { d.c->execute(kAddRow, {2}); }); },
                   sql::unreachableMessage(sql::Backend::PostgreSQL, true));
    EXPECT_EQ(d.c->transactionDepth(), 0);
  }
  server->start();
  EXPECT_EQ(d.rows(), 1);
  sql::runSave(*d.c, [&](sql::Save&) { d.c->execute(kAddRow, {2}); });
  EXPECT_EQ(d.rows(), 2);
  EXPECT_EQ(d.setups, 2);
}

// A cursor reads its rows as the server sends them: the session that goes
// mid-way ends the cursor in our words, and the next statement reads again.
TEST(SessionGone, ACursorReadingWhenTheSessionGoesEndsInOurWords) {
  PRIVATE_SERVER_OR_SKIP(server);
  Desk d(*server);
  const qint64 pid = d.pid();
  auto other = sql::Connection::open(server->admin());
  int read = 0;
  expectOurWords(
      [&] {
        // Made row by row, never whole: the server sends as it makes them.
        sql::Cursor rows = d.c->cursor(QStringLiteral("SELECT generate_series(1, ?) AS g, repeat('x', 200) AS pad"), {2000000});
        while (rows.next()) {
          if (++read == 1) other->first(QStringLiteral("SELECT pg_terminate_backend(?, 10000) AS done"), {pid});
        }
      },
      sql::unreachableMessage(sql::Backend::PostgreSQL, false));
  EXPECT_GE(read, 1);
  EXPECT_LT(read, 2000000);
  EXPECT_EQ(d.c->first(QStringLiteral("SELECT COUNT(*) AS n FROM generate_series(1, ?) g"), {5})->integer(QStringLiteral("n")), 5);
}

// The new session's set-up meets the session gone again: the statement is
// told, nothing tries a third session in its place, and the next statement
// opens one that stays.
TEST(SessionGone, ASessionLostWhileItIsSetUpIsNotMetWithAnother) {
  PRIVATE_SERVER_OR_SKIP(server);
  auto c = sql::Connection::open(server->admin());
  int setups = 0;
  c->setSessionSetup([&](sql::Connection& s) {
    if (++setups == 2) s.execute(QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())"));
  });
  const qint64 pid = c->first(kPid)->integer(QStringLiteral("pid"));
  sql::Connection::open(server->admin())->first(QStringLiteral("SELECT pg_terminate_backend(?, 10000) AS done"), {pid});
  expectOurWords([&] { c->first(kPid); }, sql::unreachableMessage(sql::Backend::PostgreSQL, false));
  EXPECT_EQ(setups, 2);
  EXPECT_NE(c->first(kPid)->integer(QStringLiteral("pid")), pid);
  EXPECT_EQ(setups, 3);
}

// The session goes while the COMMIT is on its way, and the server rolled
// the transaction back (here: a check put off to the commit ends the
// session, the first time only): the server says so when asked, and the
// save runs again from its start on a new session and is stored once.
TEST(SessionGone, ACommitLostAndRolledBackRunsTheSaveAgain) {
  PRIVATE_SERVER_OR_SKIP(server);
  Desk d(*server);
  d.c->execute(QStringLiteral("DROP TABLE IF EXISTS doubt_rows"));
  d.c->execute(QStringLiteral("DROP SEQUENCE IF EXISTS doubt_strikes"));
  d.c->executeDdl(QStringLiteral("CREATE TABLE doubt_rows (n integer)"));
  // A sequence counts outside any transaction: the strike is not undone.
  d.c->executeDdl(QStringLiteral("CREATE SEQUENCE doubt_strikes"));
  d.c->executeDdl(
      QStringLiteral("CREATE OR REPLACE FUNCTION end_my_session() RETURNS trigger LANGUAGE plpgsql AS $$"
                     " BEGIN IF nextval('doubt_strikes') = 1 THEN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5);"
                     " END IF; RETURN NULL; END $$"));
  d.c->executeDdl(
      QStringLiteral("CREATE CONSTRAINT TRIGGER end_at_commit AFTER INSERT ON doubt_rows DEFERRABLE INITIALLY DEFERRED"
                     " FOR EACH ROW EXECUTE FUNCTION end_my_session()"));
  int runs = 0;
  sql::runSave(*d.c, [&](sql::Save&) {
    ++runs;
    d.c->execute(QStringLiteral("INSERT INTO doubt_rows (n) VALUES (?)"), {1});
  });
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(d.c->transactionDepth(), 0);
  EXPECT_EQ(d.c->first(QStringLiteral("SELECT COUNT(*) AS n FROM doubt_rows"))->integer(QStringLiteral("n")), 1);
}

// The server stored the save and the answer to its COMMIT was lost on the
// way (a network cut at that moment: a relay between the desk and the
// server drops the connection instead of passing the answer on). Asked, the
// server says it committed: the save is told saved, once, and not run again.
// A server that cannot be asked at all leaves it in doubt, never guessed.
TEST(SessionGone, ACommitWhoseAnswerWasLostIsSettledByTheServer) {
  PRIVATE_SERVER_OR_SKIP(server);
  Desk setup(*server);
  setup.c->execute(QStringLiteral("DROP TABLE IF EXISTS doubt_rows"));
  setup.c->executeDdl(QStringLiteral("CREATE TABLE doubt_rows (n integer)"));
  const auto stored = [&] { return setup.c->first(QStringLiteral("SELECT COUNT(*) AS n FROM doubt_rows"))->integer(QStringLiteral("n")); };
  for (const bool serverStaysAway : {false, true}) {
    SCOPED_TRACE(serverStaysAway ? "the server cannot be asked" : "the server is asked");
    CommitAnswerCut relay(server->port());
    auto c = sql::Connection::open(
        sql::ConnectionInfo::parse(QStringLiteral("postgresql://postgres@127.0.0.1:%1/postgres?sslmode=disable").arg(relay.port())));
    const qint64 before = stored();
    int runs = 0;
    relay.cutAtCommit(serverStaysAway);
    const auto save = [&] {
      sql::runSave(*c, [&](sql::Save&) {
        ++runs;
        c->execute(QStringLiteral("INSERT INTO doubt_rows (n) VALUES (?)"), {1});
      });
    };
    if (serverStaysAway)
      expectOurWords(save, sql::kCommitInDoubtMessage);
    else
      save();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(relay.cut());
    EXPECT_EQ(stored(), before + 1) << "stored once";
    EXPECT_EQ(c->transactionDepth(), 0);
  }
}

// The server went down before the desk's COMMIT reached it, and came back
// from its crash with nothing of the run on its disk; meanwhile another desk
// saved, taking transaction ids the server handed out again. The run's mark
// is not there: nothing of it was stored, and it runs again, once, and is
// told saved. (Asked by its transaction's id, a server that gave the id to
// another's transaction says "committed".)
TEST(SessionGone, ACommitLostWithItsServerIsSettledByItsMarkAndRunsAgain) {
  PRIVATE_SERVER_OR_SKIP(server);
  Desk setup(*server);
  setup.c->execute(QStringLiteral("DROP TABLE IF EXISTS doubt_rows"));
  setup.c->executeDdl(QStringLiteral("CREATE TABLE doubt_rows (n integer)"));
  CommitAnswerCut relay(server->port());
  auto c = sql::Connection::open(
      sql::ConnectionInfo::parse(QStringLiteral("postgresql://postgres@127.0.0.1:%1/postgres?sslmode=disable").arg(relay.port())));
  relay.holdBackCommit([&] {
    server->restart(PrivateServer::Stop::Immediate);
    auto other = sql::Connection::open(server->admin());
    for (int i = 0; i < 20; ++i) sql::runSave(*other, [&](sql::Save&) { other->execute(QStringLiteral("INSERT INTO doubt_rows (n) VALUES (2)")); });
  });
  int runs = 0;
  QStringList marks;
  sql::runSave(*c, [&](sql::Save& s) {
    ++runs;
    marks << s.mark();
    c->execute(QStringLiteral("INSERT INTO doubt_rows (n) VALUES (?)"), {1});
  });
  EXPECT_TRUE(relay.cut());
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(setup.c->first(QStringLiteral("SELECT COUNT(*) AS n FROM doubt_rows WHERE n = 1"))->integer(QStringLiteral("n")), 1)
      << "stored once";
  ASSERT_EQ(marks.size(), 2);
  EXPECT_EQ(setup.c->first(QStringLiteral("SELECT COUNT(*) AS n FROM clinical_area.tbSaveMark WHERE MarkKey = ?"), {marks[0]})
                ->integer(QStringLiteral("n")),
            0);
  EXPECT_EQ(c->transactionDepth(), 0);
}

// The server stored the desk's save and its answer to the COMMIT was lost;
// before the desk could ask, a backend of the server crashed (killed), and
// the server ended every session and recovered without a restart: its start
// time is the same, and it hands out the ids of lost transactions again. The
// mark settles it: stored once, and told saved, whether the commit survived
// the crash (the run is not run again) or went with it (the run runs again).
TEST(SessionGone, ACommitAnsweredIntoACrashOfAnotherBackendIsSettledByItsMark) {
  PRIVATE_SERVER_OR_SKIP(server);
  Desk setup(*server);
  setup.c->execute(QStringLiteral("DROP TABLE IF EXISTS doubt_rows"));
  setup.c->executeDdl(QStringLiteral("CREATE TABLE doubt_rows (n integer)"));
  CommitAnswerCut relay(server->port());
  auto c = sql::Connection::open(
      sql::ConnectionInfo::parse(QStringLiteral("postgresql://postgres@127.0.0.1:%1/postgres?sslmode=disable").arg(relay.port())));
  // An idle session of another desk, whose process is killed as the answer
  // is cut.
  auto idle = sql::Connection::open(server->admin());
  const qint64 victim = idle->first(kPid)->integer(QStringLiteral("pid"));
  relay.cutAtCommit(false);
  relay.whenCut([victim] { ::kill(pid_t(victim), SIGKILL); });
  int runs = 0;
  QStringList marks;
  sql::runSave(*c, [&](sql::Save& s) {
    ++runs;
    marks << s.mark();
    c->execute(QStringLiteral("INSERT INTO doubt_rows (n) VALUES (?)"), {1});
  });
  EXPECT_TRUE(relay.cut());
  EXPECT_EQ(setup.c->first(QStringLiteral("SELECT COUNT(*) AS n FROM doubt_rows WHERE n = 1"))->integer(QStringLiteral("n")), 1)
      << "stored once";
  const qint64 firstMarked = setup.c->first(QStringLiteral("SELECT COUNT(*) AS n FROM clinical_area.tbSaveMark WHERE MarkKey = ?"), {marks[0]})
                                 ->integer(QStringLiteral("n"));
  EXPECT_EQ(runs, firstMarked ? 1 : 2);
  EXPECT_EQ(c->transactionDepth(), 0);
}

// The embedded database's files go (a network share lost, a file removed)
// and come back. It is not taken for another workstation's recovery, run
// again and told "busy", nor written on into a file nobody can open again:
// its own words say the files could not be read or written, nothing is made
// anew in their place, and once they are back the connection opens them
// again, as a new session would, even where they came back as other files
// (a share mounted again, a copy put back).
TEST(FilesGone, FilesThatGoAreToldInOurWordsAndOpenAgainWhenTheyAreBack) {
  if (TestDb::selectedBackend() != sql::Backend::SQLite) GTEST_SKIP() << "the embedded database's files";
  const auto away = [](const QString& folder) -> QString { return folder + QStringLiteral(".away"); };
  const auto patientFile = [](const QString& folder) { return QDir(folder).filePath(QStringLiteral("PATIENT_DATA.db")); };
  const struct {
    const char* name;
    std::function<void(const QString&folder)> go, back;
  } ways[] = {
      {"the folder goes and comes back", [&](const QString& folder) { ASSERT_TRUE(QDir().rename(folder, away(folder))); },
       [&](const QString& folder) { ASSERT_TRUE(QDir().rename(away(folder), folder)); }},
      {"the folder goes and a copy of it comes back", [&](const QString& folder) { ASSERT_TRUE(QDir().rename(folder, away(folder))); },
       [&](const QString& folder) {
         ASSERT_TRUE(QDir().mkpath(folder));
         for (const QString& f : QDir(away(folder)).entryList(QDir::Files))
           ASSERT_TRUE(QFile::copy(QDir(away(folder)).filePath(f), QDir(folder).filePath(f)));
         ASSERT_TRUE(QDir(away(folder)).removeRecursively());
       }},
      {"a file is removed and a copy of it put back",
       [&](const QString& folder) {
         ASSERT_TRUE(QFile::copy(patientFile(folder), away(folder)));
         ASSERT_TRUE(QFile::remove(patientFile(folder)));
       },
       [&](const QString& folder) { ASSERT_TRUE(QFile::rename(away(folder), patientFile(folder))); }},
  };
  const QString add = QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES (?, ?)");
  const auto patients = [](sql::Connection& on) {
    return on.first(QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA..tbMaster"))->integer(QStringLiteral("n"));
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    TestDb db;
    sql::Connection& c = db.conn();
    const QString folder = db.info().folder;
    sql::runSave(c, [&](sql::Save&) { c.execute(add, {QStringLiteral("P1"), QStringLiteral("ONE")}); });

    way.go(folder);
    int runs = 0;
    expectOurWords(
        [&] {
          sql::runSave(c, [&](sql::Save&) {
            ++runs;
            c.execute(add, {QStringLiteral("P2"), QStringLiteral("TWO")});
          });
        },
        sql::unreachableMessage(sql::Backend::SQLite, true));
    EXPECT_LE(runs, 1) << "taken for another workstation's recovery and run again";
    // A read says so too, and nothing is made where the files were.
    expectOurWords([&] { patients(c); }, sql::unreachableMessage(sql::Backend::SQLite, false));
    EXPECT_FALSE(QFile::exists(patientFile(folder)));

    // Back: the save goes, and both desks read the same files.
    way.back(folder);
    sql::runSave(c, [&](sql::Save&) { c.execute(add, {QStringLiteral("P2"), QStringLiteral("TWO")}); });
    db.openAnother()->execute(add, {QStringLiteral("P3"), QStringLiteral("THREE")});
    EXPECT_EQ(patients(c), 3);
  }
}

// A file replaced under the session by a copy (a backup put back while the
// workstation runs): SQLite would read the file it has open, which is no
// longer the folder's, and refuse to write into it. The save finds it at its
// start, before its work reads anything, and runs in the file now in the
// folder, where another desk sees it.
TEST(FilesGone, AFileReplacedUnderTheSessionIsOpenedAgain) {
  if (TestDb::selectedBackend() != sql::Backend::SQLite) GTEST_SKIP() << "the embedded database's files";
  TestDb db;
  sql::Connection& c = db.conn();
  const QString file = QDir(db.info().folder).filePath(QStringLiteral("PATIENT_DATA.db"));
  const QString add = QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES (?, ?)");
  sql::runSave(c, [&](sql::Save&) { c.execute(add, {QStringLiteral("P1"), QStringLiteral("ONE")}); });
  ASSERT_TRUE(QFile::copy(file, file + QStringLiteral(".copy")));
  ASSERT_TRUE(QFile::remove(file));
  ASSERT_TRUE(QFile::rename(file + QStringLiteral(".copy"), file));

  const auto patients = [](sql::Connection& on) {
    return on.first(QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA..tbMaster"))->integer(QStringLiteral("n"));
  };
  // Another desk writes into the file now there.
  db.openAnother()->execute(add, {QStringLiteral("P0"), QStringLiteral("ZERO")});

  // Each run's work reads the file it saves in: once, the one now there.
  std::vector<qint64> read;
  sql::runSave(c, [&](sql::Save&) {
    read.push_back(patients(c));
    c.execute(add, {QStringLiteral("P2"), QStringLiteral("TWO")});
  });
  EXPECT_EQ(read, std::vector<qint64>{2});
  db.openAnother()->execute(add, {QStringLiteral("P3"), QStringLiteral("THREE")});
  EXPECT_EQ(patients(c), 4);
}
