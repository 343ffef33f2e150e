// A mixed request posted from each screen in each mode: the statements sent,
// the rows written, the numbers taken.
#include "posting_fixture.h"

#include <gtest/gtest.h>

using namespace postingtest;
using requests::PostingMode;
using requests::Screen;

namespace {

// Own exams, a doctor's fee, a pharmacy supply with its stock location, an
// x-ray item without one, an empty row, a central-supply item.
const std::vector<GridLine> kMixed{
    {"EY", "EY001", "UPPER GI ENDOSCOPY", "6,500.00", "", "6,500.00"},
    {"MD", "DR01", "DOCTOR'S FEE", "", "1", "2,000.00"},
    {"PH", "SYR5", "SYRINGE 5CC", "12.50", "2", "25.00", "PH01"},
    {"XR", "XR01", "CHEST X-RAY", "350.00", "1", "350.00"},
    {"", "", "", "", "", ""},
    {"CS", "GAUZE", "GAUZE PAD", "5.00", "3", "15.00", "CS01"},
};

requests::PostingInput outPatient(PostingMode mode = PostingMode::Normal) { return postingInput(false, mode); }
// Class "I" also fills patientKind with "I" and sets a markup of 1.25, where the out-patient input
// leaves the kind empty and the markup at its default.
requests::PostingInput inPatient(PostingMode mode = PostingMode::Normal) { return postingInput(true, mode); }
// Differs from the fixture's receivablePostingInput(): this one keeps patientKind "I", the markup
// of 1.25 and ward request NR1, and adds the receivable flag. It is enough for the refusal cases;
// the tests that compare posted receivable rows use the fixture's version.
requests::PostingInput receivable(PostingMode mode = PostingMode::Normal) {
  requests::PostingInput in = inPatient(mode);
  in.receivable = true;
  return in;
}
// The charge entry's and the in-patient request's own rule: a request of nothing is not saved.
requests::PostingInput refusingZero(requests::PostingInput in) {
  in.refusesZeroTotal = true;
  return in;
}

// The base class comes first, so the database has its user and master files before Workstation
// logs in against it. The recorder's closures hold its own address, so a Posting has to stay where
// it was built: a copy would go on recording into the first object.
struct Posting : PostingDb {
  Workstation ws{db.info()};
  RecordingProcedures rec{kPostingProcedures};
  requests::RequestGrid grid;

  // Installed after the log-in, so rec.calls starts empty and holds just what the test causes. The
  // registry knows only the names in kPostingProcedures; a test that needs another procedure
  // fetches it from server::procedures() itself.
  Posting() { ws.conn().setProcedures(rec.registry()); }
  sql::Connection& c() { return ws.conn(); }
  // Builds a new RequestPosting for each call, so a second post() after a failure carries nothing
  // over from the first except the database and the grid.
  requests::PostingResult post(const requests::PostingInput& in) { return requests::RequestPosting(ws.app, in).post(grid); }

  // The column order here is the key to the expected strings. In
  // "5002|DR01|C1234Y|O|D01|5002|1|MD|2000|1|0" the second 5002 is NurseRequestNum, the 1 after it
  // DoctorLineFlag, and the last two are quantity 1 and CashBasis 0. A column added here has to be
  // added to the expectations of every test that uses it.
  QStringList requests() {
    return rowsOf(c(), QStringLiteral("SELECT * FROM CLINICAL_AREA..tbEndoMaster ORDER BY RequestNum"),
                  {"RequestNum", "ItemID", "RefNum", "PatientType", "DoctorID", "NurseRequestNum", "DoctorLineFlag", "Department",
                   "#Amount", "#Quantity", "CashBasis"});
  }
  // Markup is read as an amount, so NULL prints as nothing and a stored zero as "0". The ending
  // "OPD|0|" therefore means a bill written with a markup of zero, and "OPD||" one written without
  // any.
  QStringList bills() {
    return rowsOf(c(), QStringLiteral("SELECT * FROM BILLING..tbBillDetail ORDER BY BillID"),
                  {"PatientType", "IdNum", "RefNum", "ItemID", "#Amount", "RevenueID", "#Quantity", "RequestingSection", "ChargeType",
                   "RoomID", "#Markup", "PackageID"});
  }
  // InventoryType is expected to hold the section's code, "PH" or "CS", and not the 'D' or 'C'
  // that the fixture gives the stock locations.
  QStringList stockCards() {
    return rowsOf(c(), QStringLiteral("SELECT * FROM INVENTORY..tbInvStockCard ORDER BY StockCardID"),
                  {"ItemID", "RefNum", "Idnum", "LocationID", "InventoryType", "#Quantity", "#Amount", "Room", "PackageID"});
  }
  // Ordered by LogID, so lines a test puts in beforehand come ahead of those the posting adds. An
  // extra row in the result means the posting inserted one where it should have updated.
  QStringList logBook() {
    return rowsOf(c(), QStringLiteral("SELECT * FROM STATION..tbNurseLogBook ORDER BY LogID"),
                  {"IdNum", "PatientType", "ItemID", "RecordStatus", "referencenum", "processby", "RequestNum", "DepartmentID"});
  }
  // Sorted by item, so GAUZE precedes SYR5. Both start at 100 from the master files, and what is
  // missing from 100 is the quantity posted.
  QStringList onHand() { return rowsOf(c(), QStringLiteral("SELECT * FROM INVENTORY..tbinvent ORDER BY ItemID"), {"ItemID", "#OnHand"}); }
  // Leaves the log's date out, so the texts can be compared exactly.
  QStringList auditLines() {
    return rowsOf(c(), QStringLiteral("SELECT * FROM CLINICAL_AREA..tbUserLogs ORDER BY LogID"), {"Module", "UserID", "LogText"});
  }
  // Dates the posting wrote, apart from the posting's own.
  QStringList datesOtherThan(const QDateTime& when) {
    // Names table and date of each row that differs, so a failure shows where the stray time was
    // written. Empty tables also give an empty list, which is why the callers check the bills and
    // stock cards as well.
    QStringList out;
    for (const auto& [table, column] :
         {std::pair{"BILLING..tbBillDetail", "TransDate"}, std::pair{"INVENTORY..tbInvStockCard", "TransDate"}})
      for (const sql::Record& r : c().query(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(column), QLatin1String(table))))
        if (r.dateTime(QString::fromLatin1(column)) != when)
          out << QString::fromLatin1(table) + QLatin1Char(' ') + r.dateTime(QString::fromLatin1(column)).toString(Qt::ISODate);
    return out;
  }
};

}  // namespace

