#pragma once
// A statement's rows read one at a time: the caller steps through them and
// reads each value by its column's position (found by name once, before the
// first row), with no record kept per row. For a long answer read once into
// a shape of its own, a matrix or a pick list; Connection::query keeps every
// row as a Record. While a cursor is open its connection runs no other
// statement (the server's driver reads one answer at a time): one tried is
// refused with SqlError on every backend alike, so read the rows first. A
// cursor must not outlive its connection.

#include "platform/sql/statementcache.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

namespace sql {

class Connection;
class PgRows;

class Cursor {
public:
  Cursor(Cursor&& other) noexcept;
  Cursor& operator=(Cursor&&) = delete;
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;
  ~Cursor();

  // Steps to the next row; false after the last, when the statement's rows
  // are let go. Throws SqlError when the database fails mid-way.
  bool next();

  int columns() const;
  // A column's position by name, without regard to case; throws SqlError
  // naming the column when the statement answers none of that name.
  int column(const QString& name) const;

  // The values of the current row, as a Record holds them: a SQLite column
  // declared as a date reads as a date-time, as the server gives it.
  QVariant value(int i) const;
  bool isNull(int i) const;
  // NULL reads as "".
  QString text(int i) const;
  // Invalid when NULL; a stamp's day, read without making a date-time of it.
  QDate date(int i) const;
  // Every value of the row.
  QVariantList values() const;
  // Every value of the row as the statement gives it: a SQLite date-time
  // stays its stored text. For rows only compared and told apart, where
  // making a date-time of each cost more than reading the row.
  QVariantList storedValues() const;
  // The column names in lower case, shared by every row made of this cursor.
  const std::shared_ptr<const QStringList>& names() const;

private:
  friend class Connection;
  Cursor(Connection& connection, QString statement);
  // Reads what the statement's rows look like, once per kept statement.
  void readColumns();
  void release();
  bool nextStreamed();

  Connection* m_connection;  // none once let go
  QString m_statement;       // as the program wrote it, for the errors
  std::optional<QSqlQuery> m_once;  // a statement that is not kept
  QSqlQuery* m_q = nullptr;         // m_once or the connection's kept statement
  std::shared_ptr<PgRows> m_rows;   // the server's answer: its current row
  int m_row = -1;                   // the row of it read
  bool m_streaming = false;         // the server sends the rows one at a time
  bool m_started = false;           // the first of them has been stepped to
  StatementCache::Columns m_ownColumns;
  StatementCache::Columns* m_columns = &m_ownColumns;  // the kept statement's, or m_ownColumns
  bool m_done = true;
};

}  // namespace sql
