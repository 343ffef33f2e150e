// Typing request lines: the Enter steps of each column, the editors, the
// moves between cells and lines, the line amount and the total.
#include "entryfixture.h"
#include "server/demodata.h"

#include <gtest/gtest.h>

using entrytest::Entry;
using entrytest::FakeView;
using requests::RequestEntry;
using requests::Screen;
using testsupport::TestDb;
namespace col = requests::col;

namespace {

// Every figure the tests below expect comes from these rows, so changing a price or a stock count
// here moves their amounts and totals. Two of exam E001 at its second rate, for example, is the
// 2,400.00 that several tests assert.
void masterFiles(TestDb& db) {
  entrytest::addRevenueCode(db, QStringLiteral("EY"), QStringLiteral("ENDOSCOPY"));
  entrytest::addRevenueCode(db, QStringLiteral("MD"), QStringLiteral("DOCTORS FEE"));
  entrytest::addRevenueCode(db, QStringLiteral("PF"), QStringLiteral("PROFESSIONAL FEE"));
  // The closing arguments mark the section as stock-tracked at PH01: a line of it then shows
  // StockPrice Y and Location PH01. CS below sets the with-items flag instead. The sections
  // without these arguments give N in both columns and an empty location, as the EY line in the
  // first test shows.
  entrytest::addRevenueCode(db, QStringLiteral("PH"), QStringLiteral("PHARMACY"), QStringLiteral("N"), 1, QStringLiteral("PH01"));
  entrytest::addRevenueCode(db, QStringLiteral("CS"), QStringLiteral("CENTRAL SUPPLY"), QStringLiteral("Y"), 0, QStringLiteral("CS01"));
  entrytest::addRevenueCode(db, QStringLiteral("XR"), QStringLiteral("RADIOLOGY"));
  // Of the two rates the second is the one charged to the patient Screen_ sets up, so E001 costs
  // 1,200.00 and E002 costs 850.00 throughout.
  entrytest::addExam(db, QStringLiteral("E001"), QStringLiteral("COLONOSCOPY"), QStringLiteral("EY"), {1000, 1200});
  entrytest::addExam(db, QStringLiteral("E002"), QStringLiteral("EGD"), QStringLiteral("EY"), {700, 850});
  entrytest::addExam(db, QStringLiteral("P001"), QStringLiteral("READING FEE"), QStringLiteral("PF"), {300, 300});
  entrytest::addDoctor(db, QStringLiteral("DR001"), QStringLiteral("SANTOS"), QStringLiteral("JUAN"));
  // The second price is the one charged, 6.50 here and 60.00 for the saline. The stocks of 3 and
  // 100 lie far apart so that a quantity such as 5 is too much for one item and fine for the
  // other.
  entrytest::addItem(db, QStringLiteral("1001"), QStringLiteral("PARACETAMOL 500MG"), QStringLiteral("5.00"), QStringLiteral("6.50"),
                     QStringLiteral("PH01"), 3);
  entrytest::addItem(db, QStringLiteral("1005"), QStringLiteral("SALINE 1L"), QStringLiteral("50.00"), QStringLiteral("60.00"),
                     QStringLiteral("PH01"), 100);
}

// An out-patient of a company account: exams at rate B.
struct Screen_ : Entry {
  // The patient is set before anything is typed, because the prices that reach the lines depend on
  // it.
  explicit Screen_(TestDb& db, Screen screen = Screen::OutPatient) : Entry(db, screen) {
    pricing->setPatient({QStringLiteral("2600001B"), QStringLiteral("H-1"), QStringLiteral("C-12"), QStringLiteral("A"), false});
    entry->grdPackage_EnterCell();
  }
  // Types a text key by key through the editor's filter, as the screen does;
  // the first key replaces the editor's text, which is shown selected.
  void keys(const QString& text) {
    // Collects what the filter lets through. The handler gets each key by reference and may change
    // it or set it to 0: "ey" ends up as "EY" and "2x" as "2".
    QString typed;
    for (QChar ch : text) {
      int key = ch.unicode();
      entry->txtEntry_KeyPress(key);
      // A key set to 0 was refused and leaves no character behind.
      if (key) typed += QChar(key);
    }
    // The filtered text goes to the editor in one piece after the last key, so the filter sees the
    // keys one by one but the editor's text changes once.
    type(typed);
  }
  // The handler writes back to its argument, so it needs a variable; taking the key by value here
  // lets callers pass a constant such as kEnter.
  void typeKey(int key) { entry->cboEntry_KeyPress(key); }
  // Compares the view's position and the grid's cursor as well as the kind of editor. An editor
  // drawn on one cell while the grid stands on another would otherwise pass, and the next Enter
  // would go to the wrong line.
  bool editorAt(FakeView::Shown shown, int row, int column) const {
    return view.shown == shown && view.row == row && view.column == column && grid.Row() == row && grid.Col() == column;
  }
  // Department, code, type and quantity of one line, ending on the next line.
  void exam(const QString& code, const QString& quantity = QStringLiteral("1")) {
    // The department step opens the picker; the code is then on the line.
    codePicker.answers.push_back(code);
    // Needs the cursor on the department of an empty line and no picker answers left over, since
    // the code is queued behind them. Enter then takes the code already shown, typeKey takes the
    // type the editor offers, and the quantity's Enter computes the amount.
    typeAndEnter(QStringLiteral("EY"));
    enter();
    typeKey(RequestEntry::kEnter);
    typeAndEnter(quantity);
  }
};

}  // namespace

