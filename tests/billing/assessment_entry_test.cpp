// The assessment's lines without the window: the rate rules, where the cursor
// goes next, a line typed from its department to its quantity, supplies with
// the senior price and the stock refusals, and the mark-ups.
#include "requests/entryfixture.h"

#include "requests/linepricing.h"
#include "requests/markups.h"

#include <gtest/gtest.h>

using entrytest::Entry;
using requests::Screen;
namespace col = requests::col;

namespace {

// Every class gets its own amount, rising by 100, so a result names the rate that was chosen: G,
// at index 6, is 700. No rate is 0, which leaves 0 free to mean that none applied.
requests::ExamRateInputs rates() {
  requests::ExamRateInputs in;
  in.screen = Screen::Assessment;
  for (int i = 0; i < 8; ++i) in.rate[i] = vb::Money::fromInt(100 * (i + 1));  // A 100 .. H 800
  return in;
}

}  // namespace

// The rows also pin which rule wins. WQS gives 700 with the setting off and a personal account
// present, and XRV keeps rate B (200) even with the setting on. Only after those does SIMC look at
// the setting, then the visit, then the room class.
TEST(AssessmentRates, TheClientTheSettingTheStayAndTheRoomClassChooseTheRate) {
  const struct {
    const char *client, *idNum, *account, *room;
    bool rateG;
    int rate;
  } cases[] = {
      {"WQS", "2600007", "12345", "C", false, 700},  // WQS: rate G whatever else
      {"WQS", "2600007B", "", "", false, 700},
      {"XRV", "2600007", "12345", "C", false, 100},  // a personal account: A
      {"XRV", "2600007", "CORP01", "C", true, 200},  // a company: B
      {"XRV", "2600007", "", "C", false, 200},       // none: B
      {"SIMC", "2600007", "", "C", true, 700},       // the setting: G
      {"SIMC", "2600007B", "", "C", false, 100},     // a visit: A
      {"SIMC", "", "", "C", false, 100},             // no number: A
      {"SIMC", "2600007", "", "C", false, 300},      // an admission: its room class
      {"SIMC", "2600007", "", " F ", false, 600},
      {"SIMC", "2600007", "", "c", false, 0},  // classes are upper case
      {"SIMC", "2600007", "", "G", false, 0},  // no class G here
      {"SIMC", "2600007", "", "", false, 0},
      {"SIMC", "2600007", "", "OPD", false, 0},
  };
  for (const auto& c : cases) {
    // The brackets keep blanks around the room class visible in a failure: " F " is matched as F
    // and gives 600, while lower-case "c" gives 0.
    SCOPED_TRACE(std::string(c.client) + " " + c.idNum + " " + c.account + " [" + c.room + "]");
    requests::ExamRateInputs in = rates();
    in.clientName = QString::fromLatin1(c.client);
    in.isAllowAssessmentRateG = c.rateG;
    in.patient.idNum = QString::fromLatin1(c.idNum);
    in.patient.accountNum = QString::fromLatin1(c.account);
    in.patient.roomClassCode = QString::fromLatin1(c.room);
    EXPECT_EQ(requests::chooseExamRate(in), vb::Money::fromInt(c.rate));
  }
}

