#pragma once
// Forms laid out for a large screen open on a small one (1366 x 768) no
// larger than the screen's free area, title bar included, so their bottom
// row of buttons stays in reach.

#include <QSize>

class QTableView;
class QWidget;

namespace ui {

// Room kept for the window manager's title bar and borders around a window.
inline constexpr int kWindowFrameRoom = 40;

// The wanted size, cut to the free area of the screen the window is on.
QSize sizeOnScreen(const QWidget& window, const QSize& wanted);
// Resizes the window to that size.
void fitToScreen(QWidget& window, const QSize& wanted);
// Widens the window, within the screen's free area, until its list shows
// every column whole (the last is often the amount); never narrows it but to
// keep it on the screen. The window's layout is laid out first, so it works
// before the window is first shown; a window on the screen that grows past
// the screen's right edge moves back onto it.
void widenToShowColumns(QWidget& window, const QTableView& list);
// The same for columns that want columnsWidth in all, whatever they are
// given now (a list whose columns share the room it has).
void widenToShowColumns(QWidget& window, const QTableView& list, int columnsWidth);

}  // namespace ui
