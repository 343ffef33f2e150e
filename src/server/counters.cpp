#include "server/counters.h"
#include "platform/sql/save.h"

#include <vector>

namespace server {

namespace {

// The statement of each counter, written once per thread: a save takes a
// number on every line, and the statement cache knows it by its text.
const QString& counterStatement(const QString& table, const QString& column) {
  struct Known {
    QString table, column, statement;
  };
  thread_local std::vector<Known> known;
  for (const Known& k : known)
    if (k.table == table && k.column == column) return k.statement;
  known.push_back({table, column, QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + 1 RETURNING %2 - 1 AS taken").arg(table, column)});
  return known.back().statement;
}

}  // namespace

qint64 takeNext(sql::Save& s, const QString& table, const QString& column) {
  const auto r = s.first(counterStatement(table, column));
  if (!r) throw sql::SqlError(QStringLiteral("The counter %1 of %2 has no row.").arg(column, table));
  return r->integer(QStringLiteral("taken"));
}

}  // namespace server

namespace server {

qint64 highestChargeSlipUsed(sql::Connection& c, const QString& suffix) {
  // Among slips of one length the text order is the number's order, so the
  // first slip with a number in the middle is the highest.
  const sql::Rows rows = c.query(QStringLiteral("SELECT DISTINCT RefNum, LENGTH(RefNum) AS Len FROM CLINICAL_AREA..tbEndoMaster"
                                                " WHERE RefNum LIKE ? ORDER BY Len DESC, RefNum DESC"),
                                 {QString(QStringLiteral("C%") + suffix)});
  for (const sql::Record& r : rows) {
    const QString ref = r.text(QStringLiteral("RefNum"));
    if (!ref.endsWith(suffix, Qt::CaseInsensitive)) continue;
    const QString middle = ref.mid(1, ref.size() - 1 - suffix.size());
    bool ok = !middle.isEmpty();
    for (const QChar ch : middle) ok = ok && ch.isDigit() && ch.unicode() < 128;
    if (!ok) continue;
    return middle.toLongLong();
  }
  return 0;
}

}  // namespace server
