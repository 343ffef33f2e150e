#pragma once
// How long a text may be in its column, read from the database's own
// catalogue, so a value too long is refused before it is written: the server
// would fail with its raw message, SQLite would keep the whole text.

#include "platform/sql/connection.h"

#include <QString>
#include <utility>
#include <vector>

namespace sql {

// The most characters a text column holds (its VARCHAR length); 0 when the
// column has no bound or is not known. `table` is written "DB..table".
int columnLength(Connection& c, const QString& table, const QString& column);

// What the user reads when a value does not fit.
QString tooLongMessage(const QString& column, int length);

// Throws SqlError with tooLongMessage for the first value longer than its
// column; null values and values of unbounded columns always fit.
void refuseTooLong(Connection& c, const QString& table, const std::initializer_list<std::pair<const char*, QVariant>>& values);

// A value for a column, under the name the user knows it by (the caption of
// the box it was typed in); the column's own name when that is empty.
struct CaptionedValue {
  QString column;
  QVariant value;
  QString caption;
};
// The same refusal, naming the box.
void refuseTooLong(Connection& c, const QString& table, const std::vector<CaptionedValue>& values);

}  // namespace sql
