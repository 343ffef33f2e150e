// The request master list (sp_Endo_RequestMaster) and a slip's items for
// cancellation (sp_Endo_CancelRequest) over 100,000 requests of 20,000
// patients, with their bill lines and stock cards, against the same queries
// written by hand. Each hand query's plan is printed first, to show it reads
// an index. Run: bench_requestmaster; ENDO_BENCH_PG=postgresql://... adds a
// PostgreSQL run, on the tables just loaded and again vacuumed.
#include "platform/sql/transaction.h"
#include "server/database.h"
#include "server/procedures/name_search.h"
#include "server/registry.h"

#include "batchinsert.h"
#include "benchenvironment.h"
#include "handbackend.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <random>

namespace {

constexpr int kPatients = 20000;
// A hundred thousand does not divide by three, so there are 33,333 full slips and a last one
// holding a single exam request. The sizes and loops in fill depend on that remainder.
constexpr int kRequests = 100000;  // three to a slip

// Patient i takes surname i % 20 plus two drawn letters, so about 1,000 patients share a surname
// and a prefix with one more letter, such as GARCIAQ, narrows that to about 40.
const char* kSurnames[] = {"SANTOS",   "REYES",  "CRUZ",       "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES",  "TOMAS",   "ANDRADA",
                           "CASTILLO", "FLORES", "VILLANUEVA", "RAMOS",    "CASTRO", "RIVERA", "AQUINO",  "NAVARRO", "SALAZAR", "MERCADO"};

// Patient 7 is P00007 here and 26000007 in idNum. Five digits are enough for kPatients, and the
// padding keeps the numbers the same length.
QString hospNum(int patient) { return QStringLiteral("P%1").arg(patient, 5, 10, QLatin1Char('0')); }
QString idNum(int patient) { return QString::number(26000000 + patient); }

// Request 1 is the first row of the request insert, and all the tables commit together, so finding
// it means the whole load is already there and a second fill would only duplicate it.
void fill(sql::Connection& c) {
  if (c.first(QStringLiteral("SELECT RequestNum FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = '1'"))) return;
  // The fixed seed repeats the same draws on each fill, so SQLite and PostgreSQL get the same
  // names and slips and their times can be compared.
  std::mt19937 rnd(5);
  const auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
  sql::Transaction tx(c);
  // The number after the statement is its column count. It has to change together with the column
  // list and the values the lambda returns, here and in the inserts below.
  bench::insertBatched(c, QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES "), 3, kPatients,
                       [&](int i) {
                         return QVariantList{hospNum(i),
                                             QString(QString::fromLatin1(kSurnames[i % std::size(kSurnames)]) +
                                                     QLatin1Char(char('A' + pick(26))) + QLatin1Char(char('A' + pick(26)))),
                                             QStringLiteral("ANA")};
                       });
  const QDateTime base(QDate(2024, 1, 1), QTime(8, 0));
  // The extra element is for the incomplete last slip: request index 99,999 gives slip 33,333, one
  // past the end of a vector of kRequests / 3.
  std::vector<int> patientOfSlip(kRequests / 3 + 1);
  // The patient is drawn once for each slip and looked up afterwards, so the requests, bill lines
  // and stock cards of a slip all carry the same patient. A patient may get several slips or none.
  for (int& p : patientOfSlip) p = pick(kPatients);
  const auto slipOf = [](int i) { return i / 3; };
  // The position in the slip decides the kind of row: first the exam (EY), then the doctor's fee
  // (MD), then the supply (PH). The item lambda follows the same order, and the bill and stock
  // loops count on it.
  const auto department = [](int i) {
    return i % 3 == 0 ? QStringLiteral("EY") : i % 3 == 1 ? QStringLiteral("MD") : QStringLiteral("PH");
  };
  const auto item = [](int i) {
    return i % 3 == 0 ? QStringLiteral("EY001") : i % 3 == 1 ? QStringLiteral("DR001") : QStringLiteral("SYR5");
  };
  // Request index 7 shows the numbering: RequestNum 8, second on slip 2, so RefNum C3Y, department
  // MD, item DR001, requested at 08:07. Every 17th request, from index 0 on, has status R and the
  // rest have null, which is why the hand queries wrap the status in COALESCE before comparing it.
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, Amount, Quantity,"
                     " PatientType, RefNum, UserID, NurseRequestNum, Department, RequestDate, RequestStatus) VALUES "),
      14, kRequests, [&](int i) {
        const int p = patientOfSlip[size_t(slipOf(i))];
        return QVariantList{QString::number(i + 1),
                            QStringLiteral("EY"),
                            hospNum(p),
                            idNum(p),
                            item(i),
                            1500,
                            1,
                            QStringLiteral("I"),
                            QStringLiteral("C%1Y").arg(slipOf(i) + 1),
                            QStringLiteral("1001"),
                            QString::number(i + 1),
                            department(i),
                            base.addSecs(qint64(i) * 60),
                            i % 17 == 0 ? QVariant(QStringLiteral("R")) : QVariant()};
      });
  // The exam and the fee were billed, the supply issued from stock.
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO BILLING..tbBillDetail (PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID, UserID,"
                     " Quantity, ChargeType, RoomID) VALUES "),
      11, kRequests / 3 * 2, [&](int j) {
        // Turns the bill line's number into its request, skipping each slip's third: j = 0, 1, 2,
        // 3 gives i = 0, 1, 3, 4. The last j, 66,665, gives 99,997, so the single request of the
        // last slip has no bill line.
        const int i = j / 2 * 3 + j % 2;
        const int p = patientOfSlip[size_t(slipOf(i))];
        return QVariantList{QStringLiteral("I"),
                            idNum(p),
                            base.addSecs(qint64(i) * 60),
                            QStringLiteral("C%1Y").arg(slipOf(i) + 1),
                            item(i),
                            1500,
                            department(i),
                            QStringLiteral("1001"),
                            1,
                            i % 3 == 1 ? QStringLiteral("P") : QStringLiteral("D"),
                            QStringLiteral("301")};
      });
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (ItemID, RefNum, Idnum, HospNum, TransDate, Quantity, Amount, UserID,"
                     " LocationID, Room, InventoryType, RevenueID, ChargeType) VALUES "),
      13, kRequests / 3, [&](int j) {
        // Picks the third request of each full slip, i = 2, 5, 8 and so on, so item(i) is SYR5 on
        // each card. RefNum, Idnum and ItemID repeat the request's values because the SlipItems
        // query joins on those three.
        const int i = j * 3 + 2;
        const int p = patientOfSlip[size_t(slipOf(i))];
        return QVariantList{item(i),
                            QStringLiteral("C%1Y").arg(slipOf(i) + 1),
                            idNum(p),
                            hospNum(p),
                            base.addSecs(qint64(i) * 60),
                            1,
                            1500,
                            QStringLiteral("1001"),
                            QStringLiteral("PH01"),
                            QStringLiteral("301"),
                            QStringLiteral("PH"),
                            QStringLiteral("PH"),
                            QStringLiteral("I")};
      });
  // Passes the highest numbers the rows above used: 33,334 for the slips (C33334Y) and 100,000 for
  // the requests.
  bench::countersPast(c, slipOf(kRequests - 1) + 1, kRequests);
  tx.commit();
  bench::refreshStatistics(c, {"patient_data.tbmaster", "clinical_area.tbendomaster", "billing.tbbilldetail", "inventory.tbinvstockcard"});
}

