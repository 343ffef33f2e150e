// The procedures a posting runs, on the backend under test: what each writes
// and answers, what it refuses, and the counters shared by workstations.
#include "server/registry.h"
#include "support/testdb.h"

#include <QSet>
#include <gtest/gtest.h>
#include <thread>

using testsupport::TestDb;

namespace {

// Each test opens a fresh TestDb, inserts just the rows its procedure looks at, calls the
// procedure with positional arguments and then reads the tables back with plain SQL. Wrong calls
// are expected to throw sql::SqlError, and several tests then check that a refused call left no
// row behind. The helpers build the two inputs used repeatedly: a cash assessment line and the
// full argument list of a request. The fixed time kPosted is passed in and compared exactly, so
// rows must carry the time handed to the procedure and not the server's clock.
sql::Rows all(TestDb& db, const QString& select) { return db.conn().query(select); }

// Writes one assessment line of 6500 for section EY under the receipt number. Status "1" is what
// the procedures take as paid; pass an empty status for a line still unpaid. The bound values
// follow the order of the SQL columns, which differs from the order of this function's parameters.
void paidAssessment(TestDb& db, const QString& orNumber, const QString& code, const QString& status = QStringLiteral("1")) {
  db.exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, AssessDate, Code, Amount, RevenueId, SectionID,"
                         " Quantity, RecordStatus, ORNumber) VALUES ('T121', 'T121', ?, ?, 6500, 'EY', 'EY', 1, ?, ?)"),
          {QDateTime::currentDateTime(), code, status, orNumber});
}

// The time a posting hands its rows.
const QDateTime kPosted(QDate(2026, 3, 9), QTime(10, 15, 30));

// Builds the sixteen positional arguments of sp_Endo_AddRequest. The refusal tests change entries
// by index, so the order matters: index 4 is the item code and index 5 the amount. The request
// number goes in twice, as the request's own number and as the nurse's request number.
sql::Params request(const QString& requestNum, const QString& ref, const QString& code = QStringLiteral("EY001")) {
  return {"EY", "000102", "2600101B", requestNum, code, "6500", "DR002", "O", ref, "1001", requestNum, "", "2", "0", "EY", kPosted};
}

}  // namespace

TEST(Counters, AnswerTheValueTakenAndARolledBackPostingGivesItBack) {
  TestDb db;
  db.addSettings();
  // Calls a counter procedure and returns the number it answers, after checking that exactly one
  // row came back.
  auto take = [&](const char* procedure, const char* column) {
    const auto rows = db.conn().call(QString::fromLatin1(procedure));
    EXPECT_EQ(rows.size(), 1u);
    return rows.front().integer(QString::fromLatin1(column));
  };
  EXPECT_EQ(take("CLINICAL_AREA..sp_Endo_IncRefNum", "chargeslip"), 1);
  // The name without its database prefix must reach the same counter: it answers 2, following the
  // 1 taken through the full name.
  EXPECT_EQ(take("sp_Endo_IncRefNum", "chargeslip"), 2);
  EXPECT_EQ(take("CLINICAL_AREA..sp_Endo_IncRequestNum", "requestnum"), 1);
  {
    // This transaction is never committed, so leaving the block rolls back both numbers taken
    // inside it.
    sql::Transaction tx(db.conn());
    EXPECT_EQ(take("CLINICAL_AREA..sp_Endo_IncRefNum", "chargeslip"), 3);
    EXPECT_EQ(take("CLINICAL_AREA..sp_Endo_IncRequestNum", "requestnum"), 2);
  }
  // The table holds the next number to hand out. Slips 1 and 2 were kept and 3 was rolled back, so
  // chargeslip stands at 3 again; request number 1 was kept and 2 given back, so requestnum stands
  // at 2.
  const auto counters = db.conn().first(QStringLiteral("SELECT chargeslip, requestnum FROM CLINICAL_AREA..tbEndoSlip"));
  EXPECT_EQ(counters->integer(QStringLiteral("chargeslip")), 3);
  EXPECT_EQ(counters->integer(QStringLiteral("requestnum")), 2);
}

