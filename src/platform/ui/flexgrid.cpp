#include "platform/ui/flexgrid.h"

#include "platform/ui/olecolor.h"
#include "platform/ui/twips.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace ui {

namespace {

Qt::Alignment alignmentOf(int flexAlignment, const QString& text) {
  switch (flexAlignment) {
    case FlexGridModel::flexAlignLeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case FlexGridModel::flexAlignCenterCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case FlexGridModel::flexAlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case FlexGridModel::flexAlignGeneral: {
      bool number = false;
      QString plain = text;
      plain.remove(QLatin1Char(',')).toDouble(&number);
      return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

FlexGrid::FlexGrid(FlexGridModel& model, QWidget* parent, const QString& objectName) : QTableWidget(parent), m_model(model) {
  setObjectName(objectName);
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
  m_model.setListener([this](FlexGridModel::Change change, int row, int column) {
    switch (change) {
      case FlexGridModel::Change::Layout: rebuild(); break;
      case FlexGridModel::Change::Cell: refreshCell(row, column); break;
      case FlexGridModel::Change::Cursor: showCurrent(); break;
    }
  });
  // The model's current cell is the one the user sees highlighted, however
  // it got there: a click, the arrow and page keys, or the view's own code.
  // A handler that acts on the model's current row then acts on that row.
  connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
    if (m_syncing || row < 0 || column < 0) return;
    m_model.setCurrentCell(modelRow(row), column);
  });
  connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
    if (m_syncing) return;
    m_model.setCurrentCell(modelRow(row), column);
    Q_EMIT Click();
  });
  connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    m_model.setCurrentCell(modelRow(row), column);
    Q_EMIT DblClick();
  });
  rebuild();
}

FlexGrid::~FlexGrid() { m_model.setListener({}); }

QModelIndex FlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  // The grid highlights whole rows, so Home and End go to the first and the
  // last row, in the column the cursor is in; a table's own Home and End
  // only change the column, which moves nothing the user sees.
  if (action != MoveHome && action != MoveEnd) return QTableWidget::moveCursor(action, modifiers);
  const QModelIndex target = QTableWidget::moveCursor(action, modifiers | Qt::ControlModifier);
  const QModelIndex current = currentIndex();
  if (!target.isValid() || !current.isValid()) return target;
  return QTableWidget::model()->index(target.row(), current.column());
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
  const int row = m_model.Row();
  const int column = m_model.Col();
  QTableWidget::keyPressEvent(event);
  if (m_model.Row() != row || m_model.Col() != column) Q_EMIT MovedByKey();
}

void FlexGrid::rebuild() {
  const bool wasSyncing = std::exchange(m_syncing, true);
  setUpdatesEnabled(false);
  setColumnCount(m_model.Cols());
  setRowCount(std::max(m_model.Rows() - m_model.FixedRows(), 0));
  QStringList captions;
  for (int c = 0; c < m_model.Cols(); ++c) captions << (m_model.FixedRows() > 0 ? m_model.TextMatrix(0, c) : QString());
  setHorizontalHeaderLabels(captions);
  for (int c = 0; c < m_model.Cols(); ++c) {
    const int width = m_model.ColWidth(c);
    setColumnHidden(c, width == 0);
    if (width > 0) setColumnWidth(c, std::max(twipsToPixels(width), 1));
  }
  for (int r = m_model.FixedRows(); r < m_model.Rows(); ++r)
    for (int c = 0; c < m_model.Cols(); ++c) refreshCell(r, c);
  showCurrent();
  setUpdatesEnabled(true);
  m_syncing = wasSyncing;
}

void FlexGrid::refreshCell(int row, int column) {
  if (row < m_model.FixedRows()) {
    if (column >= 0 && column < columnCount()) setHorizontalHeaderItem(column, new QTableWidgetItem(m_model.TextMatrix(row, column)));
    return;
  }
  const int r = tableRow(row);
  if (r < 0 || r >= rowCount() || column < 0 || column >= columnCount()) return;
  QTableWidgetItem* it = item(r, column);
  if (!it) {
    it = new QTableWidgetItem;
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(r, column, it);
  }
  const QString text = m_model.TextMatrix(row, column);
  it->setText(text);
  it->setTextAlignment(alignmentOf(m_model.ColAlignment(column), text));
  if (const auto back = m_model.cellBackColor(row, column))
    it->setBackground(colorFromOle(qint32(*back)));
  else
    it->setData(Qt::BackgroundRole, QVariant());
}

void FlexGrid::showCurrent() {
  const int r = tableRow(m_model.Row());
  if (r < 0 || r >= rowCount()) return;
  const bool wasSyncing = std::exchange(m_syncing, true);
  setCurrentCell(r, m_model.Col());
  m_syncing = wasSyncing;
}

}  // namespace ui