bench::FilledBackends g_backends(&fill);

sql::Connection& backend(bool pg) { return g_backends.get(pg); }

// One row for each slip, with its latest request date, item count and total. PostgreSQL wants each
// column here that is not an aggregate in kSlipGroups too, so the two strings change together.
const QString kSlipColumns = QStringLiteral(
    "SELECT E.HospNum, E.IdNum, M.LastName, M.FirstName, M.MiddleName, E.RefNum, MAX(E.RequestDate) AS RequestDate, COUNT(*) AS Items,"
    " SUM(E.Amount) AS Amount");
// RequestDate in the ORDER BY is the output column, the slip's MAX, not the column of a single
// request. RefNum breaks ties and compares as text, so C9Y sorts above C10Y.
const QString kSlipGroups = QStringLiteral(
    " GROUP BY E.HospNum, E.IdNum, M.LastName, M.FirstName, M.MiddleName, E.RefNum ORDER BY RequestDate DESC, RefNum DESC LIMIT 500");

// The two sides of one comparison: args go to the procedure, handParams fill the question marks of
// hand from left to right. Both must ask for the same rows, or the times say nothing.
struct Case {
  const char* name;
  const char* procedure;
  QVariantList args;
  QString hand;
  QVariantList handParams;
};

// The order must match names in main, since the benchmarks pick their case by index. The
// connection is needed because the name expression is made for its backend.
std::vector<Case> cases(sql::Connection& c) {
  // The name index's own expression, as any query that means to use it.
  const QString upper = server::upperName(c, QStringLiteral("M.LastName"));
  // The prefix search is written as a half-open range, the last letter raised by one: from GARCIAQ
  // up to but not including GARCIAR, so GARCIAQB is found and GARCIARA is not. One arg call fills
  // both %1 marks. The admission search uses a LEFT JOIN, so a request without a master row would
  // still be listed.
  return {
      {"NamePrefix",
       "CLINICAL_AREA..sp_Endo_RequestMaster",
       {QStringLiteral("GARCIAQ")},
       kSlipColumns +
           QStringLiteral(" FROM PATIENT_DATA..tbMaster M JOIN CLINICAL_AREA..tbEndoMaster E ON E.HospNum = M.HospNum"
                          " WHERE %1 >= ? AND %1 < ? AND COALESCE(E.RequestStatus, '') <> 'R'")
               .arg(upper) +
           kSlipGroups,
       {QStringLiteral("GARCIAQ"), QStringLiteral("GARCIAR")}},
      {"AdmissionNumber",
       "CLINICAL_AREA..sp_Endo_RequestMaster",
       {QStringLiteral("26000123")},
       kSlipColumns +
           QStringLiteral(" FROM CLINICAL_AREA..tbEndoMaster E LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = E.HospNum"
                          " WHERE E.IdNum = ? AND COALESCE(E.RequestStatus, '') <> 'R'") +
           kSlipGroups,
       {QStringLiteral("26000123")}},
      {"SlipItems",
       "CLINICAL_AREA..sp_Endo_CancelRequest",
       {QStringLiteral("EY"), idNum(0), QString()},
       QStringLiteral("SELECT E.ItemID, COALESCE(X.OtherRevenue, I.ItemName, D.LastName, E.ItemID) AS Description, E.Quantity, E.Amount,"
                      " E.Department, E.RequestNum, E.NurseRequestNum, S.LocationID, S.Room FROM CLINICAL_AREA..tbEndoMaster E"
                      " LEFT JOIN BUILD_FILE..tbCoOtherRevenue X ON X.OtherSectionID = E.Department AND X.OtherRevenueID = E.ItemID"
                      " LEFT JOIN INVENTORY..tbInvMaster I ON I.ItemID = E.ItemID"
                      " LEFT JOIN BUILD_FILE..tbCoDoctor D ON E.Department = 'MD' AND D.DoctorID = E.ItemID"
                      " LEFT JOIN INVENTORY..tbInvStockCard S ON S.ItemID = E.ItemID"
                      " AND S.RefNum = E.RefNum AND S.Idnum = E.IdNum AND S.Quantity > 0"
                      " WHERE E.IdNum = ? AND E.RefNum = ? AND E.RevenueID = 'EY' AND COALESCE(E.RequestStatus, '') <> 'R'"
                      " ORDER BY E.RequestDate, E.RequestNum"),
       {idNum(0), QString()}},
  };
}

