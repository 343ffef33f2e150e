// The shared connection on the backend under test: bound values, rollback,
// dates and money, and counters taken by two workstations at once.
#include "server/counters.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

using testsupport::TestDb;

namespace {

const QString kLongText = QString(500, QLatin1Char('x'));

}  // namespace

// Each text goes in by two routes, as a value of a plain INSERT and as an argument of a procedure,
// and both are read back through one join on the user's key, U1 to U6. The columns are asked for
// in another case than they were selected in, which the record must accept.
TEST(Connection, HostileTextIsStoredAsTypedAndNeverChangesTheStatement) {
  TestDb db;
  const QStringList texts{
      QStringLiteral("O'BRIEN"),
      QStringLiteral("x'); DROP TABLE tbMaster; --"),
      QStringLiteral("\"quoted\"; semi;colons"),
      QStringLiteral("Peñafrancia Ñoño Düsseldorf 東京"),
      QStringLiteral("' OR '1'='1"),
      kLongText,
  };
  int n = 0;
  for (const QString& t : texts) {
    SCOPED_TRACE(t.left(40).toStdString());
    const QString user = QStringLiteral("U%1").arg(++n);
    // The name column is given 60 characters at most, while the log text takes the whole 500 of
    // kLongText.
    db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES (?, ?)"), {user, t.left(60)});
    db.conn().call(QStringLiteral("Clinical_Area..spSaveUserLogs"), {QStringLiteral("EY"), user, t, QDateTime(QDate(2026, 3, 9), QTime(10, 0))});
    const auto r = db.conn().first(QStringLiteral("SELECT M.LastName, L.LogText FROM PATIENT_DATA..tbMaster M"
                                                  " JOIN CLINICAL_AREA..tbUserLogs L ON L.UserID = M.HospNum WHERE M.HospNum = ?"),
                                   {user});
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->text(QStringLiteral("lastname")), t.left(60));
    EXPECT_EQ(r->text(QStringLiteral("LOGTEXT")), t);
    // As a search value it matches only itself.
    const auto found = db.conn().query(QStringLiteral("SELECT UserID FROM CLINICAL_AREA..tbUserLogs WHERE LogText = ?"), {t});
    // If the text ' OR '1'='1 became part of the condition, it would match the other rows as well.
    ASSERT_EQ(found.size(), 1u);
  }
  EXPECT_EQ(db.conn().query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster")).size(), size_t(texts.size()));
}

TEST(Connection, NullReadsAsEmptyTextZeroAndFalse) {
  TestDb db;
  db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum) VALUES (?)"), {QStringLiteral("N1")});
  const auto r = db.conn().first(QStringLiteral("SELECT LastName, SeniorCitizen, BirthDate FROM PATIENT_DATA..tbMaster"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->text(QStringLiteral("LastName")), QString());
  EXPECT_EQ(r->integer(QStringLiteral("SeniorCitizen")), 0);
  EXPECT_FALSE(r->flag(QStringLiteral("SeniorCitizen")));
  EXPECT_FALSE(r->dateTime(QStringLiteral("BirthDate")).isValid());
  // An unknown column throws, unlike a NULL one, so a wrong name is not taken for missing data.
  EXPECT_THROW(r->value(QStringLiteral("NoSuchColumn")), sql::SqlError);
}