// Runs two threads that post at the same time and checks that every number drawn is distinct and
// that no increment was lost.
TEST(Counters, TwoWorkstationsTakingNumbersAtOnceNeverGetTheSameOne) {
  TestDb db;
  db.addSettings();
  constexpr int kPostings = 40;
  // Each thread writes only the entries at its own index, and the main thread reads them after
  // both joins, so no lock is needed.
  std::vector<qint64> slips[2], requests[2];
  QString errors[2];
  auto workstation = [&](int w) {
    // An exception that escapes a std::thread ends the whole process, so it is caught here and its
    // text kept for the main thread to report.
    try {
      // Each thread needs its own connection; otherwise there would be no two transactions
      // competing for the counter row.
      auto c = db.openAnother();
      for (int i = 0; i < kPostings; ++i) {
        // One round draws a slip number and two request numbers and commits them together, like a
        // posting of two lines.
        sql::Transaction tx(*c);
        slips[w].push_back(c->call(QStringLiteral("CLINICAL_AREA..sp_Endo_IncRefNum")).front().integer(QStringLiteral("chargeslip")));
        for (int line = 0; line < 2; ++line)
          requests[w].push_back(
              c->call(QStringLiteral("CLINICAL_AREA..sp_Endo_IncRequestNum")).front().integer(QStringLiteral("requestnum")));
        tx.commit();
      }
    } catch (const std::exception& e) {
      errors[w] = QString::fromUtf8(e.what());
    }
  };
  std::thread a(workstation, 0), b(workstation, 1);
  a.join();
  b.join();
  // Checked before the counts, because a thread that stopped early has drawn fewer numbers and the
  // sizes below would only hide the real error.
  ASSERT_TRUE(errors[0].isEmpty()) << errors[0].toStdString();
  ASSERT_TRUE(errors[1].isEmpty()) << errors[1].toStdString();
  QSet<qint64> slipSet, requestSet;
  for (int w = 0; w < 2; ++w) {
    for (qint64 n : slips[w]) slipSet.insert(n);
    for (qint64 n : requests[w]) requestSet.insert(n);
  }
  // A set drops duplicates, so a number handed to both threads would make it smaller. Two threads
  // of 40 rounds give 80 slips and, at two a round, 160 request numbers.
  EXPECT_EQ(slipSet.size(), 2 * kPostings);
  EXPECT_EQ(requestSet.size(), 4 * kPostings);
  const auto counters = db.conn().first(QStringLiteral("SELECT chargeslip, requestnum FROM CLINICAL_AREA..tbEndoSlip"));
  // The counters start at 1, so they must end at 81 and 161. A lower value would mean that one
  // increment overwrote another.
  EXPECT_EQ(counters->integer(QStringLiteral("chargeslip")), 1 + 2 * kPostings);
  EXPECT_EQ(counters->integer(QStringLiteral("requestnum")), 1 + 4 * kPostings);
}

TEST(AddRequest, WritesTheRequestRowAndMarksCashBasisOnlyForAPaidReceipt) {
  TestDb db;
  paidAssessment(db, QStringLiteral("OR-1"), QStringLiteral("EY001"));
  paidAssessment(db, QStringLiteral("OR-2"), QStringLiteral("EY001"), QStringLiteral(""));  // not paid yet
  // CashBasis depends on whether the reference is the number of a paid receipt. C1001Y matches no
  // assessment, OR-1 is paid, OR-2 exists but is unpaid, and the last reference is empty; only
  // OR-1 gives 1.
  const struct {
    QString requestNum, ref;
    int cash;
  } cases[] = {{"7001", "C1001Y", 0}, {"7002", "OR-1", 1}, {"7003", "OR-2", 0}, {"7004", "", 0}};
  for (const auto& c : cases) db.conn().call(QStringLiteral("CLINICAL_AREA..sp_Endo_AddRequest"), request(c.requestNum, c.ref));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requestNum.toStdString());
    // Every row is written before the first is read, so each case has to find its own row by
    // request number among the four.
    const auto r = db.conn().first(QStringLiteral("SELECT * FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = ?"), {c.requestNum});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->integer(QStringLiteral("CashBasis")), c.cash);
    EXPECT_EQ(r->text(QStringLiteral("RefNum")), c.ref);
    EXPECT_EQ(r->text(QStringLiteral("RevenueID")), QStringLiteral("EY"));
    EXPECT_EQ(r->text(QStringLiteral("HospNum")), QStringLiteral("000102"));
    EXPECT_EQ(r->text(QStringLiteral("IdNum")), QStringLiteral("2600101B"));
    EXPECT_EQ(r->text(QStringLiteral("ItemID")), QStringLiteral("EY001"));
    EXPECT_EQ(r->money(QStringLiteral("Amount")), vb::Money::fromInt(6500));
    EXPECT_DOUBLE_EQ(r->number(QStringLiteral("Quantity")), 2);
    EXPECT_EQ(r->text(QStringLiteral("DoctorID")), QStringLiteral("DR002"));
    EXPECT_EQ(r->text(QStringLiteral("PatientType")), QStringLiteral("O"));
    EXPECT_EQ(r->text(QStringLiteral("UserID")), QStringLiteral("1001"));
    EXPECT_EQ(r->text(QStringLiteral("NurseRequestNum")), c.requestNum);
    EXPECT_EQ(r->text(QStringLiteral("DoctorLineFlag")), QStringLiteral("0"));
    EXPECT_EQ(r->text(QStringLiteral("Department")), QStringLiteral("EY"));
    EXPECT_EQ(r->dateTime(QStringLiteral("RequestDate")), kPosted);
    // A new request carries no status yet.
    EXPECT_TRUE(r->text(QStringLiteral("RequestStatus")).isEmpty());
  }
}