// The stay and slip of the third case: a slip of the middle of the history,
// found once the data is there.
void fixSlip(sql::Connection& c, Case& k) {
  // Three arguments are what marks the slip case; the other two have one each. A new case with
  // three arguments would have its values replaced here too.
  if (k.args.size() != 3) return;
  // Request 50000 has index 49,999, so it is on slip C16667Y with indexes 49,998 to 50,000. None
  // of these is a multiple of 17, so the slip has all three items uncancelled.
  const auto r = c.first(QStringLiteral("SELECT IdNum, RefNum FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = '50000'"));
  if (!r) return;
  // Each value is set for both sides at once. The positions differ by one because the procedure
  // takes EY as its first argument, while the hand query has it in its text.
  k.args[1] = k.handParams[0] = r->text(QStringLiteral("IdNum"));
  k.args[2] = k.handParams[1] = r->text(QStringLiteral("RefNum"));
}

// Building the case and looking up its slip stay outside the timed loop. The rows counter is that
// of the last pass and should equal the one of runByHand for the same case.
void runProcedure(benchmark::State& state, bool pg, size_t i) {
  sql::Connection& c = backend(pg);
  Case k = cases(c)[i];
  fixSlip(c, k);
  size_t rows = 0;
  for (auto _ : state) rows = c.call(QString::fromLatin1(k.procedure), k.args).size();
  state.counters["rows"] = double(rows);
}