TEST(Connection, DatesAndMoneyComeBackExactly) {
  TestDb db;
  // Whole seconds: binding drops the milliseconds, and a time that had some would not compare
  // equal when read back.
  const QDateTime when(QDate(2026, 2, 28), QTime(23, 59, 58));
  // A unit is a ten-thousandth, so -45.5 is -455000 units and 0.0001 is 1. Comparing units shows a
  // loss even in the fourth decimal.
  const struct {
    const char* text;
    qint64 units;
  } amounts[] = {{"0.0001", 1}, {"1234567.8912", 12345678912}, {"-45.5", -455000}, {"99999999999.9999", 999999999999999}};
  int n = 0;
  for (const auto& a : amounts) {
    SCOPED_TRACE(a.text);
    const QString id = QStringLiteral("C%1").arg(++n);
    const auto money = vb::Money::parse(QString::fromLatin1(a.text));
    ASSERT_TRUE(money);
    db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, MarkupIn) VALUES (?, ?)"), {id, QVariant::fromValue(*money)});
    db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate) VALUES (?, ?, ?)"), {id, id, when});
    const auto r = db.conn().first(QStringLiteral("SELECT B.MarkupIn, A.AdmDate FROM BUILD_FILE..tbCoCompany B"
                                                  " JOIN PATIENT_DATA..tbPatient A ON A.IdNum = B.AccountNum WHERE B.AccountNum = ?"),
                                   {id});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->money(QStringLiteral("MarkupIn")).units(), a.units);
    EXPECT_EQ(r->dateTime(QStringLiteral("AdmDate")), when);
  }
  // Date bounds bound as values select by range on both backends.
  const auto inDay = db.conn().query(QStringLiteral("SELECT IdNum FROM PATIENT_DATA..tbPatient WHERE AdmDate >= ? AND AdmDate < ?"),
                                     {QDate(2026, 2, 28).startOfDay(), QDate(2026, 3, 1).startOfDay()});
  // The range takes in its start and leaves out its end, so 23:59:58 on the last day of February
  // is inside without naming a last moment. There is one patient per amount, four in all.
  EXPECT_EQ(inDay.size(), 4u);
}

TEST(Connection, AFailingStatementRollsBackTheWholeTransactionWithTheDatabasesMessage) {
  TestDb db;
  auto& c = db.conn();
  try {
    // Lives inside the try block, so its destructor has run by the time the handler starts, and
    // the checks after it see the connection with the transaction ended.
    sql::Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES (?, ?)"), {"R1", "KEPT?"});
    c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = 5"));
    // Same primary key again: the database refuses.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES (?, ?)"), {"R1", "AGAIN"});
    tx.commit();
    FAIL() << "the duplicate key was accepted";
  } catch (const sql::SqlError& e) {
    EXPECT_FALSE(e.message().isEmpty());
    // SQLite speaks of a UNIQUE constraint, PostgreSQL of a duplicate key; the database's own
    // words have to reach the message.
    EXPECT_TRUE(e.message().contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive) ||
                e.message().contains(QLatin1String("duplicate"), Qt::CaseInsensitive))
        << e.message().toStdString();
  }
  EXPECT_EQ(c.transactionDepth(), 0);
  EXPECT_TRUE(c.query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster")).empty());
  // The connection is usable again at once, and from another workstation.
  {
    sql::Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum) VALUES (?)"), {"R2"});
    tx.commit();
  }
  auto other = db.openAnother();
  EXPECT_EQ(other->query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster")).size(), 1u);
}

// The embedded database lets one workstation write at a time; one that cannot
// take its turn within the busy timeout is refused in words a clerk can act
// on, whether the other workstation is writing (the save cannot begin) or
// still reading (it cannot commit), and nothing of the save stays.
TEST(Connection, ABusyEmbeddedDatabaseRefusesTheSaveInPlainWordsAndKeepsNothing) {
  TestDb db;
  if (db.backend() != sql::Backend::SQLite) GTEST_SKIP() << "the server queues writers on their rows";
  sql::Connection& c = db.conn();
  // A short wait: the workstation's own is 10 seconds.
  c.query(QStringLiteral("PRAGMA busy_timeout = 100"));
  const QString master = QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES (?, 'SAVED')");
  const QString log =
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbUserLogs (Module, UserID, LogText, LogDate) VALUES ('EY', ?, 'SAVED', ?)");
  const QDateTime at(QDate(2026, 3, 2), QTime(9, 0));
  // Counts the key's rows in both tables: 0 when nothing was saved, 2 when the save is whole; 1
  // would mean that half a save stayed.
  const auto saved = [&c](const QString& key) {
    return c.query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {key}).size() +
           c.query(QStringLiteral("SELECT UserID FROM CLINICAL_AREA..tbUserLogs WHERE UserID = ?"), {key}).size();
  };
  // BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN takes no lock until the first
  // statement, so the SELECT after it is what makes the other workstation a reader. The case's
  // name serves as the key too, which keeps the rows of the two cases apart.
  const struct {
    const char* other;
    const char* begin;
  } cases[] = {{"writing", "BEGIN IMMEDIATE"}, {"reading", "BEGIN"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.other);
    const QString key = QString::fromLatin1(k.other);
    auto other = db.openAnother();
    other->execute(QString::fromLatin1(k.begin));
    other->query(QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA..tbMaster"));
    try {
      sql::Transaction tx(c);
      c.execute(master, {key});
      c.execute(log, {key, at});
      tx.commit();
      ADD_FAILURE() << "saved while another workstation held the database";
    } catch (const sql::SqlError& e) {
      EXPECT_EQ(e.message(), "The database is busy at another workstation; nothing was saved. Try again.");
    }
    EXPECT_EQ(c.transactionDepth(), 0);
    // The other workstation must let go before the save is tried again, or it would be refused a
    // second time.
    other->execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(saved(key), 0u);
    // Its turn come, the same save lands whole.
    sql::Transaction tx(c);
    c.execute(master, {key});
    c.execute(log, {key, at});
    tx.commit();
    EXPECT_EQ(saved(key), 2u);
  }
}

