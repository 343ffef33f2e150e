#include "requests/forms/requestgridview.h"

#include "platform/ui/grid.h"
#include "platform/ui/twips.h"

#include <QHeaderView>
#include <QKeyEvent>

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

RequestGridView::RequestGridView(RequestGrid& grid, QWidget* parent, const QString& objectName) : QTableWidget(parent), m_grid(grid) {
  setObjectName(objectName);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setVisible(false);
  // The old grids kept working columns one twip wide, out of sight; the
  // header's own minimum would show them as slivers with a cut caption.
  horizontalHeader()->setMinimumSectionSize(4);
  // Tab leaves the lines; cells are moved between by Enter and the arrows.
  setTabKeyNavigation(false);
  connect(&m_grid, &RequestGrid::layoutChanged, this, [this] { rebuild(); });
  connect(&m_grid, &RequestGrid::cellChanged, this, [this](int row, int column) { refreshCell(row, column); });
  connect(&m_grid, &RequestGrid::currentCellChanged, this, [this] { showCurrent(); });
  connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
    if (m_clicked) m_clicked(row + 1, column);
  });
  rebuild();
}

void RequestGridView::rebuild() {
  const bool wasSyncing = std::exchange(m_syncing, true);
  setColumnCount(m_grid.Cols());
  setRowCount(std::max(m_grid.Rows() - 1, 0));
  QStringList captions;
  for (int c = 0; c < m_grid.Cols(); ++c) captions << m_grid.TextMatrix(0, c);
  setHorizontalHeaderLabels(captions);
  for (int c = 0; c < m_grid.Cols(); ++c) {
    const int width = m_grid.ColWidth(c);
    setColumnHidden(c, width == 0);
    if (width > 0) setColumnWidth(c, std::max(ui::twipsToPixels(width), 4));
  }
  for (int r = 1; r < m_grid.Rows(); ++r)
    for (int c = 0; c < m_grid.Cols(); ++c) refreshCell(r, c);
  showCurrent();
  m_syncing = wasSyncing;
}

void RequestGridView::refreshCell(int row, int column) {
  if (row == 0) {
    setHorizontalHeaderItem(column, new QTableWidgetItem(m_grid.TextMatrix(0, column)));
    return;
  }
  if (row < 1 || row > rowCount() || column < 0 || column >= columnCount()) return;
  QTableWidgetItem* it = item(row - 1, column);
  if (!it) {
    it = new QTableWidgetItem;
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row - 1, column, it);
  }
  const QString text = m_grid.TextMatrix(row, column);
  it->setText(text);
  // A price or amount is never cut (a working column kept out of sight stays so).
  if (m_grid.columnKind(column) != CellKind::Text && m_grid.ColWidth(column) > 15) ui::fitColumnToCells(this, column);
  const Qt::Alignment horizontal = m_grid.ColumnAlignedLeft(column) ? Qt::AlignLeft : Qt::AlignRight;
  it->setTextAlignment(horizontal | Qt::AlignVCenter);
}

void RequestGridView::showCurrent() {
  const int row = m_grid.Row() - 1;
  if (row < 0 || row >= rowCount()) return;
  const bool wasSyncing = std::exchange(m_syncing, true);
  setCurrentCell(row, m_grid.Col());
  m_syncing = wasSyncing;
}

QRect RequestGridView::editorRect(int row, int column) {
  if (QTableWidgetItem* it = item(row - 1, column)) scrollToItem(it);
  const QModelIndex index = model()->index(row - 1, column);
  return visualRect(index);
}

void RequestGridView::keyPressEvent(QKeyEvent* event) {
  int keyCode = oldKeyCode(event);
  if (keyCode != 0 && m_keyDown) {
    m_keyDown(keyCode, oldShift(event));
    if (keyCode == 0 || keyCode == 13 || keyCode == 114) {
      event->accept();
      return;
    }
  }
  QTableWidget::keyPressEvent(event);
}

}  // namespace requests::forms
