// The entry grid raises the old grid's events at the moments its handlers
// rely on: a cell change while typing (the cell still old), an after-edit
// with the value in the cell, a key press before the grid acts on the key,
// and an enter-cell after a handler moved the cursor; the cursor is the
// model's whatever moves it, and the view keeps no copy of the cells.
#include "platform/ui/entrygrid.h"
#include "support/qtprinters.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

struct Grid {
  ui::EntryGrid grid;
  ui::EntryGridModel& m = grid.model();
  QStringList events;

  Grid() {
    m.setRowCount(3);
    m.SetCellText(0, 1, QStringLiteral("Dept."));
    m.SetColumnStyle(1, 1, ui::EntryGridModel::kStyleCode, QString());
    m.SetColumnStyle(1, 4, ui::EntryGridModel::kStyleList, QStringLiteral("ROUTINE\r\nSTAT\r\n"));
    m.SetColumnFormat(6, ui::EntryGridModel::kFormatNumber);
    m.LockColumn(3);
    QObject::connect(&grid, &ui::EntryGrid::EnterCell,
                     [this] { events << QStringLiteral("enter %1,%2").arg(m.CurrentRow()).arg(m.CurrentCol()); });
    QObject::connect(&grid, &ui::EntryGrid::CellChange, [this] {
      events << QStringLiteral("change %1 cell=%2").arg(m.EditText(), m.GetCellText(m.CurrentRow(), m.CurrentCol()));
    });
    QObject::connect(&grid, &ui::EntryGrid::AfterEdit,
                     [this] { events << QStringLiteral("after %1").arg(m.GetCellText(m.CurrentRow(), m.CurrentCol())); });
    grid.resize(900, 300);
    grid.show();
    QApplication::processEvents();
  }
  QWidget* editor() {
    for (QLineEdit* e : grid.viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) return e;
    return nullptr;
  }
  // Types as the user does: the first key opens the editor, the rest go to it.
  void type(const QString& text) {
    QTest::keyClicks(&grid, text.left(1));
    if (text.size() > 1) QTest::keyClicks(editor(), text.mid(1));
  }
  // Enter commits once the editor has had the key (a queued step).
  void commit() {
    QTest::keyClick(editor(), Qt::Key_Return);
    QApplication::processEvents();
  }
};

}  // namespace

TEST(EntryGridModel, CellsCursorTotalsAndSettings) {
  ui::EntryGridModel m;
  EXPECT_EQ(m.RowCount(), 2);
  EXPECT_EQ(m.CurrentRow(), 1);
  m.setRowCount(4);
  for (auto [r, v] : {std::pair{1, "1,250.50"}, std::pair{2, "x"}, std::pair{3, "0.25"}}) m.SetCellText(r, 7, QString::fromLatin1(v));
  EXPECT_EQ(m.ColumnTotal(7, 1, 3), vb::Money::parse(QStringLiteral("1250.75")).value());
  EXPECT_EQ(m.ColumnTotal(7, 2, 3), vb::Money::parse(QStringLiteral("0.25")).value());
  EXPECT_EQ(m.GetCellText(9, 9), "");
  m.SetCellText(9, 9, QStringLiteral("ignored"));
  EXPECT_FALSE(m.takeCursorMoved());
  m.setCurrentCol(4);
  EXPECT_TRUE(m.takeCursorMoved());
  EXPECT_FALSE(m.takeCursorMoved());
  m.setCurrentCol(4);
  EXPECT_TRUE(m.takeCursorMoved()) << "writing the cursor raises an entry even on the same cell";
  m.SetColumnWidths({100, 0});
  EXPECT_EQ(m.ColumnWidth(1), 0);
  EXPECT_EQ(m.ColumnWidth(2), 1000);
}

