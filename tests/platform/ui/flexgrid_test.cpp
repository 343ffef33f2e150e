// The list grid: its model as grid logic drives it (shape, format string,
// cursor events, the one-blank-row writer and remover) and the table that
// shows it, clicked in an offscreen window.

#include "platform/ui/flexgrid.h"
#include "platform/ui/flexgridmodel.h"
#include "platform/ui/twips.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

using ui::FlexGridModel;

namespace {

// Every cell event as "leave r,c" / "enter r,c", with the cell current while it ran.
struct EventLog {
  QStringList events;
  explicit EventLog(FlexGridModel& g) {
    g.setLeaveCell([this, &g] { events << QStringLiteral("leave %1,%2").arg(g.Row()).arg(g.Col()); });
    g.setEnterCell([this, &g] { events << QStringLiteral("enter %1,%2").arg(g.Row()).arg(g.Col()); });
  }
};

}  // namespace

TEST(FlexGridModel, FormatStringGivesColumnsCaptionsAlignmentsAndCaptionWidths) {
  FlexGridModel g(5, 3);
  g.setTextMatrix(2, 1, QStringLiteral("old"));
  g.setFormatString(QStringLiteral(" |<ITEM DESCRIPTION   |QTY|^DEPT|>Amount"));
  EXPECT_EQ(g.Cols(), 5);
  EXPECT_EQ(g.Rows(), 5);
  EXPECT_EQ(g.rowTexts(0), QStringList({" ", "ITEM DESCRIPTION   ", "QTY", "DEPT", "Amount"}));
  EXPECT_EQ(g.TextMatrix(2, 1), QString()) << "a format string empties the rows";
  EXPECT_EQ(g.ColAlignment(1), FlexGridModel::flexAlignLeftCenter);
  EXPECT_EQ(g.ColAlignment(2), FlexGridModel::flexAlignGeneral);
  EXPECT_EQ(g.ColAlignment(3), FlexGridModel::flexAlignCenterCenter);
  EXPECT_EQ(g.ColAlignment(4), FlexGridModel::flexAlignRightCenter);
  // A caption's blanks widen its column as its letters do.
  EXPECT_EQ(g.ColWidth(1), FlexGridModel::captionWidth(QStringLiteral("ITEM DESCRIPTION   ")));
  EXPECT_GT(g.ColWidth(1), g.ColWidth(2));
  g.setColAlignment(-1, FlexGridModel::flexAlignLeftCenter);
  for (int c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.ColAlignment(c), FlexGridModel::flexAlignLeftCenter) << c;
}

TEST(FlexGridModel, MovesByCodeRaiseLeaveThenEnterOnlyWhenTheCellChanges) {
  FlexGridModel g(4, 3);
  EventLog log(g);
  ASSERT_EQ(g.Row(), 1);
  ASSERT_EQ(g.Col(), 1);
  g.setRow(3);
  g.setCol(1);  // the same column: nothing
  g.setCol(2);
  g.setRow(9);  // past the last row: the last row, and no event as it is current already
  g.setCurrentCell(1, 0);
  EXPECT_EQ(log.events, QStringList({"leave 1,1", "enter 3,1", "leave 3,1", "enter 3,2", "leave 3,2", "enter 1,0"}));
  EXPECT_EQ(g.RowSel(), 1);
  // Rows removed under the cursor keep it inside the grid, without events.
  g.setRow(3);
  log.events.clear();
  g.setRows(2);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_TRUE(log.events.isEmpty());
}

