// Cash assessments: saving a 20-line assessment against the same statements
// by hand in one transaction, and the assessment status list over 100,000
// assessment lines (empty search: the newest 500 assessments; a name prefix;
// an admission number) against the same query by hand. Each list query's plan
// is printed first, to show it reads an index. Run: bench_assessment;
// ENDO_BENCH_PG=postgresql://... adds a PostgreSQL run.
#include "benchenvironment.h"
#include "benchserver.h"
#include "billing/assessmentsave.h"
#include "core/appstate.h"
#include "platform/sql/transaction.h"
#include "requests/requestgrid.h"
#include "server/database.h"
#include "server/registry.h"

#include "batchinsert.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <random>

namespace {

constexpr int kLines = 100000;  // about 33,000 assessments of three lines
constexpr int kSaveLines = 20;

const char* kSurnames[] = {"SANTOS",   "REYES",  "CRUZ",       "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES",  "TOMAS",   "ANDRADA",
                           "CASTILLO", "FLORES", "VILLANUEVA", "RAMOS",    "CASTRO", "RIVERA", "AQUINO",  "NAVARRO", "SALAZAR", "MERCADO"};

void fill(sql::Connection& c) {
  if (c.first(QStringLiteral("SELECT AssessID FROM BILLING..tbCashAssessment WHERE RefNum = 'EY1' LIMIT 1"))) return;
  std::mt19937 rnd(11);
  const auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
  const QDateTime base(QDate(2024, 1, 1), QTime(8, 0));
  const char* statuses[] = {"", "1", "R", ""};
  sql::Transaction tx(c);
  int assessment = 0, patient = 0, status = 0;
  QString name;
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, AssessDate, RequestNum, Code, Amount,"
                     " UserID, RefNum, RevenueId, SectionID, RequestDoctorID, Quantity, RequestDoctor, RecordStatus) VALUES "),
      15, kLines, [&](int i) {
        if (i % 3 == 0) {
          ++assessment;
          patient = assessment % 20000;
          status = pick(4);
          name = QString::fromLatin1(kSurnames[patient % std::size(kSurnames)]) + QLatin1Char(char('A' + patient % 26)) +
                 QStringLiteral(", ANA");
        }
        const QString id = patient % 2 ? QString::number(26000000 + patient) : QStringLiteral("%1B").arg(26000000 + patient);
        return QVariantList{QStringLiteral("P%1").arg(patient),
                            id,
                            name,
                            base.addSecs(qint64(i) * 60),
                            QStringLiteral("EY%1").arg(i + 1),
                            QStringLiteral("E%1").arg(i % 40, 3, 10, QLatin1Char('0')),
                            4500,
                            QStringLiteral("1001"),
                            QStringLiteral("EY%1").arg(assessment),
                            QStringLiteral("EY"),
                            QStringLiteral("EY"),
                            QStringLiteral("D01"),
                            1,
                            QStringLiteral("DR. JOSE RIZAL"),
                            QString::fromLatin1(statuses[status])};
      });
  c.execute(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET assessmentnum = ?, RequestNum = ?"), {assessment, kLines});
  tx.commit();
  bench::refreshStatistics(c, {"billing.tbcashassessment"});
}

// Closed by main before the program ends, while the SQL drivers are there.
std::unique_ptr<QTemporaryDir> dir;
std::unique_ptr<sql::Connection> g_lite, g_server;
std::map<sql::Connection*, std::unique_ptr<core::AppState>> apps;

sql::Connection& backend(bool pg) {
  std::unique_ptr<sql::Connection>& conn = pg ? g_server : g_lite;
  if (!conn) {
    if (pg) {
      conn = server::openHospital(bench::ownServer(), {.demoDataWhenNew = false});
    } else {
      dir = std::make_unique<QTemporaryDir>();
      conn = server::openHospital(sql::ConnectionInfo::parse(dir->path()), {.demoDataWhenNew = false});
    }
    fill(*conn);
  }
  return *conn;
}

core::AppState& appOn(sql::Connection& c) {
  auto& app = apps[&c];
  if (!app) {
    app = std::make_unique<core::AppState>();
    app->conEndo = &c;
    app->SectionCode = app->DeptRevenueID = QStringLiteral("EY");
  }
  return *app;
}

