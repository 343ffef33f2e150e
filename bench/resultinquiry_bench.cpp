// The result inquiry at the fake hospital's scale (fakehospital.h: 200,000
// patients, 300,000 admissions, 300,000 visits, 20,000 walk-ins) with
// 1,000,000 radiology exams and 1,000,000 laboratory results spread over the
// stays: each log-book search (last-name prefix, with an apostrophe too,
// hospital number of a patient and of a walk-in, admission and charge-slip
// number, radiology and laboratory) and the exam lists through
// the program's procedure, beside the very statement the procedure ran,
// prepared once by hand (handsession.h). Each should stay under 20 ms on
// an index; the plans are printed first.
// Run: bench_resultinquiry; ENDO_BENCH_PG=postgresql://... adds a PostgreSQL
// run in the same run.
#include "server/database.h"

#include "batchinsert.h"
#include "benchenvironment.h"
#include "fakehospital.h"
#include "handbackend.h"
#include "platform/sql/transaction.h"
#include "recordedstatements.h"
#include "statementplan.h"
#include "timeratio.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kExams = 1000000;

struct StayRow {
  QString idNum, hospNum;
};

// Every stay the hospital has: admissions, visits and walk-ins.
std::vector<StayRow> stays(sql::Connection& c) {
  std::vector<StayRow> out;
  for (const char* statement : {"SELECT IdNum, HospNum FROM PATIENT_DATA..tbPatient ORDER BY IdNum",
                                "SELECT IdNum, HospNum FROM PATIENT_DATA..tbOutPatient ORDER BY IdNum",
                                "SELECT HospNum AS IdNum, HospNum FROM PATIENT_DATA..tbCashPatient ORDER BY HospNum"})
    for (const sql::Record& r : c.query(QString::fromLatin1(statement)))
      out.push_back({r.text(QStringLiteral("IdNum")), r.text(QStringLiteral("HospNum"))});
  return out;
}

// Exam i's stay: the stays in turn, so every stay has an exam or two.
const StayRow& stayOf(const std::vector<StayRow>& all, int i) { return all[size_t(i) % all.size()]; }

void fill(sql::Connection& c) {
  fake::fillHospital(c);
  if (c.first(QStringLiteral("SELECT RequestNum FROM RADIOLOGY..tbRadioResult LIMIT 1"))) return;
  const std::vector<StayRow> all = stays(c);
  sql::Transaction tx(c);
  // A few names with an apostrophe: in the master as typed, among the
  // walk-ins with the back-quote their boxes write for one.
  for (int i = 0; i < 40; ++i)
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = ? WHERE HospNum = ?"),
              {QStringLiteral("O'BRIEN"), fake::hospitalNumber(i * 4999)});
  for (int i = 0; i < 10; ++i)
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbCashPatient SET LastName = ? WHERE HospNum = ?"),
              {QStringLiteral("O`BRIEN"), fake::walkInNumber(i * 1999)});
  const QDateTime start(QDate(2025, 1, 1), QTime(8, 0));
  const char* depts[] = {"XR", "US", "CT"};
  bench::insertBatched(c,
                       QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (DepartmentID, RequestNum, HospNum, IdNum, ExamCode, ExamName,"
                                      " RefNum, ORNumber, RequestDate, ExamDate, ResultDate, Interpretation) VALUES "),
                       12, kExams, [&](int i) {
                         const StayRow& s = stayOf(all, i);
                         const QDateTime at = start.addSecs(qint64(i) * 40);
                         return QVariantList{QString::fromLatin1(depts[i % 3]),
                                             QStringLiteral("R%1").arg(i),
                                             s.hospNum,
                                             s.idNum,
                                             QStringLiteral("XR%1").arg(i % 30),
                                             QStringLiteral("CHEST PA"),
                                             QStringLiteral("CR%1").arg(i / 2),
                                             QStringLiteral("OR%1").arg(i / 2),
                                             at,
                                             at.addSecs(1800),
                                             at.addSecs(3600),
                                             QStringLiteral("NORMAL.")};
                       });
  bench::insertBatched(c,
                       QStringLiteral("INSERT INTO LABORATORY..tbLabResult (RequestNum, ChargeSlip, ORNum, HospNum, IdNum, SectionName,"
                                      " LabExamID, LabExam, Result, ResultDate) VALUES "),
                       10, kExams, [&](int i) {
                         const StayRow& s = stayOf(all, i);
                         return QVariantList{QStringLiteral("L%1").arg(i),
                                             QStringLiteral("CL%1").arg(i / 3),
                                             QStringLiteral("OL%1").arg(i / 3),
                                             s.hospNum,
                                             s.idNum,
                                             QStringLiteral("HEMATOLOGY"),
                                             QStringLiteral("LB%1").arg(i % 40),
                                             QStringLiteral("EXAM %1").arg(i % 40),
                                             i % 11 ? QVariant(QString::number(i % 97)) : QVariant(),
                                             start.addSecs(qint64(i) * 40)};
                       });
  tx.commit();
  bench::refreshStatistics(c, {"laboratory.tbLabResult", "radiology.tbRadioResult", "patient_data.tbMaster", "patient_data.tbCashPatient"});
}

