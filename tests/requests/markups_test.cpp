// Mark-ups on the request lines: a picked mark-up raises the department's own
// priced lines from their amounts, unticking puts every line back to exactly
// the amount it had, typed doctors' fees stay as typed, and the total is
// always the sum of the amounts.
#include "requests/markups.h"
#include "platform/vb/runtime.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using requests::MarkupPanel;
using requests::RequestGrid;
using testsupport::TestDb;
namespace col = requests::col;

namespace {

struct Line {
  const char* department;
  const char* price;
  const char* quantity;
  const char* amount;
};

// An exam of 1000.00 twice, a supply of 50.00 three times, a typed doctor's
// fee, a lower-case "ey" line, and the empty line the entry keeps last.
void fill(RequestGrid& g, std::initializer_list<Line> lines = {{"EY", "1,000.00", "2", "2,000.00"},
                                                               {"PH", "50.00", "3", "150.00"},
                                                               {"MD", "", "1", "500.00"},
                                                               {"ey", "100.00", "1", "100.00"}}) {
  g.Initialize_PackageGrid(requests::Screen::OutPatient);
  int r = 1;
  for (const Line& l : lines) {
    g.setTextMatrix(r, col::Department, QString::fromLatin1(l.department));
    g.setTextMatrix(r, col::Price, QString::fromLatin1(l.price));
    g.setTextMatrix(r, col::Quantity, QString::fromLatin1(l.quantity));
    g.setTextMatrix(r, col::Amount, QString::fromLatin1(l.amount));
    g.appendRow();
    ++r;
  }
}

QStringList amounts(const RequestGrid& g) {
  QStringList out;
  for (int r = 1; r < g.Rows(); ++r) out << g.TextMatrix(r, col::Amount);
  return out;
}

void addMarkups(TestDb& db) {
  db.exec(
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMarkupsettings (MarkupID, Markup, Description, Status, Operation) VALUES"
                     " (1, 25, 'HOLIDAY', 'A', '*'), (2, 500, 'AFTER 5 PM', 'A', '+'), (3, 99, 'OLD RATE', 'I', '*'),"
                     " (4, 10, 'SUNDAY', 'A', '*'), (5, 20, 'STAT', 'A', '*'), (6, 12.5, 'ODD', 'A', '/')"));
}

}  // namespace

