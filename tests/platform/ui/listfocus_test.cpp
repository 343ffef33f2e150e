// Every kind of list the screens build, between a search box and a button:
// Tab passes through a list as through any control and moves no row; a list
// taking the focus shows its current row highlighted; Enter chooses only a
// row the user sees highlighted.

#include "platform/ui/flexgrid.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listscreen.h"
#include "platform/ui/searchlist.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace listfocus {

constexpr int kRows = 4;

// A window holding a search box, a list of kRows rows and a button, in that
// order; each row the list chose (Enter or a double click) is noted.
struct ListWindow {
  QWidget window;
  QLineEdit* box = nullptr;
  QAbstractItemView* list = nullptr;
  QPushButton* after = nullptr;
  std::unique_ptr<ui::FlexGridModel> cells;  // the flex grid's, which does not own it
  std::vector<int> chosen;

  void finish(QAbstractItemView* made, QVBoxLayout* layout) {
    list = made;
    layout->addWidget(list);
    after = new QPushButton(QStringLiteral("&Print"), &window);
    layout->addWidget(after);
    // The rows are the empty box's search.
    ui::stepListFromBox(box, list, {[] {}, [] { return QString(); }});
    QObject::connect(list, &QAbstractItemView::doubleClicked, [this](const QModelIndex& at) { chosen.push_back(at.row()); });
    window.show();
    window.activateWindow();
  }
  QVBoxLayout* begin() {
    auto* layout = new QVBoxLayout(&window);
    box = ui::makeSearchBox(&window);
    layout->addWidget(box);
    return layout;
  }
  int highlighted() const {
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.front().row() : -1;
  }
  int current() const { return list->currentIndex().isValid() ? list->currentIndex().row() : -1; }
  // The focus going from the box into the list by Tab.
  void tabIn() {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);
  }
};

std::vector<QStringList> someRows() {
  std::vector<QStringList> rows;
  for (int r = 0; r < kRows; ++r) rows.push_back({QString(), QStringLiteral("H%1").arg(r), QStringLiteral("NAME %1").arg(r)});
  return rows;
}

// Each kind of list, loaded without a current row, as a search leaves it.
struct ListKind {
  const char* what;
  std::function<void(ListWindow&)> make;
};

const ListKind kListKinds[] = {
    {"a patient list with Select",
     [](ListWindow& w) {
       QVBoxLayout* layout = w.begin();
       const ui::PatientListFrame frame = ui::addPatientListFrame(&w.window, layout);
       frame.grid->setColumnCount(3);
       ui::setCells(frame.grid, someRows());
       w.finish(frame.grid, layout);
     }},
    {"a list of lines",
     [](ListWindow& w) {
       QVBoxLayout* layout = w.begin();
       const ui::ListColumn columns[] = {{"", 0}, {"HOSPITAL #", 1500}, {"PATIENT NAME", 3000}};
       ui::ListGrid* lines = ui::makeListGrid(&w.window, QStringLiteral("lvwList"), columns);
       ui::setCells(lines, someRows());
       w.finish(lines, layout);
     }},
    {"a code pick list",
     [](ListWindow& w) {
       QVBoxLayout* layout = w.begin();
       auto* grid = new ui::ListGrid(&w.window, QStringLiteral("grdList"));
       ui::setFormatString(grid, QStringLiteral(" | Code | Description "));
       ui::setCells(grid, someRows());
       ui::enterDoubleClicks(grid);
       w.finish(grid, layout);
     }},
    {"a flex grid list",
     [](ListWindow& w) {
       QVBoxLayout* layout = w.begin();
       w.cells = std::make_unique<ui::FlexGridModel>(1, 3);
       w.cells->setFormatString(QStringLiteral(" |<Code|<Description"));
       QList<QStringList> rows;
       for (const QStringList& r : someRows()) rows << r;
       w.cells->appendRows(rows);
       auto* grid = new ui::FlexGrid(*w.cells, &w.window, QStringLiteral("mshflexList"));
       ui::enterDoubleClicks(grid);
       w.finish(grid, layout);
     }},
};

}  // namespace listfocus

using namespace listfocus;