// Tries each bad argument list first, then a good one, then the good one's number a second time.
TEST(AddRequest, RefusesAWrongArgumentCountAMissingCodeOrNumberAndAReusedRequestNumber) {
  TestDb db;
  sql::Params shortCall = request(QStringLiteral("7001"), QStringLiteral("C1Y"));
  // Leaves fifteen arguments, without the posting time at the end.
  shortCall.removeLast();
  // A code of one space counts as missing.
  sql::Params noCode = request(QStringLiteral("7001"), QStringLiteral("C1Y"), QStringLiteral(" "));
  sql::Params badAmount = request(QStringLiteral("7001"), QStringLiteral("C1Y"));
  // The amount must be a number as a whole; leading digits followed by letters are not cut down to
  // 12.
  badAmount[5] = QStringLiteral("12abc");
  for (const sql::Params& p : {shortCall, noCode, badAmount, request(QString(), QStringLiteral("C1Y"))})
    EXPECT_THROW(db.conn().call(QStringLiteral("CLINICAL_AREA..sp_Endo_AddRequest"), p), sql::SqlError);
  // Three of the refused calls used number 7001 too. That this one succeeds shows they did not use
  // the number up.
  db.conn().call(QStringLiteral("CLINICAL_AREA..sp_Endo_AddRequest"), request(QStringLiteral("7001"), QStringLiteral("C1Y")));
  // The reference differs here, so it is the request number alone that may not repeat.
  EXPECT_THROW(db.conn().call(QStringLiteral("CLINICAL_AREA..sp_Endo_AddRequest"), request(QStringLiteral("7001"), QStringLiteral("C2Y"))),
               sql::SqlError);
  EXPECT_EQ(all(db, QStringLiteral("SELECT * FROM CLINICAL_AREA..tbEndoMaster")).size(), 1u);
}

