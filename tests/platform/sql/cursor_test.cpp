// Rows read one at a time: the same values a record holds, a statement kept
// whole while others (of the same text, or enough to fill the statement
// cache) run beside it, and nothing held once a cursor is let go.
#include "platform/sql/procedures.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

#include <functional>

using testsupport::TestDb;

namespace {

const QString kInsert = QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, BirthDate) VALUES (?, ?, ?)");
const QString kByName = QStringLiteral("SELECT HospNum, LastName, BirthDate FROM PATIENT_DATA..tbMaster WHERE LastName >= ? ORDER BY HospNum");

void addPatients(TestDb& db, int n) {
  for (int i = 1; i <= n; ++i)
    db.exec(kInsert, {QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("NAME %1").arg(i),
                      i % 3 ? QVariant(QDateTime(QDate(1950 + i, 1 + i % 12, 1 + i % 28), QTime(i % 24, 30))) : QVariant()});
}

QStringList numbers(sql::Cursor&& c) {
  QStringList out;
  while (c.next()) out << c.text(0);
  return out;
}

}  // namespace

TEST(Cursor, ReadsTheValuesARecordHolds) {
  TestDb db;
  addPatients(db, 7);
  const sql::Rows rows = db.conn().query(kByName, {QStringLiteral("A")});
  sql::Cursor c = db.conn().cursor(kByName, {QStringLiteral("A")});
  const int number = c.column(QStringLiteral("hospnum")), born = c.column(QStringLiteral("BIRTHDATE"));
  EXPECT_THROW(c.column(QStringLiteral("NoSuchColumn")), sql::SqlError);
  size_t at = 0;
  while (c.next()) {
    ASSERT_LT(at, rows.size());
    const sql::Record& r = rows[at++];
    SCOPED_TRACE(r.text(QStringLiteral("HospNum")).toStdString());
    EXPECT_EQ(c.values(), QVariantList({r.value(0), r.value(1), r.value(2)}));
    EXPECT_EQ(c.text(number), r.text(QStringLiteral("HospNum")));
    EXPECT_EQ(c.text(born), r.text(QStringLiteral("BirthDate")));
    EXPECT_EQ(c.isNull(born), r.isNull(QStringLiteral("BirthDate")));
    // A date column reads as a date-time on both backends, and its day alone
    // is that date-time's day.
    if (!r.isNull(QStringLiteral("BirthDate"))) {
      EXPECT_EQ(c.value(born).typeId(), QMetaType::QDateTime);
    }
    EXPECT_EQ(c.date(born), r.dateTime(QStringLiteral("BirthDate")).date());
    // As stored: the same values, a time perhaps as its text (SQLite's), but
    // the same time.
    const QVariantList stored = c.storedValues();
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[number], r.value(0));
    EXPECT_EQ(stored[1], r.value(1));
    EXPECT_EQ(stored[born].isNull(), r.isNull(QStringLiteral("BirthDate")));
    EXPECT_EQ(sql::toDateTime(stored[born]), r.dateTime(QStringLiteral("BirthDate")));
  }
  EXPECT_EQ(at, rows.size());
  EXPECT_EQ(rows.size(), 7u);
  EXPECT_FALSE(c.next()) << "a cursor past its last row stays there";
}

