// The result pages' loaders of the clinical screen at the fake hospital's
// scale (fakehospital.h: 200,000 patients, 300,000 admissions), with
// 1,000,000 rows in each result table (laboratory, radiology, heart station,
// rehabilitation/nuclear/pulmonary): each loader through the program (its
// procedure or component on the program's connection) beside the same
// statement by hand, plain QSqlQuery prepared once. Each should stay under
// 20 ms on an index; the plans are printed first.
// Run: bench_resultpages; ENDO_BENCH_PG=postgresql://... adds a PostgreSQL
// run in the same run.
#include "components/clsresults.h"
#include "server/database.h"

#include "batchinsert.h"
#include "fakehospital.h"
#include "handbackend.h"
#include "timeratio.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kRows = 1000000;
// Results go to the admissions in turn, a stay's rows together.
constexpr int kPerStay = 5;
// A stay among those the rows reach (rows / kPerStay stays).
const int kStayIndex = kRows / kPerStay - 15;
const QString kStay = fake::admissionNumber(kStayIndex);
const QString kPatient = fake::hospitalNumber(kStayIndex % fake::kPatients);

int stayOf(int row) { return (row / kPerStay) % fake::kAdmissions; }

void fill(sql::Connection& c) {
  fake::fillHospital(c);
  if (c.first(QStringLiteral("SELECT ResultID FROM LABORATORY..tbLabResult LIMIT 1"))) return;
  sql::Transaction tx(c);
  const QDateTime start(QDate(2025, 1, 1), QTime(8, 0));
  const char* sections[] = {"HEMATOLOGY", "BLOOD CHEMISTRY", "SEROLOGY", "CLINICAL MICROSCOPY"};
  bench::insertBatched(c, QStringLiteral("INSERT INTO LABORATORY..tbLabResult (RequestNum, ChargeSlip, HospNum, IdNum, SectionName, LabExamID,"
                                         " LabExam, NormalValue, Result, ResultDate) VALUES "),
                       10, kRows, [&](int i) {
                         const int stay = stayOf(i);
                         return QVariantList{QStringLiteral("L%1").arg(i), QStringLiteral("C%1").arg(i / 3), fake::hospitalNumber(stay % fake::kPatients),
                                             fake::admissionNumber(stay), QString::fromLatin1(sections[i % 4]), QStringLiteral("LB%1").arg(i % 40),
                                             QStringLiteral("EXAM %1").arg(i % 40), QStringLiteral("1 - 10"), QString::number(i % 97 / 10.0),
                                             start.addSecs(qint64(i) * 40)};
                       });
  const char* depts[] = {"XR", "US", "CT"};
  bench::insertBatched(c, QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (DepartmentID, RequestNum, HospNum, IdNum, ExamName, RequestDate,"
                                         " ResultDate, Interpretation, RadiologistID) VALUES "),
                       9, kRows, [&](int i) {
                         const int stay = stayOf(i);
                         return QVariantList{QString::fromLatin1(depts[i % 3]), QStringLiteral("R%1").arg(i), fake::hospitalNumber(stay % fake::kPatients),
                                             fake::admissionNumber(stay), QStringLiteral("CHEST PA"), start.addSecs(qint64(i) * 40),
                                             start.addSecs(qint64(i) * 40 + 3600), QStringLiteral("NORMAL CHEST."), QStringLiteral("D1")};
                       });
  bench::insertBatched(c, QStringLiteral("INSERT INTO STATION..tbNurseHeartResult (RequestNum, HospNum, IdNum, ExamName, Form, TransDate, ResultDate,"
                                         " AttnDoctor, Cardiologist) VALUES "),
                       9, kRows, [&](int i) {
                         const int stay = stayOf(i);
                         return QVariantList{QStringLiteral("H%1").arg(i), fake::hospitalNumber(stay % fake::kPatients), fake::admissionNumber(stay),
                                             QStringLiteral("12-LEAD ECG"), QStringLiteral("D"), start.addSecs(qint64(i) * 40),
                                             start.addSecs(qint64(i) * 40 + 3600), QStringLiteral("D1"), QStringLiteral("D2")};
                       });
  const char* others[] = {"PT", "NU", "PA"};
  bench::insertBatched(c, QStringLiteral("INSERT INTO STATION..tbNurseDeptResult (DeptCode, RefNum, RequestNum, HospNum, IdNum, ExamName, TransDate,"
                                         " ResultDate, DoctorID, Interpretation) VALUES "),
                       10, kRows, [&](int i) {
                         const int stay = stayOf(i);
                         return QVariantList{QString::fromLatin1(others[i % 3]), QStringLiteral("F%1").arg(i), QStringLiteral("Q%1").arg(i),
                                             fake::hospitalNumber(stay % fake::kPatients), fake::admissionNumber(stay), QStringLiteral("SPIROMETRY"),
                                             start.addSecs(qint64(i) * 40), start.addSecs(qint64(i) * 40 + 3600), QStringLiteral("D1"),
                                             QStringLiteral("NORMAL.")};
                       });
  tx.commit();
  if (c.backend() == sql::Backend::PostgreSQL) {
    for (const char* t : {"laboratory.tbLabResult", "radiology.tbRadioResult", "station.tbNurseHeartResult", "station.tbNurseDeptResult"})
      c.execute(QStringLiteral("VACUUM ANALYZE ") + QString::fromLatin1(t));
  } else {
    c.execute(QStringLiteral("ANALYZE"));
  }
}