using Backend = bench::HandBackend;
std::unique_ptr<Backend> g_backends[2];

Backend& backend(bool pg) {
  return bench::handBackend(g_backends[pg ? 1 : 0], pg, fill, pg ? QStringLiteral("inquiry-pg") : QStringLiteral("inquiry-lite"),
                            {QStringLiteral("PATIENT_DATA"), QStringLiteral("LABORATORY"), QStringLiteral("RADIOLOGY")});
}

// A search as the screens call it.
struct Search {
  const char* name;
  QString procedure;
  QVariantList args;
};

// A kept database filled by another benchmark or an older version of this
// one has result rows, so the fill left it, but not the exams looked for.
[[noreturn]] void refuseKeptDatabase(bool pg) {
  qFatal("The kept %s database lacks the exams this program fills (another program or version filled it): give it a database of"
         " its own",
         pg ? "PostgreSQL" : "SQLite");
}

std::vector<Search> searches(bool pg) {
  Backend& b = backend(pg);
  // Late in the exams: an admission's x-ray (the stays run admissions,
  // visits, walk-ins) and a visit's laboratory result, their patients and slips.
  const int admissionExam = kExams - 100009, visitExam = kExams - 7;  // exam i is in section i % 3: 0 x-ray
  const auto radio = b.conn->first(QStringLiteral("SELECT HospNum, IdNum, RefNum FROM RADIOLOGY..tbRadioResult WHERE RequestNum = ?"),
                                   {QStringLiteral("R%1").arg(admissionExam)});
  const auto lab = b.conn->first(QStringLiteral("SELECT HospNum, IdNum, ChargeSlip FROM LABORATORY..tbLabResult WHERE RequestNum = ?"),
                                 {QStringLiteral("L%1").arg(visitExam)});
  if (!radio || !lab || radio->text(QStringLiteral("RefNum")).isEmpty() || lab->text(QStringLiteral("ChargeSlip")).isEmpty())
    refuseKeptDatabase(pg);
  const QString hosp = radio->text(QStringLiteral("HospNum")), adm = radio->text(QStringLiteral("IdNum"));
  const QString slip = radio->text(QStringLiteral("RefNum")), labSlip = lab->text(QStringLiteral("ChargeSlip"));
  const QString labHosp = lab->text(QStringLiteral("HospNum")), labAdm = lab->text(QStringLiteral("IdNum"));
  // A walk-in's x-ray (the stays after every admission and visit): its number has a letter.
  const int walkInExam = fake::kAdmissions + fake::kVisits + 3;
  const auto walkIn = b.conn->first(QStringLiteral("SELECT HospNum FROM RADIOLOGY..tbRadioResult WHERE RequestNum = ?"),
                                    {QStringLiteral("R%1").arg(walkInExam)});
  if (!walkIn) refuseKeptDatabase(pg);
  const QString walkInHosp = walkIn->text(QStringLiteral("HospNum"));
  const QString radioBook = QStringLiteral("RADIOLOGY..spRadio_LoadPatientsLogBook"),
                labBook = QStringLiteral("LABORATORY..sp_LabLoadPatients_WithExam2");
  // Charge slip, official receipt, last name, hospital number, admission number, patient type, department.
  const auto r = [&](const QString& s, const QString& name, const QString& h, const QString& a, const char* type) {
    return QVariantList{s, QString(), name, h, a, QString::fromLatin1(type), QStringLiteral("XR")};
  };
  // Last name, hospital number, admission number, patient type, charge slip.
  const auto l = [&](const QString& name, const QString& h, const QString& a, const char* type, const QString& s) {
    return QVariantList{name, h, a, QString::fromLatin1(type), s};
  };
  return {
      {"XrayByName", radioBook, r({}, QStringLiteral("GARC"), {}, {}, "0")},
      {"XrayByRareName", radioBook, r({}, QStringLiteral("BALU"), {}, {}, "3")},
      {"XrayByHospital", radioBook, r({}, {}, hosp, {}, "0")},
      {"XrayByAdmission", radioBook, r({}, {}, {}, adm, "0")},
      {"XrayByChargeSlip", radioBook, r(slip, {}, {}, {}, "3")},
      {"XrayByWalkIn", radioBook, r({}, {}, walkInHosp, {}, "3")},
      {"XrayByApostropheName", radioBook, r({}, QStringLiteral("O'BR"), {}, {}, "3")},
      {"LabByApostropheName", labBook, l(QStringLiteral("O'BR"), {}, {}, "3", {})},
      {"LabByName", labBook, l(QStringLiteral("GARC"), {}, {}, "3", {})},
      {"LabByHospital", labBook, l({}, labHosp, {}, "1", {})},
      {"LabByAdmission", labBook, l({}, {}, labAdm, "3", {})},
      {"LabByChargeSlip", labBook, l({}, {}, {}, "3", labSlip)},
      {"XrayExams", QStringLiteral("RADIOLOGY..spRadio_GetResultByPatient"), {QStringLiteral("XR"), hosp}},
      {"XrayExamsOfAWalkIn", QStringLiteral("RADIOLOGY..spRadio_GetResultByPatient"), {QStringLiteral("XR"), walkInHosp}},
      {"LabExams", QStringLiteral("PATIENT_DATA..sp_AOPD_ViewLabExams"), {labAdm}},
  };
}