// Puts the same ten lines into both ward files and expects each check to find just the first of
// them.
TEST(NurseChecks, FindOnlyThePendingLinesOfThatRequestAndItemWithTheirKeys) {
  TestDb db;
  const QDateTime now = QDateTime::currentDateTime();
  // A line names its department, or none when the ward asked it with the
  // department's exam (those are settled with the request).
  const char* insertComm =
      "INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, DepartmentID, ItemID,"
      " Description, Quantity, Amount, RequestNum, RequestBy, RequestDate, RecordStatus) VALUES (?, '000101', ?, ?, ?, ?,"
      " 'X', 1, 100, ?, 'NURSE', ?, ?)";
  // Its placeholders stand in the same order as those of insertComm, so one list of values serves
  // both statements.
  const char* insertLog =
      "INSERT INTO STATION..tbNurseLogBook (IdNum, HospNum, PatientType, RevenueID, DepartmentID, ItemID, Description,"
      " Quantity, Amount, RequestNum, RequestBy, RequestDate, RecordStatus) VALUES (?, '000101', ?, ?, ?, ?, 'X', 1, 100, ?,"
      " 'NURSE', ?, ?)";
  // Values are patient, patient class, section, department, item, request, time and status. The
  // lines after the first each miss on one criterion, so a check that ignored it would return more
  // than one row.
  const std::vector<QVariantList> lines = {
      {"2600001", "I", "EY", QVariant(), "EY002", "N-1", now, QVariant()},  // the one, pending
      {"2600001", "I", "EY", QVariant(), "EY002", "N-1", now, "X"},         // already taken
      {"2600001", "I", "EY", QVariant(), "EY002", "N-1", now, "R"},         // revoked
      {"2600001", "I", "EY", QVariant(), "EY002", "N-1", now, "C"},         // shown as revoked
      {"2600001", "I", "EY", QVariant(), "EY002", "N-1", now, "1"},         // paid
      {"2600001", "I", "EY", QVariant(), "EY002", "N-2", now, ""},          // another request
      {"2600001", "I", "EY", QVariant(), "EY003", "N-1", now, ""},          // another item
      {"2600002", "I", "EY", QVariant(), "EY002", "N-1", now, ""},          // another patient
      {"2600001", "O", "EY", QVariant(), "EY002", "N-1", now, ""},          // another patient class
      {"2600001", "I", "LB", "LB", "EY002", "N-1", now, ""},                // another section
  };
  // The matching line goes in first, which is why its generated key is expected to be 1 in both
  // files.
  for (const auto& l : lines) {
    db.exec(QString::fromLatin1(insertComm), l);
    db.exec(QString::fromLatin1(insertLog), l);
  }
  // The item code is passed with a trailing space and must still match. Mind the order: this
  // procedure takes section and item before the patient, while spGlobal_CheckNurseLogBook takes
  // the patient first.
  const auto comm =
      db.conn().call(QStringLiteral("CLINICAL_AREA..spGlobal_CheckNurseCommunicationFile"), {"0", "I", "EY", "EY002 ", "2600001", "N-1"});
  // Stops the test on an empty result, since front() of an empty vector is undefined.
  ASSERT_EQ(comm.size(), 1u);
  EXPECT_EQ(comm.front().integer(QStringLiteral("CommID")), 1);
  const auto log = db.conn().call(QStringLiteral("CLINICAL_AREA..spGlobal_CheckNurseLogBook"), {"0", "I", "2600001", "EY", "EY002", "N-1"});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log.front().integer(QStringLiteral("LogID")), 1);

  // The posting settles them by key; asked again, nothing is pending.
  db.exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET referencenum = ?, RecordStatus = 'X' WHERE CommID = ?"),
          {"C1001Y", comm.front().value(QStringLiteral("CommID"))});
  // The log book also records who processed the line and when, which the communication file's
  // update does not.
  db.exec(QStringLiteral(
              "UPDATE STATION..tbNurseLogBook SET referencenum = ?, RecordStatus = 'X', processby = ?, processdate = ? WHERE LogID = ?"),
          {"C1001Y", "1001", now, log.front().value(QStringLiteral("LogID"))});
  EXPECT_TRUE(db.conn()
                  .call(QStringLiteral("CLINICAL_AREA..spGlobal_CheckNurseCommunicationFile"), {"0", "I", "EY", "EY002", "2600001", "N-1"})
                  .empty());
  EXPECT_TRUE(
      db.conn().call(QStringLiteral("CLINICAL_AREA..spGlobal_CheckNurseLogBook"), {"0", "I", "2600001", "EY", "EY002", "N-1"}).empty());
  // Five arguments, with the request number left off, are refused and not answered with an empty
  // result.
  EXPECT_THROW(db.conn().call(QStringLiteral("CLINICAL_AREA..spGlobal_CheckNurseLogBook"), {"0", "I", "2600001", "EY", "EY002"}),
               sql::SqlError);
}

