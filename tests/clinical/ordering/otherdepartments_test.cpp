// Ticking a department on the others list: which window each department
// opens, and the refusals (cleared department, closed account, charges under
// cash basis, no flag row, a code nobody knows), each with its message, on
// the screen's own stay.
#include "orderingfixture.h"

#include "clinical/chart/accountchecks.h"
#include "clinical/ordering/otherdepartments.h"
#include "clinical/ordering/picklist.h"

#include <gtest/gtest.h>

using namespace ordering;

namespace {

const QString kCR = QStringLiteral("\r");

struct OthersTest : ::testing::Test {
  orderingtest::OrderingDb fixture;
  orderingtest::Station nurse{fixture.db.info()};
  chart::ClinicalContext ctx = orderingtest::admissionContext();
  ExamList others{QStringLiteral("lstListOthers")};

  void SetUp() override {
    fixture.db.exec(QStringLiteral(
        "INSERT INTO STATION..tbNurseOtherExams (RevenueID, ItemName) VALUES ('NE', 'NEUROLOGY'), ('OR', 'OPERATING ROOM')"));
  }
  // A line as the list shows it, ticked by a click, then the handler.
  OthersStep tick(const QString& name, const QString& code) {
    const PickLine line = otherLine(name, code);
    int i = others.indexOf(line);
    if (i < 0) {
      others.add(line);
      i = others.count() - 1;
    }
    others.setTicked(i, !others.ticked(i));
    return OthersList(nurse.app).lstListOthers_Click(others, i, ctx);
  }
  bool ticked(const QString& name, const QString& code) { return others.ticked(others.indexOf(otherLine(name, code))); }
  void setFlag(const char* column, const QVariant& value) {
    fixture.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET %1 = ? WHERE IdNum = '2600001'").arg(QLatin1String(column)),
                    {value});
  }
};

}  // namespace

