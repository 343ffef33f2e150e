#pragma once
// What differs between the two backends, kept in one place: how a
// "DB..object" name is written, the few type names the schema needs, and how
// the server's clock is read.

#include "platform/sql/connectioninfo.h"

#include <QString>
#include <QStringList>

namespace sql {

class Dialect {
public:
  explicit Dialect(Backend backend) : m_backend(backend) {}
  Backend backend() const { return m_backend; }

  // The hospital's databases. CLINICAL_AREA is the default one.
  static const QStringList& databases();
  static QString defaultDatabase() { return QStringLiteral("CLINICAL_AREA"); }

  // "CLINICAL_AREA..tbEndoSlip" -> "main.tbEndoSlip" (SQLite) or
  // "clinical_area.tbEndoSlip" (PostgreSQL). Case of the database name does
  // not matter; statement texts are constants of the program, never input.
  QString rewrite(const QString& statement) const;
  // The server's numbered places ($1, $2 ...) for the program's "?", outside
  // quotes and comments; the text as it is on the embedded database.
  QString numberedPlaces(const QString& statement) const;
  QString schemaOf(const QString& database) const;

  // The upper case of a text expression, for every letter (SQLite's own UPPER
  // knows only ASCII; the connection gives it kUnicodeUpper). Name searches
  // and the indexes that serve them use this.
  QString upper(const QString& expression) const;
  static constexpr const char* kUnicodeUpper = "unicode_upper";

  // What follows an outer table in FROM to join a second one on `on`, read
  // in that order whatever the planner would guess: for the few rows of a
  // partial index, each probing a large table by its key, where a planner
  // left to itself scans the large table whole. With `index`, SQLite probes
  // through that index of the table: its statistics average over all the
  // rows of a key (a stay), so they cannot tell that one key has thousands
  // where the index finds the same few on any; the server, which probes
  // each outer row apart, picks its index by itself.
  QString orderedJoin(const QString& table, const QString& alias, const QString& on, const QString& index = QString()) const;
  // The same kept when the second table has no row (its columns NULL): for
  // the names of a few hundred listed rows, looked up by key, where a planner
  // would rather read the whole patient file into a hash.
  QString orderedLeftJoin(const QString& table, const QString& alias, const QString& on) const;

  // Schema texts use {IDENTITY} for an auto-numbered key and {BLOB} for bytes.
  // "CREATE INDEX ix ON DB..table (...)" is written the way the backend names
  // an index in another database; {BINARY} after an index expression orders it
  // by code point (the order prefix searches rely on); {UPPER}(x) is upper(x).
  // A text that starts with {SQLITE} or {POSTGRESQL} is for that backend only;
  // for the other one the answer is empty.
  QString ddl(const QString& statement) const;

  QString serverNowStatement() const;
  // The server's clock as "yyyy-MM-dd HH:mm:ss" text, an expression a
  // statement can select beside its rows instead of asking apart. Cut to
  // the second on both backends, as Connection::serverNow() is: a row is
  // stamped with that time, bound, never with the server's own expression
  // for it (a save's rows carry one time).
  QString serverNowText() const;
  QString beginStatement() const;
  // What ends a SELECT whose rows the transaction holds until it ends, so a
  // decision read from them cannot be overtaken by another workstation:
  // " FOR UPDATE" on PostgreSQL. SQLite needs nothing: every transaction
  // begins holding the write lock (beginStatement).
  QString holdRowsSuffix() const;

private:
  Backend m_backend;
};

}  // namespace sql
