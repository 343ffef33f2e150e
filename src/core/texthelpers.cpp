/*
 * Turns database values into text and fits text to a column width.
 */
#include "core/texthelpers.h"

#include "platform/vb/runtime.h"

namespace core {

QString NullToSpace(QVariant& Value) {
  const QString s = Value.isNull() ? QStringLiteral(" ") : vb::CStr(Value);
  Value = s;
  return s;
}

QString PadString(const QString& Text, int Width, int Mode) {
  const QString s = vb::Trim(Text);
  const int n = int(s.size());
  if (Mode == 1) return n >= Width ? s.left(Width) : s + QString(Width - n, QLatin1Char(' '));
  // The half is rounded down: "AB" in width 7 gets two leading blanks and none after it.
  if (Mode == 2 && Width > n) return QString((Width - n) / 2, QLatin1Char(' ')) + s;
  return QString();
}

}  // namespace core
