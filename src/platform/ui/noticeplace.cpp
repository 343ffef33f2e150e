#include "platform/ui/noticeplace.h"

#include <algorithm>

namespace ui {

QRect noticePlace(const QSize& window, const QList<QRect>& buttons, int height) {
  const int h = std::clamp(height, 0, window.height());
  const QRect foot(0, window.height() - h, window.width(), h);
  QRect place = foot;
  for (;;) {
    int coveredTop = place.bottom() + 1;
    for (const QRect& b : buttons)
      if (b.isValid() && b.intersects(place)) coveredTop = std::min(coveredTop, b.top());
    if (coveredTop > place.bottom()) return place;
    // A button's top edge at the window's top: nothing is left above it.
    if (coveredTop - h < 0) return foot;
    place.moveBottom(coveredTop - 1);
  }
}

}  // namespace ui
