/*
 * Builds the SQL fragments from which name searches and key lookups are put together, in the form
 * that suits PostgreSQL or SQLite. Column, table and alias names are pasted into the text as
 * given, while searched names and keys are appended to the caller's params. The placeholders are
 * positional, so a caller must place the fragments in its statement in the order in which it
 * called for them. Conditions and ordering share one upper-case expression, so that both fit the
 * same index.
 */
#include "server/procedures/name_search.h"

#include "server/procedures/lookup_age.h"
#include "server/registry.h"

namespace server {

QString binaryCollation(sql::Connection& c) {
  return c.backend() == sql::Backend::PostgreSQL ? QStringLiteral(" COLLATE \"C\"") : QString();
}

// Raises the last code unit by one: "SMITH" gives "SMITI", and every name beginning with "SMITH"
// sorts below that. A last unit of 0xFFFF cannot be raised, so it is dropped and the one before it
// is raised instead.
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
  const QString planned = QLatin1String(sql::Connection::kPlannedForItsValues) + QLatin1Char(' ');
  // Without an upper bound the condition has one placeholder instead of two, matching the single
  // value added so far.
  if (end.isEmpty()) return planned + expr + QStringLiteral(" >= ?");
  params << end;
  return planned + expr + QStringLiteral(" >= ? AND ") + expr + QStringLiteral(" < ?");
}

// Takes out the mark that beginsWith puts in front of its range; the condition and its
// placeholders stay the same, so the params already gathered still fit.
QString anyName(const QString& condition) {
  return QString(condition).remove(QLatin1String(sql::Connection::kPlannedForItsValues)).trimmed();
}

QString nameOrder(sql::Connection& c, const QString& alias) {
  return nameOrder(c, alias + QStringLiteral(".LastName"), alias + QStringLiteral(".FirstName"), alias + QStringLiteral(".HospNum"));
}

QString nameOrder(sql::Connection& c, const QString& lastName, const QString& firstName, const QString& then) {
  return QStringLiteral(" ORDER BY ") + upperName(c, lastName) + QStringLiteral(", ") + upperName(c, firstName) + QStringLiteral(", ") +
         then;
}

QString listLimit() { return QStringLiteral(" LIMIT %1").arg(kListLimit); }

// A missing or empty argument means the default, "51" gives 51, and "0", "-3" or "abc" throws.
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
  // Length first, then text, as the placeholders stand: for "SMI" the test reads SUBSTR(name, 1,
  // 3) = 'SMI'.
  params << int(prefix.size()) << prefix;
  return QLatin1String(sql::Connection::kPlannedForItsValues) + QStringLiteral(" SUBSTR(") + upperName(c, column) +
         QStringLiteral(", 1, ?) = ?");
}

// The number of values added differs by backend and text, none for an empty one, so callers must
// not count on a fixed number.
QString walkedName(sql::Connection& c, const QString& column, const QString& text, sql::Params& params) {
  return c.backend() == sql::Backend::PostgreSQL ? beginsWith(c, column, text, params) : startsWith(c, column, text, params);
}

bool moreThan(sql::Connection& c, const QString& select, const sql::Params& params, int atMost) {
  // Whether a row lies past the first atMost: the rows before it are passed
  // over, not counted.
  sql::Params p = params;
  // Added to a copy, and last, because OFFSET ends the statement. With atMost 50, fifty rows are
  // skipped and a 51st answers true. The select must not bring a LIMIT of its own.
  p << atMost;
  return c.first(select + QStringLiteral(" LIMIT 1 OFFSET ?"), p).has_value();
}

QString arrayLiteral(const QVariantList& keys) {
  QStringList items;
  items.reserve(keys.size());
  for (const QVariant& key : keys) {
    if (key.isNull()) continue;
    QString item = key.toString();
    // Backslashes are doubled before quotes are escaped; the other way round, the backslash put
    // before a quote would be doubled too and the quote would end the item early.
    item.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    items << QLatin1Char('"') + item + QLatin1Char('"');
  }
  return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}');
}

KeyedRows keyedRows(sql::Connection& c, const QString& table, const QString& alias, const QString& column, const QString& keyType,
                    const QVariantList& keys, int slots, const QString& also, const sql::Params& alsoParams, sql::Params& params) {
  Q_ASSERT(keys.size() <= slots);
  const QString key = alias + QLatin1Char('.') + column;
  // The values of `also` go in before the keys because its text stands first in the WHERE.
  params << alsoParams;
  if (c.backend() == sql::Backend::SQLite) {
    // Two keys in four slots bind as k1, k2, NULL, NULL. A NULL in an IN list equals nothing, so
    // the padding adds no rows, and an empty key list finds none.
    for (int i = 0; i < slots; ++i) params << (i < keys.size() ? keys[i] : QVariant());
    return {table + QLatin1Char(' ') + alias, also + QStringLiteral(" AND ") + key + QStringLiteral(" IN (") +
                                                  QStringLiteral("?, ").repeated(slots - 1) + QStringLiteral("?)")};
  }
  // One array of keys: the planner sees how many there are and probes the
  // index for each, where a list of hundreds of values cost more to plan
  // than to read.
  params << arrayLiteral(keys);
  return {table + QLatin1Char(' ') + alias,
          also + QStringLiteral(" AND ") + key + QStringLiteral(" = ANY(CAST(? AS ") + keyType + QStringLiteral("[]))")};
}

}  // namespace server
