#pragma once
// The look-up screens' lists: a read-only list grid whose column 0 is the old
// grids' blank fixed column and whose first data row is row 1 of the old
// grids (table row 0). Rows from a procedure fill columns 1 onward; a fill is
// one insertion of rows.

#include "platform/sql/record.h"

#include <QStringList>
#include <initializer_list>
#include <vector>

class QColor;

namespace ui {

class ListGrid;

void setColumnWidthsTwips(ListGrid* grid, std::initializer_list<int> twips);
// Replaces the rows. columns < 0: as many as the rows have (plus column 0);
// headersFromRows: the header captions become the rows' column names, except
// where the grid already shows that name in another case.
void bindRows(ListGrid* grid, const sql::Rows& rows, int columns, bool headersFromRows);
// Leaves the header row and one empty row (an empty result).
void clearToEmptyRow(ListGrid* grid);
void setHeaders(ListGrid* grid, const QStringList& captions);
// Empties the grid and gives it the columns of an old grid's format text
// (" Code | Description "), one caption between each pair of bars.
void setFormatString(ListGrid* grid, const QString& format);
// Replaces the rows with these cells, one list per row; cells a row lacks
// stay empty.
void setCells(ListGrid* grid, const std::vector<QStringList>& rows);
// Cell text of a data row (0-based table row) and column; "" outside.
QString cellText(const ListGrid* grid, int row, int column);
QStringList rowCells(const ListGrid* grid, int row);
// True when the list holds rows of data (not just the empty row).
bool hasData(const ListGrid* grid);
// Amounts and quantities stand on the right of their columns; every other
// column (codes, numbers of record, texts) on the left, whatever its cells
// look like. Given after the columns are made: a new format string makes
// them anew.
void alignRight(ListGrid* grid, std::initializer_list<int> columns);
// Paints every cell of a data row (table numbering) on this colour.
void tintRow(ListGrid* grid, int row, const QColor& colour);

}  // namespace ui
