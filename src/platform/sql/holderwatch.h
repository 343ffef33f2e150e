#pragma once
// Who holds what a save of this workstation waits for, as the server tells
// it: the holder's session name (application_name, "ENDO-WS3 (SANTOS)").
//
// The waiting statement blocks the interface's thread, and a session cannot
// ask about itself while it waits, so the watch asks from a thread and a
// session of its own: only while it is told that a save waits, about every
// 50 ms, pg_blocking_pids() of the waiting session joined to
// pg_stat_activity. The session is opened at the first wait, on the same
// connection string, and kept for the next; the normal path (no wait)
// neither makes a watch nor pays for one.

#include "platform/sql/connectioninfo.h"

#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace sql {

class HolderWatch {
public:
  explicit HolderWatch(ConnectionInfo info);
  ~HolderWatch();
  HolderWatch(const HolderWatch&) = delete;
  HolderWatch& operator=(const HolderWatch&) = delete;

  // Asks who blocks the server's session `pid` until stopped (0 stops it);
  // what was read for another session is forgotten.
  void watch(int pid);
  // The name of the session last seen holding the waiter; empty when none
  // was seen, or the holder has no name.
  QString holder() const;

private:
  void run();

  const ConnectionInfo m_info;
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  int m_pid = 0;
  bool m_ending = false;
  QString m_holder;
  std::thread m_thread;
};

}  // namespace sql