// Writes two lines, one with an empty department and one with a department named, and reads them
// back in key order, which is the order of the calls.
TEST(AddNurseLogBook, WritesAProcessedLineUnderTheDepartmentGiven) {
  TestDb db;
  // In-patient: department empty (the section); out-patient: the section again.
  db.conn().call(QStringLiteral("CLINICAL_AREA..spGlobal_AddNurseLogBook"),
                 {"000101", "2600001", "EY002", "COLONOSCOPY", "9500", "1001", "1002", "C1001Y", "EY", "I", "7001", "1", "", kPosted});
  db.conn().call(QStringLiteral("CLINICAL_AREA..spGlobal_AddNurseLogBook"),
                 {"000102", "2600101B", "EY001", "EGD", "6500.5", "1001", "1001", "C1002Y", "EY", "O", "7002", "", "E3", kPosted});
  const auto rows = all(db, QStringLiteral("SELECT * FROM STATION..tbNurseLogBook ORDER BY LogID"));
  ASSERT_EQ(rows.size(), 2u);
  const sql::Record& in = rows[0];
  EXPECT_EQ(in.text(QStringLiteral("HospNum")), QStringLiteral("000101"));
  EXPECT_EQ(in.text(QStringLiteral("IdNum")), QStringLiteral("2600001"));
  EXPECT_EQ(in.text(QStringLiteral("ItemID")), QStringLiteral("EY002"));
  EXPECT_EQ(in.text(QStringLiteral("Description")), QStringLiteral("COLONOSCOPY"));
  EXPECT_EQ(in.money(QStringLiteral("Amount")), vb::Money::fromInt(9500));
  // Requester and processor are different users in the first call, so exchanged columns would show
  // up here.
  EXPECT_EQ(in.text(QStringLiteral("RequestBy")), QStringLiteral("1001"));
  EXPECT_EQ(in.text(QStringLiteral("processby")), QStringLiteral("1002"));
  EXPECT_EQ(in.text(QStringLiteral("referencenum")), QStringLiteral("C1001Y"));
  EXPECT_EQ(in.text(QStringLiteral("RevenueID")), QStringLiteral("EY"));
  EXPECT_EQ(in.text(QStringLiteral("PatientType")), QStringLiteral("I"));
  EXPECT_EQ(in.text(QStringLiteral("RequestNum")), QStringLiteral("7001"));
  // The line is stored as already taken, the status that the pending checks pass over.
  EXPECT_EQ(in.text(QStringLiteral("RecordStatus")), QStringLiteral("X"));
  // The call left the department empty, so the section's code EY is stored in its place. The
  // second line named E3 and keeps it.
  EXPECT_EQ(in.text(QStringLiteral("DepartmentID")), QStringLiteral("EY"));
  // The one time passed in fills both the request date and the process date.
  EXPECT_EQ(in.dateTime(QStringLiteral("processdate")), kPosted);
  EXPECT_EQ(in.dateTime(QStringLiteral("RequestDate")), kPosted);
  EXPECT_EQ(rows[1].text(QStringLiteral("DepartmentID")), QStringLiteral("E3"));
  EXPECT_DOUBLE_EQ(rows[1].number(QStringLiteral("Quantity")), 1);  // empty quantity: one
  EXPECT_EQ(rows[1].money(QStringLiteral("Amount")), *vb::Money::parse(QStringLiteral("6500.5")));
}