TEST(EntrySteps, ExamLineRunsDepartmentCodeTypeQuantityAndAppendsTheNextLine) {
  TestDb db;
  masterFiles(db);
  Screen_ s(db);
  ASSERT_TRUE(s.editorAt(FakeView::Text, 1, col::Department));

  s.keys(QStringLiteral("ey"));
  EXPECT_EQ(s.entry->editorText(), QStringLiteral("EY"));
  EXPECT_EQ(s.cell(1, col::Department), QString()) << "the editor's until Enter takes it";
  // The answer has to be queued before Enter, because the picker opens and returns inside that
  // call.
  s.codePicker.answers = {QStringLiteral("E001")};
  s.enter();
  // The department is accepted and the exam picked at once.
  ASSERT_EQ(s.codePicker.requests.size(), 1u);
  // The picker starts with an empty search: the department's letters are not passed on as a code
  // to look for.
  EXPECT_EQ(s.codePicker.requests[0].text, QString());
  EXPECT_EQ(s.cell(1, col::Particular), QStringLiteral("COLONOSCOPY"));
  EXPECT_EQ(s.cell(1, col::WithItems), QStringLiteral("N"));
  EXPECT_EQ(s.cell(1, col::StockPrice), QStringLiteral("N"));
  EXPECT_EQ(s.cell(1, col::Location), QString());
  EXPECT_EQ(s.cell(1, col::Price), QStringLiteral("1,200.00"));
  ASSERT_TRUE(s.editorAt(FakeView::Text, 1, col::Code));
  EXPECT_EQ(s.view.text, QStringLiteral("E001"));

  // Enter on the code just picked goes on to Type; no further answer is queued for the picker.
  s.enter();
  ASSERT_TRUE(s.editorAt(FakeView::Type, 1, col::Type));
  EXPECT_EQ(s.view.typeText, QStringLiteral("ROUTINE"));
  EXPECT_EQ(s.cell(1, col::Type), QString()) << "the editor's until Enter takes it";

  s.typeKey(RequestEntry::kEnter);
  EXPECT_EQ(s.cell(1, col::Type), QStringLiteral("ROUTINE"));
  ASSERT_TRUE(s.editorAt(FakeView::Text, 1, col::Quantity));
  EXPECT_EQ(s.view.text, QStringLiteral("1"));
  // The line already has a code, a price and a quantity of 1, yet saving stays disabled until a
  // quantity has been entered.
  EXPECT_FALSE(s.view.saveEnabled);

  s.keys(QStringLiteral("2x"));
  EXPECT_EQ(s.entry->editorText(), QStringLiteral("2"));
  EXPECT_EQ(s.cell(1, col::Quantity), QStringLiteral("1")) << "the line's until Enter takes the typed one";
  s.enter();
  EXPECT_EQ(s.cell(1, col::Quantity), QStringLiteral("2"));
  EXPECT_TRUE(s.view.saveEnabled);
  EXPECT_TRUE(s.view.savePrintEnabled);
  EXPECT_EQ(s.cell(1, col::Amount), QStringLiteral("2,400.00"));
  EXPECT_EQ(s.view.total, QStringLiteral("2,400.00"));
  EXPECT_EQ(s.grid.Rows(), 3);
  EXPECT_TRUE(s.editorAt(FakeView::Text, 2, col::Department));
  EXPECT_TRUE(s.messages.shown().empty());

  // A second exam; then Enter on line 1's quantity goes to line 2 without appending.
  s.exam(QStringLiteral("E002"), QStringLiteral("1"));
  // 2,400.00 from the first line plus one E002 at 850.00.
  EXPECT_EQ(s.view.total, QStringLiteral("3,250.00"));
  EXPECT_EQ(s.grid.Rows(), 4);
  s.click(1, col::Quantity);
  s.typeAndEnter(QStringLiteral("3"));
  EXPECT_EQ(s.cell(1, col::Amount), QStringLiteral("3,600.00"));
  EXPECT_EQ(s.view.total, QStringLiteral("4,450.00"));
  EXPECT_EQ(s.grid.Rows(), 4);
  EXPECT_TRUE(s.editorAt(FakeView::Text, 2, col::Department));
}

// A department that is not on file must leave the grid as it was. The refusal is tried twice,
// because the second Enter starts from the emptied editor and could otherwise slip past as a blank
// line.
TEST(EntrySteps, RefusedDepartmentLeavesNoLineAndTheCursorStays) {
  TestDb db;
  masterFiles(db);
  Screen_ s(db);
  s.typeAndEnter(QStringLiteral("ZZ"));
  ASSERT_EQ(s.messages.shown().size(), 1u);
  EXPECT_EQ(s.messages.last().prompt, QStringLiteral("Item does not exists."));
  EXPECT_EQ(s.cell(1, col::Department), QString());
  EXPECT_TRUE(s.editorAt(FakeView::Text, 1, col::Department));
  // The refused text is cleared from the editor as well, so the next key starts afresh.
  EXPECT_EQ(s.view.text, QString());
  // Enter again goes nowhere either: no 0.00 line is made, no line appended.
  s.messages.clear();
  s.typeAndEnter(QStringLiteral("ZZ"));
  EXPECT_EQ(s.messages.shown().size(), 1u);
  EXPECT_TRUE(s.editorAt(FakeView::Text, 1, col::Department));
  EXPECT_EQ(s.grid.Rows(), 2);
  // Looks at each column up to Amount, so that a stray 0.00 or flag written during the refused
  // step shows up with its column number.
  for (int c = 1; c <= col::Amount; ++c) EXPECT_EQ(s.cell(1, c), QString()) << c;
}

// These sections stop at the code cell and leave the picker closed, unlike EY and MD, where the
// department's Enter opens it at once. Each case gets its own screen because accepting a
// department moves the cursor and fills the line.
TEST(EntrySteps, DepartmentDecidesTheNextCell) {
  TestDb db;
  masterFiles(db);
  const struct {
    const char* department;
    int column;
    bool editor;
  } cases[] = {
      {"PH", col::Code, true},     // stock-tracked
      {"CS", col::Code, true},     // with items
      {"XR", col::Code, true},     // neither, no location: its code, among the section's items
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.department);
    Screen_ s(db);
    s.typeAndEnter(QString::fromLatin1(c.department));
    EXPECT_EQ(s.grid.Col(), c.column);
    EXPECT_EQ(s.view.shown, c.editor ? FakeView::Text : FakeView::None);
    EXPECT_TRUE(s.codePicker.requests.empty());
  }
  Screen_ s(db);
  s.typeAndEnter(QStringLiteral("PH"));
  // The section's settings are copied to the line when the department is accepted, before any item
  // is chosen.
  EXPECT_EQ(s.cell(1, col::StockPrice), QStringLiteral("Y"));
  EXPECT_EQ(s.cell(1, col::Location), QStringLiteral("PH01"));
  EXPECT_EQ(s.cell(1, col::Adjustable), QStringLiteral("N"));
}

