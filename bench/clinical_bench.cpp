// What the nurse's clinical screen reads when it opens a stay, and the send
// of a discharge order, at the hospital of fakehospital.h (200,000 patients,
// 300,000 admissions and visits) with 300,000 bill lines, 20,000 notices and
// diets: each through the program (its procedure, component or header
// loader on its own connection) beside the same statements by hand,
// prepared once on a session of their own (handsession.h). The look-ups
// should each stay under 20 ms on an index; the send within 1.1 times its
// statements by hand, the two alternating round after round.
//
// Then the screen itself, end to end and offscreen, on a stay of 540 vital
// signs, 3,600 laboratory results and 900 log-book lines and on one ten
// times as long: opened and painted, then every tab and every result page
// shown and painted in turn, each step beside the statements it ran, by
// hand, and the peak memory of the process after the walk. Each walk runs
// in a process of its own (this program, started with --screen=...), so the
// fill's memory is not counted. The opening should stay within 3 times its
// statements (or under 30 ms, where one paint of the window costs about what
// the statements do) and every tab under 100 ms; at ten times, every step under 1 s
// and the peak under 150 MB.
// Run: bench_clinical; ENDO_BENCH_PG=postgresql://... adds a PostgreSQL run
// in the same run; --screen_only skips the look-ups, --send_only runs the
// send alone; ENDO_BENCH_SCREEN_ROUNDS
// sets the walks timed per scale (default 5 and 3; a first, untimed walk
// sees the statements); ENDO_BENCH_SCREEN_STEPS=n walks the first n steps
// alone (for a profile).
#include "clinical/chart/clinicalcontext.h"
#include "clinical/chart/clinicalframe.h"
#include "clinical/chart/statementofaccount.h"
#include "clinical/screen/clinicalscreens.h"
#include "clinical/screen/frmfinal.h"
#include "components/clscurrentuser.h"
#include "components/clsrequest.h"
#include "core/appstate.h"
#include "core/drugcomponents.h"
#include "platform/sql/transaction.h"
#include "platform/vb/messages.h"
#include "server/database.h"
#include "server/passwordhash.h"

#include "batchinsert.h"
#include "benchenvironment.h"
#include "benchrun.h"
#include "fakehospital.h"
#include "handbackend.h"
#include "handquery.h"
#include "painted.h"
#include "recordedstatements.h"
#include "timeratio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kBillLines = 300000;
constexpr int kNotices = 20000;
// An open admission near the end of the fake hospital's stays, with a bill
// and a sent notice.
const QString kStay = fake::admissionNumber(fake::kAdmissions - 15);
// An opening this fast is about one paint of the window, whatever the ratio.
constexpr double kPaintBound = 30;

// ---- The screen's stays ----------------------------------------------------
// Two open admissions of their own: a stay of 90 days (six readings, forty
// laboratory results and ten log-book lines a day, twenty results in each
// other result table) and one ten times as long. Around them, readings and
// results of other stays, so every read goes through its index.
constexpr int kScreenDays = 90;
constexpr int kOtherReadings = 100000;
constexpr int kOtherLabResults = 300000;
const QDateTime kScreenAdmitted(QDate(2024, 1, 8), QTime(9, 0));

QString screenStay(int scale) { return QString::number(3900000 + scale); }
QString screenPatient(int scale) { return fake::hospitalNumber(4300 + scale); }