// Pins the complete call sequence of the out-patient screen. The line's kind decides its
// statements: an own exam gets a log book line and a bill, the doctor's fee and the x-ray item a
// bill alone, and the two items with a stock location a stock card in place of a bill.
TEST(RequestPostingRows, OutPatientMixedRequestSendsEachLineItsStatements) {
  Posting p;
  fillGrid(p.grid, Screen::OutPatient, kMixed);
  const requests::PostingResult r = p.post(outPatient());

  // Built from the counter's 1234 and the workstation's suffix "Y". Without a receipt the slip
  // number also serves as the reference written on the rows.
  EXPECT_EQ(r.chargeSlipNo, "C1234Y");
  EXPECT_EQ(r.reference, "C1234Y");
  // Six grid rows but five numbers: the empty fifth row takes none, so the numbers run on without
  // a gap.
  EXPECT_EQ(r.requestNumbers, QStringList({"5001", "5002", "5003", "5004", "5005"}));
  // fillGrid() makes two rows more than there are lines, a header and a blank last row. Six lines
  // give eight rows, so the expected stop is row 7.
  EXPECT_EQ(r.stoppedRow, p.grid.Rows() - 1);
  ASSERT_EQ(r.lines.size(), 5u);
  EXPECT_EQ(r.lines.back().code, "GAUZE");
  // A posted line keeps its grid row, so the fifth posted line reports row 6 because of the empty
  // row before it.
  EXPECT_EQ(r.lines.back().row, 6);
  const QString audit = QStringLiteral("spSaveUserLogs: EY|1001|Save Charges for Patient: DELA CRUZ,JUAN ( C1234Y - %1 ) |<date>");
  // The slip number is taken once, ahead of the lines; the request number is taken again for every
  // coded line, just before the request that uses it. The exam's blank quantity is sent as 1 and
  // "6,500.00" as 6500. The own exam's bill has an empty requesting section and ends in markup and
  // package, while the other bills name "EY" and stop after the doctor. Stock cards do not show up
  // here, so they are checked through their table below.
  EXPECT_EQ(p.rec.calls, QStringList({
                             "sp_Endo_IncRefNum: ",
                             "sp_Endo_IncRequestNum: ",
                             "sp_Endo_AddRequest: EY|H100|2600007B|5001|EY001|6500|D01|O|C1234Y|1001|5001||1|0|EY|<date>",
                             "spGlobal_AddNurseLogBook: H100|2600007B|EY001|UPPER GI ENDOSCOPY|6500|1001|1001|C1234Y|EY|O|5001|1|EY|<date>",
                             "spGlobal_AddBill: O|2600007B|<date>|C1234Y|EY001|6500|EY|1001|1||D|OPD|D01|DR. REYES|0|",
                             audit.arg("EY001"),
                             "sp_Endo_IncRequestNum: ",
                             "sp_Endo_AddRequest: EY|H100|2600007B|5002|DR01|2000|D01|O|C1234Y|1001|5002||1|1|MD|<date>",
                             "spGlobal_AddBill: O|2600007B|<date>|C1234Y|DR01|2000|MD|1001|1|EY|P|OPD|D01|DR. REYES",
                             audit.arg("DR01"),
                             "sp_Endo_IncRequestNum: ",
                             "sp_Endo_AddRequest: EY|H100|2600007B|5003|SYR5|25|D01|O|C1234Y|1001|5003||2|0|PH|<date>",
                             audit.arg("SYR5"),
                             "sp_Endo_IncRequestNum: ",
                             "sp_Endo_AddRequest: EY|H100|2600007B|5004|XR01|350|D01|O|C1234Y|1001|5004||1|0|XR|<date>",
                             "spGlobal_AddBill: O|2600007B|<date>|C1234Y|XR01|350|XR|1001|1|EY|D|OPD|D01|DR. REYES",
                             audit.arg("XR01"),
                             "sp_Endo_IncRequestNum: ",
                             "sp_Endo_AddRequest: EY|H100|2600007B|5005|GAUZE|15|D01|O|C1234Y|1001|5005||3|0|CS|<date>",
                             audit.arg("GAUZE"),
                         }));

  // One slip and five requests: 1234 becomes 1235, and 5001 becomes 5006, the next free number.
  EXPECT_EQ(counters(p.c()), "1235/5006");
  EXPECT_EQ(p.requests(), QStringList({"5001|EY001|C1234Y|O|D01|5001|0|EY|6500|1|0", "5002|DR01|C1234Y|O|D01|5002|1|MD|2000|1|0",
                                       "5003|SYR5|C1234Y|O|D01|5003|0|PH|25|2|0", "5004|XR01|C1234Y|O|D01|5004|0|XR|350|1|0",
                                       "5005|GAUZE|C1234Y|O|D01|5005|0|CS|15|3|0"}));
  // Three bills for five lines, since SYR5 and GAUZE are charged through their stock cards. A bill
  // for either would charge the patient twice.
  EXPECT_EQ(p.bills(), QStringList({"O|2600007B|C1234Y|EY001|6500|EY|1||D|OPD|0|", "O|2600007B|C1234Y|DR01|2000|MD|1|EY|P|OPD||",
                                    "O|2600007B|C1234Y|XR01|350|XR|1|EY|D|OPD||"}));
  EXPECT_EQ(p.stockCards(), QStringList({"SYR5|C1234Y|2600007B|PH01|PH|2|25|OPD|", "GAUZE|C1234Y|2600007B|CS01|CS|3|15|OPD|"}));
  // Two syringes and three gauze pads taken from 100 each.
  EXPECT_EQ(p.onHand(), QStringList({"GAUZE|97", "SYR5|98"}));
  // No ward request existed, so the exam's line is inserted already processed ("X"), under the
  // request's own number 5001.
  EXPECT_EQ(p.logBook(), QStringList({"2600007B|O|EY001|X|C1234Y|1001|5001|EY"}));
  EXPECT_EQ(p.auditLines().size(), 5);
  // All rows of one posting share the time reported in the result; reading the clock again for a
  // line would show up here.
  EXPECT_EQ(p.datesOtherThan(r.postingDate), QStringList());
  // A depth above zero would mean the posting left its transaction open on the workstation's
  // connection.
  EXPECT_EQ(p.c().transactionDepth(), 0);
}