TEST_F(OthersTest, EachDepartmentOpensItsWindowOrIsRefusedForItsCharges) {
  const QString billing = kBillingAdvice, collection = kCollectionAdvice;
  const struct {
    const char* code;
    const char* flag;  // the stay's column the department is tested by
    QString list;      // its own window's list; empty: the request grid
    QString caption;
    QString refusal;
  } cases[] = {
      {"PT", "OkeyPT", QStringLiteral("lstListPT"), QString(),
       QStringLiteral("for ( Physical Therapy Charges ) by the Billing Officer. ") + kCR + billing},
      {"CT", "OkeyCT", QStringLiteral("lstListCT"), QString(),
       QStringLiteral("for ( CT-SCAN Charges ) by the Billing Officer. ") + kCR + billing},
      {"PA", "OkeyRTS", QStringLiteral("lstListRTS"), QString(),
       QStringLiteral("for ( PULMONARY Charges ) by the Billing Officer. ") + kCR + billing},
      {"AU", "OkeyAU", QStringLiteral("lstListAudio"), QString(),
       QStringLiteral("for ( Audiometry Charges ) by the Credit & Collection Officer. ") + kCR + collection},
      {"NU", "OkeyNU", QStringLiteral("lstListNuclear"), QString(),
       QStringLiteral("for ( Nuclear Medicine Charges ) by the Billing Officer. ") + kCR + billing},
      {"HS", "OkeyHS", QStringLiteral("lstListHS"), QString(),
       QStringLiteral("for ( Heart Station Charges ) by the Billing Officer. ") + kCR + billing},
      {"MR", "okeymri", QString(), QStringLiteral("MRI Request Entry"),
       QStringLiteral("for ( MRI Charges ) by the Credit & Collection Officer. ") + kCR + collection},
      {"MI", "okeymri", QString(), QStringLiteral("MRI Request Entry"),
       QStringLiteral("for ( MRI Charges ) by the Credit & Collection Officer. ") + kCR + collection},
      {"WC", "OKEYWC", QString(), QStringLiteral("Centre for Women Request Entry"),
       QStringLiteral("for ( Center For Women Charges ) by the Credit & Collection Officer. ") + kCR + collection},
  };
  // The checks read only (the flags below are the test's own writes).
  QStringList writes;
  const auto watch = [&] {
    nurse.app.db().setStatementObserver([&](const QString& text, const sql::Params&) {
      if (!text.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) writes << text;
    });
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const QString name = QStringLiteral("DEPT ") + QLatin1String(c.code);
    const QString code = QLatin1String(c.code);
    // Allowed: the window opens; a pick list's line stays ticked while it is
    // shown (its Close unticks it), the request grid's is the caller's to untick.
    setFlag(c.flag, 1);
    nurse.messages.clear();
    watch();
    OthersStep step = tick(name, code);
    nurse.app.db().setStatementObserver({});
    EXPECT_TRUE(nurse.messages.shown().empty());
    EXPECT_EQ(step.kind, c.list.isEmpty() ? OthersStep::Kind::RequestGrid : OthersStep::Kind::PickList);
    EXPECT_EQ(step.listName, c.list);
    EXPECT_EQ(step.caption, c.caption);
    EXPECT_EQ(step.dept, code);
    EXPECT_TRUE(ticked(name, code));
    others.setTicked(others.indexOf(otherLine(name, code)), false);
    // Under cash basis (a NULL flag too): the department's message, unticked.
    for (const QVariant& off : {QVariant(0), QVariant(QMetaType(QMetaType::Int))}) {
      setFlag(c.flag, off);
      nurse.messages.clear();
      watch();
      step = tick(name, code);
      nurse.app.db().setStatementObserver({});
      EXPECT_EQ(step.kind, OthersStep::Kind::Nothing);
      ASSERT_EQ(nurse.messages.shown().size(), 1u);
      EXPECT_EQ(nurse.messages.last().prompt, QStringLiteral("The patient's account has been placed under cash basis ") + kCR + c.refusal);
      EXPECT_EQ(nurse.messages.last().title, QStringLiteral("Notification"));
      EXPECT_EQ(nurse.messages.last().style, vb::vbExclamation);
      EXPECT_FALSE(ticked(name, code));
    }
    setFlag(c.flag, 1);
  }
  EXPECT_TRUE(writes.isEmpty()) << writes.join(QLatin1Char('|')).toStdString();
}