void fillScreenStay(sql::Connection& c, int scale) {
  const QString stay = screenStay(scale), patient = screenPatient(scale);
  const int days = kScreenDays * scale;
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, AdmDate, RoomID, AttendingDr) VALUES"
                           " (?, ?, 'CASH', ?, 'R301', 'D1')"),
            {stay, patient, kScreenAdmitted});
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IdNum, AdmittingDiagnosis, ChiefComplaint, FinalDiagnosis)"
                           " VALUES (?, 'UPPER GI BLEEDING', 'VOMITING OF BLOOD', 'PEPTIC ULCER')"),
            {stay});
  bench::insertBatched(c,
                       QStringLiteral("INSERT INTO STATION..tbNurseVitalSigns (IdNum, VitalDate, BloodPressure, Temperature, PulseRate,"
                                      " RespiratoryRate, Encoder) VALUES "),
                       7, days * 6, [&](int i) {
                         return QVariantList{stay,
                                             kScreenAdmitted.addSecs(qint64(i) * 4 * 3600),
                                             QStringLiteral("120/80"),
                                             QStringLiteral("37.2"),
                                             QString::number(60 + i % 40),
                                             QString::number(14 + i % 8),
                                             QStringLiteral("7001")};
                       });
  bench::insertStayLabResults(c, QStringLiteral("SL%1-").arg(scale), QStringLiteral("SC%1-").arg(scale), patient, stay, days * 40,
                              kScreenAdmitted);
  // A third of the lines await the department, the rest are processed, half
  // of those with their result; every third line is the pharmacy's.
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount,"
                     " RequestNum, RequestBy, RequestDate, RecordStatus, DepartmentID, DosageID, processby, processdate, ResultDate,"
                     " ResultBy) VALUES "),
      18, days * 10, [&](int i) {
        const QDateTime when = kScreenAdmitted.addSecs(qint64(i) * 8640);
        const bool pending = i % 3 == 0, pharmacy = i % 3 == 1, result = !pending && i % 2 == 0;
        return QVariantList{patient,
                            stay,
                            QStringLiteral("I"),
                            pharmacy ? QStringLiteral("PH") : QStringLiteral("LB"),
                            QStringLiteral("EX%1").arg(i % 40),
                            pharmacy ? QStringLiteral("PARACETAMOL 500 MG TAB") : QStringLiteral("COMPLETE BLOOD COUNT"),
                            1 + i % 3,
                            150,
                            QStringLiteral("SR%1-%2").arg(scale).arg(i),
                            QStringLiteral("NURSE"),
                            when,
                            pending ? QVariant() : QVariant(QStringLiteral("X")),
                            pharmacy ? QStringLiteral("PH") : QStringLiteral("LB"),
                            pharmacy ? QVariant(QStringLiteral("D1")) : QVariant(),
                            pending ? QVariant() : QVariant(QStringLiteral("7001")),
                            pending ? QVariant() : QVariant(when.addSecs(1800)),
                            result ? QVariant(when.addSecs(7200)) : QVariant(),
                            result ? QVariant(QStringLiteral("7002")) : QVariant()};
      });
  const char* depts[] = {"XR", "US", "CT"};
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (DepartmentID, RequestNum, HospNum, IdNum, ExamName, RequestDate,"
                     " ResultDate, Interpretation, RadiologistID) VALUES "),
      9, 60 * scale, [&](int i) {
        const QDateTime when = kScreenAdmitted.addSecs(qint64(i) * 36000);
        return QVariantList{QString::fromLatin1(depts[i % 3]), QStringLiteral("SX%1-%2").arg(scale).arg(i), patient, stay,
                            QStringLiteral("CHEST PA"),        when,
                            when.addSecs(3600),                QStringLiteral("NORMAL CHEST."),
                            QStringLiteral("D1")};
      });
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO STATION..tbNurseHeartResult (RequestNum, HospNum, IdNum, ExamName, Form, TransDate, ResultDate,"
                     " AttnDoctor, Cardiologist) VALUES "),
      9, 20 * scale, [&](int i) {
        const QDateTime when = kScreenAdmitted.addSecs(qint64(i) * 36000);
        return QVariantList{QStringLiteral("SH%1-%2").arg(scale).arg(i),
                            patient,
                            stay,
                            QStringLiteral("12-LEAD ECG"),
                            QStringLiteral("D"),
                            when,
                            when.addSecs(3600),
                            QStringLiteral("D1"),
                            QStringLiteral("D2")};
      });
  const char* others[] = {"PT", "NU", "PA"};
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO STATION..tbNurseDeptResult (DeptCode, RefNum, RequestNum, HospNum, IdNum, ExamName, TransDate,"
                     " ResultDate, DoctorID, Interpretation) VALUES "),
      10, 60 * scale, [&](int i) {
        const QDateTime when = kScreenAdmitted.addSecs(qint64(i) * 12000);
        return QVariantList{QString::fromLatin1(others[i % 3]),
                            QStringLiteral("SF%1-%2").arg(scale).arg(i),
                            QStringLiteral("SQ%1-%2").arg(scale).arg(i),
                            patient,
                            stay,
                            QStringLiteral("SPIROMETRY"),
                            when,
                            when.addSecs(3600),
                            QStringLiteral("D1"),
                            QStringLiteral("NORMAL.")};
      });
}

