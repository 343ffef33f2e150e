// The department's pharmacy request list (spEndo_PHStatus) on a station log
// book of 200,000 lines for 20,000 patients, by admission number, by name
// prefix and unfiltered, against the same query written by hand. Run:
// bench_phstatus; ENDO_BENCH_PG=postgresql://... adds a PostgreSQL run.
#include "platform/sql/transaction.h"
#include "server/database.h"
#include "server/registry.h"

#include "batchinsert.h"
#include "benchenvironment.h"
#include "handbackend.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

// Loads a made-up patient master and log book, then times the stored procedure and a hand-written
// statement for each search on the same connection. Control runs from the registrations in main to
// runProcedure or runByHand, which share a case by its index and report their row counts, so a
// pair that answers differently shows up. The fill, the procedure's argument and the hand-written
// text must agree on the codes EY and PH.
constexpr int kPatients = 20000;
constexpr int kLines = 200000;

const char* kSurnames[] = {"SANTOS",   "REYES",  "CRUZ",       "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES",  "TOMAS",   "ANDRADA",
                           "CASTILLO", "FLORES", "VILLANUEVA", "RAMOS",    "CASTRO", "RIVERA", "AQUINO",  "NAVARRO", "SALAZAR", "MERCADO"};

// Everything goes in as one transaction, so finding the last patient, P19999, proves that both
// tables were loaded whole and the work can be skipped.
void fill(sql::Connection& c) {
  if (c.first(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE HospNum = 'P19999'"))) return;
  std::mt19937 rnd(7);
  // The fixed seed with a bare modulo draws the same number sequence from every standard library,
  // which std::uniform_int_distribution does not promise. n must be above zero.
  const auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
  sql::Transaction tx(c);
  // Each surname goes to 1,000 patients, and two random letters split them: patient 5 is GARCIA
  // plus a pair, so the prefix GARCIAQ finds about 1,000 / 26, or 38, patients.
  bench::insertBatched(c, QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES "), 3, kPatients,
                       [&](int i) {
                         return QVariantList{QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')),
                                             QString(QString::fromLatin1(kSurnames[i % std::size(kSurnames)]) +
                                                     QLatin1Char(char('A' + pick(26))) + QLatin1Char(char('A' + pick(26)))),
                                             QStringLiteral("ANA")};
                       });
  const QDateTime base(QDate(2024, 1, 1), QTime(8, 0));
  // The null entry is written as SQL NULL, so about a quarter of the lines carry no status.
  const char* statuses[] = {nullptr, "R", "1", "X"};
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, DepartmentID, RequestDeptID, ItemID,"
                     " Description, Quantity, Amount, RequestNum, RequestDate, RecordStatus) VALUES "),
      13, kLines, [&](int i) {
        const int patient = pick(kPatients);
        // Most lines are other departments' or other sections'.
        const QString asked = i % 4 == 0 ? QStringLiteral("PH") : QStringLiteral("CS");
        // Both tests hold only when i is a multiple of 12, so 16,667 of the 200,000 lines are
        // asked by EY of PH.
        const QString from = i % 3 == 0 ? QStringLiteral("EY") : QStringLiteral("XR");
        const char* status = statuses[pick(4)];
        return QVariantList{QStringLiteral("P%1").arg(patient, 5, 10, QLatin1Char('0')),
                            QString::number(26000000 + patient),
                            QStringLiteral("I"),
                            asked,
                            asked,
                            from,
                            QStringLiteral("10001"),
                            QStringLiteral("AMOXIL"),
                            1,
                            18.5,
                            QString::number(i + 1),
                            base.addSecs(qint64(i) * 60),
                            status ? QVariant(QString::fromLatin1(status)) : QVariant()};
      });
  tx.commit();
  // The planner's statistics are gathered once the rows are in, so that plans are chosen for the
  // loaded sizes.
  if (c.backend() == sql::Backend::PostgreSQL) {
    c.execute(QStringLiteral("ANALYZE patient_data.tbmaster"));
    c.execute(QStringLiteral("ANALYZE station.tbnurselogbook"));
  } else {
    c.execute(QStringLiteral("ANALYZE"));
  }
}