// The one statement the procedure runs, as it ran it.
bench::SeenStatement statementOf(sql::Connection& c, const Search& s) {
  const std::vector<bench::SeenStatement> seen = bench::statementsOf(c, [&] { c.call(s.procedure, s.args); });
  if (seen.empty()) qFatal("%s ran no statement", s.name);
  return seen.back();
}

void runOurs(benchmark::State& state, bool pg, Search s) {
  Backend& b = backend(pg);
  size_t rows = 0;
  for (auto _ : state) rows = b.conn->call(s.procedure, s.args).size();
  state.counters["rows"] = double(rows);
}

void runByHand(benchmark::State& state, bool pg, Search s) {
  Backend& b = backend(pg);
  const bench::SeenStatement ran = statementOf(*b.conn, s);
  // On SQLite on the program's own database handle, whose side carries the
  // upper-case function the name ranges use; on the server on the hand
  // side's own session.
  const std::unique_ptr<bench::HandSession> own = pg ? nullptr : bench::handSessionBeside(*b.conn);
  bench::HandQuery q(own ? *own : *b.byHand, b.conn->dialect(), ran.text);
  size_t rows = 0;
  for (auto _ : state) rows = q.run(ran.params);
  state.counters["rows"] = double(rows);
}

void printPlans(bool pg) {
  Backend& b = backend(pg);
  for (const Search& s : searches(pg)) {
    const bench::SeenStatement ran = statementOf(*b.conn, s);
    std::printf("%s plan of %s: %s\n", pg ? "PostgreSQL" : "SQLite", s.name,
                qPrintable(bench::plan(*b.conn, b.conn->dialect().rewrite(ran.text), ran.params)));
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  bench::zoneFromSystem();
  QCoreApplication app(argc, argv);
  const std::vector<bool> backends = bench::backendsFromEnvironment();
  for (bool pg : backends) printPlans(pg);
  for (bool pg : backends) {
    const std::string side = pg ? "PostgreSQL/" : "SQLite/";
    for (const Search& s : searches(pg)) {
      benchmark::RegisterBenchmark((side + s.name + "/ours").c_str(), runOurs, pg, s)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((side + s.name + "/by_hand").c_str(), runByHand, pg, s)->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchsupport::TimeRatioReporter reporter("ours", "by_hand");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (auto& b : g_backends) bench::releaseHandBackend(b);
  return 0;
}
