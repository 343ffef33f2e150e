#pragma once
// Forms laid out for a large screen open on a small one (1366 x 768) no
// larger than the screen's free area, title bar included, so their bottom
// row of buttons stays in reach.

#include <QSize>

class QWidget;

namespace ui {

// Room kept for the window manager's title bar and borders around a window.
inline constexpr int kWindowFrameRoom = 40;

// The wanted size, cut to the free area of the screen the window is on.
QSize sizeOnScreen(const QWidget& window, const QSize& wanted);
// Resizes the window to that size.
void fitToScreen(QWidget& window, const QSize& wanted);

}  // namespace ui