// The number of arguments selects the form: 14 are common to all, a fifteenth is the markup and a
// sixteenth the package.
TEST(AddBill, TakesItsThreeFormsAndRefusesAnyOtherArgumentCount) {
  TestDb db;
  const sql::Params common{"I",   "2600001", "03/05/2026 02:15:00 PM", "C1001Y", "EY001", "6500", "EY", "1001", "1", "", "D",
                           "301", "DR001",   "DR. BENIGNO AQUINO"};
  // Each form adds its extra arguments to the common ones and names the revenue, section, markup
  // and package it expects. A null QVariant means that the column must be null.
  const struct {
    const char* name;
    sql::Params extra;
    QString revenue, section;
    QVariant markup, package;
  } forms[] = {
      {"own section (16)", {"25", "PKG01"}, "EY", "", QVariant::fromValue(vb::Money::fromInt(25)), QStringLiteral("PKG01")},
      {"department E3 (15)", {"0"}, "E3", "EY", QVariant::fromValue(vb::Money()), QVariant()},
      {"other department (14)", {}, "MD", "EY", QVariant(), QVariant()},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.name);
    // Empties the table so that the single row found below comes from this form.
    db.exec(QStringLiteral("DELETE FROM BILLING..tbBillDetail"));
    sql::Params p = common;
    // Index 6 is the revenue code and index 9 the requesting section, the two common arguments
    // that vary between forms.
    p[6] = f.revenue;
    p[9] = f.section;
    p << f.extra;
    db.conn().call(QStringLiteral("CLINICAL_AREA..spGlobal_AddBill"), p);
    const auto rows = all(db, QStringLiteral("SELECT * FROM BILLING..tbBillDetail"));
    ASSERT_EQ(rows.size(), 1u);
    const sql::Record& r = rows.front();
    EXPECT_EQ(r.text(QStringLiteral("PatientType")), QStringLiteral("I"));
    EXPECT_EQ(r.text(QStringLiteral("IdNum")), QStringLiteral("2600001"));
    // The date is text with the month first and a twelve-hour clock: 03/05/2026 02:15:00 PM is 5
    // March at 14:15.
    EXPECT_EQ(r.dateTime(QStringLiteral("TransDate")), QDateTime(QDate(2026, 3, 5), QTime(14, 15)));
    EXPECT_EQ(r.text(QStringLiteral("RefNum")), QStringLiteral("C1001Y"));
    EXPECT_EQ(r.text(QStringLiteral("ItemID")), QStringLiteral("EY001"));
    EXPECT_EQ(r.money(QStringLiteral("Amount")), vb::Money::fromInt(6500));
    EXPECT_EQ(r.text(QStringLiteral("RevenueID")), f.revenue);
    EXPECT_EQ(r.text(QStringLiteral("UserID")), QStringLiteral("1001"));
    EXPECT_EQ(r.text(QStringLiteral("RequestingSection")), f.section);
    EXPECT_EQ(r.text(QStringLiteral("ChargeType")), QStringLiteral("D"));
    EXPECT_EQ(r.text(QStringLiteral("RoomID")), QStringLiteral("301"));
    EXPECT_EQ(r.text(QStringLiteral("DoctorID")), QStringLiteral("DR001"));
    EXPECT_EQ(r.text(QStringLiteral("DoctorName")), QStringLiteral("DR. BENIGNO AQUINO"));
    // A markup of "0" is stored as zero, not as null; only the form without a markup leaves the
    // column null.
    EXPECT_EQ(r.isNull(QStringLiteral("Markup")), f.markup.isNull());
    if (!f.markup.isNull()) {
      EXPECT_EQ(r.money(QStringLiteral("Markup")), f.markup.value<vb::Money>());
    }
    EXPECT_EQ(r.value(QStringLiteral("PackageID")).isNull(), f.package.isNull());
    if (!f.package.isNull()) {
      EXPECT_EQ(r.text(QStringLiteral("PackageID")), f.package.toString());
    }
  }
  // Removes the last form's row, so that the final check sees only what the refused calls might
  // have written.
  db.exec(QStringLiteral("DELETE FROM BILLING..tbBillDetail"));
  sql::Params tooFew = common;
  tooFew.removeLast();
  sql::Params tooMany = common;
  // Three more on top of fourteen make seventeen, one past the longest form.
  tooMany << "0"
          << "PKG01"
          << "extra";
  sql::Params badDate = common;
  // The count is right here, so the refusal must come from the date that cannot be read.
  badDate[2] = QStringLiteral("yesterday");
  for (const sql::Params& p : {tooFew, tooMany, badDate, sql::Params{}}) {
    // Caught by hand instead of with EXPECT_THROW, so that the error can also be checked for a
    // message and a failure can tell how many arguments got through.
    try {
      db.conn().call(QStringLiteral("CLINICAL_AREA..spGlobal_AddBill"), p);
      ADD_FAILURE() << "accepted " << p.size() << " arguments";
    } catch (const sql::SqlError& e) {
      EXPECT_FALSE(e.message().isEmpty());
    }
  }
  EXPECT_TRUE(all(db, QStringLiteral("SELECT * FROM BILLING..tbBillDetail")).empty());
}

