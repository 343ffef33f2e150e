#include "server/procedures/name_search.h"

#include "server/procedures/lookup_age.h"
#include "server/registry.h"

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
  return nameOrder(c, alias + QStringLiteral(".LastName"), alias + QStringLiteral(".FirstName"), alias + QStringLiteral(".HospNum"));
}

QString nameOrder(sql::Connection& c, const QString& lastName, const QString& firstName, const QString& then) {
  return QStringLiteral(" ORDER BY ") + upperName(c, lastName) + QStringLiteral(", ") + upperName(c, firstName) + QStringLiteral(", ") +
         then;
}

QString listLimit() { return QStringLiteral(" LIMIT %1").arg(kListLimit); }

int rowsWanted(const QString& procedure, const sql::Params& args, int index) {
  const QString given = argText(args, index);
  if (given.isEmpty()) return kListLimit;
  bool ok = false;
  const int n = given.toInt(&ok);
  if (!ok || n < 1) throw sql::SqlError(QStringLiteral("Procedure %1: %2 is not a number of rows.").arg(procedure, given));
  return n;
}

QString startsWith(sql::Connection& c, const QString& column, const QString& text, sql::Params& params) {
  const QString prefix = text.toUpper();
  if (prefix.isEmpty()) return QStringLiteral("1 = 1");
  params << int(prefix.size()) << prefix;
  return QStringLiteral("SUBSTR(") + upperName(c, column) + QStringLiteral(", 1, ?) = ?");
}

bool moreThan(sql::Connection& c, const QString& select, const sql::Params& params, int atMost) {
  sql::Params p = params;
  p << atMost + 1;
  const auto r = c.first(QStringLiteral("SELECT COUNT(*) AS Found FROM (") + select + QStringLiteral(" LIMIT ?) Probe"), p);
  return r && r->integer(QStringLiteral("Found")) > atMost;
}

KeyedRows keyedRows(sql::Connection& c, const QString& table, const QString& alias, const QString& column, const QString& keyType,
                    const QVariantList& keys, int slots, const QString& also, const sql::Params& alsoParams, sql::Params& params) {
  Q_ASSERT(keys.size() <= slots);
  sql::Params values;
  for (int i = 0; i < slots; ++i) values << (i < keys.size() ? keys[i] : QVariant());
  const QString key = alias + QLatin1Char('.') + column;
  if (c.backend() == sql::Backend::SQLite) {
    params << alsoParams << values;
    return {table + QLatin1Char(' ') + alias, also + QStringLiteral(" AND ") + key + QStringLiteral(" IN (") +
                                                  QStringLiteral("?, ").repeated(slots - 1) + QStringLiteral("?)")};
  }
  params << values << alsoParams;
  const QString row = QStringLiteral("(CAST(? AS ") + keyType + QStringLiteral("))");
  return {QStringLiteral("(VALUES ") + QStringList(slots, row).join(QStringLiteral(", ")) + QStringLiteral(") AS Keys (Key)") +
              c.dialect().orderedJoin(table, alias, also + QStringLiteral(" AND ") + key + QStringLiteral(" = Keys.Key")),
          QStringLiteral("1 = 1")};
}

}  // namespace server