// The server's driver reads one answer at a time: a statement run while a
// cursor reads would end the cursor's answer unseen (or fail with the
// driver's own words). Both backends refuse it alike, and the cursor reads on.
TEST(Cursor, NoOtherStatementRunsWhileItReads) {
  TestDb db;
  addPatients(db, 3);
  sql::Connection& c = db.conn();
  QStringList read;
  {
    sql::Cursor open = c.cursor(kByName, {QStringLiteral("A")});
    while (open.next()) {
      read << open.text(0);
      const std::function<void()> others[] = {
          [&] { c.query(kByName, {QStringLiteral("NAME 2")}); },
          [&] { c.first(QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA..tbMaster")); },
          [&] { c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET FirstName = ? WHERE HospNum = ?"), {QStringLiteral("X"), read.back()}); },
          [&] { c.cursor(kByName, {QStringLiteral("A")}); },
          [&] { c.call(QStringLiteral("Clinical_Area..spSaveUserLogs"),
                 {QStringLiteral("EY"), QStringLiteral("U1"), QStringLiteral("T"), QDateTime(QDate(2026, 3, 9), QTime(10, 0))}); },
          [&] { sql::Transaction tx(c); },
          [&] { c.reconnect(); },
      };
      for (const auto& other : others) EXPECT_THROW(other(), sql::SqlError);
    }
  }
  EXPECT_EQ(read, QStringList({"C001", "C002", "C003"}));
  // Read to its end, the cursor lets the connection go; the statement it
  // held serves again, and nothing was written meanwhile.
  EXPECT_EQ(c.query(kByName, {QStringLiteral("A")}).size(), 3u);
  EXPECT_EQ(c.query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE FirstName = ?"), {QStringLiteral("X")}).size(), 0u);
}

TEST(Cursor, ALeftCursorHoldsNothingAndItsStatementServesAgain) {
  TestDb db;
  addPatients(db, 4);
  sql::Connection& c = db.conn();
  {
    sql::Cursor left = c.cursor(kByName, {QStringLiteral("A")});
    ASSERT_TRUE(left.next());
    sql::Cursor moved = std::move(left);
    ASSERT_TRUE(moved.next());
    EXPECT_EQ(moved.text(0), QStringLiteral("C002"));
  }
  // Another workstation writes at once. SQLite refuses a writer while a
  // reader holds its lock, once the writer's busy timeout runs out; the
  // server would make it wait for a lock (past its own limit, which the
  // connection lifts and tries again). A short wait makes a lock still held
  // a refusal either way.
  auto other = db.openAnother();
  other->query(db.backend() == sql::Backend::SQLite ? QStringLiteral("PRAGMA busy_timeout = 100")
                                                    : QStringLiteral("SET statement_timeout = 2000"));
  EXPECT_NO_THROW(other->execute(kInsert, {QStringLiteral("C100"), QStringLiteral("LATER"), QVariant()}));
  // Nor does it keep the connection.
  EXPECT_EQ(c.query(kByName, {QStringLiteral("NAME 4")}).size(), 1u);
  EXPECT_EQ(numbers(c.cursor(kByName, {QStringLiteral("A")})), QStringList({"C001", "C002", "C003", "C004", "C100"}));
  // A refused statement leaves the connection as it was.
  EXPECT_THROW(c.cursor(QStringLiteral("SELECT NoSuchColumn FROM PATIENT_DATA..tbMaster")), sql::SqlError);
  EXPECT_THROW(c.cursor(kByName, {QStringLiteral("A\x01")}), sql::SqlError);
  EXPECT_EQ(numbers(c.cursor(kByName, {QStringLiteral("NAME 3")})), QStringList({"C003", "C004"}));
}

TEST(Cursor, AProcedureOfOneStatementReadsAsItsCall) {
  TestDb db;
  addPatients(db, 3);
  sql::ProcedureRegistry procedures;
  procedures.addStatement(QStringLiteral("PATIENT_DATA..Named"), [](const sql::Params& a) {
    return sql::BoundStatement{kByName, {a.value(0).toString().trimmed()}};
  });
  procedures.add(QStringLiteral("PATIENT_DATA..Counted"), [](sql::Connection& c, const sql::Params&) {
    return c.query(QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA..tbMaster"));
  });
  auto c = db.openAnother();
  c->setProcedures(&procedures);
  QStringList called;
  for (const sql::Record& r : c->call(QStringLiteral("patient_data..named"), {QStringLiteral(" NAME 2 ")})) called << r.text(QStringLiteral("HospNum"));
  EXPECT_EQ(called, QStringList({"C002", "C003"}));
  EXPECT_EQ(numbers(c->callCursor(QStringLiteral("PATIENT_DATA..NAMED"), {QStringLiteral(" NAME 2 ")})), called);
  EXPECT_THROW(c->callCursor(QStringLiteral("PATIENT_DATA..Counted")), sql::SqlError) << "not one statement";
  EXPECT_THROW(c->callCursor(QStringLiteral("PATIENT_DATA..Missing")), sql::SqlError);
  // Registered again as a procedure of its own, it is no longer read as the statement.
  procedures.add(QStringLiteral("PATIENT_DATA..Named"), [](sql::Connection& c, const sql::Params&) { return c.query(kByName, {QStringLiteral("Z")}); });
  EXPECT_THROW(c->callCursor(QStringLiteral("PATIENT_DATA..Named"), {QStringLiteral("A")}), sql::SqlError);
}

// The day of a stamp read from its text is the day of the date-time
// toDateTime makes of it, for every form the backends give and any other.
TEST(Cursor, AStampsDayIsTheDayOfItsDateTime) {
  const QVariant cases[] = {
      QVariant(),
      QVariant(QString()),
      QStringLiteral("2026-03-05"),
      QStringLiteral("2026-03-05 23:59"),
      QStringLiteral("2026-03-05 23:59:59"),
      QStringLiteral("2026-03-05T00:00:00.123"),
      QStringLiteral(" 2026-12-31 08:00:00 "),
      QStringLiteral("2026-02-30 08:00:00"),
      QStringLiteral("2026-03-05 25:00:00"),
      QStringLiteral("03/05/2026"),
      QStringLiteral("not a date"),
      QVariant(QDateTime(QDate(2026, 3, 5), QTime(23, 59))),
      QVariant(QDate(2026, 3, 5)),
  };
  for (const QVariant& v : cases) {
    SCOPED_TRACE(v.toString().toStdString());
    EXPECT_EQ(sql::toDate(v), sql::toDateTime(v).date());
  }
}
