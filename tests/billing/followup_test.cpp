// The billing follow-up's rules on a posted request: the reprint's charges
// and its slip in this workstation's print buffer, the ledger with a
// reversal as negative lines, the request transactions and their printed
// marks, the clearance with its log line, and the charge-slip counter.
#include "followupfixture.h"

#include "billing/chargeslipcounter.h"
#include "billing/chargeslipreprint.h"
#include "billing/dischargenotices.h"
#include "billing/patientledger.h"
#include "billing/requesttransactions.h"
#include "components/clspatientsearch.h"
#include "requests/chargeslip.h"
#include "platform/reports/report.h"
#include "requests/procedurecopies.h"

#include <gtest/gtest.h>

using followuptest::Clerk;

// Both slips belong to admission 2600007, so charges() lists five rows, while a print takes only
// the four of the slip number handed to print(). Workstations share the buffer table and are told
// apart by SlipKey, which is why one row is planted under this key and one under a foreign key
// before printing.
TEST(ChargeSlipReprint, TheSlipsLinesReplaceOnlyThisWorkstationsBufferRows) {
  Clerk d;
  const QString slip = d.postMixed().reference;
  const QString other = d.post({{"EY", "EY001", "UPPER GI ENDOSCOPY", "6,500.00", "1", "6,500.00"}}).reference;
  billing::ChargeSlipReprint reprint(d.app);
  const std::vector<billing::ChargeRow> rows = reprint.charges(QStringLiteral("2600007"));
  QStringList shown;
  for (const auto& r : rows)
    shown << r.RefNum + QLatin1Char('|') + r.ItemID + QLatin1Char('|') + r.Description + QLatin1Char('|') + r.quantityText() +
                 QLatin1Char('|') + r.amountText() + QLatin1Char('|') + r.UserID;
  // Descriptions are not simply those posted: DR01 went in as DOCTOR'S FEE and comes back as DR.
  // ANA CRUZ, the doctor's name from the fixture, and XR01 went in as CHEST X-RAY and comes back
  // blank.
  EXPECT_EQ(shown, (QStringList{slip + "|EY001|UPPER GI ENDOSCOPY|1|6,500.00|1001", slip + "|DR01|DR. ANA CRUZ|1|2,000.00|1001",
                                slip + "|SYR5|SYRINGE 5CC|2|25.00|1001", slip + "|XR01||1|350.00|1001",
                                other + "|EY001|UPPER GI ENDOSCOPY|1|6,500.00|1001"}));

  // A stale print of this workstation and another workstation's print.
  d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoChargeSlip (SlipKey, ItemID) VALUES (?, 'STALE')"), {d.app.WorkstationKey});
  d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoChargeSlip (SlipKey, ItemID) VALUES ('OTHER', 'THEIRS')"));
  ASSERT_TRUE(reprint.print(rows, slip, QStringLiteral("2600007"), {"2600007", "H100", "DELA CRUZ", "JUAN", "P", "R201"}));
  // Ordering by LineID puts THEIRS first, since it was inserted before the print; its quantity,
  // price and amount were never set and show as empty fields.
  EXPECT_EQ(d.rows(QStringLiteral("SELECT SlipKey, ItemID, Quantity, Price, Amount FROM CLINICAL_AREA..tbEndoChargeSlip ORDER BY LineID"),
                   {"ItemID", "#Quantity", "#Price", "#Amount"}),
            (QStringList{"THEIRS|||", "EY001|1|6500|6500", "DR01|1|2000|2000", "SYR5|2|12.5|25", "XR01|1|350|350"}));
  const QString text = d.app.Report->toPlainText();
  // The total covers this slip alone: 6,500 + 2,000 + 25 + 350 = 8,875.00. With the second slip's
  // exam included it would be 5 items and 15,375.00.
  for (const QString& s :
       QStringList{QStringLiteral("Charge Slip No. ") + slip, QStringLiteral("REPRINT COPY"), QStringLiteral("Issued by: 1001"),
                   QStringLiteral("TOTAL (4 items)"), QStringLiteral("8,875.00"), QStringLiteral("Requested by: DR. JOSE RIZAL")})
    EXPECT_TRUE(text.contains(s)) << s.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("STALE")));

  // A revoked line is off its slip.
  d.db.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoMaster SET RequestStatus = 'R' WHERE ItemID = 'SYR5'"));
  // Of the five rows listed before, three of the first slip and the one of the other slip remain.
  EXPECT_EQ(reprint.charges(QStringLiteral("2600007")).size(), 4u);
}