TEST_F(OthersTest, ClearedAndClosedRefuseBeforeAnythingElse) {
  // CT has cleared the patient: the message names it (its name ends in a blank).
  fixture.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IdNum, DepartmentID, ClearDate) VALUES ('2600001', 'CT', ?)"),
                  {charttest::kAdmitted.addDays(2)});
  EXPECT_EQ(tick(QStringLiteral("CT SCAN"), QStringLiteral("CT")).kind, OthersStep::Kind::Nothing);
  ASSERT_EQ(nurse.messages.shown().size(), 1u);
  EXPECT_EQ(nurse.messages.last().prompt, QStringLiteral("Patient is already cleared by (CT-Scan  Department). ") + kCR +
                                              QStringLiteral("If you have requests to make, please notify the Billing staff") + kCR +
                                              QStringLiteral(" immediately for further instructions."));
  EXPECT_EQ(nurse.messages.last().title, QStringLiteral("Notification"));
  EXPECT_EQ(nurse.messages.last().style, vb::vbInformation);
  // A department without a name of its own is named by its line.
  fixture.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IdNum, DepartmentID, ClearDate) VALUES ('2600001', 'OR', ?)"),
                  {charttest::kAdmitted.addDays(2)});
  tick(QStringLiteral("OPERATING ROOM"), QStringLiteral("OR"));
  EXPECT_TRUE(nurse.messages.last().prompt.startsWith(QStringLiteral("Patient is already cleared by (OPERATING ROOM Department). ")));
  // The refused line is unticked.
  EXPECT_FALSE(ticked(QStringLiteral("CT SCAN"), QStringLiteral("CT")));
  // Unticking a line runs the same two tests and nothing else.
  EXPECT_EQ(tick(QStringLiteral("PHYSICAL THERAPY"), QStringLiteral("PT")).kind, OthersStep::Kind::PickList);
  fixture.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IdNum, DepartmentID, ClearDate) VALUES ('2600001', 'PT', ?)"),
                  {charttest::kAdmitted.addDays(2)});
  nurse.messages.clear();
  EXPECT_EQ(tick(QStringLiteral("PHYSICAL THERAPY"), QStringLiteral("PT")).kind, OthersStep::Kind::Nothing);
  EXPECT_EQ(nurse.messages.shown().size(), 1u);
  EXPECT_FALSE(ticked(QStringLiteral("PHYSICAL THERAPY"), QStringLiteral("PT")));

  // The account closed: every department is refused with the account's message.
  fixture.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? WHERE IdNum = '2600001'"),
                  {charttest::kAdmitted.addDays(3)});
  for (const char* code : {"HS", "MR", "NE"}) {
    SCOPED_TRACE(code);
    nurse.messages.clear();
    EXPECT_EQ(tick(QStringLiteral("DEPT"), QLatin1String(code)).kind, OthersStep::Kind::Nothing);
    ASSERT_EQ(nurse.messages.shown().size(), 1u);
    EXPECT_EQ(nurse.messages.last().prompt, chart::kClosedAccountMessage);
    EXPECT_EQ(nurse.messages.last().title, QStringLiteral("Message"));
    EXPECT_FALSE(ticked(QStringLiteral("DEPT"), QLatin1String(code)));
  }
}

TEST_F(OthersTest, ChecksReadTheScreensOwnStay) {
  // The visit on screen: its own billing date and cash-basis marks count,
  // not the admission's.
  ctx = orderingtest::visitContext();
  fixture.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseDeptCashBasis (IdNum, RevenueID, CashBasis) VALUES ('2600001', 'NE', 1)"));
  EXPECT_EQ(tick(QStringLiteral("NEUROLOGY"), QStringLiteral("NE")).kind, OthersStep::Kind::RequestGrid);
  fixture.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseDeptCashBasis (IdNum, RevenueID, CashBasis) VALUES ('2600101B', 'NE', 1)"));
  tick(QStringLiteral("NEUROLOGY"), QStringLiteral("NE"));
  EXPECT_EQ(tick(QStringLiteral("NEUROLOGY"), QStringLiteral("NE")).kind, OthersStep::Kind::Nothing);
  EXPECT_TRUE(nurse.messages.last().prompt.contains(QStringLiteral("for ( NEUROLOGY ) by the Credit & Collection Officer. ")));
  fixture.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET BillingDate = ? WHERE IdNum = '2600101B'"), {charttest::kVisited});
  tick(QStringLiteral("PHYSICAL THERAPY"), QStringLiteral("PT"));
  EXPECT_EQ(nurse.messages.last().prompt, chart::kClosedAccountMessage);
}

