#pragma once
// A grid of lines on screen (the request screens' grdPackage, the ward item
// screens' mshflexEntry): a table view of a RequestGrid's model, sharing its
// selection model, so the highlighted cell is always the grid's current cell.
// It is never edited in place: the screen's floating editors are placed over
// its cells (editorRect). The user moves nothing by himself: a click, or a
// key that moves the cursor, is handed to the screen as a click on the cell
// it goes to (setCellClicked), whose entry rules move the grid's cell; any
// other key goes to the screen (setKeyDown).

#include "requests/requestgrid.h"

#include <QPersistentModelIndex>
#include <QTableView>
#include <functional>
#include <limits>
#include <vector>

namespace requests::forms {

class RequestGridView : public QTableView {
  Q_OBJECT
public:
  RequestGridView(RequestGrid& grid, QWidget* parent = nullptr, const QString& objectName = QStringLiteral("grdPackage"));

  RequestGrid& lines() { return m_grid; }
  // Where an editor covers the cell (row, column) of the grid, in the
  // coordinates of the view's viewport (the editors' parent).
  QRect editorRect(int row, int column);

  // The user clicked the cell (row, column) of the grid, or moved to it by key.
  void setCellClicked(std::function<void(int row, int column)> clicked) { m_clicked = std::move(clicked); }
  // A key went down in the grid (old key code; 0 from the handler drops it).
  void setKeyDown(std::function<void(int& keyCode, int shift)> keyDown) { m_keyDown = std::move(keyDown); }
  // Typing (or Enter) on the grid itself, no editor open (after Escape, a
  // click on a closed column, Tab back into the grid): open the current
  // cell's editor and answer it, focused (nullptr: the cell takes no typing).
  // A typed key then goes on to that editor, so nothing typed fast is lost.
  void setOpenEditor(std::function<QWidget*()> open) { m_openEditor = std::move(open); }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  // Widens a price or amount column, never narrows it, so every value of the
  // rows firstRow to lastRow (grid rows; all by default) shows whole.
  void fitValueColumn(int column, int firstRow = 1, int lastRow = std::numeric_limits<int>::max());

  RequestGrid& m_grid;
  QPersistentModelIndex m_pressed;
  std::function<void(int, int)> m_clicked;
  std::function<void(int&, int)> m_keyDown;
  std::function<QWidget*()> m_openEditor;
};

// The old key code of a Qt key (Enter 13, Escape 27, arrows, F1-F12, letters
// and digits as their upper-case character), 0 for keys it has none for.
int oldKeyCode(const QKeyEvent* event);
// The old Shift argument of a key's modifiers (1 Shift, 2 Ctrl, 4 Alt).
int oldShift(const QKeyEvent* event);

// The rule of a cell being typed in, on every grid that edits codes (the
// request lines, the ward items, the clinical request grid): Enter, or the
// screen's Save or Accept over the open cell, settles what was typed (looked
// up, priced, or refused with the screen left open); any other way out puts
// the cell's own value back. These are the keys of an open cell's editor:
// the old key code it goes down with, Page Up and Page Down moving one line
// as Up and Down do (the grid's own paging would leave the cell behind the
// editor's back, dropping what was typed).
int cellKeyCode(const QKeyEvent* event);
// Tab and Shift+Tab leave the cell (and the grid) for the next or previous
// field: the cell is put back.
bool leavesByTab(const QKeyEvent* event);

}  // namespace requests::forms
