#pragma once
// Colours as the old forms keep them: a signed 32-bit number, 0x00BBGGRR for
// an explicit colour (red in the low byte) or 0x80000000 plus an index for one
// of the desktop's system colours, stored as decimal text ("255" is red,
// "-2147483646" the active title bar).
#include <QColor>
#include <QString>

namespace ui {

inline constexpr qint32 kSystemColorBase = qint32(0x80000000u);
inline constexpr int kSystemColorCount = 31;

// The system colours the settings use.
inline constexpr int kColorActiveCaption = 2;
inline constexpr int kColorButtonFace = 15;
inline constexpr int kColorButtonText = 18;

qint32 oleSystemColor(int index);
qint32 oleFromColor(const QColor& color);
// System colours resolve through the application's palette; a number that is
// neither kind shows black.
QColor colorFromOle(qint32 value);

QString oleColorText(qint32 value);
// The number the text's leading numeric part gives, rounded; an empty,
// non-numeric or out-of-range text gives 0 (black).
qint32 oleColorFromText(const QString& text);

}  // namespace ui
