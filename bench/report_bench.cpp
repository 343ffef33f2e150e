// A month's "Monthly Performance Report" (reports/EndoMonthlyReport.RPT) to
// PDF at 1,000, 10,000 and 50,000 lines, beside its statement alone run by
// hand (prepared once, handsession.h, every value of every row read): the
// least any report of those lines costs. After the table it prints, per case,
// both times and their ratio, and how the report's time grows with its lines.
// Run: bench_report [--benchmark_filter=...]; set
// ENDO_BENCH_PG=postgresql://user@host:port/db to add a PostgreSQL run (the
// lines are added once and reused); ENDO_BENCH_REPORT_OUT=folder keeps the
// documents.
#include "batchinsert.h"
#include "benchenvironment.h"
#include "handbackend.h"
#include "handquery.h"
#include "platform/reports/report.h"
#include "platform/sql/transaction.h"
#include "server/database.h"
#include "timeratio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <random>

namespace {

// Each size is one month of its own.
struct Month {
  // Rows are numbered 0 to lines - 1, and fill takes the last number as the sign that the month is
  // there. On a reused database a smaller count therefore leaves the old rows in place, and a
  // larger one inserts again from row 0.
  int lines;
  // Has to be the first of a month: fill, the report's parameters and the hand query's range all
  // count the month's days from it.
  QDate first;
};
// Sizes ascend because main compares each with the one before it. Separate months let one table
// hold all three, the date range alone picking the size.
const Month kMonths[] = {{1000, QDate(2026, 1, 1)}, {10000, QDate(2026, 2, 1)}, {50000, QDate(2026, 3, 1)}};
constexpr int kPatients = 20000;
constexpr int kExams = 40;

// Thirty names, one for each weight in fill, which draws an index from 0 to 29; add or drop a name
// and its weight together.
const char* kSurnames[] = {"SANTOS",   "REYES",   "CRUZ",     "BAUTISTA", "OCAMPO",     "GARCIA",      "MENDOZA", "TORRES",
                           "TOMAS",    "ANDRADA", "CASTILLO", "FLORES",   "VILLANUEVA", "RAMOS",       "CASTRO",  "RIVERA",
                           "AQUINO",   "NAVARRO", "SALAZAR",  "MERCADO",  "DELA CRUZ",  "DEL ROSARIO", "SORIANO", "MORALES",
                           "GONZALES", "LOPEZ",   "DIAZ",     "PEREZ",    "ROXAS",      "TAN"};
const char* kFirstNames[] = {"JUAN",    "MARIA",    "JOSE",    "ANA",     "PEDRO",    "ROSARIO",      "ANTONIO", "CARMEN",
                             "RICARDO", "TERESITA", "EDUARDO", "LOURDES", "FERNANDO", "MA. CRISTINA", "ROMEO",   "MILAGROS"};

// The report's own statement, as an engineer would write it for this backend.
const char* kStatement =
    "SELECT m.RequestDate, m.RefNum,"
    " COALESCE(p.LastName, w.LastName, '') || ', ' || COALESCE(p.FirstName, w.FirstName, '') AS PatientName,"
    " COALESCE(e.OtherRevenue, m.ItemID) AS ExamName,"
    " CASE WHEN m.CashBasis = 1 THEN 'CASH' WHEN m.PatientType = 'I' THEN 'IN' ELSE 'OUT' END AS PatientKind,"
    " m.Quantity, m.Amount"
    " FROM CLINICAL_AREA..tbEndoMaster m"
    " LEFT JOIN PATIENT_DATA..tbMaster p ON p.HospNum = m.HospNum"
    " LEFT JOIN PATIENT_DATA..tbCashPatient w ON w.HospNum = m.HospNum"
    " LEFT JOIN BUILD_FILE..tbCoOtherRevenue e ON e.OtherRevenueID = m.ItemID AND e.OtherSectionID = m.Department"
    " WHERE m.RevenueID = ? AND m.RequestDate >= ? AND m.RequestDate < ?"
    " AND COALESCE(m.RequestStatus, '') <> 'R'"
    " ORDER BY m.RequestDate, m.RequestNum";

// SQLite looks bound values up by a scan: small statements fill faster.
void insertBatched(sql::Connection& c, const QString& head, int columns, int count, const std::function<QVariantList(int)>& row) {
  bench::insertBatched(c, head, columns, count, row, 50);
}

// Padded to six digits, so 42 gives R000042.
QString hospNum(int i) { return QStringLiteral("R%1").arg(i, 6, 10, QLatin1Char('0')); }

// Each part is skipped when its last row is already there, so a kept database is filled once. The
// seed is fixed, but a skipped part draws no random numbers: a month added later to a filled
// database differs from the same month in a fresh one.
void fill(sql::Connection& c) {
  std::mt19937 rnd(7);
  const auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
  sql::Transaction tx(c);
  // The last patient stands for the exams too, as both go in under the one commit. A changed
  // kExams alone is not noticed on a filled database.
  if (!c.first(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {hospNum(kPatients - 1)})) {
    // Surnames spread like real ones: the first few are far more common.
    std::discrete_distribution<int> surname(
        {30, 22, 18, 15, 12, 10, 9, 8, 7, 6, 6, 5, 5, 5, 4, 4, 4, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 1, 1, 1});
    insertBatched(c, QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) VALUES "), 5,
                  kPatients, [&](int i) {
                    return QVariantList{hospNum(i), QString::fromLatin1(kSurnames[surname(rnd)]),
                                        QString::fromLatin1(kFirstNames[pick(int(std::size(kFirstNames)))]), QStringLiteral("M"),
                                        pick(2) ? QStringLiteral("F") : QStringLiteral("M")};
                  });
    insertBatched(c,
                  QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, RateA) VALUES "),
                  4, kExams, [&](int i) {
                    // The code and section together are what kStatement joins on, so both must
                    // match the ItemID and Department of the request lines below.
                    return QVariantList{QStringLiteral("RX%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("EY"),
                                        QStringLiteral("ENDOSCOPIC PROCEDURE NO. %1 WITH BIOPSY").arg(i + 1), 1500 + 250 * i};
                  });
  }
  for (const Month& m : kMonths) {
    const QString prefix = QStringLiteral("RB%1-").arg(m.first.toString(QStringLiteral("yyyyMM")));
    if (c.first(QStringLiteral("SELECT RequestNum FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = ?"),
                {QString(prefix + QString::number(m.lines - 1))}))
      continue;
    const int days = m.first.daysInMonth();
    insertBatched(c,
                  QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, Amount, Quantity,"
                                 " PatientType, RefNum, UserID, Department, RequestDate, CashBasis, RequestStatus) VALUES "),
                  14, m.lines, [&](int i) {
                    // Spreads the rows evenly over the days: of 1000 lines in January, row 500
                    // falls 500 * 31 / 1000 = 15 days on, on the 16th, and row 999 on the 31st.
                    // The time is random between 07:00:00 and 18:59:59, so within a day the rows
                    // are not stored in time order and the statement's ORDER BY has work to do.
                    const QDateTime at(m.first.addDays(qint64(i) * days / m.lines), QTime(7, 0).addSecs(pick(12 * 3600)));
                    // Of ten values, 0 to 2 are in-patients, 3 to 8 out-patients and 9 an
                    // out-patient paying cash, which gives the statement's IN, OUT and CASH about
                    // 30, 60 and 10 percent of the lines.
                    const int kind = pick(10);
                    // From 1500.00 to 44999.99, kept in whole cents and written as text without
                    // passing through floating point; 150005 becomes 1500.05.
                    const int cents = 150000 + pick(4350000);
                    // About one line in fifty gets status R, which the statement leaves out, so
                    // the rows read are a little fewer than the month's lines.
                    return QVariantList{QString(prefix + QString::number(i)),
                                        QStringLiteral("EY"),
                                        hospNum(pick(kPatients)),
                                        QStringLiteral("V%1").arg(i),
                                        QStringLiteral("RX%1").arg(pick(kExams), 2, 10, QLatin1Char('0')),
                                        QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0')),
                                        1,
                                        kind < 3 ? QStringLiteral("I") : QStringLiteral("O"),
                                        QStringLiteral("C%1Y").arg(100000 + i),
                                        QStringLiteral("ENDO"),
                                        QStringLiteral("EY"),
                                        at,
                                        kind == 9 ? 1 : 0,
                                        pick(50) == 0 ? QVariant(QStringLiteral("R")) : QVariant()};
                  });
  }
  int most = 0;
  for (const Month& m : kMonths) most = std::max(most, m.lines);
  // The highest number used in a RefNum above, 100000 + 50000 - 1 = 149999. This runs even when
  // every month was already there.
  bench::countersPast(c, 100000 + most - 1);
  tx.commit();
}

