// The shared look-ups against a small fixture on the backend under test.
#include "core/clsglobal.h"
#include "core/dbhelpers.h"
#include "core/errornotice.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using testsupport::TestDb;

namespace {

class Helpers : public ::testing::Test {
protected:
  void SetUp() override {
    app.ui = &messages;
    app.conEndo = &db.conn();
    db.exec(
        QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, MarkupIn, MarkupOut, HMO) VALUES"
                       " ('HMO1', 12.5, 7.25, 'Y'), ('CORP', 20, 10, 'N')"));
    db.exec(
        QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, DcrDate) VALUES"
                       " ('IN-OPEN', 'H1', 'HMO1', NULL), ('IN-GONE', 'H1', 'CORP', '2026-01-02 10:00:00'),"
                       " ('IN-NOCO', 'H2', 'NOSUCH', NULL), ('IN-NOACCT', 'H2', NULL, NULL)"));
    db.exec(
        QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, DcrDate) VALUES"
                       " ('OUT-OPEN', 'H3', 'HMO1', NULL), ('OUT-CORP', 'H3', 'CORP', NULL)"));
  }

  TestDb db;
  vb::ScriptedMessages messages;
  core::AppState app;
};

}  // namespace

TEST_F(Helpers, AccountMarkupUsesTheInPatientOrOutPatientRateOfTheStayDischargedOrNot) {
  const struct {
    const char* id;
    const char* account;
    double percent;
  } cases[] = {
      {"IN-OPEN", "HMO1", 12.5},                             // admission: MarkupIn
      {"OUT-OPEN", "HMO1", 7.25},                            // visit: MarkupOut
      {"OUT-CORP", "CORP", 10},   {"IN-NOCO", "NOSUCH", 0},  // no company row
      {"IN-NOACCT", "", 0},                                  // no account number
      {"IN-GONE", "CORP", 20},                               // discharged: still its account's markup
      {"NOBODY", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const core::AccountMarkup markup = core::GetAccountMarkup(app, QString::fromLatin1(c.id));
    EXPECT_EQ(markup.accountNum, QString::fromLatin1(c.account));
    EXPECT_EQ(markup.percent, vb::Quantity::parse(QString::number(c.percent)));
  }
}

TEST_F(Helpers, RowCountChecksAnswerTrueForARowAndFalseForNone) {
  db.exec(QStringLiteral("INSERT INTO STATION..tbPNFList (DrugCode) VALUES ('PARA500')"));
  db.exec(QStringLiteral("INSERT INTO STATION..tbPHICPatient (IdNum) VALUES ('IN-OPEN')"));
  db.exec(QStringLiteral("INSERT INTO HEMODIALYSIS..tbClassificationDrug (DrugCode) VALUES ('EPO4000')"));
  EXPECT_TRUE(core::IsHMO(app, QStringLiteral(" IN-OPEN ")));
  EXPECT_TRUE(core::IsHMO(app, QStringLiteral("OUT-OPEN")));
  EXPECT_FALSE(core::IsHMO(app, QStringLiteral("OUT-CORP")));
  EXPECT_TRUE(core::IsPNF(app, QStringLiteral("PARA500")));
  EXPECT_FALSE(core::IsPNF(app, QStringLiteral("EPO4000")));
  EXPECT_TRUE(core::IsValidPHIC(app, QStringLiteral("IN-OPEN")));
  EXPECT_FALSE(core::IsValidPHIC(app, QStringLiteral("OUT-OPEN")));
  EXPECT_TRUE(core::CheckClassificationType(app, QStringLiteral(" EPO4000 ")));
  EXPECT_FALSE(core::CheckClassificationType(app, QStringLiteral("PARA500")));
  // A quote in a code is only a character of the code.
  EXPECT_FALSE(core::IsPNF(app, QStringLiteral("' OR '1'='1")));
}

TEST_F(Helpers, SeniorCitizenIsTrueOnlyForTrueOrOne) {
  db.exec(
      QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, SeniorCitizen) VALUES"
                     " ('S1', 1), ('S0', 0), ('SN', NULL), ('S2', 2)"));
  EXPECT_TRUE(core::IsSeniorCitizen(app, QStringLiteral("S1")));
  EXPECT_FALSE(core::IsSeniorCitizen(app, QStringLiteral("S0")));
  EXPECT_FALSE(core::IsSeniorCitizen(app, QStringLiteral("SN")));
  EXPECT_FALSE(core::IsSeniorCitizen(app, QStringLiteral("S2")));
  EXPECT_FALSE(core::IsSeniorCitizen(app, QStringLiteral("NOBODY")));
}

