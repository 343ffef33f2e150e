#pragma once
// A relay between a workstation and its server, standing for the network
// between them, whose cable can be pulled and plugged back in. Pulled,
// nothing passes either way: what a side sends waits (as the network's
// retransmissions would), and passes once the cable is back. A connection
// opened while the cable is out is taken and never answered, even after it
// is back: its first packet was lost, and its next try would come later
// than anything the program waits for. Down, the server stays away: every
// connection is closed as soon as it comes, as a refused one is.
//
// It counts the connections that came, with the moment of each, so a test
// can watch for the program's attempts as they happen.

#include "platform/sql/connectioninfo.h"

#include <QString>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testsupport {

class CableRelay {
public:
  using Clock = std::chrono::steady_clock;
  enum class State { Plugged, Pulled, Down };

  explicit CableRelay(int serverPort) : m_serverPort(serverPort) {
    // Close-on-exec: a server started meanwhile must not keep a desk's line open.
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = loopback(0);
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_listener, 64);
    socklen_t n = sizeof a;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &n);
    m_port = ntohs(a.sin_port);
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_thread = std::thread([this] { serve(); });
  }
  ~CableRelay() {
    m_stop = true;
    wake();
    m_thread.join();
    for (const Line& l : m_lines) closeLine(l);
    ::close(m_listener);
    ::close(m_wake);
  }
  CableRelay(const CableRelay&) = delete;
  CableRelay& operator=(const CableRelay&) = delete;

  int port() const { return m_port; }
  // The server's "postgres" database through the relay, each host given
  // `connectTimeout` seconds to answer.
  sql::ConnectionInfo info(int connectTimeout = 2) const {
    return sql::ConnectionInfo::parse(
        QStringLiteral("postgresql://postgres@127.0.0.1:%1/postgres?sslmode=disable&gssencmode=disable&connect_timeout=%2")
            .arg(m_port)
            .arg(connectTimeout));
  }

  void pull() { set(State::Pulled); }
  // Ends every line at once, on both sides, as a server that went away
  // would: the desk finds its session gone at its next statement.
  void cutLines() {
    std::unique_lock lock(m_mutex);
    const quint64 asked = ++m_cutsAsked;
    wake();
    m_changed.wait(lock, [&] { return m_cutsDone >= asked; });
  }
  void plug() { set(State::Plugged); }
  void down() { set(State::Down); }

  // The moments the connections came, in order.
  std::vector<Clock::time_point> connections() const {
    const std::lock_guard lock(m_mutex);
    return m_came;
  }
  // Waits until `count` connections have come in all, at most until
  // `deadline`; answers whether they have.
  bool awaitConnections(size_t count, Clock::time_point deadline) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_until(lock, deadline, [&] { return m_came.size() >= count; });
  }

private:
  struct Line {
    int desk = -1;
    int server = -1;
    bool dead = false;  // came while the cable was out: never answered
  };

  static sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(port));
    return a;
  }
  static void closeLine(const Line& l) {
    if (l.desk >= 0) ::close(l.desk);
    if (l.server >= 0) ::close(l.server);
  }
  // Everything, or false when the other side has gone.
  static bool sendAll(int to, const char* data, ssize_t n) {
    while (n > 0) {
      const ssize_t sent = ::send(to, data, size_t(n), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      data += sent;
      n -= sent;
    }
    return true;
  }
  void wake() {
    const quint64 one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wake, &one, sizeof one);
  }
  void set(State s) {
    m_state = s;
    wake();
  }

  void serve() {
    char buffer[65536];
    while (!m_stop) {
      const State state = m_state;
      std::vector<pollfd> fds{{m_wake, POLLIN, 0}, {m_listener, POLLIN, 0}};
      // The lines' sockets, watched only while the cable is in.
      std::vector<std::pair<size_t, bool>> whose;  // line, server side
      if (state == State::Plugged) {
        for (size_t i = 0; i < m_lines.size(); ++i) {
          const Line& l = m_lines[i];
          if (l.dead || l.desk < 0) continue;
          fds.push_back({l.desk, POLLIN, 0});
          whose.emplace_back(i, false);
          if (l.server >= 0) {
            fds.push_back({l.server, POLLIN, 0});
            whose.emplace_back(i, true);
          }
        }
      }
      if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0) continue;
      if (fds[0].revents) {
        quint64 count = 0;
        [[maybe_unused]] const ssize_t n = ::read(m_wake, &count, sizeof count);
        std::unique_lock lock(m_mutex);
        if (m_cutsDone < m_cutsAsked) {
          for (Line& l : m_lines) {
            closeLine(l);
            l = Line{-1, -1, true};
          }
          m_cutsDone = m_cutsAsked;
          lock.unlock();
          m_changed.notify_all();
        }
        continue;  // the state may have changed: watch again
      }
      if (fds[1].revents) {
        const int desk = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (desk >= 0) {
          {
            const std::lock_guard lock(m_mutex);
            m_came.push_back(Clock::now());
          }
          m_changed.notify_all();
          if (m_state == State::Down)
            ::close(desk);
          else
            m_lines.push_back(Line{desk, -1, m_state == State::Pulled});
        }
      }
      for (size_t k = 0; k < whose.size(); ++k) {
        if (!fds[k + 2].revents) continue;
        Line& l = m_lines[whose[k].first];
        if (l.desk < 0) continue;  // ended by its other side just now
        const bool fromServer = whose[k].second;
        const ssize_t n = ::read(fromServer ? l.server : l.desk, buffer, sizeof buffer);
        bool ok = n > 0;
        if (ok && !fromServer && l.server < 0) {
          // The server is reached once the desk has something for it.
          l.server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
          const sockaddr_in a = loopback(m_serverPort);
          ok = ::connect(l.server, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
        }
        if (ok) ok = sendAll(fromServer ? l.desk : l.server, buffer, n);
        if (!ok) {
          closeLine(l);
          l = Line{-1, -1, true};
        }
      }
    }
  }

  int m_serverPort;
  int m_listener = -1;
  int m_port = 0;
  int m_wake = -1;
  std::atomic<State> m_state{State::Plugged};
  std::atomic<bool> m_stop{false};
  std::vector<Line> m_lines;  // the relay's thread's own
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  std::vector<Clock::time_point> m_came;
  quint64 m_cutsAsked = 0, m_cutsDone = 0;
  std::thread m_thread;
};

}  // namespace testsupport
