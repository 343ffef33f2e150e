#include "core/userrightstext.h"

namespace core {

QString UserRightsText::build(const QStringList& rights) {
  QString s;
  for (const QString& r : rights) s += QLatin1Char('|') + r;
  return s;
}

QStringList UserRightsText::parse(const QString& text) {
  QStringList rights;
  if (text.size() < 2) return rights;
  const QStringList parts = text.split(QLatin1Char('|'));
  // Everything before the first separator is not a right.
  for (qsizetype i = 1; i < parts.size(); ++i)
    if (!parts.at(i).isEmpty()) rights.append(parts.at(i));
  return rights;
}

}  // namespace core
