/*
 * Converts form positions and sizes from twips to pixels, rounding each value separately.
 */
#include "platform/ui/twips.h"

#include <QWidget>

namespace ui {

int twipsToPixels(int twips) {
  // 15 is odd, so no value falls exactly half-way.
  const int half = kTwipsPerPixel / 2;
  // Division drops the fraction, so half is added first: 22 gives 29 / 15 = 1, 23 gives 30 / 15 =
  // 2.
  return twips >= 0 ? (twips + half) / kTwipsPerPixel : -((-twips + half) / kTwipsPerPixel);
}

QRect twipsRect(int left, int top, int width, int height) {
  return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

void placeTwips(QWidget* widget, int left, int top, int width, int height) { widget->setGeometry(twipsRect(left, top, width, height)); }

}  // namespace ui
