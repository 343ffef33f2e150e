// The receivable entry's entry grid (grdInput), driven through its handlers
// over the plain grid model: list-priced exams, Enter in the department
// validating it there, and a grid whose amounts reach neither the total nor
// the save buttons.
#include "receivables/receivableinputgrid.h"
#include "requests/inputgridfixture.h"

#include <gtest/gtest.h>

using namespace screentest;

namespace {

using ReceivableInput = Input<receivables::ReceivableInputGrid>;

}  // namespace

TEST(ReceivableInputGrid, AnExamIsListPricedAndItsAmountsStayInTheGrid) {
  ReceivableInput t;
  t.commit(ic::Dept, QStringLiteral("EY"));
  EXPECT_TRUE(t.cell(ic::Description).isEmpty()) << "no section name is written";
  EXPECT_EQ(t.grid.CurrentCol(), ic::Code);
  EXPECT_TRUE(t.h.skipTypeColumn());

  t.commit(ic::Code, QStringLiteral("E001"));
  EXPECT_EQ(t.cell(ic::Description), "COLONOSCOPY");
  for (int c : {ic::Price, ic::Amount, ic::BaseRate}) EXPECT_EQ(t.cell(c), "5,000.00") << c;
  EXPECT_EQ(t.cell(ic::Quantity), "1");
  EXPECT_EQ(t.grid.CurrentCol(), ic::Amount);
  EXPECT_TRUE(t.grid.ColumnLocked(ic::Amount));

  struct Case {
    const char* quantity;
    bool onEnter;
    const char* amount;
  };
  for (const Case& c :
       {Case{"3", false, "15,000.00"}, Case{"0", false, "5,000.00"}, Case{"", true, "5,000.00"}, Case{"2", true, "10,000.00"}}) {
    SCOPED_TRACE(std::string(c.quantity) + (c.onEnter ? " with Enter" : " committed"));
    if (c.onEnter) {
      t.set(ic::Quantity, QString::fromLatin1(c.quantity));
      t.enter(ic::Quantity);
    } else {
      t.commit(ic::Quantity, QString::fromLatin1(c.quantity));
      EXPECT_EQ(t.grid.CurrentCol(), ic::Amount);
    }
    EXPECT_EQ(t.cell(ic::Amount), QString::fromLatin1(c.amount));
  }
  t.grid.placeCursor(1, ic::Price);
  t.h.grdInput_CellChange();
  EXPECT_EQ(t.cell(ic::Amount), "5,000.00") << "a changed price is the amount";
  EXPECT_TRUE(t.view.total.isEmpty()) << "txtGross shows the lines' total only";
  EXPECT_FALSE(t.view.saveEnabled || t.view.savePrintEnabled);
  EXPECT_TRUE(t.messages.prompts().isEmpty());
}