// Let go before the application object: a connection must not outlive it.
bench::FilledBackends g_backends(&fill);

sql::Connection& backend(bool pg) { return g_backends.get(pg); }

// Holds the joins and the fixed filter too, so a case can append only further AND terms, an order
// and a limit. The COALESCE calls matter because || with a NULL gives NULL, and the fill writes no
// MiddleName.
const QString kColumns = QStringLiteral(
    "SELECT COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '') AS PatientName,"
    " L.RequestDate, L.ItemID, L.Description AS ItemName, D.Dosage AS ItemDesc, L.Quantity, L.Amount, L.Remarks, L.RequestNum,"
    " L.referencenum, L.RecordStatus, L.IdNum AS IDNum, L.HospNum, L.LogID FROM STATION..tbNurseLogBook L"
    " LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = L.HospNum LEFT JOIN BUILD_FILE..tbCoDosage D ON D.DosageID = L.DosageID"
    " WHERE L.RequestDeptID = 'EY' AND L.RevenueID = 'PH'");

struct Case {
  const char* name;
  const char* search;
  QString hand;
  QVariantList handParams;
};

// Takes the connection because the text depends on the backend. The order must match the names in
// main, which pick a case by index.
std::vector<Case> cases(sql::Connection& c) {
  // The prefix search is a half-open range, from GARCIAQ up to but not including GARCIAR, which
  // holds every name starting with GARCIAQ only under bytewise ordering; PostgreSQL's default
  // collation may order otherwise.
  const QString binary = c.backend() == sql::Backend::PostgreSQL ? QStringLiteral(" COLLATE \"C\"") : QString();
  return {
      {"AdmissionNumber",
       "26000123",
       kColumns + QStringLiteral(" AND L.IdNum = ? ORDER BY L.LogID DESC LIMIT 500"),
       {QStringLiteral("26000123")}},
      {"NamePrefix",
       "GARCIAQ",
       kColumns +
           QStringLiteral(
               " AND L.HospNum IN (SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE UPPER(LastName)%1 >= ? AND UPPER(LastName)%1 < ?)"
               " ORDER BY L.LogID DESC LIMIT 500")
               .arg(binary),
       {QStringLiteral("GARCIAQ"), QStringLiteral("GARCIAR")}},
      {"Latest", "", kColumns + QStringLiteral(" ORDER BY L.LogID DESC LIMIT 500"), {}},
  };
}

// The connection and the case are set up before the loop, so neither a first fill nor building the
// text is timed.
void runProcedure(benchmark::State& state, bool pg, size_t i) {
  sql::Connection& c = backend(pg);
  const Case k = cases(c)[i];
  size_t rows = 0;
  for (auto _ : state)
    rows = c.call(QStringLiteral("CLINICAL_AREA..spEndo_PHStatus"), {QString::fromLatin1(k.search), QStringLiteral("EY")}).size();
  state.counters["rows"] = double(rows);
}

void runByHand(benchmark::State& state, bool pg, size_t i) {
  sql::Connection& c = backend(pg);
  const Case k = cases(c)[i];
  size_t rows = 0;
  for (auto _ : state) rows = c.query(k.hand, k.handParams).size();
  state.counters["rows"] = double(rows);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::vector<bool> backends = bench::backendsFromEnvironment();
  const char* names[] = {"AdmissionNumber", "NamePrefix", "Latest"};
  for (bool pg : backends)
    for (size_t i = 0; i < std::size(names); ++i) {
      const std::string name = std::string(pg ? "PostgreSQL/" : "SQLite/") + names[i];
      benchmark::RegisterBenchmark((name + "/procedure").c_str(), runProcedure, pg, i)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((name + "/by_hand").c_str(), runByHand, pg, i)->Unit(benchmark::kMillisecond);
    }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The global would otherwise be destroyed after main returns, when app is already gone.
  g_backends.reset();
  return 0;
}
