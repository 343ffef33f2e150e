#pragma once
// How an item of a master-file section is numbered and coded: the section's
// code followed by its number in at least four digits ("RL0007").

#include <QString>

namespace server {

// Numbers are stored as 32-bit integers.
inline constexpr qint64 kMaxItemNumber = 2147483647;

inline QString itemCode(const QString& section, qint64 number) {
  return section + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

}  // namespace server