// A doctor line has no price to multiply, so its fee is typed straight into Amount. From Code,
// Enter goes there directly and passes over Type and Quantity.
TEST(EntrySteps, DoctorLineTakesATypedFeeAndUnlocksAmount) {
  TestDb db;
  masterFiles(db);
  Screen_ s(db);
  s.codePicker.answers = {QStringLiteral("DR001")};
  s.typeAndEnter(QStringLiteral("MD"));
  EXPECT_EQ(s.cell(1, col::Code), QStringLiteral("DR001"));
  EXPECT_EQ(s.cell(1, col::Particular), QStringLiteral("(PF) DR. SANTOS, JUAN"));
  // The price stays empty rather than 0.00; the quantity of 1 is filled in at the pick.
  EXPECT_EQ(s.cell(1, col::Price), QString());
  EXPECT_EQ(s.cell(1, col::Quantity), QStringLiteral("1"));
  ASSERT_TRUE(s.editorAt(FakeView::Text, 1, col::Code));

  // A code the picker does not resolve.
  s.codePicker.answers = {std::nullopt};
  // The nullopt answer stands for a picker that returns no code, so Enter has nothing to put in
  // place of XX.
  s.type(QStringLiteral("XX"));
  s.enter();
  ASSERT_EQ(s.messages.shown().size(), 1u);
  // The doctor's refusal has no full stop and no exclamation style, unlike the one for an exam
  // code, which reads "Invalid Code." with vbExclamation. The two are separate messages and are
  // asserted exactly.
  EXPECT_EQ(s.messages.last().prompt, QStringLiteral("Invalid Code"));
  EXPECT_EQ(s.messages.last().style, vb::vbOKOnly);
  EXPECT_TRUE(s.editorAt(FakeView::Text, 1, col::Code));

  // The doctor's own code: to Amount, where the fee is typed.
  s.type(QStringLiteral("DR001"));
  s.enter();
  ASSERT_TRUE(s.editorAt(FakeView::Text, 1, col::Amount));
  s.typeAndEnter(QStringLiteral("1500"));
  EXPECT_EQ(s.cell(1, col::Amount), QStringLiteral("1,500.00"));
  EXPECT_TRUE(s.view.saveEnabled);
  // With the doctor's fee as its one line the request can be saved, but save-and-print stays off;
  // the exam line in the first test turned both on.
  EXPECT_FALSE(s.view.savePrintEnabled);
  EXPECT_EQ(s.view.total, QStringLiteral("1,500.00"));
  EXPECT_TRUE(s.editorAt(FakeView::Text, 2, col::Department));
  // From now on Amount has an editor on every line.
  EXPECT_FALSE(s.grid.ColumnLocked(col::Amount));
}

// The same section code leads to different lists: doctors on the out-patient screen, section items
// on the in-patient one. The picker's title tells which list was asked for, and the answer queued
// for each screen is a code from that list.
TEST(EntrySteps, PfIsADoctorLineOnTheOutPatientScreenOnly) {
  TestDb db;
  masterFiles(db);
  for (Screen screen : {Screen::OutPatient, Screen::InPatient}) {
    Screen_ s(db, screen);
    s.typeAndEnter(QStringLiteral("PF"));
    ASSERT_EQ(s.grid.Col(), col::Code);  // neither doctor nor stock at the department step: its code
    s.click(1, col::Code);
    const bool out = screen == Screen::OutPatient;
    s.codePicker.answers = {out ? QStringLiteral("DR001") : QStringLiteral("P001")};
    // The question mark matches no code on file, so Enter has to go through the picker, whose
    // answer then replaces it on the line.
    s.typeAndEnter(QStringLiteral("?"));
    EXPECT_EQ(s.cell(1, col::Code), out ? QStringLiteral("DR001") : QStringLiteral("P001"));
    EXPECT_EQ(s.codePicker.requests.back().title, out ? QStringLiteral("Doctors") : QStringLiteral("Items"));
  }
}

// A picker closed without a choice at the department step still leaves the cursor on Code, where a
// code can be typed. A wrong one is then refused there and the cursor does not move.
TEST(EntrySteps, RefusedExamCodeSaysInvalidCodeAndStays) {
  TestDb db;
  masterFiles(db);
  Screen_ s(db);
  s.codePicker.answers = {std::nullopt};
  s.typeAndEnter(QStringLiteral("EY"));
  ASSERT_TRUE(s.editorAt(FakeView::Text, 1, col::Code));
  s.codePicker.answers = {std::nullopt};
  s.typeAndEnter(QStringLiteral("NOPE"));
  ASSERT_EQ(s.messages.shown().size(), 1u);
  EXPECT_EQ(s.messages.last().prompt, QStringLiteral("Invalid Code."));
  EXPECT_EQ(s.messages.last().style, vb::vbOKOnly | vb::vbExclamation);
  EXPECT_TRUE(s.editorAt(FakeView::Text, 1, col::Code));
}

TEST(EntrySteps, QuantityOverStockIsRefusedForTheLinesOwnItem) {
  TestDb db;
  masterFiles(db);
  Screen_ s(db);
  // Turning this on enables the stock test; the end of the test turns it off, and 40 is then taken
  // against a stock of 3.
  s.app.AllowZeroOnHand = true;
  // Line 1: paracetamol (3 on hand); line 2: saline (100 on hand), looked up last.
  for (const char* item : {"1001", "1005"}) {
    s.typeAndEnter(QStringLiteral("PH"));
    s.typeAndEnter(QString::fromLatin1(item));
    s.typeKey(RequestEntry::kEnter);
    s.typeAndEnter(QStringLiteral("1"));
  }
  ASSERT_EQ(s.cell(2, col::Code), QStringLiteral("1005"));
  // One paracetamol at 6.50 and one saline at 60.00.
  ASSERT_EQ(s.view.total, QStringLiteral("66.50"));

  s.click(1, col::Quantity);
  s.typeAndEnter(QStringLiteral("5"));
  ASSERT_EQ(s.messages.shown().size(), 1u);
  EXPECT_EQ(s.messages.last().prompt, QStringLiteral("Available stockOnhand of PARACETAMOL 500MG is : (3) \r\n"
                                                     " Please enter quantity not greater than the stock onhand"));
  EXPECT_EQ(s.messages.last().style, vb::vbOKOnly | vb::vbInformation);
  // The editor is emptied for another try, while the line itself is left alone.
  EXPECT_EQ(s.view.text, QString());
  // The line keeps the quantity its amount was computed from.
  EXPECT_EQ(s.cell(1, col::Quantity), QStringLiteral("1"));
  EXPECT_EQ(s.cell(1, col::Amount), QStringLiteral("6.50"));
  EXPECT_TRUE(s.editorAt(FakeView::Text, 1, col::Quantity));

  // Within the stock: taken.
  s.typeAndEnter(QStringLiteral("3"));
  EXPECT_EQ(s.messages.shown().size(), 1u);
  EXPECT_EQ(s.cell(1, col::Amount), QStringLiteral("19.50"));
  EXPECT_EQ(s.view.total, QStringLiteral("79.50"));

  // Line 2's own stock allows what line 1's would not.
  s.click(2, col::Quantity);
  s.typeAndEnter(QStringLiteral("50"));
  EXPECT_EQ(s.messages.shown().size(), 1u);
  // 50 x 60.00, within the 100 on hand.
  EXPECT_EQ(s.cell(2, col::Amount), QStringLiteral("3,000.00"));

  // Without the setting there is no stock test.
  s.app.AllowZeroOnHand = false;
  s.click(1, col::Quantity);
  s.typeAndEnter(QStringLiteral("40"));
  EXPECT_EQ(s.messages.shown().size(), 1u);
  EXPECT_EQ(s.cell(1, col::Amount), QStringLiteral("260.00"));
}

