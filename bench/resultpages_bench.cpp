// The result pages' loaders of the clinical screen at the fake hospital's
// scale (fakehospital.h: 200,000 patients, 300,000 admissions), with
// 1,000,000 rows in each result table (laboratory, radiology, heart station,
// rehabilitation/nuclear/pulmonary) and a long stay among them (a month of
// laboratory results, sixty in each other table): each page's loader
// through the program (the loader the result strip calls, the matrix build
// for the matrix) beside the very statements it ran, by hand, prepared
// once (handsession.h). Each should stay under 20 ms on an index; the
// plans are printed first.
// Run: bench_resultpages; ENDO_BENCH_PG=postgresql://... adds a PostgreSQL
// run in the same run.
#include "clinical/chart/clinicalcontext.h"
#include "clinical/results/labtabularformat.h"
#include "clinical/results/resultpage.h"
#include "components/clsresults.h"
#include "core/appstate.h"
#include "platform/sql/transaction.h"
#include "server/database.h"

#include "batchinsert.h"
#include "benchenvironment.h"
#include "fakehospital.h"
#include "recordedcases.h"

namespace {

// At five rows a stay, the million rows of each table reach admissions 0 to 199,999 of the
// 300,000; the others have no results.
constexpr int kRows = 1000000;
// Results go to the admissions in turn, a stay's rows together.
constexpr int kPerStay = 5;
// A stay among those the rows reach (rows / kPerStay stays).
const int kStayIndex = kRows / kPerStay - 15;
// Stay 199,985, whose ordinary rows are 999,925 to 999,929 in each table, close to the end of the
// load.
const QString kStay = fake::admissionNumber(kStayIndex);
// The same modulo as in the inserts, so the number belongs to the patient the stay's rows were
// written for.
const QString kPatient = fake::hospitalNumber(kStayIndex % fake::kPatients);
// Thirty days of forty laboratory exams make 1,200 rows, added to the five the stay already has.
constexpr int kLongLab = 30 * 40, kLongOther = 60;

// Rows 0 to 4 go to stay 0, rows 5 to 9 to stay 1. The modulo would wrap to the first admission
// only if kRows grew past 1,500,000.
int stayOf(int row) { return (row / kPerStay) % fake::kAdmissions; }

// The hospital comes first because the results refer to its patients and admissions. One
// laboratory row is enough of a check for all four tables, since they commit in one transaction.
void fill(sql::Connection& c) {
  fake::fillHospital(c);
  if (c.first(QStringLiteral("SELECT ResultID FROM LABORATORY..tbLabResult LIMIT 1"))) return;
  sql::Transaction tx(c);
  const QDateTime start(QDate(2025, 1, 1), QTime(8, 0));
  const char* sections[] = {"HEMATOLOGY", "BLOOD CHEMISTRY", "SEROLOGY", "CLINICAL MICROSCOPY"};
  // Exam and section stay paired because 40 is a multiple of 4: LB7 is in CLINICAL MICROSCOPY each
  // time. Results run from 0 to 9.6, so row 123 gets 26 / 10 = 2.6. At 40 seconds a row the table
  // covers about 463 days.
  bench::insertBatched(c,
                       QStringLiteral("INSERT INTO LABORATORY..tbLabResult (RequestNum, ChargeSlip, HospNum, IdNum, SectionName, LabExamID,"
                                      " LabExam, NormalValue, Result, ResultDate) VALUES "),
                       10, kRows, [&](int i) {
                         const int stay = stayOf(i);
                         return QVariantList{QStringLiteral("L%1").arg(i),
                                             QStringLiteral("C%1").arg(i / 3),
                                             fake::hospitalNumber(stay % fake::kPatients),
                                             fake::admissionNumber(stay),
                                             QString::fromLatin1(sections[i % 4]),
                                             QStringLiteral("LB%1").arg(i % 40),
                                             QStringLiteral("EXAM %1").arg(i % 40),
                                             QStringLiteral("1 - 10"),
                                             QString::number(i % 97 / 10.0),
                                             start.addSecs(qint64(i) * 40)};
                       });
  // Five rows in a row contain each of the three departments at least once, so a stay reached by
  // the load has something for each radiology page.
  const char* depts[] = {"XR", "US", "CT"};
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (DepartmentID, RequestNum, HospNum, IdNum, ExamName, RequestDate,"
                     " ResultDate, Interpretation, RadiologistID) VALUES "),
      9, kRows, [&](int i) {
        const int stay = stayOf(i);
        return QVariantList{
            QString::fromLatin1(depts[i % 3]),    QStringLiteral("R%1").arg(i),    fake::hospitalNumber(stay % fake::kPatients),
            fake::admissionNumber(stay),          QStringLiteral("CHEST PA"),      start.addSecs(qint64(i) * 40),
            start.addSecs(qint64(i) * 40 + 3600), QStringLiteral("NORMAL CHEST."), QStringLiteral("D1")};
      });
  // This table has no department column, so the heart page's stay has all 65 rows to itself: 5
  // ordinary and 60 added.
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO STATION..tbNurseHeartResult (RequestNum, HospNum, IdNum, ExamName, Form, TransDate, ResultDate,"
                     " AttnDoctor, Cardiologist) VALUES "),
      9, kRows, [&](int i) {
        const int stay = stayOf(i);
        return QVariantList{QStringLiteral("H%1").arg(i),
                            fake::hospitalNumber(stay % fake::kPatients),
                            fake::admissionNumber(stay),
                            QStringLiteral("12-LEAD ECG"),
                            QStringLiteral("D"),
                            start.addSecs(qint64(i) * 40),
                            start.addSecs(qint64(i) * 40 + 3600),
                            QStringLiteral("D1"),
                            QStringLiteral("D2")};
      });
  // One table serves three pages, told apart by this code: rehabilitation, nuclear and pulmonary.
  const char* others[] = {"PT", "NU", "PA"};
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO STATION..tbNurseDeptResult (DeptCode, RefNum, RequestNum, HospNum, IdNum, ExamName, TransDate,"
                     " ResultDate, DoctorID, Interpretation) VALUES "),
      10, kRows, [&](int i) {
        const int stay = stayOf(i);
        return QVariantList{QString::fromLatin1(others[i % 3]),
                            QStringLiteral("F%1").arg(i),
                            QStringLiteral("Q%1").arg(i),
                            fake::hospitalNumber(stay % fake::kPatients),
                            fake::admissionNumber(stay),
                            QStringLiteral("SPIROMETRY"),
                            start.addSecs(qint64(i) * 40),
                            start.addSecs(qint64(i) * 40 + 3600),
                            QStringLiteral("D1"),
                            QStringLiteral("NORMAL.")};
      });
  // The bench's stay is a long one besides: a month of forty exams a day in
  // the laboratory and sixty results in each other table, up to its results
  // above.
  const QDateTime admitted = start.addSecs(qint64(kStayIndex) * kPerStay * 40).addDays(-29);
  // The prefixes LL and CL differ from the L and C of the bulk rows, so the added results do not
  // reuse their numbers; RL, HL, FL and QL do the same below. The first day is 29 days before the
  // stay's ordinary rows, so the month ends on their day.
  bench::insertStayLabResults(c, QStringLiteral("LL"), QStringLiteral("CL"), kPatient, kStay, kLongLab, admitted);
  // Sixty rows over three departments are twenty each. With the ordinary rows, the stay has 21
  // x-rays, 22 ultrasounds and 22 CTs. They are ten hours apart, so the last falls in the 25th
  // day, before the ordinary rows.
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (DepartmentID, RequestNum, HospNum, IdNum, ExamName, RequestDate,"
                     " ResultDate, Interpretation, RadiologistID) VALUES "),
      9, kLongOther, [&](int i) {
        return QVariantList{QString::fromLatin1(depts[i % 3]),
                            QStringLiteral("RL%1").arg(i),
                            kPatient,
                            kStay,
                            QStringLiteral("CHEST PA"),
                            admitted.addSecs(qint64(i) * 36000),
                            admitted.addSecs(qint64(i) * 36000 + 3600),
                            QStringLiteral("NORMAL CHEST."),
                            QStringLiteral("D1")};
      });
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO STATION..tbNurseHeartResult (RequestNum, HospNum, IdNum, ExamName, Form, TransDate, ResultDate,"
                     " AttnDoctor, Cardiologist) VALUES "),
      9, kLongOther, [&](int i) {
        return QVariantList{QStringLiteral("HL%1").arg(i),
                            kPatient,
                            kStay,
                            QStringLiteral("12-LEAD ECG"),
                            QStringLiteral("D"),
                            admitted.addSecs(qint64(i) * 36000),
                            admitted.addSecs(qint64(i) * 36000 + 3600),
                            QStringLiteral("D1"),
                            QStringLiteral("D2")};
      });
  // Three times as many rows, so that each of the three departments gets sixty. The step is a
  // third of the 36,000 seconds used above, which spreads them over the same 25 days.
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO STATION..tbNurseDeptResult (DeptCode, RefNum, RequestNum, HospNum, IdNum, ExamName, TransDate,"
                     " ResultDate, DoctorID, Interpretation) VALUES "),
      10, kLongOther * 3, [&](int i) {
        return QVariantList{QString::fromLatin1(others[i % 3]),
                            QStringLiteral("FL%1").arg(i),
                            QStringLiteral("QL%1").arg(i),
                            kPatient,
                            kStay,
                            QStringLiteral("SPIROMETRY"),
                            admitted.addSecs(qint64(i) * 12000),
                            admitted.addSecs(qint64(i) * 12000 + 3600),
                            QStringLiteral("D1"),
                            QStringLiteral("NORMAL.")};
      });
  tx.commit();
  // Comes after the commit, when the tables hold all their rows, so that the planner's figures
  // describe the full load.
  bench::refreshStatistics(
      c, {"laboratory.tbLabResult", "radiology.tbRadioResult", "station.tbNurseHeartResult", "station.tbNurseDeptResult"});
}

