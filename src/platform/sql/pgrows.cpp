/*
 * Turns the text cells of a libpq result into Qt values, chosen by each column's type number. The
 * constructor reads names and types once, and value() and date() rely on them for every cell.
 * take() replaces the result but refreshes only the row count, so the next answer must have the
 * same columns.
 */
#include "platform/sql/pgrows.h"

#include <QDateTime>
#include <QTime>
#include <libpq-fe.h>

namespace sql {

namespace {

// The server's type numbers (pg_type.oid) of the columns read apart.
enum : unsigned int {
  kBool = 16,
  kBytea = 17,
  kInt8 = 20,
  kInt2 = 21,
  kInt4 = 23,
  kFloat4 = 700,
  kFloat8 = 701,
  kDate = 1082,
  kTime = 1083,
  kTimestamp = 1114,
  kTimestampTz = 1184,
};

// Gives a NULL the same type value() gives a filled cell, so the two lists of cases must agree.
// Types not listed, numeric among them, are strings.
QMetaType typeOf(unsigned int oid) {
  switch (oid) {
    case kBool: return QMetaType::fromType<bool>();
    case kBytea: return QMetaType::fromType<QByteArray>();
    case kInt8: return QMetaType::fromType<qlonglong>();
    case kInt2:
    case kInt4: return QMetaType::fromType<int>();
    case kFloat4:
    case kFloat8: return QMetaType::fromType<double>();
    case kDate: return QMetaType::fromType<QDate>();
    case kTime: return QMetaType::fromType<QTime>();
    case kTimestamp:
    case kTimestampTz: return QMetaType::fromType<QDateTime>();
    default: return QMetaType::fromType<QString>();
  }
}

QDateTime stamp(const char* text, int size, bool zoned) {
  QString s = QString::fromLatin1(text, size);
  if (!zoned) return QDateTime::fromString(s, Qt::ISODate);
  // "2026-12-18 07:28:42.474+00": an offset of hours alone is completed so
  // that the ISO reading takes it, and the moment is shown in local time.
  const qsizetype sign = std::max(s.lastIndexOf(QLatin1Char('+')), s.lastIndexOf(QLatin1Char('-')));
  // In the example the sign is at 23 and the size is 26, so three characters remain and ":00" is
  // added; "+05:30" leaves six and stays. The date's own hyphens, at 4 and 7, are ruled out by the
  // test against 10.
  if (sign > 10 && s.size() - sign == 3) s += QStringLiteral(":00");
  return QDateTime::fromString(s, Qt::ISODate).toLocalTime();
}

}  // namespace

PgRows::PgRows(PgResult result) : m_result(std::move(result)) {
  PGresult* r = m_result.get();
  m_rows = PQntuples(r);
  m_columns = PQnfields(r);
  QStringList names;
  names.reserve(m_columns);
  m_types.resize(size_t(m_columns));
  for (int i = 0; i < m_columns; ++i) {
    names << QString::fromUtf8(PQfname(r, i)).toLower();
    m_types[size_t(i)] = PQftype(r, i);
  }
  m_names = std::make_shared<const QStringList>(std::move(names));
}

bool PgRows::isNull(int row, int column) const { return PQgetisnull(m_result.get(), row, column); }

QVariant PgRows::value(int row, int column) const {
  const unsigned int type = m_types[size_t(column)];
  // Asked first, because libpq gives an empty string for a NULL cell.
  if (PQgetisnull(m_result.get(), row, column)) return QVariant(typeOf(type));
  const char* text = PQgetvalue(m_result.get(), row, column);
  const int size = PQgetlength(m_result.get(), row, column);
  switch (type) {
    case kBool: return QVariant(text[0] == 't');
    case kInt2:
    // Wraps the result's own bytes without copying; they are needed only for this call.
    case kInt4: return QVariant(QByteArray::fromRawData(text, size).toInt());
    case kInt8: return QVariant(QByteArray::fromRawData(text, size).toLongLong());
    case kFloat4:
    case kFloat8: return QVariant(QByteArray::fromRawData(text, size).toDouble());
    case kDate: return QVariant(QDate::fromString(QString::fromLatin1(text, size), Qt::ISODate));
    case kTime: return QVariant(QTime::fromString(QString::fromLatin1(text, size), Qt::ISODate));
    case kTimestamp: return QVariant(stamp(text, size, false));
    case kTimestampTz: return QVariant(stamp(text, size, true));
    case kBytea: {
      size_t length = 0;
      // libpq allocates the decoded buffer, so it is copied and then freed. The length is needed
      // because the bytes may include zeros.
      unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
      const QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(length));
      PQfreemem(bytes);
      return QVariant(out);
    }
    default: return QVariant(QString::fromUtf8(text, size));
  }
}

QDate PgRows::date(int row, int column) const {
  if (PQgetisnull(m_result.get(), row, column)) return QDate();
  // The local day can differ from the one written: 23:30+00 on the 18th is already the 19th one
  // hour further east.
  if (m_types[size_t(column)] == kTimestampTz) return value(row, column).toDateTime().date();
  const char* text = PQgetvalue(m_result.get(), row, column);
  const int size = PQgetlength(m_result.get(), row, column);
  // The first ten characters are the day: "2026-12-18 07:28:42" is cut to "2026-12-18".
  return QDate::fromString(QString::fromLatin1(text, std::min(size, 10)), Qt::ISODate);
}

void PgRows::take(PgResult next) {
  // Frees the previous answer, and with it any pointer still held from result().
  m_result = std::move(next);
  m_rows = PQntuples(m_result.get());
}

int PgRows::changed() const {
  const char* n = PQcmdTuples(m_result.get());
  // The count is an empty string for a command that has none, which reads as 0.
  return n && *n ? QByteArray(n).toInt() : 0;
}

}  // namespace sql
