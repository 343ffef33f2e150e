#pragma once
// A list grid's data rows replaced by rows prepared beforehand: the grid
// never has fewer than one data row (a blank one when there is nothing), and
// a load is told to the views as a few changes, not one a row or a cell.

#include "platform/ui/flexgridmodel.h"

#include <QList>
#include <QStringList>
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

}  // namespace ui