// Quantity and amount on a line must agree, so a typed quantity reaches the line together with its
// recomputed amount or not at all. Escape and Down both drop it.
TEST(EntrySteps, QuantityLeftWithoutEnterKeepsTheQuantityItsAmountWasComputedFrom) {
  TestDb db;
  masterFiles(db);
  Screen_ s(db);
  s.exam(QStringLiteral("E001"), QStringLiteral("2"));
  ASSERT_EQ(s.cell(1, col::Amount), QStringLiteral("2,400.00"));

  // Entering shows 1 but does not change the line.
  s.click(1, col::Quantity);
  // The quantity editor opens with 1 whatever the line holds. If showing it also wrote it, a mere
  // click would turn 2 units into 1 beside an amount of 2,400.00.
  EXPECT_EQ(s.view.text, QStringLiteral("1"));
  EXPECT_EQ(s.cell(1, col::Quantity), QStringLiteral("2"));
  // Typed, then left with Escape, Down or a click.
  s.type(QStringLiteral("7"));
  EXPECT_EQ(s.cell(1, col::Quantity), QStringLiteral("2"));
  int key = RequestEntry::kEscape;
  s.entry->txtEntry_KeyPress(key);
  // The handler sets the key to 0 to say that it has dealt with it.
  EXPECT_EQ(key, 0);
  EXPECT_EQ(s.view.shown, FakeView::None);
  EXPECT_EQ(s.cell(1, col::Quantity), QStringLiteral("2"));

  s.click(1, col::Quantity);
  s.type(QStringLiteral("9"));
  key = RequestEntry::kDown;
  s.entry->txtEntry_KeyDown(key, 0);
  EXPECT_EQ(s.cell(1, col::Quantity), QStringLiteral("2"));
  EXPECT_TRUE(s.editorAt(FakeView::Text, 2, col::Quantity));
  EXPECT_EQ(s.cell(2, col::Quantity), QString());
  EXPECT_EQ(s.cell(1, col::Amount), QStringLiteral("2,400.00"));
}

// An exam marked adjustable opens the Amount column for typing, while a with-items line passes the
// cursor on even though the column is unlocked.
TEST(EntrySteps, AmountTypedOnAnAdjustableLineAndSkippedOnAWithItemsLine) {
  TestDb db;
  masterFiles(db);
  // Has to run before the exam is picked, because the line gets its Adjustable flag at that
  // moment.
  db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET Fixrate = 'N' WHERE OtherRevenueID = 'E002'"));
  Screen_ s(db);
  s.exam(QStringLiteral("E002"));
  EXPECT_EQ(s.cell(1, col::Adjustable), QStringLiteral("Y"));
  EXPECT_FALSE(s.grid.ColumnLocked(col::Amount));
  s.click(1, col::Amount);
  ASSERT_TRUE(s.editorAt(FakeView::Text, 1, col::Amount));
  // The grouping comma is accepted, and a single decimal is shown as two.
  s.typeAndEnter(QStringLiteral("1,000.5"));
  EXPECT_EQ(s.cell(1, col::Amount), QStringLiteral("1,000.50"));
  EXPECT_EQ(s.view.total, QStringLiteral("1,000.50"));

  // A typed amount left without Enter still counts in the total.
  s.click(1, col::Amount);
  s.type(QStringLiteral("900"));
  s.click(1, col::Department);
  // Unlike a quantity, a typed amount has nothing to be recomputed from, so leaving the cell is
  // enough for it to count.
  EXPECT_EQ(s.view.total, QStringLiteral("900.00"));

  // The amount of a with-items line is not typed: the cursor moves on.
  s.grid.setTextMatrix(2, col::Department, QStringLiteral("CS"));
  s.grid.setTextMatrix(2, col::WithItems, QStringLiteral("Y"));
  s.click(2, col::Amount);
  EXPECT_TRUE(s.editorAt(FakeView::Text, 3, col::Department));
}

// The filter depends on the column the cursor stands in: Department and Code turn letters into
// capitals, Quantity drops letters and blanks, and column 14 passes the key unchanged. No master
// files are loaded because nothing is looked up.
TEST(EntrySteps, TextEditorKeyFilterFollowsTheColumnsEditKind) {
  TestDb db;
  Screen_ s(db);
  const struct {
    int column;
    char in;
    int out;
  } cases[] = {
      {col::Department, 'e', 'E'},
      {col::Department, '1', '1'},
      {col::Code, 'x', 'X'},
      {col::Quantity, 'a', 0},
      {col::Quantity, ' ', 0},
      {col::Quantity, '7', '7'},
      {col::Quantity, '.', '.'},
      {col::Quantity, '-', '-'},
      {col::Quantity, '+', '+'},
      {col::Quantity, 8, 8},
      {14, 'q', 'q'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " " + c.in);
    // The click comes first because the handler reads the current column to choose its rule.
    s.click(1, c.column);
    int key = c.in;
    s.entry->txtEntry_KeyPress(key);
    EXPECT_EQ(key, c.out);
  }
  // Quantity "1-2" counts 1, and the line shows the 1 it counts.
  s.grid.setTextMatrix(1, col::Price, QStringLiteral("100.00"));
  // Each character of "1-2" passes the filter by itself, so the text as a whole is settled when
  // Enter reads it. The line must not show "1-2" beside an amount for 1 unit, hence 1 x 100.00.
  s.click(1, col::Quantity);
  s.keys(QStringLiteral("1-2"));
  s.enter();
  EXPECT_EQ(s.cell(1, col::Quantity), QStringLiteral("1"));
  EXPECT_EQ(s.cell(1, col::Amount), QStringLiteral("100.00"));
}

