// Discharge notices at the server, as both sides use them: the ward sends,
// checks and (Billing) revokes the one notice of an admission; the
// department lists, counts and clears the sent ones; the pending-request
// test answers the ward's requests still awaiting the department.
#include "server/registry.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using testsupport::TestDb;

namespace {

// The time a save hands the rows it writes.
const QDateTime kAt(QDate(2026, 3, 5), QTime(16, 20, 45));

// Runs discharge notices through the server's procedures, with Ward as the fixture the tests
// share. Its constructor adds two users, one patient and four admissions, and its methods wrap the
// calls that send, list, count and clear. A notice is saved or sent, and a sent one can be revoked
// or cleared; the tests check which steps the server accepts from each state. The last test writes
// ward requests straight into the log book instead and asks which are still pending. Every test
// builds its own Ward.
struct Ward {
  TestDb db;
  // Refers to db's connection, so db must stay declared above it: members are initialised in the
  // order of their declaration.
  sql::Connection& c = db.conn();
  Ward() {
    db.addSettings();
    db.addUser(QStringLiteral("NURSE"), QStringLiteral("1002"), QStringLiteral("BAUTISTA, ROSALIE"), QStringLiteral("pw"));
    db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("pw"));
    db.exec(
        QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H1', 'REYES', 'ANA', 'L')"));
    // All four admissions are of patient H1 in room R301, so the rows a test lists differ only by
    // admission number, nurse and clearance.
    for (const char* id : {"2600001", "2600002", "2600003", "2600004"})
      db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, RoomID, AdmDate) VALUES (?, 'H1', 'R301', ?)"),
              {QString::fromLatin1(id), QDateTime(QDate(2026, 3, 1), QTime(8, 0))});
  }
  // The fifteen arguments of the ward's send, as its screen writes them.
  void send(const QString& idNum, const QString& status = QStringLiteral("F"), const QString& remarks = QStringLiteral("GO HOME")) {
    // Dates go as text, month first, with a twelve-hour clock. The name carries a space at each
    // end on purpose: the stored one is expected without them.
    c.call(QStringLiteral("STATION..Nurse_SendDcrNotice"),
           {idNum, "1002", "03/05/2026 10:15:00 AM", "03/05/2026 9:00:00 AM", "03/06/2026 12:00:00 AM", "03/04/2026 2:30:00 PM",
            "GASTRITIS", "NONE", "DR. CRUZ 1500", remarks, status, " REYES, ANA L ", "I", QVariant(), 0});
  }
  // Flattens each row to one string and keeps the server's order, so a comparison checks order as
  // well as content. ClearDate is reduced to open or clear, which keeps the time out of the
  // expected text.
  QStringList listed() {
    QStringList out;
    for (const sql::Record& r : c.call(QStringLiteral("sp_Endo_LoadDischargeNotice")))
      out << r.text(QStringLiteral("IDNum")) + QLatin1Char('|') + r.text(QStringLiteral("PatientName")) + QLatin1Char('|') +
                 r.text(QStringLiteral("RoomID")) + QLatin1Char('|') + r.text(QStringLiteral("DischargeNurse")) + QLatin1Char('|') +
                 (r.isNull(QStringLiteral("ClearDate")) ? QStringLiteral("open") : QStringLiteral("clear"));
    return out;
  }
  qint64 count() {
    return c.call(QStringLiteral("Clinical_Area..sp_Endo_LoadDischargeNoticeCount")).front().integer(QStringLiteral("recCount"));
  }
  // Answers 1 when this call cleared the notice and 0 when it was cleared before. An admission
  // without a sent notice raises SqlError instead.
  qint64 clear(const QString& idNum, const QString& remarks = QStringLiteral("OK")) {
    return c.call(QStringLiteral("sp_Endo_ClearPatientForDischarge"), {idNum, "1001", remarks, kAt}).front().integer(QStringLiteral("Cleared"));
  }
};

}  // namespace

