#include "platform/sql/holderwatch.h"

#include "platform/sql/serversession.h"

#include <libpq-fe.h>

namespace sql {

namespace {

// A session on the settings the program's own opens with (serversession.h).
PGconn* openSession(const ConnectionInfo& info) {
  PGconn* conn = connectServer(info);
  if (conn && PQstatus(conn) == CONNECTION_OK) return conn;
  PQfinish(conn);
  return nullptr;
}

// The first named session among those the server says block `pid`.
QString holderOf(PGconn* conn, int pid) {
  static const char* const statement =
      "SELECT application_name FROM pg_stat_activity"
      " WHERE pid = ANY(pg_blocking_pids($1::int)) AND application_name <> '' ORDER BY pid LIMIT 1";
  const QByteArray value = QByteArray::number(pid);
  const char* values[] = {value.constData()};
  PGresult* r = PQexecParams(conn, statement, 1, nullptr, values, nullptr, nullptr, 0);
  QString name;
  if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) name = QString::fromUtf8(PQgetvalue(r, 0, 0));
  PQclear(r);
  return name;
}

constexpr std::chrono::milliseconds kAskEvery{50};

}  // namespace

HolderWatch::HolderWatch(ConnectionInfo info) : m_info(std::move(info)), m_thread([this] { run(); }) {}

HolderWatch::~HolderWatch() {
  {
    const std::lock_guard lock(m_mutex);
    m_ending = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

void HolderWatch::watch(int pid) {
  {
    const std::lock_guard lock(m_mutex);
    if (pid == m_pid) return;
    m_pid = pid;
    m_holder.clear();
  }
  m_changed.notify_all();
}

QString HolderWatch::holder() const {
  const std::lock_guard lock(m_mutex);
  return m_holder;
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
    lock.unlock();
    // A session lost (the server restarted) is opened again at the next ask.
    if (conn && PQstatus(conn) != CONNECTION_OK) {
      PQfinish(conn);
      conn = nullptr;
    }
    if (!conn) conn = openSession(m_info);
    const QString name = conn ? holderOf(conn, pid) : QString();
    lock.lock();
    if (pid == m_pid && !name.isEmpty()) m_holder = name;
    m_changed.wait_for(lock, kAskEvery, [this, pid] { return m_ending || m_pid != pid; });
  }
  lock.unlock();
  PQfinish(conn);
}

}  // namespace sql