// Switching between ROUTINE and STAT must not change what a line costs. Keys alter the editor, and
// the line's type follows when the choice is taken; the price has to survive both steps, also
// where there is no routine price to fall back on.
TEST(EntrySteps, TypeEditorKeysKeepASoundPrice) {
  TestDb db;
  masterFiles(db);
  Screen_ s(db);
  s.exam(QStringLiteral("E001"));
  s.click(1, col::Type);
  ASSERT_TRUE(s.editorAt(FakeView::Type, 1, col::Type));
  EXPECT_EQ(s.cell(1, col::Price), QStringLiteral("1,200.00"));
  // Kept for comparison, since the keys below must leave the line's own type as it is.
  const QString own = s.cell(1, col::Type);

  const struct {
    // The cases run in order on one editor, and each starts from the type the last one left: 'x'
    // selects nothing, so STAT stays from the 's' before it. Small and capital letters both work.
    int key;
    const char* type;
  } keys[] = {{'s', "STAT"}, {'x', "STAT"}, {'R', "ROUTINE"}, {'S', "STAT"}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.key);
    int key = k.key;
    s.entry->cboEntry_KeyPress(key);
    // Set to 0 for 'x' as well, so a letter that selects nothing is swallowed too.
    EXPECT_EQ(key, 0);
    EXPECT_EQ(s.view.typeText, QString::fromLatin1(k.type));
    // The editor's until Enter, a pick or Save takes it.
    EXPECT_EQ(s.cell(1, col::Type), own);
    EXPECT_EQ(s.cell(1, col::Price), QStringLiteral("1,200.00"));
  }
  // Leaving and entering again starts from ROUTINE; the line kept its own.
  s.click(1, col::Type);
  EXPECT_EQ(s.view.typeText, QStringLiteral("ROUTINE"));
  EXPECT_EQ(s.cell(1, col::Type), own);
  // Taken, a STAT exam keeps its price: the surcharge is a mark-up.
  s.entry->cboEntry_Click(QStringLiteral("STAT"));
  EXPECT_EQ(s.cell(1, col::Type), QStringLiteral("STAT"));
  EXPECT_EQ(s.cell(1, col::Price), QStringLiteral("1,200.00"));

  // An exam line without a routine price keeps the price it has.
  s.grid.setTextMatrix(1, col::RoutinePrice, QString());
  // With the routine price blank, a price worked out again from it could not come to 850.00, so
  // any recalculation would show.
  s.grid.setTextMatrix(1, col::Price, QStringLiteral("850.00"));
  for (int key : {int('s'), int('r')}) {
    s.entry->cboEntry_KeyPress(key);
    EXPECT_EQ(s.cell(1, col::Price), QStringLiteral("850.00"));
  }
  s.entry->cboEntry_Click(QStringLiteral("STAT"));
  EXPECT_EQ(s.cell(1, col::Price), QStringLiteral("850.00"));

  // chkPackage ticked: the combo changes, the grid does not.
  s.view.package = true;
  // With the package flag set, the handlers still drive the combo but leave the line's cells
  // alone.
  int key = 's';
  s.entry->cboEntry_KeyPress(key);
  EXPECT_EQ(s.view.typeText, QStringLiteral("STAT"));
  key = 'r';
  s.entry->cboEntry_KeyPress(key);
  s.entry->cboEntry_Click(QStringLiteral("STAT"));
  EXPECT_EQ(s.cell(1, col::Type), QStringLiteral("STAT"));
  // Cleared again because the next pick has to reach the line, which goes from STAT to ROUTINE.
  s.view.package = false;

  // Another section's line keeps its price whatever is picked.
  s.grid.setTextMatrix(1, col::Department, QStringLiteral("PH"));
  // Now a pharmacy line at 6.50, although the code on it is still an exam's: the section decides
  // how the pick is treated.
  s.grid.setTextMatrix(1, col::Price, QStringLiteral("6.50"));
  s.entry->cboEntry_Click(QStringLiteral("ROUTINE"));
  EXPECT_EQ(s.cell(1, col::Price), QStringLiteral("6.50"));
  EXPECT_EQ(s.cell(1, col::Type), QStringLiteral("ROUTINE"));

  // Enter moves on.
  key = RequestEntry::kEnter;
  s.entry->cboEntry_KeyPress(key);
  EXPECT_TRUE(s.editorAt(FakeView::Text, 1, col::Quantity));
}

// Type is passed over by Enter on a doctor line but can be clicked. Choosing a type there must not
// produce a price, since the 500.00 was typed and is not price times quantity.
TEST(EntrySteps, DoctorLineWithoutARoutinePriceStaysWithoutAPrice) {
  TestDb db;
  masterFiles(db);
  Screen_ s(db);
  s.codePicker.answers = {QStringLiteral("DR001")};
  s.typeAndEnter(QStringLiteral("MD"));
  s.typeAndEnter(QStringLiteral("DR001"));
  s.typeAndEnter(QStringLiteral("500"));
  s.click(1, col::Type);  // unlocked on doctor lines
  ASSERT_TRUE(s.editorAt(FakeView::Type, 1, col::Type));
  for (int key : {int('s'), int('r')}) s.entry->cboEntry_KeyPress(key);
  s.entry->cboEntry_Click(QStringLiteral("STAT"));
  EXPECT_EQ(s.cell(1, col::Price), QString());
  EXPECT_EQ(s.cell(1, col::Amount), QStringLiteral("500.00"));
}

