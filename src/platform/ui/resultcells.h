#pragma once
// Cell texts of result rows that lists show as they come: the same text on
// every backend, whatever type the driver hands back. Header only, so rule
// libraries that fill a grid model keep it without widgets.

#include "platform/sql/record.h"
#include "platform/vb/money.h"
#include "platform/vb/runtime.h"

#include <QStringList>

namespace ui {

namespace detail {

inline bool digitsAt(const QString& s, qsizetype from, qsizetype count) {
  for (qsizetype i = from; i < from + count; ++i)
    if (s[i] < QLatin1Char('0') || s[i] > QLatin1Char('9')) return false;
  return true;
}

// "yyyy-mm-dd", optionally followed by " hh:mm", ":ss" and ".fff" (or a T
// for the blank): how SQLite hands a stored date-time back. Scanned by hand:
// a long stay's lists hold tens of thousands of cells.
inline bool isStoredDate(const QString& s) {
  const qsizetype n = s.size();
  if (n < 10 || !digitsAt(s, 0, 4) || s[4] != QLatin1Char('-') || !digitsAt(s, 5, 2) || s[7] != QLatin1Char('-') || !digitsAt(s, 8, 2))
    return false;
  if (n == 10) return true;
  if (n < 16 || (s[10] != QLatin1Char(' ') && s[10] != QLatin1Char('T')) || !digitsAt(s, 11, 2) || s[13] != QLatin1Char(':') ||
      !digitsAt(s, 14, 2))
    return false;
  if (n == 16) return true;
  if (n < 19 || s[16] != QLatin1Char(':') || !digitsAt(s, 17, 2)) return false;
  if (n == 19) return true;
  return n > 20 && s[19] == QLatin1Char('.') && digitsAt(s, 20, n - 20);
}

inline QString dateText(const QDateTime& d) {
  return d.time() == QTime(0, 0) ? vb::FormatDate(d, QStringLiteral("mm/dd/yyyy")) : vb::CStr(d);
}

}  // namespace detail

// A column as the lists show it: NULL "", dates "mm/dd/yyyy" (with the time
// when there is one), numbers without trailing zeros.
inline QString resultText(const sql::Record& row, int column) {
  if (column < 0 || column >= row.count()) return QString();
  const QVariant v = row.value(column);
  if (v.isNull()) return QString();
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString();
    if (detail::isStoredDate(s)) {
      const QDateTime d = sql::toDateTime(v);
      if (d.isValid()) return detail::dateText(d);
    }
    // PostgreSQL hands NUMERIC columns back as text with all their decimals
    // ("150.0000") where SQLite gives a number (150): read both as the number.
    if (s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char(' '))) {
      if (const auto m = vb::Money::parse(s); m && s == m->toString()) return vb::CStr(QVariant::fromValue(*m));
    }
    return s;
  }
  if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) return detail::dateText(sql::toDateTime(v));
  return vb::CStr(v);
}

// Every column of a row, in order.
inline QStringList resultTexts(const sql::Record& row) {
  QStringList out;
  out.reserve(row.count());
  for (int c = 0; c < row.count(); ++c) out << resultText(row, c);
  return out;
}

// The column names of a result, in order.
inline QStringList resultNames(const sql::Record& row) {
  QStringList out;
  for (int c = 0; c < row.count(); ++c) out << row.name(c);
  return out;
}

// The same, each in the spelling `spelled` gives it: a result's names come
// back folded to lower case, and a list that shows them as captions shows the
// statement's own spelling ("MarkupID", not "markupid").
inline QStringList resultNames(const sql::Record& row, const QStringList& spelled) {
  QStringList out = resultNames(row);
  for (QString& name : out)
    for (const QString& k : spelled)
      if (k.compare(name, Qt::CaseInsensitive) == 0) name = k;
  return out;
}

}  // namespace ui
