/*
 * Checks the request grid alone, without a window or a database. The tests lay the grid out, fill
 * its rows as text and read back cells, locks, widths and the money total. Row 0 holds the
 * headings, so lines start at row 1 and Rows() is one more than the number of lines, counting the
 * empty line kept for typing.
 */
#include "requests/requestgrid.h"

#include <gtest/gtest.h>

using requests::RequestGrid;
namespace col = requests::col;

TEST(RequestGrid, NormalLayoutDiffersOnlyWhereTheScreensDo) {
  RequestGrid out;
  out.Initialize_PackageGrid(requests::Screen::OutPatient);
  RequestGrid in;
  in.Initialize_PackageGrid(requests::Screen::InPatient);
  for (RequestGrid* g : {&out, &in}) {
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->Cols(), 17);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->TextMatrix(0, col::Code), "Code");
    for (int c : {3, 5, 7, 8, 9, 10, 11, 12, 13}) EXPECT_TRUE(g->ColumnLocked(c)) << c;
    for (int c : {1, 2, 4, 6, 14}) EXPECT_FALSE(g->ColumnLocked(c)) << c;
    EXPECT_TRUE(g->ColumnValidated(col::Code));
    EXPECT_EQ(g->ColumnEditKind(col::Quantity), RequestGrid::Numeric);
  }
  EXPECT_EQ(out.TextMatrix(0, col::WithItems), "With Items");
  EXPECT_EQ(in.TextMatrix(0, col::WithItems), "");
  EXPECT_GT(out.ColWidth(15), 0);
  EXPECT_EQ(in.ColWidth(15), 0);
}

TEST(RequestGrid, TotalIsTheExactSumOfTheAmountsAlsoAfterALineIsRemoved) {
  RequestGrid g;
  g.Initialize_PackageGrid(requests::Screen::InPatient);
  const char* amounts[] = {"1,500.00", "0.10", "0.20", "", "12"};
  for (const char* a : amounts) {
    // Rows() - 1 is the empty last line. The first amount lands in row 1 and appendRow opens the
    // next, so the five texts fill rows 1 to 5 and row 6 stays empty.
    g.setTextMatrix(g.Rows() - 1, col::Amount, QString::fromLatin1(a));
    g.appendRow();
  }
  // Text that is no amount never becomes one.
  for (const char* a : {"abc", "12x"}) EXPECT_THROW(g.setTextMatrix(1, col::Amount, QString::fromLatin1(a)), std::invalid_argument);
  // 1,500.00 + 0.10 + 0.20 + 12 = 1,512.30: the empty amount adds nothing, and the refused texts
  // left row 1 as it was.
  EXPECT_EQ(g.totalAmount(), vb::Money::parse("1,512.30").value());
  EXPECT_EQ(RequestGrid::totalText(g.totalAmount()), "1,512.30");
  g.setRow(1);
  // Takes 1,500.00 out, and the following lines move up, so row 1 is still a valid current row.
  g.removeRow(1);
  EXPECT_EQ(g.totalAmount(), vb::Money::parse("12.30").value());
  EXPECT_EQ(g.Row(), 1);
}

TEST(RequestGrid, NurseLinesComeBeforeOneEmptyCurrentLine) {
  RequestGrid g;
  g.loadNurseCommunication({{"EY", "E001", "COLONOSCOPY", "", "5,000.00", "1", "5,000.00", "NR-7", "N", "N", "", ""},
                            {"EY", "E002", "EGD", "", "3,000.00", "1", "3,000.00", "NR-8", "N", "N", "", ""}},
                           {"RevenueID", "ItemID"});
  EXPECT_EQ(g.Cols(), 18);
  // The heading, two loaded lines and the empty one make four rows, so the current row is 3.
  EXPECT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.TextMatrix(2, col::Code), "E002");
  EXPECT_EQ(g.TextMatrix(0, col::Location), "NurseRequestNum");
  EXPECT_FALSE(g.ColumnLocked(col::Amount));
  EXPECT_TRUE(g.ColumnLocked(col::Price));
  EXPECT_EQ(g.totalAmount(), vb::Money::fromInt(8000));
  // Each loaded line keeps its own ward request; the line for typing has none.
  EXPECT_EQ(g.TextMatrix(1, col::NurseRequestNum), "NR-7");
  EXPECT_EQ(g.TextMatrix(2, col::NurseRequestNum), "NR-8");
  EXPECT_EQ(g.TextMatrix(3, col::NurseRequestNum), "");
  EXPECT_EQ(g.ColWidth(col::NurseRequestNum), 0);
  // A line typed here keeps its exam's routine price, as a value, out of sight.
  EXPECT_EQ(g.columnKind(col::RoutinePrice), requests::CellKind::Money);
  EXPECT_EQ(g.ColWidth(col::RoutinePrice), 0);
}
