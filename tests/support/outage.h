#pragma once
// The database out of reach and back, on the backend under test: on
// PostgreSQL the test's private server (privateserver.h) stopped and started
// again, on SQLite the database's folder moved away (a network share lost)
// and put back. Made before the test's databases, so that on PostgreSQL they
// are made on the private server.

#include "support/privateserver.h"
#include "support/testdb.h"

#include <QDir>
#include <memory>
#include <optional>

namespace testsupport {

class Outage {
public:
  // Empty, with why in `why`, where the backend cannot be taken away.
  static std::optional<Outage> make(QString& why) {
    if (TestDb::selectedBackend() == sql::Backend::SQLite) return Outage(nullptr);
    PrivateServer* server = PrivateServer::get(&why);
    if (!server) return std::nullopt;
    return Outage(server);
  }

  // The database of `db` goes out of reach.
  void away(const TestDb& db) {
    if (m_server)
      m_server->stop(PrivateServer::Stop::Fast);
    else
      ASSERT_TRUE(QDir().rename(db.info().folder, db.info().folder + QStringLiteral(".away")));
  }
  // And comes back.
  void back(const TestDb& db) {
    if (m_server)
      m_server->start();
    else
      ASSERT_TRUE(QDir().rename(db.info().folder + QStringLiteral(".away"), db.info().folder));
  }

private:
  explicit Outage(PrivateServer* server) : m_server(server) {
    if (server) m_on = std::make_unique<OnServer>(*server);
  }
  PrivateServer* m_server;
  std::unique_ptr<OnServer> m_on;
};

}  // namespace testsupport
