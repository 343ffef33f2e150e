#pragma once
// One row of a result, read by column name without regard to case (the server
// backends fold names differently), with the conversions the screens rely on.

#include "platform/vb/money.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace sql {

class Record {
public:
  Record() = default;
  Record(std::shared_ptr<const QStringList> names, QVariantList values) : m_names(std::move(names)), m_values(std::move(values)) {}

  int count() const { return int(m_values.size()); }
  QString name(int i) const { return m_names->at(i); }
  bool has(const QString& column) const { return indexOf(column) >= 0; }
  // The column's position, whatever its case; -1 when the row has none.
  int indexOf(const QString& column) const;
  // The raw value; throws SqlError when the column is not in the row.
  QVariant value(const QString& column) const;
  QVariant value(int i) const { return m_values.at(i); }
  bool isNull(const QString& column) const;

  // The value joined to empty text: NULL reads as "".
  QString text(const QString& column) const;
  // NULL reads as 0.
  qint64 integer(const QString& column) const;
  double number(const QString& column) const;
  vb::Money money(const QString& column) const;
  // A bit column: NULL reads as False.
  bool flag(const QString& column) const;
  // Invalid when NULL. Accepts both backends' forms.
  QDateTime dateTime(const QString& column) const;

private:
  int require(const QString& column) const;

  std::shared_ptr<const QStringList> m_names;  // lower case
  QVariantList m_values;
};

using Rows = std::vector<Record>;
using Params = QVariantList;

// A column as the lists show it: NULL gives "", a date its "mm/dd/yyyy" text
// (with its time when it has one).
QString fieldText(const Record& row, const QString& column);

// Reads a date-time the way both backends hand it back: QDateTime, or texts
// "yyyy-MM-dd HH:mm:ss[.zzz]" and ISO forms.
QDateTime toDateTime(const QVariant& value);
// The day of such a value (invalid when NULL): a stamp's text is read for its
// day alone, without the date-time (and its time zone) made of it.
QDate toDate(const QVariant& value);

}  // namespace sql
