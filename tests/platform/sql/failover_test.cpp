// A primary with a hot standby under synchronous replication, failed over:
// a workstation's connection string names both servers, and its next
// session finds the new primary, with every commit acknowledged before the
// failover still there.
#include "platform/sql/connection.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

int freePort() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

// scripts/pg-failover.sh: two servers of their own in a folder of their own.
class Rig {
public:
  Rig() : m_dir(QDir::temp().filePath(QStringLiteral("endo-failover-%1").arg(QCoreApplication::applicationPid()))) {
    m_primary = freePort();
    do m_standby = freePort();
    while (m_standby == m_primary);
  }
  ~Rig() { run({QStringLiteral("stop"), m_dir}); }
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  // The script's exit status; its output is kept for a failure's message.
  int run(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), QStringList{script()} + args);
    p.waitForFinished(120000);
    m_output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
  int start() { return run({QStringLiteral("start"), m_dir, QString::number(m_primary), QString::number(m_standby), QStringLiteral("--sync")}); }
  int failover() { return run({QStringLiteral("failover"), m_dir}); }

  int primary() const { return m_primary; }
  int standby() const { return m_standby; }
  const QString& output() const { return m_output; }

private:
  static QString script() {
    return QDir(QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../../../scripts"))).filePath(QStringLiteral("pg-failover.sh"));
  }
  QString m_dir;
  int m_primary = 0;
  int m_standby = 0;
  QString m_output;
};

QString servers(int first, int second) {
  return QStringLiteral("postgresql://postgres@127.0.0.1:%1,127.0.0.1:%2/postgres?target_session_attrs=read-write").arg(first).arg(second);
}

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
