// Values bound to the connection's kept statements: each run of a statement
// stores what it was given, whatever the run before it bound, and dates
// reach the database in the one text form both backends compare.
#include "support/testdb.h"

#include "platform/vb/money.h"

#include <gtest/gtest.h>


using testsupport::TestDb;

namespace {

// A table of this session alone: nothing of it outlives the test.
void addProbe(sql::Connection& c) {
  c.executeDdl(QStringLiteral("CREATE TEMPORARY TABLE tbBindingProbe (Seq INTEGER, T VARCHAR(40), V VARCHAR(40))"));
}

// What a row holds, told apart as the database tells it apart: NULL from
// "", and (on SQLite) a number stored as 1 from one stored as 1.0.
QString stored(sql::Connection& c, int seq) {
  const auto r = c.first(QStringLiteral("SELECT T, V FROM tbBindingProbe WHERE Seq = ?"), {seq});
  if (!r) return QStringLiteral("<no row>");
  const auto shown = [&](const QString& column) {
    return r->isNull(column) ? QStringLiteral("NULL") : QLatin1Char('[') + r->text(column) + QLatin1Char(']');
  };
  return shown(QStringLiteral("T")) + QLatin1Char(' ') + shown(QStringLiteral("V"));
}

}  // namespace

// One statement run again and again keeps what its last run bound; a value
// that only compares equal to it (1 and 1.0, "" and NULL, 0.0 and -0.0), or
// a NULL where nothing was bound yet, must still land as it would on a
// statement's first run.
TEST(Binding, AKeptStatementStoresEachRunsValuesAsAFreshStatementWould) {
  TestDb db;
  sql::Connection& c = db.conn();
  addProbe(c);
  const struct {
    const char* name;
    QVariant t, v;
  } runs[] = {
      {"nothing bound yet, NULL last", QStringLiteral("a"), QVariant()},
      {"a number after NULL", QStringLiteral("a"), 1},
      {"1.0 after 1", QStringLiteral("a"), 1.0},
      {"1.0 again", QStringLiteral("a"), 1.0},
      {"a wide 1 after 1.0", QStringLiteral("a"), qint64(1)},
      {"empty text after text", QString(QLatin1String("")), qint64(1)},
      {"NULL text after empty text", QString(), qint64(1)},
      {"empty text after NULL text", QString(QLatin1String("")), 0.0},
      {"-0.0 after 0.0", QVariant(), -0.0},
      {"0.0 after -0.0", QVariant(), 0.0},
      {"a typed NULL after an untyped one", QVariant(QMetaType::fromType<QString>()), 0.0},
      {"text where a number was", QStringLiteral("b"), QStringLiteral("1")},
      {"money, then the same amount as text", QStringLiteral("b"), QVariant::fromValue(vb::Money::fromInt(5))},
      {"the same amount as text", QStringLiteral("b"), vb::Money::fromInt(5).toString()},
      {"true, then 1", QStringLiteral("c"), true},
      {"1 after true", QStringLiteral("c"), 1},
      {"a date after a number", QStringLiteral("c"), QDateTime(QDate(2026, 3, 1), QTime(8, 0))},
      {"the same date again", QStringLiteral("c"), QDateTime(QDate(2026, 3, 1), QTime(8, 0))},
  };
  const QString kept = QStringLiteral("INSERT INTO tbBindingProbe (Seq, T, V) VALUES (?, ?, ?)");
  int seq = 0;
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    const int ours = ++seq, fresh = 1000 + seq;
    c.execute(kept, {ours, run.t, run.v});
    // The same values through a statement of its own text, on its first run.
    c.execute(kept + QStringLiteral(" /* %1 */").arg(fresh), {fresh, run.t, run.v});
    EXPECT_EQ(stored(c, ours), stored(c, fresh));
  }
}

// Dates and days are bound as "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-dd" text,
// a year under 1000 written with its leading zeros, what is past the second
// dropped; an invalid one is NULL.
TEST(Binding, DatesAreBoundInTheStoredTextForm) {
  TestDb db;
  sql::Connection& c = db.conn();
  addProbe(c);
  const struct {
    QVariant value;
    const char* text;  // nullptr: NULL
  } cases[] = {
      {QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59, 999)), "2026-02-28 23:59:59"},
      {QDateTime(QDate(2026, 1, 1), QTime(0, 0)), "2026-01-01 00:00:00"},
      {QDateTime(QDate(999, 12, 31), QTime(7, 8, 9)), "0999-12-31 07:08:09"},
      {QDateTime(QDate(1, 1, 1), QTime(0, 0, 1)), "0001-01-01 00:00:01"},
      {QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)), "9999-12-31 23:59:59"},
      {QDateTime(QDate(10000, 1, 2), QTime(3, 4, 5)), "10000-01-02 03:04:05"},
      {QDate(2024, 2, 29), "2024-02-29"},
      {QDate(45, 6, 7), "0045-06-07"},
      {QDateTime(), nullptr},
      {QDate(), nullptr},
  };
  int seq = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text ? k.text : "invalid");
    c.execute(QStringLiteral("INSERT INTO tbBindingProbe (Seq, V) VALUES (?, ?)"), {++seq, k.value});
    EXPECT_EQ(stored(c, seq), QStringLiteral("NULL ") + (k.text ? QStringLiteral("[%1]").arg(QLatin1String(k.text)) : QStringLiteral("NULL")));
  }
}
