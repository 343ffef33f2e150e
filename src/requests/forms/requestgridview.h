#pragma once
// A grid of lines on screen (the request screens' grdPackage, the ward item
// screens' mshflexEntry): a table view of a RequestGrid's model, sharing its
// selection model, so the highlighted cell is always the grid's current cell.
// It is never edited in place: the screen's floating editors are placed over
// its cells (editorRect). The user moves nothing by himself: a click, or a
// key that moves the cursor, is handed to the screen as a click on the cell
// it goes to (setCellClicked), whose entry rules move the grid's cell; any
// other key goes to the screen (setKeyDown). Typing on it, Enter and F3 are
// its cell editor's (ui::CellEditor).

#include "requests/requestgrid.h"

#include <QPersistentModelIndex>
#include <QTableView>
#include <functional>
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

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  RequestGrid& m_grid;
  QPersistentModelIndex m_pressed;
  std::function<void(int, int)> m_clicked;
  std::function<void(int&, int)> m_keyDown;
};

// The old key code of a Qt key (Enter 13, Escape 27, arrows, F1-F12, letters
// and digits as their upper-case character), 0 for keys it has none for.
int oldKeyCode(const QKeyEvent* event);
// The old Shift argument of a key's modifiers (1 Shift, 2 Ctrl, 4 Alt).
int oldShift(const QKeyEvent* event);

}  // namespace requests::forms
