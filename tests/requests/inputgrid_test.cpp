// The entry grids (grdInput) of both request screens, driven through their
// handlers over the plain grid model, as the grid widget raises them.
#include "inputgridfixture.h"
#include "requests/ininputgrid.h"
#include "requests/outinputgrid.h"

#include <gtest/gtest.h>

using namespace screentest;

namespace {

using OutInput = Input<requests::OutInputGrid>;
using InInput = Input<requests::InInputGrid>;

}  // namespace

TEST(InputGridLayout, CaptionsWidthsAndLockedColumns) {
  OutInput t;
  EXPECT_EQ(t.grid.RowCount(), 2);
  EXPECT_EQ(t.grid.GetCellText(0, ic::Description), "Examimantion Description");
  EXPECT_EQ(t.grid.GetCellText(0, ic::InventoryCode), "InventoryCode");
  EXPECT_EQ(t.grid.ColumnWidth(ic::Description), 4000);
  EXPECT_EQ(t.grid.ColumnWidth(ic::Location), 0);
  for (int c : {3, 5, 7, 8, 10, 11, 12}) EXPECT_TRUE(t.grid.ColumnLocked(c)) << c;
  for (int c : {0, 1, 2, 4, 6, 9}) EXPECT_FALSE(t.grid.ColumnLocked(c)) << c;
  EXPECT_EQ(t.grid.ColumnList(ic::Type), (QStringList{"ROUTINE", "STAT"}));
  EXPECT_EQ(t.grid.ColumnFormat(ic::Quantity), ui::EntryGridModel::kFormatNumber);
}

TEST(OutInputGrid, ADepartmentThenAnExamThenAQuantityMakeAPricedLine) {
  OutInput t;
  // The department: its name, then the code column next.
  t.commit(ic::Dept, QStringLiteral("EY"));
  EXPECT_EQ(t.cell(ic::Description), "ENDOSCOPY");
  EXPECT_EQ(t.grid.CurrentCol(), ic::Code);
  EXPECT_TRUE(t.h.skipTypeColumn());

  // An exam typed in full is fixed at once; not an HMO patient: RateA.
  t.commit(ic::Code, QStringLiteral("E001"));
  EXPECT_TRUE(t.picker.requests.empty());
  EXPECT_EQ(t.cell(ic::Code), "E001");
  EXPECT_EQ(t.cell(ic::Description), "COLONOSCOPY");
  EXPECT_EQ(t.cell(ic::Price), "5,000.00");
  EXPECT_EQ(t.cell(ic::BaseRate), "5,000.00");
  EXPECT_EQ(t.cell(ic::Quantity), "1");
  EXPECT_EQ(t.grid.CurrentCol(), ic::Type) << "an accepted exam leaves the cursor in Type";
  EXPECT_TRUE(t.view.saveEnabled && t.view.savePrintEnabled);
  EXPECT_FALSE(t.grid.ColumnLocked(ic::Quantity));
  EXPECT_TRUE(t.grid.ColumnLocked(ic::Amount));

  // STAT prices the line at the base rate and a quarter; ROUTINE puts it back.
  t.grid.placeCursor(1, ic::Type);
  t.grid.setEditText(requests::kStat);
  t.h.grdInput_CellChange();
  EXPECT_EQ(t.cell(ic::Price), "6,250.00");
  t.grid.setEditText(requests::kRoutine);
  t.h.grdInput_CellChange();
  EXPECT_EQ(t.cell(ic::Price), "5,000.00");

  // Quantity: two characters at most, then quantity x price. The covered
  // grid's amounts are its own: txtGross shows the request lines' total only.
  t.commit(ic::Quantity, QStringLiteral("123"));
  EXPECT_EQ(t.cell(ic::Quantity), "12");
  EXPECT_EQ(t.cell(ic::Amount), "60,000.00");
  EXPECT_TRUE(t.view.total.isEmpty()) << "txtGross shows the lines' total only";
  for (const char* q : {"0", "", "x"}) {
    t.set(ic::Quantity, QString::fromLatin1(q));
    EXPECT_EQ(t.h.Compute_GridAmount(ic::Quantity), vb::Money::fromInt(5000)) << q << " counts as 1";
  }
}

