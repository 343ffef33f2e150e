#pragma once
// A statement by hand for the benchmarks' hand-written sides: a plain
// QSqlQuery prepared once in the backend's form of the program's dialect,
// values bound as given; run() reads every column of every row.

#include "platform/sql/connection.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace bench {

// Dates by hand in the text the program binds and stores them in: a
// QDateTime bound as it is reaches SQLite as ISO text with a "T", which never
// compares equal to a stored stamp, and the server as a zoned timestamp the
// log book's index cannot serve.
inline QString stamp(const QDateTime& at) { return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

class HandQuery {
public:
  HandQuery(QSqlDatabase db, const sql::Dialect& dialect, const QString& text) : m_q(db) {
    m_q.setForwardOnly(true);
    if (!m_q.prepare(dialect.rewrite(text))) qFatal("prepare: %s", qPrintable(m_q.lastError().text()));
  }
  // On a backend of the benchmark: its plain session, its program's dialect.
  template <class Backend>
  HandQuery(Backend& b, const QString& text) : HandQuery(b.byHand, b.conn->dialect(), text) {}

  size_t run(const QVariantList& params = {}) {
    for (int i = 0; i < params.size(); ++i) m_q.bindValue(i, params.at(i));
    if (!m_q.exec()) qFatal("by hand: %s", qPrintable(m_q.lastError().text()));
    size_t rows = 0;
    const int columns = m_q.record().count();
    while (m_q.next()) {
      for (int i = 0; i < columns; ++i) benchmark::DoNotOptimize(m_q.value(i));
      ++rows;
    }
    return rows;
  }
  // The first column of the first row, the rest let go.
  QVariant single(const QVariantList& params = {}) {
    for (int i = 0; i < params.size(); ++i) m_q.bindValue(i, params.at(i));
    if (!m_q.exec() || !m_q.next()) qFatal("by hand: no row: %s", qPrintable(m_q.lastError().text()));
    const QVariant v = m_q.value(0);
    m_q.finish();
    return v;
  }
  QSqlQuery& query() { return m_q; }
  int changed(const QVariantList& params) {
    run(params);
    return m_q.numRowsAffected();
  }

private:
  QSqlQuery m_q;
};

// Transaction control by hand, as the program's dialect starts one.
template <class Backend>
void handTx(Backend& b, const QString& text) {
  QSqlQuery q(b.byHand);
  if (!q.exec(text)) qFatal("%s: %s", qPrintable(text), qPrintable(q.lastError().text()));
}

}  // namespace bench
