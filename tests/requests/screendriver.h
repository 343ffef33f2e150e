#pragma once
// Driving the package, communication and markup screens offscreen: steps on
// modal windows, finding controls by name, clicking grid cells.

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include "support/screendriving.h"

namespace screendriver {

using testsupport::child;
using testsupport::onModal;

inline void clickCell(QTableWidget* grid, int row, int column) {
  QTableWidgetItem* item = grid->item(row, column);
  ASSERT_NE(item, nullptr) << row << "," << column;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(item).center());
}

// Lets closed windows that delete themselves go.
inline void settle() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace screendriver