void fillScreenStays(sql::Connection& c) {
  if (c.first(QStringLiteral("SELECT IdNum FROM PATIENT_DATA..tbPatient WHERE IdNum = ?"), {screenStay(10)})) return;
  sql::Transaction tx(c);
  const server::PasswordHash h = server::hashPassword(QStringLiteral("pw"));
  c.execute(
      QStringLiteral("INSERT INTO PASSWORD..tbUsers (UserID, EmployeeCode, EmployeeName, PasswordSalt, PasswordHash, PasswordIterations,"
                     " Supervisor, Active) VALUES ('SCREENNURSE', '7001', 'BAUTISTA, ROSALIE', ?, ?, ?, 0, 1)"),
      {h.salt, h.hash, h.iterations});
  c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDosage (DosageID, Dosage) VALUES ('D1', '1 TAB 3X A DAY')"));
  for (int scale : {1, 10}) fillScreenStay(c, scale);
  // Other stays' readings and results, six and thirty a stay.
  bench::insertBatched(c,
                       QStringLiteral("INSERT INTO STATION..tbNurseVitalSigns (IdNum, VitalDate, BloodPressure, Temperature, PulseRate,"
                                      " RespiratoryRate, Encoder) VALUES "),
                       7, kOtherReadings, [&](int i) {
                         return QVariantList{fake::admissionNumber(fake::kAdmissions - 1 - i / 6),
                                             QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(qint64(i) * 60),
                                             QStringLiteral("120/80"),
                                             QStringLiteral("37.2"),
                                             QString::number(60 + i % 40),
                                             QString::number(14 + i % 8),
                                             QStringLiteral("7001")};
                       });
  bench::insertBatched(c,
                       QStringLiteral("INSERT INTO LABORATORY..tbLabResult (RequestNum, ChargeSlip, HospNum, IdNum, SectionName, LabExamID,"
                                      " LabExam, NormalValue, Result, ResultDate) VALUES "),
                       10, kOtherLabResults, [&](int i) {
                         const int stay = fake::kAdmissions - 1 - i / 30;
                         return QVariantList{QStringLiteral("OL%1").arg(i),
                                             QStringLiteral("OC%1").arg(i / 10),
                                             fake::hospitalNumber(stay % fake::kPatients),
                                             fake::admissionNumber(stay),
                                             QStringLiteral("HEMATOLOGY"),
                                             QStringLiteral("LB%1").arg(i % 30),
                                             QStringLiteral("EXAM %1").arg(i % 30),
                                             QStringLiteral("1 - 10"),
                                             QString::number(i % 97 / 10.0),
                                             QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(qint64(i) * 60)};
                       });
  tx.commit();
  bench::refreshStatistics(c, {"patient_data.tbPatient", "patient_data.tbPatientHistory", "station.tbNurseVitalSigns",
                               "laboratory.tbLabResult", "station.tbNurseLogBook", "radiology.tbRadioResult",
                               "station.tbNurseHeartResult", "station.tbNurseDeptResult"});
}

// ---- The look-ups' hospital ------------------------------------------------

void fillLookups(sql::Connection& c) {
  if (c.first(QStringLiteral("SELECT DietID FROM BUILD_FILE..tbCoDiet WHERE DietID = 'SOFT'"))) return;
  sql::Transaction tx(c);
  c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet) VALUES ('SOFT', 'SOFT DIET'), ('NPO', 'NOTHING BY MOUTH')"));
  c.execute(QStringLiteral(
      "INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'CRUZ', 'ANA'), ('D2', 'REYES', 'JOSE')"));
  c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDr = 'D1', AttendingDr2 = 'D2' WHERE IdNum = ?"), {kStay});
  // Each stay's lines go together, as charges come in during a stay.
  bench::insertBatched(
      c, QStringLiteral("INSERT INTO BILLING..tbBillDetail (PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID) VALUES "), 7,
      kBillLines, [&](int i) {
        const int stay = fake::kAdmissions - 1 - i / 15;
        return QVariantList{QStringLiteral("I"),
                            fake::admissionNumber(stay),
                            QDateTime(QDate(2025, 1, 1), QTime(8, 0)).addSecs(i * 60),
                            QStringLiteral("C%1").arg(i / 3),
                            QStringLiteral("IT%1").arg(i % 50),
                            100 + i % 900,
                            i % 5 == 0 ? QStringLiteral("MD")
                            : i % 2    ? QStringLiteral("PH")
                                       : QStringLiteral("LB")};
      });
  bench::insertBatched(
      c, QStringLiteral("INSERT INTO STATION..tbDischargeNotice (IDNum, RecordStatus, Remarks, FinalDiagnosis, NoticeDate) VALUES "), 5,
      kNotices, [&](int i) {
        return QVariantList{fake::admissionNumber(fake::kAdmissions - 1 - i * 7), i % 3 ? QStringLiteral("F") : QStringLiteral("S"),
                            QStringLiteral("HOME"), QStringLiteral("GASTRITIS"), QDateTime(QDate(2025, 6, 1), QTime(8, 0)).addSecs(i * 60)};
      });
  bench::insertBatched(
      c, QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IdNum, Askcashbasis, OkeyPH, okeycs, DietID) VALUES "), 5,
      fake::kAdmissions / 3, [&](int i) {
        return QVariantList{fake::admissionNumber(i * 3 + 1), 0, 1, 1, i % 2 ? QStringLiteral("SOFT") : QStringLiteral("NPO")};
      });
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IdNum, Askcashbasis, OkeyPH, okeycs, DietID) VALUES (?, 0, 1, 1, 'SOFT')"
                           " ON CONFLICT (IdNum) DO NOTHING"),
            {kStay});
  tx.commit();
  bench::refreshStatistics(c, {"billing.tbBillDetail", "station.tbDischargeNotice", "patient_data.tbPatient2", "patient_data.tbPatient"});
}

void fill(sql::Connection& c) {
  fake::fillHospital(c);
  fillLookups(c);
  fillScreenStays(c);
}

using Backend = bench::HandBackend;
std::unique_ptr<Backend> g_backends[2];

