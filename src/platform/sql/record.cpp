#include "platform/sql/record.h"

#include "platform/sql/sqlerror.h"
#include "platform/vb/runtime.h"

namespace sql {

int Record::indexOf(const QString& column) const {
  if (!m_names) return -1;
  return int(m_names->indexOf(column.toLower()));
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

QDateTime toDateTime(const QVariant& value) {
  if (value.isNull()) return {};
  if (value.typeId() == QMetaType::QDateTime) return value.toDateTime();
  if (value.typeId() == QMetaType::QDate) return value.toDate().startOfDay();
  const QString s = value.toString().trimmed();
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
