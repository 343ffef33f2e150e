#pragma once
// Filling a benchmark's database quickly: many rows per INSERT statement.

#include "platform/sql/connection.h"

#include <QDateTime>
#include <QThread>
#include <functional>

namespace bench {

// Inserts count rows of `columns` values each, row(i) giving row i, in
// statements of `batch` rows; head is "INSERT INTO ... (...) VALUES ".
inline void insertBatched(sql::Connection& c, const QString& head, int columns, int count, const std::function<QVariantList(int)>& row,
                          int batch = 400) {
  const QString one = QStringLiteral("(") + QStringLiteral("?, ").repeated(columns - 1) + QStringLiteral("?)");
  for (int start = 0; start < count; start += batch) {
    const int n = std::min(batch, count - start);
    QStringList tuples;
    QVariantList params;
    for (int i = 0; i < n; ++i) {
      tuples << one;
      params << row(start + i);
    }
    c.execute(head + tuples.join(QStringLiteral(", ")), params);
  }
}

// A long stay's laboratory results: forty exams a day from `first` on, in
// four sections of ten, one charge slip a day; request and slip numbers are
// the prefixes and the result's (or the day's) number.
inline void insertStayLabResults(sql::Connection& c, const QString& requestPrefix, const QString& slipPrefix, const QString& patient,
                                 const QString& stay, int count, const QDateTime& first) {
  static const char* const sections[] = {"HEMATOLOGY", "BLOOD CHEMISTRY", "SEROLOGY", "CLINICAL MICROSCOPY"};
  insertBatched(c,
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

// After the tables are filled or changed in bulk: the planner's statistics
// afresh, and on the server the tables vacuumed, as autovacuum leaves them
// soon after a load (measured right after it, every read would first pay
// for it). A vacuum beside another session's snapshot (autovacuum analysing
// the tables just filled) marks no page all-visible, and every index-only
// read then visits the table: vacuumed again until the pages are marked.
inline void refreshStatistics(sql::Connection& c, std::initializer_list<const char*> serverTables) {
  if (c.backend() != sql::Backend::PostgreSQL) {
    c.execute(QStringLiteral("ANALYZE"));
    return;
  }
  for (const char* t : serverTables) {
    const QString table = QString::fromLatin1(t).toLower();
    for (int attempt = 0; attempt < 30; ++attempt) {
      c.execute(QStringLiteral("VACUUM ANALYZE ") + table);
      const auto r = c.first(QStringLiteral("SELECT relallvisible, relpages FROM pg_class WHERE oid = CAST(? AS regclass)"), {table});
      if (!r || r->integer(QStringLiteral("relallvisible")) >= r->integer(QStringLiteral("relpages"))) break;
      QThread::msleep(500);
    }
  }
}

}  // namespace bench