using Backend = bench::HandBackend;
// SQLite in slot 0, PostgreSQL in slot 1. Both sides of a case use the same slot and so read the
// same rows.
std::unique_ptr<Backend> g_backends[2];

Backend& backend(bool pg) {
  return bench::handBackend(g_backends[pg ? 1 : 0], pg, fill, pg ? QStringLiteral("byhand-pg") : QStringLiteral("byhand-lite"),
                            {QStringLiteral("PATIENT_DATA"), QStringLiteral("BUILD_FILE")});
}

QString reportFile() { return QStringLiteral(ENDO_REPORTS_SOURCE "/EndoMonthlyReport.RPT"); }

void runReport(benchmark::State& state, bool pg, Month m) {
  Backend& b = backend(pg);
  QTemporaryDir out;
  const QString pdf = out.filePath(QStringLiteral("monthly.pdf"));
  // The report takes its last day inclusively, 01/01/2026 to 01/31/2026 for January, where the
  // hand query ends before the first of the next month.
  const QVariantList params{QStringLiteral("EY"), m.first.toString(QStringLiteral("MM/dd/yyyy")),
                            m.first.addDays(m.first.daysInMonth() - 1).toString(QStringLiteral("MM/dd/yyyy"))};
  for (auto _ : state) {
    // Opening and setting up are inside the timed loop, so each iteration pays for a whole report,
    // from its file to the finished PDF.
    auto report = reports::Report::open(reportFile());
    report->setHospitalName(QStringLiteral("BENCH GENERAL HOSPITAL"));
    report->setAddress(QStringLiteral("1 Bench Street, Quezon City"));
    report->setDatabase(QStringLiteral("CLINICAL_AREA"));
    report->setConnection(b.conn.get());
    report->setParameterValues(params);
    report->writePdf(pdf);
  }
  state.counters["lines"] = m.lines;
  // ENDO_BENCH_REPORT_OUT=folder keeps each size's document to look at.
  if (const QString keep = qEnvironmentVariable("ENDO_BENCH_REPORT_OUT"); !keep.isEmpty()) {
    const QString target =
        QDir(keep).filePath(QStringLiteral("monthly-%1-%2.pdf").arg(pg ? QStringLiteral("pg") : QStringLiteral("sqlite")).arg(m.lines));
    // QFile::copy does not overwrite, so an earlier run's document has to go first. The copy is
    // needed because the temporary folder is deleted when this function returns.
    QFile::remove(target);
    QFile::copy(pdf, target);
  }
}