TEST(ListFocus, TabPassesThroughEveryListAndMovesNoRow) {
  for (const ListKind& kind : kListKinds) {
    SCOPED_TRACE(kind.what);
    ListWindow w;
    kind.make(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    w.tabIn();
    QTest::keyClick(w.list, Qt::Key_Down);
    ASSERT_EQ(w.current(), 1);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i == 0 ? "Tab" : "Tab again, from the list entered backwards");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      // The next control: the list's own Select, or the button after it.
      EXPECT_NE(QApplication::focusWidget(), w.list);
      EXPECT_TRUE(qobject_cast<QPushButton*>(QApplication::focusWidget()));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      EXPECT_EQ(QApplication::focusWidget(), w.list);
      EXPECT_EQ(w.current(), 1);
      EXPECT_EQ(w.highlighted(), 1);
    }
    QTest::keyClick(w.list, Qt::Key_Return);
    EXPECT_EQ(w.chosen, std::vector<int>{1});
  }
}

TEST(ListFocus, AListTakingTheFocusShowsItsCurrentRowAndEnterTakesThatRow) {
  const struct Entry {
    const char* what;
    std::function<void(ListWindow&)> enter;
    int row;
  } entries[] = {
      {"Tab from the box", [](ListWindow& w) { w.tabIn(); }, 0},
      {"Down in the box",
       [](ListWindow& w) {
         w.box->setFocus();
         QTest::keyClick(w.box, Qt::Key_Down);
       },
       0},
      {"Tab in after code made the third row current",
       [](ListWindow& w) {
         w.list->setCurrentIndex(w.list->model()->index(2, 1));
         w.tabIn();
       },
       2},
      {"Tab in, out and in again after End",
       [](ListWindow& w) {
         w.tabIn();
         QTest::keyClick(w.list, Qt::Key_End);
         QTest::keyClick(w.list, Qt::Key_Tab);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
       },
       kRows - 1},
  };
  for (const ListKind& kind : kListKinds) {
    for (const Entry& e : entries) {
      SCOPED_TRACE(std::string(kind.what) + ": " + e.what);
      ListWindow w;
      kind.make(w);
      ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
      e.enter(w);
      ASSERT_EQ(QApplication::focusWidget(), w.list);
      EXPECT_EQ(w.current(), e.row);
      EXPECT_EQ(w.highlighted(), e.row) << "the row Enter takes is shown";
      QTest::keyClick(w.list, Qt::Key_Return);
      EXPECT_EQ(w.chosen, std::vector<int>{e.row});
    }
  }
}

// Ctrl with Space or a click leaves the current row highlighted, and Enter
// takes it; a row whose highlight went another way is not taken.
TEST(ListFocus, EnterTakesNoRowThatIsNotHighlighted) {
  const struct Way {
    const char* what;
    std::function<void(ListWindow&)> act;
    bool highlightStays;
  } ways[] = {
      // Qt's own lists would take the highlight away and leave the row current.
      {"Ctrl+Space on the current row", [](ListWindow& w) { QTest::keyClick(w.list, Qt::Key_Space, Qt::ControlModifier); }, true},
      {"Ctrl+click on the current row",
       [](ListWindow& w) {
         const QRect cell = w.list->visualRect(w.list->model()->index(1, 1));
         QTest::mouseClick(w.list->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
       },
       true},
      {"the highlight cleared by code", [](ListWindow& w) { w.list->selectionModel()->clearSelection(); }, false},
  };
  for (const ListKind& kind : kListKinds) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(kind.what) + ": " + way.what);
      ListWindow w;
      kind.make(w);
      ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
      w.tabIn();
      QTest::keyClick(w.list, Qt::Key_Down);
      ASSERT_EQ(w.current(), 1);
      way.act(w);
      ASSERT_EQ(w.current(), 1);
      EXPECT_EQ(w.list->selectionModel()->isSelected(w.list->currentIndex()), way.highlightStays);
      QTest::keyClick(w.list, Qt::Key_Return);
      EXPECT_EQ(w.chosen, way.highlightStays ? std::vector<int>{1} : std::vector<int>{});
    }
  }
}
