// Every search of the patient look-ups and selection lists on a hospital of
// 200,000 patients with 300,000 admissions and visits, against the same
// query written by hand. Run: bench_lookup [--benchmark_filter=...]; set
// ENDO_BENCH_PG=postgresql://user@host:port/db to add a PostgreSQL run (the
// database is filled once and reused).
#include "lookup/procedurecall.h"
#include "server/database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

constexpr int kPatients = 200000;
constexpr int kAdmissions = 150000;
constexpr int kVisits = 150000;
constexpr int kWalkIns = 20000;

const char* kSurnames[] = {"SANTOS", "REYES", "CRUZ", "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES", "TOMAS", "ANDRADA",
                           "CASTILLO", "FLORES", "VILLANUEVA", "RAMOS", "CASTRO", "RIVERA", "AQUINO", "NAVARRO", "SALAZAR", "MERCADO",
                           "DELA CRUZ", "DEL ROSARIO", "SORIANO", "MORALES", "GONZALES", "LOPEZ", "DIAZ", "PEREZ", "ROXAS", "TAN"};

void insertBatched(sql::Connection& c, const QString& head, int columns, int count, const std::function<QVariantList(int)>& row) {
  constexpr int kBatch = 400;
  QString one = QStringLiteral("(") + QStringLiteral("?, ").repeated(columns - 1) + QStringLiteral("?)");
  for (int start = 0; start < count; start += kBatch) {
    const int n = std::min(kBatch, count - start);
    QStringList tuples;
    QVariantList params;
    for (int i = 0; i < n; ++i) {
      tuples << one;
      params << row(start + i);
    }
    c.execute(head + tuples.join(QStringLiteral(", ")), params);
  }
}

void fill(sql::Connection& c) {
  if (c.first(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE HospNum = 'B199999'"))) return;
  std::mt19937 rnd(42);
  const auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
  const auto name = [&](int i) -> QString {
    return QString::fromLatin1(kSurnames[i % std::size(kSurnames)]) + QLatin1Char(char('A' + pick(26))) + QLatin1Char(char('A' + pick(26)));
  };
  sql::Transaction tx(c);
  insertBatched(c, QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus) VALUES "),
                7, kPatients, [&](int i) {
                  return QVariantList{QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0')), name(i), name(i + 7), QStringLiteral("M"),
                                      QStringLiteral("F"), QDate(1940 + pick(80), 1 + pick(12), 1 + pick(28)), pick(6)};
                });
  const QDateTime base(QDate(2020, 1, 1), QTime(8, 0));
  insertBatched(c, QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, CashBasis, Age) VALUES "),
                8, kAdmissions, [&](int i) {
                  const QDateTime adm = base.addSecs(qint64(i) * 1200);
                  const bool closed = i < kAdmissions - 2000;
                  return QVariantList{QStringLiteral("1%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("B%1").arg((i * 7919) % kPatients, 6, 10, QLatin1Char('0')),
                                      QStringLiteral("CASH"), adm, closed ? QVariant(adm.addDays(4)) : QVariant(),
                                      closed ? QVariant(adm.addDays(4)) : QVariant(), i % 50 == 0 ? 1 : 0, 0};
                });
  insertBatched(c, QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate) VALUES "), 5, kVisits,
                [&](int i) {
                  const QDateTime adm = base.addSecs(qint64(i) * 1200);
                  return QVariantList{QStringLiteral("%1B").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("B%1").arg(pick(kPatients), 6, 10, QLatin1Char('0')),
                                      QStringLiteral("CASH"), adm, i < kVisits - 3000 ? QVariant(adm.addSecs(7200)) : QVariant()};
                });
  insertBatched(c, QStringLiteral("INSERT INTO PATIENT_DATA..tbCashPatient (HospNum, LastName, FirstName, MiddleName, Civilstatusid) VALUES "), 5,
                kWalkIns, [&](int i) {
                  return QVariantList{QStringLiteral("T%1").arg(i), name(i), name(i + 3), QStringLiteral("M"), 1};
                });
  tx.commit();
  if (c.backend() == sql::Backend::PostgreSQL)
    for (const char* t : {"tbMaster", "tbPatient", "tbOutPatient", "tbCashPatient"})
      c.execute(QStringLiteral("ANALYZE patient_data.") + QString::fromLatin1(t));
  else
    c.execute(QStringLiteral("ANALYZE"));
}