using Backend = bench::HandBackend;
// Slot 0 is SQLite and slot 1 PostgreSQL, as in g_screens.
std::unique_ptr<Backend> g_backends[2];

// Hands over the same slot each time for a kind, so the loaders, the hand queries and the release
// in main all work on one backend.
Backend& backend(bool pg) {
  return bench::handBackend(g_backends[pg ? 1 : 0], pg, fill, pg ? QStringLiteral("resultpages-pg") : QStringLiteral("resultpages-lite"),
                            {QStringLiteral("PATIENT_DATA"), QStringLiteral("BUILD_FILE"), QStringLiteral("STATION"),
                             QStringLiteral("LABORATORY"), QStringLiteral("RADIOLOGY"), QStringLiteral("PASSWORD")});
}

// A page: the program's loader for it, through the page description the
// result strip uses; the matrix page's loader is the matrix build (its two
// reads and the build).
struct Page {
  const char* name;
  int tab;  // of resultreview::resultPages(); -1: the laboratory matrix
};

// LabList and LabMatrix read the same stay's 1,205 laboratory results, once as rows and once built
// into a table, so the two can be set side by side. The order here is the order of the cases.
const Page kPages[] = {
    {"Xray", resultreview::XrayTab},
    {"Ultrasound", resultreview::UltraTab},
    {"CT", resultreview::CTTab},
    {"LabList", resultreview::LabTab},
    {"LabMatrix", -1},
    {"Heart", resultreview::HeartTab},
    {"Rehabilitation", resultreview::PTTab},
    {"Nuclear", resultreview::NuclearTab},
    {"Pulmonary", resultreview::PulmoTab},
};

