// A save whose transaction is lost for another workstation's sake (on the
// server a statement given up: a wait past the limit, a deadlock's victim;
// on the embedded database a journal another workstation was recovering)
// runs again from its start, and only a run that commits is told saved:
// whatever the work made of the lost statement, caught or not, nested in
// another save or not. A save lost run after run stops, in the program's
// words, with nothing stored. The losses are the databases' own errors,
// raised on purpose by a statement of the test (no other workstation is
// needed to lose one).
#include "platform/sql/waitnotice.h"
#include "support/testdb.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

// Named: the test programs are built a few files at a time.
namespace savetest {

using testsupport::TestDb;

struct Told final : sql::WaitNotice {
  QStringList events;
  void waiting() override { events << QStringLiteral("waiting"); }
  void waitOver() override { events << QStringLiteral("wait over"); }
  void workOver() override { events << QStringLiteral("work over"); }
};

// A SQLite function that fails its statement with the result code given.
int g_sqliteFailures = 0;
void failWith(sqlite3_context* ctx, int, sqlite3_value** argv) {
  ++g_sqliteFailures;
  sqlite3_result_error(ctx, "failed on purpose", -1);
  sqlite3_result_error_code(ctx, sqlite3_value_int(argv[0]));
}

// The database's own failure of a statement that loses its transaction: the
// server's lock_not_available (a wait past the limit) or deadlock_detected;
// SQLite's "unable to open database file" of a recovery at another
// workstation.
struct Loss {
  const char* name;
  const char* serverState;  // empty: SQLite's
  int sqliteCode;
  bool told;  // the workstation is told it waits
};
const Loss kLosses[] = {
    {"a wait past the limit", "55P03", 0, true},
    {"a deadlock's victim", "40P01", 0, true},
    {"a journal another workstation recovered", "", SQLITE_CANTOPEN, false},
    {"a master journal another workstation deleted", "", SQLITE_IOERR_DELETE_NOENT, false},
};

struct Fixture {
  TestDb db;
  sql::Connection& c = db.conn();
  Told told;
  Fixture() {
    c.setWaitNotice(&told);
    if (db.backend() == sql::Backend::SQLite) {
      auto* h = *static_cast<sqlite3* const*>(QSqlDatabase::database(c.sessionName(), false).driver()->handle().constData());
      sqlite3_create_function_v2(h, "test_fail_with", 1, SQLITE_UTF8, nullptr, failWith, nullptr, nullptr, nullptr);
    }
    db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoSlip (chargeslip, requestnum) VALUES (1, 1)"));
  }
  ~Fixture() { c.setWaitNotice(nullptr); }
  bool applies(const Loss& l) const { return (*l.serverState != 0) == (db.backend() == sql::Backend::PostgreSQL); }
  void lose(const Loss& l) {
    if (*l.serverState)
      c.execute(QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'given up' USING ERRCODE = '%1'; END $$").arg(QLatin1String(l.serverState)));
    else
      c.query(QStringLiteral("SELECT test_fail_with(?) AS f"), {l.sqliteCode});
  }
  // Takes the charge-slip counter's next number and stores it as a user log.
  qint64 takeAndStore() {
    const qint64 n = c.first(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = chargeslip + 1 RETURNING chargeslip - 1 AS n"))
                         ->integer(QStringLiteral("n"));
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbUserLogs (Module, UserID, LogText, LogDate) VALUES ('EY', 'T', ?, ?)"),
              {QString::number(n), c.serverNow()});
    return n;
  }
  QStringList stored() {
    QStringList out;
    for (const sql::Record& r : c.query(QStringLiteral("SELECT LogText FROM CLINICAL_AREA..tbUserLogs ORDER BY LogText")))
      out << r.text(QStringLiteral("LogText"));
    return out;
  }
  qint64 counter() { return c.first(QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA..tbEndoSlip"))->integer(QStringLiteral("chargeslip")); }
};

QStringList toldOf(const Loss& l) { return l.told ? QStringList{"waiting", "wait over", "work over"} : QStringList(); }


TEST(Save, ALostRunIsRunAgainFromItsStartAndOnlyTheRunThatCommitsIsStored) {
  struct Case {
    const char* name;
    std::function<qint64(Fixture&, const Loss&, int run)> save;  // answers the number the save hands out
  };
  const Case cases[] = {
      {"lost after taking a number",
       [](Fixture& f, const Loss& l, int run) {
         const qint64 n = f.takeAndStore();
         if (run == 1) f.lose(l);
         return n;
       }},
      {"the lost statement's error caught by the work, which goes on",
       [](Fixture& f, const Loss& l, int run) {
         const qint64 n = f.takeAndStore();
         if (run == 1) {
           try {
             f.lose(l);
           } catch (const sql::SqlError&) {
             // A caller that thinks it can do without the statement.
           }
         }
         return n;
       }},
      {"the lost statement's error made a refusal of the work's own",
       [](Fixture& f, const Loss& l, int run) {
         const qint64 n = f.takeAndStore();
         if (run == 1) {
           try {
             f.lose(l);
           } catch (const sql::SqlError& e) {
             throw std::runtime_error("Error While Saving " + e.message().toStdString());
           }
         }
         return n;
       }},
      {"lost inside a save nested in it",
       [](Fixture& f, const Loss& l, int run) {
         const qint64 n = f.takeAndStore();
         sql::runSave(f.c, [&] {
           if (run == 1) f.lose(l);
         });
         return n;
       }},
  };
  for (const Loss& loss : kLosses) {
    for (const Case& k : cases) {
      Fixture f;
      if (!f.applies(loss)) break;
      SCOPED_TRACE(std::string(loss.name) + ", " + k.name);
      int runs = 0;
      const qint64 handed = sql::runSave(f.c, [&] { return k.save(f, loss, ++runs); });
      EXPECT_EQ(runs, 2);
      EXPECT_EQ(handed, 1) << "the number of the run that stored: the lost run's went back";
      EXPECT_EQ(f.stored(), QStringList({"1"}));
      EXPECT_EQ(f.counter(), 2);
      EXPECT_EQ(f.told.events, toldOf(loss));
      EXPECT_EQ(f.c.transactionDepth(), 0);
    }
  }
}

TEST(Save, ASaveLostAtEveryRunStopsInTheProgramsWordsWithNothingStored) {
  for (const Loss& loss : kLosses) {
    Fixture f;
    if (!f.applies(loss)) continue;
    SCOPED_TRACE(loss.name);
    int runs = 0;
    QString error;
    try {
      sql::runSave(f.c, [&] {
        ++runs;
        f.takeAndStore();
        f.lose(loss);
      });
    } catch (const sql::SqlError& e) {
      error = e.message();
    }
    EXPECT_EQ(runs, sql::kMostSaveRuns);
    EXPECT_EQ(error, sql::kBusyMessage);
    EXPECT_EQ(f.stored(), QStringList());
    EXPECT_EQ(f.counter(), 1);
    EXPECT_EQ(f.told.events, toldOf(loss));
    EXPECT_EQ(f.c.transactionDepth(), 0);
  }
}

// A save's own refusal, or a fault that is no other workstation's doing, is
// not run again: rolled back, and on to the caller.
TEST(Save, ARefusalOrAFaultIsNotRunAgain) {
  Fixture f;
  int runs = 0;
  EXPECT_THROW(sql::runSave(f.c,
                            [&] {
                              ++runs;
                              f.takeAndStore();
                              throw std::runtime_error("refused");
                            }),
               std::runtime_error);
  EXPECT_THROW(sql::runSave(f.c,
                            [&] {
                              ++runs;
                              f.takeAndStore();
                              f.c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbNoSuchTable (x) VALUES (1)"));
                            }),
               sql::SqlError);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(f.stored(), QStringList());
  EXPECT_EQ(f.counter(), 1);
  EXPECT_EQ(f.told.events, QStringList());
}

// A transaction held by hand is never run again; one whose statement was
// lost commits nothing, even when its error was swallowed: the server would
// take that COMMIT as a rollback and say nothing.
TEST(Save, AHandHeldTransactionWhoseStatementWasLostCommitsNothing) {
  for (const Loss& loss : kLosses) {
    Fixture f;
    if (!f.applies(loss)) continue;
    SCOPED_TRACE(loss.name);
    QString error;
    try {
      sql::Transaction tx(f.c);
      f.takeAndStore();
      try {
        f.lose(loss);
      } catch (const sql::SqlError&) {
      }
      tx.commit();
    } catch (const sql::SqlError& e) {
      error = e.message();
    }
    EXPECT_EQ(error, sql::kBusyMessage);
    EXPECT_EQ(f.stored(), QStringList());
    EXPECT_EQ(f.c.transactionDepth(), 0);
  }
}

// A statement alone, outside any save, has nothing read before it to
// redo: it simply runs again; lost at every try, it is given up in the
// program's words.
TEST(Save, AStatementAloneIsRunAgain) {
  for (const Loss& loss : kLosses) {
    Fixture f;
    if (!f.applies(loss)) continue;
    SCOPED_TRACE(loss.name);
    if (*loss.serverState) {
      // Lost at its first try only.
      f.c.execute(QStringLiteral("CREATE TEMPORARY SEQUENCE tries"));
      f.c.execute(QStringLiteral("DO $$ BEGIN IF nextval('tries') = 1 THEN RAISE EXCEPTION 'given up' USING ERRCODE = '%1';"
                                 " END IF; END $$")
                      .arg(QLatin1String(loss.serverState)));
      EXPECT_EQ(f.c.first(QStringLiteral("SELECT currval('tries') AS n"))->integer(QStringLiteral("n")), 2);
    } else {
      g_sqliteFailures = 0;
      QString error;
      try {
        f.lose(loss);
      } catch (const sql::SqlError& e) {
        error = e.message();
      }
      EXPECT_EQ(g_sqliteFailures, sql::kMostSaveRuns);
      EXPECT_EQ(error, sql::kBusyMessage);
    }
    EXPECT_EQ(f.told.events, toldOf(loss));
  }
}

}  // namespace savetest
