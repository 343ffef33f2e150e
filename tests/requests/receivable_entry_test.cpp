// The receivable entry's settings of the shared request lines: exam prices by
// the out-patient rules on rate B, the Type editor's STAT price on the
// department's exams, a typed doctor's fee kept through its quantity, and
// where the cursor goes after a department.
#include "entryfixture.h"

#include <gtest/gtest.h>

using entrytest::Entry;
using entrytest::FakeView;
using requests::RequestEntry;
using requests::Screen;
using testsupport::TestDb;
namespace col = requests::col;

namespace {

// Rates A, B and H of the exam: 700, 800, 1000; no international rate.
void receivablePriceFiles(TestDb& db) {
  // Rates C to G are 0, so a price taken by room class would show up at once against 700, 800 and
  // 1000. Leaving out the international rate sets up the case that expects 0.00.
  entrytest::addExam(db, QStringLiteral("E010"), QStringLiteral("ERCP"), QStringLiteral("EY"), {700, 800, 0, 0, 0, 0, 0, 1000});
  entrytest::addCompany(db, QStringLiteral("VA"), QStringLiteral("Y"), QStringLiteral("N"), 10, 10);
  entrytest::addCompany(db, QStringLiteral("HMO1"), QStringLiteral("Y"), QStringLiteral("N"), 5, 5);
  entrytest::addCompany(db, QStringLiteral("C-12"), QStringLiteral("N"), QStringLiteral("N"), 0, 0);
  entrytest::addCompany(db, QStringLiteral("INTL"), QStringLiteral("N"), QStringLiteral("Y"), 0, 0);
  // These are in-patient stays, although the receivable entry prices them by the out-patient
  // rules; the screen decides the rules, not the kind of stay.
  entrytest::addStay(db, QStringLiteral("I"), QStringLiteral("2617101"), QStringLiteral("VA"));
  entrytest::addStay(db, QStringLiteral("I"), QStringLiteral("2617102"), QStringLiteral("HMO1"));
  entrytest::addStay(db, QStringLiteral("I"), QStringLiteral("2617103"), QStringLiteral("C-12"));
  entrytest::addStay(db, QStringLiteral("I"), QStringLiteral("2617104"), QStringLiteral("INTL"));
  // The same company as 2617101, so the two patients differ just in whether the stay is still
  // open.
  entrytest::addStay(db, QStringLiteral("I"), QStringLiteral("2617105"), QStringLiteral("VA"));
  // 2617105 is billed and discharged: no open stay carries its markup.
  db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?, BillingDate = ? WHERE IdNum = '2617105'"),
          {QDateTime(QDate(2026, 1, 5), QTime(10, 0)), QDateTime(QDate(2026, 1, 5), QTime(11, 0))});
}

}  // namespace

