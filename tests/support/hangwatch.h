#pragma once
// Ends the test program, naming what hung, when what it watches has not
// ended in time: a window that nothing can close keeps its event loop
// running for ever, and CI would wait on it until its own time ran out. The
// program's exit fails the suite with the name; nothing of the hung thread
// is unwound.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class HangWatch {
public:
  HangWatch(std::string what, std::chrono::seconds limit)
      : m_what(std::move(what)), m_thread([this, limit] {
          std::unique_lock<std::mutex> lock(m_mutex);
          if (m_ended.wait_for(lock, limit, [this] { return m_over; })) return;
          std::fprintf(stderr, "\nHUNG: %s did not end within %lld s\n", m_what.c_str(), static_cast<long long>(limit.count()));
          std::fflush(stderr);
          std::_Exit(3);
        }) {}
  ~HangWatch() {
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_over = true;
    }
    m_ended.notify_one();
    m_thread.join();
  }
  HangWatch(const HangWatch&) = delete;
  HangWatch& operator=(const HangWatch&) = delete;

private:
  std::string m_what;
  std::mutex m_mutex;
  std::condition_variable m_ended;
  bool m_over = false;
  std::thread m_thread;
};

}  // namespace testsupport