struct Backend {
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<sql::Connection> conn;
};

sql::Connection& backend(bool pg) {
  static Backend lite, server;
  Backend& b = pg ? server : lite;
  if (!b.conn) {
    if (pg) {
      b.conn = server::openHospital(sql::ConnectionInfo::parse(qEnvironmentVariable("ENDO_BENCH_PG")), {.demoDataWhenNew = false});
    } else {
      // ENDO_BENCH_SQLITE names a folder to keep (and reuse) the filled database.
      QString folder = qEnvironmentVariable("ENDO_BENCH_SQLITE");
      if (folder.isEmpty()) {
        b.dir = std::make_unique<QTemporaryDir>();
        folder = b.dir->path();
      }
      b.conn = server::openHospital(sql::ConnectionInfo::parse(folder), {.demoDataWhenNew = false});
    }
    fill(*b.conn);
    if (!pg && !qEnvironmentVariableIsEmpty("ENDO_BENCH_PRAGMA")) b.conn->query(qEnvironmentVariable("ENDO_BENCH_PRAGMA"));
  }
  return *b.conn;
}

QString binary(sql::Connection& c) { return c.backend() == sql::Backend::PostgreSQL ? QStringLiteral(" COLLATE \"C\"") : QString(); }

struct Search {
  const char* name;
  lookup::ProcedureCall call;
  // The same search written by hand; %1 is the binary collation.
  const char* hand;
  QVariantList handParams;
};

