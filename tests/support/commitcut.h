#pragma once
// A network between a workstation and its server that fails at the worst
// moment: the answer to a COMMIT lost on the way, or the COMMIT itself,
// with the server then out of reach until the test lets it back.

#include "platform/sql/connectioninfo.h"

#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testsupport {

// A relay between a desk and the server that passes every byte on, until
// it sees the server's answer to a COMMIT: that it drops, with the
// connection, as a network cut at that moment would. Armed once. Refusing
// every connection after the cut stands for a server that cannot be asked,
// until the relay lets them through again (the network back).
class CommitAnswerCut {
public:
  explicit CommitAnswerCut(int serverPort) : m_serverPort(serverPort) {
    // Close-on-exec: a server started meanwhile must not keep a desk's line open.
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_listener, 8);
    socklen_t n = sizeof a;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &n);
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] { serve(); });
  }
  ~CommitAnswerCut() {
    m_stop = true;
    ::shutdown(m_listener, SHUT_RDWR);
    ::close(m_listener);
    m_thread.join();
  }
  int port() const { return m_port; }
  // The server of `info` reached through the relay.
  sql::ConnectionInfo through(sql::ConnectionInfo info) const {
    info.setValue(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    info.setValue(QStringLiteral("port"), QString::number(m_port));
    return info;
  }
  void cutAtCommit(bool refuseAfter) {
    m_cut = false;
    m_refuseAfter = refuseAfter;
    m_armed = true;
  }
  // Keeps the desk's next COMMIT from the server and cuts the connection:
  // the server never stores it.
  void cutBeforeCommit(bool refuseAfter) {
    m_cut = false;
    m_refuseAfter = refuseAfter;
    m_meanwhile = nullptr;
    m_holdBack = true;
  }
  // New connections reach the server again.
  void letThrough() { m_refuseAfter = false; }
  // Keeps the desk's next COMMIT from the server instead: `meanwhile` runs
  // (what befalls the server) while the desk waits for its answer, and then
  // the connection is cut. Nothing of the COMMIT ever reaches the server.
  void holdBackCommit(std::function<void()> meanwhile) {
    m_cut = false;
    m_meanwhile = std::move(meanwhile);
    m_holdBack = true;
  }
  bool cut() const { return m_cut; }
  // Runs `then` at the cut, before the desk can ask anything more.
  void whenCut(std::function<void()> then) { m_whenCut = std::move(then); }

private:
  void serve() {
    std::vector<std::thread> pairs;
    for (;;) {
      const int desk = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (desk < 0 || m_stop) break;
      if (m_cut && m_refuseAfter) {
        ::close(desk);
        continue;
      }
      pairs.emplace_back([this, desk] { relay(desk); });
    }
    for (std::thread& t : pairs) t.join();
  }
  void relay(int desk) {
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(m_serverPort));
    if (::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      ::close(desk);
      ::close(server);
      return;
    }
    // The server's CommandComplete for COMMIT: 'C', its length, the tag;
    // the desk's statement of it: the text after its (unnamed) name.
    static const std::string kCommitDone("C\0\0\0\x0b" "COMMIT\0", 12);
    static const std::string kCommitAsked("\0COMMIT\0", 8);
    pollfd fds[2] = {{desk, POLLIN, 0}, {server, POLLIN, 0}};
    char buffer[65536];
    while (!m_stop) {
      if (::poll(fds, 2, 100) <= 0) continue;
      if (fds[0].revents) {
        const ssize_t n = ::read(desk, buffer, sizeof buffer);
        if (n <= 0) break;
        if (m_holdBack && std::string(buffer, size_t(n)).find(kCommitAsked) != std::string::npos) {
          m_holdBack = false;
          if (m_meanwhile) m_meanwhile();
          m_cut = true;
          break;
        }
        if (::write(server, buffer, size_t(n)) != n) break;
      }
      if (fds[1].revents) {
        const ssize_t n = ::read(server, buffer, sizeof buffer);
        if (n <= 0) break;
        if (m_armed && std::string(buffer, size_t(n)).find(kCommitDone) != std::string::npos) {
          m_armed = false;
          if (m_whenCut) m_whenCut();
          m_cut = true;
          break;
        }
        if (::write(desk, buffer, size_t(n)) != n) break;
      }
    }
    ::close(desk);
    ::close(server);
  }

  int m_serverPort;
  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false}, m_armed{false}, m_cut{false}, m_refuseAfter{false}, m_holdBack{false};
  std::function<void()> m_meanwhile;
  std::function<void()> m_whenCut;
  std::thread m_thread;
};

}  // namespace testsupport
