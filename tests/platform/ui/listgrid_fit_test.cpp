// A list is read whole: each column as wide as its longest value, the window
// it is part of widened within the screen to show every column, and where
// the screen has no room left, the columns widened for their values give
// back, never a caption cut nor a column out of sight. A list shown as a
// panel of another window leaves that window as it is.
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/screenfit.h"
#include "support/listfit.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A window holding a list of three columns laid out for short values (1000
// twips each) and a blank fixed first column.
struct FittingListWindow {
  QDialog window;
  ui::ListGrid* list;
  explicit FittingListWindow(int width) {
    window.setObjectName(QStringLiteral("frmListWindow"));
    auto* layout = new QVBoxLayout(&window);
    list = new ui::ListGrid(&window, QStringLiteral("grdTable"));
    layout->addWidget(list);
    ui::setFormatString(list, QStringLiteral(" |Name|Company|Date"));
    ui::setColumnWidthsTwips(list, {100, 1000, 1000, 1000});
    window.resize(width, 300);
  }
  void load(const std::vector<QStringList>& rows) {
    ui::setCells(list, rows);
    QApplication::processEvents();
  }
  void show() {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
  }
};

const std::vector<QStringList> kDemoRows{
    {QString(), QStringLiteral("DELA CRUZ, MARIA REYES"), QStringLiteral("VETERANS ASSISTANCE HEALTH PLAN"), QStringLiteral("12/17/2026 11:45:02 AM")},
    {QString(), QStringLiteral("TAN, WILLIAM GO"), QStringLiteral("CASH / PERSONAL ACCOUNT"), QStringLiteral("06/04/2026 11:45:02 AM")},
};

int freeWidth() { return QGuiApplication::primaryScreen()->availableGeometry().width() - ui::kWindowFrameRoom / 2; }

}  // namespace

TEST(ListGridFit, EveryColumnReadsWholeAndTheWindowWidensOnlyAsFarAsTheScreen) {
  listtest::assertDepartmentScreen();
  const struct {
    const char* name;
    int opening;  // the window's width before it shows
    bool loadedFirst;
  } cases[] = {{"loaded, then shown in a narrow window", 300, true},
               {"shown in a narrow window, then loaded", 300, false},
               {"a window wide enough already", 1000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FittingListWindow w(c.opening);
    if (c.loadedFirst) w.load(kDemoRows);
    w.show();
    if (!c.loadedFirst) w.load(kDemoRows);
    listtest::expectReadWhole(*w.list);
    EXPECT_LE(w.window.width(), freeWidth());
    EXPECT_EQ(w.window.width() == c.opening, c.opening == 1000) << "widened only when the list needed it: " << w.window.width();
    EXPECT_TRUE(w.window.screen()->availableGeometry().contains(w.window.frameGeometry()));
  }
}

TEST(ListGridFit, AListWiderThanTheScreenKeepsEveryCaptionAndColumnInSight) {
  listtest::assertDepartmentScreen();
  FittingListWindow w(300);
  w.show();
  // A company's name longer than the screen is wide.
  const QString longest = QStringLiteral("PACIFIC SHIPPING CORP. ").repeated(12);
  w.load({{QString(), QStringLiteral("TAN, WILLIAM GO"), longest, QStringLiteral("06/04/2026 11:45:02 AM")}});
  EXPECT_EQ(w.window.width(), freeWidth()) << "as wide as the screen lets it";
  const QHeaderView& header = *w.list->horizontalHeader();
  for (int c = 1; c <= 3; ++c) {
    SCOPED_TRACE(c);
    EXPECT_LE(header.sectionViewportPosition(c) + w.list->columnWidth(c), w.list->viewport()->width()) << "in sight";
    EXPECT_GE(w.list->columnWidth(c), header.sectionSizeHint(c)) << "caption whole";
  }
  // The name and the date still read whole; the company gives the room.
  for (int c : {1, 3}) EXPECT_GE(w.list->columnWidth(c), listtest::cellNeeds(*w.list, w.list->grid().index(0, c))) << c;
  EXPECT_LT(w.list->columnWidth(2), listtest::cellNeeds(*w.list, w.list->grid().index(0, 2)));
  // Another search with short values reads whole, the columns measured anew.
  w.load({{QString(), QStringLiteral("TAN, WILLIAM GO"), QStringLiteral("CASH / PERSONAL ACCOUNT"), QStringLiteral("06/04/2026")}});
  listtest::expectReadWhole(*w.list);
  EXPECT_LT(w.list->columnWidth(2), 2 * listtest::cellNeeds(*w.list, w.list->grid().index(0, 2))) << "narrowed to the new values";
}

TEST(ListGridFit, AListShownAsAPanelOfAnotherWindowLeavesThatWindowsWidth) {
  listtest::assertDepartmentScreen();
  QWidget host;
  host.resize(500, 400);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  // A list dialog standing inside the host window, as a panel does.
  auto* panel = new QDialog(&host);
  panel->setWindowFlags(Qt::Widget);
  auto* layout = new QVBoxLayout(panel);
  auto* list = new ui::ListGrid(panel, QStringLiteral("grdTable"));
  layout->addWidget(list);
  ui::setFormatString(list, QStringLiteral(" |Name|Company|Date"));
  panel->setGeometry(10, 10, 300, 200);
  panel->show();
  ui::setCells(list, kDemoRows);
  QApplication::processEvents();
  EXPECT_EQ(host.width(), 500);
}
