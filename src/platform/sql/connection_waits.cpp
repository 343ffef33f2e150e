// A connection's waits for another workstation, and what its workstation is
// told of them. The statements run on the interface's thread and block it,
// so no timer of the event loop can tell that one has waited: the wait
// itself must come back to the connection. The embedded database calls its
// busy handler every millisecond of the wait. The server is given a limit on
// each wait (lock_timeout); a statement that reaches it is given up, and
// with it its transaction, which the save then runs again from its start
// (save.h), having told its notice, and again each time the limit is
// reached, for as long as the notice answers that it goes on: the wait
// comes back to the workstation every half second, with nothing open on
// the connection, and the user may end it there. A statement alone simply
// runs again, without the limit: nothing was read before it.
#include "platform/sql/connection.h"
#include "platform/sql/connection_internal.h"
#include "platform/sql/holderwatch.h"
#include "platform/sql/pgsession.h"
#include "platform/sql/save.h"
#include "platform/sql/statementcache.h"

#include <QSqlError>
#include <QSqlQuery>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <poll.h>
#include <thread>

namespace sql {

namespace {

// How long a workstation waits for the embedded database's lock before it
// gives up (and is told kBusyMessage).
constexpr std::chrono::milliseconds kBusyTimeout{10000};

// Why the statement that failed with `e` lost its transaction, if it did.
Lost lostFor(const QSqlError& e, Backend backend) {
  const QString code = e.nativeErrorCode();
  if (backend == Backend::PostgreSQL) {
    // lock_not_available: a wait past lock_timeout; deadlock_detected: a
    // wait the server ended, choosing this transaction.
    if (code == QLatin1String("55P03")) return Lost::Waited;
    // A wait the server ended as cancelled, while the program asked nothing
    // of the kind (its own Cancel closes the session instead): the lock
    // limit, told so when it struck as a row was being updated.
    if (code == QLatin1String("57014")) return Lost::Waited;
    if (code == QLatin1String("40P01")) return Lost::Deadlock;
    if (code == QLatin1String("40001")) return Lost::Conflict;  // serialization_failure
    return Lost::No;
  }
  // Another workstation's crash left a hot journal, or a multi-file commit's
  // master journal, and another workstation is recovering the database from
  // it: a journal opened a moment after another deleted it, a lock taken in
  // the middle of the recovery.
  bool number = false;
  const int n = code.toInt(&number);
  if (!number) return Lost::No;
  if ((n & 0xff) == SQLITE_CANTOPEN || (n & 0xff) == SQLITE_PROTOCOL || n == SQLITE_IOERR_DELETE_NOENT)
    return Lost::Recovering;
  return Lost::No;
}

}  // namespace

bool WaitListener::silent(const SilentWait& wait) {
  if (wait.socket < 0) {
    std::this_thread::sleep_for(wait.slice);
    return true;
  }
  pollfd watched{wait.socket, POLLIN, 0};
  ::poll(&watched, 1, int(wait.slice.count()));
  return true;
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
  if (WaitListener* l = listener()) l->waiting();
}

bool Connection::keepWaiting() {
  WaitListener* l = listener();
  if (!l) return true;
  QString holder;
  if (backend() == Backend::PostgreSQL) {
    if (const int pid = serverProcess()) {
      if (!m_holders) m_holders = std::make_unique<HolderWatch>(m_info, namedSession());
      m_holders->watch(pid);
      holder = m_holders->holder();
    }
  }
  return l->goOn(holder);
}

namespace {

// How long a COMMIT goes unanswered before the server is asked whether it
// holds it for its standby: past the few milliseconds a standby nearby
// takes, and before the notice shows.
constexpr std::chrono::milliseconds kStandbyAskedAfter{500};

}  // namespace

Silence Connection::CommitWatch::what(Silence sent, std::chrono::milliseconds silent) {
  if (silent < kStandbyAskedAfter) return sent;
  if (!m_watching) {
    const int pid = m_c.serverProcess();
    if (!pid) return sent;
    if (!m_c.m_holders) m_c.m_holders = std::make_unique<HolderWatch>(m_c.m_info, m_c.namedSession());
    m_c.m_holders->watch(pid);
    m_watching = true;
  }
  return m_c.m_holders->waitsForStandby() ? Silence::Standby : sent;
}

void Connection::waitingEnded() {
  if (m_holders) m_holders->watch(0);
}

void Connection::statementEnded() {
  // A save that runs again waits until its last run has ended (save.h).
  if (m_runningAgain) return;
  if (m_waitTold) {
    m_waitTold = false;
    if (WaitListener* l = listener()) l->waitOver();
  }
  if (m_workWaited && !m_save && !m_opening) {
    m_workWaited = false;
    if (WaitListener* l = listener()) l->workOver();
  }
}

// The limit lifted for a statement's second try stands until the next
// statement; a statement that fails to set it back leaves it for the one
// after.
void Connection::restoreLockLimit() {
  if (!m_lockLimitLifted) return;
  if (setLockLimit(lockLimitStatement())) m_lockLimitLifted = false;
}

bool Connection::setLockLimit(const QString& statement) {
  if (backend() == Backend::SQLite) {
    QSqlQuery q = m_statements->fresh();
    return q.exec(statement);
  }
  // Behind a pooler a save gives its limit to its own transaction, and a
  // statement alone has none: nothing is set on a session that the next
  // transaction may not run on.
  if (!m_server || m_server->pooled() || m_server->busy()) return false;
  try {
    const std::vector<PgResult> r = m_server->run({PgStatement{statement, {}, false}}, Silence::Answer, listener());
    return PQresultStatus(r.front().get()) == PGRES_COMMAND_OK;
  } catch (const PgRoundTripLost&) {
    m_sessionGone = true;
    return false;
  }
}

QString Connection::statementMessage(const QSqlError& e) const {
  return lostFor(e, backend()) != Lost::No ? kBusyMessage : errorMessage(e, backend());
}

// Qt's driver runs a prepared statement as EXECUTE, whose rows the server
// gathers whole before it sends the first, and every statement that reads
// or writes rows is prepared here (statementcache.h): a statement given up
// has answered nothing.
void Connection::failed(const QSqlError& e, const QString& text, int tries) {
  const Lost why = lostFor(e, backend());
  if (why != Lost::No && !m_save && tries < kMostSaveRuns) {
    if (why == Lost::Waited || why == Lost::Deadlock) {
      if (!m_waitTold) tellWaiting();
      if (setLockLimit(QStringLiteral("SET lock_timeout = 0"))) m_lockLimitLifted = true;
    }
    return;
  }
  if (why != Lost::No && m_save) m_save->m_lost = why;
  throw SqlError(statementMessage(e), text);
}

}  // namespace sql
