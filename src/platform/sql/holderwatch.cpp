/*
 * Asks the server from a background thread which named session blocks a given backend, and whether
 * that backend waits for synchronous replication. watch() sets the pid under m_mutex and wakes
 * run(), which copies pid and name, releases the lock for the network work, and takes it again to
 * store the answer that holder() and waitsForStandby() read.
 */
#include "platform/sql/holderwatch.h"

#include "platform/sql/pgopen.h"

#include <libpq-fe.h>
#include <poll.h>

namespace sql {

namespace {

struct Seen {
  QString holder;
  bool standby = false;
  bool answered = false;
};

// The first named session among those the server says block `pid`, and
// whether `pid` waits for its standby.
Seen seenFor(PGconn* conn, int pid) {
  static const char* const statement =
      "SELECT (SELECT application_name FROM pg_stat_activity"
      "         WHERE pid = ANY(pg_blocking_pids($1::int)) AND application_name <> '' ORDER BY pid LIMIT 1),"
      "       EXISTS (SELECT 1 FROM pg_stat_activity WHERE pid = $1::int AND wait_event = 'SyncRep')";
  const QByteArray value = QByteArray::number(pid);
  const char* values[] = {value.constData()};
  Seen seen;
  // The session is non-blocking: the question is sent and its answer
  // waited for in slices, so a server that stops answering is let go.
  if (!PQsendQueryParams(conn, statement, 1, nullptr, values, nullptr, nullptr, 0)) return seen;
  // poll() returns early when data arrives, so the count caps the wait at about 100 times 50 ms,
  // not at an exact time.
  for (int slices = 0; PQflush(conn) != 0 || PQisBusy(conn); ++slices) {
    if (slices > 100) return seen;  // five seconds
    pollfd watched{PQsocket(conn), POLLIN, 0};
    if (::poll(&watched, 1, 50) < 0 || !PQconsumeInput(conn)) return seen;
  }
  // Results are read until null because libpq takes no new command before that. A NULL holder
  // reads as "".
  while (PGresult* r = PQgetResult(conn)) {
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) {
      seen.holder = QString::fromUtf8(PQgetvalue(r, 0, 0));
      seen.standby = PQgetvalue(r, 0, 1)[0] == 't';
      seen.answered = true;
    }
    PQclear(r);
  }
  return seen;
}

constexpr std::chrono::milliseconds kAskEvery{50};

}  // namespace

// m_thread is declared last in the class, so every member run() uses exists before the thread
// starts.
HolderWatch::HolderWatch(ConnectionInfo info, QString applicationName)
    : m_info(std::move(info)), m_applicationName(std::move(applicationName)), m_thread([this] { run(); }) {}

HolderWatch::~HolderWatch() {
  {
    const std::lock_guard lock(m_mutex);
    m_ending = true;
  }
  // Atomic, since openPgSession() is given it while the mutex is released.
  m_stop = true;
  m_changed.notify_all();
  m_thread.join();
}

void HolderWatch::setApplicationName(const QString& name) {
  const std::lock_guard lock(m_mutex);
  m_applicationName = name;
}

void HolderWatch::watch(int pid) {
  {
    const std::lock_guard lock(m_mutex);
    if (pid == m_pid) return;
    m_pid = pid;
    m_holder.clear();
    m_standby = false;
  }
  m_changed.notify_all();
}

QString HolderWatch::holder() const {
  const std::lock_guard lock(m_mutex);
  return m_holder;
}

bool HolderWatch::waitsForStandby() const {
  const std::lock_guard lock(m_mutex);
  return m_standby;
}

void HolderWatch::run() {
  PGconn* conn = nullptr;
  std::unique_lock lock(m_mutex);
  while (!m_ending) {
    if (!m_pid) {
      m_changed.wait(lock);
      continue;
    }
    const int pid = m_pid;
    const QString name = m_applicationName;
    lock.unlock();
    // A session lost (the server restarted) is opened again at the next ask.
    if (conn && PQstatus(conn) != CONNECTION_OK) {
      PQfinish(conn);
      conn = nullptr;
    }
    if (!conn) conn = openPgSession(m_info, name, m_stop).conn;
    const Seen seen = conn ? seenFor(conn, pid) : Seen{};
    lock.lock();
    // The pid may have changed while the lock was released; an answer about the old one must not
    // refill what watch() cleared.
    if (pid == m_pid && seen.answered) {
      // An answer without a holder keeps the last name seen, while m_standby follows each answer.
      if (!seen.holder.isEmpty()) m_holder = seen.holder;
      m_standby = seen.standby;
    }
    m_changed.wait_for(lock, kAskEvery, [this, pid] { return m_ending || m_pid != pid; });
  }
  lock.unlock();
  PQfinish(conn);
}

}  // namespace sql
