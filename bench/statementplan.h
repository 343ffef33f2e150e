#pragma once
// A statement's plan for the benchmarks' printouts.

#include "platform/sql/connection.h"

#include <QStringList>

namespace bench {

// The plan of a statement in one line: what it reads, and through which index.
inline QString plan(sql::Connection& c, const QString& text, const QVariantList& params) {
  const bool lite = c.backend() == sql::Backend::SQLite;
  QString statement = text;
  QVariantList values = params;
  if (!lite) {
    // The server cannot prepare an EXPLAIN: the bench's own constants go in
    // as literals (an apostrophe in one doubled, as a literal writes it).
    for (const QVariant& v : params)
      statement.replace(statement.indexOf(QLatin1Char('?')), 1,
                        QLatin1Char('\'') + QString(v.toString()).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''));
    values.clear();
  }
  QStringList steps;
  for (const sql::Record& r : c.query((lite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + statement, values)) {
    const QString step = r.text(lite ? QStringLiteral("detail") : QStringLiteral("QUERY PLAN")).trimmed();
    if (lite || step.contains(QLatin1String("Scan")) || step.contains(QLatin1String("Sort")) || step.contains(QLatin1String("Limit")))
      steps << step.section(QLatin1String("  (cost"), 0, 0).remove(QLatin1String("->")).simplified();
  }
  return steps.join(QStringLiteral(" | "));
}

}  // namespace bench