// Covers what the in-patient screen does differently: the markup of 1.25, the package code, and
// "E3" items, which get a log book line and a markup as the own exams do.
TEST(RequestPostingRows, InPatientMixedRequestWithMarkupPackageAndE3) {
  Posting p;
  std::vector<GridLine> lines = kMixed;
  // With a package applied the locations come from the sections, not from
  // the grid: the pharmacy line has none in its cell, the x-ray line a stale one.
  lines[2].location = "";
  // If the posting believed this cell, the x-ray item would go to a stock card. The bill expected
  // for XR01 below shows that the section's missing location wins.
  lines[3].location = "PH01";
  lines.push_back({"E3", "E3001", "CAPSULE ENDOSCOPY", "900.00", "1", "900.00"});
  fillGrid(p.grid, Screen::InPatient, lines);
  requests::PostingInput in = inPatient();
  // The flag that a package is applied, and its code. The code is expected on the own exam's bill
  // and on the stock cards, but not on the bills of the other lines.
  in.package = {true, QStringLiteral("PK1")};
  const requests::PostingResult r = p.post(in);

  EXPECT_EQ(r.requestNumbers, QStringList({"5001", "5002", "5003", "5004", "5005", "5006"}));
  // Markup and package depend on the section: "EY" carries 1.25 and PK1, "E3" carries 1.25 alone,
  // and "MD" and "XR" end after the doctor's name.
  EXPECT_EQ(p.rec.of("spGlobal_AddBill"), QStringList({"I|2600007|<date>|C1234Y|EY001|6500|EY|1001|1||D|R201|D01|DR. REYES|1.25|PK1",
                                                       "I|2600007|<date>|C1234Y|DR01|2000|MD|1001|1|EY|P|R201|D01|DR. REYES",
                                                       "I|2600007|<date>|C1234Y|XR01|350|XR|1001|1|EY|D|R201|D01|DR. REYES",
                                                       "I|2600007|<date>|C1234Y|E3001|900|E3|1001|1|EY|D|R201|D01|DR. REYES|1.25"}));
  // The argument before the date is empty here, where the out-patient screen sends "EY". The
  // stored rows still read "EY" as their department, as the log book check below shows.
  EXPECT_EQ(p.rec.of("spGlobal_AddNurseLogBook"), QStringList({"H100|2600007|EY001|UPPER GI ENDOSCOPY|6500|1001|1001|C1234Y|EY|I|5001|1||<date>",
                                                               "H100|2600007|E3001|CAPSULE ENDOSCOPY|900|1001|1001|C1234Y|EY|I|5006|1||<date>"}));
  // The sixth request starts with the workstation's section "EY" and names the item's own section
  // "E3" near the end; the two must not be swapped.
  EXPECT_EQ(p.rec.of("sp_Endo_AddRequest").at(5), "EY|H100|2600007|5006|E3001|900|D01|I|C1234Y|1001|5006||1|0|E3|<date>");
  EXPECT_EQ(p.bills(), QStringList({"I|2600007|C1234Y|EY001|6500|EY|1||D|R201|1.25|PK1", "I|2600007|C1234Y|DR01|2000|MD|1|EY|P|R201||",
                                    "I|2600007|C1234Y|XR01|350|XR|1|EY|D|R201||", "I|2600007|C1234Y|E3001|900|E3|1|EY|D|R201|1.25|"}));
  EXPECT_EQ(p.stockCards(), QStringList({"SYR5|C1234Y|2600007|PH01|PH|2|25|R201|PK1", "GAUZE|C1234Y|2600007|CS01|CS|3|15|R201|PK1"}));
  EXPECT_EQ(p.logBook(), QStringList({"2600007|I|EY001|X|C1234Y|1001|5001|EY", "2600007|I|E3001|X|C1234Y|1001|5006|EY"}));
  EXPECT_EQ(p.datesOtherThan(r.postingDate), QStringList());
  EXPECT_EQ(counters(p.c()), "1235/5007");
}

