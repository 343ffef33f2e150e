#pragma once
// scripts/pg-failover.sh from a test: a primary and its hot standby of the
// test's own, in a folder of their own, on two free loopback ports; stopped
// and removed with the rig.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <atomic>

namespace testsupport {

class FailoverRig {
public:
  FailoverRig()
      : m_dir(QDir::temp().filePath(QStringLiteral("endo-failover-%1-%2").arg(QCoreApplication::applicationPid()).arg(++serial()))) {
    m_primary = freePort();
    do m_standby = freePort();
    while (m_standby == m_primary);
  }
  ~FailoverRig() { run({QStringLiteral("stop"), m_dir}); }
  FailoverRig(const FailoverRig&) = delete;
  FailoverRig& operator=(const FailoverRig&) = delete;

  // The script's exit status; its output is kept for a failure's message.
  int run(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), QStringList{script()} + args);
    p.waitForFinished(120000);
    m_output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
  // 0 started; 3 PostgreSQL's server programs are not installed.
  int start() { return run({QStringLiteral("start"), m_dir, QString::number(m_primary), QString::number(m_standby), QStringLiteral("--sync")}); }
  // Returns once the promoted standby takes writes.
  int failover(const QString& how = QStringLiteral("immediate")) { return run({QStringLiteral("failover"), m_dir, how}); }
  // The standby stopped, and started again (returning once it streams).
  int stopStandby() { return run({QStringLiteral("stop-standby"), m_dir}); }
  int startStandby() { return run({QStringLiteral("start-standby"), m_dir}); }

  int primary() const { return m_primary; }
  int standby() const { return m_standby; }
  const QString& output() const { return m_output; }
  // Both servers, the one that takes writes found by libpq, in the order given.
  static QString servers(int first, int second) {
    return QStringLiteral("postgresql://postgres@127.0.0.1:%1,127.0.0.1:%2/postgres?target_session_attrs=read-write").arg(first).arg(second);
  }
  QString servers() const { return servers(m_primary, m_standby); }

private:
  static int freePort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
  }
  static std::atomic<int>& serial() {
    static std::atomic<int> n{0};
    return n;
  }
  static QString script() {
    return QDir(QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../../scripts"))).filePath(QStringLiteral("pg-failover.sh"));
  }
  QString m_dir;
  int m_primary = 0;
  int m_standby = 0;
  QString m_output;
};

}  // namespace testsupport
