/*
 * Builds the data and the session that the chart tests run on. ChartDb seeds a test database with
 * settings, one user, that user's rights and two patients, and Nurse then logs in over the same
 * database's connection info, so a ChartDb has to exist before a Nurse. The remaining helpers are
 * optional: they add rows to a database seeded this way and lean on its keys, such as hospital
 * number H1 and visit 2600101B. ScriptedApproval stands apart from the database and answers
 * approval requests from a queue the test fills beforehand.
 */
#pragma once
// A nurse's workstation with a patient of each kind for the clinical screen:
// admission 2600001 (DELA CRUZ, room 301 of class C, two attending doctors,
// its history, a soft diet, account HMO1) and visit 2600101B (GARCIA, doctor
// D01, its history, no discharge date), logged in as NURSE (employee 1002,
// rights 5 and 21 unless told otherwise), messages and approvals answered
// from scripts.

#include "clinical/chart/clinicalcontext.h"
#include "clinical/chart/dischargeorder.h"
#include "core/userapproval.h"
#include "platform/vb/money.h"
#include "requests/posting_fixture.h"
#include "support/testdb.h"

#include <QDateTime>
#include <deque>

namespace charttest {

// Fixed times keep the expected texts and the order of stays the same on whatever day the tests
// run. Other dates build on them: addPendingRequest files its request one day after kAdmitted, at
// 08:00 on 2 March 2026.
inline const QDateTime kAdmitted(QDate(2026, 3, 1), QTime(8, 0));
inline const QDateTime kVisited(QDate(2026, 3, 2), QTime(9, 30));

// Plain inserts with fixed keys, meant to be run once on a database without these rows; ChartDb
// does that in its constructor.
inline void addChartPatients(sql::Connection& c) {
  // Runs one statement once for each row. The values are bound by position, so a row must keep the
  // order of the column list above it.
  const auto run = [&](const char* sql, const std::vector<QVariantList>& rows) {
    for (const QVariantList& r : rows) c.execute(QString::fromLatin1(sql), r);
  };
  // The first last name ends in a space and the second patient's barangay and province are empty,
  // so whatever reads these rows meets padded and blank text.
  run("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay,"
      " Town, Province) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {{"H1", "DELA CRUZ ", "JUAN", "SANTOS", "M", QDateTime(QDate(1958, 3, 14), QTime(0, 0)), 2, "12 Mabini St.", "Poblacion", "Marikina",
        "Metro Manila"},
       {"H2", "GARCIA", "JOSE", "RAMOS", "M", QDateTime(QDate(1990, 5, 5), QTime(0, 0)), 1, "3 Sampaguita St.", "", "Valenzuela", ""}});
  run("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company) VALUES (?, ?)", {{"HMO1", "MEDICARD"}, {"CASH", "CASH / PERSONAL"}});
  run("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, Description) VALUES (?, ?, ?)", {{"301", "C", "PRIVATE 301"}});
  // Doctors D01 to D15. The code is padded to two digits but the name is not, so k = 3 gives D03
  // with last name DOC3. D02 alone has a middle name; the others are bound a null string. The
  // stays and results in this header refer to D01 to D06.
  for (int k = 1; k <= 15; ++k)
    c.execute(
        QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) VALUES (?, ?, ?, ?, 'A')"),
        {QStringLiteral("D%1").arg(k, 2, 10, QLatin1Char('0')), QStringLiteral("DOC%1").arg(k), QStringLiteral("ANA"),
         k == 2 ? QStringLiteral("M") : QString()});
  run("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, AdmDate, RoomID, AttendingDr, AttendingDr2) VALUES (?, ?, ?, ?, ?, "
      "?, ?)",
      {{"2600001", "H1", "HMO1", kAdmitted, "301", "D01", "D02"}});
  // The four admission texts here are the ones the profile tab's test expects to see, so a change
  // of wording must be made there too.
  run("INSERT INTO PATIENT_DATA..tbPatientHistory (IdNum, AdmittingDiagnosis, ChiefComplaint, AdmittingImpression, HowAdmitted, BloodType,"
      " FinalDiagnosis, Procedures) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {{"2600001", "UPPER GI BLEEDING", "VOMITING OF BLOOD", "R/O PEPTIC ULCER", "EMERGENCY ROOM", "O+", "PEPTIC ULCER DISEASE", "none"}});
  run("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet) VALUES (?, ?)", {{"SOFT", "SOFT DIET"}});
  run("INSERT INTO PATIENT_DATA..tbPatient2 (IdNum, DietID) VALUES (?, ?)", {{"2600001", "SOFT"}});
  run("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, AdmDate, DoctorID) VALUES (?, ?, ?, ?, ?)",
      {{"2600101B", "H2", "CASH", kVisited, "D01"}});
  // No admitting diagnosis or impression is stored for the visit; the profile tab's test relies on
  // those two boxes being blank for it.
  run("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IdNum, ChiefComplaint, HowAdmitted, Weight, Height, BloodType) VALUES (?, ?, ?, ?, "
      "?, ?)",
      {{"2600101B", "EPIGASTRIC PAIN", "WALK-IN", "58", "160", "O+"}});
}