TEST(Connection, NestedTransactionsCommitOnlyAtTheOutermostAndAnInnerRollbackSavesNothing) {
  TestDb db;
  auto& c = db.conn();
  {
    sql::Transaction outer(c);
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum) VALUES (?)"), {"A"});
    {
      // The inner transaction joins the outer one, so its commit just closes a level; row B waits
      // with row A for the outer commit.
      sql::Transaction inner(c);
      c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum) VALUES (?)"), {"B"});
      inner.commit();
    }
    EXPECT_EQ(db.openAnother()->query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster")).size(), 0u)
        << "an inner commit must not publish the rows";
    outer.commit();
  }
  EXPECT_EQ(c.query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster")).size(), 2u);

  sql::Transaction outer(c);
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum) VALUES (?)"), {"C"});
  { sql::Transaction inner(c); }  // abandoned: rolls everything back
  // The inner rollback has already undone row C, so the commit must throw; otherwise the caller
  // would take lost work for saved. The count stays at 2, the rows A and B from before.
  EXPECT_THROW(outer.commit(), sql::SqlError);
  EXPECT_EQ(c.transactionDepth(), 0);
  EXPECT_EQ(c.query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster")).size(), 2u);
}

TEST(Connection, UnknownProceduresAndBadStatementsReportTheirNames) {
  TestDb db;
  try {
    db.conn().call(QStringLiteral("CLINICAL_AREA..sp_NoSuchThing"), {});
    FAIL();
  } catch (const sql::SqlError& e) {
    EXPECT_TRUE(e.message().contains(QLatin1String("sp_NoSuchThing")));
  }
  try {
    db.conn().query(QStringLiteral("SELECT nope FROM CLINICAL_AREA..tbNothing"));
    FAIL();
  } catch (const sql::SqlError& e) {
    // Compared without regard to case because PostgreSQL folds unquoted names to lower case.
    EXPECT_TRUE(e.message().contains(QLatin1String("tbNothing"), Qt::CaseInsensitive)) << e.message().toStdString();
  }
}