// Each case writes the cells straight into the grid and calls the move once, so no lookup or typed
// text takes part. The next cell depends on the department, the adjustable flag, the column left
// and whether Price is unlocked.
TEST(AssessmentEntry, MoveNextCellGoesToTheNextCellThatTakesInput) {
  const struct {
    const char* name;
    const char* dept;
    const char* adjustable;  // column 9
    int from;
    bool priceOpen;  // a line with an adjustable rate was passed before
    bool lastRow;
    int row, column;  // where the cursor goes (row 1 is the line)
  } cases[] = {
      {"fixed exam: to Quantity", "EY", "N", col::Type, false, true, 1, col::Quantity},
      {"adjustable exam: to Price", "EY", "Y", col::Type, false, true, 1, col::Price},
      {"Price stays open for later lines", "EY", "N", col::Type, true, true, 1, col::Price},
      {"from Price to Quantity", "EY", "Y", col::Price, false, true, 1, col::Quantity},
      {"doctor's fee: from Code to Amount", "MD", "N", col::Code, false, true, 1, col::Amount},
      {"doctor's fee: from Amount to the next line", "MD", "N", col::Amount, false, false, 2, col::Department},
      {"from Quantity to a new line", "EY", "N", col::Quantity, false, true, 2, col::Department},
      {"supply: from Quantity to the next line", "PH", "N", col::Quantity, false, false, 2, col::Department},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TestDb db;
    Entry e(db, Screen::Assessment);
    e.grid.setRows(c.lastRow ? 2 : 3);
    // The lock belongs to the whole column, not to a line. Once an adjustable exam has opened it,
    // a fixed exam after it stops at Price too.
    if (c.priceOpen) e.grid.setColumnLocked(col::Price, false);
    e.grid.setRow(1);
    e.grid.setTextMatrix(1, col::Department, QString::fromLatin1(c.dept));
    e.grid.setTextMatrix(1, col::Adjustable, QString::fromLatin1(c.adjustable));
    e.grid.setCol(c.from);
    e.entry->Move_NextCell();
    EXPECT_EQ(e.grid.Row(), c.row);
    EXPECT_EQ(e.grid.Col(), c.column);
    // Leaving the last line takes the grid from 2 rows to 3. A move within the line leaves 2, and
    // a move to a line that already exists leaves 3.
    EXPECT_EQ(e.grid.Rows(), c.lastRow && c.row == 2 ? 3 : (c.lastRow ? 2 : 3)) << "a row is added only past the last one";
  }
}

TEST(AssessmentEntry, AnExamAndADoctorsFeeAreTypedFromDepartmentToTheNextLine) {
  testsupport::TestDb db;
  entrytest::addRevenueCode(db, "EY", "ENDOSCOPY");
  entrytest::addRevenueCode(db, "MD", "DOCTOR'S FEE");
  entrytest::addExam(db, "E001", "COLONOSCOPY", "EY", {5000, 4500, 4000, 3500, 3000, 2500, 2000, 6000});
  // The two extra arguments set this exam apart from E001: entering its code leads to Price, where
  // E001 goes straight to Quantity.
  entrytest::addExam(db, "E002", "GASTROSCOPY", "EY", {3000, 2800, 2600, 2400, 2200, 2000, 1800, 3500}, QVariant(), QStringLiteral("N"));
  entrytest::addDoctor(db, "D01", "RIZAL", "JOSE");
  Entry e(db, Screen::Assessment);
  requests::PatientFacts visit;
  visit.idNum = QStringLiteral("2600007B");
  // The patient must be known before a code is entered, because the price is looked up at that
  // moment from the patient's rate.
  e.pricing->setPatient(visit);
  // Called once by hand to start on the first cell; after that each typed entry moves the cursor
  // itself.
  e.entry->grdPackage_EnterCell();

  e.typeAndEnter("EY");
  EXPECT_EQ(e.cell(1, col::Particular), "ENDOSCOPY");
  EXPECT_EQ(e.view.column, col::Code);
  e.typeAndEnter("E001");
  EXPECT_EQ(e.cell(1, col::Price), "5,000.00") << "a visit prices at rate A";
  EXPECT_EQ(e.cell(1, col::RoutinePrice), "5,000.00");
  EXPECT_EQ(e.view.column, col::Quantity) << "a fixed rate is not typed; the Type is passed";
  e.typeAndEnter("2");
  // 5,000.00 x 2.
  EXPECT_EQ(e.cell(1, col::Amount), "10,000.00");
  EXPECT_EQ(e.view.total, "10,000.00");
  EXPECT_EQ(e.view.row, 2);
  EXPECT_EQ(e.view.column, col::Department);

  e.typeAndEnter("MD");
  e.typeAndEnter("D01");
  EXPECT_EQ(e.cell(2, col::Particular), "(PF) DR. RIZAL, JOSE");
  EXPECT_EQ(e.cell(2, col::Price), "");
  EXPECT_EQ(e.cell(2, col::Quantity), "") << "the assessment's fee line has no quantity";
  EXPECT_EQ(e.view.column, col::Amount);
  e.typeAndEnter("1500");
  EXPECT_EQ(e.cell(2, col::Amount), "1,500.00");
  // 10,000.00 for the exam plus the 1,500.00 typed for the fee, which counts although its line has
  // neither price nor quantity.
  EXPECT_EQ(e.view.total, "11,500.00");
  EXPECT_EQ(e.view.row, 3);

  // An adjustable rate opens Price; the same exam again is refused.
  e.typeAndEnter("EY");
  e.typeAndEnter("E002");
  EXPECT_EQ(e.view.column, col::Price);
  // Text that is no number is taken as zero and the cursor still moves on; it is neither refused
  // nor left in the cell.
  e.typeAndEnter("abc");
  EXPECT_EQ(e.cell(3, col::Price), "0.00");
  EXPECT_EQ(e.cell(3, col::Amount), "0.00");
  EXPECT_EQ(e.view.column, col::Quantity);
  e.typeAndEnter("1");
  EXPECT_EQ(e.view.row, 4);
  e.typeAndEnter("EY");
  e.typeAndEnter("E001");
  EXPECT_EQ(e.messages.prompts(), QStringList{"Exam already selected."}) << "said once";
  EXPECT_EQ(e.cell(4, col::Code), "");
}