struct ChartDb {
  testsupport::TestDb db;
  // The rights are one string with a bar before each number. The row is tied to the user by
  // employee number 1002, not by the log-in name, so the two inserts must keep the same number.
  explicit ChartDb(const QString& rights = QStringLiteral("|5|21")) {
    db.addSettings();
    db.addUser(QStringLiteral("NURSE"), QStringLiteral("1002"), QStringLiteral("BAUTISTA, ROSALIE"), QStringLiteral("pw"));
    db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoUserRights (EmployeeID, EmployeeRights) VALUES ('1002', ?)"), {rights});
    addChartPatients(db.conn());
  }
};

// A nurse's workstation: the log-in, the patient search on the session.
struct Nurse {
  // Must stay the first member: members are initialised in the order they are declared, and the
  // two references below point into it.
  postingtest::Workstation ws;
  core::AppState& app = ws.app;
  vb::ScriptedMessages& messages = ws.messages;
  explicit Nurse(const sql::ConnectionInfo& info) : ws(info, QStringLiteral("NURSE")) {
    // Done in the body because the search is built on the session's connection, which is there
    // only once the workstation has been constructed.
    app.PatientSearch = std::make_unique<Quindar::clsPatientSearch>(app.conEndo);
  }
  sql::Connection& conn() { return ws.conn(); }
};

// Approvals answered in turn; each answer is a user code ("" refuses) and a reason.
struct ScriptedApproval : core::CancelApproval {
  // Taken from the front, one for each approval asked, so answers are used in the order they were
  // scripted.
  std::deque<core::ApprovedWithReason> answers;
  // Counts a request before looking for its answer, so one that finds the queue empty is counted
  // too.
  int asked = 0;
  void answer(const QString& user, const QString& reason = QString()) { answers.push_back({user, reason}); }
  // Uses up a whole answer like approveWithReason does; the scripted reason is simply dropped.
  QString approve() override { return next().userID; }
  core::ApprovedWithReason approveWithReason() override { return next(); }

private:
  // An empty queue throws instead of returning an empty user, because an empty user means a
  // refusal and an unexpected request would pass for one.
  core::ApprovedWithReason next() {
    ++asked;
    if (answers.empty()) throw std::logic_error("an approval was asked that the test did not script");
    core::ApprovedWithReason a = answers.front();
    answers.pop_front();
    return a;
  }
};

// A pending request of the stay, as a ward leaves it in the log book.
inline void addPendingRequest(sql::Connection& c, const QString& idNum, const QString& description = QStringLiteral("CBC")) {
  // The hospital number is fixed to H1, so idNum should be one of that patient's stays. The null
  // RecordStatus is what leaves the request pending. Only the description varies; the item stays
  // LB01 whatever the text says.
  c.execute(QStringLiteral(
                "INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, RevenueID, ItemID, Description, Quantity, RequestBy, RequestDate,"
                " RecordStatus) VALUES ('H1', ?, 'LB', 'LB01', ?, 1, '1002', ?, NULL)"),
            {idNum, description, kAdmitted.addDays(1)});
}

