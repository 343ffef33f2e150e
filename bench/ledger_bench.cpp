// The patient ledger's statements over 100,000 department requests with
// their bill lines and stock cards (20,000 stays, a few reversed): the
// report's data set run by the report runtime for one stay, against the same
// statement by hand (prepared once on a session of its own, handsession.h,
// every value of every row read). The statement's plan is printed first, to show it reads indexes.
// Run: bench_ledger; ENDO_BENCH_PG=postgresql://... adds a PostgreSQL run.
#include "platform/reports/report.h"
#include "platform/sql/transaction.h"
#include "server/database.h"

#include "batchinsert.h"
#include "benchenvironment.h"
#include "handbackend.h"
#include "handquery.h"
#include "timeratio.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Five requests fall to each stay, 20,000 apart. As 20,000 is a multiple of both 4 and 50, a
// stay's requests are all of one kind: stay 2704321 has i = 4321, 24321 and so on to 84321, where
// i % 4 is 1 and i % 50 is 21, so its lines are billed ones, with no supply and no reversal.
// Another kStay or kStays can change what is measured.
constexpr int kRequests = 100000;
constexpr int kStays = 20000;
const QString kStay = QStringLiteral("2704321");

// kStay has to be one of these numbers, 2700000 to 2719999, or the ledger finds no rows.
QString stayOf(int i) { return QString::number(2700000 + i % kStays); }

void fill(sql::Connection& c) {
  // R1 is the first request written below, in the same transaction as the rest, so finding it
  // means the fill was committed whole. A database that is kept is therefore not filled again when
  // the constants or the row formulas change.
  if (c.first(QStringLiteral("SELECT RequestNum FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = 'R1' LIMIT 1"))) return;
  const QDateTime base(QDate(2025, 1, 1), QTime(8, 0));
  sql::Transaction tx(c);
  // Two lines per slip; every fourth line a supply on a stock card, the rest
  // billed; one line in fifty reversed.
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, Amount, Quantity,"
                     " PatientType, RefNum, UserID, Department, RequestDate, CashBasis, RequestStatus) VALUES "),
      14, kRequests, [&](int i) {
        // For example, i = 6 gives R7, a billed EY6 at 4500 on slip C3Y, and i = 7 gives R8, two
        // of SUP7 at 25 on the same slip. The stock cards further down repeat this test as k * 4 +
        // 3.
        const bool supply = i % 4 == 3;
        return QVariantList{QStringLiteral("R%1").arg(i + 1),
                            QStringLiteral("EY"),
                            QStringLiteral("P%1").arg(i % kStays),
                            stayOf(i),
                            supply ? QStringLiteral("SUP%1").arg(i % 30) : QStringLiteral("EY%1").arg(i % 40),
                            supply ? 25 : 4500,
                            supply ? 2 : 1,
                            QStringLiteral("I"),
                            QStringLiteral("C%1Y").arg(i / 2),
                            QStringLiteral("1001"),
                            supply ? QStringLiteral("PH") : QStringLiteral("EY"),
                            base.addSecs(qint64(i) * 90),
                            0,
                            i % 50 == 0 ? QVariant(QStringLiteral("R")) : QVariant()};
      });
  bench::insertBatched(c,
                       QStringLiteral("INSERT INTO BILLING..tbBillDetail (PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID,"
                                      " UserID, Quantity, RequestingSection, ChargeType) VALUES "),
                       11, kRequests, [&](int i) {
                         // Lines of other departments stand beside the department's own.
                         const bool ours = i % 4 != 3;
                         // A reversed i is even, so it never meets i % 4 == 3 and the negative
                         // amount always falls on the department's own line. For i = 50 that line
                         // is C25Y at -4500, dated ten minutes after its request.
                         const bool reversal = i % 50 == 0;
                         return QVariantList{QStringLiteral("I"),
                                             stayOf(i),
                                             base.addSecs(qint64(i) * 90 + (reversal ? 600 : 0)),
                                             ours ? QStringLiteral("C%1Y").arg(i / 2) : QStringLiteral("L%1").arg(i),
                                             ours ? QStringLiteral("EY%1").arg(i % 40) : QStringLiteral("CBC"),
                                             reversal ? -4500 : 4500,
                                             ours ? QStringLiteral("EY") : QStringLiteral("LB"),
                                             QStringLiteral("1001"),
                                             1,
                                             QString(),
                                             QStringLiteral("D")};
                       });
  bench::insertBatched(c,
                       QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (ItemID, RefNum, Idnum, HospNum, TransDate, Quantity, Amount,"
                                      " UserID, LocationID, TransType) VALUES "),
                       10, kRequests / 4, [&](int k) {
                         // Walks the supply requests alone: k = 1 gives i = 7, whose card carries
                         // the item SUP7, the slip C3Y, the stay and the time of request R8. These
                         // formulas must stay equal to those of the request rows, or cards and
                         // requests no longer match.
                         const int i = k * 4 + 3;
                         return QVariantList{QStringLiteral("SUP%1").arg(i % 30),
                                             QStringLiteral("C%1Y").arg(i / 2),
                                             stayOf(i),
                                             QStringLiteral("P%1").arg(i % kStays),
                                             base.addSecs(qint64(i) * 90),
                                             2,
                                             25,
                                             QStringLiteral("1001"),
                                             QStringLiteral("PH01"),
                                             QVariant()};
                       });
  // The highest number used in a slip, i / 2 of the last request: 99999 / 2 = 49999.
  bench::countersPast(c, (kRequests - 1) / 2);
  tx.commit();
  // Comes after the commit, so the planner's figures describe the filled tables when the plan is
  // printed and the rounds run.
  bench::refreshStatistics(c, {"clinical_area.tbendomaster", "billing.tbbilldetail", "inventory.tbinvstockcard"});
}

