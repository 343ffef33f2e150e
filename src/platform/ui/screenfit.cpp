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
  widenToShowColumns(window, list, columns);
}

void widenToShowColumns(QWidget& window, const QTableView& list, int columns) {
  const QHeaderView* rows = list.verticalHeader();
  // Room for the scroll bar a long list shows beside its rows.
  const int needed = columns + (rows->isHidden() ? 0 : rows->sizeHint().width()) + 2 * list.frameWidth() +
                     (list.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : list.verticalScrollBar()->sizeHint().width());
  // A list on the screen with its room already costs no new layout.
  if (list.isVisible() && needed <= list.width()) return;
  const QRect frame = window.frameGeometry();
  const int frameSides = frame.width() - window.width();
  const int opening = window.width();
  const auto layOut = [&window] {
    if (QLayout* layout = window.layout()) {
      layout->invalidate();
      layout->activate();
    }
  };
  // A list that shares its window's width with other parts gets only its
  // share of what the window grows by: the window grows again, a few times
  // at most, until the list has its room or the screen has none left. A
  // list placed where the window's growth does not reach keeps the window
  // as it was.
  layOut();
  for (int round = 0; round < 8; ++round) {
    const int shortfall = needed - list.width();
    if (shortfall <= 0) break;
    const QSize size = sizeOnScreen(window, QSize(window.width() + shortfall, window.height()));
    if (size.width() <= window.width()) break;
    const QSize before = window.size();
    const int listBefore = list.width();
    window.resize(size);
    layOut();
    if (list.width() <= listBefore) {
      window.resize(before);
      layOut();
      break;
    }
  }
  const QScreen* screen = window.screen();
  if (window.width() == opening || !window.isVisible() || !window.isWindow() || !screen) return;
  const QRect free = screen->availableGeometry();
  const int past = frame.left() + window.width() + frameSides - 1 - free.right();
  if (past > 0) window.move(std::max(free.left(), frame.left() - past), frame.top());
}

}  // namespace ui
