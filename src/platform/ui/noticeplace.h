#pragma once
// Where a notice stands on the window the user works in: across the whole
// width of the window, at its foot, yet leaving every button of the window
// in sight. It stands at the very foot when no button is there (over a
// status line, a margin below the buttons); else just above the buttons it
// would cover, and above those it would cover there, and so on. A window
// with buttons all the way up (no room is left above them) has it at its
// foot all the same: read whole matters more. Rectangles in the window's
// own coordinates.

#include <QList>
#include <QRect>
#include <QSize>

namespace ui {

QRect noticePlace(const QSize& window, const QList<QRect>& buttons, int height);

}  // namespace ui
