// What the clinical screen asks of the server: the account a stay is charged
// to, its hospital bill by section, the discharge notice of a visit on the
// department's side, and two workstations sending one discharge order at once.
#include "platform/vb/money.h"
#include "server/database.h"
#include "server/registry.h"
#include "support/testdb.h"
#include "support/lockwaitwatch.h"

#include <gtest/gtest.h>
#include <thread>

using testsupport::TestDb;

namespace {

// Holds one patient, H1, with an admission, 2600001, charged to HMO1, and a visit, 2600101B,
// charged to CASH; the tests' expected names, dates and doctor come from these rows. Members are
// initialised in the order declared, so db must stay above c, which is bound to its connection.
struct Stays {
  TestDb db;
  sql::Connection& c = db.conn();
  Stays() {
    db.addSettings();
    db.addUser(QStringLiteral("NURSE"), QStringLiteral("1002"), QStringLiteral("BAUTISTA, ROSALIE"), QStringLiteral("pw"));
    db.exec(
        QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H1', 'REYES', 'ANA', 'L')"));
    db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company) VALUES ('HMO1', 'MEDICARD')"));
    db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'CRUZ', 'JOSE')"));
    db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, RoomID, AdmDate, AttendingDr) VALUES"
                           " ('2600001', 'H1', 'HMO1', 'R301', ?, 'D1')"),
            {QDateTime(QDate(2026, 3, 1), QTime(8, 0))});
    // The constructor adds no company row for CASH, so a lookup of this visit's account finds a
    // number without a name.
    db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, AdmDate, DoctorID) VALUES"
                           " ('2600101B', 'H1', 'CASH', ?, 'D1')"),
            {QDateTime(QDate(2026, 3, 2), QTime(9, 30))});
  }
  // The ward's send of one order, its remarks naming who sent it.
  static void send(sql::Connection& c, const QString& idNum, const QString& remarks) {
    // The values are passed by position, so their order must match the procedure's. Apart from the
    // stay and the remarks they are fixed, so two sends of one stay differ in their remarks alone,
    // and the "F" is the status a sent notice is later read back with.
    c.call(QStringLiteral("STATION..Nurse_SendDcrNotice"),
           {idNum, "1002", QDateTime(QDate(2026, 3, 5), QTime(10, 15)), QDateTime(QDate(2026, 3, 5), QTime(9, 0)),
            QDateTime(QDate(2026, 3, 6), QTime(0, 0)), QDateTime(QDate(2026, 3, 4), QTime(14, 30)), "GASTRITIS", "NONE", "", remarks, "F",
            "REYES ,ANA L", "O", QVariant(), 0});
  }
};

}  // namespace

TEST(ClinicalProcedures, AccountNameOfAnAdmissionOrAVisitByTheNumbersForm) {
  // The last two numbers belong to no stay. 2600001B is the admission's number with a visit's
  // suffix, and it must not fall back to the admission.
  Stays s;
  const struct {
    const char* id;
    const char* expected;  // "AccountName|AccountNum", or "" for no row
  } cases[] = {{"2600001", "MEDICARD|HMO1"}, {"2600101B", "|CASH"}, {"2600009", ""}, {"2600001B", ""}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.id);
    const sql::Rows r = s.c.call(QStringLiteral("HemoDialysis..spKidney_GetAccountName"), {QString::fromLatin1(k.id)});
    // The bar keeps a row with an empty name, "|CASH", apart from no row at all, "".
    EXPECT_EQ(r.empty() ? QString()
                        : r.front().text(QStringLiteral("AccountName")) + QLatin1Char('|') + r.front().text(QStringLiteral("AccountNum")),
              QString::fromLatin1(k.expected));
  }
}

TEST(ClinicalProcedures, HospitalBillBySectionLeavesOutDoctorsFeesAndOtherStays) {
  Stays s;
  s.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName) VALUES ('PH', 'PHARMACY'), ('EY', 'ENDOSCOPY')"));
  // For 2600001 the two PH lines add up to 100.10 + 0.25 = 100.35. The MD line is the doctor's
  // fee, 2600002 is another stay, and LB has no name inserted here, so its code is expected as the
  // section.
  const struct {
    const char *id, *revenue, *amount;
  } lines[] = {{"2600001", "PH", "100.10"}, {"2600001", "EY", "6500"}, {"2600001", "PH", "0.25"},
               {"2600001", "MD", "3000"},   {"2600002", "PH", "999"},  {"2600001", "LB", "350.50"}};
  for (const auto& l : lines)
    s.db.exec(QStringLiteral("INSERT INTO BILLING..tbBillDetail (IdNum, TransDate, RevenueID, ItemID, Amount) VALUES (?, ?, ?, 'X', ?)"),
              {QString::fromLatin1(l.id), QDateTime(QDate(2026, 3, 2), QTime(8, 0)), QString::fromLatin1(l.revenue),
               QVariant::fromValue(*vb::Money::parse(QString::fromLatin1(l.amount)))});
  QStringList sections;
  // Rows are taken in the order returned, so the comparison also fixes the sort: EY, LB, PH by
  // code, although PH was billed first.
  for (const sql::Record& r : s.c.call(QStringLiteral("BILLING..sp_pars_computehospitalbillsummarized"), {"2600001"}))
    sections << r.text(QStringLiteral("RevenueID")) + QLatin1Char('|') + r.text(QStringLiteral("Section")) + QLatin1Char('|') +
                    r.money(QStringLiteral("Amount")).toString();
  EXPECT_EQ(sections, QStringList({"EY|ENDOSCOPY|6500.0000", "LB|LB|350.5000", "PH|PHARMACY|100.3500"}));
}