// A package line of 3 for 100.00 cannot show a price that multiplies back to
// its amount: every slip prints the amount posted and the price to the cent,
// the lines sum to the total, and the reprint prints what the first print did.
TEST(ChargeSlipReprint, ALineWhoseAmountDoesNotDividePrintsThePostedAmountOnBothPrints) {
  // The prices miss their amounts by a cent in opposite directions: 3 x 33.33 = 99.99 against
  // 100.00, and 3 x 66.67 = 200.01 against 200.00. The two errors cancel, so amounts recomputed
  // from the prices would still total 1,800.50; only the checks on single lines can tell a posted
  // amount from a recomputed one.
  Clerk d;
  const requests::PostingInput in = postingtest::postingInput(true);
  const requests::PostingResult posted = d.post({{"EY", "EY001", "UPPER GI ENDOSCOPY", "33.33", "3", "100.00"},
                                                 {"PH", "SYR5", "SYRINGE 5CC", "66.67", "3", "200.00", "PH01"},
                                                 {"MD", "DR01", "DOCTOR'S FEE", "", "1", "1,500.50"}});
  const QString buffer = QStringLiteral(
      "SELECT ItemID, Quantity, Price, Amount FROM CLINICAL_AREA..tbEndoChargeSlip WHERE SlipKey = ?"
      " ORDER BY LineID");
  const QStringList printed{"EY001|3|33.33|100", "SYR5|3|66.67|200", "DR01|1|1500.5|1500.5"};
  const auto slipText = [&d] { return d.app.Report ? d.app.Report->toPlainText() : QString(); };
  // Each line is matched with the padding between quantity, price and amount, so a changed column
  // width fails here as a wrong figure does. The fee was posted without a price and must show its
  // amount, 1,500.50, as the price of one.
  const auto expectOnPaper = [](const QString& text) {
    for (const char* line : {"3           33.33          100.00", "3           66.67          200.00", "1        1,500.50        1,500.50",
                             "TOTAL (3 items)", "1,800.50"})
      EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << "\n" << text.toStdString();
  };

  ASSERT_TRUE(requests::Print_ChargeSlip(d.app, in, posted));
  EXPECT_EQ(d.rows(buffer, {"ItemID", "#Quantity", "#Price", "#Amount"}, {d.app.WorkstationKey}), printed);
  expectOnPaper(slipText());

  billing::ChargeSlipReprint reprint(d.app);
  // The rows are read back from the database, not taken from the posting result. The buffer
  // already holds the first print's three rows under the same key, so this print has to clear
  // them: leftovers would make six rows where three are expected.
  ASSERT_TRUE(reprint.print(reprint.charges(QStringLiteral("2600007")), posted.reference, QStringLiteral("2600007"),
                            {"2600007", "H100", "DELA CRUZ", "JUAN", "P", "R201"}));
  EXPECT_EQ(d.rows(buffer, {"ItemID", "#Quantity", "#Price", "#Amount"}, {d.app.WorkstationKey}), printed);
  expectOnPaper(slipText());
}