TEST(FlexGridModel, OneBlankRowGridsFillRowOneThenAppendAndNeverLoseTheirLastRow) {
  FlexGridModel g(2, 4);
  struct Step {
    const char* what;
    std::function<void()> act;
    QStringList column1;  // data rows' column 1 after the step
  };
  const auto write = [&g](const QString& text) { g.setTextMatrix(g.rowToWrite(), 1, text); };
  const std::vector<Step> steps{
      {"first line into row 1", [&] { write(QStringLiteral("CBC")); }, {"CBC"}},
      {"second line appended", [&] { write(QStringLiteral("FBS")); }, {"CBC", "FBS"}},
      {"removing a row of two", [&] { g.removeDataRow(1); }, {"FBS"}},
      {"removing the last row empties it", [&] { g.removeDataRow(1); }, {""}},
      {"the emptied row is written again", [&] { write(QStringLiteral("ECG")); }, {"ECG"}},
      {"a blank first line is written over",
       [&] {
         g.setTextMatrix(1, 1, QString());
         write(QStringLiteral("US"));
       },
       {"US"}},
      {"cleared to one blank row",
       [&] {
         write(QStringLiteral("XR"));
         g.clearToBlankRow();
       },
       {""}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    QStringList shown;
    for (int r = 1; r < g.Rows(); ++r) shown << g.TextMatrix(r, 1);
    EXPECT_EQ(shown, s.column1);
  }
  EXPECT_FALSE(g.hasDataRows());
}

TEST(FlexGridModel, ValuesAndBackColoursStayWithTheirCellsAsRowsGo) {
  FlexGridModel g(1, 3);
  g.AddItem(QStringLiteral("\tA\t1"));
  g.AddItem(QStringLiteral("\tB\t2"));
  g.AddItem(QStringLiteral("\tC\t3"));
  g.setCellValue(3, 2, qint64(300));
  g.setRowData(3, QStringLiteral("row C"));
  g.setCurrentCell(3, 1);
  g.setCellBackColor(0x0000FFFFu);
  g.RemoveItem(1);
  EXPECT_EQ(g.rowTexts(2), QStringList({"", "C", "3"}));
  EXPECT_EQ(g.CellValue(2, 2).toLongLong(), 300);
  EXPECT_EQ(g.RowData(2).toString(), QStringLiteral("row C"));
  EXPECT_EQ(g.cellBackColor(2, 1), std::optional<quint32>(0x0000FFFFu));
  EXPECT_EQ(g.cellBackColor(1, 1), std::nullopt);
  EXPECT_EQ(g.Row(), 2) << "the current row stays in the grid";
  g.Clear();
  EXPECT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(2, 1), QString());
  EXPECT_FALSE(g.CellValue(2, 2).isValid());
}

TEST(FlexGrid, ShowsTheModelAndAClickMovesItsCellWithTheEvents) {
  FlexGridModel g(1, 3);
  g.setFormatString(QStringLiteral(" |<Item|>Qty"));
  g.setColWidth(0, 15);
  g.setColWidth(1, 3000);
  g.AddItem(QStringLiteral("\tCBC\t1"));
  g.AddItem(QStringLiteral("\tFBS\t12"));
  ui::FlexGrid view(g, nullptr, QStringLiteral("mshflexTest"));
  view.resize(500, 200);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_EQ(view.rowCount(), 2);
  EXPECT_EQ(view.horizontalHeaderItem(1)->text(), QStringLiteral("Item"));
  EXPECT_EQ(view.columnWidth(1), ui::twipsToPixels(3000));
  EXPECT_EQ(view.item(1, 1)->text(), QStringLiteral("FBS"));
  EXPECT_TRUE(view.item(1, 2)->textAlignment() & Qt::AlignRight);

  // Code writes while the view is held back, then shows them at once.
  g.setRedraw(false);
  g.setTextMatrix(2, 1, QStringLiteral("ECG"));
  EXPECT_EQ(view.item(1, 1)->text(), QStringLiteral("FBS"));
  g.setRedraw(true);
  EXPECT_EQ(view.item(1, 1)->text(), QStringLiteral("ECG"));

  // From the first data row (the table's cursor goes there when it takes the focus).
  g.setCurrentCell(1, 1);
  EventLog log(g);
  int clicks = 0;
  QObject::connect(&view, &ui::FlexGrid::Click, [&] { ++clicks; });
  const QRect cell = view.visualItemRect(view.item(1, 2));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(log.events, QStringList({"leave 1,1", "enter 2,2"}));
  // A move by code shows in the view.
  g.setRow(1);
  EXPECT_EQ(view.currentRow(), 0);
  // A cell's back colour shows.
  g.setCellBackColor(0x000000FFu);
  EXPECT_EQ(view.item(0, 2)->background().color(), QColor(Qt::red));
}