// A ward request is settled by updating the lines the ward already wrote, matched by item and the
// number in the grid line, so no new log book rows may appear.
TEST(RequestPostingRows, WardRequestsAreMarkedProcessedWithTheSlipOnBothScreens) {
  for (const bool in : {false, true}) {
    SCOPED_TRACE(in ? "in-patient" : "out-patient");
    Posting p;
    const QString id = in ? QStringLiteral("2600007") : QStringLiteral("2600007B");
    const QString cls = in ? QStringLiteral("I") : QStringLiteral("O");
    // Two ward requests on one screen, each line carrying its own number (a
    // pending line has no status, in either of its empty forms); the first
    // was asked once before and revoked.
    const struct {
      const char* item;
      const char* num;
      // A QVariant and not a text, because an empty QVariant is stored as NULL, which is a
      // different value from the empty string in the third line.
      QVariant status;
    } wardLines[] = {{"EY001", "NR1", QStringLiteral("R")}, {"EY001", "NR1", QVariant()}, {"EY002", "NR2", QStringLiteral("")}};
    // The ward's request stands in both the communication file and the log book, and the posting
    // has to mark the two alike, so both get the same lines and statuses.
    for (const auto& l : wardLines) {
      p.c().execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, ItemID,"
                                   " RequestNum, RecordStatus) VALUES (?, 'H100', ?, 'EY', ?, ?, ?)"),
                    {id, cls, QString::fromLatin1(l.item), QString::fromLatin1(l.num), l.status});
      p.c().execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, RequestNum,"
                                   " RecordStatus) VALUES ('H100', ?, ?, 'EY', ?, ?, ?)"),
                    {id, cls, QString::fromLatin1(l.item), QString::fromLatin1(l.num), l.status});
    }
    // The doctor's fee has no ward number in its cell, to show what the posting falls back on.
    fillGrid(p.grid, in ? Screen::InPatient : Screen::OutPatient,
             {{"EY", "EY001", "UPPER GI", "6500", "1", "6500", "", "NR1"},
              {"EY", "EY002", "COLONOSCOPY", "7000", "1", "7000", "", "NR2"},
              {"MD", "DR01", "DOCTOR'S FEE", "", "1", "2000"}});
    const requests::PostingResult r = p.post(in ? inPatient(PostingMode::NurseCommunication) : outPatient(PostingMode::NurseCommunication));

    // Pending became processed with the slip; the revoked line stays revoked.
    EXPECT_EQ(rowsOf(p.c(), QStringLiteral("SELECT * FROM STATION..tbNurseCommunicationFile ORDER BY CommID"),
                     {"ItemID", "RequestNum", "RecordStatus", "referencenum"}),
              QStringList({"EY001|NR1|R|", "EY001|NR1|X|C1234Y", "EY002|NR2|X|C1234Y"}));
    // Three rows before and three after, so nothing was inserted. The revoked line keeps its empty
    // slip and employee even though it shares item EY001 and number NR1 with the pending one;
    // matching without the status would overwrite it.
    EXPECT_EQ(p.logBook(), QStringList({id + "|" + cls + "|EY001|R|||NR1|", id + "|" + cls + "|EY001|X|C1234Y|1001|NR1|",
                                        id + "|" + cls + "|EY002|X|C1234Y|1001|NR2|"}));
    for (const sql::Record& row : p.c().query(QStringLiteral("SELECT processdate FROM STATION..tbNurseLogBook WHERE RecordStatus = 'X'")))
      EXPECT_EQ(row.dateTime(QStringLiteral("processdate")), r.postingDate);
    // DR01 takes NR1 from the posting's header, while the two exams keep the numbers of their own
    // lines.
    EXPECT_EQ(rowsOf(p.c(), QStringLiteral("SELECT * FROM CLINICAL_AREA..tbEndoMaster ORDER BY RequestNum"), {"ItemID", "NurseRequestNum"}),
              QStringList({"EY001|NR1", "EY002|NR2", "DR01|NR1"}));
    EXPECT_EQ(p.bills().size(), 3);
  }
}

// On cash the receipt number OR-55 stands where the slip number would, and the posting marks the
// receipt's lines as charged instead of writing bills or stock cards.
TEST(RequestPostingRows, CashPostingChargesTheReceiptsLinesAndTakesNoSlip) {
  for (const bool in : {false, true}) {
    SCOPED_TRACE(in ? "in-patient" : "out-patient");
    Posting p;
    // The receipt's lines belong to visit 2600007B in both passes. The in-patient pass posts for
    // 2600007 and still expects them charged, so the match may not hang on the admission number.
    for (const auto& [code, revenue] : {std::pair{"EY001", "EY"}, std::pair{"SYR5", "PH"}, std::pair{"DR01", "MD"}})
      p.c().execute(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, AssessDate, Code, Amount, RevenueId, SectionID,"
                                   " Quantity, RecordStatus, ORNumber) VALUES ('H100', '2600007B', ?, ?, 100, ?, 'EY', 1, '1', 'OR-55')"),
                    {QDateTime(QDate(2026, 3, 2), QTime(8, 0)), QString::fromLatin1(code), QString::fromLatin1(revenue)});
    fillGrid(p.grid, in ? Screen::InPatient : Screen::OutPatient,
             {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"},
              {"PH", "SYR5", "SYRINGE", "12.5", "2", "25", "PH01"},
              {"MD", "DR01", "DOCTOR'S FEE", "", "1", "2000"}});
    const requests::PostingResult r = p.post(in ? inPatient(PostingMode::Cash) : outPatient(PostingMode::Cash));

    EXPECT_EQ(r.chargeSlipNo, "C999Y");  // the screen's, untouched
    EXPECT_EQ(r.reference, "OR-55");
    // The slip counter stays at 1234, but three request numbers are still taken: 5001 to 5003,
    // leaving 5004.
    EXPECT_EQ(counters(p.c()), "1234/5004");
    const QString cls = in ? QStringLiteral("I") : QStringLiteral("O");
    // The doctor flag is left empty by the in-patient screen on cash; the out-patient screen
    // writes 1 for the doctor's fee and 0 for the rest.
    const QString flagMd = in ? QString() : QStringLiteral("1");
    const QString flagOther = in ? QString() : QStringLiteral("0");
    // D09 is the requesting doctor, not the D01 of a charge posting. The ward number is empty and
    // the closing 1 is CashBasis.
    EXPECT_EQ(p.requests(), QStringList({"5001|EY001|OR-55|" + cls + "|D09||" + flagOther + "|EY|6500|1|1",
                                         "5002|SYR5|OR-55|" + cls + "|D09||" + flagOther + "|PH|25|2|1",
                                         "5003|DR01|OR-55|" + cls + "|D09||" + flagMd + "|MD|2000|1|1"}));
    EXPECT_EQ(rowsOf(p.c(), QStringLiteral("SELECT * FROM BILLING..tbCashAssessment ORDER BY AssessID"), {"Code", "Charged"}),
              QStringList({"EY001|1", "SYR5|1", "DR01|1"}));
    EXPECT_EQ(p.bills(), QStringList());
    EXPECT_EQ(p.stockCards(), QStringList());
    // Stock is not drawn by a cash posting, although the syringe line names location PH01 and
    // quantity 2.
    EXPECT_EQ(p.onHand(), QStringList({"GAUZE|100", "SYR5|100"}));
    // The in-patient screen records its own lines in the log book also on cash.
    EXPECT_EQ(p.logBook(), in ? QStringList({"2600007|I|EY001|X|OR-55|1001|5001|EY"}) : QStringList());
    EXPECT_EQ(p.auditLines().last(), "EY|1001|Save Charges for Patient: DELA CRUZ,JUAN ( OR-55 - DR01 ) ");
  }
}