TEST(Counters, TwoWorkstationsTakingNumbersAtOnceNeverGetTheSameOne) {
  TestDb db;
  db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoSlip (chargeslip, requestnum) VALUES (100, 500)"));
  constexpr int kEach = 25;
  std::vector<qint64> taken[2];
  std::string failure[2];
  // Runs in two threads, each with a connection of its own. A thread writes to its own slot of
  // taken and failure, so no lock is needed, and the slots are read after both joins.
  auto work = [&](int w) {
    try {
      auto c = db.openAnother();
      for (int i = 0; i < kEach; ++i) {
        sql::Transaction tx(*c);
        const auto slip = c->call(QStringLiteral("CLINICAL_AREA..sp_Endo_IncRefNum"));
        taken[w].push_back(slip.at(0).integer(QStringLiteral("chargeslip")));
        tx.commit();
      }
    } catch (const std::exception& e) {
      // An exception leaving a thread's function would end the whole program, so it is kept as
      // text and checked after the joins.
      failure[w] = e.what();
    }
  };
  std::thread a(work, 0), b(work, 1);
  a.join();
  b.join();
  ASSERT_EQ(failure[0], "");
  ASSERT_EQ(failure[1], "");
  // A set drops duplicates, so a number handed out twice would leave fewer than 50. With 50
  // different numbers from 100 to 149 there is no gap either.
  std::set<qint64> all(taken[0].begin(), taken[0].end());
  all.insert(taken[1].begin(), taken[1].end());
  EXPECT_EQ(all.size(), size_t(2 * kEach));
  EXPECT_EQ(*all.begin(), 100);
  EXPECT_EQ(*all.rbegin(), 100 + 2 * kEach - 1);
  // The procedure returns the number as it was before being raised, so the table holds the next
  // free one: 100 + 50 = 150.
  EXPECT_EQ(db.conn().first(QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA..tbEndoSlip"))->integer(QStringLiteral("chargeslip")),
            100 + 2 * kEach);
}

TEST(Counters, ANumberTakenInARolledBackSaveIsGivenBack) {
  TestDb db;
  db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoSlip (chargeslip, requestnum) VALUES (7, 70)"));
  {
    sql::Transaction tx(db.conn());
    // Takes 70 through the open transaction's save, then leaves the block without a commit, which
    // puts the counter back to 70.
    EXPECT_EQ(server::takeNext(*db.conn().openSave(), QStringLiteral("CLINICAL_AREA..tbEndoSlip"), QStringLiteral("requestnum")), 70);
  }
  // runSave hands the lambda a save and returns the lambda's result. Getting 70 again means that
  // an abandoned save leaves no gap in the numbers.
  EXPECT_EQ(sql::runSave(db.conn(),
                         [](sql::Save& s) {
                           return server::takeNext(s, QStringLiteral("CLINICAL_AREA..tbEndoSlip"), QStringLiteral("requestnum"));
                         }),
            70);
}

TEST(StatementCache, AKeptStatementSurvivesAFailedRunAndAReconnection) {
  TestDb db;
  sql::Connection& c = db.conn();
  // Reuse goes by the statement's text, so both texts are held in variables and run unchanged
  // throughout the test.
  const QString insert = QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES (?, ?)");
  const QString count = QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA..tbMaster WHERE LastName = ?");
  const auto rowsNamed = [&](const char* name) { return c.first(count, {QString::fromLatin1(name)})->integer(QStringLiteral("n")); };
  c.execute(insert, {QStringLiteral("1"), QStringLiteral("KEPT")});
  // The same statement refused (a number already on file), then used again.
  EXPECT_THROW(c.execute(insert, {QStringLiteral("1"), QStringLiteral("TWICE")}), sql::SqlError);
  c.execute(insert, {QStringLiteral("2"), QStringLiteral("KEPT")});
  EXPECT_EQ(rowsNamed("KEPT"), 2);
  EXPECT_EQ(rowsNamed("TWICE"), 0);
  // Refused inside a transaction, which rolls back; a statement first prepared
  // in that transaction is still there after it.
  {
    sql::Transaction tx(c);
    // Its first run is inside a transaction that will be rolled back. The same text runs again
    // below, where it must still work and change one row.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET FirstName = ? WHERE HospNum = ?"),
              {QStringLiteral("GONE"), QStringLiteral("1")});
    EXPECT_THROW(c.execute(insert, {QStringLiteral("2"), QStringLiteral("TWICE")}), sql::SqlError);
  }
  EXPECT_EQ(c.transactionDepth(), 0);
  EXPECT_EQ(c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET FirstName = ? WHERE HospNum = ?"),
                      {QStringLiteral("KEPT"), QStringLiteral("1")}),
            1);
  c.execute(insert, {QStringLiteral("3"), QStringLiteral("KEPT")});
  EXPECT_EQ(rowsNamed("KEPT"), 3);
  // A renewed session prepares its statements afresh and sees what others wrote.
  db.openAnother()->execute(insert, {QStringLiteral("4"), QStringLiteral("KEPT")});
  // Ends the session and with it the statements prepared on it. The count of 4 includes the row
  // the other connection wrote, and the insert that follows has to be prepared again.
  c.reconnect();
  EXPECT_EQ(rowsNamed("KEPT"), 4);
  c.execute(insert, {QStringLiteral("5"), QStringLiteral("KEPT")});
  EXPECT_EQ(rowsNamed("KEPT"), 5);
  // Name searches still find letters beyond ASCII on the renewed session.
  c.execute(insert, {QStringLiteral("6"), QStringLiteral("Peña")});
  // SQLite's built-in upper() changes ASCII letters alone, so what the dialect uses for ñ must be
  // in place on the new session too.
  EXPECT_EQ(c.query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE ") + c.dialect().upper(QStringLiteral("LastName")) +
                        QStringLiteral(" = ?"),
                    {QStringLiteral("PEÑA")})
                .size(),
            1u);
  {
    sql::Transaction tx(c);
    // Refused inside a transaction, since a new session would lose the uncommitted work.
    EXPECT_THROW(c.reconnect(), sql::SqlError);
  }
}

