// The clinical screen's chart tabs at the hospital of fakehospital.h
// (200,000 patients, 400,000 log-book lines) with 600,000 vital-sign
// readings, 300,000 radiology results and every admission's history: a
// stay's vital-sign history, the stay list of a patient with 120 stays and
// visits, the four reads of a past stay's summary (medicines, x-ray,
// ultrasound, CT), the medicines tab and the save of a reading. Each runs
// through the program on a logged-in workstation, beside the very statements
// it ran, by hand, prepared once (handsession.h). The reads should each
// stay under 20 ms on an index; the save within 1.5 times its statements by
// hand.
// Run: bench_chart; ENDO_BENCH_PG=postgresql://... adds a PostgreSQL run in
// the same run.
#include "clinical/chart/confinements.h"
#include "clinical/chart/medicinessummary.h"
#include "clinical/chart/vitalsigns.h"
#include "components/clsconfinement.h"
#include "core/appstate.h"
#include "platform/sql/transaction.h"
#include "server/passwordhash.h"

#include "batchinsert.h"
#include "benchenvironment.h"
#include "fakehospital.h"
#include "loggedin.h"
#include "recordedcases.h"

namespace {

constexpr int kReadings = 600000;
constexpr int kRadiology = 300000;
constexpr int kBusyStays = 60;  // admissions, and as many visits
// A patient who has been in and out for years; the screen is on the last
// admission, still open.
const QString kBusyPatient = fake::hospitalNumber(4242);
QString busyAdmission(int k) { return QString::number(3000000 + k); }
QString busyVisit(int k) { return QString::number(3100000 + k) + QLatin1Char('B'); }
const QString kStay = busyAdmission(kBusyStays - 1);
// Readings are saved on another stay, so the history read stays the same.
const QString kSaveStay = fake::admissionNumber(fake::kAdmissions - 100);

void fill(sql::Connection& c) {
  fake::fillHospital(c);
  if (c.first(QStringLiteral("SELECT IdNum FROM PATIENT_DATA..tbPatient WHERE IdNum = ?"), {kStay})) return;
  sql::Transaction tx(c);
  const server::PasswordHash h = server::hashPassword(QStringLiteral("pw"));
  c.execute(
      QStringLiteral("INSERT INTO PASSWORD..tbUsers (UserID, EmployeeCode, EmployeeName, PasswordSalt, PasswordHash, PasswordIterations,"
                     " Supervisor, Active) VALUES ('CHARTNURSE', '7001', 'BAUTISTA, ROSALIE', ?, ?, ?, 0, 1)"),
      {h.salt, h.hash, h.iterations});
  c.execute(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoDosage (DosageID, Dosage) VALUES ('D1', '1 TAB 3X A DAY'), ('D2', '500 MG IV Q8')"));
  // A stay every 45 days for the last years, a visit between two stays.
  const QDateTime first(QDate(2018, 1, 8), QTime(9, 0));
  bench::insertBatched(
      c, QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate, RoomID) VALUES "), 6,
      kBusyStays, [&](int k) {
        const QDateTime adm = first.addDays(45 * k);
        return QVariantList{
            busyAdmission(k),      kBusyPatient, QStringLiteral("CASH"), adm, k + 1 < kBusyStays ? QVariant(adm.addDays(5)) : QVariant(),
            QStringLiteral("R301")};
      });
  bench::insertBatched(
      c, QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate) VALUES "), 5, kBusyStays,
      [&](int k) {
        const QDateTime adm = first.addDays(45 * k + 20);
        return QVariantList{busyVisit(k), kBusyPatient, QStringLiteral("CASH"), adm.addDays(-45), adm.addDays(-45).addSecs(7200)};
      });
  // Every admission's history, as the admitting section writes it.
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IdNum, AdmittingDiagnosis, ChiefComplaint, FinalDiagnosis)"
                     " VALUES "),
      4, fake::kAdmissions + kBusyStays, [&](int i) {
        return QVariantList{i < fake::kAdmissions ? fake::admissionNumber(i) : busyAdmission(i - fake::kAdmissions),
                            QStringLiteral("UPPER GI BLEEDING"), QStringLiteral("VOMITING OF BLOOD"), QStringLiteral("PEPTIC ULCER")};
      });
  // Six readings a stay for the latest 100,000 stays; the screen's stay has
  // a week of readings every four hours.
  bench::insertBatched(c,
                       QStringLiteral("INSERT INTO STATION..tbNurseVitalSigns (IdNum, VitalDate, BloodPressure, Temperature, PulseRate,"
                                      " RespiratoryRate, Encoder) VALUES "),
                       7, kReadings + 42, [&](int i) {
                         const bool own = i >= kReadings;
                         const QString stay = own ? kStay : fake::admissionNumber(fake::kAdmissions - 1 - i / 6);
                         const QDateTime when = own ? first.addDays(45 * (kBusyStays - 1)).addSecs(qint64(i - kReadings) * 4 * 3600)
                                                    : QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(qint64(i) * 60);
                         return QVariantList{stay,
                                             when,
                                             QStringLiteral("120/80"),
                                             QStringLiteral("37.2"),
                                             QString::number(60 + i % 40),
                                             QString::number(14 + i % 8),
                                             QStringLiteral("7001")};
                       });
  const char* departments[] = {"XR", "US", "CT"};
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (DepartmentID, RequestNum, HospNum, IdNum, ExamName, RequestDate, ExamDate,"
                     " ResultDate, Interpretation, RadiologistID) VALUES "),
      10, kRadiology + 9, [&](int i) {
        const bool own = i >= kRadiology;
        const int stay = fake::kAdmissions - 1 - i / 3;
        const QDateTime when = own ? first.addDays(45 * (kBusyStays - 1) + (i - kRadiology)) : first.addSecs(qint64(i) * 300);
        return QVariantList{QString::fromLatin1(departments[i % 3]),
                            QStringLiteral("CR%1").arg(i),
                            own ? kBusyPatient : fake::hospitalNumber(stay % fake::kPatients),
                            own ? kStay : fake::admissionNumber(stay),
                            QStringLiteral("CHEST PA"),
                            when,
                            when.addSecs(1800),
                            when.addSecs(7200),
                            QStringLiteral("NO ACTIVE LUNG INFILTRATES. HEART IS NOT ENLARGED."),
                            QStringLiteral("D1")};
      });
  // The stay's pharmacy lines, a few revoked, among its other lines.
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity,"
                     " Amount, RequestNum, RequestBy, RequestDate, RecordStatus, DepartmentID, DosageID, Remarks) VALUES "),
      15, 60, [&](int k) {
        const bool pharmacy = k < 40;
        const QVariant status = k % 13 == 5   ? QVariant(QStringLiteral("R"))
                                : k % 17 == 3 ? QVariant(QStringLiteral("C"))
                                              : QVariant(QStringLiteral("X"));
        return QVariantList{kBusyPatient,
                            kStay,
                            QStringLiteral("I"),
                            pharmacy ? QStringLiteral("PH") : QStringLiteral("LB"),
                            QStringLiteral("MED%1").arg(k % 12),
                            QStringLiteral("PARACETAMOL 500 MG TAB"),
                            1 + k % 4,
                            12,
                            QStringLiteral("CQ%1").arg(k),
                            QStringLiteral("NURSE"),
                            first.addDays(45 * (kBusyStays - 1)).addSecs(qint64(k) * 3 * 3600),
                            status,
                            pharmacy ? QStringLiteral("PH") : QStringLiteral("LB"),
                            k % 2 ? QStringLiteral("D1") : QStringLiteral("D2"),
                            QString()};
      });
  tx.commit();
  bench::refreshStatistics(c, {"patient_data.tbPatient", "patient_data.tbOutPatient", "patient_data.tbPatientHistory",
                               "station.tbNurseVitalSigns", "radiology.tbRadioResult", "station.tbNurseLogBook"});
}