TEST(FlexGrid, TheRowTheViewHighlightsIsTheModelsCurrentRowHoweverItGotThere) {
  FlexGridModel g(1, 3);
  g.setFormatString(QStringLiteral(" |<Item|>Qty"));
  for (int i = 1; i <= 40; ++i) g.AddItem(QStringLiteral("\tITEM %1\t%1").arg(i));
  ui::FlexGrid view(g, nullptr, QStringLiteral("mshflexTest"));
  view.resize(400, 200);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  int clicks = 0, keyMoves = 0;
  QObject::connect(&view, &ui::FlexGrid::Click, [&] { ++clicks; });
  QObject::connect(&view, &ui::FlexGrid::MovedByKey, [&] { ++keyMoves; });

  const auto clickRow = [&](int modelRow) {
    QTableWidgetItem* item = view.item(view.tableRow(modelRow), 1);
    view.scrollToItem(item);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualItemRect(item).center());
  };
  // Rows in the model's numbering; a page key's row depends on the height,
  // so its case gives a range.
  const struct {
    const char* what;
    int clicked;
    std::vector<Qt::Key> keys;
    int low, high;
  } cases[] = {{"Down", 3, {Qt::Key_Down}, 4, 4},
               {"Down twice, then Up", 3, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 4, 4},
               {"Up", 10, {Qt::Key_Up}, 9, 9},
               {"Page Down", 1, {Qt::Key_PageDown}, 3, 39},
               {"End", 5, {Qt::Key_End}, 40, 40},
               {"Home", 20, {Qt::Key_Home}, 1, 1},
               {"End, then Page Up", 5, {Qt::Key_End, Qt::Key_PageUp}, 2, 38}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clicks = 0;
    clickRow(c.clicked);
    keyMoves = 0;
    ASSERT_EQ(g.Row(), c.clicked);
    EventLog log(g);
    for (Qt::Key k : c.keys) QTest::keyClick(&view, k);
    const int highlighted = view.modelRow(view.currentRow());
    EXPECT_GE(highlighted, c.low);
    EXPECT_LE(highlighted, c.high);
    EXPECT_EQ(view.currentColumn(), 1) << "the column stays";
    EXPECT_EQ(g.Row(), highlighted);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.RowSel(), highlighted);
    EXPECT_EQ(g.TextMatrix(g.Row(), 1), view.item(view.currentRow(), 1)->text());
    // Each step raised the cell events; a key is no click.
    EXPECT_EQ(log.events.size(), 2 * qsizetype(c.keys.size()));
    EXPECT_EQ(log.events.isEmpty() ? QString() : log.events.last(), QStringLiteral("enter %1,1").arg(highlighted));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(keyMoves, int(c.keys.size()));
    g.setLeaveCell({});
    g.setEnterCell({});
  }

  // A move the view makes by code is the model's too, and the model's move
  // by code shows in the view without coming back to it.
  // A key that moves nothing (Up on the first row) tells nobody.
  g.setRow(1);
  keyMoves = 0;
  QTest::keyClick(&view, Qt::Key_Up);
  EXPECT_EQ(keyMoves, 0);
  view.setCurrentCell(6, 2);
  EXPECT_EQ(g.Row(), 7);
  EXPECT_EQ(g.Col(), 2);
  EventLog log(g);
  g.setRow(12);
  EXPECT_EQ(view.currentRow(), 11);
  EXPECT_EQ(log.events, QStringList({"leave 7,2", "enter 12,2"}));
}

TEST(FlexGrid, TabLeavesTheGridForTheNextControlAndMovesNoCell) {
  FlexGridModel g(1, 3);
  g.setFormatString(QStringLiteral(" |<Item|>Qty"));
  for (int i = 1; i <= 3; ++i) g.AddItem(QStringLiteral("\tITEM %1\t%1").arg(i));
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* view = new ui::FlexGrid(g, &window, QStringLiteral("mshflexTest"));
  auto* button = new QPushButton(QStringLiteral("Print"), &window);
  layout->addWidget(view);
  layout->addWidget(button);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  g.setCurrentCell(2, 1);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Tab);
  EXPECT_TRUE(button->hasFocus());
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 1);
  QTest::keyClick(button, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(view->hasFocus());
  EXPECT_EQ(g.Col(), 1);
}
