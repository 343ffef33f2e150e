#pragma once
// What every grid view of a FlexGridModel does alike: it shares the model's
// selection model, so the highlighted cell is the grid's current cell however
// it moved; it takes one cell or row at a time, edited in place only where
// the view asks for it afterwards; and its widths and hidden columns follow the model's twips (0 hides a
// column), only those changed since they were last shown, so a width the
// screen set stays until the model changes it.

#include "platform/ui/flexgridmodel.h"

#include <functional>

class QTableView;

namespace ui {

// minColumnPixels: the narrowest a shown column is drawn (the old grids kept
// working columns a twip wide). columnShown runs after a column's width was
// applied, for a view that widens some columns to their values.
void showGridModel(QTableView& view, FlexGridModel& model, int minColumnPixels, std::function<void(int column)> columnShown = {});

}  // namespace ui
