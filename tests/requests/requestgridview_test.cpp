// The lines on screen: a table view of the request grid whose highlighted
// cell is the grid's current cell. A click or a moving key moves nothing by
// itself; the screen is told the cell and its entry rules move the grid's
// cell (leaving the old one first), so the highlight never stands elsewhere.
#include "requests/forms/requestgridview.h"
#include "requests/requestgrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

using requests::RequestGrid;
namespace col = requests::col;

TEST(RequestGridView, ClicksAndMovingKeysGoToTheScreenWhichMovesTheGridsCell) {
  RequestGrid g;
  g.Initialize_PackageGrid(requests::Screen::OutPatient);
  for (const char* code : {"E001", "E002", "E003"}) {
    g.setTextMatrix(g.Rows() - 1, col::Code, QString::fromLatin1(code));
    g.appendRow();
  }
  requests::forms::RequestGridView view(g);
  view.resize(900, 300);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // The screen's rules: it hears of the cell, leaves the one it is on, moves.
  QStringList heard;
  bool follow = true;
  view.setCellClicked([&](int row, int column) {
    heard << QStringLiteral("%1,%2 from %3,%4").arg(row).arg(column).arg(g.Row()).arg(g.Col());
    if (!follow) return;
    g.setRow(row);
    g.setCol(column);
  });
  view.setKeyDown([](int& keyCode, int) {
    if (keyCode == 114) keyCode = 0;  // F3 is the screen's
  });
  const auto click = [&](int row, int column) {
    const QRect cell = view.visualRect(g.model().index(row - 1, column));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    QStringList heard;
    int row, col;  // the grid's cell after
  };
  const std::vector<Step> steps{
      {"a click", [&] { click(2, col::Code); }, {"2,2 from 1,1"}, 2, col::Code},
      {"Down", [&] { QTest::keyClick(&view, Qt::Key_Down); }, {"3,2 from 2,2"}, 3, col::Code},
      {"Left", [&] { QTest::keyClick(&view, Qt::Key_Left); }, {"3,1 from 3,2"}, 3, col::Department},
      {"F3, the screen's own", [&] { QTest::keyClick(&view, Qt::Key_F3); }, {}, 3, col::Department},
      {"a letter searches nothing", [&] { QTest::keyClicks(&view, QStringLiteral("E")); }, {}, 3, col::Department},
      {"a click the screen refuses",
       [&] {
         follow = false;
         click(1, col::Type);
         follow = true;
       },
       {"1,4 from 3,1"},
       3,
       col::Department},
      {"code", [&] { g.setRow(1); }, {}, 1, col::Department},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    heard.clear();
    s.act();
    EXPECT_EQ(heard, s.heard);
    EXPECT_EQ(std::make_pair(g.Row(), g.Col()), std::make_pair(s.row, s.col));
    EXPECT_EQ(view.currentIndex(), g.model().index(s.row - 1, s.col)) << "the highlight is the grid's cell";
    const QModelIndexList selected = view.selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1) << "the cell, not its line";
    EXPECT_EQ(selected.front(), view.currentIndex());
  }
}

TEST(RequestGridView, ShowsTheGridsCellsAndWidensAPriceColumnForItsAmounts) {
  RequestGrid g;
  g.Initialize_PackageGrid(requests::Screen::OutPatient);
  requests::forms::RequestGridView view(g);
  view.resize(900, 300);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_EQ(view.QTableView::model()->headerData(col::Particular, Qt::Horizontal).toString(), QStringLiteral("Particular"));
  EXPECT_TRUE(view.isColumnHidden(col::InventoryCode)) << "a column of width 0";
  QSignalSpy reset(&g.model(), &QAbstractItemModel::modelReset);
  const int before = view.columnWidth(col::Amount);
  g.setMoney(1, col::Amount, vb::Money::parse(QStringLiteral("12345678901.25")));
  EXPECT_EQ(reset.count(), 0) << "a cell changed is no new table";
  const QString shown = view.QTableView::model()->index(0, col::Amount).data().toString();
  EXPECT_EQ(shown, QStringLiteral("12,345,678,901.25"));
  EXPECT_GE(view.columnWidth(col::Amount), view.fontMetrics().horizontalAdvance(shown));
  EXPECT_GE(view.columnWidth(col::Amount), before) << "never narrowed";
  EXPECT_TRUE(view.QTableView::model()->index(0, col::Amount).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
}
