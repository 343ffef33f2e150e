#include "platform/sql/record.h"

#include "platform/sql/sqlerror.h"
#include "platform/vb/runtime.h"

namespace sql {

int Record::indexOf(const QString& column) const {
  if (!m_names) return -1;
  // The names are kept in lower case: a caseless compare finds the column
  // without a lower-case copy of the name at every read (a list of thousands
  // of rows reads several columns of each); folding keeps a name's length,
  // so the length rules most names out before any compare.
  for (qsizetype i = 0; i < m_names->size(); ++i)
    if (m_names->at(i).size() == column.size() && m_names->at(i).compare(column, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

int Record::require(const QString& column) const {
  const int i = indexOf(column);
  if (i < 0) throw SqlError(QStringLiteral("Item cannot be found in the collection: column %1").arg(column));
  return i;
}

QVariant Record::value(const QString& column) const { return m_values.at(require(column)); }

bool Record::isNull(const QString& column) const { return m_values.at(require(column)).isNull(); }

QString Record::text(const QString& column) const {
  const QVariant v = value(column);
  if (v.isNull()) return QString();
  if (v.typeId() == QMetaType::QString) return v.toString();
  return vb::CStr(v);
}

qint64 Record::integer(const QString& column) const {
  const QVariant v = value(column);
  if (v.isNull()) return 0;
  bool ok = false;
  const qint64 n = v.toLongLong(&ok);
  if (ok) return n;
  return vb::CLng(vb::Val(v.toString()));
}

double Record::number(const QString& column) const {
  const QVariant v = value(column);
  if (v.isNull()) return 0.0;
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? d : vb::Val(v.toString());
}

vb::Money Record::money(const QString& column) const { return vb::Money::fromVariant(value(column)); }

bool Record::flag(const QString& column) const {
  const QVariant v = value(column);
  if (v.isNull()) return false;
  return vb::CBool(v);
}

QDateTime Record::dateTime(const QString& column) const { return toDateTime(value(column)); }

QString fieldText(const Record& row, const QString& column) {
  const QVariant v = row.value(column);
  if (v.isNull()) return QString();
  if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
    const QDateTime d = row.dateTime(column);
    return d.time() == QTime(0, 0) ? vb::FormatDate(d, QStringLiteral("mm/dd/yyyy")) : vb::CStr(d);
  }
  return vb::CStr(v);
}

namespace {

// "yyyy-MM-dd", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss" and
// "yyyy-MM-dd HH:mm:ss.zzz" (or with "T"), the forms the backends give, read
// without a format parser: a list reads one or two of them per row. False
// for any other text.
bool fixedParts(QStringView s, QDate& date, QTime& time) {
  const auto digits = [&](qsizetype at, int n, int& out) {
    out = 0;
    for (int i = 0; i < n; ++i) {
      const char16_t c = s[at + i].unicode();
      if (c < u'0' || c > u'9') return false;
      out = out * 10 + (c - u'0');
    }
    return true;
  };
  const qsizetype n = s.size();
  if ((n != 10 && n != 16 && n != 19 && n != 23) || s[4] != u'-' || s[7] != u'-') return false;
  int y = 0, mo = 0, d = 0;
  if (!digits(0, 4, y) || !digits(5, 2, mo) || !digits(8, 2, d)) return false;
  date = QDate(y, mo, d);
  if (!date.isValid()) return false;
  time = QTime(0, 0);
  if (n == 10) return true;
  int h = 0, mi = 0, sec = 0, ms = 0;
  if ((s[10] != u' ' && s[10] != u'T') || s[13] != u':' || !digits(11, 2, h) || !digits(14, 2, mi)) return false;
  if (n >= 19 && (s[16] != u':' || !digits(17, 2, sec))) return false;
  if (n == 23 && (s[19] != u'.' || !digits(20, 3, ms))) return false;
  time = QTime(h, mi, sec, ms);
  return time.isValid();
}

QDateTime fixedForm(QStringView s) {
  QDate date;
  QTime time;
  return fixedParts(s, date, time) ? QDateTime(date, time) : QDateTime();
}

}  // namespace

QDate toDate(const QVariant& value) {
  if (value.typeId() == QMetaType::QString) {
    // Read as toDateTime reads it, but without the date-time made of it: a
    // matrix of thousands of results asks only each one's day.
    const QString text = value.toString();
    QDate date;
    QTime time;
    if (fixedParts(QStringView(text).trimmed(), date, time)) return date;
  }
  return toDateTime(value).date();
}

QDateTime toDateTime(const QVariant& value) {
  if (value.isNull()) return {};
  if (value.typeId() == QMetaType::QDateTime) return value.toDateTime();
  if (value.typeId() == QMetaType::QDate) return value.toDate().startOfDay();
  const QString s = value.toString().trimmed();
  if (const QDateTime fixed = fixedForm(s); fixed.isValid()) return fixed;
  for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                        "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
    const QDateTime d = QDateTime::fromString(s, QString::fromLatin1(f));
    if (d.isValid()) return d;
  }
  const QDateTime iso = QDateTime::fromString(s, Qt::ISODateWithMs);
  if (iso.isValid()) return iso;
  return vb::CDate(s);
}

}  // namespace sql
