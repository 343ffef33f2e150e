#include "platform/ui/grid.h"

#include "platform/ui/listgrid.h"
#include "platform/ui/olecolor.h"
#include "platform/ui/twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

namespace ui {

namespace {

// The pixels a cell needs to show this text whole, with the margins on both
// sides as the style draws them.
int cellPixels(const QWidget* grid, const QString& text) {
  return QFontMetrics(grid->font()).horizontalAdvance(text) + 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 4);
}

// The captions a fill from rows shows: a server that folds unquoted names to
// lower case answers "hospnum" for the HospNum the list shows, so a caption
// that names the same column is kept.
template <typename Shown>
QStringList rowCaptions(const sql::Rows& rows, int total, Shown shown) {
  QStringList captions{QString()};
  const int dataColumns = rows.front().count();
  for (int i = 0; i < dataColumns; ++i) {
    const QString name = rows.front().name(i);
    const QString before = shown(i + 1);
    captions << (before.compare(name, Qt::CaseInsensitive) == 0 ? before : name);
  }
  while (captions.size() > total) captions.removeLast();
  return captions;
}

// What the lists of both kinds do alike through their shared member names.
template <typename Grid>
void headersOn(Grid* grid, const QStringList& captions) {
  if (grid->columnCount() < captions.size()) grid->setColumnCount(int(captions.size()));
  grid->setHorizontalHeaderLabels(captions);
}

template <typename Grid>
void formatOn(Grid* grid, const QString& format) {
  QStringList captions;
  for (const QString& c : format.split(QLatin1Char('|'))) captions << c.trimmed();
  grid->clear();
  grid->setRowCount(0);
  grid->setColumnCount(int(captions.size()));
  grid->setHorizontalHeaderLabels(captions);
}

template <typename Grid>
void emptyRowOn(Grid* grid) {
  grid->clearContents();
  grid->setRowCount(1);
}

template <typename Grid>
QStringList cellsOf(const Grid* grid, int row) {
  QStringList out;
  for (int c = 0; c < grid->columnCount(); ++c) out << cellText(grid, row, c);
  return out;
}

}  // namespace

QTableWidget* makeGrid(QWidget* parent, const QString& objectName) {
  auto* g = new QTableWidget(parent);
  g->setObjectName(objectName);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setHighlightSections(false);
  return g;
}

void fitColumnToCells(QTableWidget* grid, int column) {
  if (column < 0 || column >= grid->columnCount() || grid->isColumnHidden(column)) return;
  int needed = cellPixels(grid, QString());
  for (int r = 0; r < grid->rowCount(); ++r)
    if (const QTableWidgetItem* it = grid->item(r, column)) needed = std::max(needed, cellPixels(grid, it->text()));
  if (needed > grid->columnWidth(column)) grid->setColumnWidth(column, needed);
}

void setColumnWidthsTwips(QTableWidget* grid, std::initializer_list<int> twips) {
  int c = 0;
  for (int w : twips) {
    if (c >= grid->columnCount()) break;
    if (w <= 0)
      grid->setColumnHidden(c, true);
    else {
      grid->setColumnHidden(c, false);
      grid->setColumnWidth(c, ui::twipsToPixels(w));
    }
    ++c;
  }
}

void setHeaders(QTableWidget* grid, const QStringList& captions) { headersOn(grid, captions); }

void setFormatString(QTableWidget* grid, const QString& format) { formatOn(grid, format); }

void setCells(QTableWidget* grid, const std::vector<QStringList>& rows) {
  grid->setUpdatesEnabled(false);
  grid->clearContents();
  grid->setRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < grid->columnCount(); ++c) grid->setItem(r, c, new QTableWidgetItem(rows[size_t(r)].value(c)));
  grid->setUpdatesEnabled(true);
}