Backend& backend(bool pg) {
  return bench::handBackend(g_backends[pg ? 1 : 0], pg, fill, pg ? QStringLiteral("clinical-pg") : QStringLiteral("clinical-lite"),
                            {QStringLiteral("PATIENT_DATA"), QStringLiteral("STATION"), QStringLiteral("BUILD_FILE"),
                             QStringLiteral("BILLING"), QStringLiteral("INVENTORY"), QStringLiteral("LABORATORY"),
                             QStringLiteral("RADIOLOGY"), QStringLiteral("NUCLEAR"), QStringLiteral("HEMODIALYSIS"),
                             QStringLiteral("PASSWORD")});
}

using bench::HandQuery;

const QString kAdmission = QStringLiteral(
    "SELECT P.IdNum, P.HospNum, P.AdmDate, P.DcrDate, P.BillingDate, P.Age, P.RoomID, R.RoomClassID, P.AccountNum, K.Company, "
    "P.AttendingDr,"
    " P.AttendingDr2, P.AdmittingDr, H.AdmittingDiagnosis, H.ChiefComplaint, H.FinalDiagnosis, H.Procedures, H.AdmittingImpression,"
    " H.HowAdmitted, H.BloodType FROM PATIENT_DATA..tbPatient P LEFT JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID"
    " LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = P.AccountNum LEFT JOIN PATIENT_DATA..tbPatientHistory H ON H.IdNum = P.IdNum"
    " WHERE P.IdNum = ?");
const QString kMaster = QStringLiteral(
    "SELECT HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, Town, Province, ZipCode"
    " FROM PATIENT_DATA..tbMaster WHERE HospNum = ?");
const QString kDoctor = QStringLiteral("SELECT FirstName, MiddleName, LastName FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?");
const QString kVisitDoctor = QStringLiteral("SELECT DoctorID FROM PATIENT_DATA..tbOutPatient WHERE IdNum = ?");
const QString kDiet = QStringLiteral(
    "SELECT tbCoDiet.Diet, tbpatient2.DietID FROM PATIENT_DATA..tbpatient2 AS tbpatient2 LEFT OUTER JOIN BUILD_FILE..tbCoDiet AS tbCoDiet"
    " ON tbpatient2.DietID = tbCoDiet.DietID WHERE tbpatient2.IdNum = ?");
const QString kAccount = QStringLiteral(
    "SELECT K.Company AS AccountName, S.AccountNum FROM PATIENT_DATA..tbPatient S LEFT JOIN BUILD_FILE..tbCoCompany K"
    " ON K.AccountNum = S.AccountNum WHERE S.IdNum = ?");
const QString kNotice = QStringLiteral(
    "SELECT RecordStatus, BillUpTo, OperationDate, Procedures, OrderedDate, MedicalFees, Remarks, FinalDiagnosis, NoticeDate"
    " FROM STATION..tbDischargeNotice WHERE IDNum = ?");
const QString kPending = QStringLiteral(
    "SELECT L.Description, L.Quantity, L.RevenueID, L.RequestDate, L.ItemID, L.RequestBy, L.processdate, L.processby"
    " FROM STATION..tbNurseLogBook L WHERE L.IdNum = ? AND (L.RecordStatus IS NULL OR L.RecordStatus = '') ORDER BY L.RequestDate, "
    "L.LogID");
const QString kBill = QStringLiteral(
    "SELECT B.RevenueID, COALESCE(R.ItemName, B.RevenueID) AS Section, SUM(B.Amount) AS Amount FROM BILLING..tbBillDetail B"
    " LEFT JOIN BUILD_FILE..tbCoRevenueCode R ON R.RevenueID = B.RevenueID WHERE B.IdNum = ? AND COALESCE(B.RevenueID, '') <> 'MD'"
    " GROUP BY B.RevenueID, R.ItemName ORDER BY B.RevenueID");

// The program's side of a case, with what it needs of the application.
struct Workstation {
  core::AppState app;
  explicit Workstation(sql::Connection& c) {
    app.conEndo = &c;
    app.PatientSearch = std::make_unique<Quindar::clsPatientSearch>(&c);
    app.NurseRequests = std::make_unique<Caspen::clsRequest>(&c);
  }
};

enum class Look { Header, Account, Diet, Notice, Pending, BillTotal };

void runOurs(benchmark::State& state, bool pg, Look look) {
  Backend& b = backend(pg);
  Workstation ws(*b.conn);
  chart::PatientHeader header(ws.app);
  chart::ClinicalContext ctx;
  size_t rows = 0;
  for (auto _ : state) {
    switch (look) {
      case Look::Header:
        ctx.open({kStay, QString(), true});
        header.Load_PatientHeader(ctx);
        rows = ctx.header.txtPatient.isEmpty() ? 0 : 1;
        break;
      case Look::Account: rows = b.conn->call(QStringLiteral("HemoDialysis..spKidney_GetAccountName"), {kStay}).size(); break;
      case Look::Diet: rows = b.conn->query(kDiet, {kStay}).size(); break;
      case Look::Notice: rows = b.conn->call(QStringLiteral("STATION..Nurse_CheckDcrNotice"), {kStay}).size(); break;
      case Look::Pending:
        rows = ws.app.NurseRequests->GetRequests(b.conn->connectionString(), kStay, Caspen::clsRequest::kPending).size();
        break;
      case Look::BillTotal: benchmark::DoNotOptimize(chart::HospitalBillTotal(*b.conn, kStay)); break;
    }
  }
  state.counters["rows"] = double(rows);
}