using Backend = bench::HandBackend;
std::unique_ptr<Backend> g_backends[2];

Backend& backend(bool pg) {
  return bench::handBackend(g_backends[pg ? 1 : 0], pg, fill, pg ? QStringLiteral("resultpages-pg") : QStringLiteral("resultpages-lite"),
                            {QStringLiteral("PATIENT_DATA"), QStringLiteral("BUILD_FILE"), QStringLiteral("STATION"), QStringLiteral("LABORATORY"),
                             QStringLiteral("RADIOLOGY"), QStringLiteral("PASSWORD")});
}

class HandQuery {
public:
  HandQuery(Backend& b, const QString& text) : m_q(b.byHand) {
    m_q.setForwardOnly(true);
    if (!m_q.prepare(b.conn->dialect().rewrite(text))) qFatal("prepare: %s", qPrintable(m_q.lastError().text()));
  }
  size_t run(const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) m_q.bindValue(i, params.at(i));
    if (!m_q.exec()) qFatal("by hand: %s", qPrintable(m_q.lastError().text()));
    size_t rows = 0;
    while (m_q.next()) {
      for (int i = 0; i < m_q.record().count(); ++i) benchmark::DoNotOptimize(m_q.value(i));
      ++rows;
    }
    return rows;
  }

private:
  QSqlQuery m_q;
};

// A page: the program's call and the same statement by hand.
struct Page {
  const char* name;
  const char* procedure;  // empty: the results component
  bool byPatient;
  QString statement;
  QVariantList handParams;
};

const QString kRadiology = QStringLiteral(
    "SELECT R.RequestNum, R.ExamName, R.RequestDate, R.ResultDate, D.LastName, D.FirstName, D.MiddleName, R.Interpretation, R.IdNum"
    " FROM RADIOLOGY..tbRadioResult R LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = R.RadiologistID"
    " WHERE R.HospNum = ? AND R.DepartmentID = ? ORDER BY R.ResultDate, R.RequestNum");
const QString kDept = QStringLiteral(
    "SELECT R.RequestNum, R.ExamName, R.TransDate, R.ResultDate, D.LastName, D.FirstName, D.MiddleName, R.Interpretation"
    " FROM STATION..tbNurseDeptResult R LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = R.DoctorID"
    " WHERE R.IdNum = ? AND R.DeptCode = ? ORDER BY R.ResultDate, R.ResultID");