TEST(OutInputGrid, AnExamAlreadyOnAnotherLineIsRefusedButALineNeverFindsItself) {
  OutInput t;
  t.commit(ic::Dept, QStringLiteral("EY"));
  t.commit(ic::Code, QStringLiteral("E001"));
  t.nextRow();
  t.commit(ic::Dept, QStringLiteral("EY"));
  // The same code on the second line: blanked, and the list opens on the whole section.
  t.picker.answers.push_back(std::nullopt);
  t.commit(ic::Code, QStringLiteral("E001"));
  EXPECT_EQ(t.messages.prompts().front(), kAlreadyEntered);
  ASSERT_EQ(t.picker.requests.size(), 1u);
  EXPECT_EQ(t.picker.requests.front().text, "");
  EXPECT_EQ(t.messages.prompts().back(), "Item Code does not exist.");
  EXPECT_TRUE(t.cell(ic::Code).isEmpty());
  EXPECT_TRUE(t.h.codeRejected());
  // The next cell entry takes the cursor back to the department.
  t.h.grdInput_EnterCell();
  EXPECT_EQ(t.grid.CurrentCol(), ic::Dept);
  EXPECT_FALSE(t.h.codeRejected());

  // Typing the first line's code again on the first line is no duplicate.
  t.messages.clear();
  t.grid.placeCursor(1, ic::Code);
  t.commit(ic::Code, QStringLiteral("E001"));
  EXPECT_TRUE(t.messages.prompts().isEmpty());
  EXPECT_EQ(t.cell(ic::Description), "COLONOSCOPY");
}

TEST(OutInputGrid, ShortCodesOpenTheWholeListAndMdMakesADoctorLine) {
  OutInput t;
  t.commit(ic::Dept, QStringLiteral("EY"));
  t.picker.answers.push_back(QStringLiteral("E002"));
  t.commit(ic::Code, QStringLiteral("E0"));
  EXPECT_EQ(t.picker.requests.back().text, "") << "one to three characters: the whole list";
  EXPECT_EQ(t.cell(ic::Code), "E002");
  EXPECT_EQ(t.cell(ic::FixRate), "N");
  EXPECT_FALSE(t.grid.ColumnLocked(ic::Price)) << "a price that is not fixed may be changed";

  t.nextRow();
  t.commit(ic::Dept, QStringLiteral("EY"));
  t.picker.answers.push_back(QStringLiteral("D01"));
  t.commit(ic::Code, QStringLiteral("md"));
  EXPECT_EQ(t.cell(ic::Dept), "MD");
  EXPECT_EQ(t.cell(ic::Code), "D01");
  EXPECT_EQ(t.cell(ic::Description), "RIZAL,JOSE ");
  EXPECT_EQ(t.cell(ic::Quantity), "1");

  // The same doctor on a third line of department "MD": refused, and the
  // doctors' list opens for another one.
  t.nextRow();
  t.set(ic::Dept, QStringLiteral("MD"));
  t.picker.answers.push_back(std::nullopt);
  t.commit(ic::Code, QStringLiteral("D01"));
  EXPECT_EQ(t.messages.prompts(), (QStringList{kAlreadyEntered, "Invalid Doctor!"}));
  EXPECT_TRUE(t.grid.ColumnLocked(ic::Quantity));
  EXPECT_FALSE(t.grid.ColumnLocked(ic::Amount));
  EXPECT_EQ(t.cell(ic::Quantity), "1");

  // A doctor's fee is typed as the amount: amount x quantity 1.
  t.messages.clear();
  t.picker.answers.push_back(QStringLiteral("D02"));
  t.commit(ic::Code, QString());
  EXPECT_EQ(t.cell(ic::Code), "D02");
  EXPECT_EQ(t.cell(ic::Description), "SANTOS,ANA");
  t.commit(ic::Amount, QStringLiteral("750"));
  EXPECT_EQ(t.cell(ic::Amount), "750.00");
}

