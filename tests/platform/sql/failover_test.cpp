// A primary with a hot standby under synchronous replication, failed over:
// a workstation's connection string names both servers, and its next
// session finds the new primary, with every commit acknowledged before the
// failover still there.
#include "platform/sql/connection.h"
#include "support/failoverrig.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace {

using Rig = testsupport::FailoverRig;

QString servers(int first, int second) { return Rig::servers(first, second); }

int serverPort(sql::Connection& c) { return int(c.first(QStringLiteral("SELECT inet_server_port() AS p"))->integer(QStringLiteral("p"))); }

}  // namespace

TEST(Failover, TheNextSessionOnTheSameStringFindsThePromotedStandbyWithEveryAcknowledgedCommit) {
  // Two servers of its own: run once, with the server suites.
  if (testsupport::TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "runs with the PostgreSQL suites";
  Rig rig;
  const int started = rig.start();
  if (started == 3) GTEST_SKIP() << "PostgreSQL's server programs are not installed";
  ASSERT_EQ(started, 0) << rig.output().toStdString();

  auto ward = sql::Connection::open(sql::ConnectionInfo::parse(servers(rig.primary(), rig.standby())));
  ASSERT_EQ(serverPort(*ward), rig.primary());
  // The standby named first is passed over for the server that takes writes.
  {
    auto standbyFirst = sql::Connection::open(sql::ConnectionInfo::parse(servers(rig.standby(), rig.primary())));
    EXPECT_EQ(serverPort(*standbyFirst), rig.primary());
  }
  ward->execute(QStringLiteral("CREATE TABLE saved (n integer)"));
  // Acknowledged only once the standby holds it.
  ward->execute(QStringLiteral("INSERT INTO saved VALUES (1)"));

  ASSERT_EQ(rig.failover(), 0) << rig.output().toStdString();

  ward->reconnect();
  EXPECT_EQ(serverPort(*ward), rig.standby());
  ward->execute(QStringLiteral("INSERT INTO saved VALUES (2)"));
  EXPECT_EQ(ward->first(QStringLiteral("SELECT count(*) AS n FROM saved"))->integer(QStringLiteral("n")), 2);
}