TEST(EntryGrid, TypingRaisesCellChangeWhileTheCellIsOldThenAfterEditWithTheValueIn) {
  Grid t;
  t.m.SetCellText(1, 2, QStringLiteral("OLD"));
  t.grid.setCurrentIndex(t.m.index(0, 2));
  t.events.clear();
  t.grid.setFocus();
  t.type(QStringLiteral("ab"));
  ASSERT_NE(t.editor(), nullptr);
  t.commit();
  EXPECT_EQ(t.events, (QStringList{"change a cell=OLD", "change ab cell=OLD", "after ab"}));
  EXPECT_EQ(t.m.GetCellText(1, 2), "ab");
}

TEST(EntryGrid, ACodeColumnUpperCasesAndALockedColumnTakesNoTyping) {
  Grid t;
  t.grid.setCurrentIndex(t.m.index(0, 1));
  t.type(QStringLiteral("ey"));
  t.commit();
  EXPECT_EQ(t.m.GetCellText(1, 1), "EY");

  t.grid.setCurrentIndex(t.m.index(0, 3));
  t.events.clear();
  QTest::keyClicks(&t.grid, "zz");
  QApplication::processEvents();
  EXPECT_TRUE(t.m.GetCellText(1, 3).isEmpty());
  EXPECT_FALSE(t.events.contains(QStringLiteral("after zz")));
}

TEST(EntryGrid, AKeyHandlerMayDropOrChangeTheKeyAndEnterOnACellIsItsOwn) {
  Grid t;
  QList<int> seen;
  QObject::connect(&t.grid, &ui::EntryGrid::KeyPress, [&](int& key) {
    seen << key;
    if (key == 'x') key = 0;
    if (key == 'a') key = 'b';
  });
  t.grid.setCurrentIndex(t.m.index(0, 2));
  QTest::keyClick(&t.grid, Qt::Key_Return);
  EXPECT_EQ(seen, (QList<int>{13}));
  EXPECT_EQ(t.editor(), nullptr) << "Enter on a cell is the handler's, it opens no editor";
  QTest::keyClicks(&t.grid, "a");
  QWidget* edit = t.editor();
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, "xa");
  t.commit();
  EXPECT_EQ(seen, (QList<int>{13, 'a', 'x', 'a'}));
  EXPECT_EQ(t.m.GetCellText(1, 2), "bb");
}

// Handlers that act on Enter ask whether Enter committed the edit: only the
// Enter key does, not a commit made because the current row moved under an
// open editor (Qt gives that one the same hint as Enter), a key, a click or Tab.
TEST(EntryGrid, OnlyTheEnterKeyCommitsByEnter) {
  const struct {
    const char* way;
    std::function<void(Grid&)> leave;
    bool byEnter;
  } ways[] = {
      {"Enter", [](Grid& t) { t.commit(); }, true},
      {"Down", [](Grid& t) { QTest::keyClick(t.editor(), Qt::Key_Down); QApplication::processEvents(); }, false},
      {"a click on another row",
       [](Grid& t) {
         QTest::mouseClick(t.grid.viewport(), Qt::LeftButton, {}, t.grid.visualRect(t.m.index(1, 2)).center());
         QApplication::processEvents();
       },
       false},
      {"the current row moved by code", [](Grid& t) { t.grid.setCurrentIndex(t.m.index(1, 2)); QApplication::processEvents(); }, false},
      {"Tab", [](Grid& t) { QTest::keyClick(t.editor(), Qt::Key_Tab); QApplication::processEvents(); }, false},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    Grid t;
    std::vector<bool> seen;
    QObject::connect(&t.grid, &ui::EntryGrid::AfterEdit, [&] { seen.push_back(t.grid.committedByEnter()); });
    t.grid.setCurrentIndex(t.m.index(0, 2));
    t.grid.setFocus();
    t.type(QStringLiteral("ab"));
    ASSERT_NE(t.editor(), nullptr);
    w.leave(t);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), w.byEnter);
  }
}

