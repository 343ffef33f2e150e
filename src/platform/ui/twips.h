#pragma once
// The old forms placed controls in twips; 15 twips are one pixel at 96 dpi.
// Qt's logical pixels already follow the screen's scaling, so the factor is fixed.

#include <QRect>

class QWidget;

namespace ui {

inline constexpr int kTwipsPerPixel = 15;

// Rounded to the nearest pixel, symmetrically for negative offsets.
int twipsToPixels(int twips);
QRect twipsRect(int left, int top, int width, int height);
void placeTwips(QWidget* widget, int left, int top, int width, int height);

}  // namespace ui