void bindRows(QTableWidget* grid, const sql::Rows& rows, int columns, bool headersFromRows) {
  grid->setUpdatesEnabled(false);
  grid->clearContents();
  const int dataColumns = rows.empty() ? 0 : rows.front().count();
  const int total = columns >= 0 ? columns : dataColumns + 1;
  grid->setColumnCount(total);
  grid->setRowCount(int(rows.size()));
  if (headersFromRows && !rows.empty())
    grid->setHorizontalHeaderLabels(rowCaptions(rows, total, [grid](int c) {
      const QTableWidgetItem* shown = grid->horizontalHeaderItem(c);
      return shown ? shown->text() : QString();
    }));
  for (int r = 0; r < int(rows.size()); ++r) {
    grid->setItem(r, 0, new QTableWidgetItem());
    for (int c = 0; c < dataColumns && c + 1 < total; ++c)
      grid->setItem(r, c + 1, new QTableWidgetItem(sql::fieldText(rows[size_t(r)], rows[size_t(r)].name(c))));
  }
  if (!rows.empty()) grid->setCurrentCell(0, std::min(1, total - 1));
  grid->setUpdatesEnabled(true);
}

void clearToEmptyRow(QTableWidget* grid) { emptyRowOn(grid); }

QString cellText(const QTableWidget* grid, int row, int column) {
  if (row < 0 || row >= grid->rowCount() || column < 0 || column >= grid->columnCount()) return QString();
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

QStringList rowCells(const QTableWidget* grid, int row) { return cellsOf(grid, row); }

bool hasData(const QTableWidget* grid) { return grid->rowCount() > 0 && !cellText(grid, 0, 1).isEmpty(); }

void setColumnWidthsTwips(ListGrid* grid, std::initializer_list<int> twips) {
  int c = 0;
  for (int w : twips) {
    if (c >= grid->columnCount()) break;
    grid->grid().setColWidth(c++, std::max(w, 0));
  }
}

void fitColumnToCells(ListGrid* grid, int column) {
  if (column < 0 || column >= grid->columnCount() || grid->isColumnHidden(column)) return;
  int needed = cellPixels(grid, QString());
  for (int r = 0; r < grid->rowCount(); ++r) needed = std::max(needed, cellPixels(grid, cellText(grid, r, column)));
  if (needed > grid->columnWidth(column)) grid->setColumnWidth(column, needed);
}

void bindRows(ListGrid* grid, const sql::Rows& rows, int columns, bool headersFromRows) {
  const int dataColumns = rows.empty() ? 0 : rows.front().count();
  const int total = columns >= 0 ? columns : dataColumns + 1;
  grid->setRowCount(0);
  grid->setColumnCount(total);
  if (headersFromRows && !rows.empty())
    grid->setHorizontalHeaderLabels(rowCaptions(rows, total, [grid](int c) { return grid->headerText(c); }));
  QList<QStringList> lines;
  lines.reserve(qsizetype(rows.size()));
  for (const sql::Record& row : rows) {
    QStringList line;
    line.reserve(total);
    line << QString();
    for (int c = 0; c < dataColumns && c + 1 < total; ++c) line << sql::fieldText(row, row.name(c));
    while (line.size() < total) line << QString();
    lines << std::move(line);
  }
  grid->grid().appendRows(std::move(lines));
  if (!rows.empty()) grid->setCurrentCell(0, std::min(1, total - 1));
}

void clearToEmptyRow(ListGrid* grid) { emptyRowOn(grid); }

void setHeaders(ListGrid* grid, const QStringList& captions) { headersOn(grid, captions); }

void setFormatString(ListGrid* grid, const QString& format) { formatOn(grid, format); }

void setCells(ListGrid* grid, const std::vector<QStringList>& rows) {
  grid->setRowCount(0);
  grid->grid().appendRows(QList<QStringList>(rows.begin(), rows.end()));
}

QString cellText(const ListGrid* grid, int row, int column) {
  if (row < 0 || row >= grid->rowCount()) return QString();
  return grid->grid().TextMatrix(row + grid->grid().FixedRows(), column);
}

QStringList rowCells(const ListGrid* grid, int row) { return cellsOf(grid, row); }

bool hasData(const ListGrid* grid) { return grid->rowCount() > 0 && !cellText(grid, 0, 1).isEmpty(); }

void tintRow(ListGrid* grid, int row, const QColor& colour) {
  if (row < 0 || row >= grid->rowCount()) return;
  FlexGridModel& cells = grid->grid();
  for (int c = 0; c < cells.Cols(); ++c) cells.setCellBackColorAt(row + cells.FixedRows(), c, quint32(oleFromColor(colour)));
}

}  // namespace ui
