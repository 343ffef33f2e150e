#pragma once
// The ways out of a cell being typed in, shared by the tables of every grid
// that edits codes (the request lines of the charge entry, the in-patient
// request, the receivable entry and the assessment; the ward items; the
// clinical request grid). One rule holds on all of them: Enter, or the
// screen's Save (Accept on the clinical grid) over the open cell, settles
// what was typed; any other way puts the cell's own value back; a new
// department, taken by Enter or left open at Save, takes the line's item
// away, and the Save then names the line and stores nothing. A code the grid
// refuses (the code of another line) changes nothing once the cell is left.

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

#include "support/screendriving.h"

namespace testsupport {

enum class CellWay {
  Enter,
  ScreenSave,  // the screen's Save or Accept, clicked with the cell still open
  Down,
  Up,
  PageDown,
  PageUp,
  Tab,
  ShiftTab,
  Escape,
  ClickAnotherLine,
  NewDepartment,  // the line's department retyped and taken by Enter
  NewDepartmentThenSave,  // the line's department retyped, the screen's Save clicked over it
  RefusedCode,    // the code of another line typed, refused by Enter, the cell left by Esc
};

enum class CellOutcome {
  Taken,        // the typing is the line's, looked up and priced
  PutBack,      // the line keeps its own value
  ItemTakenOff,  // the line lost its item: the Save names the line and stores nothing
};

struct CellWayCase {
  const char* name;
  CellWay way;
  CellOutcome outcome;
  // The way goes through the line's department: none on a grid without one.
  bool throughDepartment() const { return way == CellWay::NewDepartment || way == CellWay::NewDepartmentThenSave; }
};

inline const std::vector<CellWayCase>& cellWays() {
  static const std::vector<CellWayCase> ways = {
      {"Enter", CellWay::Enter, CellOutcome::Taken},
      {"the screen's Save", CellWay::ScreenSave, CellOutcome::Taken},
      {"Down", CellWay::Down, CellOutcome::PutBack},
      {"Up", CellWay::Up, CellOutcome::PutBack},
      {"Page Down", CellWay::PageDown, CellOutcome::PutBack},
      {"Page Up", CellWay::PageUp, CellOutcome::PutBack},
      {"Tab", CellWay::Tab, CellOutcome::PutBack},
      {"Shift+Tab", CellWay::ShiftTab, CellOutcome::PutBack},
      {"Escape", CellWay::Escape, CellOutcome::PutBack},
      {"a click on another line", CellWay::ClickAnotherLine, CellOutcome::PutBack},
      {"a new department and Enter", CellWay::NewDepartment, CellOutcome::ItemTakenOff},
      {"a new department, then Save", CellWay::NewDepartmentThenSave, CellOutcome::ItemTakenOff},
      {"a refused code, then Esc", CellWay::RefusedCode, CellOutcome::PutBack},
  };
  return ways;
}

// Presses the way's key in the open editor; false for the ways that are no
// key in it (Save, a click, a department), which the grid's table does.
inline bool pressCellWay(CellWay way, QWidget* editor) {
  switch (way) {
    case CellWay::Enter: QTest::keyClick(editor, Qt::Key_Return); return true;
    case CellWay::Down: QTest::keyClick(editor, Qt::Key_Down); return true;
    case CellWay::Up: QTest::keyClick(editor, Qt::Key_Up); return true;
    case CellWay::PageDown: QTest::keyClick(editor, Qt::Key_PageDown); return true;
    case CellWay::PageUp: QTest::keyClick(editor, Qt::Key_PageUp); return true;
    case CellWay::Tab: QTest::keyClick(editor, Qt::Key_Tab); return true;
    case CellWay::ShiftTab: QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier); return true;
    case CellWay::Escape: QTest::keyClick(editor, Qt::Key_Escape); return true;
    default: return false;
  }
}

// Where a request-line grid's ways out that are no key in the editor act:
// the click lands on another line, the new department is typed over the
// edited line's own.
struct LineCells {
  int line;              // the line being edited (model row)
  int otherLine;         // the line a click goes to
  int departmentColumn;  // the column clicked on it; on a grid without departments any other column
  const char* newDepartment = "xr";
};

