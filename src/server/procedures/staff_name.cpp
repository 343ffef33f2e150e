/*
 * Trims the three name parts and joins those left into one display text.
 */
#include "server/procedures/staff_name.h"

namespace server {

QString staffDisplayName(const QString& last, const QString& first, const QString& middle) {
  QString name = last.trimmed();
  const QString f = first.trimmed();
  const QString m = middle.trimmed();
  // A separator needs text before it: a blank last name with "ANA" and "CRUZ" gives "ANA CRUZ".
  if (!f.isEmpty()) name += name.isEmpty() ? f : QStringLiteral(", ") + f;
  if (!m.isEmpty()) name += name.isEmpty() ? m : QLatin1Char(' ') + m;
  return name;
}

}  // namespace server