// The cases also fix which message wins. A row with a department but no code is named first, even
// where the total is zero; where a zero total is refused, that message comes before the one for an
// empty grid. A code of one blank counts as no code.
TEST(RequestPostingRows, RequestWithoutAnyCodedLineOrOfAnotherPatientKindIsRefusedBeforeAnythingIsWritten) {
  const struct {
    const char* name;
    requests::PostingInput input;
    std::vector<GridLine> lines;
    QString message;
  } cases[] = {
      {"no line", outPatient(), {}, requests::noLineToPostText()},
      {"no codes, no amounts", inPatient(), {{"", "", "", "", "1", ""}, {"", " ", "", "", "", "0.00"}}, requests::noLineToPostText()},
      // A line that shows a department is posted or refused by name, never dropped.
      {"a department without a code",
       inPatient(),
       {{"EY", "", "", "", "1", ""}, {"", " ", "", "", "", "0.00"}},
       "Line 1 (EY) has no item code. Please enter its code, or remove the line with F3, before saving."},
      {"cash without lines", outPatient(PostingMode::Cash), {}, requests::noLineToPostText()},
      // The only line, its department changed under it: it is named as any
      // line would be, not lost behind the total of nothing.
      {"the only line, its item cleared, where a total of nothing is refused",
       refusingZero(outPatient()),
       {{"XR", "", "X-RAY", "", "", ""}},
       "Line 1 (XR) has no item code. Please enter its code, or remove the line with F3, before saving."},
      {"a true total of nothing", refusingZero(inPatient()), {{"MD", "DR01", "(PF) DR. RIZAL", "", "1", "0.00"}}, requests::zeroTotalText()},
      {"no line, where a total of nothing is refused", refusingZero(outPatient()), {}, requests::zeroTotalText()},
      {"out-patient on the in-patient screen",
       [] {
         // Starts from an input that can be posted and changes one field, and the lines are the
         // mixed request that posts elsewhere, so the refusal can only come from the patient kind.
         auto i = inPatient();
         i.patientKind = QStringLiteral("O");
         return i;
       }(),
       kMixed, requests::notAnInPatientText()},
      {"walk-in on the in-patient screen",
       [] {
         auto i = inPatient();
         i.patientKind = QStringLiteral("W");
         return i;
       }(),
       kMixed, requests::notAnInPatientText()},
      {"unknown class",
       [] {
         // Changes patientClass, where the two cases above change patientKind; both fields have to
         // be right for the in-patient screen.
         auto i = inPatient();
         i.patientClass = QStringLiteral("W");
         return i;
       }(),
       kMixed, requests::notAnInPatientText()},
      // A receivable of nothing could never be revoked afterwards.
      {"a receivable doctor's fee of zero",
       receivable(),
       {{"EY", "EY001", "UPPER GI", "6,500.00", "1", "6,500.00"}, {"MD", "DR01", "(PF) DR. RIZAL", "", "1", "0.00"}},
       "Line 2 (DR01): " + requests::amountZeroText()},
      {"a receivable line without an amount",
       receivable(),
       {{"MD", "DR01", "(PF) DR. RIZAL", "", "1", ""}},
       "Line 1 (DR01): " + requests::amountZeroText()},
      {"a receivable exam of zero on a receipt",
       receivable(PostingMode::Cash),
       {{"EY", "EY001", "UPPER GI", "0.00", "1", "0.00"}},
       "Line 1 (EY001): " + requests::amountZeroText()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Posting p;
    // The grid is set up as the in-patient screen's for all cases, so the differences in outcome
    // come from the input and the lines.
    fillGrid(p.grid, Screen::InPatient, c.lines);
    requests::RequestPosting posting(p.ws.app, c.input);
    // A screen can ask for the refusal beforehand without posting. post() has to make the same
    // check itself and throw the same text, so a caller that did not ask is stopped too.
    EXPECT_EQ(posting.refusal(p.grid), c.message);
    try {
      posting.post(p.grid);
      ADD_FAILURE() << "posted";
    } catch (const requests::PostingRefused& e) {
      EXPECT_EQ(e.message(), c.message);
    }
    // The counters alone could not tell a refusal from a rollback. An empty call list shows that
    // no number was even asked for.
    EXPECT_EQ(p.rec.calls, QStringList());
    EXPECT_EQ(counters(p.c()), "1234/5001");
    EXPECT_EQ(p.requests(), QStringList());
    EXPECT_EQ(p.auditLines(), QStringList());
  }
  // The request screens still post a line of zero, as a free item is.
  for (const bool in : {false, true}) {
    SCOPED_TRACE(in ? "in-patient, zero line" : "out-patient, zero line");
    Posting p;
    fillGrid(p.grid, in ? Screen::InPatient : Screen::OutPatient, {{"MD", "DR01", "(PF) DR. RIZAL", "", "1", "0.00"}});
    // The same zero fee is refused above when the total may not be zero or when the charge is a
    // receivable; with neither rule set, the refusal text must be empty.
    EXPECT_EQ(requests::RequestPosting(p.ws.app, in ? inPatient() : outPatient()).refusal(p.grid), QString());
  }
}

TEST(RequestPostingRows, FailingStatementPartWayRollsBackEverythingAndTheSameRequestPostsAfterwards) {
  for (const bool in : {false, true}) {
    SCOPED_TRACE(in ? "in-patient" : "out-patient");
    Posting p;
    fillGrid(p.grid, in ? Screen::InPatient : Screen::OutPatient, kMixed);
    // A row other than the first line's, so that a posting which moves the grid's current row and
    // does not put it back is noticed at the end.
    p.grid.setRow(2);
    // Request number 5003 is already on file: the third line's request row
    // breaks the table's key, after two lines were fully posted.
    p.c().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, ItemID, RequestDate) VALUES ('5003', 'OLD', ?)"),
                  {QDateTime(QDate(2025, 1, 1), QTime(8, 0))});
    // Reads every cell, header row included, so any change the failed posting made to the screen
    // shows up in the comparison.
    auto cells = [&p] {
      QStringList all;
      for (int r = 0; r < p.grid.Rows(); ++r)
        for (int c = 0; c < p.grid.Cols(); ++c) all << p.grid.TextMatrix(r, c);
      return all;
    };
    const QStringList before = cells();
    const requests::PostingInput input = in ? inPatient() : outPatient();
    try {
      p.post(input);
      ADD_FAILURE() << "posted over a taken request number";
    } catch (const sql::SqlError& e) {
      EXPECT_FALSE(e.message().isEmpty());
    }
    // The recorder writes a call down before running it, so the failing third call is counted.
    // Fewer than three would mean the posting broke earlier and the rollback of finished lines was
    // not tested.
    EXPECT_EQ(p.rec.of("sp_Endo_AddRequest").size(), 3);  // it did get that far
    EXPECT_EQ(p.c().transactionDepth(), 0);
    // Slip and request numbers were taken before the failure, so they return only if the counters
    // are raised inside the same transaction as the rows.
    EXPECT_EQ(counters(p.c()), "1234/5001");
    // Only the row put in the way remains; 5001 and 5002, already written, are gone.
    EXPECT_EQ(rowsOf(p.c(), QStringLiteral("SELECT * FROM CLINICAL_AREA..tbEndoMaster"), {"RequestNum"}), QStringList({"5003"}));
    EXPECT_EQ(p.bills(), QStringList());
    EXPECT_EQ(p.stockCards(), QStringList());
    EXPECT_EQ(p.logBook(), QStringList());
    // The syringe is the line that failed and gauze comes after it, so neither may have left the
    // stock.
    EXPECT_EQ(p.onHand(), QStringList({"GAUZE|100", "SYR5|100"}));
    EXPECT_EQ(p.auditLines(), QStringList());
    EXPECT_EQ(cells(), before);
    EXPECT_EQ(p.grid.Row(), 2);

    // The user tries again once the number is free: the same numbers are taken.
    p.c().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbEndoMaster"));
    // Uses the unchanged input and grid, as a second press of the save button would.
    const requests::PostingResult r = p.post(input);
    EXPECT_EQ(r.chargeSlipNo, "C1234Y");
    EXPECT_EQ(r.requestNumbers.first(), "5001");
    EXPECT_EQ(p.requests().size(), 5);
    EXPECT_EQ(counters(p.c()), "1235/5006");
  }
}

