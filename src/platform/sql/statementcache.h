#pragma once
// The statements a connection has prepared, kept for reuse: a look-up or a
// posting runs the same few texts again and again, and on a server each fresh
// preparation is a round trip. Keyed by the statement text as the program
// writes it, so a kept statement is not rewritten for the backend again; the
// least recently used is let go when the cache is full.

#include "platform/sql/dialect.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <list>
#include <memory>
#include <vector>

namespace sql {

class StatementCache {
public:
  static constexpr std::size_t kCapacity = 96;

  explicit StatementCache(QString connectionName) : m_connectionName(std::move(connectionName)) {}
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // Statements worth keeping: those that read or change rows. Transaction
  // control, session settings and schema text are run afresh each time (the
  // server backend cannot prepare them).
  static bool keeps(const QString& text);

  // What a statement's rows look like, worked out at its first run and kept
  // with it: the column names as the driver gives them (to notice a change),
  // in lower case for the records, and which columns SQLite declares as dates.
  struct Columns {
    QStringList driverNames;
    std::shared_ptr<const QStringList> names;
    std::vector<bool> dates;
  };

  // The statement prepared on this connection, preparing the dialect's form
  // of it on first use; nullptr with the error in `error` when the database
  // refuses to prepare it. The statement is then the first one kept. On the
  // server a statement marked to be planned for its values
  // (Connection::kPlannedForItsValues) is prepared afresh after four runs
  // (the server plans the first runs of a prepared statement for their
  // values, later ones maybe for none); the mark is looked for once, when
  // the statement is first prepared.
  QSqlQuery* prepared(const QString& text, const Dialect& dialect, QSqlError& error);
  // The columns of the statement prepared() answered last.
  Columns& lastColumns() { return m_order.front().columns; }
  // A query of its own for a statement that is not kept.
  QSqlQuery fresh() const;
  // Lets every statement go, before the connection closes or reopens.
  void clear();
  // Lets the session go too, before it is removed.
  void release();
  std::size_t size() const { return m_order.size(); }

private:
  struct Entry {
    QString text;
    QSqlQuery query;
    Columns columns;
    int runs = 0;
    int mostRuns = 0;  // 0: kept however often it runs
  };
  QString m_connectionName;
  // The session, looked up once: every statement not kept makes a query on it.
  mutable QSqlDatabase m_db;
  std::list<Entry> m_order;  // most recently used first
  QHash<QString, std::list<Entry>::iterator> m_byText;
};

}  // namespace sql