using Backend = bench::HandBackend;
// SQLite in slot 0, PostgreSQL in slot 1. A slot whose backend is not in the run stays empty.
std::unique_ptr<Backend> g_backends[2];

Backend& backend(bool pg) {
  return bench::handBackend(g_backends[pg ? 1 : 0], pg, fill, pg ? QStringLiteral("ledger-pg") : QStringLiteral("ledger-lite"),
                            {QStringLiteral("BILLING"), QStringLiteral("BUILD_FILE"), QStringLiteral("INVENTORY")});
}

QString reportFile() { return QStringLiteral(ENDO_REPORTS_SOURCE "/PatientLedger.RPT"); }

// The report's statement with each {?Name} a "?", and the names in order.
std::pair<QString, QStringList> handStatement(const sql::Connection& c) {
  // The names are gathered before the places are replaced, and a name used twice is listed twice,
  // since each "?" takes a value of its own. So "a = {?@IDNUM} AND b = {?@STRTYPE}" becomes "a = ?
  // AND b = ?" with @IDNUM, @STRTYPE. The text returned is already in the backend's dialect, and
  // HandQuery rewrites it once more, so a second rewrite must leave it unchanged.
  auto report = reports::Report::open(reportFile());
  QString text = report->definition().dataSet(QStringLiteral("Ledger"))->statement;
  static const QRegularExpression kParam(QStringLiteral(R"(\{\?(@?\w+)\})"));
  QStringList names;
  for (auto it = kParam.globalMatch(text); it.hasNext();) names << it.next().captured(1);
  text.replace(kParam, QStringLiteral("?"));
  return {c.dialect().rewrite(text), names};
}

QVariant valueOf(const QString& name) {
  // Compared in upper case, because the names come both from the report's text and from the list
  // in runOurs(). Both sides of a comparison take their values here, so they ask for the same
  // rows.
  return name.toUpper() == QLatin1String("@IDNUM") ? QVariant(kStay) : QVariant(QStringLiteral("EY"));
}