// Revoking does not take the original charges off the ledger; the reversals offset them. Four
// charges and two reversals make six lines, and 8,875 - 6,500 - 25 leaves 2,350.00.
TEST(PatientLedger, ReversalsAreNegativeLinesAndTheTotalIsNet) {
  Clerk d;
  const QString slip = d.postMixed().reference;
  // The supply and the exam revoked as a cancellation writes them: the
  // request "R", a negative bill line, a stock card putting the stock back.
  d.db.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoMaster SET RequestStatus = 'R' WHERE ItemID IN ('SYR5', 'EY001')"));
  // The bill line carries its reversal in the amount, -6500, with the quantity left at 1. It is
  // dated a minute ahead so that it falls after the charge just posted.
  d.db.exec(
      QStringLiteral("INSERT INTO BILLING..tbBillDetail (PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID, UserID,"
                     " Quantity, RequestingSection, ChargeType) VALUES ('I', '2600007', ?, ?, 'EY001', -6500, 'EY', '1001', 1, '', 'D')"),
      {QDateTime::currentDateTime().addSecs(60), slip});
  // The stock card carries its reversal in the quantity, -2, while the amount stays a positive 25.
  // The ledger must still show -25.00, so the amount alone does not give the sign of a supply
  // line.
  d.db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (ItemID, RefNum, Idnum, HospNum, TransDate, Quantity, Amount, UserID,"
                           " LocationID, TransType) VALUES ('SYR5', ?, '2600007', 'H100', ?, -2, 25, '1001', 'PH01', 'D')"),
            {slip, QDateTime::currentDateTime().addSecs(60)});
  // Another department's charge to the same stay is not the department's.
  d.db.exec(QStringLiteral("INSERT INTO BILLING..tbBillDetail (PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID)"
                           " VALUES ('I', '2600007', ?, 'L1', 'CBC', 300, 'LB')"),
            {QDateTime::currentDateTime()});

  Quindar::clsPatientSearch search(d.app.conEndo);
  ASSERT_TRUE(search.ValidateAdmission(QStringLiteral("2600007")));
  // The values come from the record the search holds, so ValidateAdmission() must have found the
  // admission first.
  const billing::LedgerValues v = billing::LedgerValues::ofAdmission(search.Admission());
  EXPECT_EQ(v.company, "Personal") << "no company on the account";
  EXPECT_EQ(v.room, "R201");
  EXPECT_EQ(v.discharged, "") << "not discharged";
  ASSERT_TRUE(billing::openPatientLedger(d.app, v));
  const QString text = d.app.Report->toPlainText();
  for (const QString& s :
       {QStringLiteral("PATIENT'S LEDGER"), QStringLiteral("TEST GENERAL HOSPITAL"), QStringLiteral("Patient: DELA CRUZ, JUAN"),
        QStringLiteral("Adm./Visit No.: 2600007"), QStringLiteral("Company: Personal"), QStringLiteral("DR. ANA CRUZ"),
        QStringLiteral("REVERSAL"), QStringLiteral("-6,500.00"), QStringLiteral("-25.00"), QStringLiteral("NET TOTAL (6 lines)"),
        QStringLiteral("2,350.00")})
    EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
  // The CBC line carries revenue LB while the ledger is asked for EY; letting it in would make
  // seven lines and a net of 2,650.00.
  EXPECT_FALSE(text.contains(QStringLiteral("CBC")));

  // Parameters are matched by their upper-cased names, the "@" ones too.
  const QVariantMap p = billing::ledgerParameters(d.app, v);
  // QVariantMap compares keys with case, so a lookup by another spelling yields an empty value.
  // The count of 15 makes an added or dropped parameter fail here.
  EXPECT_EQ(p.value(QStringLiteral("@IDNUM")), "2600007");
  EXPECT_EQ(p.value(QStringLiteral("@PATIENTTYPE")), "I");
  EXPECT_EQ(p.value(QStringLiteral("@STRTYPE")), "EY");
  EXPECT_EQ(p.size(), 15);
}

