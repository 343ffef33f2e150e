#pragma once
// What every grid view of a FlexGridModel does alike: it shares the model's
// selection model, so the highlighted cell is the grid's current cell however
// it moved; it takes one cell or row at a time, edited in place only where
// the view asks for it afterwards; and its widths and hidden columns follow
// the model's twips (0 hides a column), only those changed since they were
// last shown, so a width the screen set stays until the model changes it.
// A column meant to be read is never narrower than its caption, and a column
// the view names is never narrower than its longest value: the old twips were
// measured for the old fonts and the old data, and a cut name or amount is
// one the user cannot read.

#include "platform/ui/flexgridmodel.h"

#include <functional>

class QTableView;

namespace ui {

struct GridColumns {
  // The narrowest a shown column is drawn (the old grids kept working
  // columns a twip wide).
  int minPixels = 1;
  // The columns that widen to show every value whole; none when empty. A
  // working column kept a few twips wide stays out of sight all the same.
  std::function<bool(int column)> fitsValues = {};
  // The columns share the view's width: where the view lacks room for every
  // value whole, the widest values give way, their columns cut to one
  // common width but never below their old width nor their caption, so the
  // shorter columns still read whole and every column stays in sight.
  // Fitted again whenever the view's room changes (the window resized, a
  // scroll bar come or gone).
  bool withinView = false;
  // Told the width the shown columns want, every value whole, as the view
  // shows and whenever that width grows while it shows: the view's window
  // may make room for them.
  std::function<void(int pixels)> wants = {};
};

void showGridModel(QTableView& view, FlexGridModel& model, GridColumns columns);

// The width the view's shown columns want, every value of a fitting column
// whole, whatever room they are given now.
int wantedColumnsWidth(const QTableView& view);

}  // namespace ui
