/*
 * Feeds typed values into one running SHA-256 hash, which done() in the header turns into the key
 * of a save. Each overload turns its value into bytes and ends in put(), directly or through
 * another overload. The hash accumulates, so the same values in another order give another digest.
 */
#include "platform/sql/samesave.h"

#include <QMetaType>
#include <QtEndian>

namespace sql {

SameSaveOf& SameSaveOf::put(char kind, const QByteArray& bytes) {
  // Fixed at eight bytes, little-endian, so the digest doesn't depend on the machine's byte order:
  // the text "ab" adds 1 + 8 + 2 = 11 bytes.
  const quint64 length = qToLittleEndian(quint64(bytes.size()));
  m_hash.addData(QByteArrayView(&kind, 1));
  m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(&length), sizeof length));
  m_hash.addData(bytes);
  return *this;
}

SameSaveOf& SameSaveOf::operator<<(const QString& text) { return put('s', text.toUtf8()); }

SameSaveOf& SameSaveOf::operator<<(bool yes) { return put('b', yes ? QByteArrayLiteral("1") : QByteArrayLiteral("0")); }

SameSaveOf& SameSaveOf::operator<<(qint64 number) { return put('i', QByteArray::number(number)); }

SameSaveOf& SameSaveOf::operator<<(const vb::Money& amount) { return put('m', QByteArray::number(amount.units())); }

SameSaveOf& SameSaveOf::operator<<(const vb::Quantity& quantity) { return put('q', QByteArray::number(quantity.units())); }

SameSaveOf& SameSaveOf::operator<<(const QDate& date) { return put('d', date.toString(Qt::ISODate).toUtf8()); }

SameSaveOf& SameSaveOf::operator<<(const QDateTime& moment) { return put('t', moment.toString(Qt::ISODateWithMs).toUtf8()); }

SameSaveOf& SameSaveOf::operator<<(const QVariant& value) {
  // A null keeps its own kind, apart from an empty text, which is 's' with length 0.
  if (value.isNull()) return put('n', QByteArray());
  const QMetaType type = value.metaType();
  // Tested before the switch because a custom type's id is given at run time and can't be a case
  // label.
  if (type == QMetaType::fromType<vb::Money>()) return *this << value.value<vb::Money>();
  switch (type.id()) {
    case QMetaType::QString: return *this << value.toString();
    case QMetaType::Bool: return *this << value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    // Width is dropped: 5 held as a Short or a LongLong hashes as the same 'i' entry.
    case QMetaType::UShort: return *this << value.toLongLong();
    case QMetaType::ULong:
    // Kept unsigned, since values above 2^63 - 1 don't fit qint64.
    case QMetaType::ULongLong: return put('u', QByteArray::number(value.toULongLong()));
    case QMetaType::Double:
    // Seventeen significant digits tell any two different finite doubles apart.
    case QMetaType::Float: return put('f', QByteArray::number(value.toDouble(), 'g', 17));
    case QMetaType::QDate: return *this << value.toDate();
    case QMetaType::QDateTime: return *this << value.toDateTime();
    case QMetaType::QByteArray: return put('y', value.toByteArray());
    default:
      // Any other kind by its name and its text.
      put('k', QByteArray(type.name()));
      return put('s', value.toString().toUtf8());
  }
}

// The count goes first, so {1, 2} then {3} differs from {1} then {2, 3}.
SameSaveOf& SameSaveOf::operator<<(const QVariantList& values) {
  *this << qint64(values.size());
  for (const QVariant& v : values) *this << v;
  return *this;
}

}  // namespace sql