TEST(RequestTransactions, ReceiptsAndSlipsPrintTheirFormsAndAreMarkedOnce) {
  Clerk d;
  const QString slip = d.post({{"EY", "EY001", "UPPER GI ENDOSCOPY", "6,500.00", "1", "6,500.00"}}).reference;
  // A day before the slip, by the clock the slip was posted on: the server's.
  const QDateTime yesterday = d.db.conn().serverNow().addDays(-1);
  d.db.exec(
      QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, AssessDate, Code, Amount, RevenueId, SectionID, Quantity,"
                     " RecordStatus, ORNumber, PaidDate, RequestDoctor) VALUES ('H100', '2600007B', ?, 'EY001', 4000, 'EY', 'EY', 1, '1',"
                     " 'OR-77', ?, 'DR. JOSE RIZAL')"),
      {yesterday, yesterday});
  billing::RequestTransactions t(d.app);
  // The newest comes first: today's slip is row 0 and yesterday's receipt row 1. The checks by
  // index below rest on that day's gap.
  sql::Rows rows = t.load();
  ASSERT_EQ(rows.size(), 2u);
  // By position: 2 the hospital number, 9 the number, 10 the printed mark.
  EXPECT_EQ(rows[0].value(1).toString() + QLatin1Char('|') + rows[0].value(8).toString() + QLatin1Char('|') + rows[0].value(9).toString(),
            "H100|" + slip + "|");
  // The positions named above count from one but value() counts from zero, so the number, ninth by
  // position, is value(8).
  EXPECT_EQ(rows[1].value(8).toString(), "OR-77");
  EXPECT_TRUE(billing::isReceipt(QStringLiteral("OR-77")));
  EXPECT_FALSE(billing::isReceipt(QStringLiteral("or-77")));

  ASSERT_TRUE(t.openForm(QStringLiteral("H100"), QStringLiteral("OR-77")));
  QString text = d.app.Report->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("O.R. No.: OR-77"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("DR. JOSE RIZAL")));
  EXPECT_TRUE(text.contains(QStringLiteral("4,000.00")));
  EXPECT_TRUE(text.contains(QStringLiteral("Printed by: SANTOS, MARIA")));
  // The number passed decides which form opens. Each openForm() leaves its own report in
  // app.Report, so the text is fetched again before the slip is checked.
  ASSERT_TRUE(t.openForm(QStringLiteral("H100"), slip));
  text = d.app.Report->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("UPPER GI ENDOSCOPY")));
  EXPECT_TRUE(text.contains(QStringLiteral("6,500.00")));

  t.markPrinted(QStringLiteral("H100"), QStringLiteral("OR-77"));
  t.markPrinted(QStringLiteral("H100"), slip);
  rows = t.load();
  EXPECT_EQ(rows[0].value(9).toString() + rows[1].value(9).toString(), "YY");
  // Printing again leaves the marks as they are; another patient's number marks nothing.
  t.markPrinted(QStringLiteral("H999"), slip);
  EXPECT_EQ(d.rows(QStringLiteral("SELECT HospNum, Printed FROM CLINICAL_AREA..tbEndoMaster"), {"HospNum", "Printed"}),
            QStringList{"H100|Y"});
}