// Only EY001 is on receipt OR-55, so the first line can be charged and the second cannot. The
// whole posting has to fail, not just the unpaid line.
TEST(RequestPostingRows, CashLineNotPaidFailsThePostingWithTheDatabasesMessage) {
  Posting p;
  p.c().execute(
      QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, AssessDate, Code, Amount, RevenueId, SectionID,"
                     " Quantity, RecordStatus, ORNumber) VALUES ('H100', '2600007B', ?, 'EY001', 100, 'EY', 'EY', 1, '1', 'OR-55')"),
      {QDateTime(QDate(2026, 3, 2), QTime(8, 0))});
  fillGrid(p.grid, Screen::OutPatient,
           {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"}, {"EY", "EY002", "COLONOSCOPY", "7000", "1", "7000"}});
  try {
    p.post(outPatient(PostingMode::Cash));
    ADD_FAILURE() << "posted an unpaid line";
  } catch (const sql::SqlError& e) {
    // The user sees this message, so it has to name the item that is not on the receipt.
    EXPECT_TRUE(e.message().contains(QLatin1String("EY002"))) << e.message().toStdString();
  }
  // The paid line must read as not charged, or the receipt could not be used again once the
  // request is corrected.
  EXPECT_EQ(rowsOf(p.c(), QStringLiteral("SELECT * FROM BILLING..tbCashAssessment"), {"Code", "Charged"}), QStringList({"EY001|0"}));
  EXPECT_EQ(p.requests(), QStringList());
  EXPECT_EQ(counters(p.c()), "1234/5001");
}

// The supply is the critical line: it gets no bill and no log book call of its own, so its ward
// request has to be marked by some other step than the one that serves exams.
TEST(RequestPostingRows, WardRequestOfAnExamWithItsSupplyIsNotOfferedAgainOncePosted) {
  for (const bool in : {false, true}) {
    SCOPED_TRACE(in ? "in-patient" : "out-patient");
    Posting p;
    const QString id = in ? QStringLiteral("2600007") : QStringLiteral("2600007B");
    const QString cls = in ? QStringLiteral("I") : QStringLiteral("O");
    // The ward asks the department for an exam and the drug it needs with it.
    for (const auto& [revenue, item] : {std::pair{"EY", "EY001"}, std::pair{"PH", "SYR5"}}) {
      // The drug is addressed to department "EY" although its section is "PH". Picking the ward's
      // lines by section alone would miss it.
      p.c().execute(
          QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, PatientType, DepartmentID, RevenueID,"
                         " ItemID, Quantity, Amount, RequestNum, RecordStatus) VALUES (?, 'H100', ?, 'EY', ?, ?, 1, 10, 'NR1', '')"),
          {id, cls, QString::fromLatin1(revenue), QString::fromLatin1(item)});
      // The same lines with NULL as status where the communication file has the empty string, so
      // both forms of pending occur.
      p.c().execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, DepartmentID, RevenueID, ItemID,"
                                   " Quantity, Amount, RequestNum, RecordStatus) VALUES ('H100', ?, ?, 'EY', ?, ?, 1, 10, 'NR1', NULL)"),
                    {id, cls, QString::fromLatin1(revenue), QString::fromLatin1(item)});
    }
    // Each screen loads the ward's lines through its own procedure, and the check has to use the
    // one belonging to the screen that posts.
    const QString search =
        in ? QStringLiteral("CLINICAL_AREA..sp_Endo_commsearchexam") : QStringLiteral("CLINICAL_AREA..sp_Endo_commsearchexam_out");
    // The screens' load of the ward's lines (not among the recorded calls).
    const auto pending = [&] { return (*server::procedures().find(search))(p.c(), {id}).size(); };
    // Makes sure both lines are offered to begin with; without this, the zero after the posting
    // would prove nothing.
    ASSERT_EQ(pending(), 2u);
    fillGrid(p.grid, in ? Screen::InPatient : Screen::OutPatient,
             {{"EY", "EY001", "UPPER GI", "6500", "1", "6500", "", "NR1"}, {"PH", "SYR5", "SYRINGE", "12.5", "1", "12.5", "PH01", "NR1"}});
    p.post(in ? inPatient(PostingMode::NurseCommunication) : outPatient(PostingMode::NurseCommunication));

    // Both lines were charged (the drug through its stock card): neither may
    // come back with the next opening and be charged a second time.
    EXPECT_EQ(p.stockCards().size(), 1);
    // Runs the same search again, as the next opening of the screen would.
    EXPECT_EQ(pending(), 0u);
    EXPECT_EQ(rowsOf(p.c(), QStringLiteral("SELECT * FROM STATION..tbNurseCommunicationFile ORDER BY CommID"),
                     {"ItemID", "RecordStatus", "referencenum"}),
              QStringList({"EY001|X|C1234Y", "SYR5|X|C1234Y"}));
    // Still two rows, both processed with the slip: the drug's line was updated, and the exam's
    // was not inserted a second time.
    EXPECT_EQ(
        rowsOf(p.c(), QStringLiteral("SELECT * FROM STATION..tbNurseLogBook ORDER BY LogID"), {"ItemID", "RecordStatus", "referencenum"}),
        QStringList({"EY001|X|C1234Y", "SYR5|X|C1234Y"}));
  }
}