TEST(ReceivableInputGrid, EnterValidatesTheDepartmentAndARefusedCodeSendsTheCursorBack) {
  ReceivableInput t;
  t.set(ic::Dept, QStringLiteral("EY"));
  t.enter(ic::Dept);
  EXPECT_EQ(t.packageEnters, 0) << "Enter in Dept. stays in this grid";
  EXPECT_EQ(t.grid.CurrentCol(), ic::Code);
  // After the department the next entry of Type goes on to Code.
  t.grid.placeCursor(1, ic::Type);
  t.h.grdInput_EnterCell();
  EXPECT_EQ(t.grid.CurrentCol(), ic::Code);

  // Enter on a code: an exam whose price is not fixed opens Price, the cursor goes to Type.
  t.set(ic::Code, QStringLiteral("E002"));
  t.enter(ic::Code);
  EXPECT_EQ(t.cell(ic::FixRate), "N");
  EXPECT_FALSE(t.grid.ColumnLocked(ic::Price));
  EXPECT_EQ(t.grid.CurrentCol(), ic::Type);
  // Entering Quantity of that line opens its Amount instead.
  t.grid.placeCursor(1, ic::Quantity);
  t.h.grdInput_EnterCell();
  EXPECT_EQ(t.grid.CurrentCol(), ic::Amount);
  EXPECT_FALSE(t.grid.ColumnLocked(ic::Amount));

  // The same exam on a second line: blanked, then the list opens on the
  // section and the same exam picked there is refused too.
  t.nextRow();
  t.commit(ic::Dept, QStringLiteral("EY"));
  t.picker.answers.push_back(QStringLiteral("E002"));
  t.commit(ic::Code, QStringLiteral("E002"));
  EXPECT_EQ(t.messages.prompts(), (QStringList{kAlreadyEntered, "YOu have already selected that item code!"}));
  EXPECT_EQ(t.picker.requests.back().text, "");
  EXPECT_TRUE(t.h.codeRejected());
  EXPECT_EQ(t.grid.CurrentCol(), ic::Code);
  t.h.grdInput_EnterCell();
  EXPECT_EQ(t.grid.CurrentCol(), ic::Dept);

  // The list closed without a choice.
  t.messages.clear();
  t.picker.answers.push_back(std::nullopt);
  t.commit(ic::Code, QStringLiteral("E0"));
  EXPECT_EQ(t.messages.prompts(), (QStringList{"No item was chosen."}));
  EXPECT_TRUE(t.h.codeRejected());

  // "md" on a department line: the doctors' list, then the fee is typed.
  t.h.grdInput_EnterCell();
  t.messages.clear();
  t.picker.answers.push_back(QStringLiteral("D01"));
  t.commit(ic::Code, QStringLiteral("md"));
  EXPECT_EQ(t.cell(ic::Dept), "MD");
  EXPECT_EQ(t.cell(ic::Code), "D01");
  EXPECT_EQ(t.cell(ic::Description), "RIZAL,JOSE ");
  EXPECT_EQ(t.grid.CurrentCol(), ic::Amount);
  // The same doctor on a line of department "MD": refused, back to Code.
  t.nextRow();
  t.set(ic::Dept, QStringLiteral("MD"));
  t.picker.answers.push_back(QStringLiteral("D01"));
  t.commit(ic::Code, QStringLiteral("X"));
  EXPECT_EQ(t.messages.prompts().back(), "YOu have already selected that item code!");
  EXPECT_TRUE(t.grid.ColumnLocked(ic::Quantity));
  EXPECT_FALSE(t.grid.ColumnLocked(ic::Amount));
  EXPECT_EQ(t.grid.CurrentCol(), ic::Code);
  // A doctor's fee: the typed amount, whatever the quantity.
  t.messages.clear();
  t.picker.answers.push_back(QStringLiteral("D02"));
  t.commit(ic::Code, QString());
  EXPECT_EQ(t.cell(ic::Description), "SANTOS,ANA");
  t.commit(ic::Amount, QStringLiteral("750"));
  EXPECT_EQ(t.cell(ic::Amount), "750.00");
}

// Given with Enter, as the receivable entry's clerk does.
TEST(ReceivableInputGrid, AQuantityBeyondTheBoxOrBeyondTheLinesAmountIsRefusedNamingTheBox) {
  expectQuantities<receivables::ReceivableInputGrid>(
      {
          // At 5,000.00 a line holds up to 184,467,440,737 of the exam.
          {"184467440737", QString(), "922,337,203,685,000.00"},
          {"184467440738", entrytest::kAmountTooLarge, nullptr},
          {"922337203685478", entrytest::kQuantityTooLarge, nullptr},
          {"100000000000000000000000000000", entrytest::kQuantityTooLarge, nullptr},
      },
      [](ReceivableInput& t) {
        t.commit(ic::Dept, QStringLiteral("EY"));
        t.commit(ic::Code, QStringLiteral("E001"));
      },
      QStringLiteral("5,000.00"),
      [](ReceivableInput& t, const QString& typed) {
        t.set(ic::Quantity, typed);
        t.enter(ic::Quantity);
      });
}
