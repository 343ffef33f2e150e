/*
 * Turns a value into text under a format string, and translates such a format for a spreadsheet.
 * The format alone decides whether a value is read as a date or as a number; when that reading
 * fails, the value's own text is used instead.
 */
#include "platform/reports/valueformat.h"

#include "platform/sql/record.h"
#include "platform/vb/money.h"
#include "platform/vb/runtime.h"

#include <QRegularExpression>

namespace reports {

bool isDateFormat(const QString& format) {
  // A single m counts as a month only beside a slash, so "d/m" is a date format while "##,###.00"
  // matches nothing and is a number format.
  static const QRegularExpression kDate(QStringLiteral("yy|dd|mmm|hh|nn|ss|am/pm|m/|/m"), QRegularExpression::CaseInsensitiveOption);
  return kDate.match(format).hasMatch();
}

QString formatValue(const QVariant& value, const QString& format) {
  if (value.isNull()) return QString();
  if (format.isEmpty()) {
    const int type = value.typeId();
    if (type == QMetaType::QString) return value.toString();
    if (type == QMetaType::QByteArray) return QString();
    return vb::CStr(value);
  }
  if (isDateFormat(format)) {
    const QDateTime d = sql::toDateTime(value);
    return d.isValid() ? vb::FormatDate(d, format) : value.toString();
  }
  try {
    return vb::Format(vb::Money::fromVariant(value), format);
  } catch (const std::exception&) {
    return value.toString();  // a text in a numeric column reads as it stands
  }
}

// Only the comma and the places after the dot carry over, and each place becomes a fixed digit:
// "0.0#" gives "0.00".
QString excelNumberFormat(const QString& format) {
  const int dot = format.indexOf(QLatin1Char('.'));
  int decimals = 0;
  if (dot >= 0)
    for (int i = dot + 1; i < format.size() && (format[i] == QLatin1Char('0') || format[i] == QLatin1Char('#')); ++i) ++decimals;
  QString out = format.contains(QLatin1Char(',')) ? QStringLiteral("#,##0") : QStringLiteral("0");
  if (decimals) out += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
  return out;
}

}  // namespace reports
