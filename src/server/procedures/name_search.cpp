#include "server/procedures/name_search.h"

#include "server/procedures/lookup_age.h"

namespace server {

QString binaryCollation(sql::Connection& c) {
  return c.backend() == sql::Backend::PostgreSQL ? QStringLiteral(" COLLATE \"C\"") : QString();
}

QString prefixEnd(QString prefix) {
  while (!prefix.isEmpty()) {
    const char16_t last = prefix.back().unicode();
    if (last < 0xFFFF) {
      prefix.back() = QChar(char16_t(last + 1));
      return prefix;
    }
    prefix.chop(1);
  }
  return prefix;
}

QString upperName(sql::Connection& c, const QString& column) { return c.dialect().upper(column) + binaryCollation(c); }

QString beginsWith(sql::Connection& c, const QString& column, const QString& text, sql::Params& params) {
  const QString prefix = text.toUpper();
  if (prefix.isEmpty()) return QStringLiteral("1 = 1");
  const QString expr = upperName(c, column);
  params << prefix;
  const QString end = prefixEnd(prefix);
  if (end.isEmpty()) return expr + QStringLiteral(" >= ?");
  params << end;
  return expr + QStringLiteral(" >= ? AND ") + expr + QStringLiteral(" < ?");
}

QString nameOrder(sql::Connection& c, const QString& alias) {
  return nameOrder(c, alias + QStringLiteral(".LastName"), alias + QStringLiteral(".FirstName"));
}

QString nameOrder(sql::Connection& c, const QString& lastName, const QString& firstName) {
  return QStringLiteral(" ORDER BY ") + upperName(c, lastName) + QStringLiteral(", ") + upperName(c, firstName);
}

QString listLimit() { return QStringLiteral(" LIMIT %1").arg(kListLimit); }

}  // namespace server
