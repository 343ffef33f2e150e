/*
 * Tests text for codes below 0x20 and DEL, stopping at the first one found; empty text holds none,
 * and codes from 0x80 up pass.
 */
#include "platform/vb/controlcharacters.h"

#include <algorithm>

namespace vb {

bool isControlCharacter(QChar c, TextLines lines) {
  const char16_t u = c.unicode();
  if (u >= 0x20 && u != 0x7F) return false;
  return !(lines == TextLines::Many && (u == u'\n' || u == u'\r' || u == u'\t'));
}

bool holdsControlCharacter(const QString& text, TextLines lines) {
  return std::any_of(text.cbegin(), text.cend(), [lines](QChar c) { return isControlCharacter(c, lines); });
}

}  // namespace vb
