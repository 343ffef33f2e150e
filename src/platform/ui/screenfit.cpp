#include "platform/ui/screenfit.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>
#include <algorithm>

namespace ui {

QSize sizeOnScreen(const QWidget& window, const QSize& wanted) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return wanted;
  const QSize free = screen->availableGeometry().size();
  return {std::min(wanted.width(), free.width() - kWindowFrameRoom / 2), std::min(wanted.height(), free.height() - kWindowFrameRoom)};
}

void fitToScreen(QWidget& window, const QSize& wanted) { window.resize(sizeOnScreen(window, wanted)); }

void widenToShowColumns(QWidget& window, const QTableView& list) {
  int columns = 0;
  for (int c = 0; list.model() && c < list.model()->columnCount(); ++c)
    if (!list.isColumnHidden(c)) columns += list.columnWidth(c);
  const QHeaderView* rows = list.verticalHeader();
  int wanted = columns + (rows->isHidden() ? 0 : rows->sizeHint().width()) + 2 * list.frameWidth() +
               list.verticalScrollBar()->sizeHint().width();
  if (const QLayout* layout = window.layout()) wanted += layout->contentsMargins().left() + layout->contentsMargins().right();
  fitToScreen(window, QSize(std::max(wanted, window.width()), window.height()));
}

}  // namespace ui