TEST(AssessmentEntry, SuppliesTakeTheSeniorPriceOnlyWithTheSettingAndAreRefusedWithoutStock) {
  const struct {
    const char* name;
    // In these cases true turns the stock check on: with nothing on hand the item is refused. With
    // false the same item is priced at 95.00.
    bool senior, setting, allowZero;
    // A null quantity is kept apart from 0 to show that both count as no stock when the check is
    // on.
    QVariant onHand;
    const char* price;  // "" refused
  } cases[] = {
      {"senior with the setting", true, true, false, 10, "80.00"},
      {"senior without the setting", true, false, false, 10, "95.00"},
      {"not senior", false, true, false, 10, "95.00"},
      {"no stock, checked", false, false, true, 0, ""},
      {"no stock row value, checked", false, false, true, QVariant(), ""},
      {"no stock, not checked", false, false, false, 0, "95.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TestDb db;
    entrytest::addRevenueCode(db, "PH", "PHARMACY", "Y", 1, "PH01");
    // 80 is the senior price and 95 the ordinary one. The first is used only when the patient is a
    // senior and the setting is on.
    entrytest::addItem(db, "10001", "PARACETAMOL 500MG", "80", "95", "PH01", c.onHand);
    Entry e(db, Screen::Assessment);
    e.app.scdgetipdprice = c.setting;
    e.app.AllowZeroOnHand = c.allowZero;
    requests::PatientFacts p;
    p.idNum = QStringLiteral("2600007");
    p.seniorCitizen = c.senior;
    e.pricing->setPatient(p);
    e.entry->grdPackage_EnterCell();
    e.typeAndEnter("PH");
    e.typeAndEnter("10001");
    EXPECT_EQ(e.cell(1, col::Price), QString::fromLatin1(c.price));
    // The price looked up is the line's routine price; the stock flag stays.
    EXPECT_EQ(e.cell(1, col::RoutinePrice), QString::fromLatin1(c.price));
    EXPECT_EQ(e.cell(1, col::StockPrice), "Y");
    // An empty expected price marks a refused case.
    if (*c.price) {
      EXPECT_EQ(e.view.column, col::Quantity) << "looked up once, moved on once";
      EXPECT_TRUE(e.messages.prompts().isEmpty());
    } else {
      EXPECT_EQ(e.messages.prompts(), QStringList{"PARACETAMOL 500MG has no stocks left. The system can't process the specified item."});
      EXPECT_EQ(e.cell(1, col::Code), "");
    }
  }

  // A quantity above the stock of the line's own item is refused.
  testsupport::TestDb db;
  entrytest::addRevenueCode(db, "PH", "PHARMACY", "Y", 1, "PH01");
  entrytest::addItem(db, "10001", "PARACETAMOL 500MG", "80", "95", "PH01", 3);
  entrytest::addItem(db, "10002", "IBUPROFEN 400MG", "20", "25", "PH01", 50);
  Entry e(db, Screen::Assessment);
  e.app.AllowZeroOnHand = true;
  e.entry->grdPackage_EnterCell();
  e.typeAndEnter("PH");
  e.typeAndEnter("10001");
  // The shared drug record now holds 10002, with 50 in stock. A check that read it would let 5
  // through; the refusal must instead name the line's own item and its 3.
  ASSERT_TRUE(e.app.DrugInfo->Drug.SearchDrug(QStringLiteral("10002"), QStringLiteral("PH01")));  // another item looked up since
  e.typeAndEnter("5");
  EXPECT_EQ(e.messages.prompts(), QStringList{"Available stockOnhand of PARACETAMOL 500MG is : (3) \r\n Please enter quantity not greater "
                                              "than the stock onhand"});
  // The line keeps the quantity and amount it had until one is taken.
  EXPECT_EQ(e.cell(1, col::Quantity), "1");
  EXPECT_EQ(e.cell(1, col::Amount), "95.00");
  // The limit is inclusive: 3 equals the stock and is taken, giving 3 x 95 = 285.00.
  e.typeAndEnter("3");
  EXPECT_EQ(e.cell(1, col::Amount), "285.00");
}

// The expected amounts are worked from the unit price and quantity, so the exam's quantity of 2
// shows that the mark-up applies to each unit.
TEST(AssessmentMarkups, AMarkupRaisesTheDepartmentsLinesByTheUnitAndUntickingGivesEachItsOwnAmount) {
  testsupport::TestDb db;
  // The operation decides how the figure is used: '+' adds 100 to the unit price, '*' raises it by
  // 10 percent, and '-' is not applied.
  db.exec(
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMarkupsettings (MarkupID, Markup, Description, Status, Operation)"
                     " VALUES (1, 100, 'STAT FEE', 'A', '+'), (2, 10, 'HOLIDAY', 'A', '*'), (3, 5, 'UNKNOWN', 'A', '-')"));
  requests::RequestGrid g;
  g.Initialize_PackageGrid(Screen::Assessment);
  g.setRows(3);
  const QStringList exam{"EY", "E001", "COLONOSCOPY", "", "1500.00", "2", "3,000.00"};
  const QStringList drug{"PH", "10001", "PARACETAMOL", "", "50.00", "3", "150.00"};
  for (int c = 1; c <= 7; ++c) {
    g.setTextMatrix(1, c, exam[c - 1]);
    g.setTextMatrix(2, c, drug[c - 1]);
  }
  // Only lines of this department are raised, so the PH line must stay at 150.00 throughout.
  requests::MarkupPanel panel(db.conn(), g, QStringLiteral("EY"));
  panel.chkStatFee_Click(true);
  // The mark-up with the operation that cannot be applied is still listed; it is refused only when
  // clicked.
  ASSERT_EQ(panel.rows().size(), 3u);
  EXPECT_TRUE(panel.grdMarkup_Click(1));
  // (1,500 + 100) x 2 = 3,200.00.
  EXPECT_EQ(g.TextMatrix(1, col::Amount), "3,200.00");
  EXPECT_EQ(g.TextMatrix(2, col::Amount), "150.00");
  EXPECT_EQ(panel.grossText(), "3,350.00");
  EXPECT_TRUE(panel.grdMarkup_Click(2)) << "mark-ups do not stack";
  // 1,500 x 1.10 x 2 = 3,300.00, worked from the line's own price. On top of the first mark-up it
  // would have been 3,520.00.
  EXPECT_EQ(g.TextMatrix(1, col::Amount), "3,300.00");
  // A refused mark-up leaves the previous one in force instead of resetting the line.
  EXPECT_FALSE(panel.grdMarkup_Click(3));
  EXPECT_EQ(g.TextMatrix(1, col::Amount), "3,300.00");
  panel.chkStatFee_Click(false);
  EXPECT_EQ(g.TextMatrix(1, col::Amount), "3,000.00");
  EXPECT_EQ(g.TextMatrix(2, col::Amount), "150.00");
  EXPECT_EQ(panel.grossText(), "3,150.00");
  EXPECT_FALSE(panel.visible());
}
