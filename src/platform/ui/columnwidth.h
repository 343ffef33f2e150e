#pragma once
// Grid columns the old forms sized in twips.

class QTableView;

namespace ui {

// A column at its old width in twips, never narrower than its caption: our
// fonts run wider than the old ones, and a clipped caption hides what the
// column holds. A column without a caption keeps the old width.
void setColumnWidthTwips(QTableView* grid, int column, int twips);

}  // namespace ui
