// What the server gives up, and what it cannot store, as the workstation
// meets it mid-work. A statement the server cancelled that the program did
// not (its own Cancel closes the session instead of asking the server): a
// statement_timeout, or another session's cancel while the statement waits
// for a row, which the server tells as "canceling statement due to user
// request" while updating the row. It is a wait lost, as a lock_timeout's:
// a save runs again from its start and stores its rows once, a statement
// alone runs again. A server out of room (a full disk or quota, no memory)
// is told in the program's words, the save storing nothing and not run
// again: the server's own words name its files.
#include "platform/sql/waitlistener.h"
#include "support/testdb.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

// Named: the test programs are built a few files at a time.
namespace serverfailures {

using testsupport::TestDb;

const QString kTakeNumber = QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = chargeslip + 1");
const QString kHoldSlipRow = QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET requestnum = requestnum + 1");
const QString kLog = QStringLiteral("INSERT INTO CLINICAL_AREA..tbUserLogs (Module, UserID, LogText, LogDate) VALUES ('EY', 'T', ?, ?)");

// Stands in for whoever cancels a statement on the server while it waits
// for another session's row (an administrator's pg_cancel_backend, a
// pooler's query timeout), looking from a session of its own. It cancels
// the waiter's statement once the server shows it waiting for the lock;
// the holder lets go once the program has taken the cancel for a lost wait:
// asked whether to go on before the save's run again, or told waiting
// before the statement alone runs again and waits once more.
struct CancelsTheWait final : sql::WaitListener {
  sql::Connection& looker;
  qint64 waiter = 0;
  std::function<void()> letGo;
  int cancels = 0;
  bool toldWaiting = false;
  bool released = false;
  QStringList events;

  explicit CancelsTheWait(sql::Connection& looker) : looker(looker) {}
  bool waitsForTheRow() {
    // The activity view is read once a transaction unless asked again.
    looker.query(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
    const auto r = looker.first(QStringLiteral("SELECT wait_event_type FROM pg_stat_activity WHERE pid = ?"), {waiter});
    return r && r->text(QStringLiteral("wait_event_type")) == QLatin1String("Lock");
  }
  void release() {
    if (released || !letGo) return;
    released = true;
    letGo();
  }
  bool silent(const sql::SilentWait& wait) override {
    if (waiter && !released && waitsForTheRow()) {
      if (cancels == 0) {
        looker.query(QStringLiteral("SELECT pg_cancel_backend(?) AS sent"), {waiter});
        ++cancels;
      } else if (toldWaiting) {
        release();
      }
    }
    return sql::WaitListener::silent(wait);
  }
  void waiting() override {
    events << QStringLiteral("waiting");
    toldWaiting = true;
  }
  void waitOver() override { events << QStringLiteral("wait over"); }
  void workOver() override { events << QStringLiteral("work over"); }
  bool goOn(const QString&) override {
    release();
    return true;
  }
};

// A database with the charge-slip counter's row, and what a save stored.
struct Slips {
  TestDb db;
  sql::Connection& c = db.conn();

  Slips() { db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoSlip (chargeslip, requestnum) VALUES (1, 1)")); }
  qint64 slip(const char* column) {
    return c.first(QStringLiteral("SELECT %1 AS n FROM CLINICAL_AREA..tbEndoSlip").arg(QLatin1String(column)))
        ->integer(QStringLiteral("n"));
  }
  QStringList logs() {
    QStringList out;
    for (const sql::Record& r : c.query(QStringLiteral("SELECT LogText FROM CLINICAL_AREA..tbUserLogs ORDER BY LogText")))
      out << r.text(QStringLiteral("LogText"));
    return out;
  }
};

// The same, with another workstation that may hold the slip's row and a
// session that cancels a statement waiting for it.
struct Desk : Slips {
  std::unique_ptr<sql::Connection> holder = db.openAnother();
  std::unique_ptr<sql::Connection> looker = db.openAnother();
  std::optional<sql::Transaction> held;
  CancelsTheWait listener{*looker};