TEST(ChargeSlipCounter, TakesOnlyAPositiveWholeNumberAboveTheSlipsUsed) {
  Clerk d;
  d.post({{"EY", "EY001", "UPPER GI ENDOSCOPY", "6,500.00", "1", "6,500.00"}});  // C1234Y
  // Posting used up 1234 and moved the counter on to 1235. Renumbering the slip to C1500Y puts the
  // highest number used above the counter, so a new number must be checked against the slips
  // themselves and not only the stored counter.
  d.db.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoMaster SET RefNum = 'C1500Y'"));
  // Slips of another form are no department slip numbers.
  d.db.exec(QStringLiteral(
                "INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, RefNum, RequestDate) VALUES ('X1', 'EY', 'CC9999Y', ?)"),
            {QDateTime::currentDateTime()});
  billing::ChargeSlipCounter counter(d.app);
  // An empty said means the number is accepted. One counter serves the whole table and refused
  // inputs must leave it at 1235, so the accepted one has to come last. 1501.5 and 1501'; DELETE
  // begin with an acceptable number, so the text must be judged as a whole; 1499 and 1200 are
  // unused but lie below C1500Y; the blanks around 1501 are dropped.
  const struct {
    const char* typed;
    QString said;
  } cases[] = {
      {"", billing::notAWholeNumberText()},
      {"abc", billing::notAWholeNumberText()},
      {"0", billing::notAWholeNumberText()},
      {"-5", billing::notAWholeNumberText()},
      {"1501.5", billing::notAWholeNumberText()},
      {"1501'; DELETE", billing::notAWholeNumberText()},
      {"1500", billing::slipExistsText()},
      {"1499", billing::notAboveText(QStringLiteral("C1500Y"))},
      {"1200", billing::notAboveText(QStringLiteral("C1500Y"))},
      {" 1501 ", QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(counter.store(QString::fromLatin1(c.typed)), c.said);
    EXPECT_EQ(counter.load(), c.said.isEmpty() ? QStringLiteral("1501") : QStringLiteral("1235"));
  }
  // The answer is whether a slip with that number exists. Storing 1501 as the next number creates
  // no slip, hence false.
  EXPECT_TRUE(counter.Get_Refnum(QStringLiteral("1500")));
  EXPECT_FALSE(counter.Get_Refnum(QStringLiteral("1501")));
}

TEST(DischargeClearance, TheClearanceAndItsLogLineAreOneTransaction) {
  Clerk d;
  d.db.exec(
      QStringLiteral(
          "INSERT INTO STATION..tbDischargeNotice (IDNum, DischargeNurse, NoticeDate, RecordStatus) VALUES ('2600007', 'NURSE', ?, 'F')"),
      {QDateTime::currentDateTime()});
  billing::DischargeNotices notices(d.app);
  // Before clearing, the view already names the signed-in clerk in ClearedBy and holds a text in
  // place of the date, so only the cleared flag tells the two states apart.
  auto view = notices.clearance(QStringLiteral("2600007"));
  ASSERT_TRUE(view);
  EXPECT_FALSE(view->cleared);
  EXPECT_EQ(view->ClearDate, "For clearing");
  EXPECT_EQ(view->ClearedBy, "(1001) SANTOS, MARIA");
  EXPECT_EQ(view->LastName, "DELA CRUZ");
  EXPECT_EQ(view->RoomID, "R201");

  // The log line fails: the clearance goes with it.
  sql::ProcedureRegistry failing;
  // The working clearance procedure is paired with a log procedure that throws, so only the log
  // can fail. If both failed, an empty clearance table would prove nothing about the rollback.
  proceduretest::addServerProcedure(failing, QStringLiteral("CLINICAL_AREA..sp_Endo_ClearPatientForDischarge"));
  failing.add(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
              [](sql::Connection&, const sql::Params&) -> sql::Rows { throw sql::SqlError(QStringLiteral("log is full")); });
  // The swap is made on the workstation's connection, not the fixture's own. The registry goes in
  // by address and, declared after d, is destroyed before it, so the standard procedures are put
  // back as soon as the failure has been seen.
  d.ws.conn().setProcedures(&failing);
  EXPECT_THROW(notices.clear(QStringLiteral("2600007"), QStringLiteral("OK")), sql::SqlError);
  d.ws.conn().setProcedures(&server::procedures());
  EXPECT_TRUE(d.rows(QStringLiteral("SELECT IdNum FROM STATION..tbNurseDeptClearance"), {"IdNum"}).isEmpty());

  // The remark has 42 characters; the stored one is cut to 30, ending at ALL IT, and its
  // apostrophe becomes a backquote. Success here also shows that the failed attempt left nothing
  // that counts as a clearance.
  EXPECT_EQ(notices.clear(QStringLiteral("2600007"), QStringLiteral("PATIENT'S BILL SETTLED, ALL ITEMS RETURNED")),
            billing::ClearOutcome::Cleared);
  EXPECT_EQ(notices.clear(QStringLiteral("2600007"), QStringLiteral("AGAIN")), billing::ClearOutcome::AlreadyCleared);
  EXPECT_EQ(d.rows(QStringLiteral("SELECT ClearRemarks, ClearedBy FROM STATION..tbNurseDeptClearance"), {"ClearRemarks", "ClearedBy"}),
            QStringList{"PATIENT`S BILL SETTLED, ALL IT|1001"});
  // There is one line only: neither the failed attempt nor the one answered AlreadyCleared adds to
  // the log.
  EXPECT_EQ(
      d.rows(QStringLiteral("SELECT EmployeeCode, Area, Action FROM BUILD_FILE..tbLogUserUpdate"), {"EmployeeCode", "Area", "Action"}),
      QStringList{"1001|EY|DISCHARGE NOTICE(CLEAR PATIENT) 2600007"});
  view = notices.clearance(QStringLiteral("2600007"));
  EXPECT_TRUE(view->cleared);
  EXPECT_EQ(view->ClearRemarks, "PATIENT`S BILL SETTLED, ALL IT");
  EXPECT_NE(view->ClearDate, "For clearing");
}