namespace {

// A late charge for a billed admission: an exam, the two doctors' fees, a
// pharmacy supply, an x-ray item, an empty row, a central-supply item and an
// "E3" item.
std::vector<GridLine> receivableLines() {
  // Works on a copy, so the mixed request the other tests use is unchanged. With the two additions
  // it has eight rows, of which seven carry a code.
  std::vector<GridLine> lines = kMixed;
  // Position 2 puts the second fee right after the "MD" line and ahead of the syringe, so it
  // becomes request 5003 and the later lines move up by one.
  lines.insert(lines.begin() + 2, GridLine{"FN", "DR02", "NURSE'S FEE", "", "1", "500.00"});
  lines.push_back({"E3", "E3001", "CAPSULE ENDOSCOPY", "900.00", "1", "900.00"});
  return lines;
}

}  // namespace

// The shared fixture has no "FN" section, so it is added here first. It gets no stock location,
// which is why its line is expected on a bill and not on a stock card.
TEST(RequestPostingRows, ReceivableChargeOfABilledAdmissionPostsEveryCodedLine) {
  Posting p;
  p.c().execute(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, EndoActive, RecordStatus)"
                     " VALUES ('FN', 'FEES', 'Y', 'A')"));
  fillGrid(p.grid, Screen::Receivable, receivableLines());
  requests::PostingInput in = receivablePostingInput();
  in.package = {true, QStringLiteral("PK1")};
  const requests::PostingResult r = p.post(in);

  EXPECT_EQ(r.requestNumbers, QStringList({"5001", "5002", "5003", "5004", "5005", "5006", "5007"}));
  const QStringList addRequests = p.rec.of("sp_Endo_AddRequest");
  // Stops the test on a wrong count, since the checks below read the list by position.
  ASSERT_EQ(addRequests.size(), 7);
  // "MD" is a doctor's fee ("1", bill "P"); "FN" is charged like any line ("0", "D").
  EXPECT_EQ(addRequests.at(1), "EY|H100|2600007|5002|DR01|2000|D01|I|C1234Y|1001|5002||1|1|MD|<date>");
  EXPECT_EQ(addRequests.at(2), "EY|H100|2600007|5003|DR02|500|D01|I|C1234Y|1001|5003||1|0|FN|<date>");
  // The three bill forms: the department's own exam (markup 0 and the
  // package), "E3" (no markup), another department (no doctor).
  EXPECT_EQ(p.rec.of("spGlobal_AddBill"),
            QStringList({"I|2600007|<date>|C1234Y|EY001|6500|EY|1001|1||D|R201|D01|DR. REYES|0|PK1",
                         "I|2600007|<date>|C1234Y|DR01|2000|MD|1001|1|EY|P|R201", "I|2600007|<date>|C1234Y|DR02|500|FN|1001|1|EY|D|R201",
                         "I|2600007|<date>|C1234Y|XR01|350|XR|1001|1|EY|D|R201",
                         "I|2600007|<date>|C1234Y|E3001|900|E3|1001|1|EY|D|R201|D01|DR. REYES"}));
  EXPECT_EQ(p.rec.of("spGlobal_AddNurseLogBook"), QStringList({"H100|2600007|EY001|UPPER GI ENDOSCOPY|6500|1001|1001|C1234Y|EY|I|5001|1||<date>",
                                                               "H100|2600007|E3001|CAPSULE ENDOSCOPY|900|1001|1001|C1234Y|EY|I|5007|1||<date>"}));
  EXPECT_EQ(p.stockCards(), QStringList({"SYR5|C1234Y|2600007|PH01|PH|2|25|R201|PK1", "GAUZE|C1234Y|2600007|CS01|CS|3|15|R201|PK1"}));
  EXPECT_EQ(p.onHand(), QStringList({"GAUZE|97", "SYR5|98"}));
  // Seven coded lines less the two charged through stock cards.
  EXPECT_EQ(p.bills().size(), 5);
  // Every coded line leaves an audit entry, the stock items included.
  EXPECT_EQ(p.auditLines().size(), 7);
  EXPECT_EQ(p.auditLines().last(), "EY|1001|Save Charges for Patient: DELA CRUZ,JUAN ( C1234Y - E3001 ) ");
  EXPECT_EQ(counters(p.c()), "1235/5008");
}