void runByHand(benchmark::State& state, bool pg, size_t i) {
  sql::Connection& c = backend(pg);
  Case k = cases(c)[i];
  fixSlip(c, k);
  size_t rows = 0;
  for (auto _ : state) rows = c.query(k.hand, k.handParams).size();
  state.counters["rows"] = double(rows);
}

// The bench's own constants written into the text, for the plan (PostgreSQL
// does not prepare an EXPLAIN); never input.
QString withLiterals(QString text, const QVariantList& params) {
  // Each pass replaces the first question mark left, so the values go in from left to right. A
  // value must not hold a question mark itself, or the next pass would replace that one.
  for (const QVariant& v : params) text.replace(text.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + v.toString() + QLatin1Char('\''));
  return text;
}

void printPlans(bool pg) {
  sql::Connection& c = backend(pg);
  // A copy of each case, because fixSlip writes into it.
  for (Case k : cases(c)) {
    fixSlip(c, k);
    std::printf("%s plan of %s:\n", pg ? "PostgreSQL" : "SQLite", k.name);
    const QString explain = pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ");
    // The last column is the readable one on both backends: SQLite puts the detail after its id
    // columns, and PostgreSQL returns a single column of text.
    for (const sql::Record& r : c.query(explain + withLiterals(k.hand, k.handParams)))
      std::printf("  %s\n", qPrintable(r.value(r.count() - 1).toString()));
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::vector<bool> backends = bench::backendsFromEnvironment();
  for (bool pg : backends) printPlans(pg);
  // Same order as cases(): the index registered below selects the case, the name here only labels
  // it.
  const char* names[] = {"NamePrefix", "AdmissionNumber", "SlipItems"};
  benchmark::Initialize(&argc, argv);
  // SQLite once; the server's tables just loaded (nothing marked
  // all-visible), then vacuumed.
  const auto tables = {"patient_data.tbmaster", "clinical_area.tbendomaster", "billing.tbbilldetail", "inventory.tbinvstockcard"};
  struct Run {
    bool pg;
    const char* state;
  };
  std::vector<Run> runs{{false, ""}};
  // PostgreSQL is measured twice on the same rows, so a difference between its two runs comes from
  // the state of the tables and not from the data.
  if (backends.size() > 1) runs.insert(runs.end(), {{true, "just loaded"}, {true, "vacuumed"}});
  for (const Run& run : runs) {
    if (run.pg) {
      sql::Connection& c = backend(true);
      const QString visible = bench::tablesIn(c, tables, std::string(run.state) == "vacuumed");
      std::printf("\nPostgreSQL, tables %s: %s\n", run.state, qPrintable(visible));
      std::fflush(stdout);
    }
    // Drops the previous run's registrations; without this the second run would measure the first
    // run's cases again under their old names.
    benchmark::ClearRegisteredBenchmarks();
    for (size_t i = 0; i < std::size(names); ++i) {
      // Gives names such as SQLite/NamePrefix/procedure and PostgreSQL vacuumed/SlipItems/by_hand.
      const std::string name = std::string(run.pg ? "PostgreSQL " : "SQLite") + run.state + "/" + names[i];
      benchmark::RegisterBenchmark((name + "/procedure").c_str(), runProcedure, run.pg, i)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((name + "/by_hand").c_str(), runByHand, run.pg, i)->Unit(benchmark::kMillisecond);
    }
    // A reporter of its own each time: the library's default one does not
    // outlive a first run.
    benchmark::ConsoleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
  }
  benchmark::Shutdown();
  // Done while the application object still exists; the global's own destructor would run only
  // after main has returned and app is gone.
  g_backends.reset();
  return 0;
}
