#include "requests/forms/requestgridview.h"

#include "platform/ui/gridview.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <optional>

namespace requests::forms {

int oldKeyCode(const QKeyEvent* event) {
  const int key = event->key();
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Space: return 32;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    default: break;
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  return 0;
}

int oldShift(const QKeyEvent* event) {
  int shift = 0;
  if (event->modifiers() & Qt::ShiftModifier) shift |= 1;
  if (event->modifiers() & Qt::ControlModifier) shift |= 2;
  if (event->modifiers() & Qt::AltModifier) shift |= 4;
  return shift;
}

RequestGridView::RequestGridView(RequestGrid& grid, QWidget* parent, const QString& objectName) : QTableView(parent), m_grid(grid) {
  setObjectName(objectName);
  ui::FlexGridModel& model = grid.model();
  // The old grids kept working columns one twip wide, out of sight; the
  // header's own minimum would show them as slivers with a cut caption. A
  // price, quantity or amount is never cut; a text keeps its column's width.
  ui::showGridModel(*this, model,
                    {.minPixels = 4, .fitsValues = [this](int column) { return m_grid.columnKind(column) != CellKind::Text; }});
  // Tab leaves the lines; cells are moved between by Enter and the arrows.
  setTabKeyNavigation(false);
}

QRect RequestGridView::editorRect(int row, int column) {
  const QModelIndex index = m_grid.model().index(row - 1, column);
  if (index.isValid()) scrollTo(index);
  return visualRect(index);
}

void RequestGridView::keyPressEvent(QKeyEvent* event) {
  int keyCode = oldKeyCode(event);
  if (keyCode != 0 && m_keyDown) {
    m_keyDown(keyCode, oldShift(event));
    if (keyCode == 0 || keyCode == 114) {
      event->accept();
      return;
    }
  }
  // A key that moves the cursor is a click on the cell it goes to: the
  // screen's entry rules move the grid's cell, leaving the one it was on.
  std::optional<CursorAction> action;
  switch (event->key()) {
    case Qt::Key_Up: action = MoveUp; break;
    case Qt::Key_Down: action = MoveDown; break;
    case Qt::Key_Left: action = MoveLeft; break;
    case Qt::Key_Right: action = MoveRight; break;
    case Qt::Key_PageUp: action = MovePageUp; break;
    case Qt::Key_PageDown: action = MovePageDown; break;
    case Qt::Key_Home: action = MoveHome; break;
    case Qt::Key_End: action = MoveEnd; break;
    default: break;
  }
  if (action) {
    QModelIndex to = moveCursor(*action, event->modifiers());
    // The fixed column (the line numbers) is no cell to type in: Home and
    // Left stop at the first column after it.
    const int first = m_grid.model().FixedCols();
    if (to.isValid() && to.column() < first) to = to.siblingAtColumn(first);
    if (to.isValid() && to != currentIndex() && m_clicked) m_clicked(to.row() + 1, to.column());
    event->accept();
    return;
  }
  // Nothing else moves the cell (no search by the typed letter): the window has it.
  event->ignore();
}

void RequestGridView::mousePressEvent(QMouseEvent* event) {
  m_pressed = event->button() == Qt::LeftButton ? QPersistentModelIndex(indexAt(event->position().toPoint())) : QPersistentModelIndex();
  event->accept();
}

void RequestGridView::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void RequestGridView::mouseReleaseEvent(QMouseEvent* event) {
  const QModelIndex at = indexAt(event->position().toPoint());
  const bool click = event->button() == Qt::LeftButton && at.isValid() && at == QModelIndex(m_pressed) &&
                     at.column() >= m_grid.model().FixedCols();
  m_pressed = QPersistentModelIndex();
  event->accept();
  if (click && m_clicked) m_clicked(at.row() + 1, at.column());
}

void RequestGridView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

}  // namespace requests::forms