TEST(EntrySteps, UpDownMoveBetweenLinesAndF3RemovesALineAndRecomputesTheTotal) {
  TestDb db;
  masterFiles(db);
  Screen_ s(db);
  s.exam(QStringLiteral("E001"));
  s.exam(QStringLiteral("E002"));
  ASSERT_EQ(s.grid.Rows(), 4);
  ASSERT_EQ(s.view.total, QStringLiteral("2,050.00"));

  s.click(1, col::Code);
  int key = RequestEntry::kUp;
  s.entry->txtEntry_KeyDown(key, 0);
  EXPECT_TRUE(s.editorAt(FakeView::Text, 1, col::Code));
  key = RequestEntry::kDown;
  s.entry->txtEntry_KeyDown(key, 0);
  EXPECT_TRUE(s.editorAt(FakeView::Text, 2, col::Code));
  EXPECT_EQ(s.view.text, QStringLiteral("E002"));
  // The key is set again before each call, because the handler takes it by reference and may have
  // changed it.
  key = RequestEntry::kDown;
  s.entry->txtEntry_KeyDown(key, 0);
  key = RequestEntry::kDown;
  s.entry->txtEntry_KeyDown(key, 0);
  EXPECT_TRUE(s.editorAt(FakeView::Text, 3, col::Code));
  EXPECT_EQ(s.grid.Rows(), 4);

  // The Type editor moves the same way.
  s.click(2, col::Type);
  // The Type editor has its own KeyDown handler, so its moves are checked separately; the column
  // stays the same.
  key = RequestEntry::kUp;
  s.entry->cboEntry_KeyDown(key, 0);
  EXPECT_TRUE(s.editorAt(FakeView::Type, 1, col::Type));

  // F3 on line 1: gone, and the total says so at once.
  s.click(1, col::Code);
  key = RequestEntry::kF3;
  s.entry->txtEntry_KeyDown(key, 0);
  EXPECT_EQ(s.grid.Rows(), 3);
  EXPECT_EQ(s.cell(1, col::Code), QStringLiteral("E002"));
  EXPECT_EQ(s.view.total, QStringLiteral("850.00"));
  // The editor closes with the removed line, so its text cannot land on the line that moved up.
  EXPECT_EQ(s.view.shown, FakeView::None);

  // From the grid itself, then on the only line: nothing more goes.
  key = RequestEntry::kF3;
  // With no editor open the grid's own handler receives the key. It removes E002, the remaining
  // one of the two exams, so the total is 0.00.
  s.entry->grdPackage_KeyDown(key, 0);
  EXPECT_EQ(s.grid.Rows(), 2);
  EXPECT_EQ(s.view.total, QStringLiteral("0.00"));
  key = RequestEntry::kF3;
  s.entry->grdPackage_KeyDown(key, 0);
  // The grid keeps at least one line below its top row, so there is still somewhere to type.
  EXPECT_EQ(s.grid.Rows(), 2);
}

// The department on the line decides which columns are stops. An exam line goes Department, Code,
// Type, Quantity and then the next line; a doctor line goes from Code to Amount and then the next
// line. The order is checked without any master files, as only the move is run.
TEST(EntrySteps, MoveNextCellSkipsLockedColumnsAndWrapsToTheNextLine) {
  TestDb db;
  Screen_ s(db);
  const struct {
    const char* department;
    int from;
    int row;
    int column;
  } cases[] = {
      {"EY", col::Department, 1, col::Code},     {"EY", col::Code, 1, col::Type},   {"EY", col::Type, 1, col::Quantity},
      {"EY", col::Quantity, 2, col::Department}, {"MD", col::Code, 1, col::Amount}, {"MD", col::Amount, 2, col::Department},
      {"MD", col::Type, 2, col::Department},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.department) + " from " + std::to_string(c.from));
    // The row is set first because setCell writes to the current one. All cases share one grid, so
    // the line appended by the first wrap is there for the later ones to move to.
    s.grid.setRow(1);
    s.grid.setCell(col::Department, QString::fromLatin1(c.department));
    s.grid.setCol(c.from);
    s.entry->Move_NextCell();
    EXPECT_EQ(s.grid.Row(), c.row);
    EXPECT_EQ(s.grid.Col(), c.column);
  }
  // Only the move past the last line appended one.
  EXPECT_EQ(s.grid.Rows(), 3);
}

// Quantities and fees beyond what money holds are refused where they are
// typed, instead of ending the program with the request on the screen.
TEST(EntrySteps, AQuantityOrFeeTooLargeForMoneyIsRefusedAndTheLineKept) {
  // There are two limits, each with its own message. 922337203685477 is a valid quantity, but its
  // amount is too large; one more is too large as a quantity already. For the exam,
  // 768,614,336,404 x 1,200 = 922,337,203,684,800 still fits, while one more unit adds 1,200 and
  // goes over the limit of about 922,337,203,685,477.
  TestDb db;
  masterFiles(db);
  Screen_ s(db);
  s.exam(QStringLiteral("E001"), QStringLiteral("2"));
  ASSERT_EQ(s.cell(1, col::Amount), QStringLiteral("2,400.00"));
  // At 1,200.00 a line holds up to 768,614,336,404 of the exam; a quantity
  // box takes up to the largest whole amount.
  const struct {
    const char* typed;
    // Empty when the quantity is taken; the expected amount below is null for the refused ones,
    // which are compared with the line's old 2,400.00 instead.
    QString refusal;
    const char* amount;
  } quantities[] = {
      {"768614336405", entrytest::kAmountTooLarge, nullptr},
      {"922337203685477", entrytest::kAmountTooLarge, nullptr},
      {"922337203685478", entrytest::kQuantityTooLarge, nullptr},
      {"-922337203685478", entrytest::kQuantityTooLarge, nullptr},
      {"100000000000000000000000000000", entrytest::kQuantityTooLarge, nullptr},
      {"768614336404", QString(), "922,337,203,684,800.00"},
  };
  // The accepted quantity has to come last: the refused cases all expect the line to hold 2 still,
  // and taking one changes it.
  for (const auto& q : quantities) {
    SCOPED_TRACE(q.typed);
    // Cleared for each case so that the count of one message belongs to the quantity just typed.
    s.messages.clear();
    s.click(1, col::Quantity);
    s.typeAndEnter(QString::fromLatin1(q.typed));
    if (q.refusal.isEmpty()) {
      EXPECT_TRUE(s.messages.shown().empty());
      EXPECT_EQ(s.cell(1, col::Quantity), QString::fromLatin1(q.typed));
      EXPECT_EQ(s.cell(1, col::Amount), QString::fromLatin1(q.amount));
      continue;
    }
    ASSERT_EQ(s.messages.shown().size(), 1u);
    EXPECT_EQ(s.messages.last().prompt, q.refusal);
    EXPECT_EQ(s.cell(1, col::Quantity), QStringLiteral("2"));
    EXPECT_EQ(s.cell(1, col::Amount), QStringLiteral("2,400.00"));
    EXPECT_TRUE(s.editorAt(FakeView::Text, 1, col::Quantity));
  }

  s.messages.clear();
  s.codePicker.answers = {QStringLiteral("DR001")};
  s.click(2, col::Department);
  s.typeAndEnter(QStringLiteral("MD"));
  // The doctor was picked at the department step, so this Enter confirms the code and goes to
  // Amount.
  s.enter();
  ASSERT_TRUE(s.editorAt(FakeView::Text, 2, col::Amount));
  s.typeAndEnter(QStringLiteral("99999999999999999999"));
  ASSERT_EQ(s.messages.shown().size(), 1u);
  // A refused fee leaves the cell empty rather than 0.00, so no doctor line without a fee is made
  // by mistake.
  EXPECT_EQ(s.cell(2, col::Amount), QString());
  EXPECT_TRUE(s.editorAt(FakeView::Text, 2, col::Amount));
}

