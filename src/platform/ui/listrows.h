#pragma once
// A grid's data rows replaced by rows prepared beforehand, told to the views
// as a few changes, not one a row or a cell: a grid that never has fewer than
// one data row (a blank one when there is nothing), or a list of lines.

#include "platform/ui/flexgridmodel.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <utility>

namespace ui {

// The grid keeps its fixed rows and columns; its data rows become `rows`,
// each written from firstColumn on (cells before it empty), or one blank
// row when there is none.
inline void loadDataRows(FlexGridModel& grid, QList<QStringList> rows, int firstColumn = 0) {
  grid.clearToBlankRow();
  if (rows.isEmpty()) return;
  grid.setRowTexts(grid.FixedRows(), rows.takeFirst(), firstColumn);
  grid.appendRows(std::move(rows), firstColumn);
}

// A list of lines (no blank row when there is none): its data rows become
// `rows`, each keeping values[i] behind its cell of valueColumn (the value
// its picture is drawn from); told as a removal, one insertion and, with
// values, one change.
inline void loadLines(FlexGridModel& grid, QList<QStringList> rows, int valueColumn = 0, const QList<QVariant>& values = {}) {
  grid.setRows(grid.FixedRows());
  const int first = grid.FixedRows();
  grid.appendRows(std::move(rows));
  if (values.isEmpty()) return;
  const bool redraw = grid.Redraw();
  grid.setRedraw(false);
  for (int i = 0; i < int(values.size()) && first + i < grid.Rows(); ++i) grid.setCellValue(first + i, valueColumn, values[i]);
  grid.setRedraw(redraw);
}

}  // namespace ui
