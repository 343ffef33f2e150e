#pragma once
// A PostgreSQL server of the test program's own, for what the suites' shared
// server must not go through: a restart, a stop, a server that stays away.
// Made once per test program at first use (initdb under /tmp, a free
// loopback port) and stopped when the program ends. Where the server's
// programs are not installed there is none, and the test skips.
//
// OnServer points every TestDb made while it lives at the private server
// (its own template of the schema, made at the first such TestDb), so a
// fixture built on TestDb (a logged-in desk, a screen's rows) runs on it
// unchanged.

#include "platform/sql/connectioninfo.h"

#include <QString>
#include <memory>

namespace testsupport {

class PrivateServer {
public:
  // The program's private server, started at the first call; nullptr, with
  // why in `why`, when there can be none.
  static PrivateServer* get(QString* why = nullptr);
  ~PrivateServer();
  PrivateServer(const PrivateServer&) = delete;
  PrivateServer& operator=(const PrivateServer&) = delete;

  // Its "postgres" database as its superuser, over TCP.
  sql::ConnectionInfo admin() const;
  int port() const { return m_port; }

  // How the server stops: Fast ends every session and shuts down cleanly;
  // Immediate kills it, and it recovers from its log at the next start.
  enum class Stop { Fast, Immediate };
  // pg_ctl restart: back and taking connections when it returns.
  void restart(Stop how);
  void stop(Stop how = Stop::Fast);
  void start();

private:
  PrivateServer() = default;
  bool ctl(const QStringList& args, QString* output = nullptr) const;
  QString m_dir;  // the data directory's parent, removed with the server
  int m_port = 0;
  bool m_running = false;
};

// While it lives, TestDb opens its databases on the private server (or on
// the servers a connection string names, as a failover rig's).
class OnServer {
public:
  explicit OnServer(const PrivateServer& server);
  explicit OnServer(const sql::ConnectionInfo& servers);
  ~OnServer();
  OnServer(const OnServer&) = delete;
  OnServer& operator=(const OnServer&) = delete;

private:
  QString m_before;
};

}  // namespace testsupport
