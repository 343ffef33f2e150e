#include "platform/ui/listgrid.h"

#include "platform/ui/screenfit.h"

#include <QDialog>
#include <QHeaderView>

namespace ui {

namespace {

// The model is the view's child, made before the view so the view can show it.
FlexGridModel& newListModel() { return *new FlexGridModel(1, 1, 1, 0); }

// The window the list was made for: the first of its parents made as a
// window (a dialog, or a widget with a title of its own), when it is one
// still; nothing when that one stands as a panel inside another window.
QWidget* ownWindow(QWidget* list) {
  for (QWidget* w = list->parentWidget(); w; w = w->parentWidget()) {
    if (w->isWindow()) return w;
    if (qobject_cast<QDialog*>(w) || !w->windowTitle().isEmpty()) return nullptr;
  }
  return nullptr;
}

}  // namespace

ListGrid::ListGrid(QWidget* parent, const QString& objectName)
    : FlexGrid(newListModel(), parent, objectName,
               {.fitsValues = [](int) { return true; }, .withinView = true, .wants = [this](int width) { makeRoom(width); }}) {
  grid().setParent(this);
  setWordWrap(false);
  connect(this, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { Q_EMIT cellDoubleClicked(index.row(), index.column()); });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& now, const QModelIndex& before) {
    Q_EMIT currentCellChanged(now.isValid() ? now.row() : -1, now.isValid() ? now.column() : -1, before.isValid() ? before.row() : -1,
                              before.isValid() ? before.column() : -1);
  });
}

ListGrid::~ListGrid() = default;

void ListGrid::makeRoom(int columnsWidth) {
  if (QWidget* window = ownWindow(this)) widenToShowColumns(*window, *this, columnsWidth);
}

int ListGrid::rowCount() const { return grid().rowCount(); }
int ListGrid::columnCount() const { return grid().columnCount(); }
void ListGrid::setRowCount(int rows) { grid().setRows(std::max(rows, 0) + grid().FixedRows()); }
void ListGrid::setColumnCount(int columns) { grid().setCols(columns); }

int ListGrid::currentRow() const {
  const QModelIndex at = currentIndex();
  return at.isValid() ? at.row() : -1;
}

int ListGrid::currentColumn() const {
  const QModelIndex at = currentIndex();
  return at.isValid() ? at.column() : -1;
}

void ListGrid::setCurrentCell(int row, int column) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
  grid().setCurrentCell(row + grid().FixedRows(), column);
}

void ListGrid::clear() { grid().Clear(); }

void ListGrid::clearContents() {
  FlexGridModel& g = grid();
  const bool redraw = g.Redraw();
  g.setRedraw(false);
  const QStringList captions = g.rowTexts(0);
  g.Clear();
  for (int c = 0; c < int(captions.size()); ++c) g.setTextMatrix(0, c, captions[c]);
  g.setRedraw(redraw);
}

void ListGrid::setHorizontalHeaderLabels(const QStringList& captions) {
  for (int c = 0; c < int(captions.size()); ++c) grid().setTextMatrix(0, c, captions[c]);
}

QString ListGrid::headerText(int column) const { return grid().TextMatrix(0, column); }

}  // namespace ui