std::vector<Page> pages() {
  return {
      {"Xray", "Hemodialysis..spkidney_getxray", true, kRadiology, {kPatient, QStringLiteral("XR")}},
      {"Ultrasound", "Hemodialysis..spkidney_getultra", true, kRadiology, {kPatient, QStringLiteral("US")}},
      {"CT", "Hemodialysis..spKidney_GetCT", true, kRadiology, {kPatient, QStringLiteral("CT")}},
      {"LabList", "", false,
       QStringLiteral("SELECT RequestNum, ResultDate, LabExamID, LabExam, SectionName, ChargeSlip AS Reference FROM LABORATORY..tbLabResult"
                      " WHERE IdNum = ? ORDER BY ResultDate, ResultID"),
       {kStay}},
      {"LabMatrix", "STATION..sp_Nurse_GetPatient_LabResult_NormalValues", false,
       QStringLiteral("SELECT SectionName, LabExam, NormalValue, ResultDate, Result, LabExamID FROM LABORATORY..tbLabResult WHERE IdNum = ?"
                      " ORDER BY SectionName, LabExam, ResultDate, ResultID"),
       {kStay}},
      {"Heart", "STATION..Nurse_GetHrt", false,
       QStringLiteral("SELECT RequestNum, ExamName, TransDate, ResultDate, Form, AttnDoctor, Cardiologist FROM STATION..tbNurseHeartResult"
                      " WHERE IdNum = ? ORDER BY TransDate, RequestNum"),
       {kStay}},
      {"Rehabilitation", "STATION..Nurse_GetPT", false, kDept, {kStay, QStringLiteral("PT")}},
      {"Nuclear", "STATION..Nurse_GetNuclear", false, kDept, {kStay, QStringLiteral("NU")}},
      {"Pulmonary", "STATION..Nurse_GetPulmo", false, kDept, {kStay, QStringLiteral("PA")}},
  };
}

void runOurs(benchmark::State& state, bool pg, Page page) {
  Backend& b = backend(pg);
  Caspen::clsResults results(b.conn.get());
  size_t rows = 0;
  for (auto _ : state) {
    if (QString::fromLatin1(page.procedure).isEmpty())
      rows = results.GetResults(b.conn->connectionString(), kStay, Caspen::clsResults::kLaboratory).size();
    else
      rows = b.conn->call(QString::fromLatin1(page.procedure), {page.byPatient ? kPatient : kStay}).size();
  }
  state.counters["rows"] = double(rows);
}

void runByHand(benchmark::State& state, bool pg, Page page) {
  Backend& b = backend(pg);
  HandQuery q(b, page.statement);
  size_t rows = 0;
  for (auto _ : state) rows = q.run(page.handParams);
  state.counters["rows"] = double(rows);
}

void printPlans(bool pg) {
  Backend& b = backend(pg);
  for (const Page& p : pages()) {
    QString t = b.conn->dialect().rewrite(p.statement);
    // The bench's own numbers written in, for the plan; never input.
    for (const QVariant& v : p.handParams) t.replace(t.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + v.toString() + QLatin1Char('\''));
    QSqlQuery q(b.byHand);
    if (!q.exec((pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + t)) qFatal("plan: %s", qPrintable(q.lastError().text()));
    std::printf("%s plan of the %s page:\n", pg ? "PostgreSQL" : "SQLite", p.name);
    while (q.next()) std::printf("  %s\n", qPrintable(q.value(q.record().count() - 1).toString()));
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
  QCoreApplication app(argc, argv);
  std::vector<bool> backends{false};
  if (!qEnvironmentVariableIsEmpty("ENDO_BENCH_PG")) backends.push_back(true);
  for (bool pg : backends) printPlans(pg);
  for (bool pg : backends) {
    const std::string side = pg ? "PostgreSQL/" : "SQLite/";
    for (const Page& p : pages()) {
      benchmark::RegisterBenchmark((side + p.name + "/ours").c_str(), runOurs, pg, p)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((side + p.name + "/by_hand").c_str(), runByHand, pg, p)->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchsupport::TimeRatioReporter reporter("ours", "by_hand");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (auto& b : g_backends) bench::releaseHandBackend(b);
  return 0;
}
