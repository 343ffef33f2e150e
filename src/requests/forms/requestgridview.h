#pragma once
// A grid of lines on screen (the request screens' grdPackage, the ward item
// screens' mshflexEntry): a table that shows a RequestGrid and follows its
// signals (layout, cells, current cell). It is never edited in place: the
// screen's floating editors are placed over its cells (editorRect). A click
// moves the grid's current cell and a key goes to the screen, which hands both
// to its entry rules.

#include "requests/requestgrid.h"

#include <QTableWidget>
#include <functional>

namespace requests::forms {

class RequestGridView : public QTableWidget {
  Q_OBJECT
public:
  RequestGridView(RequestGrid& grid, QWidget* parent = nullptr, const QString& objectName = QStringLiteral("grdPackage"));

  RequestGrid& lines() { return m_grid; }
  // Where an editor covers the cell (row, column) of the grid, in the
  // coordinates of the view's viewport (the editors' parent).
  QRect editorRect(int row, int column);

  // The user clicked the cell (row, column) of the grid.
  void setCellClicked(std::function<void(int row, int column)> clicked) { m_clicked = std::move(clicked); }
  // A key went down in the grid (old key code; 0 from the handler drops it).
  void setKeyDown(std::function<void(int& keyCode, int shift)> keyDown) { m_keyDown = std::move(keyDown); }

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void rebuild();
  void refreshCell(int row, int column);
  void showCurrent();

  RequestGrid& m_grid;
  bool m_syncing = false;
  std::function<void(int, int)> m_clicked;
  std::function<void(int&, int)> m_keyDown;
};

// The old key code of a Qt key (Enter 13, Escape 27, arrows, F1-F12, letters
// and digits as their upper-case character), 0 for keys it has none for.
int oldKeyCode(const QKeyEvent* event);
// The old Shift argument of a key's modifiers (1 Shift, 2 Ctrl, 4 Alt).
int oldShift(const QKeyEvent* event);

}  // namespace requests::forms
