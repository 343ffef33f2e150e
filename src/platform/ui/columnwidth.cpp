/*
 * Sets a table column's pixel width from twips, widened where its header needs more.
 */
#include "platform/ui/columnwidth.h"

#include "platform/ui/twips.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace ui {

void setColumnWidthTwips(QTableView* grid, int column, int twips) {
  const int pixels = twipsToPixels(twips);
  // A grid with no model yet counts as uncaptioned, so its width is not widened.
  const bool captioned = grid->model() && !grid->model()->headerData(column, Qt::Horizontal).toString().isEmpty();
  grid->setColumnWidth(column, captioned ? std::max(pixels, grid->horizontalHeader()->sectionSizeHint(column)) : pixels);
}

}  // namespace ui
