#include "support/pooler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Debian installs it outside an ordinary user's PATH.
QString pgbouncerProgram() {
  const QString found = QStandardPaths::findExecutable(QStringLiteral("pgbouncer"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
  return found.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("pgbouncer")) : found;
}

// A loopback port nobody listens on now.
int freePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

// Whether something takes connections on the loopback port now.
bool listening(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(quint16(port));
  const bool taken = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return taken;
}

bool write(const QString& path, const QString& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) == text.toUtf8().size();
}

}  // namespace

const char* poolModeName(Pooler::Mode mode) { return mode == Pooler::Mode::Session ? "session" : "transaction"; }

int Pooler::suitesServerPort() {
  const QString url = qEnvironmentVariable("ENDO_TEST_PG");
  return url.isEmpty() ? 0 : sql::ConnectionInfo::parse(url).value(QStringLiteral("port")).toInt();
}

std::unique_ptr<Pooler> Pooler::start(int serverPort, const Settings& settings, QString* why) {
  std::unique_ptr<Pooler> made(new Pooler);
  QString reason;
  if (made->run(serverPort, settings, reason)) return made;
  if (why) *why = reason;
  return nullptr;
}

bool Pooler::run(int serverPort, const Settings& settings, QString& why) {
  const QString program = pgbouncerProgram();
  if (program.isEmpty()) {
    why = QStringLiteral("pgbouncer is not installed (scripts/setup.sh installs it)");
    return false;
  }
  QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/endo-pooler-XXXXXX"));
  dir.setAutoRemove(false);
  if (!dir.isValid()) {
    why = QStringLiteral("no temporary folder");
    return false;
  }
  m_dir = dir.path();
  // pgbouncer will not run as root: as root, it runs as the server's own
  // user, whose folder this is then.
  uid_t uid = ::geteuid();
  gid_t gid = ::getegid();
  if (uid == 0) {
    const passwd* pg = ::getpwnam("postgres");
    if (!pg || ::chown(QFile::encodeName(m_dir).constData(), pg->pw_uid, pg->pw_gid) != 0) {
      why = QStringLiteral("running as root without a postgres user to run pgbouncer as");
      return false;
    }
    uid = pg->pw_uid;
    gid = pg->pw_gid;
  }
  const QString users = QDir(m_dir).filePath(QStringLiteral("users.txt"));
  // What pgbouncer says goes to standard error, kept in a file: a pipe
  // nobody reads would stop it once full.
  const QString logFile = QDir(m_dir).filePath(QStringLiteral("pgbouncer.log"));
  const QString config = QDir(m_dir).filePath(QStringLiteral("pgbouncer.ini"));
  // The suites' sessions log in as the server's superuser; the pooler lets
  // in whom its file names.
  if (!write(users, QStringLiteral("\"postgres\" \"\"\n"))) {
    why = QStringLiteral("cannot write the pooler's users");
    return false;
  }
  if (uid != ::geteuid()) ::chown(QFile::encodeName(users).constData(), uid, gid);
  // Another program may take the port between the look and the start.
  for (int attempt = 0; attempt < 5; ++attempt) {
    m_port = freePort();
    const QString text = QStringLiteral(
                             "[databases]\n"
                             "* = host=127.0.0.1 port=%1\n"
                             "[pgbouncer]\n"
                             "listen_addr = 127.0.0.1\n"
                             "listen_port = %2\n"
                             "unix_socket_dir =\n"
                             "auth_type = trust\n"
                             "auth_file = %3\n"
                             "pool_mode = %4\n"
                             "default_pool_size = %5\n"
                             "max_client_conn = 400\n"
                             "server_login_retry = 0.2\n")
                             .arg(serverPort)
                             .arg(m_port)
                             .arg(users, QLatin1String(poolModeName(settings.mode)))
                             .arg(settings.serverSessions);
    if (!write(config, text)) {
      why = QStringLiteral("cannot write the pooler's settings");
      return false;
    }
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(logFile);
    m_process.setChildProcessModifier([uid, gid] {
      // Only what may run between fork and exec. The credentials change
      // first: changing them clears the parent's-death signal.
      if (::getegid() != gid && ::setgid(gid) != 0) ::_exit(126);
      if (::geteuid() != uid && ::setuid(uid) != 0) ::_exit(126);
      // Goes with the test program, however that ends.
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    m_process.start(program, {config});
    if (!m_process.waitForStarted(10000)) {
      why = QStringLiteral("pgbouncer did not start: ") + m_process.errorString();
      return false;
    }
    // Up once it takes connections; gone when it could not listen.
    for (int waited = 0; waited < 500; ++waited) {
      if (listening(m_port)) return true;
      if (m_process.waitForFinished(20)) break;
    }
    why = QStringLiteral("pgbouncer did not take connections: ") + log();
    stop();
  }
  return false;
}

Pooler::~Pooler() {
  stop();
  if (!m_dir.isEmpty()) QDir(m_dir).removeRecursively();
}

void Pooler::stop() {
  if (m_process.state() == QProcess::NotRunning) return;
  // pgbouncer's immediate shutdown: every client and server connection
  // closed at once.
  m_process.terminate();
  if (!m_process.waitForFinished(5000)) {
    m_process.kill();
    m_process.waitForFinished(5000);
  }
}

sql::ConnectionInfo Pooler::through(sql::ConnectionInfo direct) const {
  direct.setValue(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
  direct.setValue(QStringLiteral("port"), QString::number(m_port));
  return direct;
}

QString Pooler::log() const {
  QFile f(QDir(m_dir).filePath(QStringLiteral("pgbouncer.log")));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace testsupport
