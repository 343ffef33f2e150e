// A connection's waits for another workstation's locks, and what its
// workstation is told of them. The statements run on the interface's thread
// and block it, so no timer of the event loop can tell that one has waited:
// the wait itself must come back to the connection. The embedded database
// calls its busy handler every millisecond of the wait. The server is given
// a limit on each wait (lock_timeout); a statement that reaches it is
// cancelled, and with it the transaction, which the connection then does
// again from its log without the limit, having told its notice.
#include "platform/sql/connection.h"
#include "platform/sql/statementcache.h"
#include "platform/sql/transactionlog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace sql {

namespace {

// How long a workstation waits for the embedded database's lock before it
// gives up (and is told kBusyMessage).
constexpr std::chrono::milliseconds kBusyTimeout{10000};

// The server's answer to a statement whose wait for a lock reached the limit.
const QLatin1String kLockNotAvailable("55P03");

void runOrThrow(QSqlQuery& q, const QString& text, Backend backend) {
  if (!q.exec(text)) throw SqlError(errorMessage(q.lastError(), backend), text);
}

}  // namespace

bool Connection::TransactionLog::Step::answeredAgainBy(QSqlQuery& q) const {
  if (!q.isSelect()) return rows.empty() && q.numRowsAffected() == changed;
  for (const QVariantList& row : rows) {
    if (!q.next()) return false;
    for (qsizetype i = 0; i < row.size(); ++i)
      if (q.value(int(i)) != row.at(i)) return false;
  }
  return !(toEnd && q.next());
}

QString lockLimitStatement() { return QStringLiteral("SET lock_timeout = %1").arg(kWaitNoticeAfter.count()); }

// SQLite's own wait sleeps longer and longer between tries (up to a tenth of
// a second), so a workstation that has waited a while loses the lock to each
// newcomer and, with three others saving back to back, waits out the whole
// timeout. Trying again every millisecond gives every waiting workstation the
// same chance at each release.
int Connection::busy(void* connection, int tries) {
  Connection& c = *static_cast<Connection*>(connection);
  const auto now = std::chrono::steady_clock::now();
  if (tries == 0) c.m_busySince = now;
  if (now - c.m_busySince >= kBusyTimeout) return 0;
  if (!c.m_waitTold && now - c.m_busySince >= kWaitNoticeAfter) c.tellWaiting();
  sqlite3_sleep(1);
  return 1;
}

void Connection::tellWaiting() {
  m_waitTold = true;
  m_workWaited = true;
  if (m_notice) m_notice->waiting();
}

void Connection::statementEnded() {
  if (m_waitTold) {
    m_waitTold = false;
    if (m_notice) m_notice->waitOver();
  }
  if (m_workWaited && m_depth == 0 && !m_opening) {
    m_workWaited = false;
    if (m_notice) m_notice->workOver();
  }
}

// The limit lifted for a second try stands until the next statement; a
// statement that fails to set it back leaves it for the one after.
void Connection::restoreLockLimit() {
  if (!m_lockLimitLifted) return;
  QSqlQuery q = m_statements->fresh();
  if (q.exec(lockLimitStatement())) m_lockLimitLifted = false;
}

// Qt's driver runs a prepared statement as EXECUTE, whose rows the server
// gathers whole before it sends the first, and every statement that reads
// or writes rows is prepared here (statementcache.h): a statement cut short
// has answered nothing, and is simply run again.
bool Connection::waitedOut(QSqlQuery& q, bool prepared) {
  if (backend() != Backend::PostgreSQL || q.lastError().nativeErrorCode() != kLockNotAvailable) return false;
  const bool inTransaction = m_log->open;
  // A transaction too large to keep is not done again: the caller rolls it
  // back, as after any failed statement.
  if (inTransaction && !m_log->whole) throw SqlError(kBusyMessage, q.lastQuery());
  tellWaiting();
  QSqlQuery raw = m_statements->fresh();
  if (inTransaction) {
    runOrThrow(raw, QStringLiteral("ROLLBACK"), backend());
    runOrThrow(raw, m_dialect.beginStatement(), backend());
  }
  runOrThrow(raw, QStringLiteral("SET lock_timeout = 0"), backend());
  m_lockLimitLifted = true;
  // Outside a transaction the log holds nothing.
  for (const TransactionLog::Step& step : m_log->steps) {
    QSqlQuery again = m_statements->fresh();
    const QString text = m_dialect.rewrite(step.text);
    bool ran = false;
    if (step.prepared) {
      ran = again.prepare(text);
      for (qsizetype p = 0; ran && p < step.params.size(); ++p) again.bindValue(int(p), bindable(step.params.at(p)));
      ran = ran && again.exec();
    } else {
      ran = again.exec(text);
    }
    // Another workstation changed what this one read before its wait: what
    // the caller decided on it is no longer sound. The transaction stays
    // open for the caller's rollback.
    if (!ran || !step.answeredAgainBy(again)) throw SqlError(kBusyMessage, step.text);
  }
  return prepared ? q.exec() : q.exec(q.lastQuery());
}

}  // namespace sql
