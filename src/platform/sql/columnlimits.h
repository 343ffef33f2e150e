#pragma once
// How long a text may be in its column, read from the database's own
// catalogue, so a value too long is refused before it is written: the server
// would fail with its raw message, SQLite would keep the whole text.
//
// Every statement the connection runs that writes bound texts into columns
// (INSERT ... VALUES or SELECT, UPDATE ... SET column = ?) is held to these
// lengths before it runs (Connection::refuseTooLongWrites); the calls below
// are for a save that would rather name a box than a column.

#include "platform/sql/connection.h"

#include <QString>
#include <optional>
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

// The columns a statement writes bound values into: the table as written
// ("DB..table") and, for each value given as a plain "?", its position among
// the statement's bound values and its column. Values given by an expression
// are not listed. Nothing for a statement that writes no row.
struct WrittenColumns {
  QString table;
  std::vector<std::pair<int, QString>> columns;
};
std::optional<WrittenColumns> writtenColumns(const QString& statement);

}  // namespace sql
