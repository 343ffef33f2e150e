#pragma once
// Filling a benchmark's database quickly: many rows per INSERT statement.

#include "platform/sql/connection.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <cstdio>
#include <functional>

namespace bench {

// Inserts count rows of `columns` values each, row(i) giving row i, in
// statements of `batch` rows; head is "INSERT INTO ... (...) VALUES ".
// A fill of many batches prints the time a batch took in each tenth of it:
// a load whose batches slow down as the tables grow (a trigger reading a
// table whole) shows it here.
inline void insertBatched(sql::Connection& c, const QString& head, int columns, int count, const std::function<QVariantList(int)>& row,
                          int batch = 400) {
  const QString one = QStringLiteral("(") + QStringLiteral("?, ").repeated(columns - 1) + QStringLiteral("?)");
  const int batches = (count + batch - 1) / batch;
  const bool timed = batches >= 100;
  QElapsedTimer clock;
  clock.start();
  QStringList tenths;
  int batchesInTenth = 0;
  for (int start = 0, b = 0; start < count; start += batch, ++b) {
    const int n = std::min(batch, count - start);
    QStringList tuples;
    QVariantList params;
    for (int i = 0; i < n; ++i) {
      tuples << one;
      params << row(start + i);
    }
    c.execute(head + tuples.join(QStringLiteral(", ")), params);
    ++batchesInTenth;
    if (timed && ((b + 1) * 10 / batches != b * 10 / batches || b + 1 == batches)) {
      tenths << QString::number(double(clock.nsecsElapsed()) / 1e6 / batchesInTenth, 'f', 1);
      clock.restart();
      batchesInTenth = 0;
    }
  }
  if (timed) {
    std::printf("fill %s: %d rows, ms per batch of %d in each tenth: %s\n", qPrintable(head.section(QLatin1Char(' '), 2, 2)), count, batch,
                qPrintable(tenths.join(QStringLiteral(" "))));
    std::fflush(stdout);
  }
}

// A long stay's laboratory results: forty exams a day from `first` on, in
// four sections of ten, one charge slip a day; request and slip numbers are
// the prefixes and the result's (or the day's) number.
inline void insertStayLabResults(sql::Connection& c, const QString& requestPrefix, const QString& slipPrefix, const QString& patient,
                                 const QString& stay, int count, const QDateTime& first) {
  static const char* const sections[] = {"HEMATOLOGY", "BLOOD CHEMISTRY", "SEROLOGY", "CLINICAL MICROSCOPY"};
  insertBatched(
      c,
      QStringLiteral("INSERT INTO LABORATORY..tbLabResult (RequestNum, ChargeSlip, HospNum, IdNum, SectionName, LabExamID, LabExam,"
                     " NormalValue, Result, ResultDate) VALUES "),
      10, count, [&](int i) {
        return QVariantList{QString(requestPrefix + QString::number(i)),
                            QString(slipPrefix + QString::number(i / 40)),
                            patient,
                            stay,
                            QString::fromLatin1(sections[i % 40 / 10]),
                            QStringLiteral("LB%1").arg(i % 40),
                            QStringLiteral("EXAM %1").arg(i % 40),
                            QStringLiteral("1 - 10"),
                            QString::number(i % 97 / 10.0),
                            first.addDays(i / 40).addSecs(i % 40 * 60)};
      });
}

// A fill that writes requests on charge slips of its own numbers ("C<n>Y")
// and request numbers of digits moves the department's counters past them,
// as the postings that made them would have: a posting run later on the
// same database (bench_workstations, bench_request_posting) must be handed
// numbers nothing on file has.
inline void countersPast(sql::Connection& c, qint64 lastSlip, qint64 lastRequest = 0) {
  if (!c.first(QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA..tbEndoSlip")))
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoSlip (chargeslip, requestnum) VALUES (1, 1)"));
  c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = ? WHERE chargeslip <= ?"), {lastSlip + 1, lastSlip});
  c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET requestnum = ? WHERE requestnum <= ?"), {lastRequest + 1, lastRequest});
}

// A server table's pages and how many of them are marked all-visible.
struct Visibility {
  qint64 allVisible = 0, pages = 0;
};
inline Visibility visibility(sql::Connection& c, const QString& table) {
  const auto r = c.first(QStringLiteral("SELECT relallvisible, relpages FROM pg_class WHERE oid = CAST(? AS regclass)"), {table});
  return r ? Visibility{r->integer(QStringLiteral("relallvisible")), r->integer(QStringLiteral("relpages"))} : Visibility{};
}

// After the tables are filled or changed in bulk: the planner's statistics
// afresh, and on the server the tables vacuumed, as autovacuum leaves them
// soon after a load (measured right after it, every read would first pay
// for it). A vacuum beside another session's snapshot (autovacuum analysing
// the tables just filled) marks no page all-visible, and every index-only
// read then visits the table: vacuumed again until the pages are marked.
// A vacuum that finds dead rows on few pages leaves their index entries
// (and so those pages unmarked) unless told to clean the indexes.
inline void refreshStatistics(sql::Connection& c, std::initializer_list<const char*> serverTables) {
  if (c.backend() != sql::Backend::PostgreSQL) {
    c.execute(QStringLiteral("ANALYZE"));
    return;
  }
  for (const char* t : serverTables) {
    const QString table = QString::fromLatin1(t).toLower();
    for (int attempt = 0; attempt < 30; ++attempt) {
      c.execute(QStringLiteral("VACUUM (INDEX_CLEANUP ON, ANALYZE) ") + table);
      const Visibility v = visibility(c, table);
      if (v.allVisible >= v.pages) break;
      QThread::msleep(500);
    }
  }
}

// The two states a server's table is read in: just loaded (written and
// analysed, never vacuumed: no page is marked all-visible, so an index-only
// read visits the table too), and vacuumed (every page marked). A table is
// brought to the first by rewriting it whole (VACUUM FULL leaves no page
// marked) and analysing it; to the second by vacuuming it until its pages
// are marked. Each table's marked pages are printed, the proof of its state.
// Nothing to do on SQLite, which keeps no such map.
inline void tablesJustLoaded(sql::Connection& c, std::initializer_list<const char*> serverTables) {
  if (c.backend() != sql::Backend::PostgreSQL) return;
  for (const char* t : serverTables) {
    const QString table = QString::fromLatin1(t).toLower();
    c.execute(QStringLiteral("VACUUM FULL ") + table);
    c.execute(QStringLiteral("ANALYZE ") + table);
  }
}

// "table all-visible/pages, ..." of the tables, as the server counts them.
inline QString visibilityOf(sql::Connection& c, std::initializer_list<const char*> serverTables) {
  QStringList out;
  for (const char* t : serverTables) {
    const QString table = QString::fromLatin1(t).toLower();
    const Visibility v = visibility(c, table);
    out << QStringLiteral("%1 %2/%3 pages all-visible").arg(table).arg(v.allVisible).arg(v.pages);
  }
  return out.join(QStringLiteral(", "));
}

// The tables brought to one of the two states, and on the server their
// marked pages ("table all-visible/pages, ..."); nothing on SQLite.
inline QString tablesIn(sql::Connection& c, std::initializer_list<const char*> serverTables, bool vacuumed) {
  if (vacuumed)
    refreshStatistics(c, serverTables);
  else
    tablesJustLoaded(c, serverTables);
  return c.backend() == sql::Backend::PostgreSQL ? visibilityOf(c, serverTables) : QString();
}

}  // namespace bench
