#pragma once
// The statements a piece of the program runs, seen once through its
// connection's observer, and the same statements run by hand on a plain
// QSqlDatabase: each prepared once, as a careful hand-written client would,
// with every value of every row read. What the two sides then take apart is
// what our layer adds. Also whether a statement's plan reaches the large
// tables through an index only.

#include "platform/sql/connection.h"
#include "platform/sql/statementcache.h"
#include "platform/vb/money.h"
#include "statementplan.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

struct SeenStatement {
  QString text;  // as the program writes it
  QVariantList params;
};

// What `run` asks of the connection, in order. Dates are kept as the text
// the program binds them as, so the hand side binds the same values.
inline std::vector<SeenStatement> statementsOf(sql::Connection& c, const std::function<void()>& run) {
  std::vector<SeenStatement> seen;
  c.setStatementObserver([&](const QString& text, const sql::Params& params) {
    QVariantList values;
    // Money is bound as its decimal text, as the connection binds it: the
    // drivers know no such type.
    for (const QVariant& v : params)
      values << (v.typeId() == QMetaType::QDateTime && !v.isNull()
                     ? QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                 : v.metaType() == QMetaType::fromType<vb::Money>() ? QVariant(v.value<vb::Money>().toString())
                                                                     : v);
    seen.push_back({text, values});
  });
  try {
    run();
  } catch (...) {
    c.setStatementObserver({});
    throw;
  }
  c.setStatementObserver({});
  return seen;
}

// Statements by hand on `db`, in the backend's form of `dialect`. Transaction
// control cannot be prepared on the server and is sent as text each time.
class HandStatements {
public:
  HandStatements(QSqlDatabase db, const sql::Dialect& dialect, const std::vector<SeenStatement>& statements) {
    for (const SeenStatement& s : statements) {
      Step step{std::make_unique<QSqlQuery>(db), dialect.rewrite(s.text), s.params, sql::StatementCache::keeps(s.text)};
      step.query->setForwardOnly(true);
      if (step.prepared && !step.query->prepare(step.text)) qFatal("prepare: %s", qPrintable(step.query->lastError().text()));
      m_steps.push_back(std::move(step));
    }
  }

  // Runs them all; answers the rows they read.
  size_t run() {
    size_t rows = 0;
    for (Step& s : m_steps) {
      QSqlQuery& q = *s.query;
      bool ok;
      if (s.prepared) {
        for (int i = 0; i < s.params.size(); ++i) q.bindValue(i, s.params.at(i));
        ok = q.exec();
      } else {
        ok = q.exec(s.text);
      }
      if (!ok) qFatal("by hand: %s\n%s", qPrintable(q.lastError().text()), qPrintable(s.text));
      const int columns = q.record().count();
      while (q.next()) {
        for (int i = 0; i < columns; ++i) benchmark::DoNotOptimize(q.value(i));
        ++rows;
      }
      q.finish();
    }
    return rows;
  }

private:
  struct Step {
    std::unique_ptr<QSqlQuery> query;
    QString text;
    QVariantList params;
    bool prepared;
  };
  std::vector<Step> m_steps;
};

// The names a statement gives the build file's code tables (tbCo...),
// table names and aliases alike, in lower case. They hold a few rows each;
// a planner rightly reads those whole.
inline QStringList codeTableNames(const QString& statement) {
  static const QRegularExpression named(QStringLiteral("(?:\\.|\\b)(tbco\\w+)(?:\\s+(?:as\\s+)?(\\w+))?"),
                                        QRegularExpression::CaseInsensitiveOption);
  static const QStringList keywords{QStringLiteral("on"),   QStringLiteral("where"), QStringLiteral("left"), QStringLiteral("inner"),
                                    QStringLiteral("join"), QStringLiteral("order"), QStringLiteral("group")};
  QStringList names;
  for (auto it = named.globalMatch(statement); it.hasNext();) {
    const auto m = it.next();
    names << m.captured(1).toLower();
    const QString alias = m.captured(2).toLower();
    if (!alias.isEmpty() && !keywords.contains(alias)) names << alias;
  }
  return names;
}

// Whether a plan line of statementplan.h reads every large table through an
// index: no SQLite step walks a whole table or index, no server step scans a
// table sequentially, the code tables apart.
inline bool planOnIndex(const QString& plan, bool lite, const QStringList& codeTables) {
  for (const QString& raw : plan.split(QStringLiteral(" | "), Qt::SkipEmptyParts)) {
    const QString step = raw.trimmed();
    QString scanned;
    if (lite && step.startsWith(QLatin1String("SCAN ")) && !step.startsWith(QLatin1String("SCAN CONSTANT ROW")))
      scanned = step.section(QLatin1Char(' '), 1, 1);
    else if (!lite && step.contains(QLatin1String("Seq Scan on ")))
      scanned = step.section(QLatin1String("Seq Scan on "), 1).section(QLatin1Char(' '), 0, 0);
    if (scanned.isEmpty()) continue;
    if (!codeTables.contains(scanned.section(QLatin1Char('.'), -1).toLower())) return false;
  }
  return true;
}

// Prints each statement's plan; answers whether all of them are on an index.
inline bool printPlans(sql::Connection& c, const char* caseName, const std::vector<SeenStatement>& statements) {
  const bool lite = c.backend() == sql::Backend::SQLite;
  bool all = true;
  std::printf("%s %s:\n", lite ? "SQLite" : "PostgreSQL", caseName);
  for (const SeenStatement& s : statements) {
    if (!sql::StatementCache::keeps(s.text)) continue;
    const QString p = plan(c, c.dialect().rewrite(s.text), s.params);
    const bool onIndex = planOnIndex(p, lite, codeTableNames(s.text));
    all = all && onIndex;
    std::printf("  %s %s\n    plan: %s\n", onIndex ? "  " : "!!", qPrintable(s.text.left(110)),
                qPrintable(p.isEmpty() ? QStringLiteral("(none)") : p));
  }
  std::fflush(stdout);
  return all;
}

}  // namespace bench
