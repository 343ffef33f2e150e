/*
 * Seeds the database with ward requests and reads back what the code under test did to them.
 * addRequest writes one request line into both the communication file and the log book, so a
 * request of several lines takes several calls with the same request number. Ward builds the
 * database, then the session on it, then the patients and the doctor. Visits have to be in place
 * before addRequest is called, because it looks up the hospital number from them.
 */
#pragma once
// Ward requests to the department, a logged-in user and the patients they are
// for, written straight into the tables the ward-request procedures read.

#include "lookup/lookupfixture.h"
#include "posting_fixture.h"

#include <QDateTime>

namespace nursetest {

// Tests fill this by position, as in {"2600007B", "O", "NR-7", "E001", "COLONOSCOPY", "5000"}, so
// a new field belongs at the end.
struct Request {
  const char* idNum;
  const char* patientType;
  const char* requestNum;
  const char* itemId;
  const char* description;
  const char* amount;
  // An empty string here, or in printed or highlight, is stored as NULL.
  const char* doctorId = "D01";
  const char* printed = "";
  const char* highlight = "";
  // Written to both DepartmentID and RevenueID.
  const char* revenueId = "EY";
  // Keep it within 0 to 59: 1 gives 09:01, but 60 makes an invalid time.
  int minute = 0;  // request time: 09:00 plus this
};

inline void addRequest(testsupport::TestDb& db, const Request& r) {
  const QString id = QString::fromLatin1(r.idNum);
  // The visit may be an in-patient's or an out-patient's, so the id is bound once for each half of
  // the union.
  const auto patient = db.conn().first(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IdNum = ?"
                                                      " UNION ALL SELECT HospNum FROM PATIENT_DATA..tbOutPatient WHERE IdNum = ?"),
                                       {id, id});
  // A visit found in neither table still gets its request, under H-NONE.
  const QVariant hosp = patient ? patient->value(QStringLiteral("HospNum")) : QVariant(QStringLiteral("H-NONE"));
  // Reads the first character, so the pointer must not be null.
  auto text = [](const char* s) { return *s ? QVariant(QString::fromLatin1(s)) : QVariant(); };
  // Quantity is fixed at 1, which is why Price and Amount take the same value. The NULL
  // RecordStatus makes the line pending.
  db.exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, PatientType, DepartmentID, RevenueID, ItemID,"
                         " Description, ItemType, Price, Quantity, Amount, RequestNum, RequestBy, RequestDate, Remarks, DoctorID,"
                         " RecordStatus, Printed, Highlight) VALUES (?, ?, ?, ?, ?, ?, ?, 'ROUTINE', ?, 1, ?, ?, 'NURSE JOY', ?,"
                         " 'FASTING SINCE MIDNIGHT', ?, NULL, ?, ?)"),
          {id, hosp, QString::fromLatin1(r.patientType), QString::fromLatin1(r.revenueId), QString::fromLatin1(r.revenueId),
           QString::fromLatin1(r.itemId), QString::fromLatin1(r.description), QString::fromLatin1(r.amount), QString::fromLatin1(r.amount),
           QString::fromLatin1(r.requestNum), QDateTime(QDate(2026, 3, 2), QTime(9, r.minute)), text(r.doctorId), text(r.printed),
           text(r.highlight)});
  db.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IdNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount,"
                         " RequestNum, RecordStatus, RequestDate, PatientType) VALUES (?, ?, ?, ?, ?, 1, ?, ?, NULL, ?, ?)"),
          {id, hosp, QString::fromLatin1(r.revenueId), QString::fromLatin1(r.itemId), QString::fromLatin1(r.description),
           QString::fromLatin1(r.amount), QString::fromLatin1(r.requestNum), QDateTime(QDate(2026, 3, 2), QTime(9, r.minute)),
           QString::fromLatin1(r.patientType)});
}

// A logged-in session (employee 1001, "SANTOS, MARIA") of the department EY,
// an in-patient 2600001 (room 301), an out-patient 2600001B and a doctor D01.
struct Ward {
  testsupport::TestDb db;
  // Members are initialised in declaration order, so this one puts the settings and the user into
  // the database before ws is built from it.
  const bool usersAdded = addUsers(db);
  postingtest::Workstation ws{db.info()};
  core::AppState& app = ws.app;
  vb::ScriptedMessages& messages = ws.messages;

  Ward() {
    app.ClientName = QStringLiteral("SIMC");
    lookuptest::addMaster(db, QStringLiteral("H1"), QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"));
    lookuptest::addMaster(db, QStringLiteral("H2"), QStringLiteral("O'BRIEN"), QStringLiteral("ANA"));
    lookuptest::addAdmission(db, QStringLiteral("2600001"), QStringLiteral("H1"));
    lookuptest::addVisit(db, QStringLiteral("2600001B"), QStringLiteral("H2"));
    // The same code as Request's default doctorId.
    db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D01', 'REYES', 'JOSE')"));
  }
  // Returns a value only so that it can run as a member's initialiser.
  static bool addUsers(testsupport::TestDb& db) {
    db.addSettings();
    db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("pw"));
    return true;
  }
  sql::Connection& conn() { return *app.conEndo; }

  QStringList logLines() {
    QStringList out;
    for (const sql::Record& r :
         conn().query(QStringLiteral("SELECT EmployeeCode, Area, Action FROM BUILD_FILE..tbLogUserUpdate ORDER BY LogID")))
      out << r.text(QStringLiteral("EmployeeCode")) + QLatin1Char('|') + r.text(QStringLiteral("Area")) + QLatin1Char('|') +
                 r.text(QStringLiteral("Action"));
    return out;
  }
  // RecordStatus and Printed of the request's communication-file lines
  // (a pending line has no status: "P" pending and printed, "R" revoked).
  QStringList states(const QString& idNum) {
    // A revoked line that had been printed gives "RP", and a pending unprinted one gives an empty
    // entry that still holds its place.
    QStringList out;
    for (const sql::Record& r : conn().query(QStringLiteral("SELECT RecordStatus, Printed FROM STATION..tbNurseCommunicationFile"
                                                            " WHERE IdNum = ? ORDER BY CommID"),
                                             {idNum}))
      out << r.text(QStringLiteral("RecordStatus")) + r.text(QStringLiteral("Printed"));
    return out;
  }
};

}  // namespace nursetest