void runByHand(benchmark::State& state, bool pg, Look look) {
  Backend& b = backend(pg);
  std::vector<std::pair<std::unique_ptr<HandQuery>, QVariantList>> steps;
  const auto add = [&](const QString& text, const QVariantList& params) {
    steps.emplace_back(std::make_unique<HandQuery>(b, text), params);
  };
  switch (look) {
    case Look::Header: {
      // The header's statements in its order: the visit's doctor, the
      // admission, its doctors and patient, the patient master, the diet.
      const auto hosp = b.conn->first(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IdNum = ?"), {kStay})
                            ->text(QStringLiteral("HospNum"));
      add(kVisitDoctor, {kStay});
      add(kAdmission, {kStay});
      add(kDoctor, {QStringLiteral("D1")});
      add(kDoctor, {QStringLiteral("D2")});
      add(kDoctor, {QString()});
      add(kMaster, {hosp});
      add(kMaster, {hosp});
      add(kDiet, {kStay});
      break;
    }
    case Look::Account: add(kAccount, {kStay}); break;
    case Look::Diet: add(kDiet, {kStay}); break;
    case Look::Notice: add(kNotice, {kStay}); break;
    case Look::Pending: add(kPending, {kStay}); break;
    case Look::BillTotal: add(kBill, {kStay}); break;
  }
  size_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    for (auto& [q, params] : steps) rows += q->run(params);
  }
  state.counters["rows"] = double(rows);
}

// A discharge order sent for a stay without a notice yet (one new stay each
// round): the sender's name, the conditional update, the insert, the commit.
int g_sent = 0;

// Past the stays an earlier run sent into a server database kept for reuse:
// a stay already sent would be refused as sent to Billing. The numbers go on
// from one backend to the next, so the highest number kept counts, not how
// many there are.
void skipSentStays(Backend& b) {
  for (const sql::Record& r : b.conn->query(QStringLiteral("SELECT IDNum FROM STATION..tbDischargeNotice WHERE IDNum LIKE ? OR IDNum LIKE ?"),
                                            {QStringLiteral("S%"), QStringLiteral("H%")})) {
    bool number = false;
    const int n = r.text(QStringLiteral("IDNum")).mid(1).toInt(&number);
    if (number) g_sent = std::max(g_sent, n);
  }
}

QVariantList sendArguments(const QString& idNum) {
  const QDateTime now(QDate(2026, 3, 5), QTime(10, 0));
  return {idNum,
          QStringLiteral("NURSE"),
          now,
          now,
          now,
          now,
          QStringLiteral("GASTRITIS"),
          QStringLiteral("NONE"),
          QStringLiteral("DR. CRUZ 1500"),
          QStringLiteral("HOME"),
          QStringLiteral("F"),
          QStringLiteral("DELA CRUZ ,JUAN"),
          QStringLiteral("I"),
          QVariant(),
          0};
}

// The send as the discharge order saves it: one run of a save.
void sendOurs(Backend& b) {
  sql::runSave(*b.conn, [&](sql::Save& s) {
    s.call(QStringLiteral("STATION..Nurse_SendDcrNotice"), sendArguments(QStringLiteral("S%1").arg(++g_sent)));
  });
}

// The send's statements by hand, prepared once on a session of their own,
// with the values the procedure binds: the sender's name as found (the
// sender's own ID when no user has it), the dates as their stamps.
class SendByHand {
public:
  explicit SendByHand(Backend& b)
      : m_save(b),
        m_nurse(b, QStringLiteral("SELECT EmployeeName FROM PASSWORD..tbUsers WHERE EmployeeCode = ? OR UserID = ? ORDER BY UserID LIMIT 1")),
        m_update(b, QStringLiteral("UPDATE STATION..tbDischargeNotice SET DischargeNurse = ?, NoticeDate = ?, RecordStatus = ?, BillUpTo = ?,"
                                   " OperationDate = ?, Procedures = ?, OrderedDate = ?, MedicalFees = ?, Remarks = ?, FinalDiagnosis = ?,"
                                   " SenderID = ?, PatientName = ?, PatientType = ?, RevokedBy = NULL, RevokeReason = NULL, RevokedDate = NULL"
                                   " WHERE IDNum = ? AND UPPER(TRIM(COALESCE(RecordStatus, ''))) NOT IN ('F', 'P')")),
        m_insert(b, QStringLiteral("INSERT INTO STATION..tbDischargeNotice (DischargeNurse, NoticeDate, RecordStatus, BillUpTo,"
                                   " OperationDate, Procedures, OrderedDate, MedicalFees, Remarks, FinalDiagnosis, SenderID, PatientName,"
                                   " PatientType, IDNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (IDNum) DO NOTHING")) {}

