#pragma once
// Tells when a workstation's connection waits for a lock another holds:
// PostgreSQL shows the session waiting on a lock; SQLite calls the
// connection's busy handler, which the watch stands in for while it watches.
// A test that holds its row until then proves the other waited for it,
// where a sleep would only hope so.
//
// The waiter's connection is watched from the start (the constructor taking
// it, on the connection's own thread) or, for a workstation that opens its
// connection on a thread of its own, from watching() on that thread.

#include "platform/sql/connection.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QThread>
#include <atomic>
#include <sqlite3.h>

namespace testsupport {

class LockWaitWatch {
public:
  // Watches nothing until watching() is called.
  LockWaitWatch() = default;
  explicit LockWaitWatch(sql::Connection& waiter) : m_ownsWatching(true) { watch(waiter); }
  ~LockWaitWatch() {
    if (m_ownsWatching) unwatch();
  }
  LockWaitWatch(const LockWaitWatch&) = delete;
  LockWaitWatch& operator=(const LockWaitWatch&) = delete;

  // Watches the waiter until the answer goes: made on the waiter's thread
  // before the statement that is to wait, and gone before its connection.
  class Watching {
  public:
    Watching(LockWaitWatch& watch, sql::Connection& waiter) : m_watch(watch) { watch.watch(waiter); }
    ~Watching() { m_watch.unwatch(); }
    Watching(const Watching&) = delete;
    Watching& operator=(const Watching&) = delete;

  private:
    LockWaitWatch& m_watch;
  };
  [[nodiscard]] Watching watching(sql::Connection& waiter) { return Watching(*this, waiter); }

  // Asked on the holder's own connection: true once the waiter is seen
  // waiting, false after ten seconds of not.
  bool seenWaiting(sql::Connection& holder) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
      if (holder.backend() == sql::Backend::PostgreSQL) {
        if (const qint64 pid = m_pid) {
          // The activity view is read once a transaction unless asked again.
          holder.query(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
          const auto r = holder.first(QStringLiteral("SELECT wait_event_type FROM pg_stat_activity WHERE pid = ?"), {pid});
          if (r && r->text(QStringLiteral("wait_event_type")) == QLatin1String("Lock")) return true;
        }
      } else if (m_busy) {
        return true;
      }
      QThread::msleep(2);
    }
    return false;
  }

private:
  void watch(sql::Connection& waiter) {
    if (waiter.backend() == sql::Backend::PostgreSQL) {
      m_pid = waiter.first(QStringLiteral("SELECT pg_backend_pid() AS pid"))->integer(QStringLiteral("pid"));
      return;
    }
    const QVariant h = QSqlDatabase::database(waiter.sessionName(), false).driver()->handle();
    m_sqlite = *static_cast<sqlite3* const*>(h.constData());
    sqlite3_busy_handler(m_sqlite, &LockWaitWatch::busy, this);
  }
  void unwatch() {
    if (sqlite3* watched = std::exchange(m_sqlite, nullptr)) sqlite3_busy_timeout(watched, 5000);
  }
  static int busy(void* self, int tries) {
    static_cast<LockWaitWatch*>(self)->m_busy = true;
    if (tries > 10000) return 0;
    sqlite3_sleep(1);
    return 1;
  }
  bool m_ownsWatching = false;
  std::atomic<qint64> m_pid{0};
  sqlite3* m_sqlite = nullptr;
  std::atomic<bool> m_busy{false};
};

}  // namespace testsupport
