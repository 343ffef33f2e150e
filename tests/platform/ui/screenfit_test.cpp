// A window whose list runs wider than the window opens wide enough to show
// every column whole, its last (an amount) included, and never wider than
// the screen's free area; a window wide enough already keeps its width.
#include "platform/ui/screenfit.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

TEST(ScreenFit, AWindowWidensUntilItsListShowsTheLastColumnWhole) {
  const int free = QGuiApplication::primaryScreen()->availableGeometry().width() - ui::kWindowFrameRoom / 2;
  const struct {
    const char* what;
    int columnWidth;  // each of four columns, one of them hidden
    int opening;      // the window's width before
    bool whole;       // the last column then shows whole
  } cases[] = {{"a list wider than the window", free / 5, free / 2, true},
               {"a window wide enough already", 60, free - 10, true},
               {"a list wider than the screen", free, 300, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* list = new QTableView(&window);
    layout->addWidget(list);
    QStandardItemModel model(3, 4);
    list->setModel(&model);
    for (int col = 0; col < 4; ++col) list->setColumnWidth(col, c.columnWidth);
    list->setColumnHidden(1, true);
    window.resize(c.opening, 300);
    ui::widenToShowColumns(window, *list);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_LE(window.width(), free) << "never past the screen";
    EXPECT_GE(window.width(), std::min(c.opening, free)) << "never narrower than it opened";
    const int lastRight = list->columnViewportPosition(3) + list->columnWidth(3);
    EXPECT_EQ(lastRight <= list->viewport()->width(), c.whole) << lastRight << " in " << list->viewport()->width();
  }
}