  void operator()() {
    const QVariantList a = sendArguments(QStringLiteral("H%1").arg(++g_sent));
    const auto date = [&](int i) { return QVariant(bench::stamp(a[i].toDateTime())); };
    m_save.begin();
    m_nurse.exec({a[1], a[1]});
    const QString nurse = m_nurse.next() ? m_nurse.value(0).toString() : a[1].toString();
    m_nurse.finish();
    const QVariantList values{nurse, date(2), a[10], date(4), date(5), a[7], date(3), a[8], a[9], a[6], a[1], a[11], a[12], a[0]};
    if (m_update.changed(values) == 0 && m_insert.changed(values) == 0) qFatal("send: %s was sent already", qPrintable(a[0].toString()));
    m_save.commit();
  }

private:
  bench::HandSave m_save;
  HandQuery m_nurse, m_update, m_insert;
};

// A send is a few round trips: ours and by hand alternate round after round
// (benchrun.h), so that a busy moment of the machine falls on both alike.
void compareSends(const std::vector<bool>& backends) {
  constexpr int kEach = 20;
  std::vector<bench::Case> cases;
  for (bool pg : backends) {
    Backend& b = backend(pg);
    skipSentStays(b);
    auto hand = std::make_shared<SendByHand>(b);
    bench::sameStatements(
        *b.conn, *b.byHand, [&b] { sendOurs(b); }, [hand] { (*hand)(); }, "the send of a discharge order");
    cases.push_back({std::string(pg ? "PostgreSQL" : "SQLite") + "/Send x" + std::to_string(kEach),
                     [&b] {
                       for (int i = 0; i < kEach; ++i) sendOurs(b);
                       return size_t(kEach);
                     },
                     [hand] {
                       for (int i = 0; i < kEach; ++i) (*hand)();
                       return size_t(kEach);
                     }});
  }
  bench::runSideBySide("The send of a discharge order (within 1.1x its statements by hand)", cases, bench::roundsFromEnvironment(40));
}

void printPlans(bool pg) {
  Backend& b = backend(pg);
  const std::pair<const char*, QString> statements[] = {
      {"account", kAccount}, {"diet", kDiet}, {"notice", kNotice}, {"pending", kPending}, {"bill", kBill}};
  for (const auto& [name, text] : statements) {
    QString t = text;
    // The bench's own stay written in, for the plan; never input.
    t.replace(QLatin1Char('?'), QLatin1Char('\'') + kStay + QLatin1Char('\''));
    std::printf("%s plan of the %s:\n", pg ? "PostgreSQL" : "SQLite", name);
    for (const sql::Record& r : b.conn->query((pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + t))
      std::printf("  %s\n", qPrintable(r.value(r.count() - 1).toString()));
  }
  std::fflush(stdout);
}

// ---- The screen, end to end ----------------------------------------------

// A nurse's workstation as the main window leaves it: logged in, the suite's
// components on the session, every message recorded instead of shown.
struct ScreenWorkstation {
  vb::ScriptedMessages messages;
  core::AppState app;
  explicit ScreenWorkstation(const sql::ConnectionInfo& info) {
    app.ui = &messages;
    app.HospitalName = QStringLiteral("FAKE GENERAL HOSPITAL");
    app.DeptCode = QStringLiteral("10");
    app.DeptRevenueID = QStringLiteral("EY");
    app.SectionCode = QStringLiteral("EY");
    auto once = std::make_shared<bool>(false);
    app.CurrentUser = std::make_unique<Halvex_User::clsCurrentUser>(
        info, [once](const QString&, const QString&, const QString&) -> std::optional<Halvex_User::Credentials> {
          if (std::exchange(*once, true)) return std::nullopt;
          return Halvex_User::Credentials{QStringLiteral("SCREENNURSE"), QStringLiteral("pw")};
        });
    app.CurrentUser->PasswordDeptCode = app.DeptCode;
    app.CurrentUser->ShowMain();
    if (!app.CurrentUser->Connected()) qFatal("log-in failed");
    sql::Connection& session = *app.CurrentUser->SQLConnection();
    app.conEndo = &session;
    app.PatientData = std::make_unique<Orvelle::clsPatient>(&session);
    app.PatientSearch = std::make_unique<Quindar::clsPatientSearch>(&session);
    app.LabResultViewer = std::make_unique<Drumlin::labresultviewer>();
    app.NurseRequests = std::make_unique<Caspen::clsRequest>(&session);
    app.NurseResults = std::make_unique<Caspen::clsResults>(&session);
    app.ConfinementResults = std::make_unique<Caspen::clsConfinementResults>(&session);
    app.Confinement = std::make_unique<Caspen::clsConfinement>(&session);
    core::CreateDrugComponents(app, &session);
  }
};

// The process's resident memory in MB: its peak, now, and now the part
// that is the process's own (the rest maps files: libraries, fonts, the
// SQLite files read through memory mapping).
struct Resident {
  double peak = -1, now = -1, anonymous = -1;
};
Resident residentMB() {
  QFile f(QStringLiteral("/proc/self/status"));
  Resident r;
  if (!f.open(QIODevice::ReadOnly)) return r;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const auto mb = [&] { return line.simplified().split(' ').value(1).toDouble() / 1024.0; };
    if (line.startsWith("VmHWM:")) r.peak = mb();
    if (line.startsWith("VmRSS:")) r.now = mb();
    if (line.startsWith("RssAnon:")) r.anonymous = mb();
  }
  return r;
}

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// One step of the walk: what it does, its times, the statements it ran.
struct WalkStep {
  QString name;
  std::function<void()> act;
  std::vector<double> ms{};
  std::vector<bench::SeenStatement> statements{};
  double peakAfterMB = 0;
};