TEST(StatementCache, RunningAStatementAgainPreparesItOnce) {
  TestDb db;
  if (db.backend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "only the server lists a session's prepared statements";
  sql::Connection& c = db.conn();
  // The view lists the statements of the current session. The counting query runs once before the
  // loop, so if it is kept prepared itself, it is already in the first count and does not spoil
  // the difference.
  const QString prepared = QStringLiteral("SELECT COUNT(*) AS n FROM pg_prepared_statements");
  const auto held = [&] { return c.first(prepared)->integer(QStringLiteral("n")); };
  const qint64 before = held();
  for (int i = 0; i < 20; ++i)
    c.query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {QString::number(i)});
  EXPECT_EQ(held(), before + 1);
}

// A statement whose best plan depends on its values (a name range that
// holds a handful of patients or a fifth of them) is never run on the plan
// the server makes for no value in particular after a few runs: it is not
// kept prepared at all, and each run is planned for its own values.
TEST(StatementCache, AStatementMarkedForItsValuesIsNeverRunOnAGenericPlan) {
  TestDb db;
  if (db.backend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "only the server keeps plans with its prepared statements";
  sql::Connection& c = db.conn();
  const QString marked = QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE ") +
                         QLatin1String(sql::Connection::kPlannedForItsValues) + QStringLiteral(" UPPER(LastName) >= ?");
  // Thirty runs are well past the five after which PostgreSQL may switch a prepared statement to a
  // generic plan.
  for (int i = 0; i < 30; ++i) c.query(marked, {QStringLiteral("S%1").arg(i)});
  // The second LIKE leaves out this query, whose own text holds the searched words. SUM over no
  // rows is NULL, hence the COALESCE.
  const auto plans =
      c.first(QStringLiteral("SELECT COALESCE(SUM(generic_plans), 0) AS generic, COUNT(*) AS n FROM pg_prepared_statements"
                             " WHERE statement LIKE '%planned for its values%' AND statement NOT LIKE '%pg_prepared_statements%'"));
  ASSERT_TRUE(plans);
  EXPECT_EQ(plans->integer(QStringLiteral("n")), 0);
  EXPECT_EQ(plans->integer(QStringLiteral("generic")), 0);
}

TEST(NameSearch, UpperCaseAgreesOnBothBackends) {
  TestDb db;
  sql::Connection& c = db.conn();
  // The conversion is applied to a bound value, so the test needs no table and one statement
  // serves all the cases.
  const QString statement = QStringLiteral("SELECT ") + c.dialect().upper(QStringLiteral("?")) + QStringLiteral(" AS u");
  const struct {
    QString in, out;
  } cases[] = {
      {QStringLiteral("dela Cruz"), QStringLiteral("DELA CRUZ")},
      {QStringLiteral("SANTOS"), QStringLiteral("SANTOS")},
      {QStringLiteral("peña"), QStringLiteral("PEÑA")},
      {QStringLiteral("Ñoño-Müller jr."), QStringLiteral("ÑOÑO-MÜLLER JR.")},
      {QStringLiteral("o'brien 2nd"), QStringLiteral("O'BRIEN 2ND")},
      {QStringLiteral(""), QStringLiteral("")},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.in.toStdString());
    EXPECT_EQ(c.first(statement, {t.in})->text(QStringLiteral("u")), t.out);
  }
  // NULL must stay NULL and not turn into empty text, which is a case of its own above.
  EXPECT_TRUE(c.first(statement, {QVariant()})->value(QStringLiteral("u")).isNull());
}
