#pragma once
// The statements a piece of the program runs, seen once through its
// connection's observer, and the same statements run by hand on a session
// of their own (handsession.h): each prepared once, as a careful
// hand-written client would, with every value of every row read, and a
// save's BEGIN sent with its start as the program sends them. What the two
// sides then take apart is what our layer adds. Also whether a statement's
// plan reaches the large tables through an index only.

#include "handsession.h"
#include "platform/sql/connection.h"
#include "platform/sql/statementcache.h"
#include "platform/vb/money.h"
#include "statementplan.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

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

// Stops the benchmark unless the hand side runs the statements the
// program runs, in its order: one run of each side seen (`ours` through the
// connection's observer, after a run of its own unseen, so that what a
// connection reads once and keeps, column lengths, is not counted; `hand`
// through its session's watch). Texts are
// compared as the program writes them, blanks and case aside. Values differ
// from run to run (numbers, times, keys, each round's own items): with
// ENDO_BENCH_SHOW_VALUES=1 those that differ are printed, in the text both
// sides send, to be read.
inline void sameStatements(sql::Connection& c, HandSession& session, const std::function<void()>& ours, const std::function<void()>& hand,
                           const char* what) {
  ours();
  const std::vector<SeenStatement> program = statementsOf(c, ours);
  std::vector<SeenStatement> byHand;
  session.watch(&byHand);
  hand();
  session.watch(nullptr);
  const auto same = [](const QString& a, const QString& b) { return a.simplified().compare(b.simplified(), Qt::CaseInsensitive) == 0; };
  bool alike = program.size() == byHand.size();
  for (size_t i = 0; alike && i < program.size(); ++i) alike = same(program[i].text, byHand[i].text);
  const bool values = qEnvironmentVariableIntValue("ENDO_BENCH_SHOW_VALUES") == 1;
  if (alike && !values) return;
  if (!alike) std::printf("%s: the hand side does not run the program's statements\n", what);
  for (size_t i = 0; i < std::max(program.size(), byHand.size()); ++i) {
    const SeenStatement none;
    const SeenStatement& a = i < program.size() ? program[i] : none;
    const SeenStatement& b = i < byHand.size() ? byHand[i] : none;
    if (!alike)
      std::printf("%s %3zu ours: %s\n             hand: %s\n", same(a.text, b.text) ? "  " : "!!", i, qPrintable(a.text.left(150)),
                  qPrintable(b.text.left(150)));
    if (!values) continue;
    const TextValues ta(a.params), tb(b.params);
    for (int k = 0; k < std::max(ta.count(), tb.count()); ++k) {
      const QByteArray va = k < ta.count() && ta.values()[k] ? QByteArray(ta.values()[k]) : QByteArray("NULL");
      const QByteArray vb = k < tb.count() && tb.values()[k] ? QByteArray(tb.values()[k]) : QByteArray("NULL");
      if (va != vb) std::printf("  %s %zu value %d: ours '%s', hand '%s'\n", what, i, k + 1, va.constData(), vb.constData());
    }
  }
  std::fflush(stdout);
  if (!alike) qFatal("%s: the hand side does not run the program's statements", what);
}

// Statements by hand on `session`, in the backend's form of `dialect`.
// Transaction control is sent as text each time. On the server a save's
// start (its mark, whose key no other save may write) gets a key of its own
// at each run, and rides with the BEGIN before it in one round trip.
class HandStatements {
public:
  HandStatements(HandSession& session, const sql::Dialect& dialect, const std::vector<SeenStatement>& statements) {
    for (size_t i = 0; i < statements.size(); ++i) {
      const SeenStatement& s = statements[i];
      Step step{std::make_unique<HandQuery>(session, dialect, s.text), s.params, QString(), false};
      if (session.server() && s.text.compare(QLatin1String("BEGIN"), Qt::CaseInsensitive) == 0 && i + 1 < statements.size() &&
          isStart(statements[i + 1].text)) {
        step = Step{std::make_unique<HandQuery>(session, dialect, statements[i + 1].text), statements[i + 1].params, s.text, true};
        ++i;
      }
      m_steps.push_back(std::move(step));
    }
  }

  // Runs them all; answers the rows they read.
  size_t run() {
    size_t rows = 0;
    for (Step& s : m_steps) {
      HandQuery& q = *s.query;
      if (s.start && !s.params.isEmpty()) {
        quint64 bits[2];
        QRandomGenerator::system()->fillRange(bits);
        s.params[0] = QString(QString::number(bits[0], 16).rightJustified(16, QLatin1Char('0')) +
                              QString::number(bits[1], 16).rightJustified(16, QLatin1Char('0')));
      }
      if (s.start) {
        q.execAfterBegin(s.begin, s.params);
      } else {
        q.exec(s.params);
      }
      const int columns = q.columns();
      while (q.next()) {
        for (int i = 0; i < columns; ++i) benchmark::DoNotOptimize(q.value(i));
        ++rows;
      }
      q.finish();
    }
    return rows;
  }

  // A save's start as the program writes it on the server (save.cpp): its
  // mark, or where the schema has no marks its time alone.
  static bool isStart(const QString& text) {
    return text.contains(QLatin1String("pg_backend_pid() AS Pid")) &&
           (text.startsWith(QLatin1String("INSERT INTO CLINICAL_AREA..tbSaveMark")) || text.startsWith(QLatin1String("SELECT ")));
  }

private:
  struct Step {
    std::unique_ptr<HandQuery> query;
    QVariantList params;
    QString begin;       // a save's start: the BEGIN sent with it
    bool start = false;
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