TEST(OutInputGrid, TheDepartmentDecidesWhereTheCursorGoesAndEnterInItGoesToTheLinesEditor) {
  OutInput t;
  struct Case {
    const char* dept;
    int column;
  };
  // Doctors' fees and the department itself take a code; a section without
  // items, stock or location takes an amount.
  for (const Case& c : {Case{"MD", ic::Code}, Case{"EY", ic::Code}, Case{"XR", ic::Amount}}) {
    t.commit(ic::Dept, QString::fromLatin1(c.dept));
    EXPECT_EQ(t.grid.CurrentCol(), c.column) << c.dept;
  }
  // A code that is not on file: the look-up's message, the cursor stays.
  t.commit(ic::Dept, QStringLiteral("QQ"));
  EXPECT_EQ(t.messages.prompts().back(), "Item does not exists.");
  EXPECT_EQ(t.grid.CurrentCol(), ic::Dept);

  t.enter(ic::Dept);
  EXPECT_EQ(t.packageEnters, 1);
  int other = 'a';
  t.h.grdInput_KeyPress(other);
  EXPECT_EQ(other, 'a') << "keys other than Enter pass unchanged";

  // Read-only columns send the cursor back to the department; after a type
  // was chosen the next entry of Type goes on to Code.
  t.grid.placeCursor(1, ic::Description);
  t.h.grdInput_EnterCell();
  EXPECT_EQ(t.grid.CurrentCol(), ic::Dept);
  t.commit(ic::Type, requests::kStat);
  t.grid.placeCursor(1, ic::Type);
  t.h.grdInput_EnterCell();
  EXPECT_EQ(t.grid.CurrentCol(), ic::Code);
}

TEST(OutInputGrid, ASupplyLineIsPricedOnItsOwnLine) {
  OutInput t;
  t.db.exec(QStringLiteral("UPDATE INVENTORY..tbInvMaster SET SellingPriceIn = 20, SellingPriceOut = 25 WHERE ItemID = 'SYR5'"));
  t.commit(ic::Dept, QStringLiteral("PH"));
  EXPECT_EQ(t.cell(ic::Location), "PH01");
  t.picker.answers.push_back(QStringLiteral("SYR5"));
  t.commit(ic::Code, QStringLiteral("SYR"));
  EXPECT_EQ(t.cell(ic::Code), "SYR5");
  EXPECT_EQ(t.cell(ic::Description), "SYR5");
  EXPECT_EQ(t.cell(ic::Price), "25.00") << "an out-patient pays the out-patient selling price";
  EXPECT_EQ(t.cell(ic::Quantity), "1");
  EXPECT_EQ(t.grid.CurrentCol(), ic::Type);
}

TEST(InInputGrid, ExamsArePricedByTheAdmissionsRoomClassOrTheOutPatientRate) {
  // The out-patient column holds one character: the catalogue's mark ("Y"),
  // a digit, or nothing.
  struct Case {
    const char* kind;
    const char* roomClass;
    const char* outpatient;  // nullptr: NULL
    const char* price;
  };
  const Case cases[] = {{"I", "C", "7", "4,000.00"}, {"I", "A", nullptr, "5,000.00"}, {"I", "F", nullptr, "0.00"},
                        {"I", "", nullptr, "0.00"},  {"O", "C", nullptr, "0.00"},      {"O", "C", "Y", "0.00"},
                        {"O", "A", "7", "7.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + "/" + c.roomClass + "/" + (c.outpatient ? c.outpatient : "NULL"));
    InInput t;
    t.db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET Outpatient = ? WHERE OtherRevenueID = 'E001'"),
              {c.outpatient ? QVariant(QString::fromLatin1(c.outpatient)) : QVariant()});
    t.h.setPatientKind(QString::fromLatin1(c.kind), QString::fromLatin1(c.roomClass));
    t.commit(ic::Dept, QStringLiteral("EY"));
    EXPECT_EQ(t.grid.CurrentCol(), ic::Code);
    EXPECT_TRUE(t.h.skipTypeColumn());
    EXPECT_TRUE(t.cell(ic::Description).isEmpty()) << "the in-patient grid writes no section name";
    t.commit(ic::Code, QStringLiteral("E001"));
    EXPECT_EQ(t.cell(ic::Price), QString::fromLatin1(c.price));
    EXPECT_EQ(t.cell(ic::Amount), QString::fromLatin1(c.price));
    EXPECT_EQ(t.grid.CurrentCol(), ic::Amount);
  }
}