// Charges one of three lines, then tries the calls that must not charge anything.
TEST(UpdateCash, MarksThePaidLineOnceAndRefusesALineNotPaidOrAlreadyCharged) {
  TestDb db;
  paidAssessment(db, QStringLiteral("OR-1"), QStringLiteral("EY001"));
  paidAssessment(db, QStringLiteral("OR-1"), QStringLiteral("EY002"));
  paidAssessment(db, QStringLiteral("OR-2"), QStringLiteral("EY001"), QStringLiteral(""));
  db.conn().call(QStringLiteral("CLINICAL_AREA..spGlobal_UpdateCash"), {"OR-1", "EY001", "EY", "", kPosted});
  const auto rows = all(db, QStringLiteral("SELECT ORNumber, Code, Charged, ChargedDate FROM BILLING..tbCashAssessment ORDER BY AssessID"));
  // Rows come in the order inserted. The second shares the receipt and the third shares the code,
  // so both must match before a line is marked.
  EXPECT_EQ(rows[0].integer(QStringLiteral("Charged")), 1);
  EXPECT_EQ(rows[0].dateTime(QStringLiteral("ChargedDate")), kPosted);
  EXPECT_EQ(rows[1].integer(QStringLiteral("Charged")), 0);
  EXPECT_EQ(rows[2].integer(QStringLiteral("Charged")), 0);
  // In turn: a line already charged, a line not paid, a receipt that does not exist, and a call
  // without its posting time.
  for (const sql::Params& p : {sql::Params{"OR-1", "EY001", "EY", "", kPosted}, sql::Params{"OR-2", "EY001", "EY", "", kPosted},
                               sql::Params{"OR-9", "EY001", "EY", "", kPosted}, sql::Params{"OR-1", "EY002", "EY", ""}})
    EXPECT_THROW(db.conn().call(QStringLiteral("CLINICAL_AREA..spGlobal_UpdateCash"), p), sql::SqlError);
}

TEST(DumpChargeSlip, KeepsEachWorkstationsLinesApartInTheOrderWritten) {
  TestDb db;
  const QString dump = QStringLiteral("CLINICAL_AREA..sp_Endo_DumpChargeSlip");
  db.conn().call(dump, {"EY001", "EGD", "1", "6500", "6500", "1001", "EY", "WS-A"});
  // The quantity is empty here, and the line is stored with a quantity of 1, as the check below
  // shows.
  db.conn().call(dump, {"MD", "DOCTOR'S FEE", "", "3000", "3000", "1002", "MD", "WS-B"});
  db.conn().call(dump, {"PH0001", "XYLOCAINE", "2", "1250.5", "2501", "1001", "PH", "WS-A"});
  // Gives one workstation's lines as "item quantity amount" in the order written. Money prints
  // with four decimals, so 2501 reads 2501.0000.
  auto lines = [&](const QString& key) {
    QStringList out;
    for (const auto& r : db.conn().query(QStringLiteral("SELECT ItemID, Quantity, Price, Amount FROM CLINICAL_AREA..tbEndoChargeSlip"
                                                        " WHERE SlipKey = ? ORDER BY LineID"),
                                         {key}))
      out << r.text(QStringLiteral("ItemID")) + QLatin1Char(' ') + QString::number(r.number(QStringLiteral("Quantity"))) +
                 QLatin1Char(' ') + r.money(QStringLiteral("Amount")).toString();
    return out;
  };
  EXPECT_EQ(lines(QStringLiteral("WS-A")), (QStringList{"EY001 1 6500.0000", "PH0001 2 2501.0000"}));
  EXPECT_EQ(lines(QStringLiteral("WS-B")), (QStringList{"MD 1 3000.0000"}));
  // A print empties only its own rows before refilling them.
  db.exec(QStringLiteral("DELETE FROM CLINICAL_AREA..tbEndoChargeSlip WHERE SlipKey = ?"), {"WS-A"});
  EXPECT_TRUE(lines(QStringLiteral("WS-A")).isEmpty());
  EXPECT_EQ(lines(QStringLiteral("WS-B")).size(), 1);
  // Without its key a line could land in another workstation's slip.
  EXPECT_THROW(db.conn().call(dump, {"EY001", "EGD", "1", "6500", "6500", "1001", "EY"}), sql::SqlError);
  // A blank key is refused just like a missing one.
  EXPECT_THROW(db.conn().call(dump, {"EY001", "EGD", "1", "6500", "6500", "1001", "EY", " "}), sql::SqlError);
}