void runOurs(benchmark::State& state, bool pg) {
  Backend& b = backend(pg);
  size_t lines = 0;
  // The file is read once, as the viewer reads it once; each round runs the
  // statement again (a parameter set afresh) and builds the ledger's lines.
  auto report = reports::Report::open(reportFile());
  report->setDatabase(QStringLiteral("CLINICAL_AREA"));
  report->setConnection(b.conn.get());
  for (auto _ : state) {
    // Part of the timed round: without it document() would have no reason to run the statement
    // again.
    for (const char* p : {"@IDNUM", "@PATIENTTYPE", "@STRTYPE"})
      report->setParameterValue(QString::fromLatin1(p), valueOf(QString::fromLatin1(p)));
    // Started afresh each round, so the counter shows one round's lines and not their sum.
    lines = 0;
    for (const reports::Block& block : report->document().body) lines += block.rows.size();
  }
  state.counters["lines"] = double(lines);
}

// The statement alone as the program's own connection runs it (kept
// prepared, its rows read into records).
void runStatement(benchmark::State& state, bool pg) {
  Backend& b = backend(pg);
  const auto [text, names] = handStatement(*b.conn);
  sql::Params params;
  for (const QString& n : names) params << valueOf(n);
  size_t rows = 0;
  for (auto _ : state) rows = b.conn->query(text, params).size();
  state.counters["rows"] = double(rows);
}

// The query is built outside the loop. On SQLite a prepared statement is thus made ready before
// timing starts, while on the server HandQuery prepares it at its first run, inside the first
// round.
void runByHand(benchmark::State& state, bool pg) {
  Backend& b = backend(pg);
  const auto [text, names] = handStatement(*b.conn);
  bench::HandQuery q(b, text);
  QVariantList params;
  for (const QString& n : names) params << valueOf(n);
  size_t rows = 0;
  for (auto _ : state) rows = q.run(params);
  state.counters["rows"] = double(rows);
}

void printPlan(bool pg) {
  Backend& b = backend(pg);
  auto [text, names] = handStatement(*b.conn);
  // The bench's own constants written in, for the plan; never input.
  for (const QString& n : names)
    text.replace(text.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + valueOf(n).toString() + QLatin1Char('\''));
  std::printf("%s plan of the ledger:\n", pg ? "PostgreSQL" : "SQLite");
  // Plain EXPLAIN only plans the statement and does not run it. The last column is the one
  // printed: SQLite puts the readable step there, after its id columns, and PostgreSQL has just
  // one column.
  for (const sql::Record& r : b.conn->query((pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + text))
    std::printf("  %s\n", qPrintable(r.value(r.count() - 1).toString()));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  bench::zoneFromSystem();
  // Qt reads the platform when the application object is made, so this has to come first.
  // Offscreen lets the bench run without a display, and a platform set by the caller is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const std::vector<bool> backends = bench::backendsFromEnvironment();
  // Also opens and fills each backend before any benchmark is timed.
  for (bool pg : backends) printPlan(pg);
  for (bool pg : backends) {
    const std::string name = std::string(pg ? "PostgreSQL/" : "SQLite/") + "PatientLedger";
    // The endings "report" and "by_hand" are the ones given to the reporter below, so a renamed
    // case must keep them. runByHand is registered twice to give the whole report and the bare
    // statement a baseline each.
    benchmark::RegisterBenchmark((name + "/report").c_str(), runOurs, pg)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/by_hand").c_str(), runByHand, pg)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "Statement/report").c_str(), runStatement, pg)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "Statement/by_hand").c_str(), runByHand, pg)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchsupport::TimeRatioReporter reporter("report", "by_hand");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // Released while the application object still lives; left to the globals' own destruction, the
  // sessions would close after it is gone.
  for (auto& b : g_backends) bench::releaseHandBackend(b);
  return 0;
}