// The precedence is that of the out-patient screen. 2617101 pays rate H, 1000, plus 10 percent,
// 1,100.00. 2617105 still counts as an HMO patient and gets rate H, but the markup is read from an
// open stay, so 1,000.00 remains. An international company whose exam has no international rate
// gets 0.00; there is no falling back to rate B, 800.00.
TEST(ReceivablePricing, ExamsFollowTheOutPatientRulesOnRateB) {
  TestDb db;
  receivablePriceFiles(db);
  const struct {
    const char* name;
    const char* patient;
    bool international, hmoRate, hmoToAll;
    const char* price;
  } cases[] = {
      {"no setting: rate B", "2617103", false, false, false, "800.00"},
      {"HMO patient, no setting: rate B", "2617102", false, false, false, "800.00"},
      {"HMO rate, HMO patient: rate H", "2617102", false, true, false, "1,000.00"},
      {"HMO rate, non-HMO patient: rate A", "2617103", false, true, false, "700.00"},
      {"HMO price to all, VA account: rate H with its 10 %", "2617101", false, false, true, "1,100.00"},
      {"HMO price to all, another account: rate H", "2617102", false, false, true, "1,000.00"},
      {"HMO price to all, non-HMO patient: rate A", "2617103", false, false, true, "700.00"},
      {"HMO price to all, VA account without an open stay: rate H", "2617105", false, false, true, "1,000.00"},
      {"international company, no international rate: 0", "2617104", true, false, false, "0.00"},
      {"international setting, national company: rate B", "2617103", true, false, false, "800.00"},
      {"international company overruled by the HMO rate: rate A", "2617104", true, true, false, "700.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Entry e(db, Screen::Receivable);
    e.app.IsInterNationalRate = c.international;
    e.app.isAllowHMORate = c.hmoRate;
    e.app.IsAllowHMOPriceToAllPatients = c.hmoToAll;
    requests::PatientFacts p;
    // The stay's number is the one fact given. Account and room class stay empty, so what the
    // pricing knows of the company has to come from the stay.
    p.idNum = QString::fromLatin1(c.patient);
    e.pricing->setPatient(p);
    e.grid.setCell(col::Department, QStringLiteral("EY"));
    e.grid.setCol(col::Code);
    QString code = QStringLiteral("E010");
    // A refusal here ends the whole test, the remaining cases included, because the cells below
    // would mean nothing.
    ASSERT_TRUE(e.pricing->Get_ExamRate(code));
    EXPECT_TRUE(e.messages.shown().empty());
    EXPECT_EQ(e.cell(1, col::Price), QString::fromLatin1(c.price));
    EXPECT_EQ(e.cell(1, col::RoutinePrice), QString::fromLatin1(c.price));
  }
}

namespace {

// One line as it stands before the editor opens, the key, and what the line must hold afterwards.
// The rows fill it by position, and nearly all members are strings, so a value in the wrong place
// still compiles.
struct TypeLine {
  const char* name;
  const char* department;
  const char* type;     // the cell's type before the editor opens
  const char* routine;  // RoutinePrice
  const char* price;
  const char* quantity;
  const char* amount;
  bool package;  // "Package " ticked
  // A carriage return means that no letter is typed: the editor is opened and left with Enter.
  char key;      // typed into the Type editor
  // After the editor opened, and after the key.
  const char* shownType;
  const char *typeAfter, *priceAfter, *amountAfter, *totalAfter;
};

}  // namespace

// STAT adds 25 percent to the routine price, not to the current price: 1,000.00 becomes 1,250.00,
// and times a quantity of 2 the amount is 2,500.00. Entering a STAT line again therefore leaves
// 1,250.00 and does not raise it to 1,562.50, and going back to ROUTINE restores 1,000.00. Without
// a routine price there is nothing to compute from, so 600.00 stays although the type changes.
// Lines of MD, FN and PH take the new type but keep their money, and a ticked package blocks even
// the type.
TEST(ReceivableTypeEditor, OpensOnTheLinesOwnTypeAndRepricesOnlyAChange) {
  TestDb db;
  const TypeLine cases[] = {
      {"exam to STAT", "EY", "ROUTINE", "1,000.00", "1,000.00", "2", "2,000.00", false, 'S', "ROUTINE", "STAT", "1,250.00", "2,500.00",
       "2,500.00"},
      {"STAT exam kept when only entered", "EY", "STAT", "1,000.00", "1,250.00", "1", "1,250.00", false, '\r', "STAT", "STAT", "1,250.00",
       "1,250.00", "1,250.00"},
      {"STAT exam back to ROUTINE", "EY", "STAT", "1,000.00", "1,250.00", "1", "1,250.00", false, 'R', "STAT", "ROUTINE", "1,000.00",
       "1,000.00", "1,000.00"},
      {"new exam line takes ROUTINE unpriced", "EY", "", "1,000.00", "1,000.00", "1", "1,000.00", false, '\r', "ROUTINE", "ROUTINE",
       "1,000.00", "1,000.00", "1,000.00"},
      {"exam without a routine price keeps its price", "EY", "ROUTINE", "", "600.00", "1", "600.00", false, 'S', "ROUTINE", "STAT",
       "600.00", "600.00", "600.00"},
      {"doctor's fee keeps its typed fee", "MD", "ROUTINE", "", "", "1", "1,500.00", false, 'S', "ROUTINE", "STAT", "", "1,500.00",
       "1,500.00"},
      {"other doctor's fee too", "FN", "ROUTINE", "", "", "1", "900.00", false, 'S', "ROUTINE", "STAT", "", "900.00", "900.00"},
      {"supply keeps its price", "PH", "ROUTINE", "", "5.00", "3", "15.00", false, 'S', "ROUTINE", "STAT", "5.00", "15.00", "15.00"},
      {"package ticked: nothing changes", "EY", "ROUTINE", "1,000.00", "1,000.00", "1", "1,000.00", true, 'S', "ROUTINE", "ROUTINE",
       "1,000.00", "1,000.00", "1,000.00"},
  };
  for (const TypeLine& c : cases) {
    SCOPED_TRACE(c.name);
    Entry e(db, Screen::Receivable);
    e.view.package = c.package;
    e.grid.setTextMatrix(1, col::Department, QString::fromLatin1(c.department));
    // This test puts no exam X1 on file: the new price has to come from the line's own cells, not
    // from another look-up.
    e.grid.setTextMatrix(1, col::Code, QStringLiteral("X1"));
    e.grid.setTextMatrix(1, col::Type, QString::fromLatin1(c.type));
    e.grid.setTextMatrix(1, col::RoutinePrice, QString::fromLatin1(c.routine));
    e.grid.setTextMatrix(1, col::Price, QString::fromLatin1(c.price));
    e.grid.setTextMatrix(1, col::Quantity, QString::fromLatin1(c.quantity));
    e.grid.setTextMatrix(1, col::Amount, QString::fromLatin1(c.amount));
    // Opening the editor must not reprice. The type is the one thing it may fill in, ROUTINE where
    // the cell was empty.
    e.click(1, col::Type);
    ASSERT_EQ(e.view.shown, FakeView::Type);
    EXPECT_EQ(e.view.typeText, QString::fromLatin1(c.shownType));
    EXPECT_EQ(e.cell(1, col::Price), QString::fromLatin1(c.price));
    EXPECT_EQ(e.cell(1, col::Amount), QString::fromLatin1(c.amount));
    int key = c.key;
    if (key != '\r') {
      e.entry->cboEntry_KeyPress(key);
      // The key is the editor's until Enter takes it: the line is as it was.
      EXPECT_EQ(e.cell(1, col::Type), *c.type ? QString::fromLatin1(c.type) : QStringLiteral("ROUTINE"));
      EXPECT_EQ(e.cell(1, col::Price), QString::fromLatin1(c.price));
      EXPECT_EQ(e.cell(1, col::Amount), QString::fromLatin1(c.amount));
    }
    // Set afresh, since the variable may still hold the letter typed before; for the rows without
    // a letter this is the first key press.
    key = '\r';
    e.entry->cboEntry_KeyPress(key);
    EXPECT_EQ(e.cell(1, col::Type), QString::fromLatin1(c.typeAfter));
    EXPECT_EQ(e.cell(1, col::Price), QString::fromLatin1(c.priceAfter));
    EXPECT_EQ(e.cell(1, col::Amount), QString::fromLatin1(c.amountAfter));
    // With one line on the grid the total equals its amount. The fee rows show that it is summed
    // from Amount: their price is empty, yet the total is 1,500.00 or 900.00.
    e.entry->Compute_TotalAmount();
    EXPECT_EQ(e.view.total, QString::fromLatin1(c.totalAfter));
  }
}

// A fee is typed straight into Amount instead of following from price and quantity. Enter on
// Quantity normally leads to a new amount, and on a fee line that step must leave the typed
// 1,500.00 alone. The rule is shared, hence three screens times two departments, six entries in
// all.
TEST(RequestEntryFee, EnterOnAFeeLinesQuantityKeepsTheTypedFeeOnEveryScreen) {
  TestDb db;
  entrytest::addRevenueCode(db, QStringLiteral("MD"), QStringLiteral("DOCTORS FEE"));
  entrytest::addRevenueCode(db, QStringLiteral("FN"), QStringLiteral("FEE NURSE"));
  entrytest::addDoctor(db, QStringLiteral("DR001"), QStringLiteral("SANTOS"), QStringLiteral("JUAN"));
  for (Screen screen : {Screen::OutPatient, Screen::InPatient, Screen::Receivable})
    for (const char* department : {"MD", "FN"}) {
      SCOPED_TRACE(std::string(department) + " on screen " + std::to_string(int(screen)));
      Entry e(db, screen);
      e.entry->grdPackage_EnterCell();
      // The answer is queued before the department is entered, because that Enter already opens
      // the doctor picker.
      e.codePicker.answers = {QStringLiteral("DR001")};
      e.typeAndEnter(QString::fromLatin1(department));
      e.enter();  // the picked doctor's code: on to Amount
      // Fatal, because the fee is typed wherever the cursor stands; in another column the 1500
      // would land in the wrong cell.
      ASSERT_EQ(e.grid.Col(), col::Amount);
      e.typeAndEnter(QStringLiteral("1500"));
      EXPECT_EQ(e.cell(1, col::Amount), QStringLiteral("1,500.00"));
      // Back on the fee line's Quantity: Enter keeps the fee.
      e.click(1, col::Quantity);
      ASSERT_EQ(e.view.shown, FakeView::Text);
      e.typeAndEnter(QStringLiteral("1"));
      EXPECT_EQ(e.cell(1, col::Amount), QStringLiteral("1,500.00"));
      // The total is up to date without a call to Compute_TotalAmount here, so the key handling
      // refreshes it.
      EXPECT_EQ(e.view.total, QStringLiteral("1,500.00"));
    }
}

// XR and PH differ in the stock flag, 0 and 1, and both lead to Code. An unknown department does
// not hold the cursor: the look-up gives its message and the cursor still moves on along the same
// line, to Quantity.
TEST(ReceivableEntrySteps, DepartmentMovesAsTheReceivableEntryKnowsIt) {
  TestDb db;
  entrytest::addRevenueCode(db, QStringLiteral("XR"), QStringLiteral("RADIOLOGY"), QStringLiteral("N"), 0, QStringLiteral("XR01"));
  entrytest::addRevenueCode(db, QStringLiteral("PH"), QStringLiteral("PHARMACY"), QStringLiteral("N"), 1, QStringLiteral("PH01"));
  const struct {
    const char* department;
    int column;
  } cases[] = {
      {"XR", col::Code},  // neither items nor stock search: its code, looked up among the section's items
      {"PH", col::Code},    // stock-tracked
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.department);
    // A new entry per department, so each starts on an empty first line.
    Entry e(db, Screen::Receivable);
    e.entry->grdPackage_EnterCell();
    e.typeAndEnter(QString::fromLatin1(c.department));
    EXPECT_EQ(e.grid.Col(), c.column);
    EXPECT_EQ(e.cell(1, col::Department), QString::fromLatin1(c.department));
  }
  // A department not on file: said by the look-up, the cursor on to Quantity.
  Entry e(db, Screen::Receivable);
  e.entry->grdPackage_EnterCell();
  e.typeAndEnter(QStringLiteral("ZZ"));
  ASSERT_EQ(e.messages.shown().size(), 1u);
  EXPECT_EQ(e.messages.last().prompt, QStringLiteral("Item does not exists."));
  EXPECT_EQ(e.grid.Col(), col::Quantity);
  EXPECT_EQ(e.grid.Row(), 1);
}

