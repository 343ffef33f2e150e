#pragma once
// pgbouncer, the connection pooler a hospital puts in front of its server
// once a few hundred workstations outgrow the server's sessions, run by a
// test in front of a PostgreSQL server of the tests' own: a child process of
// the test program on a free loopback port, with its settings, its users'
// file (trust) and its log in a folder of its own, stopped and removed with
// the Pooler, and killed with the test program however that ends. Where
// pgbouncer is not installed there is none, and the test skips, saying so.
//
// The settings are the few the README's note gives the administrator, with
// one more: the pooler tries a server that refused it again after a fifth
// of a second, so that a test's restart is over for the workstations as soon
// as the server is back.

#include "platform/sql/connectioninfo.h"

#include <QProcess>
#include <QString>
#include <memory>

namespace testsupport {

class Pooler {
public:
  // How the pooler hands out the server's sessions: one for each
  // transaction of a workstation, or one for its whole connection.
  enum class Mode { Transaction, Session };
  struct Settings {
    Mode mode = Mode::Transaction;
    // Server sessions of one database and user at most (default_pool_size).
    int serverSessions = 20;
  };

  // Started in front of the server that listens on 127.0.0.1:serverPort;
  // nullptr, with why in `why`, where it cannot be.
  static std::unique_ptr<Pooler> start(int serverPort, const Settings& settings, QString* why = nullptr);
  // The port of the suites' own server (ENDO_TEST_PG); 0 when none is named.
  static int suitesServerPort();
  ~Pooler();
  Pooler(const Pooler&) = delete;
  Pooler& operator=(const Pooler&) = delete;

  int port() const { return m_port; }
  // A connection string of the server's, leading through the pooler.
  sql::ConnectionInfo through(sql::ConnectionInfo direct) const;
  // What pgbouncer wrote so far, for a failing test's message.
  QString log() const;

private:
  Pooler() = default;
  bool run(int serverPort, const Settings& settings, QString& why);
  void stop();

  QString m_dir;
  int m_port = 0;
  QProcess m_process;
};

// "transaction" or "session", as pgbouncer's pool_mode names it.
const char* poolModeName(Pooler::Mode mode);

}  // namespace testsupport