// The pick itself fills in quantity 1, the amount and the total. A request left at this point
// therefore already charges for what is on the line.
TEST(EntrySteps, APickedExamOrSupplyIsOneUnitAtItsPriceBeforeAnyQuantityStep) {
  TestDb db;
  masterFiles(db);
  Screen_ s(db);
  s.codePicker.answers = {QStringLiteral("E001")};
  s.typeAndEnter(QStringLiteral("EY"));
  EXPECT_EQ(s.cell(1, col::Quantity), QStringLiteral("1"));
  EXPECT_EQ(s.cell(1, col::Amount), QStringLiteral("1,200.00"));
  EXPECT_EQ(s.view.total, QStringLiteral("1,200.00"));

  // The next line is appended by hand, because it is the quantity's Enter that would have done so
  // and that step is left out here.
  s.grid.appendRow();
  s.click(2, col::Department);
  s.typeAndEnter(QStringLiteral("PH"));
  s.typeAndEnter(QStringLiteral("1005"));
  EXPECT_EQ(s.cell(2, col::Code), QStringLiteral("1005"));
  EXPECT_EQ(s.cell(2, col::Amount), QStringLiteral("60.00"));
  // One exam at 1,200.00 and one saline at 60.00.
  EXPECT_EQ(s.view.total, QStringLiteral("1,260.00"));
}

// These texts consist of characters the quantity filter lets through, so the refusal has to come
// from the value at Enter. A sign or a point alone counts as not above zero, just like 0 and -2.
TEST(EntrySteps, AQuantityNotAboveZeroIsRefusedWhereTyped) {
  TestDb db;
  masterFiles(db);
  for (const char* typed : {"0", "-2", "-", "0.0", ".", "+0"}) {
    SCOPED_TRACE(typed);
    Screen_ s(db);
    s.exam(QStringLiteral("E001"), QStringLiteral("2"));
    s.click(1, col::Quantity);
    s.typeAndEnter(QString::fromLatin1(typed));
    ASSERT_EQ(s.messages.shown().size(), 1u);
    EXPECT_EQ(s.messages.last().prompt, requests::quantityNotPositiveText());
    EXPECT_EQ(s.cell(1, col::Quantity), QStringLiteral("2")) << "the line keeps the quantity its amount was computed from";
    EXPECT_EQ(s.cell(1, col::Amount), QStringLiteral("2,400.00")) << "the amount is not recomputed";
    EXPECT_TRUE(s.editorAt(FakeView::Text, 1, col::Quantity));
  }
}