TEST(DischargeNotices, OneNoticePerAdmissionSentCheckedAndRevoked) {
  Ward w;
  w.send(QStringLiteral("2600001"), QStringLiteral("S"), QStringLiteral("DRAFT"));
  w.send(QStringLiteral("2600001"));  // the saved order, sent
  // The trailing space is deliberate: the check must still find admission 2600001.
  const sql::Rows rows = w.c.call(QStringLiteral("STATION..Nurse_CheckDcrNotice"), {"2600001 "});
  ASSERT_EQ(rows.size(), 1u) << "one notice per admission";
  const sql::Record& n = rows.front();
  // The second send replaced the saved draft in place: status S became F and the remarks DRAFT
  // became GO HOME.
  EXPECT_EQ(n.text(QStringLiteral("RecordStatus")), "F");
  EXPECT_EQ(n.text(QStringLiteral("Remarks")), "GO HOME");
  EXPECT_EQ(n.text(QStringLiteral("FinalDiagnosis")), "GASTRITIS");
  EXPECT_EQ(n.text(QStringLiteral("Procedures")), "NONE");
  EXPECT_EQ(n.text(QStringLiteral("MedicalFees")), "DR. CRUZ 1500");
  EXPECT_EQ(n.dateTime(QStringLiteral("OrderedDate")), QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
  // 12:00 AM is the start of the day, so the text 03/06/2026 12:00:00 AM must come back as 6 March
  // at 0:00, not noon.
  EXPECT_EQ(n.dateTime(QStringLiteral("BillUpTo")), QDateTime(QDate(2026, 3, 6), QTime(0, 0)));
  EXPECT_EQ(n.dateTime(QStringLiteral("OperationDate")), QDateTime(QDate(2026, 3, 4), QTime(14, 30)));
  EXPECT_EQ(n.dateTime(QStringLiteral("NoticeDate")), QDateTime(QDate(2026, 3, 5), QTime(10, 15)));
  // No WHERE is needed while the table holds a single notice. The send passed only the user number
  // 1002; the nurse's name has to come from the user added in Ward.
  const auto stored =
      w.c.first(QStringLiteral("SELECT SenderID, DischargeNurse, PatientName, PatientType FROM STATION..tbDischargeNotice"));
  EXPECT_EQ(stored->text(QStringLiteral("SenderID")) + QLatin1Char('|') + stored->text(QStringLiteral("DischargeNurse")) +
                QLatin1Char('|') + stored->text(QStringLiteral("PatientName")) + QLatin1Char('|') +
                stored->text(QStringLiteral("PatientType")),
            "1002|BAUTISTA, ROSALIE|REYES, ANA L|I");

  // A second ward sending the same order is refused; the notice stays one.
  EXPECT_THROW(w.send(QStringLiteral("2600001")), sql::SqlError);
  EXPECT_THROW(w.c.call(QStringLiteral("STATION..Nurse_SendDcrNotice"), {"2600002", "1002"}), sql::SqlError) << "fifteen arguments";

  // Revoking keeps the row and marks it R, with who, why and the time passed in, so the notice can
  // still be read below.
  w.c.call(QStringLiteral("BILLING..sp_Billing_RevokeHBPS"), {"2600001", "1001", "WRONG PATIENT'S ORDER", kAt});
  const auto revoked =
      w.c.first(QStringLiteral("SELECT RecordStatus, RevokedBy, RevokeReason, RevokedDate FROM STATION..tbDischargeNotice"));
  EXPECT_EQ(revoked->text(QStringLiteral("RecordStatus")), "R");
  EXPECT_EQ(revoked->text(QStringLiteral("RevokedBy")), "1001");
  EXPECT_EQ(revoked->text(QStringLiteral("RevokeReason")), "WRONG PATIENT'S ORDER");
  EXPECT_EQ(revoked->dateTime(QStringLiteral("RevokedDate")), kAt);
  // Only a sent order is revoked: revoked already, saved only, or none at all.
  w.send(QStringLiteral("2600002"), QStringLiteral("S"));
  for (const char* id : {"2600001", "2600002", "2600009"}) {
    SCOPED_TRACE(id);
    EXPECT_THROW(w.c.call(QStringLiteral("BILLING..sp_Billing_RevokeHBPS"), {QString::fromLatin1(id), "1001", "X", kAt}), sql::SqlError);
  }
}

TEST(DischargeNotices, TheListShowsSentNoticesAndTheCountTheUncleared) {
  Ward w;
  w.send(QStringLiteral("2600001"));
  w.send(QStringLiteral("2600002"), QStringLiteral("S"));  // saved on the ward only
  w.send(QStringLiteral("2600003"));
  w.c.call(QStringLiteral("BILLING..sp_Billing_RevokeHBPS"), {"2600003", "1001", "X", kAt});
  // A notice written before the ward's columns: no status, no name, no date.
  w.db.exec(QStringLiteral("INSERT INTO STATION..tbDischargeNotice (IDNum, DischargeNurse) VALUES ('2600004', 'OLD')"));
  // Of four notices two remain: the saved and the revoked one are left out, while the one without
  // a status counts as sent. That row holds no name or room, so both must be filled in from the
  // patient's records.
  EXPECT_EQ(w.listed(), (QStringList{"2600001|REYES, ANA L|R301|BAUTISTA, ROSALIE|open", "2600004|REYES, ANA L|R301|OLD|open"}));
  EXPECT_EQ(w.count(), 2);

  EXPECT_EQ(w.clear(QStringLiteral("2600001")), 1);
  EXPECT_EQ(w.count(), 1);
  // A cleared notice stays listed but moves below the open one, although its admission number is
  // lower.
  EXPECT_EQ(w.listed(), (QStringList{"2600004|REYES, ANA L|R301|OLD|open", "2600001|REYES, ANA L|R301|BAUTISTA, ROSALIE|clear"}));
  // Once the patient has gone home, the cleared notice leaves the list.
  w.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ? WHERE IdNum = '2600001'"), {QDateTime::currentDateTime()});
  EXPECT_EQ(w.listed(), QStringList{"2600004|REYES, ANA L|R301|OLD|open"});
}

TEST(DischargeNotices, ClearingTwiceChangesNothingAndOnlySentNoticesClear) {
  Ward w;
  w.send(QStringLiteral("2600001"));
  EXPECT_EQ(w.clear(QStringLiteral("2600001"), QStringLiteral("FIRST")), 1);
  // The second clearing is no error. It answers 0 and must leave the first remarks and the single
  // clearance row untouched.
  EXPECT_EQ(w.clear(QStringLiteral("2600001"), QStringLiteral("SECOND")), 0);
  const sql::Rows cleared = w.c.query(QStringLiteral("SELECT ClearRemarks, ClearedBy FROM STATION..tbNurseDeptClearance"));
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_EQ(cleared.front().text(QStringLiteral("ClearRemarks")), "FIRST");

  const sql::Rows p = w.c.call(QStringLiteral("sp_Endo_LoadDischargeNoticePatient"), {"2600001"});
  ASSERT_EQ(p.size(), 1u);
  // The user shows as number and name together, built from the 1001 that clear() passes.
  EXPECT_EQ(p.front().text(QStringLiteral("UserID")), "(1001) SANTOS, MARIA");
  EXPECT_EQ(p.front().text(QStringLiteral("LastName")), "REYES");
  EXPECT_EQ(p.front().text(QStringLiteral("RoomID")), "R301");
  EXPECT_EQ(p.front().text(QStringLiteral("ClearRemarks")), "FIRST");

  w.send(QStringLiteral("2600002"), QStringLiteral("S"));
  for (const char* id : {"2600002", "2600009", ""}) {
    SCOPED_TRACE(id);
    EXPECT_THROW(w.clear(QString::fromLatin1(id)), sql::SqlError) << "saved only, unknown, or no admission";
  }
  // The three refused calls must leave no clearance row behind; the one counted here is that of
  // 2600001.
  EXPECT_EQ(w.c.query(QStringLiteral("SELECT IdNum FROM STATION..tbNurseDeptClearance")).size(), 1u);
}

TEST(DischargeNotices, PendingRequestsAreTheWardsRequestsAwaitingTheDepartment) {
  Ward w;
  // Writes one log book row for patient H1. The department code fills both RevenueID and
  // DepartmentID, and a null status stands for a request not yet processed.
  auto line = [&](const char* id, const char* dept, const QVariant& status) {
    w.db.exec(
        QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity,"
                       " Amount, RequestNum, RequestDate, RecordStatus, DepartmentID) VALUES ('H1', ?, 'I', ?, 'E1', 'COLONOSCOPY', 1,"
                       " 100, 'N1', ?, ?, ?)"),
        {QString::fromLatin1(id), QString::fromLatin1(dept), QDateTime::currentDateTime(), status, QString::fromLatin1(dept)});
  };
  line("2600001", "EY", QStringLiteral("X"));  // processed
  line("2600002", "XR", QVariant());           // another department's
  line("2600003", "EY", QVariant());           // awaiting the department
  // Always asks on behalf of EY, so a row of XR must not be counted even though its status is
  // null.
  auto pending = [&](const char* id) {
    return w.c.call(QStringLiteral("RADIOLOGY..spRadio_PendingRequestPatient"), {QString::fromLatin1(id), "EY"}).size();
  };
  EXPECT_EQ(pending("2600001"), 0u);
  EXPECT_EQ(pending("2600002"), 0u);
  EXPECT_EQ(pending("2600003"), 1u);
  // An empty admission number must match nothing, rather than every pending request of the
  // department.
  EXPECT_EQ(pending(""), 0u);
}