using Backend = bench::HandBackend;
std::unique_ptr<Backend> g_backends[2];

Backend& backend(bool pg) {
  return bench::handBackend(g_backends[pg ? 1 : 0], pg, fill, pg ? QStringLiteral("chart-pg") : QStringLiteral("chart-lite"),
                            {QStringLiteral("PATIENT_DATA"), QStringLiteral("BUILD_FILE"), QStringLiteral("STATION"),
                             QStringLiteral("RADIOLOGY"), QStringLiteral("PASSWORD")});
}

// A nurse logged in on the backend: the program's side of every case.
struct Workstation : bench::LoggedIn {
  explicit Workstation(const sql::ConnectionInfo& info) : LoggedIn(info, QStringLiteral("CHARTNURSE")) {}
};
std::unique_ptr<Workstation> g_workstations[2];

Workstation& workstation(bool pg) {
  auto& w = g_workstations[pg ? 1 : 0];
  if (!w) w = std::make_unique<Workstation>(backend(pg).conn->info());
  return *w;
}

enum class Look { VitalHistory, Confinements, SummaryMedicines, SummaryXray, SummaryUltrasound, SummaryCT, Medicines, VitalSave };

// One run of the program's side; answers the rows it showed.
size_t runOnce(core::AppState& app, Look look) {
  Caspen::clsConfinementResults results(&app.db());
  const QString connection = app.db().connectionString();
  switch (look) {
    case Look::VitalHistory: return chart::VitalSigns(app).history(kStay).size();
    case Look::Confinements: return chart::Confinements(app).list({kStay, kBusyPatient, true}).size();
    case Look::SummaryMedicines: return results.GetConfinementResults(connection, kStay, Caspen::clsConfinementResults::kMedicines).size();
    case Look::SummaryXray: return results.GetConfinementResults(connection, kStay, Caspen::clsConfinementResults::kXray).size();
    case Look::SummaryUltrasound:
      return results.GetConfinementResults(connection, kStay, Caspen::clsConfinementResults::kUltrasound).size();
    case Look::SummaryCT: return results.GetConfinementResults(connection, kStay, Caspen::clsConfinementResults::kCTScan).size();
    case Look::Medicines: return chart::MedicinesSummary(app).list(kStay).size();
    case Look::VitalSave:
      chart::VitalSigns(app).save(kSaveStay,
                                  {QStringLiteral("120/ 80"), QStringLiteral("37.5 "), QStringLiteral("72"), QStringLiteral("18")});
      return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bench::zoneFromSystem();
  QCoreApplication app(argc, argv);
  std::vector<bench::RecordedCase> cases;
  const auto add = [&](const char* name, Look look, double ms, double ratio) {
    cases.push_back({name, [look](bool pg) { return runOnce(workstation(pg).app, look); }, ms, ratio});
  };
  add("VitalHistory", Look::VitalHistory, 20, 0);
  add("Confinements", Look::Confinements, 20, 0);
  add("SummaryMedicines", Look::SummaryMedicines, 20, 0);
  add("SummaryXray", Look::SummaryXray, 20, 0);
  add("SummaryUltrasound", Look::SummaryUltrasound, 20, 0);
  add("SummaryCT", Look::SummaryCT, 20, 0);
  add("Medicines", Look::Medicines, 20, 0);
  add("VitalSave", Look::VitalSave, 0, 1.5);
  bench::runRecordedCases(
      argc, argv, cases, [](bool pg) -> sql::Connection& { return workstation(pg).app.db(); }, backend);
  g_workstations[0].reset();
  g_workstations[1].reset();
  for (auto& b : g_backends) bench::releaseHandBackend(b);
  return 0;
}