void runByHand(benchmark::State& state, bool pg, Month m) {
  Backend& b = backend(pg);
  // Prepared outside the loop, so the timing covers only running the statement and reading its
  // rows.
  bench::HandQuery q(b, QString::fromLatin1(kStatement));
  const QString from = m.first.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // Midnight of the next month's first day, excluded by the statement's <, so every time on the
  // last day still counts.
  const QString to = m.first.addMonths(1).startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  size_t rows = 0;
  for (auto _ : state) rows = q.run({QStringLiteral("EY"), from, to});
  state.counters["rows"] = double(rows);
}

}  // namespace

int main(int argc, char** argv) {
  // As the program does: without TZ the C library reads the zone file at
  // every local-time conversion.
  bench::zoneFromSystem();
  // Qt reads the platform when the application object is built, so this must come before it.
  // Offscreen needs no display; a value already set is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const std::vector<bool> backends = bench::backendsFromEnvironment();
  std::vector<std::string> cases;
  for (bool pg : backends)
    for (const Month& m : kMonths) {
      const std::string name = std::string(pg ? "PostgreSQL/" : "SQLite/") + "MonthlyReport" + std::to_string(m.lines) + "Lines";
      // Fixed counts, 10, 3 and 1, keep the large reports from being repeated until the library
      // finds its timing steady.
      const int iterations = m.lines >= 50000 ? 1 : m.lines >= 10000 ? 3 : 10;
      // The endings /report and /by_hand are the two names given to the reporter below; change
      // them together.
      benchmark::RegisterBenchmark((name + "/report").c_str(), runReport, pg, m)->Unit(benchmark::kMillisecond)->Iterations(iterations);
      benchmark::RegisterBenchmark((name + "/by_hand").c_str(), runByHand, pg, m)->Unit(benchmark::kMillisecond)->Iterations(iterations);
      cases.push_back(name);
    }
  benchmark::Initialize(&argc, argv);
  benchsupport::TimeRatioReporter reporter("report", "by_hand");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Time linear in lines: the time per line stays put as the lines grow.
  std::printf("\n%-44s %14s %14s\n", "growth", "time ratio", "lines ratio");
  // Cases run through all the months for one backend, then the next, so i modulo 3 gives the
  // month. With both backends, case 3 is PostgreSQL's 1000 lines after SQLite's 50000; the test on
  // lines skips that pair, and the tests on times skip cases without a measured time.
  for (size_t i = 1; i < cases.size(); ++i) {
    const double before = reporter.clientMs(cases[i - 1]), after = reporter.clientMs(cases[i]);
    const int lines = kMonths[i % std::size(kMonths)].lines, previous = kMonths[(i - 1) % std::size(kMonths)].lines;
    if (before <= 0 || after <= 0 || lines <= previous) continue;
    std::printf("%-44s %13.2fx %13.2fx\n", (cases[i] + " / " + std::to_string(previous)).c_str(), after / before, double(lines) / previous);
  }
  benchmark::Shutdown();
  // Released here while the application object still exists; left to static destruction, they
  // would outlive it.
  for (auto& b : g_backends) bench::releaseHandBackend(b);
  return 0;
}
