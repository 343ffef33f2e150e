/*
 * Fills, clears, reads and paints a ListGrid through free functions that keep no state of their
 * own. Row arguments count data rows from 0, and FixedRows() is added just before a cell of the
 * underlying model is read or coloured. A fill from records shifts each field one column right,
 * since column 0 stays blank. Columns have to exist before widths or alignments are set, because
 * those for columns past the end are skipped.
 */
#include "platform/ui/grid.h"

#include "platform/ui/listgrid.h"
#include "platform/ui/olecolor.h"


namespace ui {

namespace {

// The captions a fill from rows shows: a server that folds unquoted names to
// lower case answers "hospnum" for the HospNum the list shows, so a caption
// that names the same column is kept.
QStringList rowCaptions(const ListGrid* grid, const sql::Rows& rows, int total) {
  // Needs at least one row, which bindRows checks before the call. The leading blank stands for
  // column 0, so field i is compared with the caption of column i + 1.
  QStringList captions{QString()};
  const int dataColumns = rows.front().count();
  for (int i = 0; i < dataColumns; ++i) {
    const QString name = rows.front().name(i);
    const QString before = grid->headerText(i + 1);
    captions << (before.compare(name, Qt::CaseInsensitive) == 0 ? before : name);
  }
  while (captions.size() > total) captions.removeLast();
  return captions;
}

}  // namespace

void setColumnWidthsTwips(ListGrid* grid, std::initializer_list<int> twips) {
  int c = 0;
  for (int w : twips) {
    if (c >= grid->columnCount()) break;
    grid->grid().setColWidth(c++, std::max(w, 0));
  }
}

void bindRows(ListGrid* grid, const sql::Rows& rows, int columns, bool headersFromRows) {
  const int dataColumns = rows.empty() ? 0 : rows.front().count();
  // With columns below 0, records of three fields make four grid columns; an empty result leaves
  // just column 0.
  const int total = columns >= 0 ? columns : dataColumns + 1;
  grid->setRowCount(0);
  grid->setColumnCount(total);
  if (headersFromRows && !rows.empty()) grid->setHorizontalHeaderLabels(rowCaptions(grid, rows, total));
  QList<QStringList> lines;
  lines.reserve(qsizetype(rows.size()));
  for (const sql::Record& row : rows) {
    QStringList line;
    line.reserve(total);
    line << QString();
    // With total 3 and four fields, fields 0 and 1 land in columns 1 and 2 and the rest are
    // dropped.
    for (int c = 0; c < dataColumns && c + 1 < total; ++c) line << sql::fieldText(row, row.name(c));
    while (line.size() < total) line << QString();
    lines << std::move(line);
  }
  grid->grid().appendRows(std::move(lines));
  if (!rows.empty()) grid->setCurrentCell(0, std::min(1, total - 1));
}

void clearToEmptyRow(ListGrid* grid) {
  grid->clearContents();
  grid->setRowCount(1);
}

void setHeaders(ListGrid* grid, const QStringList& captions) {
  // Only ever adds columns; with fewer captions than columns the count stays.
  if (grid->columnCount() < captions.size()) grid->setColumnCount(int(captions.size()));
  grid->setHorizontalHeaderLabels(captions);
}

void setFormatString(ListGrid* grid, const QString& format) {
  QStringList captions;
  // Empty parts are kept, so "|Code|Name" gives three columns, the first without a caption.
  for (const QString& c : format.split(QLatin1Char('|'))) captions << c.trimmed();
  grid->clear();
  grid->setRowCount(0);
  grid->setColumnCount(int(captions.size()));
  grid->setHorizontalHeaderLabels(captions);
}

void setCells(ListGrid* grid, const std::vector<QStringList>& rows) {
  grid->setRowCount(0);
  // Each list starts at column 0, with no blank put in front as bindRows does.
  grid->grid().appendRows(QList<QStringList>(rows.begin(), rows.end()));
}

QString cellText(const ListGrid* grid, int row, int column) {
  // With one fixed row, a row of -1 would otherwise read the header.
  if (row < 0 || row >= grid->rowCount()) return QString();
  return grid->grid().TextMatrix(row + grid->grid().FixedRows(), column);
}

QStringList rowCells(const ListGrid* grid, int row) {
  QStringList out;
  for (int c = 0; c < grid->columnCount(); ++c) out << cellText(grid, row, c);
  return out;
}

// The row clearToEmptyRow leaves is told from data by its blank column 1.
bool hasData(const ListGrid* grid) { return grid->rowCount() > 0 && !cellText(grid, 0, 1).isEmpty(); }

void alignRight(ListGrid* grid, std::initializer_list<int> columns) {
  for (int c : columns)
    if (c < grid->columnCount()) grid->grid().setColAlignment(c, FlexGridModel::flexAlignRightCenter);
}

void tintRow(ListGrid* grid, int row, const QColor& colour) {
  if (row < 0 || row >= grid->rowCount()) return;
  FlexGridModel& cells = grid->grid();
  // Held back while the cells change, so a view hears of the row once.
  const bool redraw = cells.Redraw();
  cells.setRedraw(false);
  for (int c = 0; c < cells.Cols(); ++c) cells.setCellBackColorAt(row + cells.FixedRows(), c, quint32(oleFromColor(colour)));
  // Restores the earlier setting, so a caller already holding redraw back keeps it held.
  cells.setRedraw(redraw);
}

}  // namespace ui
