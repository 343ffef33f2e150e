// A save whose transaction is lost for another workstation's sake (on the
// server a statement given up: a wait past the limit, a deadlock's victim;
// on the embedded database a journal another workstation was recovering)
// runs again from its start, with its time and its numbers taken afresh,
// and only a run that commits is told saved: whatever the work made of the
// lost statement, caught or not, nested in another save or not. A save lost
// run after run stops, in the program's words, with nothing stored. The
// losses are the databases' own errors, raised on purpose by a statement of
// the test (no other workstation is needed to lose one). A nested save that
// fails leaves nothing, and nothing more runs in the save around it.
#include "platform/sql/waitlistener.h"
#include "support/testdb.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

// Named: the test programs are built a few files at a time.
namespace savetest {

using testsupport::TestDb;

struct Told final : sql::WaitListener {
  QStringList events;
  void waiting() override { events << QStringLiteral("waiting"); }
  void waitOver() override { events << QStringLiteral("wait over"); }
  void workOver() override { events << QStringLiteral("work over"); }
  // Asked between the runs of a save that waits: the user ends the wait at
  // the stopAt-th (never when 0).
  int goOns = 0, stopAt = 0;
  bool goOn(const QString&) override { return ++goOns != stopAt; }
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
  // The clock moves on a second at each read: a save that read it twice
  // would stamp its rows with two times.
  int clockReads = 0;
  Fixture() {
    c.setClock([this] { return QDateTime(QDate(2026, 3, 9), QTime(10, 0, 0, 600)).addSecs(++clockReads); });
    c.setWaitListener(&told);
    if (db.backend() == sql::Backend::SQLite) {
      auto* h = *static_cast<sqlite3* const*>(QSqlDatabase::database(c.sessionName(), false).driver()->handle().constData());
      sqlite3_create_function_v2(h, "test_fail_with", 1, SQLITE_UTF8, nullptr, failWith, nullptr, nullptr, nullptr);
    }
    db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoSlip (chargeslip, requestnum) VALUES (1, 1)"));
  }
  ~Fixture() {
    c.setWaitListener(nullptr);
    c.setClock({});
  }
  bool applies(const Loss& l) const { return (*l.serverState != 0) == (db.backend() == sql::Backend::PostgreSQL); }
  void lose(const Loss& l) {
    if (*l.serverState)
      c.execute(QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'given up' USING ERRCODE = '%1'; END $$").arg(QLatin1String(l.serverState)));
    else
      c.query(QStringLiteral("SELECT test_fail_with(?) AS f"), {l.sqliteCode});
  }
  // Takes the charge-slip counter's next number and stores it as a user log
  // stamped with the save's time.
  qint64 takeAndStore(sql::Save& s) {
    const qint64 n = s.first(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = chargeslip + 1 RETURNING chargeslip - 1 AS n"))
                         ->integer(QStringLiteral("n"));
    store(QString::number(n), s);
    return n;
  }
  void store(const QString& text, sql::Save& s) {
    s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbUserLogs (Module, UserID, LogText, LogDate) VALUES ('EY', 'T', ?, ?)"),
           {text, s.now()});
  }
  QStringList stored() {
    QStringList out;
    for (const sql::Record& r : c.query(QStringLiteral("SELECT LogText FROM CLINICAL_AREA..tbUserLogs ORDER BY LogText")))
      out << r.text(QStringLiteral("LogText"));
    return out;
  }
  QList<QDateTime> storedTimes() {
    QList<QDateTime> out;
    for (const sql::Record& r : c.query(QStringLiteral("SELECT LogDate FROM CLINICAL_AREA..tbUserLogs ORDER BY LogText")))
      out << r.dateTime(QStringLiteral("LogDate"));
    return out;
  }
  // The clock's reading of the nth read, as a save's time.
  static QDateTime reading(int n) { return QDateTime(QDate(2026, 3, 9), QTime(10, 0, n)); }
  qint64 counter() { return c.first(QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA..tbEndoSlip"))->integer(QStringLiteral("chargeslip")); }
};

QStringList toldOf(const Loss& l) { return l.told ? QStringList{"waiting", "wait over", "work over"} : QStringList(); }


TEST(Save, ALostRunIsRunAgainFromItsStartAndOnlyTheRunThatCommitsIsStored) {
  struct Case {
    const char* name;
    std::function<qint64(Fixture&, sql::Save&, const Loss&, int run)> save;  // answers the number the save hands out
    QStringList stored;
  };
  const Case cases[] = {
      {"lost after taking a number",
       [](Fixture& f, sql::Save& s, const Loss& l, int run) {
         const qint64 n = f.takeAndStore(s);
         if (run == 1) f.lose(l);
         return n;
       },
       {"1"}},
      {"the lost statement's error caught by the work, which goes on",
       [](Fixture& f, sql::Save& s, const Loss& l, int run) {
         const qint64 n = f.takeAndStore(s);
         if (run == 1) {
           try {
             f.lose(l);
           } catch (const sql::SqlError&) {
             // A caller that thinks it can do without the statement.
           }
         }
         f.store(QStringLiteral("after"), s);
         return n;
       },
       {"1", "after"}},
      {"the lost statement's error made a refusal of the work's own",
       [](Fixture& f, sql::Save& s, const Loss& l, int run) {
         const qint64 n = f.takeAndStore(s);
         if (run == 1) {
           try {
             f.lose(l);
           } catch (const sql::SqlError& e) {
             throw std::runtime_error("Error While Saving " + e.message().toStdString());
           }
         }
         return n;
       },
       {"1"}},
      {"lost inside a save nested in it",
       [](Fixture& f, sql::Save& s, const Loss& l, int run) {
         const qint64 n = f.takeAndStore(s);
         int nestedRuns = 0;
         sql::runSave(f.c, [&](sql::Save& nested) {
           ++nestedRuns;
           EXPECT_EQ(&nested, &s) << "a nested save is part of the one around it";
           if (run == 1) f.lose(l);
           f.store(QStringLiteral("nested"), nested);
         });
         EXPECT_EQ(nestedRuns, 1);
         return n;
       },
       {"1", "nested"}},
  };
  for (const Loss& loss : kLosses) {
    for (const Case& k : cases) {
      Fixture f;
      if (!f.applies(loss)) break;
      SCOPED_TRACE(std::string(loss.name) + ", " + k.name);
      int runs = 0;
      const qint64 handed = sql::runSave(f.c, [&](sql::Save& s) { return k.save(f, s, loss, ++runs); });
      EXPECT_EQ(runs, 2);
      EXPECT_EQ(handed, 1) << "the number of the run that stored: the lost run's went back";
      EXPECT_EQ(f.stored(), k.stored);
      // Every row carries the time of the run that stored it, read once at
      // its start: the second reading of the clock.
      for (const QDateTime& at : f.storedTimes()) EXPECT_EQ(at, Fixture::reading(2));
      EXPECT_EQ(f.clockReads, 2);
      EXPECT_EQ(f.counter(), 2);
      EXPECT_EQ(f.told.events, toldOf(loss));
      EXPECT_EQ(f.c.transactionDepth(), 0);
    }
  }
}

// A nested save that fails rolls the whole transaction back (there is no
// savepoint to keep the outer save's rows): the save around it, which caught
// the failure and goes on, may not store a row outside any transaction and
// be told "nothing was saved". Its next statement is refused, and so is its
// commit.
TEST(Save, AStatementAfterANestedSaveFailedIsRefusedAndNothingIsStored) {
  const struct {
    const char* name;
    std::function<void(Fixture&)> fail;
  } inner[] = {
      {"a statement the database refuses",
       [](Fixture& f) { f.c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbNoSuchTable (x) VALUES (1)")); }},
      {"a refusal of the work's own", [](Fixture&) { throw std::runtime_error("refused"); }},
  };
  for (const auto& k : inner) {
    SCOPED_TRACE(k.name);
    Fixture f;
    QString refused, outer;
    int runs = 0;
    try {
      sql::runSave(f.c, [&](sql::Save& s) {
        ++runs;
        f.takeAndStore(s);
        try {
          sql::runSave(f.c, [&](sql::Save&) { k.fail(f); });
        } catch (const std::exception&) {
          // An outer save that thinks it can do without the inner one.
        }
        try {
          f.store(QStringLiteral("after the inner save"), s);
        } catch (const sql::SqlError& e) {
          refused = e.message();
        }
      });
    } catch (const sql::SqlError& e) {
      outer = e.message();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(refused, "The transaction was rolled back; nothing was saved.");
    EXPECT_EQ(outer, "The transaction was rolled back; nothing was saved.");
    EXPECT_EQ(f.stored(), QStringList()) << "a row stored outside the transaction";
    EXPECT_EQ(f.counter(), 1);
    EXPECT_EQ(f.c.transactionDepth(), 0);
    // The connection is whole again for the next save.
    sql::runSave(f.c, [&](sql::Save& s) { f.takeAndStore(s); });
    EXPECT_EQ(f.stored(), QStringList({"1"}));
  }
}

// A procedure that writes is handed the run that calls it, and writes in its
// transaction with its time, whether the save calls it or a reader's road
// reaches it inside the save.
TEST(Save, AWritingProcedureRunsInTheSaveThatCallsIt) {
  Fixture f;
  sql::ProcedureRegistry procedures;
  procedures.addWriting(QStringLiteral("CLINICAL_AREA..sp_Test_Store"), [&f](sql::Save& s, const sql::Params& a) {
    f.store(a.value(0).toString(), s);
    return sql::Rows{};
  });
  f.c.setProcedures(&procedures);
  try {
    sql::runSave(f.c, [&](sql::Save& s) {
      s.call(QStringLiteral("sp_Test_Store"), {QStringLiteral("by the save")});
      f.c.call(QStringLiteral("CLINICAL_AREA..SP_TEST_STORE"), {QStringLiteral("by a reader's road")});
      throw std::runtime_error("refused after both");
    });
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(f.stored(), QStringList()) << "a procedure's row stored outside the save";
  sql::runSave(f.c, [&](sql::Save& s) { s.call(QStringLiteral("sp_Test_Store"), {QStringLiteral("stored")}); });
  EXPECT_EQ(f.stored(), QStringList{"stored"});
  EXPECT_EQ(f.storedTimes(), QList<QDateTime>{Fixture::reading(2)}) << "the run's one time";
  f.c.setProcedures(nullptr);
}

// Each run on the server writes a mark of its own in its transaction, in the
// round trip that begins it: what tells later whether a commit whose answer
// was lost landed. The lost run's mark went with its transaction, the one
// that stored is there. A save costs its statements, the start (BEGIN with
// the mark) and COMMIT; the embedded database, whose commits are never in
// doubt, writes no mark.
TEST(Save, EachRunWritesItsOwnMarkWhichStaysOnlyWithTheRunThatStored) {
  Fixture f;
  QStringList seen;
  f.c.setStatementObserver([&](const QString& text, const sql::Params&) { seen << text; });
  QStringList marks;
  sql::runSave(f.c, [&](sql::Save& s) {
    marks << s.mark();
    f.takeAndStore(s);
    if (marks.size() == 1) f.lose(f.db.backend() == sql::Backend::PostgreSQL ? kLosses[0] : kLosses[2]);
  });
  f.c.setStatementObserver({});
  ASSERT_EQ(marks.size(), 2);
  const bool server = f.db.backend() == sql::Backend::PostgreSQL;
  if (!server) {
    EXPECT_EQ(marks, QStringList({QString(), QString()}));
  } else {
    static const QRegularExpression key(QStringLiteral("^[0-9a-f]{32}$"));
    EXPECT_TRUE(key.match(marks[0]).hasMatch()) << marks[0].toStdString();
    EXPECT_NE(marks[0], marks[1]);
    const auto marked = [&](const QString& mark) {
      return f.c.first(QStringLiteral("SELECT COUNT(*) AS n FROM CLINICAL_AREA..tbSaveMark WHERE MarkKey = ?"), {mark})->integer(QStringLiteral("n"));
    };
    EXPECT_EQ(marked(marks[0]), 0) << "the lost run's mark went with it";
    EXPECT_EQ(marked(marks[1]), 1);
  }
  // The run that stored, statement by statement: BEGIN, on the server its
  // mark in the same round trip, the work's own (a number taken, the test's
  // clock read once for the row stored, the row), COMMIT.
  const qsizetype last = seen.lastIndexOf(QRegularExpression(QStringLiteral("BEGIN.*")));
  ASSERT_GE(last, 0);
  const QStringList run = seen.mid(last);
  ASSERT_EQ(run.size(), server ? 5 : 4) << run.join(QLatin1Char('\n')).toStdString();
  if (server) {
    EXPECT_TRUE(run[1].contains(QLatin1String("tbSaveMark"))) << run[1].toStdString();
  }
  EXPECT_EQ(run.last(), "COMMIT");
}

// A mark is asked about within seconds of its save; one older than a day is
// no save's any more and goes as the next session opens, a fresh one stays.
TEST(Save, AMarkOlderThanADayIsClearedAsASessionOpensAndAFreshOneKept) {
  TestDb db;
  if (db.backend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "marks are the server's";
  const auto mark = [&](const char* key, const char* age) {
    db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbSaveMark (MarkKey, MarkedAt) VALUES ('%1', LOCALTIMESTAMP(0) - interval '%2')")
                .arg(QLatin1String(key), QLatin1String(age)));
  };
  mark("0000-old", "25 hours");
  mark("0000-fresh", "23 hours");
  const std::unique_ptr<sql::Connection> other = db.openAnother();
  other->first(QStringLiteral("SELECT 1 AS one"));
  QStringList left;
  for (const sql::Record& r : db.conn().query(QStringLiteral("SELECT MarkKey FROM CLINICAL_AREA..tbSaveMark WHERE MarkKey LIKE '0000%'")))
    left << r.text(QStringLiteral("MarkKey"));
  EXPECT_EQ(left, QStringList{QStringLiteral("0000-fresh")});
}

// A save lost at every run for a deadlock or a recovery gives up after
// kMostSaveRuns; one that waits past the limit at every run goes on, past
// that many, until the user ends the wait.
TEST(Save, ASaveLostAtEveryRunStopsInTheProgramsWordsWithNothingStored) {
  for (const Loss& loss : kLosses) {
    Fixture f;
    if (!f.applies(loss)) continue;
    SCOPED_TRACE(loss.name);
    const bool waits = QLatin1String(loss.serverState) == QLatin1String("55P03");
    const int endedAt = sql::kMostSaveRuns + 2;
    if (waits) f.told.stopAt = endedAt;
    int runs = 0;
    QString error;
    try {
      sql::runSave(f.c, [&](sql::Save& s) {
        ++runs;
        f.takeAndStore(s);
        f.lose(loss);
      });
    } catch (const sql::SqlError& e) {
      error = e.message();
    }
    EXPECT_EQ(runs, waits ? endedAt : sql::kMostSaveRuns);
    EXPECT_EQ(error, waits ? sql::kCancelledMessage : sql::kBusyMessage);
    EXPECT_EQ(f.told.goOns, waits ? endedAt : 0) << "asked whether to go on after each wait, and after nothing else";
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
                            [&](sql::Save& s) {
                              ++runs;
                              f.takeAndStore(s);
                              throw std::runtime_error("refused");
                            }),
               std::runtime_error);
  EXPECT_THROW(sql::runSave(f.c,
                            [&](sql::Save& s) {
                              ++runs;
                              f.takeAndStore(s);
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
      f.takeAndStore(tx.save());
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

// The server's clock read inside a save is a road that writes a second
// time beside the save's own: the program stops there where the check is on
// (the test programs), and elsewhere says so once and answers the save's
// time.
struct ClockCheckSetting {
  explicit ClockCheckSetting(bool on) : was(sql::setClockInSaveCheck(on)) {}
  ~ClockCheckSetting() { sql::setClockInSaveCheck(was); }
  bool was;
};

// A database of no schema in a folder of its own: the check is the
// connection's, whatever the backend, and the child process the death test
// runs in opens it afresh.
std::unique_ptr<sql::Connection> bareConnection() {
  const QString folder = QDir::temp().filePath(QStringLiteral("endo-save-clock-check"));
  QDir().mkpath(folder);
  return sql::Connection::open(sql::ConnectionInfo::parse(folder));
}

TEST(SaveClock, TheServersClockReadInsideASaveStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        const ClockCheckSetting on(true);
        const auto c = bareConnection();
        sql::runSave(*c, [&](sql::Save&) { c->serverNow(); });
      },
      "clock was read inside a save");
}

TEST(SaveClock, WithoutTheCheckItIsLoggedOnceAndTheSavesTimeAnswered) {
  const ClockCheckSetting off(false);
  static QStringList logged;
  logged.clear();
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg && text.contains(QLatin1String("clock was read inside a save"))) logged << text;
  });
  const auto c = bareConnection();
  int reads = 0;
  c->setClock([&] { return QDateTime(QDate(2026, 3, 9), QTime(10, 0, 0)).addSecs(++reads); });
  for (int n = 0; n < 2; ++n)
    sql::runSave(*c, [&](sql::Save& s) {
      EXPECT_EQ(c->serverNow(), s.now());
      EXPECT_EQ(c->serverNow(), s.now());
    });
  qInstallMessageHandler(previous);
  EXPECT_EQ(reads, 2) << "the clock read again inside a save";
  EXPECT_EQ(logged.size(), 1);
  // Outside a save it is the clock.
  EXPECT_EQ(c->serverNow(), QDateTime(QDate(2026, 3, 9), QTime(10, 0, 3)));
}

}  // namespace savetest