// Leaves the editor of a request-line grid the case's way: its key, a click
// on another line's department, the line's department retyped and taken by
// Enter (or left open for the Save), or Enter refusing the code and Esc. The
// screen's Save is the caller's.
inline void leaveLineCell(CellWay way, QLineEdit* editor, QTableView* grid, const LineCells& at) {
  if (pressCellWay(way, editor)) return;
  if (way == CellWay::ClickAnotherLine) clickGridCell(grid, at.otherLine, at.departmentColumn);
  if (way == CellWay::NewDepartment || way == CellWay::NewDepartmentThenSave) {
    clickGridCell(grid, at.line, at.departmentColumn);
    QTest::keyClicks(editor, QLatin1String(at.newDepartment));
    if (way == CellWay::NewDepartment) QTest::keyClick(editor, Qt::Key_Return);
  }
  if (way == CellWay::RefusedCode) {
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Escape);
  }
}

// A line's code retyped and left the case's way: the code cell of the line
// clicked, `typed` (for a refused code the other line's code) over all of
// it, the cell left; left a way that puts it back, the cell shows the line's
// own code again.
inline void retypeAndLeave(const CellWayCase& k, QLineEdit* editor, QTableView* grid, const LineCells& at, int codeColumn,
                           const QString& typed, const QString& own) {
  const QString refused = cellOf(grid, at.otherLine, codeColumn);
  ASSERT_NO_FATAL_FAILURE(clickGridCell(grid, at.line, codeColumn));
  ASSERT_TRUE(editor->isVisible());
  editor->selectAll();
  QTest::keyClicks(editor, k.way == CellWay::RefusedCode ? refused : typed);
  // The typing is the editor's until a step takes it: the line shows its own.
  EXPECT_EQ(cellOf(grid, at.line, codeColumn), own) << "the line holds the typing";
  leaveLineCell(k.way, editor, grid, at);
  // Esc means one thing on every grid: the cell put back, the editor closed.
  if (k.way == CellWay::Escape || k.way == CellWay::RefusedCode) {
    EXPECT_FALSE(editor->isVisible()) << "Esc closes the editor";
  }
  if (k.outcome == CellOutcome::PutBack) {
    EXPECT_EQ(cellOf(grid, at.line, codeColumn), own) << "the cell shows the line's own code again";
  }
}

// Two more ways out of a request line's cell, where the line's own rule
// decides: the line's department retyped and the screen's Save pressed over
// it (the line loses its item, and the save stops naming the line: nothing is
// dropped unsaid), and a code that is already on another line retyped and
// taken by Enter (refused: the line keeps its code at its price).
enum class LineRuleWay { DepartmentThenSave, RefusedCode };

struct LineRuleCase {
  const char* name;
  LineRuleWay way;
};

inline const std::vector<LineRuleCase>& lineRuleWays() {
  static const std::vector<LineRuleCase> ways = {
      {"department, then Save", LineRuleWay::DepartmentThenSave},
      {"a refused code", LineRuleWay::RefusedCode},
  };
  return ways;
}

// Takes the case's way on the line at.line: its department cell clicked and
// at.newDepartment typed (the Save is the caller's), or its code cell clicked
// and `onAnotherLine` typed and entered.
inline void takeLineRuleWay(const LineRuleCase& k, QLineEdit* editor, QTableView* grid, const LineCells& at, int codeColumn,
                            const QString& onAnotherLine) {
  const bool department = k.way == LineRuleWay::DepartmentThenSave;
  ASSERT_NO_FATAL_FAILURE(clickGridCell(grid, at.line, department ? at.departmentColumn : codeColumn));
  ASSERT_TRUE(editor->isVisible());
  editor->selectAll();
  QTest::keyClicks(editor, department ? QString::fromLatin1(at.newDepartment) : onAnotherLine);
  if (!department) QTest::keyClick(editor, Qt::Key_Return);
}

}  // namespace testsupport
