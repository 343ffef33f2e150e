#include "server/counters.h"

namespace server {

qint64 takeNext(sql::Connection& c, const QString& table, const QString& column) {
  const auto r = c.first(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + 1 RETURNING %2 - 1 AS taken").arg(table, column));
  if (!r) throw sql::SqlError(QStringLiteral("The counter %1 of %2 has no row.").arg(column, table));
  return r->integer(QStringLiteral("taken"));
}

}  // namespace server