TEST_F(Helpers, StockLocationAndInventoryType) {
  db.exec(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, LocationID) VALUES ('PH', 'PH01'), ('LB', ''), ('EY', NULL)"));
  db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvLocation (LocationID, InventoryType) VALUES ('PH01', 'DRUGS'), ('CS01', NULL)"));
  EXPECT_EQ(core::GetRevenueStockLocation(app, QStringLiteral("PH")), std::optional<QString>(QStringLiteral("PH01")));
  for (const char* code : {"LB", "EY", "NOSUCH"}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(core::GetRevenueStockLocation(app, QString::fromLatin1(code)), std::nullopt);
  }
  EXPECT_EQ(core::GetInventoryType(app, QStringLiteral(" PH01 ")), QStringLiteral("DRUGS"));
  EXPECT_EQ(core::GetInventoryType(app, QStringLiteral("CS01")), QString());
  EXPECT_EQ(core::GetInventoryType(app, QStringLiteral("NONE")), QString());
}

TEST_F(Helpers, ExamAlreadyRequestedSaysWhenAndPostedTodayAsksWhetherToRepeat) {
  const QDateTime now = db.conn().serverNow();
  // A pending line has no status letter; a revoked one ("R") is not pending.
  db.exec(
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IdNum, ItemID, RevenueID, RequestDate, RecordStatus) VALUES (?, ?, ?, ?, NULL)"),
      {QStringLiteral("IN-OPEN"), QStringLiteral("EGD"), QStringLiteral("EY"), QDateTime(QDate(2026, 3, 4), QTime(14, 5, 6))});
  db.exec(
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IdNum, ItemID, RevenueID, RequestDate, RecordStatus) VALUES (?, ?, ?, ?, 'R')"),
      {QStringLiteral("IN-OPEN"), QStringLiteral("COLON"), QStringLiteral("EY"), QDateTime(QDate(2026, 3, 4), QTime(14, 5, 6))});
  EXPECT_TRUE(core::CheckExamAlreadyRequested(app, QStringLiteral("IN-OPEN "), QStringLiteral(" EGD"), QStringLiteral("EY")));
  EXPECT_EQ(messages.last().prompt, QStringLiteral("Item is already requested. Time: 03/04/2026 02:05:06 PM"));
  EXPECT_EQ(messages.last().title, QStringLiteral("Message"));
  EXPECT_FALSE(core::CheckExamAlreadyRequested(app, QStringLiteral("IN-OPEN"), QStringLiteral("COLON"), QStringLiteral("EY")));

  messages.clear();
  EXPECT_FALSE(core::CheckExamPostedToday(app, QStringLiteral("IN-OPEN"), QStringLiteral("EGD"), QStringLiteral("EY")));
  EXPECT_TRUE(messages.shown().empty());
  db.exec(
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IdNum, ItemID, RevenueID, processdate, RecordStatus) VALUES (?, ?, ?, ?, 'X')"),
      {QStringLiteral("IN-OPEN"), QStringLiteral("EGD"), QStringLiteral("EY"), now});
  // Yes (repeat it) lets the caller go on; No stops it.
  messages.answer(vb::vbYes);
  EXPECT_FALSE(core::CheckExamPostedToday(app, QStringLiteral("IN-OPEN"), QStringLiteral("EGD"), QStringLiteral("EY")));
  messages.answer(vb::vbNo);
  EXPECT_TRUE(core::CheckExamPostedToday(app, QStringLiteral("IN-OPEN"), QStringLiteral("EGD"), QStringLiteral("EY")));
  EXPECT_TRUE(messages.last().prompt.startsWith(QLatin1String("This Request has been PROCCESSED TODAY AT ")));
  EXPECT_TRUE(messages.last().prompt.endsWith(QLatin1String("! Do you wish to REPEAT it ?")));
  EXPECT_EQ(messages.last().style, vb::vbYesNo + vb::vbCritical);
  EXPECT_EQ(messages.last().title, QStringLiteral("Message "));
  // Processed yesterday does not count.
  db.exec(QStringLiteral("UPDATE STATION..tbNurseLogBook SET processdate = ? WHERE RecordStatus = 'X'"), {now.addDays(-1)});
  EXPECT_FALSE(core::CheckExamPostedToday(app, QStringLiteral("IN-OPEN"), QStringLiteral("EGD"), QStringLiteral("EY")));
}

