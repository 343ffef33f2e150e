// A server that will not take the workstation's session is told in the
// program's words, once: at the log-in and when a session is opened again,
// never in libpq's (which names the password file or the certificate's
// path, and under sslmode=prefer says it all twice), never with the
// password. A host that refuses for reasons of its own (full, without the
// database, starting up, no entry for the user, silent, taking no writes,
// no TLS) is passed over for the next host of the string, as a refused
// connection is; a password refused, or wanted and given by nothing, stops
// there, since the next host would be told the same.
//
// The refusals are the real server's where it can be made to give them (a
// role it holds to no sessions, a database it does not have, a root
// certificate that did not sign its own), and a stand-in host's otherwise
// (support/refusinghost.h), which answers as a server does.
#include "platform/sql/connection.h"
#include "platform/sql/save.h"
#include "support/refusinghost.h"
#include "support/testdb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

// Named: the test programs are built a few files at a time.
namespace serveropening {

using testsupport::RefusingHost;
using testsupport::TestDb;
using Answer = RefusingHost::Answer;
using Cause = sql::SqlError::Cause;

// The suites' server, its database and its superuser, as ENDO_TEST_PG names them.
sql::ConnectionInfo suitesServer() { return sql::ConnectionInfo::parse(qEnvironmentVariable("ENDO_TEST_PG")); }
int realPort() { return suitesServer().value(QStringLiteral("port")).toInt(); }
bool serverHasTls() { return !qEnvironmentVariableIsEmpty("ENDO_TEST_PG_ROOTCERT"); }

// Every string but the one that gives none carries it: no word the user
// reads may show it.
const QString kPassword = QStringLiteral("Zq-never-shown");

// A string naming the loopback's `ports` in that order, with `settings`
// after the program's usual ones; a host that does not answer is given up
// after 2 seconds.
QString hostsAt(const QList<int>& ports, const QString& settings) {
  QStringList hosts, numbers;
  for (int p : ports) {
    hosts << QStringLiteral("127.0.0.1");
    numbers << QString::number(p);
  }
  QString out = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 connect_timeout=2")
                    .arg(hosts.join(QLatin1Char(',')), numbers.join(QLatin1Char(',')), suitesServer().database(),
                         suitesServer().value(QStringLiteral("user")));
  if (!settings.contains(QLatin1String("sslmode="))) out += QStringLiteral(" sslmode=disable");
  return out + QLatin1Char(' ') + settings;
}

// A value as a keyword string quotes it.
QString quoted(const QString& value) {
  QString v = value;
  v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  v.replace(QLatin1Char('\''), QLatin1String("\\'"));
  return QLatin1Char('\'') + v + QLatin1Char('\'');
}

QString named(const QList<int>& ports) {
  QStringList out;
  for (int p : ports) out << QStringLiteral("127.0.0.1:%1").arg(p);
  return out.join(QStringLiteral(", "));
}

// An environment variable set (or, null, unset) for a scope.
class EnvFor {
public:
  EnvFor(const char* name, const char* value) : m_name(name), m_was(qEnvironmentVariableIsSet(name)), m_before(qgetenv(name)) {
    if (value)
      qputenv(name, value);
    else
      qunsetenv(name);
  }
  ~EnvFor() {
    if (m_was)
      qputenv(m_name, m_before);
    else
      qunsetenv(m_name);
  }
  EnvFor(const EnvFor&) = delete;
  EnvFor& operator=(const EnvFor&) = delete;

private:
  const char* m_name;
  bool m_was;
  QByteArray m_before;
};

// Nothing but the string gives a password: no password file, no PGPASSWORD.
struct NoPasswordElsewhere {
  EnvFor file{"PGPASSFILE", "/nonexistent/endo-no-pgpass"};
  EnvFor variable{"PGPASSWORD", nullptr};
};

// What the user reads holds nothing of libpq's text, no local file's path
// (`folders`), no password.
void expectOnlyOurWords(const QString& words, const QStringList& folders) {
  for (const char* theirs : {"FATAL", "connection to server", "SSL", "password file", "pgpass", "fe_sendauth", "root.crt"})
    EXPECT_FALSE(words.contains(QLatin1String(theirs), Qt::CaseInsensitive)) << theirs << " in: " << words.toStdString();
  for (const QString& folder : folders)
    EXPECT_FALSE(words.contains(QDir(folder).dirName())) << folder.toStdString() << " in: " << words.toStdString();
  EXPECT_FALSE(words.contains(QLatin1String("Zq"))) << words.toStdString();
}

// The words of each refusal, naming the servers (%1), as the log-in tells them.
const QString kTooMany = QStringLiteral(
    "The database server (%1) has no room for another workstation now. Try again in a moment; if it goes on, tell the administrator.");
const QString kNoDatabase = QStringLiteral("The hospital's database is not on the database server (%1). Tell the administrator.");
const QString kStarting = QStringLiteral("The database server (%1) is starting or stopping. Try again in a moment.");
const QString kRefused =
    QStringLiteral("The database server (%1) does not let this user in from this workstation. Tell the administrator.");
const QString kPasswordRefused = QStringLiteral("The database server (%1) refused the password.");
const QString kWantsPassword = QStringLiteral("The database server (%1) wants a password.");
const QString kNoTls = QStringLiteral("A secure connection to the database server (%1) could not be made. Tell the administrator.");
const QString kUnreachable = QStringLiteral("The database server cannot be reached (%1). Try again.");
const QString kReadOnly = QStringLiteral("No database server (%1) takes changes now. Tell the administrator.");

// A host's refusal, as the stand-in host gives it.
struct Refusal {
  const char* name;
  Answer answer;
  QString settings;  // what the string says besides
  QString words;     // told at the log-in
  bool passesOver;   // the next host is tried
  bool seenAsGone;   // once the server was worked with, told as a server out of reach
  bool needsTls;     // the real server behind must offer TLS
  Cause cause = Cause::Unreachable;
};

const std::vector<Refusal>& refusals() {
  const QString password = QStringLiteral("password=") + kPassword;
  static const std::vector<Refusal> all{
      {"too many clients", RefusingHost::refusing("53300", "sorry, too many clients already"), password, kTooMany, true, false, false},
      {"no such database (a standby behind on its creation)", RefusingHost::refusing("3D000", "database \"postgres\" does not exist"),
       password, kNoDatabase, true, false, false},
      {"starting up", RefusingHost::refusing("57P03", "the database system is starting up"), password, kStarting, true, true, false},
      {"no entry for this host and user",
       RefusingHost::refusing("28000",
                              "no pg_hba.conf entry for host \"127.0.0.1\", user \"postgres\", database \"postgres\", no encryption"),
       password, kRefused, true, false, false},
      {"accepts and never answers", RefusingHost::silent(), password, kUnreachable, true, true, false},
      {"refuses the connection", RefusingHost::closed(), password, kUnreachable, true, true, false},
      {"a hot standby where writes are asked", RefusingHost::readOnly(), password + QStringLiteral(" target_session_attrs=read-write"),
       kReadOnly, true, true, false},
      // Any host of ours answers 'N' to TLS first; were libpq to go on
      // without it, this one would refuse the user.
      {"no TLS where it is required", RefusingHost::refusing("28000", "no pg_hba.conf entry"),
       password + QStringLiteral(" sslmode=require"), kNoTls, true, false, true},
      {"a wrong password", RefusingHost::askingPassword(), password, kPasswordRefused, false, false, false},
      {"a password nothing gave", RefusingHost::askingPassword(), QString(), kWantsPassword, false, false, false, Cause::NeedsPassword},
  };
  return all;
}

// The words and cause of the SqlError `work` throws; nullopt when it threw none.
struct Told {
  QString words;
  Cause cause;
};
std::optional<Told> toldBy(const std::function<void()>& work) {
  try {
    work();
  } catch (const sql::SqlError& e) {
    return Told{e.message(), e.cause()};
  }
  return std::nullopt;
}

// Past the host's 2 seconds, what a loaded machine may add to the opening.
constexpr qint64 kHostTimeAndMargin = 2000 + 1500;

TEST(ServerOpening, EachRefusalAtTheLogInIsToldOnceInTheProgramsWords) {
  if (TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "opens sessions on the server";
  const NoPasswordElsewhere nowhere;
  auto admin = sql::Connection::open(suitesServer());
  // A role the server holds to no session at all: it answers as a full server does.
  admin->execute(
      QStringLiteral("DO $$ BEGIN CREATE ROLE endo_no_room_test LOGIN CONNECTION LIMIT 0;"
                     " EXCEPTION WHEN duplicate_object THEN NULL; END $$"));
  QTemporaryDir dir;
  // Local files under folders whose names must never reach the user.
  const QString passwords = dir.filePath(QStringLiteral("Se\u00F1ora's passwords"));
  const QString certificates = dir.filePath(QStringLiteral("desk 3 roots"));
  QDir().mkpath(passwords);
  QDir().mkpath(certificates);
  const QString passfile = QDir(passwords).filePath(QStringLiteral("pgpass"));
  {
    QFile f(passfile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((QStringLiteral("*:*:*:*:") + kPassword + QLatin1Char('\n')).toUtf8());
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  }
  const QString emptyRoot = QDir(certificates).filePath(QStringLiteral("root.crt"));
  {
    QFile f(emptyRoot);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Roots of the world, none of which signed the test server's own certificate.
  const QString otherRoots = QDir(certificates).filePath(QStringLiteral("others.crt"));
  const bool haveOtherRoots = QFile::copy(QStringLiteral("/etc/ssl/certs/ca-certificates.crt"), otherRoots);

  struct Case {
    QString name;
    QString text;
    QString words;
    Cause cause;
    bool timed;  // a host that never answers
  };
  std::vector<Case> cases;
  const int real = realPort();
  const QString password = QStringLiteral(" password=") + kPassword;
  cases.push_back({QStringLiteral("the real server, full for this role"),
                   hostsAt({real}, QStringLiteral("user=endo_no_room_test") + password), kTooMany.arg(named({real})), Cause::Unreachable,
                   false});
  cases.push_back({QStringLiteral("the real server, without the database"),
                   hostsAt({real}, QStringLiteral("dbname=endo_no_such_database") + password), kNoDatabase.arg(named({real})),
                   Cause::Unreachable, false});
  // With TLS offered, libpq tries with it, then without, and says both.
  cases.push_back({QStringLiteral("the real server, a user it does not know, sslmode=prefer"),
                   hostsAt({real}, QStringLiteral("user=endo_no_such_user sslmode=prefer") + password), kRefused.arg(named({real})),
                   Cause::Unreachable, false});
  if (serverHasTls()) {
    cases.push_back({QStringLiteral("the real server, a root certificate file that holds none"),
                     hostsAt({real}, QStringLiteral("sslmode=verify-full sslrootcert=%1").arg(quoted(emptyRoot)) + password),
                     kNoTls.arg(named({real})), Cause::Unreachable, false});
    if (haveOtherRoots)
      cases.push_back({QStringLiteral("the real server, roots that did not sign its certificate"),
                       hostsAt({real}, QStringLiteral("sslmode=verify-full sslrootcert=%1").arg(quoted(otherRoots)) + password),
                       kNoTls.arg(named({real})), Cause::Unreachable, false});
  }
  std::vector<std::unique_ptr<RefusingHost>> hosts;
  for (const Refusal& r : refusals()) {
    hosts.push_back(std::make_unique<RefusingHost>(r.answer));
    const int port = hosts.back()->port();
    cases.push_back({QString::fromLatin1(r.name), hostsAt({port}, r.settings), r.words.arg(named({port})), r.cause,
                     r.answer.kind == Answer::Kind::Silent});
  }
  // The password found in a password file, refused: libpq's text names the file.
  hosts.push_back(std::make_unique<RefusingHost>(RefusingHost::askingPassword()));
  cases.push_back({QStringLiteral("a wrong password from a password file"),
                   hostsAt({hosts.back()->port()}, QStringLiteral("passfile=%1").arg(quoted(passfile))),
                   kPasswordRefused.arg(named({hosts.back()->port()})), Cause::Unreachable, false});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    const sql::ConnectionInfo info = sql::ConnectionInfo::parse(c.text);
    ASSERT_EQ(info.invalid(), QString());
    QElapsedTimer took;
    took.start();
    const std::optional<Told> told = toldBy([&] { sql::Connection::open(info); });
    const qint64 ms = took.elapsed();
    ASSERT_TRUE(told) << "a session opened";
    EXPECT_EQ(told->words, c.words);
    EXPECT_EQ(told->cause, c.cause);
    expectOnlyOurWords(told->words, {passwords, certificates});
    if (c.timed) {
      EXPECT_LT(ms, kHostTimeAndMargin) << "a host that never answers is given up at its connect_timeout";
    }
  }
}

// A session that opened is opened again when it went (a statement alone
// that meets it gone, a save's start): a refusal then is told as at the
// log-in, a save's with what became of the entries; a server that cannot
// be reached or is starting is told as a server out of reach.
TEST(ServerOpening, ARefusalWhenTheSessionIsOpenedAgainIsToldInTheProgramsWords) {
  if (TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "opens sessions on the server";
  const NoPasswordElsewhere nowhere;
  const QString saving = QStringLiteral(" Nothing was saved; what you entered is kept.");
  for (const Refusal& r : refusals()) {
    if (r.needsTls && !serverHasTls()) continue;
    SCOPED_TRACE(r.name);
    RefusingHost host(RefusingHost::passingTo(realPort()));
    auto c = sql::Connection::open(sql::ConnectionInfo::parse(hostsAt({host.port()}, r.settings)));
    ASSERT_EQ(c->first(QStringLiteral("SELECT 1 AS one"))->integer(QStringLiteral("one")), 1);
    // The server goes, and comes back refusing.
    host.answer(r.answer);
    const QString alone =
        r.seenAsGone ? QStringLiteral("The database server cannot be reached. Try again.") : r.words.arg(named({host.port()}));
    const QString inSave =
        r.seenAsGone ? QStringLiteral("The database server cannot be reached. Nothing was saved; what you entered is kept. Try again.")
                     : r.words.arg(named({host.port()})) + saving;
    int saveRuns = 0;
    for (const auto& [road, work, words] :
         {std::tuple{"a statement alone", std::function<void()>([&] { c->first(QStringLiteral("SELECT 1 AS one")); }), alone},
          std::tuple{"a save", std::function<void()>([&] {
                       sql::runSave(*c, [&](sql::Save&) {
                         ++saveRuns;
                         c->execute(QStringLiteral("SELECT 1"));
                       });
                     }),
                     inSave}}) {
      SCOPED_TRACE(road);
      QElapsedTimer took;
      took.start();
      const std::optional<Told> told = toldBy(work);
      ASSERT_TRUE(told) << "it ran";
      EXPECT_EQ(told->words, words);
      EXPECT_EQ(told->cause, r.cause);
      expectOnlyOurWords(told->words, {});
      if (r.answer.kind == Answer::Kind::Silent) {
        EXPECT_LT(took.elapsed(), kHostTimeAndMargin);
      }
    }
    EXPECT_EQ(saveRuns, 0) << "the save's work never ran without its session";
  }
}

TEST(ServerOpening, AHostThatRefusesForItsOwnReasonsIsPassedOverForTheNext) {
  if (TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "opens sessions on the server";
  const NoPasswordElsewhere nowhere;
  const int real = realPort();
  for (const Refusal& r : refusals()) {
    if (r.needsTls && !serverHasTls()) continue;
    SCOPED_TRACE(r.name);
    RefusingHost first(r.answer);
    const QString text = hostsAt({first.port(), real}, r.settings);
    QElapsedTimer took;
    took.start();
    std::unique_ptr<sql::Connection> c;
    const std::optional<Told> told = toldBy([&] { c = sql::Connection::open(sql::ConnectionInfo::parse(text)); });
    const qint64 ms = took.elapsed();
    if (r.answer.kind != Answer::Kind::Closed) {
      EXPECT_EQ(first.tried(), 1) << "the first host was tried, once";
    }
    if (r.passesOver) {
      ASSERT_FALSE(told) << told->words.toStdString();
      EXPECT_EQ(c->first(QStringLiteral("SELECT inet_server_port() AS p"))->integer(QStringLiteral("p")), real);
      if (r.answer.kind == Answer::Kind::Silent) {
        EXPECT_LT(ms, kHostTimeAndMargin) << "passed over at its connect_timeout";
      }
    } else {
      // The next host would be told the same: the user is told, in our words.
      ASSERT_TRUE(told) << "opened on the next host";
      EXPECT_EQ(told->words, r.words.arg(named({first.port(), real})));
      EXPECT_EQ(told->cause, r.cause);
      expectOnlyOurWords(told->words, {});
    }
  }
}

}  // namespace serveropening
