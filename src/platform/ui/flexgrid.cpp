#include "platform/ui/flexgrid.h"

#include "platform/ui/olecolor.h"
#include "platform/ui/gridview.h"

#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QStyledItemDelegate>
#include <map>

namespace ui {

// Paints a cell's back colour role as its background, and the picture its
// column draws from the cell's value.
class FlexGrid::CellDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void setPictures(int column, std::function<QIcon(const QVariant&)> picture) {
    m_pictures[column] = {std::move(picture), {}};
  }

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant back = index.data(FlexGridModel::BackColorRole);
    if (back.isValid()) option->backgroundBrush = colorFromOle(qint32(back.toUInt()));
    const auto pictures = m_pictures.find(index.column());
    if (pictures == m_pictures.end()) return;
    const QVariant value = index.data(FlexGridModel::CellValueRole);
    if (!value.isValid()) return;
    // A list shows a few pictures many times: each is drawn once.
    Pictures& p = pictures->second;
    const QString key = value.toString();
    auto drawn = p.drawn.find(key);
    if (drawn == p.drawn.end()) drawn = p.drawn.insert(key, p.picture(value));
    option->icon = *drawn;
    option->features |= QStyleOptionViewItem::HasDecoration;
  }

private:
  struct Pictures {
    std::function<QIcon(const QVariant&)> picture;
    QHash<QString, QIcon> drawn;
  };
  mutable std::map<int, Pictures> m_pictures;
};

FlexGrid::FlexGrid(FlexGridModel& model, QWidget* parent, const QString& objectName) : QTableView(parent), m_model(model) {
  setObjectName(objectName);
  showGridModel(*this, model, 1);
  m_delegate = new CellDelegate(this);
  setItemDelegate(m_delegate);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // Tab leaves the grid for the next control, as the old list grids did: a
  // table's own Tab walks its cells and never lets the focus out.
  setTabKeyNavigation(false);
  horizontalHeader()->setHighlightSections(false);
  connect(this, &QAbstractItemView::clicked, this, [this] { Q_EMIT Click(); });
  connect(this, &QAbstractItemView::doubleClicked, this, [this] { Q_EMIT DblClick(); });
}

FlexGrid::~FlexGrid() = default;

void FlexGrid::setPictures(int column, std::function<QIcon(const QVariant& value)> picture) {
  m_delegate->setPictures(column, std::move(picture));
  viewport()->update();
}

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

}  // namespace ui