  Desk() {
    c.setWaitListener(&listener);
    listener.waiter = c.serverProcess();
    listener.letGo = [this] {
      if (held) held->commit();
    };
  }
  ~Desk() { c.setWaitListener(nullptr); }
  // Another workstation writes the slip's row and keeps it.
  void holdTheRow() {
    held.emplace(*holder);
    holder->execute(kHoldSlipRow);
  }
};

// Raises the server's own failure `code` with its words and hint, values
// bound: the DO block reads them from the session's settings.
void raise(sql::Connection& c, const char* code, const char* words, const char* hint) {
  c.query(QStringLiteral("SELECT set_config('endo_test.code', ?, false) AS a, set_config('endo_test.words', ?, false) AS b,"
                         " set_config('endo_test.hint', ?, false) AS c"),
          {QString::fromLatin1(code), QString::fromUtf8(words), QString::fromUtf8(hint)});
  c.execute(
      QStringLiteral("DO $$ BEGIN RAISE EXCEPTION USING ERRCODE = current_setting('endo_test.code'),"
                     " MESSAGE = current_setting('endo_test.words'), HINT = current_setting('endo_test.hint'); END $$"));
}

TEST(ServerFailures, AStatementTheServerCancelledIsAWaitLostAndRunsAgain) {
  if (TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the server's own failures";
  struct Case {
    const char* name;
    bool inSave;
    // Run at the start of the first run, before the row is taken.
    std::function<void(Desk&)> first;
  };
  const Case cases[] = {
      {"a save, cancelled by another session while it waits for the row", true,
       [](Desk& d) {
         d.holdTheRow();
         // Nothing but the cancel ends this wait.
         d.c.execute(QStringLiteral("SET LOCAL lock_timeout = 0"));
       }},
      {"a save past a statement_timeout set inside it", true,
       [](Desk& d) {
         d.c.execute(QStringLiteral("SET LOCAL statement_timeout = 20"));
         d.c.query(QStringLiteral("SELECT pg_sleep(2) AS slept"));
       }},
      {"a statement alone, cancelled by another session while it waits for the row", false,
       [](Desk& d) {
         d.holdTheRow();
         d.c.execute(QStringLiteral("SET lock_timeout = 0"));
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Desk d;
    const QDateTime at(QDate(2026, 3, 9), QTime(10, 0));
    int runs = 0;
    try {
      if (k.inSave) {
        sql::runSave(d.c, [&](sql::Save&) {
          if (++runs == 1) k.first(d);
          d.c.execute(kTakeNumber);
          d.c.execute(kLog, {QStringLiteral("run %1").arg(runs), at});
        });
      } else {
        k.first(d);
        d.c.execute(kTakeNumber);
      }
    } catch (const sql::SqlError& e) {
      ADD_FAILURE() << e.message().toStdString();
    }
    EXPECT_EQ(d.slip("chargeslip"), 2) << "the number taken once";
    if (k.inSave) {
      EXPECT_EQ(runs, 2);
      EXPECT_EQ(d.logs(), QStringList{"run 2"});
    }
    if (d.held) {
      EXPECT_EQ(d.listener.cancels, 1);
      EXPECT_EQ(d.slip("requestnum"), 2) << "the other workstation's write stands";
    }
    EXPECT_EQ(d.listener.events, (QStringList{"waiting", "wait over", "work over"}));
    EXPECT_EQ(d.c.transactionDepth(), 0);
  }
}

TEST(ServerFailures, AServerOutOfRoomIsToldInOurWordsAndNothingIsStored) {
  if (TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the server's own failures";
  struct Failure {
    const char* code;
    const char* words;
    const char* hint;
  };
  const Failure failures[] = {
      {"53100", "could not extend file \"base/16384/16412\": No space left on device", "Check free disk space."},
      {"53200", "out of memory", "Failed on request of size 8192 in memory context \"ExecutorState\"."},
      {"53000", "could not write to file \"pg_wal/xlogtemp.4242\": Disk quota exceeded", ""},
  };
  const QString ours = QStringLiteral("The server has no room to store this; nothing was saved. Tell the administrator.");
  for (const Failure& f : failures) {
    for (const bool inSave : {true, false}) {
      SCOPED_TRACE(std::string(f.code) + (inSave ? " in a save" : " alone"));
      Slips d;
      int runs = 0;
      try {
        if (inSave) {
          sql::runSave(d.c, [&](sql::Save&) {
            ++runs;
            d.c.execute(kTakeNumber);
            d.c.execute(kLog, {QStringLiteral("stored"), QDateTime(QDate(2026, 3, 9), QTime(10, 0))});
            raise(d.c, f.code, f.words, f.hint);
          });
        } else {
          raise(d.c, f.code, f.words, f.hint);
        }
        ADD_FAILURE() << "the failure went unseen";
      } catch (const sql::SqlError& e) {
        EXPECT_EQ(e.message(), ours);
        EXPECT_EQ(e.cause(), sql::SqlError::Cause::Statement);
      }
      if (inSave) {
        EXPECT_EQ(runs, 1) << "a full disk is not another workstation's doing: not run again";
      }
      EXPECT_EQ(d.slip("chargeslip"), 1);
      EXPECT_EQ(d.logs(), QStringList());
      EXPECT_EQ(d.c.transactionDepth(), 0);
    }
  }
}

}  // namespace serverfailures