TEST(EntryGrid, AHandlerThatMovesTheCursorGetsTheEnterCellAfterItReturns) {
  Grid t;
  bool moved = false;
  QObject::connect(&t.grid, &ui::EntryGrid::AfterEdit, [&] {
    if (moved) return;
    moved = true;
    t.m.setCurrentCol(4);
    t.events << QStringLiteral("handler done");
  });
  t.grid.setCurrentIndex(t.m.index(0, 1));
  t.events.clear();
  t.type(QStringLiteral("e"));
  t.commit();
  EXPECT_EQ(t.events, (QStringList{"change E cell=", "after E", "handler done", "enter 1,4"}));
  EXPECT_EQ(t.grid.currentIndex().column(), 4);

  // The user moving the cursor raises it as well.
  t.events.clear();
  t.grid.setCurrentIndex(t.m.index(1, 2));
  EXPECT_EQ(t.events, (QStringList{"enter 2,2"}));
}

TEST(EntryGrid, AListColumnEditsWithItsChoices) {
  Grid t;
  t.grid.setCurrentIndex(t.m.index(0, 4));
  QTest::keyClick(&t.grid, Qt::Key_F2);
  auto* box = t.grid.viewport()->findChild<QComboBox*>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->count(), 2);
  EXPECT_EQ(box->itemText(1), "STAT");
  t.events.clear();
  box->setCurrentIndex(1);
  QTest::keyClick(box, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(t.events.first(), "change STAT cell=");
  EXPECT_EQ(t.m.GetCellText(1, 4), "STAT");
}

TEST(EntryGrid, TheCursorIsTheModelsWhateverMovesItAndTheViewHoldsNoCopy) {
  Grid t;
  t.grid.setCurrentIndex(t.m.index(0, 1));
  int clicks = 0;
  QObject::connect(&t.grid, &ui::EntryGrid::Click, [&] { ++clicks; });
  struct Step {
    const char* what;
    std::function<void()> act;
    int row, col;
    QStringList events;
  };
  const std::vector<Step> steps{
      {"Right", [&] { QTest::keyClick(&t.grid, Qt::Key_Right); }, 1, 2, {"enter 1,2"}},
      {"Down", [&] { QTest::keyClick(&t.grid, Qt::Key_Down); }, 2, 2, {"enter 2,2"}},
      {"a click",
       [&] { QTest::mouseClick(t.grid.viewport(), Qt::LeftButton, {}, t.grid.visualRect(t.m.index(0, 5)).center()); },
       1,
       5,
       {"enter 1,5"}},
      // A handler's move is quiet until the grid settles, but shows at once.
      {"a handler's move", [&] { t.m.setCurrentCol(2); }, 1, 2, {}},
      {"settled", [&] { t.grid.settle(); }, 1, 2, {"enter 1,2"}},
      {"settled again", [&] { t.grid.settle(); }, 1, 2, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    t.events.clear();
    s.act();
    EXPECT_EQ(std::make_pair(t.m.CurrentRow(), t.m.CurrentCol()), std::make_pair(s.row, s.col));
    EXPECT_EQ(t.grid.currentIndex(), t.m.index(s.row - 1, s.col)) << "the view's cursor is the model's";
    EXPECT_EQ(t.events, s.events);
  }
  EXPECT_EQ(clicks, 1);

  // A cell written is one change of that cell; the view reads the model.
  QSignalSpy changed(&t.m, &QAbstractItemModel::dataChanged);
  QSignalSpy reset(&t.m, &QAbstractItemModel::modelReset);
  t.m.SetCellText(2, 3, QStringLiteral("CBC"));
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), t.m.index(1, 3));
  EXPECT_EQ(t.grid.QTableView::model()->index(1, 3).data().toString(), QStringLiteral("CBC"));
  EXPECT_EQ(reset.count(), 0);
  // A locked column's cells cannot be typed into; the others can.
  EXPECT_FALSE(t.m.flags(t.m.index(0, 3)) & Qt::ItemIsEditable);
  EXPECT_TRUE(t.m.flags(t.m.index(0, 2)) & Qt::ItemIsEditable);
  EXPECT_EQ(t.grid.QTableView::model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Dept."));
}
