/*
 * Runs one throwaway PostgreSQL server for the whole test process and can point the tests'
 * connection variable at it. The first successful get() makes a folder, fills its data directory,
 * picks a port and starts the server; later calls hand back the same object. Server programs run
 * through ctl(), which changes user when the tests run as root. The data directory and port
 * outlive a stop, so a test can stop the server and start it again. OnServer swaps ENDO_TEST_PG
 * for its own lifetime.
 */
#include "support/privateserver.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

// The newest installed server's programs, or empty.
QString serverBin() {
  QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  // Compared as numbers, since as text "9" would sort after "16". The walk below goes from the
  // highest down and passes over a version that lacks pg_ctl or initdb.
  std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
  for (auto v = versions.crbegin(); v != versions.crend(); ++v) {
    const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*v);
    if (QFileInfo(bin + QStringLiteral("/pg_ctl")).isExecutable() && QFileInfo(bin + QStringLiteral("/initdb")).isExecutable()) return bin;
  }
  return QString();
}

// A loopback port nobody listens on now.
int freePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port; getsockname then reads back which one it was.
  a.sin_port = 0;
  socklen_t size = sizeof a;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) == 0)
    port = ntohs(a.sin_port);
  // The port has to be let go here so that the server can bind it, which leaves a moment in which
  // another program can take it.
  close(s);
  return port;
}

std::unique_ptr<PrivateServer>& theServer() {
  static std::unique_ptr<PrivateServer> server;
  return server;
}

}  // namespace

PrivateServer* PrivateServer::get(QString* why) {
  // A failure is kept for the life of the process: later calls give the same reason at once and
  // don't repeat a slow initdb or start.
  static QString failed;
  auto& server = theServer();
  if (server) return server.get();
  const auto refuse = [&](const QString& reason) -> PrivateServer* {
    failed = reason;
    if (why) *why = reason;
    return nullptr;
  };
  if (!failed.isEmpty()) return refuse(failed);
  if (serverBin().isEmpty()) return refuse(QStringLiteral("no PostgreSQL server programs under /usr/lib/postgresql"));
  // Until the end this local pointer owns the half-made server, so each refusal below also removes
  // the folder through the destructor.
  std::unique_ptr<PrivateServer> made(new PrivateServer);
  QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/endo-private-pg-XXXXXX"));
  // The folder must outlive this local object; ~PrivateServer removes it instead.
  dir.setAutoRemove(false);
  if (!dir.isValid()) return refuse(QStringLiteral("no temporary folder"));
  made->m_dir = dir.path();
  // The server refuses to run as root: as root, its files are the postgres
  // user's and its programs run as that user.
  if (geteuid() == 0) {
    const passwd* pg = getpwnam("postgres");
    if (!pg || chown(made->m_dir.toLocal8Bit().constData(), pg->pw_uid, pg->pw_gid) != 0)
      return refuse(QStringLiteral("running as root without a postgres user"));
  }
  QString out;
  // The test script hands over a copy of its own server's files as initdb
  // left them: copied, they start a server in a fraction of initdb's time.
  const QString pristine = qEnvironmentVariable("ENDO_TEST_PG_PRISTINE");
  QProcess copy;
  // The comma runs cp first and then takes the value of the wait. With no pristine folder, or when
  // cp fails, this is false and initdb is run.
  const bool copied = !pristine.isEmpty() && QFileInfo(pristine).isDir() &&
                      (copy.start(QStringLiteral("cp"), {QStringLiteral("-a"), pristine, made->m_dir + QStringLiteral("/data")}),
                       copy.waitForFinished(60000) && copy.exitCode() == 0);
  if (!copied &&
      !made->ctl({QStringLiteral("initdb"), QStringLiteral("--no-sync"), QStringLiteral("-D"), made->m_dir + QStringLiteral("/data"),
                  QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("--auth=trust"), QStringLiteral("-E"),
                  QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8")},
                 &out))
    return refuse(QStringLiteral("initdb failed: ") + out);
  // Another program may take the port between the look and the start.
  for (int attempt = 0; attempt < 5 && !made->m_running; ++attempt) {
    made->m_port = freePort();
    made->start();
  }
  if (!made->m_running) return refuse(QStringLiteral("the private server did not start"));
  server = std::move(made);
  // Stopped when the program's tests end, and at its exit however it ends.
  struct StopAtTheEnd : ::testing::Environment {
    void TearDown() override { theServer().reset(); }
  };
  ::testing::AddGlobalTestEnvironment(new StopAtTheEnd);
  // Registered after theServer() built its static pointer, so at exit this runs before that
  // pointer is destroyed. After TearDown has already reset it, a second reset does nothing.
  std::atexit([] { theServer().reset(); });
  return server.get();
}

PrivateServer::~PrivateServer() {
  // Immediate is enough, as the data is deleted next; the server has to be down before its files
  // go.
  if (m_running) stop(Stop::Immediate);
  if (!m_dir.isEmpty()) QDir(m_dir).removeRecursively();
}

bool PrivateServer::ctl(const QStringList& args, QString* output) const {
  QStringList command = args;
  // The first argument is a bare program name and must be there. As root, "pg_ctl -D x" becomes
  // "runuser -u postgres -- <bin>/pg_ctl -D x".
  command.first() = serverBin() + QLatin1Char('/') + command.first();
  QString program = command.takeFirst();
  if (geteuid() == 0) {
    command = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + command;
    program = QStringLiteral("runuser");
  }
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, command);
  const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (output) *output = QString::fromLocal8Bit(p.readAll());
  return ok;
}

