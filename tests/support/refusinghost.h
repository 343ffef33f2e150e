#pragma once
// A host of a connection string that will not take a session, on a loopback
// port of its own, speaking as much of the server's protocol as libpq needs
// to hear why: a server that refuses for its own reasons (an ErrorResponse
// of severity FATAL with the SQLSTATE chosen, as a full server, a standby
// that has not replayed the database's creation, or a server starting up
// sends it), one that asks for a password and refuses it, a hot standby
// that takes no writes, and one that accepts and never answers. Or, until
// told otherwise, a relay to a real server: a session opened through it
// meets the refusal when it is opened again. A request for TLS (or GSS)
// encryption is answered 'N', as a server without it answers.

#include <QByteArray>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

class RefusingHost {
public:
  struct Answer {
    enum class Kind {
      Refuse,       // the ErrorResponse after the startup message
      AskPassword,  // asks for a password; the one sent is refused with `code`
      ReadOnly,     // takes the session as a hot standby does
      Silent,       // accepts, reads, and never answers
      PassTo,       // relays every byte to the server on `port`
      Closed,       // nothing listens: the connection is refused
    };
    Kind kind = Kind::Silent;
    QByteArray code;     // the SQLSTATE of a refusal
    QByteArray message;  // its words, as the server writes them
    int port = 0;
  };
  static Answer refusing(const char* code, const char* message) { return {Answer::Kind::Refuse, code, message, 0}; }
  static Answer askingPassword() { return {Answer::Kind::AskPassword, "28P01", "password authentication failed for user \"postgres\"", 0}; }
  static Answer readOnly() { return {Answer::Kind::ReadOnly, {}, {}, 0}; }
  static Answer silent() { return {Answer::Kind::Silent, {}, {}, 0}; }
  static Answer passingTo(int port) { return {Answer::Kind::PassTo, {}, {}, port}; }
  // For good: the port is not listened on again.
  static Answer closed() { return {Answer::Kind::Closed, {}, {}, 0}; }

  explicit RefusingHost(Answer answer);
  ~RefusingHost();
  RefusingHost(const RefusingHost&) = delete;
  RefusingHost& operator=(const RefusingHost&) = delete;

  int port() const { return m_port; }
  // What every connection from now on meets; the ones relayed so far are
  // cut, as a server that went away cuts them.
  void answer(Answer answer);
  // How many connections it has taken: the times libpq tried this host.
  int tried() const { return m_tried; }

private:
  void serve();
  void stopListening();
  void take(int link, const Answer& answer, int generation);
  void relay(int link, int serverPort, int generation);
  bool ended(int generation) const { return m_stop || m_generation != generation; }

  int m_listener = -1;
  int m_port = 0;
  std::mutex m_mutex;
  Answer m_answer;
  std::atomic<int> m_generation{0};
  std::atomic<int> m_tried{0};
  std::atomic<bool> m_stop{false};
  std::vector<std::thread> m_links;
  std::thread m_thread;
};

}  // namespace testsupport