const std::vector<Search>& searches() {
  static const std::vector<Search> s{
      {"WalkIn/LastNamePrefix", {"spGlobal_CashPatient", {"0", "SANTOSA"}},
       "SELECT C.HospNum, C.LastName, C.FirstName, C.MiddleName, C.Civilstatusid, C.Sex, C.BirthDate, C.Age, C.HouseStreet, C.Barangay, A.Town,"
       " A.Province, C.ZipCode FROM PATIENT_DATA..tbCashPatient C LEFT JOIN BUILD_FILE..tbCoAddress A ON A.ZipCode = C.ZipCode"
       " WHERE UPPER(C.LastName)%1 >= ? AND UPPER(C.LastName)%1 < ? ORDER BY UPPER(C.LastName)%1 LIMIT 500",
       {"SANTOSA", "SANTOSB"}},
      {"WalkIn/Number", {"spGlobal_CashPatient", {"1", "T1234"}}, "SELECT C.HospNum, C.LastName, C.FirstName, C.MiddleName, C.Civilstatusid, C.Sex, C.BirthDate, C.Age, C.HouseStreet, C.Barangay, A.Town,"
       " A.Province, C.ZipCode FROM PATIENT_DATA..tbCashPatient C LEFT JOIN BUILD_FILE..tbCoAddress A ON A.ZipCode = C.ZipCode WHERE C.HospNum = ?", {"T1234"}},
      {"Regular/LastNamePrefix", {"spGlobal_RegularPatients", {"1", "0", "REYESB"}},
       "SELECT HospNum, LastName, FirstName, MiddleName, CivilStatus, Sex, BirthDate, HouseStreet, Barangay, Town, Province, ZipCode"
       " FROM PATIENT_DATA..tbMaster WHERE UPPER(LastName)%1 >= ? AND UPPER(LastName)%1 < ?"
       " ORDER BY UPPER(LastName)%1, UPPER(FirstName)%1 LIMIT 500",
       {"REYESB", "REYESC"}},
      {"Regular/Number", {"spGlobal_RegularPatients", {"", "1", "B123456"}}, "SELECT HospNum, LastName, FirstName, MiddleName, CivilStatus, Sex, BirthDate, HouseStreet, Barangay, Town, Province, ZipCode"
       " FROM PATIENT_DATA..tbMaster WHERE HospNum = ?", {"B123456"}},
      {"OutPatient/LastNamePrefix", {"spGlobal_RegisteredOPD", {"1", "0", "CRUZA"}},
       "SELECT O.IdNum, M.LastName, M.FirstName, M.MiddleName, O.AdmDate, O.HospNum, O.AccountNum, K.Company, O.DcrDate, O.BillingDate, M.CivilStatus, M.Sex, M.BirthDate, M.HouseStreet, M.Barangay, M.Town, M.Province FROM PATIENT_DATA..tbOutPatient O JOIN PATIENT_DATA..tbMaster M ON M.HospNum = O.HospNum LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = O.AccountNum"
       " WHERE UPPER(M.LastName)%1 >= ? AND UPPER(M.LastName)%1 < ? ORDER BY UPPER(M.LastName)%1, UPPER(M.FirstName)%1 LIMIT 500",
       {"CRUZA", "CRUZB"}},
      {"OutPatient/Number", {"spGlobal_RegisteredOPD", {"1", "1", "0123456B"}},
       "SELECT O.IdNum, M.LastName, M.FirstName, M.MiddleName, O.AdmDate, O.HospNum, O.AccountNum, K.Company, O.DcrDate, O.BillingDate, M.CivilStatus, M.Sex, M.BirthDate, M.HouseStreet, M.Barangay, M.Town, M.Province FROM PATIENT_DATA..tbOutPatient O JOIN PATIENT_DATA..tbMaster M ON M.HospNum = O.HospNum LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = O.AccountNum WHERE O.IdNum = ?",
       {"0123456B"}},
      {"InPatient/LastNamePrefix", {"sp_Endo_getpatientbylastname", {"I", "TORRESK"}},
       "SELECT P.HospNum, P.IdNum, COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '') AS PatientName, P.BillingDate, P.DcrDate, CASE WHEN P.CashBasis = 1 THEN 'Not Okey' ELSE 'Okey' END AS CreditStatus, K.Company FROM PATIENT_DATA..tbPatient P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = P.AccountNum"
       " WHERE UPPER(M.LastName)%1 >= ? AND UPPER(M.LastName)%1 < ? ORDER BY UPPER(M.LastName)%1, UPPER(M.FirstName)%1 LIMIT 500",
       {"TORRESK", "TORRESL"}},
      {"InPatient/LastAndFirstName", {"sp_Endo_getpatientbyfirstname", {"I", "TORRESK", "A"}},
       "SELECT P.HospNum, P.IdNum, COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '') AS PatientName, P.BillingDate, P.DcrDate, CASE WHEN P.CashBasis = 1 THEN 'Not Okey' ELSE 'Okey' END AS CreditStatus, K.Company FROM PATIENT_DATA..tbPatient P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = P.AccountNum"
       " WHERE UPPER(M.LastName)%1 >= ? AND UPPER(M.LastName)%1 < ? AND UPPER(M.FirstName)%1 >= ? AND UPPER(M.FirstName)%1 < ?"
       " ORDER BY UPPER(M.LastName)%1, UPPER(M.FirstName)%1 LIMIT 500",
       {"TORRESK", "TORRESL", "A", "B"}},
      {"InPatient/AdmissionNumber", {"sp_Endo_getpatientbyidnum", {"I", "10100000"}},
       "SELECT P.HospNum, P.IdNum, COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '') AS PatientName, P.BillingDate, P.DcrDate, CASE WHEN P.CashBasis = 1 THEN 'Not Okey' ELSE 'Okey' END AS CreditStatus, K.Company FROM PATIENT_DATA..tbPatient P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = P.AccountNum WHERE P.IdNum = ?", {"10100000"}},
      {"InPatient/HospitalNumber", {"sp_Endo_getpatientbyhospnum", {"I", "B100000"}},
       "SELECT P.HospNum, P.IdNum, COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '') AS PatientName, P.BillingDate, P.DcrDate, CASE WHEN P.CashBasis = 1 THEN 'Not Okey' ELSE 'Okey' END AS CreditStatus, K.Company FROM PATIENT_DATA..tbPatient P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = P.AccountNum WHERE P.HospNum = ?"
       " ORDER BY P.AdmDate DESC LIMIT 500",
       {"B100000"}},
      {"Billed/LastNamePrefix", {"Radiology..spGlobal_BilledPatients", {"GARCIAQ"}},
       "SELECT P.HospNum, P.IdNum, M.LastName, M.FirstName, M.MiddleName, P.RoomID, P.AdmDate, P.DcrDate, M.Sex, M.CivilStatus, P.AccountNum, M.BirthDate, COALESCE(P.Age, 0) AS Age, M.HouseStreet, M.Barangay, M.Town, M.Province, K.Company, P.BillingDate FROM PATIENT_DATA..tbPatient P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = P.AccountNum WHERE P.BillingDate IS NOT NULL"
       " AND UPPER(M.LastName)%1 >= ? AND UPPER(M.LastName)%1 < ? ORDER BY UPPER(M.LastName)%1, UPPER(M.FirstName)%1 LIMIT 500",
       {"GARCIAQ", "GARCIAR"}},
      {"Browser/LastNamePrefix", {"Clinical_Area..spEndo_GetPatient", {"I", "MENDOZAC", "", ""}},
       "SELECT P.HospNum, P.IdNum, COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '') AS PatientName, P.AdmDate, P.DcrDate, P.BillingDate FROM PATIENT_DATA..tbPatient P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum"
       " WHERE UPPER(M.LastName)%1 >= ? AND UPPER(M.LastName)%1 < ? ORDER BY UPPER(M.LastName)%1, UPPER(M.FirstName)%1 LIMIT 500",
       {"MENDOZAC", "MENDOZAD"}},
      {"Browser/HospitalNumber", {"Clinical_Area..spEndo_GetPatient", {"I", "", "B100000", ""}},
       "SELECT P.HospNum, P.IdNum, COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '') AS PatientName, P.AdmDate, P.DcrDate, P.BillingDate FROM PATIENT_DATA..tbPatient P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum"
       " WHERE P.HospNum = ? ORDER BY P.AdmDate DESC LIMIT 500",
       {"B100000"}},
      {"Browser/Latest", {"Clinical_Area..spEndo_GetPatient", {"O", "", "", ""}},
       "SELECT P.HospNum, P.IdNum, COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '') AS PatientName, P.AdmDate, P.DcrDate, P.BillingDate FROM PATIENT_DATA..tbOutPatient P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum"
       " ORDER BY P.AdmDate DESC LIMIT 500",
       {}},
  };
  return s;
}

void runProcedure(benchmark::State& state, bool pg, size_t i) {
  sql::Connection& c = backend(pg);
  const Search& s = searches()[i];
  size_t rows = 0;
  for (auto _ : state) rows = s.call.run(c).size();
  state.counters["rows"] = double(rows);
}

void runByHand(benchmark::State& state, bool pg, size_t i) {
  sql::Connection& c = backend(pg);
  const Search& s = searches()[i];
  const QString text = QString::fromLatin1(s.hand).replace(QLatin1String("%1"), binary(c));
  size_t rows = 0;
  for (auto _ : state) rows = c.query(text, s.handParams).size();
  state.counters["rows"] = double(rows);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::vector<bool> backends{false};
  if (!qEnvironmentVariableIsEmpty("ENDO_BENCH_PG")) backends.push_back(true);
  for (bool pg : backends) {
    const std::string prefix = pg ? "PostgreSQL/" : "SQLite/";
    for (size_t i = 0; i < searches().size(); ++i) {
      const std::string name = prefix + searches()[i].name;
      benchmark::RegisterBenchmark((name + "/procedure").c_str(), runProcedure, pg, i)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((name + "/by_hand").c_str(), runByHand, pg, i)->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