TEST(RequestPostingRows, ReceivableChargeAgainstAVisitBillsItAsAnOutPatient) {
  Posting p;
  fillGrid(p.grid, Screen::Receivable, {{"EY", "EY001", "UPPER GI ENDOSCOPY", "6500", "1", "6500"}});
  requests::PostingInput in = receivablePostingInput();
  // Both numbers change together, while the patient class stays "I" and the room R201. Only the
  // number tells that this is an out-patient visit.
  in.idNum = in.patIdNum = QStringLiteral("2600007B");
  p.post(in);
  // The request and the nurse's line are the in-patient screen's; the bill
  // follows the number it is charged to.
  EXPECT_EQ(p.rec.of("sp_Endo_AddRequest"), QStringList({"EY|H100|2600007B|5001|EY001|6500|D01|I|C1234Y|1001|5001||1|0|EY|<date>"}));
  EXPECT_EQ(p.logBook(), QStringList({"2600007B|I|EY001|X|C1234Y|1001|5001|EY"}));
  // The type is "O" although the request and the log book say "I". The room is still the input's
  // R201, as it is not derived from the visit.
  EXPECT_EQ(p.bills(), QStringList({"O|2600007B|C1234Y|EY001|6500|EY|1||D|R201|0|"}));
}

// The failure comes from the stock card and not from the request row, so it strikes after the
// third line's request was written and the first two lines were billed.
TEST(RequestPostingRows, ReceivableStockCardFailingOnTheThirdLineCommitsNothingAndARetryTakesTheSameNumbers) {
  Posting p;
  fillGrid(p.grid, Screen::Receivable,
           {{"EY", "EY001", "UPPER GI ENDOSCOPY", "6500", "1", "6500"},
            {"MD", "DR01", "DOCTOR'S FEE", "", "1", "2000"},
            {"PH", "SYR5", "SYRINGE 5CC", "12.50", "2", "25.00", "PH01"}});
  auto cells = [&p] {
    QStringList all;
    for (int r = 0; r < p.grid.Rows(); ++r)
      for (int c = 0; c < p.grid.Cols(); ++c) all << p.grid.TextMatrix(r, c);
    return all;
  };
  const QStringList before = cells();
  // The stock card table is away: the third line's stock card fails.
  p.c().executeDdl(QStringLiteral("ALTER TABLE INVENTORY..tbInvStockCard RENAME TO tbInvStockCardAway"));
  const requests::PostingInput in = receivablePostingInput();
  // EXPECT_THROW lets the test go on even when it fails, so the table gets its name back in either
  // case.
  EXPECT_THROW(p.post(in), sql::SqlError);
  // Has to come before the retry, which writes to this table again.
  p.c().executeDdl(QStringLiteral("ALTER TABLE INVENTORY..tbInvStockCardAway RENAME TO tbInvStockCard"));
  EXPECT_EQ(p.c().transactionDepth(), 0);
  EXPECT_EQ(counters(p.c()), "1234/5001");
  EXPECT_EQ(p.requests(), QStringList());
  EXPECT_EQ(p.bills(), QStringList());
  EXPECT_EQ(p.logBook(), QStringList());
  // The syringe count must be whole again, whether or not it was lowered before the card failed.
  EXPECT_EQ(p.onHand(), QStringList({"GAUZE|100", "SYR5|100"}));
  EXPECT_EQ(p.auditLines(), QStringList());
  EXPECT_EQ(cells(), before);

  const requests::PostingResult r = p.post(in);
  EXPECT_EQ(r.chargeSlipNo, "C1234Y");
  EXPECT_EQ(r.requestNumbers, QStringList({"5001", "5002", "5003"}));
  // One card only, so the failed attempt left none behind. The last field is empty because no
  // package was applied.
  EXPECT_EQ(p.stockCards(), QStringList({"SYR5|C1234Y|2600007|PH01|PH|2|25|R201|"}));
  // Three requests from the retry alone: 5001 to 5003, so 5004 is next and the failed attempt cost
  // no numbers.
  EXPECT_EQ(counters(p.c()), "1235/5004");
}
