#pragma once
// Another desk on the server, on a thread and connection of its own, against
// a save of this workstation: it takes a lock the save will need, keeps it
// until the save, given up at the limit, is seen running again and waiting,
// then does what the case says (nothing, takes a counter's next number,
// closes the stay) and commits. The waits are watched in pg_stat_activity,
// never slept through.

#include "support/testdb.h"

#include "platform/sql/save.h"
#include "server/procedures/nurselogbook.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <functional>
#include <future>
#include <thread>

namespace testsupport {

// The server's id of a connection's session.
inline qint64 sessionPid(sql::Connection& c) {
  return c.first(QStringLiteral("SELECT pg_backend_pid() AS pid"))->integer(QStringLiteral("pid"));
}

// Polls until done() or ten seconds have passed; answers done().
inline bool within10s(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > 10000) return false;
    QThread::msleep(2);
  }
  return true;
}

// The server shows the session waiting for a lock, for longer than `ms` in
// one statement. Past the limit (500 ms) only a save's run again waits.
inline bool waitsForALock(sql::Connection& looker, qint64 pid, int ms) {
  return looker
             .query(QStringLiteral("SELECT 1 AS w FROM pg_stat_activity WHERE pid = ? AND wait_event_type = 'Lock'"
                                   " AND clock_timestamp() - query_start > ? * interval '1 millisecond'"),
                    {pid, ms})
             .size() == 1;
}

// The runs of the saves of a connection, each of which begins a transaction,
// counted on the connection's own thread and read from any: a save lost to
// another desk runs again.
class SaveRuns {
public:
  explicit SaveRuns(sql::Connection& c) : m_c(c), m_pid(c.backend() == sql::Backend::PostgreSQL ? sessionPid(c) : 0) {
    c.setStatementObserver([this](const QString& text, const sql::Params&) {
      if (text.trimmed().startsWith(QLatin1String("BEGIN"), Qt::CaseInsensitive)) ++m_runs;
    });
  }
  ~SaveRuns() { m_c.setStatementObserver({}); }
  SaveRuns(const SaveRuns&) = delete;
  SaveRuns& operator=(const SaveRuns&) = delete;

  int count() const { return m_runs; }
  // Asked on another connection: true once a save has run again and waits
  // for a lock, false after ten seconds of not.
  bool seenWaitingAgain(sql::Connection& looker) const {
    return within10s([&] { return m_runs >= 2 && waitsForALock(looker, m_pid, 0); });
  }

private:
  sql::Connection& m_c;
  qint64 m_pid;
  std::atomic<int> m_runs{0};
};

class OtherDesk {
public:
  using Step = std::function<void(sql::Connection&)>;
  // The desk's transaction runs `hold`, tells holding(), waits until the
  // saver runs again and waits, runs `then` and commits.
  OtherDesk(const TestDb& db, const SaveRuns& saver, Step hold, Step then = {})
      : m_thread([this, &db, &saver, hold = std::move(hold), then = std::move(then)] {
          bool told = false;
          try {
            const std::unique_ptr<sql::Connection> desk = db.openAnother();
            const std::unique_ptr<sql::Connection> looker = db.openAnother();
            sql::Transaction tx(*desk);
            hold(*desk);
            told = true;
            m_holding.set_value();
            m_sawRunAgainWait = saver.seenWaitingAgain(*looker);
            if (then) then(*desk);
            tx.commit();
          } catch (const std::exception& e) {
            m_failed = QString::fromUtf8(e.what());
          }
          if (!told) m_holding.set_value();
        }) {}
  ~OtherDesk() {
    if (m_thread.joinable()) m_thread.join();
  }
  OtherDesk(const OtherDesk&) = delete;
  OtherDesk& operator=(const OtherDesk&) = delete;

  void waitHolding() { m_holding.get_future().wait(); }
  // After the save: the desk's end, and whether it saw the save wait again.
  bool sawRunAgainWait() {
    join();
    return m_sawRunAgainWait;
  }
  QString failure() {
    join();
    return m_failed;
  }

private:
  void join() {
    if (m_thread.joinable()) m_thread.join();
  }
  std::promise<void> m_holding;
  bool m_sawRunAgainWait = false;
  QString m_failed;
  std::thread m_thread;
};

// Another desk that deadlocks with a save: a save of this program too (with
// no limit on its waits, as another program has none), it takes a
// counter's next number and, once the save has run again and waits for
// that counter, holds the stay the save holds. The server gives one of the
// two up; that one runs again.
class DeadlockingDesk {
public:
  // takeNumber answers the number taken in its column "n".
  DeadlockingDesk(const TestDb& db, const SaveRuns& saver, QString takeNumber, QString stay)
      : m_thread([this, &db, &saver, takeNumber = std::move(takeNumber), stay = std::move(stay)] {
          bool told = false;
          try {
            const std::unique_ptr<sql::Connection> desk = db.openAnother();
            const std::unique_ptr<sql::Connection> looker = db.openAnother();
            m_number = sql::runSave(*desk, [&](sql::Save& s) {
              desk->execute(QStringLiteral("SET LOCAL lock_timeout = 0"));
              const qint64 n = desk->first(takeNumber)->integer(QStringLiteral("n"));
              if (++m_runs == 1) {
                told = true;
                m_holding.set_value();
                if (!saver.seenWaitingAgain(*looker)) throw std::runtime_error("the save never ran again, waiting");
              }
              server::holdStay(s, stay);
              return n;
            });
          } catch (const std::exception& e) {
            m_failed = QString::fromUtf8(e.what());
          }
          if (!told) m_holding.set_value();
        }) {}
  ~DeadlockingDesk() { join(); }
  DeadlockingDesk(const DeadlockingDesk&) = delete;
  DeadlockingDesk& operator=(const DeadlockingDesk&) = delete;

  void waitHolding() { m_holding.get_future().wait(); }
  // After the save: how it ended.
  QString failure() {
    join();
    return m_failed;
  }
  int runs() {
    join();
    return m_runs;
  }
  qint64 number() {
    join();
    return m_number;
  }

private:
  void join() {
    if (m_thread.joinable()) m_thread.join();
  }
  std::promise<void> m_holding;
  int m_runs = 0;
  qint64 m_number = 0;
  QString m_failed;
  std::thread m_thread;
};

}  // namespace testsupport
