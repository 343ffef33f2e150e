#include "support/refusinghost.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

// The codes of the requests a client sends before its startup message.
constexpr quint32 kSslRequest = 80877103;
constexpr quint32 kGssRequest = 80877104;

void putInt(QByteArray& out, quint32 v) {
  const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  out.append(bytes, 4);
}

quint32 intAt(const QByteArray& in, qsizetype at) {
  const auto b = [&](qsizetype i) { return quint32(quint8(in.at(at + i))); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// One message of the protocol: its type, its length, its body.
QByteArray message(char type, const QByteArray& body) {
  QByteArray out(1, type);
  putInt(out, quint32(body.size() + 4));
  return out + body;
}

QByteArray field(char name, const QByteArray& value) { return QByteArray(1, name) + value + QByteArray(1, '\0'); }

QByteArray parameter(const char* name, const char* value) {
  return message('S', QByteArray(name) + QByteArray(1, '\0') + QByteArray(value) + QByteArray(1, '\0'));
}

bool sendAll(int link, const QByteArray& bytes) {
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(link, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += n;
  }
  return true;
}

}  // namespace

RefusingHost::RefusingHost(Answer answer) : m_answer(std::move(answer)) {
  // Close-on-exec: a server a test starts meanwhile must not hold a line.
  m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(m_listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(m_listener, 16);
  socklen_t n = sizeof a;
  ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &n);
  m_port = ntohs(a.sin_port);
  if (m_answer.kind == Answer::Kind::Closed) stopListening();
  m_thread = std::thread([this] { serve(); });
}

RefusingHost::~RefusingHost() {
  m_stop = true;
  stopListening();
  m_thread.join();
  for (std::thread& t : m_links) t.join();
  ::close(m_listener);
}

// A listening socket shut down takes no connection more (they are refused)
// and wakes its accept; it is closed once nothing can accept on it.
void RefusingHost::stopListening() { ::shutdown(m_listener, SHUT_RDWR); }

void RefusingHost::answer(Answer answer) {
  const bool closes = answer.kind == Answer::Kind::Closed;
  {
    const std::lock_guard lock(m_mutex);
    m_answer = std::move(answer);
  }
  ++m_generation;
  if (closes) stopListening();
}

void RefusingHost::serve() {
  for (;;) {
    const int link = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (link < 0 || m_stop) {
      if (link >= 0) ::close(link);
      return;
    }
    ++m_tried;
    Answer now;
    {
      const std::lock_guard lock(m_mutex);
      now = m_answer;
    }
    const int generation = m_generation;
    m_links.emplace_back([this, link, now, generation] {
      if (now.kind == Answer::Kind::PassTo)
        relay(link, now.port, generation);
      else
        take(link, now, generation);
      ::close(link);
    });
  }
}

void RefusingHost::take(int link, const Answer& answer, int generation) {
  QByteArray in;
  // Reads until `size` bytes are in; false when the link or the host ends.
  const auto readUpTo = [&](qsizetype size) {
    while (in.size() < size) {
      if (ended(generation)) return false;
      pollfd watched{link, POLLIN, 0};
      if (::poll(&watched, 1, 50) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(link, buffer, sizeof buffer);
      if (n <= 0) return false;
      in.append(buffer, n);
    }
    return true;
  };
  // The client's first messages carry no type: a length, then a code.
  const auto nextUntyped = [&]() -> QByteArray {
    if (!readUpTo(4)) return {};
    const qsizetype length = intAt(in, 0);
    if (length < 8 || !readUpTo(length)) return {};
    QByteArray m = in.left(length);
    in.remove(0, length);
    return m;
  };
  if (answer.kind == Answer::Kind::Silent) {
    // Hears everything, says nothing, until the client gives up.
    while (readUpTo(in.size() + 1)) {
    }
    return;
  }
  QByteArray startup;
  for (;;) {
    startup = nextUntyped();
    if (startup.isEmpty()) return;
    const quint32 code = intAt(startup, 4);
    if (code != kSslRequest && code != kGssRequest) break;
    if (!sendAll(link, QByteArray(1, 'N'))) return;
  }
  const auto refuse = [&] {
    sendAll(link, message('E', field('S', "FATAL") + field('V', "FATAL") + field('C', answer.code) + field('M', answer.message) +
                                   QByteArray(1, '\0')));
  };
  QByteArray out;
  switch (answer.kind) {
    case Answer::Kind::Refuse: refuse(); return;
    case Answer::Kind::AskPassword: {
      QByteArray ask;
      putInt(ask, 3);  // a password in clear
      if (!sendAll(link, message('R', ask))) return;
      // The client sends one ('p', its length, the password), or goes.
      if (!readUpTo(5) || in.at(0) != 'p' || !readUpTo(1 + intAt(in, 1))) return;
      refuse();
      return;
    }
    case Answer::Kind::ReadOnly: {
      QByteArray ok, key;
      putInt(ok, 0);
      putInt(key, 4242);
      putInt(key, 1);
      out = message('R', ok) + parameter("server_version", "15.0") + parameter("client_encoding", "UTF8") +
            parameter("standard_conforming_strings", "on") + parameter("in_hot_standby", "on") +
            parameter("default_transaction_read_only", "on") + message('K', key) + message('Z', QByteArray(1, 'I'));
      if (!sendAll(link, out)) return;
      // libpq finds it takes no writes and says goodbye.
      while (readUpTo(in.size() + 1)) {
      }
      return;
    }
    case Answer::Kind::Silent:
    case Answer::Kind::PassTo:
    case Answer::Kind::Closed: return;
  }
}

void RefusingHost::relay(int link, int serverPort, int generation) {
  const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(quint16(serverPort));
  if (::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(server);
    return;
  }
  pollfd fds[2] = {{link, POLLIN, 0}, {server, POLLIN, 0}};
  char buffer[65536];
  while (!ended(generation)) {
    if (::poll(fds, 2, 50) <= 0) continue;
    const auto pass = [&](int from, int to) {
      const ssize_t n = ::read(from, buffer, sizeof buffer);
      return n > 0 && sendAll(to, QByteArray::fromRawData(buffer, n));
    };
    if (fds[0].revents && !pass(link, server)) break;
    if (fds[1].revents && !pass(server, link)) break;
  }
  ::close(server);
}

}  // namespace testsupport