TEST(Markups, ApplyRaisesTheSectionsPricedLinesByQuantityAndKeepsTheOthers) {
  const struct {
    const char* markup;
    const char* op;
    const char* exam;
    const char* total;
  } cases[] = {
      {"25", "*", "2,500.00", "3,250.00"},   // 1250.00 a unit, twice
      {"500", "+", "3,000.00", "3,750.00"},  // 1500.00 a unit, twice
      {"0", "*", "2,000.00", "2,750.00"},
      {"12.5", "*", "2,250.00", "3,000.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.op) + c.markup);
    RequestGrid g;
    fill(g);
    const auto total = requests::applyMarkup(g, QString::fromLatin1(c.markup), QString::fromLatin1(c.op));
    ASSERT_TRUE(total);
    EXPECT_EQ(amounts(g), (QStringList{QString::fromLatin1(c.exam), "150.00", "500.00", "100.00", ""}));
    EXPECT_EQ(*total, vb::Money::parse(QString::fromLatin1(c.total)).value());
    EXPECT_EQ(*total, g.totalAmount());
    // The price stays the list price.
    EXPECT_EQ(g.TextMatrix(1, col::Price), QStringLiteral("1,000.00"));
  }
}

TEST(Markups, MarkupsDoNotStackAndRoundOnceOnTheLineAmount) {
  RequestGrid g;
  fill(g, {{"EY", "1,000.00", "2", "2,000.00"}, {"EY", "33.33", "3", "99.99"}});
  ASSERT_TRUE(requests::applyMarkup(g, QStringLiteral("10"), QStringLiteral("*")));
  const auto total = requests::applyMarkup(g, QStringLiteral("20"), QStringLiteral("*"));
  ASSERT_TRUE(total);
  // 1000 x 1.2 x 2, not 1000 x 1.1 x 1.2 x 2; 33.33 x 1.2 x 3 = 119.988.
  EXPECT_EQ(amounts(g), (QStringList{"2,400.00", "119.99", ""}));
  EXPECT_EQ(*total, vb::Money::parse("2,519.99").value());
}

TEST(Markups, UnknownOperationOrNonNumericMarkupChangesNothing) {
  for (auto [markup, op] : {std::pair{"12.5", "/"}, std::pair{"abc", "*"}, std::pair{"", "+"}, std::pair{"10", ""}}) {
    SCOPED_TRACE(std::string(markup) + " " + op);
    RequestGrid g;
    fill(g);
    const QStringList before = amounts(g);
    EXPECT_FALSE(requests::applyMarkup(g, QString::fromLatin1(markup), QString::fromLatin1(op)));
    EXPECT_EQ(amounts(g), before);
  }
}

TEST(Markups, RemoveGivesBackExactlyTheAmountsTheLinesHadBeforeTheMarkup) {
  RequestGrid g;
  // A ward line of 3 x 33.33 loaded as 100.00, a package line of 300 for
  // 1,000.00, an exam, a supply and a typed fee.
  fill(g, {{"EY", "33.33", "3", "100.00"},
           {"EY", "3.33333333333333", "300", "1,000.00"},
           {"EY", "1,000.00", "2", "2,000.00"},
           {"PH", "50.00", "3", "150.00"},
           {"MD", "", "1", "500.00"}});
  ASSERT_TRUE(requests::applyMarkup(g, QStringLiteral("10"), QStringLiteral("*")));
  EXPECT_EQ(amounts(g), (QStringList{"110.00", "1,100.00", "2,200.00", "150.00", "500.00", ""}));
  ASSERT_TRUE(requests::applyMarkup(g, QStringLiteral("7.5"), QStringLiteral("+")));
  EXPECT_EQ(amounts(g), (QStringList{"122.50", "3,250.00", "2,015.00", "150.00", "500.00", ""}));
  EXPECT_EQ(requests::removeMarkups(g), vb::Money::fromInt(3750));
  EXPECT_EQ(amounts(g), (QStringList{"100.00", "1,000.00", "2,000.00", "150.00", "500.00", ""}));

  // A line whose amount the entry wrote after the mark-up keeps that amount.
  ASSERT_TRUE(requests::applyMarkup(g, QStringLiteral("25"), QStringLiteral("*")));
  g.setTextMatrix(3, col::Amount, QStringLiteral("1,000.00"));  // quantity 1 entered
  g.removeRow(1);
  const vb::Money total = requests::removeMarkups(g);
  EXPECT_EQ(amounts(g), (QStringList{"1,000.00", "1,000.00", "150.00", "500.00", ""}));
  EXPECT_EQ(total, g.totalAmount());
  EXPECT_FALSE(requests::removeMarkups(g).isZero()) << "a second removal changes nothing";
  EXPECT_EQ(amounts(g), (QStringList{"1,000.00", "1,000.00", "150.00", "500.00", ""}));
}

TEST(MarkupPanel, ReopeningThePanelShowsTheCurrentTotal) {
  TestDb db;
  addMarkups(db);
  RequestGrid g;
  fill(g);
  MarkupPanel panel(db.conn(), g);
  panel.chkStatFee_Click(true);
  ASSERT_TRUE(panel.grdMarkup_Click(1));
  EXPECT_EQ(panel.grossText(), QStringLiteral("3,250.00"));
  // A line is removed and another typed after the mark-up.
  g.removeRow(2);
  g.setTextMatrix(4, col::Department, QStringLiteral("MD"));
  g.setTextMatrix(4, col::Amount, QStringLiteral("1,000.00"));
  panel.chkStatFee_Click(true);
  EXPECT_EQ(panel.grossText(), QStringLiteral("4,100.00"));
  EXPECT_EQ(panel.total(), g.totalAmount());
}

TEST(MarkupPanel, BoxesPanelAndTotalText) {
  TestDb db;
  addMarkups(db);
  RequestGrid g;
  fill(g);
  MarkupPanel panel(db.conn(), g);
  EXPECT_FALSE(panel.visible());

  // Ticking lists the active mark-ups; nothing on the lines changes yet.
  panel.chkStatFee_Click(true);
  EXPECT_TRUE(panel.visible());
  ASSERT_EQ(panel.rows().size(), 5u);
  EXPECT_EQ(panel.rows()[0].Description, QStringLiteral("HOLIDAY"));
  EXPECT_EQ(vb::Val(panel.rows()[0].Markup), 25.0);
  EXPECT_EQ(panel.rows()[0].Operation, QStringLiteral("*"));
  EXPECT_EQ(panel.rows()[0].cells().size(), 5);
  EXPECT_EQ(amounts(g)[0], QStringLiteral("2,000.00"));

  // A click applies, shows the grouped total and hides the panel.
  ASSERT_TRUE(panel.grdMarkup_Click(1));
  EXPECT_FALSE(panel.visible());
  EXPECT_EQ(panel.grossText(), QStringLiteral("3,250.00"));
  EXPECT_EQ(panel.markupValue(), vb::Quantity::fromInt(25));
  EXPECT_EQ(amounts(g)[0], QStringLiteral("2,500.00"));

  // The caption row, a row past the list and a row of an unknown operation
  // change nothing.
  panel.chkStatFee_Click(true);
  for (int row : {0, 6, 5}) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(panel.grdMarkup_Click(row));
    EXPECT_TRUE(panel.visible());
    EXPECT_EQ(panel.grossText(), QStringLiteral("3,250.00"));
    EXPECT_EQ(amounts(g)[0], QStringLiteral("2,500.00"));
  }

  // Unticking the hidden holiday box: amounts back, "0.00" text, panel as it was.
  panel.chkHoliday_Click(false);
  EXPECT_TRUE(panel.visible());
  EXPECT_EQ(panel.grossText(), QStringLiteral("2,750.00"));
  EXPECT_EQ(amounts(g), (QStringList{"2,000.00", "150.00", "500.00", "100.00", ""}));

  // Mark-up again, then untick the fee box: grouped text, panel hidden.
  ASSERT_TRUE(panel.grdMarkup_Click(2));
  EXPECT_EQ(panel.grossText(), QStringLiteral("3,750.00"));
  panel.chkStatFee_Click(true);
  panel.chkStatFee_Click(false);
  EXPECT_FALSE(panel.visible());
  EXPECT_FALSE(panel.statFeeTicked());
  EXPECT_EQ(panel.grossText(), QStringLiteral("2,750.00"));
  EXPECT_EQ(panel.total(), g.totalAmount());

  // The close button hides the panel and ticks the fee box.
  panel.chkHoliday_Click(true);
  EXPECT_TRUE(panel.visible());
  panel.ToolbarButton1_Click();
  EXPECT_FALSE(panel.visible());
  EXPECT_TRUE(panel.statFeeTicked());
}

TEST(MarkupPanel, WithNoActiveMarkupTheListKeepsWhatItShowed) {
  TestDb db;
  RequestGrid g;
  fill(g);
  MarkupPanel panel(db.conn(), g);
  panel.chkStatFee_Click(true);
  EXPECT_TRUE(panel.rows().empty());
  EXPECT_FALSE(panel.grdMarkup_Click(1));
  EXPECT_EQ(amounts(g)[0], QStringLiteral("2,000.00"));

  addMarkups(db);
  panel.Get_Markup();
  ASSERT_EQ(panel.rows().size(), 5u);
  db.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoMarkupsettings SET Status = 'I'"));
  panel.Get_Markup();
  EXPECT_EQ(panel.rows().size(), 5u);
  EXPECT_EQ(MarkupPanel::kColumnWidths[3], 2500);
}