// The amount is read as a whole: "12abc" is refused instead of being taken as 12. Too many
// decimals are rounded half up, so 1500.505 becomes 1,500.51, and an empty editor is taken as
// 0.00.
TEST(EntrySteps, ATypedAmountThatIsNotANumberOrIsNegativeIsRefusedWhereTyped) {
  TestDb db;
  masterFiles(db);
  const struct {
    const char* typed;
    QString message;  // empty: taken
    const char* cell;
  } cases[] = {
      {"abc-1,500.505", requests::amountNotANumberText(), ""},
      {"12abc", requests::amountNotANumberText(), ""},
      {"-500", requests::amountNegativeText(), ""},
      {"1,500.50", QString(), "1,500.50"},
      {"1500.505", QString(), "1,500.51"},
      {"", QString(), "0.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Screen_ s(db);
    s.codePicker.answers = {QStringLiteral("DR001")};
    s.typeAndEnter(QStringLiteral("MD"));
    // The department step has already picked DR001; confirming it brings the cursor to Amount.
    s.enter();
    ASSERT_TRUE(s.editorAt(FakeView::Text, 1, col::Amount));
    s.typeAndEnter(QString::fromLatin1(c.typed));
    EXPECT_EQ(s.cell(1, col::Amount), QString::fromLatin1(c.cell));
    // The line charges what it shows, to the cent.
    EXPECT_EQ(s.grid.money(1, col::Amount), s.grid.money(1, col::Amount).roundedHalfUp(2));
    // A taken amount moves the cursor to the next line, while a refused one keeps it in place with
    // the editor cleared.
    if (c.message.isEmpty()) {
      EXPECT_TRUE(s.messages.shown().empty());
      EXPECT_TRUE(s.editorAt(FakeView::Text, 2, col::Department));
    } else {
      ASSERT_EQ(s.messages.shown().size(), 1u);
      EXPECT_EQ(s.messages.last().prompt, c.message);
      EXPECT_TRUE(s.editorAt(FakeView::Text, 1, col::Amount));
      EXPECT_EQ(s.view.text, QString());
    }
  }
}

// Save first finishes the cell being typed in, with the same checks as Enter, and gives up if they
// fail. Otherwise the request could be saved with a quantity on the screen that its amount does
// not include.
TEST(EntrySteps, SavingOverAnOpenCellCompletesItAsEnterWould) {
  TestDb db;
  masterFiles(db);
  Screen_ s(db);
  s.app.AllowZeroOnHand = true;
  s.exam(QStringLiteral("E001"), QStringLiteral("1"));
  // Nothing typed in the open cell: nothing to complete, nothing changes.
  ASSERT_TRUE(s.editorAt(FakeView::Text, 2, col::Department));
  EXPECT_TRUE(s.save());
  EXPECT_TRUE(s.messages.shown().empty());
  EXPECT_EQ(s.grid.Rows(), 3);

  // A quantity typed and not entered is taken with its amount and total.
  s.click(1, col::Quantity);
  s.type(QStringLiteral("3"));
  // The typed 3 has not reached the line yet, so the amount is still that of one unit; the save
  // below makes it 3 x 1,200.00.
  EXPECT_EQ(s.cell(1, col::Amount), QStringLiteral("1,200.00"));
  EXPECT_TRUE(s.save());
  EXPECT_EQ(s.cell(1, col::Quantity), QStringLiteral("3"));
  EXPECT_EQ(s.cell(1, col::Amount), QStringLiteral("3,600.00"));
  EXPECT_EQ(s.view.total, QStringLiteral("3,600.00"));

  // A quantity above the stock is refused as Enter refuses it: no save.
  s.click(2, col::Department);
  s.typeAndEnter(QStringLiteral("PH"));
  s.typeAndEnter(QStringLiteral("1001"));
  s.click(2, col::Quantity);
  s.type(QStringLiteral("5"));
  // The stock of 3 does not cover 5. The editor stays open on the quantity, and the line keeps the
  // 1 unit at 6.50 it got when the item was picked.
  EXPECT_FALSE(s.save());
  ASSERT_EQ(s.messages.shown().size(), 1u);
  EXPECT_TRUE(s.messages.last().prompt.startsWith(QStringLiteral("Available stockOnhand of PARACETAMOL 500MG is : (3)")));
  EXPECT_EQ(s.cell(2, col::Quantity), QStringLiteral("1"));
  EXPECT_EQ(s.cell(2, col::Amount), QStringLiteral("6.50"));
  EXPECT_TRUE(s.editorAt(FakeView::Text, 2, col::Quantity));

  // A code typed and not entered is looked up: the picker runs.
  s.messages.clear();
  s.grid.appendRow();
  s.click(3, col::Department);
  s.codePicker.answers = {std::nullopt};
  // The picker returns nothing this time, so the section is accepted and the code is still open,
  // which is the state the save has to complete.
  s.typeAndEnter(QStringLiteral("EY"));
  s.codePicker.answers = {QStringLiteral("E002")};
  s.type(QStringLiteral("E002"));
  EXPECT_TRUE(s.save());
  // The save ran the lookup, which fills in one unit at 850.00 just as a pick by Enter does.
  EXPECT_EQ(s.cell(3, col::Amount), QStringLiteral("850.00"));
}

// F3 on the line to type on leaves another one to type on, with the cursor there.
TEST(EntrySteps, F3OnTheLastLineLeavesAnEmptyLineToTypeOn) {
  // The last line is removed and replaced, so the row count stays at 4 and the lines above keep
  // their places.
  TestDb db;
  masterFiles(db);
  Screen_ s(db);
  s.exam(QStringLiteral("E001"));
  s.exam(QStringLiteral("E002"));
  ASSERT_EQ(s.grid.Rows(), 4);
  ASSERT_TRUE(s.editorAt(FakeView::Text, 3, col::Department));
  int key = RequestEntry::kF3;
  s.entry->txtEntry_KeyDown(key, 0);
  ASSERT_EQ(s.grid.Rows(), 4);
  EXPECT_EQ(s.cell(2, col::Code), QStringLiteral("E002"));
  EXPECT_TRUE(s.cell(3, col::Department).isEmpty());
  EXPECT_TRUE(s.editorAt(FakeView::Text, 3, col::Department));

  // Again on it: still one empty line at the end; a line above goes as before.
  key = RequestEntry::kF3;
  // The same through the grid's handler: removing the blank line again brings another blank one,
  // not a second.
  s.entry->grdPackage_KeyDown(key, 0);
  ASSERT_EQ(s.grid.Rows(), 4);
  EXPECT_TRUE(s.editorAt(FakeView::Text, 3, col::Department));
  s.click(2, col::Code);
  key = RequestEntry::kF3;
  s.entry->txtEntry_KeyDown(key, 0);
  ASSERT_EQ(s.grid.Rows(), 3);
  EXPECT_EQ(s.cell(1, col::Code), QStringLiteral("E001"));
  EXPECT_TRUE(s.cell(2, col::Code).isEmpty());
  EXPECT_EQ(s.view.total, QStringLiteral("1,200.00"));
}

// The demo's endoscopy ancillary section ("E3") is entered by its items: its
// code opens the section's list.
TEST(EntrySteps, TheDemoAncillarySectionOpensItsListOfItems) {
  TestDb db;
  // Works on the demo's own data instead of masterFiles, so the section and its items are those
  // the demo loads.
  server::loadDemoData(db.conn());
  Screen_ s(db);
  s.typeAndEnter(QStringLiteral("E3"));
  ASSERT_TRUE(s.editorAt(FakeView::Text, 1, col::Code));
  // Until an item is chosen, Particular shows the section's name; the pick below replaces it with
  // the item's.
  EXPECT_EQ(s.cell(1, col::Particular), QStringLiteral("ENDOSCOPY ANCILLARY"));
  s.codePicker.answers.push_back(QStringLiteral("E3001"));
  s.enter();
  // One request in all: the department's Enter did not open the list, and Enter on the empty code
  // did.
  ASSERT_EQ(s.codePicker.requests.size(), 1u);
  // Runs the search the screen handed to the picker with no text, so it gives the full list to
  // choose from. The first column of each row is the code.
  const auto listed = s.codePicker.requests.front().search(QString());
  QStringList codes;
  for (const QStringList& row : listed) codes << row.front();
  // Sorted so that the check is about which items are listed and not about their order.
  codes.sort();
  EXPECT_EQ(codes, (QStringList{"E3001", "E3002", "E3003"}));
  EXPECT_EQ(s.cell(1, col::Code), QStringLiteral("E3001"));
  EXPECT_EQ(s.cell(1, col::Particular), QStringLiteral("CAPSULE ENDOSCOPY"));
}