TEST_F(OthersTest, DepartmentsWithoutAWindowOfTheirOwn) {
  // Neurology and a section: the request grid, captioned by the line.
  OthersStep step = tick(QStringLiteral("NEUROLOGY"), QStringLiteral("NE"));
  EXPECT_EQ(step.kind, OthersStep::Kind::RequestGrid);
  EXPECT_EQ(step.caption, QStringLiteral("NEUROLOGY") + QString(30, QLatin1Char(' ')));
  EXPECT_EQ(step.dept, QStringLiteral("NE"));
  step = tick(QStringLiteral("OPERATING ROOM"), QStringLiteral("OR"));
  EXPECT_EQ(step.kind, OthersStep::Kind::RequestGrid);
  EXPECT_TRUE(nurse.messages.shown().empty());
  // Under cash basis: named as the billing office names it.
  fixture.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseDeptCashBasis (IdNum, RevenueID, CashBasis) VALUES ('2600001', 'OR', 1)"));
  tick(QStringLiteral("OPERATING ROOM"), QStringLiteral("OR"));
  EXPECT_EQ(tick(QStringLiteral("OPERATING ROOM"), QStringLiteral("OR")).kind, OthersStep::Kind::Nothing);
  EXPECT_EQ(nurse.messages.last().prompt, QStringLiteral("The patient's account has been placed under cash basis ") + kCR +
                                              QStringLiteral("for ( OPERATING ROOM ) by the Credit & Collection Officer. ") + kCR +
                                              kCollectionAdvice);
  EXPECT_FALSE(ticked(QStringLiteral("OPERATING ROOM"), QStringLiteral("OR")));
  // A mark the billing office lifted again counts as none.
  fixture.db.exec(QStringLiteral("UPDATE STATION..tbNurseDeptCashBasis SET CashBasis = 0"));
  EXPECT_EQ(tick(QStringLiteral("OPERATING ROOM"), QStringLiteral("OR")).kind, OthersStep::Kind::RequestGrid);

  // A code the billing office does not know opens nothing and says nothing.
  nurse.messages.clear();
  EXPECT_EQ(tick(QStringLiteral("DIETARY"), QStringLiteral("DT")).kind, OthersStep::Kind::Nothing);
  EXPECT_TRUE(nurse.messages.shown().empty());
}

// Without the stay's billing record MRI and the Centre for Women open
// nothing: the nurse is told why, and the line is not left ticked as if
// ordered.
TEST_F(OthersTest, MriAndCentreForWomenWithoutAFlagRowSayWhyAndStayUnticked) {
  ctx = orderingtest::visitContext();  // the visit has no tbPatient2 row
  for (const auto& [code, name] : {std::pair{"MR", "MAGNETIC RESONANCE IMAGING"}, std::pair{"MI", "MAGNETIC RESONANCE IMAGING"},
                                   std::pair{"WC", "CENTRE FOR WOMEN"}}) {
    SCOPED_TRACE(code);
    nurse.messages.clear();
    EXPECT_EQ(tick(QStringLiteral("DEPT"), QLatin1String(code)).kind, OthersStep::Kind::Nothing);
    EXPECT_EQ(nurse.messages.prompts(), QStringList{noChargeRecordMessage(QLatin1String(name))});
    EXPECT_TRUE(nurse.messages.last().prompt.startsWith(QStringLiteral("No request to ") + QLatin1String(name) + QStringLiteral(" can be sent")));
    EXPECT_FALSE(ticked(QStringLiteral("DEPT"), QLatin1String(code)));
  }
  // The six pick lists count a missing row as charges allowed.
  EXPECT_EQ(tick(QStringLiteral("CT SCAN"), QStringLiteral("CT")).kind, OthersStep::Kind::PickList);
}

TEST(OthersLine, NameAndCaption) {
  const QString blanks(30, QLatin1Char(' '));
  const struct {
    PickLine line;
    QString name, caption;
  } cases[] = {
      // A department of the table is named by it; the caption keeps the blanks before the code.
      {otherLine(QStringLiteral("CT SCAN"), QStringLiteral("CT")), QStringLiteral("CT-Scan "), QStringLiteral("CT SCAN") + blanks},
      {otherLine(QStringLiteral("MRI"), QStringLiteral("MI")), QStringLiteral("MAGNETIC RESONANCE IMAGING"), QStringLiteral("MRI") + blanks},
      // Any other: by its name on file, without the blanks around it.
      {otherLine(QStringLiteral("  OPERATING ROOM "), QStringLiteral(" OR")), QStringLiteral("OPERATING ROOM"),
       QStringLiteral("OPERATING ROOM") + blanks},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.text().toStdString());
    EXPECT_EQ(OthersList::nameOf(c.line), c.name);
    EXPECT_EQ(OthersList::captionOf(c.line), c.caption);
  }
}