TEST(ClinicalProcedures, AVisitsDischargeOrderShowsWithItsPatientOnTheDepartmentsSide) {
  Stays s;
  Stays::send(s.c, QStringLiteral("2600101B"), QStringLiteral("VISIT"));
  const sql::Rows p = s.c.call(QStringLiteral("sp_Endo_LoadDischargeNoticePatient"), {"2600101B"});
  ASSERT_EQ(p.size(), 1u);
  const sql::Record& r = p.front();
  EXPECT_EQ(r.text(QStringLiteral("LastName")), "REYES");
  EXPECT_EQ(r.text(QStringLiteral("HospNum")), "H1");
  // The visit was stored without a room, so OPD is the procedure's own answer.
  EXPECT_EQ(r.text(QStringLiteral("RoomID")), "OPD");
  EXPECT_EQ(r.text(QStringLiteral("Doctor")), "DR. JOSE CRUZ");
  EXPECT_EQ(r.dateTime(QStringLiteral("AdmDate")), QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
  EXPECT_EQ(r.text(QStringLiteral("Remarks")), "VISIT");
}

// Two nurses send one order at the same moment: the first holds its write
// open while the second sends; once the first commits, the second has
// changed nothing and is told so.
TEST(ClinicalProcedures, TwoWorkstationsSendingOneOrderAtOnceSendItOnce) {
  // With no notice the first send has to create the row; with an S or R draft it has to take over
  // the row already there.
  for (const QString& before : {QString(), QStringLiteral("S"), QStringLiteral("R")}) {
    SCOPED_TRACE(before.isEmpty() ? "no notice yet" : before.toStdString());
    Stays s;
    if (!before.isEmpty())
      s.db.exec(QStringLiteral("INSERT INTO STATION..tbDischargeNotice (IDNum, RecordStatus, Remarks) VALUES ('2600101B', ?, 'DRAFT')"),
                {before});
    {
      // Kept open across the second's start, so that the second send meets an uncommitted write.
      sql::Transaction first(s.c);
      Stays::send(s.c, QStringLiteral("2600101B"), QStringLiteral("FIRST"));
      // The thread writes this and the test reads it only after join, so it needs no lock.
      QString secondOutcome = QStringLiteral("not run");
      testsupport::LockWaitWatch watch;
      std::thread second([&] {
        try {
          // A transaction belongs to its connection, so the second workstation needs one of its
          // own to compete with the first.
          auto other = server::connect(s.db.info());
          const auto watching = watch.watching(*other);
          sql::Transaction tx(*other);
          Stays::send(*other, QStringLiteral("2600101B"), QStringLiteral("SECOND"));
          tx.commit();
          secondOutcome = QStringLiteral("sent");
        } catch (const sql::SqlError& e) {
          // A refusal arrives as an SqlError; its text is kept for the check after the join.
          secondOutcome = e.message();
        }
      });
      // An EXPECT, since a failed ASSERT would return with the thread still joinable, and
      // destroying it then ends the whole program.
      EXPECT_TRUE(watch.seenWaiting(s.c)) << "the second never waited on the first's write";
      // Must come before the join: the second is waiting on this write, and joining first would
      // leave both waiting for good.
      first.commit();
      second.join();
      EXPECT_TRUE(secondOutcome.contains(QStringLiteral("has already been sent to Billing"))) << secondOutcome.toStdString();
    }
    const sql::Rows n = s.c.query(QStringLiteral("SELECT RecordStatus, Remarks FROM STATION..tbDischargeNotice WHERE IDNum = '2600101B'"));
    // One row, still with the first's remarks, shows that the second neither added a notice nor
    // overwrote the one sent.
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n.front().text(QStringLiteral("RecordStatus")), "F");
    EXPECT_EQ(n.front().text(QStringLiteral("Remarks")), "FIRST");
  }
}