// Patient H1's earlier admission 2500001 (with medicines and a result of
// each radiology section), an earlier visit 2500101B, and a later admission
// 2700001 that a screen opened on 2600001 does not list.
inline void addPastStays(sql::Connection& c) {
  // Attending and admitting doctor differ here (D03 and D04), so a summary that mixed them up
  // would show the wrong name.
  c.execute(
      QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate, RoomID, AttendingDr, AdmittingDr)"
                     " VALUES (?, 'H1', 'HMO1', ?, ?, '301', 'D03', 'D04')"),
      {QStringLiteral("2500001"), QDateTime(QDate(2025, 6, 1), QTime(10, 15)), QDateTime(QDate(2025, 6, 5), QTime(14, 0))});
  c.execute(
      QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IdNum, AdmittingDiagnosis, ChiefComplaint, FinalDiagnosis)"
                     " VALUES ('2500001', 'PNEUMONIA', 'COUGH AND FEVER', 'COMMUNITY ACQUIRED PNEUMONIA')"));
  // Dated after kAdmitted, which is what keeps it off the list of a screen opened on 2600001. It
  // has no account, doctor or history row.
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate, RoomID) VALUES ('2700001', 'H1', ?, '301')"),
            {QDateTime(QDate(2027, 1, 1), QTime(8, 0))});
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, AdmDate, DoctorID) VALUES ('2500101B', "
                           "'H1', 'CASH', ?, 'D05')"),
            {QDateTime(QDate(2025, 9, 10), QTime(9, 0))});
  c.execute(
      QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IdNum, ChiefComplaint) VALUES ('2500101B', 'FOLLOW-UP CHEST X-RAY')"));
  c.execute(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoDosage (DosageID, Dosage, Frequency, Status) VALUES ('TID', '1 TAB 3X A DAY', 3, 'A')"));
  // Status and dosage are variants so that a default QVariant() is stored as NULL. The department
  // falls back to PH; the blood count below passes LB, which makes it the one line here that is
  // not under PH.
  const auto line = [&](const char* item, const char* name, int qty, const QDateTime& when, const QVariant& status, const QVariant& dosage,
                        const char* dept = "PH") {
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, RevenueID, ItemID, Description, Quantity, RequestDate,"
                             " RecordStatus, DosageID) VALUES ('H1', '2500001', ?, ?, ?, ?, ?, ?, ?)"),
              {QString::fromLatin1(dept), QString::fromLatin1(item), QString::fromLatin1(name), qty, when, status, dosage});
  };
  // The five lines cover a null status and the codes X, R and C, and only the first has a dosage,
  // the TID row inserted above.
  line("AMOX500", "AMOXICILLIN 500MG CAPSULE", 21, QDateTime(QDate(2025, 6, 1), QTime(11, 0)), QStringLiteral("X"), QStringLiteral("TID"));
  line("PCM500", "PARACETAMOL 500MG TABLET", 10, QDateTime(QDate(2025, 6, 2), QTime(8, 0)), QVariant(), QVariant());
  line("CEF1G", "CEFTRIAXONE 1G VIAL", 2, QDateTime(QDate(2025, 6, 2), QTime(9, 0)), QStringLiteral("R"), QVariant());
  line("SAL", "SALBUTAMOL NEBULE", 4, QDateTime(QDate(2025, 6, 3), QTime(9, 0)), QStringLiteral("C"), QVariant());
  line("CBC", "COMPLETE BLOOD COUNT", 1, QDateTime(QDate(2025, 6, 1), QTime(12, 0)), QStringLiteral("X"), QVariant(), "LB");
  // The result is dated 3600 seconds after the examination, so one taken at 13:00 is reported at
  // 14:00. The exam code and radiologist are the same for all of them; only the name and reading
  // tell them apart.
  const auto result = [&](const char* dept, const char* request, const char* exam, const QDateTime& taken, const char* reading) {
    c.execute(QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (DepartmentID, RequestNum, HospNum, IdNum, ExamCode, ExamName, ExamDate,"
                             " ResultDate, Interpretation, RadiologistID) VALUES (?, ?, 'H1', '2500001', 'X1', ?, ?, ?, ?, 'D06')"),
              {QString::fromLatin1(dept), QString::fromLatin1(request), QString::fromLatin1(exam), taken, taken.addSecs(3600),
               QString::fromLatin1(reading)});
  };
  result("XR", "R1", "CHEST PA", QDateTime(QDate(2025, 6, 1), QTime(13, 0)), "Patchy infiltrates, right lower lobe.");
  result("US", "U1", "WHOLE ABDOMEN", QDateTime(QDate(2025, 6, 2), QTime(10, 0)), "Normal study.");
  result("CT", "C1", "CHEST PLAIN", QDateTime(QDate(2025, 6, 3), QTime(15, 30)), "Consolidation, right lower lobe.");
  // A second XR result, with an empty reading, so the section has more than one entry and one of
  // them has no text.
  result("XR", "R2", "CHEST PA FOLLOW-UP", QDateTime(QDate(2025, 6, 4), QTime(13, 0)), "");
}

// Visit 2600101B's discharge order on `order`, loaded and filled to be
// sent; to be revoked, sent before (at `sentAt`) on `db`.
inline void prepareDischargeOrder(chart::DischargeOrder& order, testsupport::TestDb& db, bool revoke, const QDateTime& sentAt) {
  // The earlier notice has to be in the table before Form_Load runs, so that the load can find it.
  // sentAt serves as billing limit, order date and notice date alike, and is not used when revoke
  // is false.
  if (revoke)
    db.exec(QStringLiteral("INSERT INTO STATION..tbDischargeNotice (IDNum, RecordStatus, BillUpTo, OrderedDate, FinalDiagnosis,"
                           " NoticeDate) VALUES ('2600101B', 'F', ?, ?, 'GASTRITIS', ?)"),
            {sentAt, sentAt, sentAt});
  // The visit's number and its kind are set before the load, which works from them.
  order.SetIDNum(QStringLiteral("2600101B"));
  order.SetPxName(QStringLiteral("GARCIA ,JOSE RAMOS"));
  order.setInPatient(false);
  order.Form_Load();
  // Filled in after Form_Load, so that nothing the load puts into the fields can replace these
  // texts.
  order.fields.txtMedDiagnosis = QStringLiteral("GASTRITIS");
  order.fields.txtRemarks = QStringLiteral("HOME");
}

}  // namespace charttest