requests::RequestGrid& twentyLines() {
  static requests::RequestGrid grid;
  if (grid.Rows() < kSaveLines) {
    grid.Initialize_PackageGrid(requests::Screen::Assessment);
    grid.setRows(kSaveLines + 1);
    for (int r = 1; r <= kSaveLines; ++r) {
      grid.setTextMatrix(r, requests::col::Department, r % 4 ? QStringLiteral("EY") : QStringLiteral("PH"));
      grid.setTextMatrix(r, requests::col::Code, QStringLiteral("C%1").arg(r));
      grid.setTextMatrix(r, requests::col::Price, QStringLiteral("1500.00"));
      grid.setTextMatrix(r, requests::col::Quantity, QStringLiteral("2"));
      grid.setTextMatrix(r, requests::col::Amount, QStringLiteral("3000.00"));
    }
  }
  return grid;
}

billing::AssessmentInput patient() {
  return {QStringLiteral("P1"),  QStringLiteral("26000001"),      QStringLiteral("SANTOS"), QStringLiteral("ANA"), QString(),
          QStringLiteral("D01"), QStringLiteral("DR. JOSE RIZAL")};
}

void saveOurs(benchmark::State& state, bool pg) {
  sql::Connection& c = backend(pg);
  core::AppState& app = appOn(c);
  for (auto _ : state) benchmark::DoNotOptimize(billing::AssessmentSave(app, patient()).save(twentyLines()));
}

