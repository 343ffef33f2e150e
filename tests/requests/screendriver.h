#pragma once
// Driving the package, communication and markup screens offscreen: steps on
// modal windows, finding controls by name, clicking grid cells.

#include "platform/ui/flexgridmodel.h"
#include "platform/ui/olecolor.h"

#include <QApplication>
#include <QFont>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include "support/cellways.h"
#include "support/screendriving.h"

namespace screendriver {

using testsupport::child;
using testsupport::onModal;

using testsupport::clickGridCell;
inline void clickCell(QTableView* grid, int row, int column) { clickGridCell(grid, row, column); }

// What a list paints in a cell beyond its text: the back colour (invalid when
// the list's own), the text colour (invalid when the list's own) and font.
inline QColor backOf(const QTableView* grid, int row, int column) {
  const QVariant back = grid->model()->index(row, column).data(ui::FlexGridModel::BackColorRole);
  return back.isValid() ? ui::colorFromOle(qint32(back.toUInt())) : QColor();
}
inline QColor foreOf(const QTableView* grid, int row, int column) {
  return grid->model()->index(row, column).data(Qt::ForegroundRole).value<QColor>();
}
inline QFont fontOf(const QTableView* grid, int row, int column) {
  return grid->model()->index(row, column).data(Qt::FontRole).value<QFont>();
}

// Lets closed windows that delete themselves go.
inline void settle() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace screendriver