sql::ConnectionInfo PrivateServer::admin() const {
  return sql::ConnectionInfo::parse(QStringLiteral("postgresql://postgres@127.0.0.1:%1/postgres").arg(m_port));
}

void PrivateServer::start() {
  // With -w, pg_ctl returns once the server takes connections or the start has failed, so
  // m_running tells get() whether to try another port. The socket goes into the server's own
  // folder by -k.
  m_running = ctl({QStringLiteral("pg_ctl"), QStringLiteral("-D"), m_dir + QStringLiteral("/data"), QStringLiteral("-l"),
                   m_dir + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("-o"),
                   // A commit is written before it is answered, as on a
                   // hospital's server, so a crash keeps what was told saved;
                   // only the machine's own flush is skipped.
                   QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off"
                                  " -c max_connections=100")
                       .arg(m_port)
                       .arg(m_dir),
                   QStringLiteral("start")});
}

void PrivateServer::stop(Stop how) {
  ctl({QStringLiteral("pg_ctl"), QStringLiteral("-D"), m_dir + QStringLiteral("/data"), QStringLiteral("-w"), QStringLiteral("-m"),
       how == Stop::Fast ? QStringLiteral("fast") : QStringLiteral("immediate"), QStringLiteral("stop")});
  m_running = false;
}

void PrivateServer::restart(Stop how) {
  // No -o here: pg_ctl restart reuses the options of the last start, so the port stays the same.
  m_running = ctl({QStringLiteral("pg_ctl"), QStringLiteral("-D"), m_dir + QStringLiteral("/data"), QStringLiteral("-l"),
                   m_dir + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("-m"),
                   how == Stop::Fast ? QStringLiteral("fast") : QStringLiteral("immediate"), QStringLiteral("restart")});
}

OnServer::OnServer(const PrivateServer& server) : OnServer(server.admin()) {}

// The old value is saved before the body overwrites it, so nested OnServers unwind in order.
OnServer::OnServer(const sql::ConnectionInfo& servers) : m_before(qEnvironmentVariable("ENDO_TEST_PG")) {
  qputenv("ENDO_TEST_PG", servers.display().toUtf8());
}

OnServer::~OnServer() { qputenv("ENDO_TEST_PG", m_before.toUtf8()); }

}  // namespace testsupport