void saveByHand(benchmark::State& state, bool pg) {
  sql::Connection& c = backend(pg);
  const billing::AssessmentInput in = patient();
  for (auto _ : state) {
    sql::Transaction tx(c);
    const auto n = c.first(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET assessmentnum = assessmentnum + 1 RETURNING assessmentnum"));
    const QString ref = QStringLiteral("EY") + n->text(QStringLiteral("assessmentnum"));
    const QDateTime now = tx.save().now();
    for (int r = 1; r <= kSaveLines; ++r) {
      const QString code = QStringLiteral("C%1").arg(r);
      c.query(
          QStringLiteral(
              "SELECT AssessID FROM BILLING..tbCashAssessment WHERE RefNum = ? AND Code = ? AND (RevenueId = ? OR SectionID = ?) LIMIT 1"),
          {ref, code, QStringLiteral("EY"), QStringLiteral("EY")});
      const auto m = c.first(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET RequestNum = RequestNum + 1 RETURNING RequestNum"));
      c.execute(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, AssessDate, RequestNum, Code, Amount,"
                               " UserID, RefNum, RevenueId, SectionID, RequestDoctorID, Quantity, RequestDoctor, RecordStatus)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
                {in.hospNum, in.idNum, in.patientName(), now, QString(QStringLiteral("EY") + m->text(QStringLiteral("RequestNum"))), code,
                 QStringLiteral("3000"), QString(), ref, r % 4 ? QStringLiteral("EY") : QStringLiteral("PH"), QStringLiteral("EY"),
                 in.doctorId, 2, in.doctorName});
      c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbUserLogs (Module, UserID, LogText, LogDate) VALUES (?, ?, ?, ?)"),
                {QStringLiteral("EY"), QString(),
                 QString(QStringLiteral("Save Assessment for Patient: SANTOS(  - ") + code + QStringLiteral(" ) ")), now});
    }
    tx.commit();
  }
}

// The list by hand: the same columns and joins, written out per search.
const QString kColumns = QStringLiteral(
    "SELECT A.PatientName, A.Code, COALESCE(X.OtherRevenue, M.ItemName, '(PF) DR. ' || D.LastName || ', ' || D.FirstName, A.Code) AS Exam,"
    " A.Quantity, A.RefNum, A.Amount, CASE WHEN A.RecordStatus = '1' THEN COALESCE(NULLIF(A.ORNumber, ''), 'PAID')"
    " WHEN A.RecordStatus IN ('R', 'X') THEN 'REVOKED' ELSE 'PENDING' END AS Status, A.RecordStatus, A.AssessID, A.IDNum,"
    " A.RevenueId, A.RequestDoctor");
const QString kJoins = QStringLiteral(
    " LEFT JOIN BUILD_FILE..tbCoOtherRevenue X ON X.OtherSectionID = A.RevenueId AND X.OtherRevenueID = A.Code"
    " LEFT JOIN INVENTORY..tbInvMaster M ON M.ItemID = A.Code LEFT JOIN BUILD_FILE..tbCoDoctor D ON A.RevenueId = 'MD' AND D.DoctorID = "
    "A.Code");

struct ListCase {
  const char* name;
  const char* search;
  QString hand;
  QVariantList params;
};

std::vector<ListCase> listCases(sql::Connection& c) {
  const bool pg = c.backend() == sql::Backend::PostgreSQL;
  const QString upper = pg ? QStringLiteral("UPPER(A.PatientName) COLLATE \"C\"") : QStringLiteral("unicode_upper(A.PatientName)");
  return {
      {"Newest",
       "",
       kColumns +
           QStringLiteral(" FROM (SELECT RefNum, MAX(AssessID) AS Newest FROM BILLING..tbCashAssessment WHERE SectionID = ?"
                          " GROUP BY RefNum ORDER BY Newest DESC LIMIT 500) N JOIN BILLING..tbCashAssessment A ON A.SectionID = ?"
                          " AND A.RefNum = N.RefNum") +
           kJoins + QStringLiteral(" ORDER BY N.Newest DESC, A.AssessID"),
       {QStringLiteral("EY"), QStringLiteral("EY")}},
      {"NamePrefix",
       "GARCIAF",
       kColumns + QStringLiteral(" FROM BILLING..tbCashAssessment A") + kJoins + QStringLiteral(" WHERE ") + upper +
           QStringLiteral(" >= ? AND ") + upper + QStringLiteral(" < ? AND A.SectionID = ? ORDER BY A.AssessID"),
       {QStringLiteral("GARCIAF"), QStringLiteral("GARCIAG"), QStringLiteral("EY")}},
      {"AdmissionNumber",
       "26000125",
       kColumns + QStringLiteral(" FROM BILLING..tbCashAssessment A") + kJoins +
           QStringLiteral(" WHERE A.IDNum = ? AND A.SectionID = ? ORDER BY A.AssessID"),
       {QStringLiteral("26000125"), QStringLiteral("EY")}},
  };
}

void listOurs(benchmark::State& state, bool pg, size_t i) {
  sql::Connection& c = backend(pg);
  const ListCase k = listCases(c)[i];
  size_t rows = 0;
  for (auto _ : state)
    rows = c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_AssessmentStatus"), {QStringLiteral("EY"), QString::fromLatin1(k.search)}).size();
  state.counters["rows"] = double(rows);
}

void listByHand(benchmark::State& state, bool pg, size_t i) {
  sql::Connection& c = backend(pg);
  const ListCase k = listCases(c)[i];
  size_t rows = 0;
  for (auto _ : state) rows = c.query(k.hand, k.params).size();
  state.counters["rows"] = double(rows);
}

// The bench's own constants written into the text, for the plan (PostgreSQL
// does not prepare an EXPLAIN); never input.
QString withLiterals(QString text, const QVariantList& params) {
  for (const QVariant& v : params) text.replace(text.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + v.toString() + QLatin1Char('\''));
  return text;
}

void printPlans(bool pg) {
  sql::Connection& c = backend(pg);
  std::vector<ListCase> plans = listCases(c);
  // The list's own two steps for the newest assessments (by hand: one GROUP BY).
  plans[0] = {"Newest (page of newest lines)",
              "",
              QStringLiteral("SELECT RefNum, AssessID FROM BILLING..tbCashAssessment WHERE SectionID = ? AND AssessID < ?"
                             " ORDER BY SectionID DESC, AssessID DESC LIMIT 2000"),
              {QStringLiteral("EY"), QStringLiteral("90000")}};
  plans.push_back({"Newest (lines of the numbers)",
                   "",
                   kColumns + QStringLiteral(" FROM BILLING..tbCashAssessment A") + kJoins +
                       QStringLiteral(" WHERE A.SectionID = ? AND A.RefNum IN (?, ?, ?) ORDER BY A.AssessID"),
                   {QStringLiteral("EY"), QStringLiteral("EY100"), QStringLiteral("EY101"), QStringLiteral("EY102")}});
  for (const ListCase& k : plans) {
    std::printf("%s plan of %s:\n", pg ? "PostgreSQL" : "SQLite", k.name);
    const QString explain = pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ");
    for (const sql::Record& r : c.query(explain + withLiterals(k.hand, k.params)))
      std::printf("  %s\n", qPrintable(r.value(r.count() - 1).toString()));
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::vector<bool> backends = bench::backendsFromEnvironment();
  for (bool pg : backends) printPlans(pg);
  const char* names[] = {"Newest", "NamePrefix", "AdmissionNumber"};
  for (bool pg : backends) {
    const std::string db = pg ? "PostgreSQL/" : "SQLite/";
    benchmark::RegisterBenchmark((db + "Save20Lines/ours").c_str(), saveOurs, pg)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((db + "Save20Lines/by_hand").c_str(), saveByHand, pg)->Unit(benchmark::kMillisecond);
    for (size_t i = 0; i < std::size(names); ++i) {
      benchmark::RegisterBenchmark((db + "Status" + names[i] + "/ours").c_str(), listOurs, pg, i)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((db + "Status" + names[i] + "/by_hand").c_str(), listByHand, pg, i)->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  apps.clear();
  g_lite.reset();
  g_server.reset();
  return 0;
}
