#pragma once
#include <QString>

namespace components {

// A LIKE pattern for "begins with text", with the text's own % and _ taken
// literally (escape character '!').
inline QString likePrefix(const QString& text) {
  QString out;
  out.reserve(text.size() + 1);
  for (const QChar c : text) {
    if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('!')) out += QLatin1Char('!');
    out += c;
  }
  return out + QLatin1Char('%');
}

}  // namespace components
