/*
 * Converts between Qt colours, the signed numbers the forms store and their decimal text. The sign
 * picks the path back to Qt: a negative number is a system colour index, looked up in the palette
 * table and then in the fixed classic one; any other is unpacked byte by byte. Text passes a range
 * check before it becomes a number, so bad input ends as 0.
 */
#include "platform/ui/olecolor.h"

#include "platform/vb/runtime.h"

#include <QGuiApplication>
#include <QPalette>
#include <cmath>
#include <limits>

namespace ui {

namespace {

struct SystemColor {
  int index;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// The desktop's counterparts of the system colours the forms name.
constexpr SystemColor kThemed[] = {
    {2, QPalette::Active, QPalette::Highlight},         // active title bar
    {5, QPalette::Active, QPalette::Base},              // window background
    {8, QPalette::Active, QPalette::WindowText},        // window text
    {13, QPalette::Active, QPalette::Highlight},        // selection
    {14, QPalette::Active, QPalette::HighlightedText},  // selected text
    {15, QPalette::Active, QPalette::Button},           // 3-D face
    {16, QPalette::Active, QPalette::Mid},              // 3-D shadow
    {17, QPalette::Disabled, QPalette::Text},           // grey text
    {18, QPalette::Active, QPalette::ButtonText},       // button text
    {20, QPalette::Active, QPalette::Light},            // 3-D highlight
    {21, QPalette::Active, QPalette::Shadow},           // 3-D dark shadow
    {22, QPalette::Active, QPalette::Midlight},         // 3-D light
    {23, QPalette::Active, QPalette::ToolTipText},      // tooltip text
    {24, QPalette::Active, QPalette::ToolTipBase},      // tooltip background
};

// The classic desktop's colours for the rest, as 0xRRGGBB.
constexpr quint32 kClassic[kSystemColorCount] = {
    0xC0C0C0, 0x3A6EA5, 0x000080, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xC0C0C0,
    0xC0C0C0, 0x808080, 0x000080, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080, 0x000000, 0xC0C0C0, 0xFFFFFF, 0x404040,
    0xC0C0C0, 0x000000, 0xFFFFE1, 0xB5B5B5, 0x0000FF, 0x1084D0, 0xB5B5B5, 0x000080, 0xC0C0C0,
};

}  // namespace

qint32 oleSystemColor(int index) { return qint32(quint32(kSystemColorBase) + quint32(index)); }

// Alpha is dropped; QColor(255, 128, 0) gives 255 + 128 * 256 = 33023.
qint32 oleFromColor(const QColor& color) {
  const QColor c = color.toRgb();
  return qint32(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

QColor colorFromOle(qint32 value) {
  if (value < 0) {
    // Unsigned subtraction leaves the index: -2147483646 is 0x80000002, so 2, the palette's
    // Highlight. An index of 31 or more must stop here, before it reads past kClassic.
    const quint32 index = quint32(value) - quint32(kSystemColorBase);
    if (index >= quint32(kSystemColorCount)) return QColor(Qt::black);
    const QPalette palette = QGuiApplication::palette();
    for (const SystemColor& s : kThemed)
      if (quint32(s.index) == index) return palette.color(s.group, s.role);
    // The table's entries have no alpha byte; this constructor ignores alpha, so the colour is
    // opaque.
    return QColor(QRgb(kClassic[index]));
  }
  const quint32 v = quint32(value);
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QString oleColorText(qint32 value) { return QString::number(value); }

qint32 oleColorFromText(const QString& text) {
  double v = 0;
  try {
    v = vb::Val(text);
  } catch (const std::exception&) {
    return 0;
  }
  // The half on each side admits values that still round to a limit, and NaN or infinity never
  // reaches CLng.
  if (!std::isfinite(v) || v < double(std::numeric_limits<qint32>::min()) - 0.5 || v >= double(std::numeric_limits<qint32>::max()) + 0.5)
    return 0;
  const qint64 rounded = vb::CLng(v);
  // A value exactly half below the minimum passes the test above, so the rounded result is checked
  // again before it is narrowed.
  if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max()) return 0;
  return qint32(rounded);
}

}  // namespace ui
