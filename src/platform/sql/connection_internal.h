#pragma once
// What the connection's own files share and nothing else includes.

#include "platform/sql/connection.h"
#include "platform/sql/pgsession.h"
#include "platform/sql/waitlistener.h"

#include <QVariant>
#include <libpq-fe.h>

typedef struct pg_conn PGconn;
typedef struct sqlite3 sqlite3;

namespace sql {

// SQLite's handle of an embedded session; nullptr for any other.
sqlite3* sqliteHandle(const QString& connectionName);

// The form a value is bound in, and the server's limit on a statement's
// wait for a lock.
QVariant bindable(const QVariant& v);
QString lockLimitStatement();

// Ends a statement's wait, and its work when no transaction goes on after it.
class Connection::StatementEnd {
public:
  explicit StatementEnd(Connection& c) : m_c(c) {}
  ~StatementEnd() { m_c.statementEnded(); }
  StatementEnd(const StatementEnd&) = delete;
  StatementEnd& operator=(const StatementEnd&) = delete;

private:
  Connection& m_c;
};

// Tells what a COMMIT left unanswered waits for. Once it has gone
// kStandbyAskedAfter without an answer, the holder watch (holderwatch.h)
// watches the session's server process from a session of its own, and the
// wait is told as one for the synchronous standby while the server says the
// session waits for it; the watch stops when the COMMIT is over. A COMMIT
// answered sooner asks nothing.
class Connection::CommitWatch final : public SilenceWatch {
public:
  explicit CommitWatch(Connection& c) : m_c(c) {}
  ~CommitWatch() {
    if (m_watching) m_c.waitingEnded();
  }
  CommitWatch(const CommitWatch&) = delete;
  CommitWatch& operator=(const CommitWatch&) = delete;
  Silence what(Silence sent, std::chrono::milliseconds silent) override;

private:
  Connection& m_c;
  bool m_watching = false;
};

}  // namespace sql
