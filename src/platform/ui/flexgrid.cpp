#include "platform/ui/flexgrid.h"

#include "platform/ui/olecolor.h"
#include "platform/ui/gridview.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <utility>

namespace ui {

// Paints a cell's back colour role as its background.
class FlexGrid::CellDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant back = index.data(FlexGridModel::BackColorRole);
    if (back.isValid()) option->backgroundBrush = colorFromOle(qint32(back.toUInt()));
  }
};

FlexGrid::FlexGrid(FlexGridModel& model, QWidget* parent, const QString& objectName, GridColumns columns)
    : QTableView(parent), m_model(model) {
  setObjectName(objectName);
  showGridModel(*this, model, std::move(columns));
  setItemDelegate(new CellDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // Tab leaves the grid for the next control, as the old list grids did: a
  // table's own Tab walks its cells and never lets the focus out.
  setTabKeyNavigation(false);
  horizontalHeader()->setHighlightSections(false);
  connect(this, &QAbstractItemView::clicked, this, [this] { Q_EMIT Click(); });
  connect(this, &QAbstractItemView::doubleClicked, this, [this] { Q_EMIT DblClick(); });
}

FlexGrid::~FlexGrid() = default;

QModelIndex FlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  // A table's own Home and End change only the column, which moves nothing
  // the user sees in a grid of rows.
  if (action != MoveHome && action != MoveEnd) return QTableView::moveCursor(action, modifiers);
  const QModelIndex target = QTableView::moveCursor(action, modifiers | Qt::ControlModifier);
  const QModelIndex current = currentIndex();
  if (!target.isValid() || !current.isValid()) return target;
  return m_model.index(target.row(), current.column());
}

QItemSelectionModel::SelectionFlags FlexGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const {
  // A click or a drag that ends below the rows, on no row, leaves the
  // current one; Qt would clear its highlight all the same.
  if (selectionMode() == SingleSelection && !index.isValid() && event &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease))
    return QItemSelectionModel::NoUpdate;
  const QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
  // Qt's Ctrl deselects the row and leaves it current: the user would see no
  // row while Print still acts on one.
  if (selectionMode() != SingleSelection || !command.testFlag(QItemSelectionModel::Deselect)) return command;
  return QItemSelectionModel::ClearAndSelect | (command & (QItemSelectionModel::Rows | QItemSelectionModel::Columns));
}

}  // namespace ui
