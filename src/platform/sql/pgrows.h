#pragma once
// A statement's answer from the server, read by row and column in the value
// types the program's records read: a number as a number, a date as a date,
// money (numeric) as its exact decimal text, bytes as bytes, text as text,
// and a NULL as a null of the column's type.

#include "platform/sql/pgsession.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace sql {

class PgRows {
public:
  explicit PgRows(PgResult result);

  int rows() const { return m_rows; }
  int columns() const { return m_columns; }
  // The column names in lower case, shared by every row read.
  const std::shared_ptr<const QStringList>& names() const { return m_names; }
  bool isNull(int row, int column) const;
  QVariant value(int row, int column) const;
  // A date-time column's day, read from its text.
  QDate date(int row, int column) const;
  // How many rows the statement changed.
  int changed() const;
  // The next answer of a statement read a row at a time, in place of this
  // one: the same columns.
  void take(PgResult next);
  const PGresult* result() const { return m_result.get(); }

private:
  PgResult m_result;
  int m_rows = 0;
  int m_columns = 0;
  std::shared_ptr<const QStringList> m_names;
  std::vector<unsigned int> m_types;
};

}  // namespace sql