TEST_F(Helpers, ClearDateNextChargeSlipAndServerDate) {
  db.exec(
      QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IdNum, DepartmentID, ClearDate) VALUES"
                     " ('IN-OPEN', 'EY', '2026-05-01 08:00:00'), ('IN-OPEN', 'LB', NULL)"));
  EXPECT_TRUE(core::GetClearDate(app, QStringLiteral("IN-OPEN"), QStringLiteral("EY")));
  EXPECT_FALSE(core::GetClearDate(app, QStringLiteral("IN-OPEN"), QStringLiteral("LB")));
  EXPECT_FALSE(core::GetClearDate(app, QStringLiteral("IN-OPEN"), QStringLiteral("XR")));

  EXPECT_FALSE(core::LoadNextChargeSlip(app).has_value());
  db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoSlip (chargeslip, requestnum) VALUES (1234, 9)"));
  EXPECT_EQ(core::LoadNextChargeSlip(app).value_or(QString()), QStringLiteral("1234"));

  // The server's clock, which a PostgreSQL server keeps apart from this
  // program's: read here as a statement of its own.
  const QDateTime now = core::GetServerDate(app);
  EXPECT_TRUE(now.isValid());
  const QDateTime server = db.conn().first(QStringLiteral("SELECT ") + db.conn().dialect().serverNowText() + QStringLiteral(" AS T"))
                               ->dateTime(QStringLiteral("T"));
  EXPECT_LE(qAbs(now.secsTo(server)), 5);
}

TEST_F(Helpers, TheAuditLineGoesInWithTheSaveOrNotAtAll) {
  const QString text = QStringLiteral("Charged O'BRIEN, PATRICK; slip C1001Y");
  // The line carries the time of the save it is written in.
  const QDateTime at(QDate(2026, 3, 4), QTime(14, 5, 6));
  db.conn().setClock([at] { return at; });
  sql::runSave(db.conn(),
               [&](sql::Save& s) { app.Globals().SaveAuditTrail_UserLogFile(s, QStringLiteral("EY"), QStringLiteral("1001"), text); });
  {
    sql::Transaction tx(db.conn());
    app.Globals().SaveAuditTrail_UserLogFile(tx.save(), QStringLiteral("EY"), QStringLiteral("1001"), QStringLiteral("rolled back"));
  }
  const auto rows = db.conn().query(QStringLiteral("SELECT Module, UserID, LogText, LogDate FROM CLINICAL_AREA..tbUserLogs"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text(QStringLiteral("Module")), QStringLiteral("EY"));
  EXPECT_EQ(rows[0].text(QStringLiteral("UserID")), QStringLiteral("1001"));
  EXPECT_EQ(rows[0].text(QStringLiteral("LogText")), text);
  EXPECT_EQ(rows[0].dateTime(QStringLiteral("LogDate")), at);
}

TEST_F(Helpers, ErrorNoticeShowsTheErrorAndFillsABlankUserCode) {
  QString blank = QStringLiteral("  ");
  core::ShowErrorNotice(app, QStringLiteral("Deadlock victim"), QStringLiteral("frmHBPS"), blank);
  EXPECT_EQ(messages.last().prompt, QStringLiteral("Deadlock victim\n\nPlease notify your IT department."));
  EXPECT_EQ(messages.last().title, QStringLiteral("Notification"));
  EXPECT_EQ(messages.last().style, vb::vbInformation);
  EXPECT_EQ(blank, QString());  // no one logged in: the empty employee code
  QString given = QStringLiteral("2002");
  core::ShowErrorNotice(app, QStringLiteral("x"), QString(), given);
  EXPECT_EQ(given, QStringLiteral("2002"));
  // What the user did, or another workstation's doing, is no fault for IT.
  for (const QString& said : {sql::kCancelledMessage, sql::kBusyMessage}) {
    core::ShowErrorNotice(app, said, QStringLiteral("frmHBPS"), given);
    EXPECT_EQ(messages.last().prompt, said);
  }
}