TEST(InInputGrid, QuantityAmountAndTheClickRules) {
  InInput t;
  t.h.setPatientKind(QStringLiteral("I"), QStringLiteral("C"));
  t.commit(ic::Dept, QStringLiteral("EY"));
  t.commit(ic::Code, QStringLiteral("E002"));  // not fixed: the price may change
  EXPECT_EQ(t.cell(ic::Price), "2,600.00");
  for (auto [q, amount] : {std::pair{"", "2,600.00"}, std::pair{"0", "2,600.00"}, std::pair{"3", "7,800.00"}}) {
    t.commit(ic::Quantity, QString::fromLatin1(q));
    EXPECT_EQ(t.cell(ic::Amount), QString::fromLatin1(amount)) << q;
    EXPECT_EQ(t.grid.CurrentCol(), ic::Amount);
  }
  EXPECT_TRUE(t.view.total.isEmpty()) << "txtGross shows the lines' total only";

  // A click into Quantity of a line whose price may change opens Amount.
  t.grid.placeCursor(1, ic::Quantity);
  t.h.grdInput_Click();
  EXPECT_EQ(t.grid.CurrentCol(), ic::Amount);
  EXPECT_FALSE(t.grid.ColumnLocked(ic::Amount));
  // Enter on Type unlocks Price and sets the department flag, which the next
  // click in Type turns into a move to Code.
  t.enter(ic::Type);
  EXPECT_FALSE(t.grid.ColumnLocked(ic::Price));
  EXPECT_TRUE(t.h.skipTypeColumn());
  t.grid.placeCursor(1, ic::Type);
  t.h.grdInput_Click();
  EXPECT_EQ(t.grid.CurrentCol(), ic::Code);

  // The same exam on a second line: refused; the list opens on the section.
  t.nextRow();
  t.commit(ic::Dept, QStringLiteral("EY"));
  t.picker.answers.push_back(QStringLiteral("E002"));
  t.commit(ic::Code, QStringLiteral("E002"));
  EXPECT_EQ(t.messages.prompts().front(), kAlreadyEntered);
  EXPECT_EQ(t.messages.prompts().back(), "YOu have already selected that item code!");
  EXPECT_TRUE(t.h.codeRejected());
  t.grid.placeCursor(2, ic::Quantity);
  t.h.grdInput_Click();
  EXPECT_EQ(t.grid.CurrentCol(), ic::Dept);

  // A doctor line: the typed fee is its amount.
  t.nextRow();
  t.set(ic::Dept, QStringLiteral("EY"));
  t.picker.answers.push_back(QStringLiteral("D01"));
  t.commit(ic::Code, QStringLiteral("MD"));
  EXPECT_EQ(t.cell(ic::Dept), "MD");
  t.grid.placeCursor(3, ic::Amount);
  t.set(ic::Amount, QStringLiteral("500"));
  t.enter(ic::Amount);
  EXPECT_EQ(t.cell(ic::Amount), "500.00");
  EXPECT_TRUE(t.view.total.isEmpty()) << "txtGross shows the lines' total only";
}

// A quantity the box cannot take, or one that makes the line's amount beyond
// money, is refused naming the box; the line keeps its amount and the box is
// emptied for another. Nothing says "Overflow".
TEST(InInputGrid, AQuantityBeyondTheBoxOrBeyondTheLinesAmountIsRefusedNamingTheBox) {
  expectQuantities<requests::InInputGrid>(
      {
          // At 2,600.00 a line holds up to 354,745,078,340 of the exam.
          {"354745078340", QString(), "922,337,203,684,000.00"},
          {"354745078341", entrytest::kAmountTooLarge, nullptr},
          {"922337203685477", entrytest::kAmountTooLarge, nullptr},
          {"922337203685478", entrytest::kQuantityTooLarge, nullptr},
          {"100000000000000000000000000000", entrytest::kQuantityTooLarge, nullptr},
      },
      [](InInput& t) {
        t.h.setPatientKind(QStringLiteral("I"), QStringLiteral("C"));
        t.commit(ic::Dept, QStringLiteral("EY"));
        t.commit(ic::Code, QStringLiteral("E002"));
      },
      QStringLiteral("2,600.00"), [](InInput& t, const QString& typed) { t.commit(ic::Quantity, typed); });
}
