#pragma once
// What keeps a save of this workstation waiting, as the server tells it:
// who holds the rows it waits for (the holder's session name,
// "ENDO-WS3 (SANTOS)"), or that its COMMIT waits for the synchronous standby
// to confirm it.
//
// The waiting session cannot ask about itself while it waits, so the watch
// asks from a thread and a session of its own: only while it is told which
// session waits, about every 50 ms, pg_blocking_pids() of the waiting
// session joined to pg_stat_activity, and that session's wait event. The
// watch's session opens at its first question, on the same connection
// string and under the same name as the workstation's own, and is kept for
// the next; the normal path (no wait) neither makes a watch nor pays for
// one. A server that does not answer holds up only the watch's thread.

#include "platform/sql/connectioninfo.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace sql {

class HolderWatch {
public:
  HolderWatch(ConnectionInfo info, QString applicationName);
  ~HolderWatch();
  HolderWatch(const HolderWatch&) = delete;
  HolderWatch& operator=(const HolderWatch&) = delete;

  // The name the watch's next session goes by.
  void setApplicationName(const QString& name);
  // Asks about the server's session `pid` until stopped (0 stops it); what
  // was read of another session is forgotten.
  void watch(int pid);
  // The name of the session last seen holding the waiter; empty when none
  // was seen, or the holder has no name.
  QString holder() const;
  // Whether the waiter was last seen waiting for the synchronous standby.
  bool waitsForStandby() const;

private:
  void run();

  const ConnectionInfo m_info;
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  QString m_applicationName;
  int m_pid = 0;
  bool m_ending = false;
  std::atomic<bool> m_stop{false};
  QString m_holder;
  bool m_standby = false;
  std::thread m_thread;
};

}  // namespace sql
