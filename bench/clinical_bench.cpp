// What the nurse's clinical screen reads when it opens a stay, and the send
// of a discharge order, at the hospital of fakehospital.h (200,000 patients,
// 300,000 admissions and visits) with 300,000 bill lines, 20,000 notices and
// diets: each through the program (its procedure, component or header
// loader on its own connection) beside the same statements by hand, plain
// QSqlQuery prepared once. The look-ups should each stay under 20 ms on an
// index; the send within 1.5 times its statements by hand.
// Run: bench_clinical; ENDO_BENCH_PG=postgresql://... adds a PostgreSQL run
// in the same run; ENDO_BENCH_ROUNDS is not used (Google Benchmark decides).
#include "clinical/chart/clinicalcontext.h"
#include "clinical/chart/statementofaccount.h"
#include "components/clsrequest.h"
#include "core/appstate.h"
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

constexpr int kBillLines = 300000;
constexpr int kNotices = 20000;
// An open admission near the end of the fake hospital's stays, with a bill
// and a sent notice.
const QString kStay = fake::admissionNumber(fake::kAdmissions - 15);

void fill(sql::Connection& c) {
  fake::fillHospital(c);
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

using Backend = bench::HandBackend;
std::unique_ptr<Backend> g_backends[2];

Backend& backend(bool pg) {
  return bench::handBackend(g_backends[pg ? 1 : 0], pg, fill, pg ? QStringLiteral("clinical-pg") : QStringLiteral("clinical-lite"),
                            {QStringLiteral("PATIENT_DATA"), QStringLiteral("BUILD_FILE"), QStringLiteral("BILLING"),
                             QStringLiteral("STATION"), QStringLiteral("PASSWORD")});
}

// A statement by hand: prepared once, every value of every row read.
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
    // The record is built anew at each call: asked once, not per value.
    const int columns = m_q.record().count();
    while (m_q.next()) {
      for (int i = 0; i < columns; ++i) benchmark::DoNotOptimize(m_q.value(i));
      ++rows;
    }
    return rows;
  }

private:
  QSqlQuery m_q;
};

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

void runSendOurs(benchmark::State& state, bool pg) {
  Backend& b = backend(pg);
  for (auto _ : state) {
    sql::Transaction tx(*b.conn);
    b.conn->call(QStringLiteral("STATION..Nurse_SendDcrNotice"), sendArguments(QStringLiteral("S%1").arg(++g_sent)));
    tx.commit();
  }
}

void runSendByHand(benchmark::State& state, bool pg) {
  Backend& b = backend(pg);
  HandQuery nurse(
      b, QStringLiteral("SELECT EmployeeName FROM PASSWORD..tbUsers WHERE EmployeeCode = ? OR UserID = ? ORDER BY UserID LIMIT 1"));
  QSqlQuery update(b.byHand), insert(b.byHand), begin(b.byHand), commit(b.byHand);
  const QString set = QStringLiteral(
      "DischargeNurse = ?, NoticeDate = ?, RecordStatus = ?, BillUpTo = ?, OperationDate = ?, Procedures = ?, OrderedDate = ?, MedicalFees "
      "= ?,"
      " Remarks = ?, FinalDiagnosis = ?, SenderID = ?, PatientName = ?, PatientType = ?");
  if (!update.prepare(b.conn->dialect().rewrite(QStringLiteral("UPDATE STATION..tbDischargeNotice SET ") + set +
                                                QStringLiteral(", RevokedBy = NULL, RevokeReason = NULL, RevokedDate = NULL WHERE IDNum = ?"
                                                               " AND UPPER(TRIM(COALESCE(RecordStatus, ''))) NOT IN ('F', 'P')"))) ||
      !insert.prepare(b.conn->dialect().rewrite(QStringLiteral("INSERT INTO STATION..tbDischargeNotice (DischargeNurse, NoticeDate, "
                                                               "RecordStatus, BillUpTo, OperationDate, Procedures, OrderedDate,"
                                                               " MedicalFees, Remarks, FinalDiagnosis, SenderID, PatientName, PatientType, "
                                                               "IDNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                                                               " ON CONFLICT (IDNum) DO NOTHING"))))
    qFatal("prepare: %s", qPrintable(update.lastError().text() + insert.lastError().text()));
  const QString beginText = pg ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
  for (auto _ : state) {
    const QVariantList a = sendArguments(QStringLiteral("H%1").arg(++g_sent));
    if (!begin.exec(beginText)) qFatal("begin: %s", qPrintable(begin.lastError().text()));
    nurse.run({a[1], a[1]});
    const QVariantList values{
        QStringLiteral("BAUTISTA, ROSALIE"), a[2], a[10], a[4], a[5], a[7], a[3], a[8], a[9], a[6], a[1], a[11], a[12], a[0]};
    for (QSqlQuery* q : {&update, &insert}) {
      for (int i = 0; i < values.size(); ++i) q->bindValue(i, values[i]);
      if (!q->exec()) qFatal("send: %s", qPrintable(q->lastError().text()));
      if (q->numRowsAffected() > 0) break;
    }
    if (!commit.exec(QStringLiteral("COMMIT"))) qFatal("commit: %s", qPrintable(commit.lastError().text()));
  }
}

void printPlans(bool pg) {
  Backend& b = backend(pg);
  const std::pair<const char*, QString> statements[] = {
      {"account", kAccount}, {"diet", kDiet}, {"notice", kNotice}, {"pending", kPending}, {"bill", kBill}};
  for (const auto& [name, text] : statements) {
    QString t = b.conn->dialect().rewrite(text);
    // The bench's own stay written in, for the plan; never input.
    t.replace(QLatin1Char('?'), QLatin1Char('\'') + kStay + QLatin1Char('\''));
    QSqlQuery q(b.byHand);
    if (!q.exec((pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + t))
      qFatal("plan: %s", qPrintable(q.lastError().text()));
    std::printf("%s plan of the %s:\n", pg ? "PostgreSQL" : "SQLite", name);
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
  const std::pair<const char*, Look> looks[] = {
      {"Header", Look::Header}, {"Account", Look::Account},         {"Diet", Look::Diet},
      {"Notice", Look::Notice}, {"PendingRequests", Look::Pending}, {"BillTotal", Look::BillTotal}};
  for (bool pg : backends) {
    const std::string side = pg ? "PostgreSQL/" : "SQLite/";
    for (const auto& [name, look] : looks) {
      benchmark::RegisterBenchmark((side + name + "/ours").c_str(), runOurs, pg, look)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((side + name + "/by_hand").c_str(), runByHand, pg, look)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark((side + "Send/ours").c_str(), runSendOurs, pg)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((side + "Send/by_hand").c_str(), runSendByHand, pg)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchsupport::TimeRatioReporter reporter("ours", "by_hand");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (auto& b : g_backends) bench::releaseHandBackend(b);
  return 0;
}