// A supply the look-up refuses: the receivable entry says "Invalid Code."
// after the look-up's own message; the other screens leave it at that.
TEST(ReceivableEntrySteps, ARefusedSupplyCodeIsNamedInvalidOnTheReceivableEntryOnly) {
  TestDb db;
  entrytest::addRevenueCode(db, QStringLiteral("PH"), QStringLiteral("PHARMACY"), QStringLiteral("N"), 1, QStringLiteral("PH01"));
  // The closing 0 is the quantity on hand at PH01, the location of the PH department, which makes
  // this the item without stock.
  entrytest::addItem(db, QStringLiteral("10001"), QStringLiteral("PARACETAMOL 500MG"), QStringLiteral("80"), QStringLiteral("95"),
                     QStringLiteral("PH01"), 0);
  const struct {
    const char* name;
    const char* code;
    const char* lookUpSays;
  } refusals[] = {
      {"not on file", "99999", "Item not found on file."},
      {"no stock", "10001", "PARACETAMOL 500MG has no stocks left. The system can't process the specified item."},
  };
  for (const auto& r : refusals)
    for (Screen screen : {Screen::Receivable, Screen::InPatient, Screen::OutPatient}) {
      SCOPED_TRACE(std::string(r.name) + " on screen " + std::to_string(int(screen)));
      Entry e(db, screen);
      // The item without stock is refused even with this setting on, so the setting alone does not
      // let a quantity of 0 through.
      e.app.AllowZeroOnHand = true;
      e.entry->grdPackage_EnterCell();
      e.typeAndEnter(QStringLiteral("PH"));
      e.typeAndEnter(QString::fromLatin1(r.code));
      // The whole list is compared, so the order counts, the look-up's message first, and an extra
      // message on the other two screens would fail.
      QStringList expected{QString::fromLatin1(r.lookUpSays)};
      if (screen == Screen::Receivable) expected << QStringLiteral("Invalid Code.");
      EXPECT_EQ(e.messages.prompts(), expected);
      EXPECT_EQ(e.grid.Col(), col::Code) << "the cursor stays for another code";
      // The refused item has prices on file, 80 and 95, and neither may reach the line.
      EXPECT_EQ(e.cell(1, col::Price), "");
    }
}