// The clinical screen's application and context on the backend's stay.
struct Screen {
  core::AppState app;
  chart::ClinicalContext ctx;
  explicit Screen(sql::Connection& c) {
    // A plain pointer, as is the one given to clsResults below: the Screen does not own the
    // connection, so the backend must outlive it.
    app.conEndo = &c;
    app.NurseResults = std::make_unique<Caspen::clsResults>(&c);
    // The loaders take the stay and the patient from the header, as on the real screen. Both must
    // be set and belong together, or the pages would look for another stay's rows.
    ctx.header.txtId = kStay;
    ctx.header.txtPno = kPatient;
  }
};
std::unique_ptr<Screen> g_screens[2];

// Built on first use, because it needs an open and filled backend. A run without PostgreSQL never
// asks for slot 1 and so never connects to a server.
Screen& screen(bool pg) {
  auto& s = g_screens[pg ? 1 : 0];
  if (!s) s = std::make_unique<Screen>(*backend(pg).conn);
  return *s;
}

// Returns the number of rows the page ended up with; for the matrix these are the rows of the
// built table, not the results read.
size_t load(Screen& s, const Page& page) {
  if (page.tab < 0) {
    // A new object for each load, so nothing kept from an earlier build can shorten the next one.
    resultreview::clsLaboratoryTabularFormat matrix;
    matrix.AdmissionNumber = kStay;
    return size_t(matrix.build(s.app.db()).rows());
  }
  return resultreview::loadRows(s.app, resultreview::resultPage(page.tab), s.ctx).size();
}

}  // namespace

int main(int argc, char** argv) {
  bench::zoneFromSystem();
  QCoreApplication app(argc, argv);
  std::vector<bench::RecordedCase> cases;
  // The lambda copies its page and asks for the screen only when it runs, so registering the cases
  // opens no database.
  for (const Page& p : kPages) cases.push_back({p.name, [p](bool pg) { return load(screen(pg), p); }, 20, 0});
  // The connection handed over is the one the loaders use through app.db(), so the statements
  // recorded on it are the loaders' own.
  bench::runRecordedCases(
      argc, argv, cases, [](bool pg) -> sql::Connection& { return screen(pg).app.db(); }, backend);
  // The screens go before the backends, as they hold plain pointers to the backends' connections,
  // and both go while the application object still exists.
  g_screens[0].reset();
  g_screens[1].reset();
  for (auto& b : g_backends) bench::releaseHandBackend(b);
  return 0;
}
