/*
 * Turns the rows of a query result into display text, one cell, one row or one heading list at a
 * time. Each cell passes through a chain of type checks in resultText: null first, then text
 * holding a date, text holding a decimal number, native dates, and last everything else. The
 * whole-row function calls it for each column, so a list and a single cell can't differ.
 */
#include "requests/resultcells.h"

#include "platform/vb/runtime.h"

#include <QRegularExpression>

namespace requests {

namespace {

// A time of exactly midnight counts as no time: 2024-03-05 00:00 shows as 03/05/2024, while 08:30
// that day keeps its time.
QString dateText(const QDateTime& d) { return d.time() == QTime(0, 0) ? vb::FormatDate(d, QStringLiteral("mm/dd/yyyy")) : vb::CStr(d); }

}  // namespace

QString resultText(const sql::Record& row, int column) {
  if (column < 0 || column >= row.count()) return QString();
  const QVariant v = row.value(column);
  if (v.isNull()) return QString();
  // SQLite hands date-times back as their stored text.
  static const QRegularExpression storedDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?$"));
  // The pattern is anchored at both ends, so a remark that merely contains a date stays text. A
  // match that gives no valid date falls through and is returned as stored.
  if (v.typeId() == QMetaType::QString && storedDate.match(v.toString()).hasMatch()) {
    const QDateTime d = sql::toDateTime(v);
    if (d.isValid()) return dateText(d);
  }
  // PostgreSQL hands NUMERIC columns back as text with all their decimals
  // ("150.0000") where SQLite gives a number (150): read both as the number.
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString();
    if (s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char(' '))) {
      // Only text that Money writes back identically is taken as a number; any other dotted text,
      // such as a version-like code, keeps its spelling.
      if (const auto m = vb::Money::parse(s); m && s == m->toString()) return vb::CStr(QVariant::fromValue(*m));
    }
    return s;
  }
  if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
    return dateText(sql::toDateTime(v));
  }
  return vb::CStr(v);
}

QStringList resultTexts(const sql::Record& row) {
  QStringList out;
  for (int c = 0; c < row.count(); ++c) out << resultText(row, c);
  return out;
}

QStringList resultNames(const sql::Record& row) {
  QStringList out;
  for (int c = 0; c < row.count(); ++c) out << row.name(c);
  return out;
}

QStringList resultNames(const sql::Record& row, const QStringList& spelled) {
  QStringList out = resultNames(row);
  // A name without a match in `spelled` stays as it came. If two entries differ only in case, the
  // later one wins.
  for (QString& name : out)
    for (const QString& k : spelled)
      if (k.compare(name, Qt::CaseInsensitive) == 0) name = k;
  return out;
}

}  // namespace requests
