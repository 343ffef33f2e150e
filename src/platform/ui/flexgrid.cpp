#include "platform/ui/flexgrid.h"

#include "platform/ui/olecolor.h"
#include "platform/ui/twips.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace ui {

namespace {

// Paints a cell's back colour role as its background.
class FlexCellDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant back = index.data(FlexGridModel::BackColorRole);
    if (back.isValid()) option->backgroundBrush = colorFromOle(qint32(back.toUInt()));
  }
};

}  // namespace

FlexGrid::FlexGrid(FlexGridModel& model, QWidget* parent, const QString& objectName) : QTableView(parent), m_model(model) {
  setObjectName(objectName);
  setModel(&model);
  // The grid's own selection model: its current index is the grid's current cell.
  QItemSelectionModel* own = QTableView::selectionModel();
  setSelectionModel(model.selectionModel());
  delete own;
  setItemDelegate(new FlexCellDelegate(this));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the grid for the next control, as the old list grids did: a
  // table's own Tab walks its cells and never lets the focus out.
  setTabKeyNavigation(false);
  verticalHeader()->hide();
  horizontalHeader()->setHighlightSections(false);
  // The old grids kept working columns a twip wide, out of sight.
  horizontalHeader()->setMinimumSectionSize(1);
  connect(&model, &QAbstractItemModel::modelReset, this, [this] {
    m_shownTwips.clear();
    showColumns(0, m_model.Cols() - 1);
  });
  connect(&model, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int first, int last) {
    if (first <= int(m_shownTwips.size())) m_shownTwips.insert(m_shownTwips.begin() + first, size_t(last - first + 1), -1);
    showColumns(first, last);
  });
  connect(&model, &QAbstractItemModel::columnsRemoved, this, [this](const QModelIndex&, int first, int last) {
    if (last < int(m_shownTwips.size())) m_shownTwips.erase(m_shownTwips.begin() + first, m_shownTwips.begin() + last + 1);
  });
  connect(&model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation orientation, int first, int last) {
    if (orientation == Qt::Horizontal) showColumns(first, last);
  });
  connect(this, &QAbstractItemView::clicked, this, [this] { Q_EMIT Click(); });
  connect(this, &QAbstractItemView::doubleClicked, this, [this] { Q_EMIT DblClick(); });
  showColumns(0, m_model.Cols() - 1);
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

void FlexGrid::keyPressEvent(QKeyEvent* event) {
  const int row = m_model.Row();
  const int column = m_model.Col();
  QTableView::keyPressEvent(event);
  if (m_model.Row() != row || m_model.Col() != column) Q_EMIT MovedByKey();
}

void FlexGrid::showColumns(int first, int last) {
  m_shownTwips.resize(size_t(m_model.Cols()), -1);
  for (int c = std::max(first, 0); c <= last && c < m_model.Cols(); ++c) {
    const int width = m_model.ColWidth(c);
    if (std::exchange(m_shownTwips[size_t(c)], width) == width) continue;
    setColumnHidden(c, width == 0);
    if (width > 0) setColumnWidth(c, std::max(twipsToPixels(width), 1));
  }
}

}  // namespace ui
