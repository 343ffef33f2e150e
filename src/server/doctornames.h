#pragma once
// A doctor's name as the screens and results show it, from the doctors'
// file's given, middle and family names. Two forms are in use: the picked or
// stored name, and the shorter one a typed doctor code gives.

#include <QString>
#include <QStringList>

namespace server {

// "DR. " and the given, middle and family names, one blank between, a part
// the file leaves empty left out: "DR. ANA M SANTOS".
inline QString doctorFullName(const QString& first, const QString& middle, const QString& last) {
  QStringList parts{QStringLiteral("DR.")};
  for (const QString& p : {first, middle, last})
    if (!p.trimmed().isEmpty()) parts << p.trimmed();
  return parts.join(QLatin1Char(' '));
}

// "DR. " and the given and family names: "DR. ANA SANTOS".
inline QString doctorShortName(const QString& first, const QString& last) {
  return QStringLiteral("DR. ") + first + QLatin1Char(' ') + last;
}

// The family name first, as a doctor found by a typed name is shown:
// "SANTOS,ANA M".
inline QString doctorFiledName(const QString& first, const QString& middle, const QString& last) {
  return last + QLatin1Char(',') + first + QLatin1Char(' ') + middle;
}

}  // namespace server