// Opens the screen on the stay of the scale, then shows every tab and every
// result page, each painted before the next; prints one line a step. Runs in
// a process of its own.
int walkScreen(bool pg, int scale) {
  Backend& b = backend(pg);
  ScreenWorkstation ws(b.conn->info());
  sql::Connection& c = *ws.app.conEndo;
  clinicalscreen::ClinicalScreens screens(ws.app);
  clinicalscreen::frmFinal& screen = screens.clinicalScreen();
  screen.resize(1366, 768);
  auto* tabs = screen.findChild<QTabWidget*>(QStringLiteral("tabSSTab1"));
  auto* pages = screen.findChild<QTabWidget*>(QStringLiteral("tabSSTab2"));
  if (!tabs || !pages) qFatal("the clinical screen has no tabs");
  const Resident built = residentMB();
  const chart::ClinicalOpening opening{screenPatient(scale), screenStay(scale), QStringLiteral("I")};
  const auto painted = [&] { bench::paintedOnce(screen); };

  std::vector<WalkStep> steps;
  // The opening's parts: the load, the timer's header and request lists,
  // the showing and painting.
  std::vector<double> openParts[3];
  steps.push_back({QStringLiteral("open"), [&] {
                     QElapsedTimer t;
                     t.start();
                     screen.Form_Load(opening);
                     openParts[0].push_back(double(t.nsecsElapsed()) / 1e6);
                     t.restart();
                     screen.Timer1_Timer();
                     openParts[1].push_back(double(t.nsecsElapsed()) / 1e6);
                     t.restart();
                     screen.show();
                     painted();
                     openParts[2].push_back(double(t.nsecsElapsed()) / 1e6);
                   }});
  // Every tab but the one the screen opens on, which the opening painted;
  // the results tab's pages after it.
  const auto tabStep = [&](QTabWidget* strip, int index) {
    // A tab by its caption without the mnemonic and doubled blanks.
    steps.push_back({strip->tabText(index).remove(QLatin1Char('&')).simplified(), [&, strip, index] {
                       strip->setCurrentIndex(index);
                       painted();
                     }});
  };
  for (int t = 0; t < tabs->count(); ++t) {
    if (t == chart::ClinicalFrame::kSendRequests) continue;
    tabStep(tabs, t);
    if (t == chart::ClinicalFrame::kResults)
      for (int p = 1; p < pages->count(); ++p) tabStep(pages, p);
  }
  steps.push_back({QStringLiteral("back to the first tab"), [&] {
                     tabs->setCurrentIndex(chart::ClinicalFrame::kSendRequests);
                     pages->setCurrentIndex(0);
                     painted();
                   }});

  // For a profile of the first steps alone.
  if (qEnvironmentVariableIsSet("ENDO_BENCH_SCREEN_STEPS"))
    steps.resize(std::min(steps.size(), size_t(std::max(1, qEnvironmentVariableIntValue("ENDO_BENCH_SCREEN_STEPS")))));
  const int rounds = qEnvironmentVariableIsSet("ENDO_BENCH_SCREEN_ROUNDS") ? qEnvironmentVariableIntValue("ENDO_BENCH_SCREEN_ROUNDS")
                     : scale == 1                                           ? 5
                                                                            : 3;
  // The first walk sees each step's statements; the timed walks follow.
  for (int round = 0; round <= rounds; ++round) {
    for (WalkStep& s : steps) {
      if (round == 0) {
        s.statements = bench::statementsOf(c, s.act);
        continue;
      }
      QElapsedTimer t;
      t.start();
      s.act();
      s.ms.push_back(double(t.nsecsElapsed()) / 1e6);
      s.peakAfterMB = std::max(s.peakAfterMB, residentMB().peak);
    }
    screen.hide();
    QCoreApplication::processEvents();
  }
  if (!ws.messages.shown().empty()) qFatal("the screen said: %s", qPrintable(ws.messages.prompts().join(QStringLiteral(" | "))));
  // The screen's memory, before the statements run by hand add theirs.
  const Resident walked = residentMB();

  const char* side = pg ? "PostgreSQL" : "SQLite";
  const double target = scale == 1 ? 100 : 1000;
  for (WalkStep& s : steps) {
    bench::HandStatements byHand(*b.byHand, b.conn->dialect(), s.statements);
    std::vector<double> hand;
    size_t rows = 0;
    for (int round = 0; round < std::max(rounds, 3); ++round) {
      QElapsedTimer t;
      t.start();
      rows = byHand.run();
      hand.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double o = median(s.ms), h = median(hand);
    const bool opening = s.name == QLatin1String("open");
    // The opening paints the window once: where that paint costs about what
    // the statements do, a ratio says nothing, and under 30 ms holds it.
    const bool met = o < target && (!opening || scale != 1 || o <= 3 * h || o < kPaintBound);
    const QString goal = opening && scale == 1 ? QStringLiteral("under %1 ms, within 3x or under %2 ms").arg(target).arg(kPaintBound)
                                               : QStringLiteral("under %1 ms").arg(target);
    const QString ratio = s.statements.empty() ? QStringLiteral("-") : QString::number(o / h, 'f', 1) + QLatin1Char('x');
    std::printf("screen %-10s %3dx  %-26s %9.1f %9.1f %8s %5zu %7zu %8.1f  %s %s\n", side, scale, qPrintable(s.name.left(26)), o, h,
                qPrintable(ratio), s.statements.size(), rows, s.peakAfterMB, qPrintable(goal), met ? "met" : "MISSED");
    if (opening)
      std::printf("screen %-10s %3dx    of which: load %.1f ms, header and request lists %.1f ms, shown and painted %.1f ms\n", side, scale,
                  median(openParts[0]), median(openParts[1]), median(openParts[2]));
  }
  const Resident& m = walked;
  std::printf("screen %-10s %3dx  peak memory %.1f MB (%.1f MB with the screen built, before a stay; now %.1f MB, of which the"
              " process's own %.1f MB): %s\n",
              side, scale, m.peak, built.now, m.now, m.anonymous, scale == 10 && m.peak >= 150 ? "MISSED" : "met");
  std::fflush(stdout);
  return 0;
}

// Each walk in a process of its own, on the data this process filled.
void walkScreens(const std::vector<bool>& backends, const QString& program) {
  std::printf("\n%-13s %4s  %-26s %9s %9s %8s %5s %7s %8s  %s\n", "screen", "stay", "step", "ours ms", "hand ms", "ratio", "stmts",
              "rows", "peak MB", "target");
  std::fflush(stdout);
  for (bool pg : backends) {
    Backend& b = backend(pg);
    for (int scale : {1, 10}) {
      QProcess walk;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      if (!pg) env.insert(QStringLiteral("ENDO_BENCH_SQLITE"), b.conn->info().folder);
      walk.setProcessEnvironment(env);
      walk.setProcessChannelMode(QProcess::ForwardedChannels);
      walk.start(program, {QStringLiteral("--screen=%1:%2").arg(pg ? QStringLiteral("pg") : QStringLiteral("lite")).arg(scale)});
      walk.waitForFinished(-1);
      if (walk.exitStatus() != QProcess::NormalExit || walk.exitCode() != 0) qFatal("the screen walk failed");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench::zoneFromSystem();
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bool screenOnly = false, sendOnly = false;
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (arg.startsWith("--screen=")) {
      const QList<QByteArray> which = arg.mid(9).split(':');
      const int status = walkScreen(which.value(0) == "pg", which.value(1).toInt());
      for (auto& b : g_backends) bench::releaseHandBackend(b);
      return status;
    }
    if (arg == "--screen_only") screenOnly = true;
    if (arg == "--send_only") sendOnly = true;
  }
  const std::vector<bool> backends = bench::backendsFromEnvironment();
  if (sendOnly) {
    compareSends(backends);
    for (auto& b : g_backends) bench::releaseHandBackend(b);
    return 0;
  }
  if (screenOnly) {
    walkScreens(backends, QCoreApplication::applicationFilePath());
    for (auto& b : g_backends) bench::releaseHandBackend(b);
    return 0;
  }
  for (bool pg : backends) printPlans(pg);
  const std::pair<const char*, Look> looks[] = {
      {"Header", Look::Header}, {"Account", Look::Account},         {"Diet", Look::Diet},
      {"Notice", Look::Notice}, {"PendingRequests", Look::Pending}, {"BillTotal", Look::BillTotal}};
  for (bool pg : backends) {
    const std::string side = pg ? "PostgreSQL/" : "SQLite/";
    for (const auto& [name, look] : looks) {
      benchmark::RegisterBenchmark((side + name + "/ours").c_str(), runOurs, pg, look)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((side + name + "/by_hand").c_str(), runByHand, pg, look)->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchsupport::TimeRatioReporter reporter("ours", "by_hand");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  compareSends(backends);
  walkScreens(backends, QCoreApplication::applicationFilePath());
  for (auto& b : g_backends) bench::releaseHandBackend(b);
  return 0;
}
