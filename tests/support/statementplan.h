#pragma once
// The steps of the plan a backend makes for a statement as the program runs
// it (values bound): SQLite's EXPLAIN QUERY PLAN details, the server's
// EXPLAIN lines. On the server, `kept` asks for the plan it keeps for a
// statement run many times, made for no value in particular.

#include "platform/sql/connection.h"

#include <QStringList>

namespace testsupport {

inline QStringList planSteps(sql::Connection& c, const QString& statement, const sql::Params& params, bool kept = false) {
  QStringList plan;
  if (c.backend() == sql::Backend::SQLite) {
    for (const auto& r : c.query(QStringLiteral("EXPLAIN QUERY PLAN ") + statement, params)) plan << r.value(3).toString();
    return plan;
  }
  c.execute(kept ? QStringLiteral("SET plan_cache_mode = force_generic_plan") : QStringLiteral("SET plan_cache_mode = auto"));
  // PostgreSQL prepares no EXPLAIN: the statement is prepared by name and its
  // execution explained, with the test's own values.
  QString text = statement;
  int n = 0;
  for (qsizetype at = text.indexOf(QLatin1Char('?')); at >= 0; at = text.indexOf(QLatin1Char('?'), at))
    text.replace(at, 1, QStringLiteral("$%1").arg(++n));
  c.execute(QStringLiteral("PREPARE endo_plan AS ") + text);
  QStringList args;
  for (const QVariant& v : params) args << QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
  for (const auto& r : c.query(QStringLiteral("EXPLAIN EXECUTE endo_plan(") + args.join(QStringLiteral(", ")) + QLatin1Char(')')))
    plan << r.value(0).toString();
  c.execute(QStringLiteral("DEALLOCATE endo_plan"));
  c.execute(QStringLiteral("SET plan_cache_mode = auto"));
  return plan;
}

}  // namespace testsupport
