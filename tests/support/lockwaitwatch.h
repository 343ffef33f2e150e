#pragma once
// Tells when a workstation's connection waits for a lock another holds:
// PostgreSQL shows the session waiting on a lock; SQLite calls the
// connection's busy handler, which this one stands in for while it lives.
// A test that holds its row until then proves the other waited for it,
// where a sleep would only hope so.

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
  explicit LockWaitWatch(sql::Connection& waiter) : m_backend(waiter.backend()) {
    if (m_backend == sql::Backend::PostgreSQL) {
      m_pid = waiter.first(QStringLiteral("SELECT pg_backend_pid() AS pid"))->integer(QStringLiteral("pid"));
      return;
    }
    const QVariant h = QSqlDatabase::database(waiter.sessionName(), false).driver()->handle();
    m_sqlite = *static_cast<sqlite3* const*>(h.constData());
    sqlite3_busy_handler(m_sqlite, &LockWaitWatch::busy, this);
  }
  ~LockWaitWatch() {
    if (m_sqlite) sqlite3_busy_timeout(m_sqlite, 5000);
  }
  LockWaitWatch(const LockWaitWatch&) = delete;
  LockWaitWatch& operator=(const LockWaitWatch&) = delete;

  // Asked on the holder's own connection: true once the waiter is seen
  // waiting, false after ten seconds of not.
  bool seenWaiting(sql::Connection& holder) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
      if (m_backend == sql::Backend::PostgreSQL) {
        // The activity view is read once a transaction unless asked again.
        holder.query(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
        const auto r = holder.first(QStringLiteral("SELECT wait_event_type FROM pg_stat_activity WHERE pid = ?"), {m_pid});
        if (r && r->text(QStringLiteral("wait_event_type")) == QLatin1String("Lock")) return true;
      } else if (m_busy) {
        return true;
      }
      QThread::msleep(2);
    }
    return false;
  }

private:
  static int busy(void* self, int tries) {
    static_cast<LockWaitWatch*>(self)->m_busy = true;
    if (tries > 10000) return 0;
    sqlite3_sleep(1);
    return 1;
  }
  sql::Backend m_backend;
  qint64 m_pid = 0;
  sqlite3* m_sqlite = nullptr;
  std::atomic<bool> m_busy{false};
};

}  // namespace testsupport
