// The row procedures of the ward item grid, per edition: which columns the
// entry box skips, when a line is complete, when a line is appended, F3 and
// the Delete button, and the duplicate-code test.
#include "wardfixture.h"

#include "receivables/warditemgrid.h"

#include <gtest/gtest.h>

using namespace receivables;
using wardtest::Line;

namespace {

// Data rows count from 1 up to and including dataRows(), so the loop starts at 1 and ends on the
// last row.
QStringList numbers(const WardItemGrid& g) {
  QStringList out;
  for (int r = 1; r <= g.dataRows(); ++r) out << g.cell(r, wcol::Number);
  return out;
}

}  // namespace

TEST(WardRows, ExemptColumnsUntilTheCodeIsExactly00) {
  WardItemGrid g(pharmacyEdition());
  g.Form_Load(11000);
  // With any code but 00, columns 0 and 5 are skipped and 1, 2 and 4 are not. The code 00 opens 0
  // and 5 as well. The comparison is exact: " 00" with a space in front and "000" both leave the
  // skipping in force.
  const struct {
    const char* code;
    int col;
    bool exempt;
  } cases[] = {{"", 0, true},    {"", 5, true},    {"", 1, false},   {"", 2, false},     {"00", 0, false},
               {"00", 5, false}, {" 00", 0, true}, {"000", 5, true}, {"10001", 4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " col " + std::to_string(c.col));
    // ExcemptCol is given the column alone, so the code has to be in the grid before the call; row
    // 1 is the line the entry box stands on after Form_Load.
    g.setCell(1, wcol::Code, QString::fromLatin1(c.code));
    EXPECT_EQ(g.ExcemptCol(c.col), c.exempt);
  }
}

TEST(WardRows, CompleteRowPerEdition) {
  // The pharmacy's line needs a frequency and an amount but not a description. Central supply's
  // line passes without either frequency or amount, but not without its code or its quantity.
  const struct {
    const WardEdition* edition;
    Line line;
    bool complete;
  } cases[] = {
      {&pharmacyEdition(), {"10001", "AMOXIL", "TID", "3", "55.5"}, true},
      {&pharmacyEdition(), {"10001", "AMOXIL", "", "3", "55.5"}, false},
      {&pharmacyEdition(), {"10001", "AMOXIL", "TID", "3", ""}, false},
      {&pharmacyEdition(), {"10001", "", "TID", "3", "55.5"}, true},
      {&centralSupplyEdition(), {"20001", "GAUZE", "", "3", ""}, true},
      {&centralSupplyEdition(), {"20001", "GAUZE", "", "", "18"}, false},
      {&centralSupplyEdition(), {"", "GAUZE", "", "3", "18"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition->formName.toStdString() + " " + c.line.code + "/" + c.line.freq + "/" + c.line.quantity);
    WardItemGrid g(*c.edition);
    wardtest::fill(g, {c.line});
    EXPECT_EQ(g.CompleteRow(1), c.complete);
  }
}

TEST(WardRows, AddRowAppendsOnlyAfterCompleteLines) {
  WardItemGrid g(pharmacyEdition());
  wardtest::fill(g, {{"10001", "AMOXIL", "TID", "3", "55.5"}});
  g.AddRow(1);
  ASSERT_EQ(g.dataRows(), 2);
  EXPECT_EQ(g.cell(2, wcol::Number), " 2");
  // The last line is empty: leaving a complete line appends nothing more.
  g.AddRow(1);
  EXPECT_EQ(g.dataRows(), 2);
  EXPECT_EQ(g.RowCounter(), 2);
}

TEST(WardRows, F3ClearsTheFirstLineAndRemovesOthersWithoutRenumbering) {
  WardItemGrid g(pharmacyEdition());
  wardtest::fill(g, {{"10001", "AMOXIL", "TID", "3", "55.5", "AM", "0", "18.5"},
                     {"10002", "BIOGESIC", "BID", "2", "9.5"},
                     {"20001", "X", "BID", "1", "1"}});
  for (int r = 1; r <= 3; ++r) g.setCell(r, wcol::Number, QStringLiteral(" %1").arg(r));
  g.grid().setRow(1);
  g.DeleteRow(1);
  EXPECT_EQ(g.dataRows(), 3) << "line 1 stays";
  EXPECT_EQ(g.cell(1, wcol::Code), "");
  EXPECT_EQ(g.cell(1, wcol::UnitPrice), "18.50") << "the hidden columns keep their text";
  g.DeleteRow(2);
  EXPECT_EQ(numbers(g), (QStringList{" 1", " 3"}));
}

TEST(WardRows, DeleteButtonAsksThenRemovesAndRenumbers) {
  WardItemGrid g(pharmacyEdition());
  // The third line is empty on purpose: the button must refuse there with a message and not ask a
  // question, which is why no answer is scripted before the first call.
  wardtest::fill(g, {{"10001", "AMOXIL", "TID", "3", "55.5"}, {"10002", "BIOGESIC", "BID", "2", "9.5"}, {"", "", "", "", "", "", ""}});
  vb::ScriptedMessages m;
  g.grid().setRow(3);
  EXPECT_FALSE(g.deleteCurrentLine(m));
  EXPECT_EQ(m.last().prompt, "Row cannot be deleted because there are no entries yet.");
  g.grid().setRow(1);
  m.answer(vb::vbNo);
  EXPECT_FALSE(g.deleteCurrentLine(m));
  EXPECT_EQ(g.dataRows(), 3);
  m.answer(vb::vbYes);
  EXPECT_TRUE(g.deleteCurrentLine(m));
  EXPECT_EQ(m.last().prompt, "Are you sure to delete the request?");
  EXPECT_EQ(g.cell(1, wcol::Code), "10002");
  // The second line has moved up and the empty one follows it, numbered afresh. These numbers have
  // no space in front, unlike the " 2" that AddRow writes, so the two forms must not be compared
  // as text.
  EXPECT_EQ(numbers(g), (QStringList{"1", "2"}));
  // The only line left is cleared, never removed.
  WardItemGrid one(pharmacyEdition());
  wardtest::fill(one, {{"10001", "AMOXIL", "TID", "3", "55.5", "", "0", "18.5"}});
  m.answer(vb::vbYes);
  EXPECT_TRUE(one.deleteCurrentLine(m));
  EXPECT_EQ(one.dataRows(), 1);
  EXPECT_FALSE(one.QualifiedRow(1));
}

TEST(WardRows, CheckCodeLooksAtOtherLinesButTheLast) {
  WardItemGrid g(pharmacyEdition());
  wardtest::fill(g, {{"10001", "A", "", "", ""}, {" 10002 ", "B", "", "", ""}, {"10003", "C", "", "", ""}});
  g.grid().setRow(1);
  const struct {
    const char* code;
    bool found;
  } cases[] = {{"10001", false}, {"10002", true}, {"10003", false}, {"10009", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(g.Check_Code(QString::fromLatin1(c.code)), c.found);
  }
}
