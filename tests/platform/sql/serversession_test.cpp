// A session on a real PostgreSQL server opened from a connection string:
// every value reaches libpq as written, the program's defaults fill only
// what nothing else says, and a password is asked for only when libpq says
// the server wants one, and never shown.
#include "platform/sql/connection.h"
#include "platform/sql/serversession.h"
#include "server/database.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <map>

using sql::ConnectionInfo;
using testsupport::TestDb;

namespace {

// The test server's own address (ENDO_TEST_PG), as a URI.
QString serverUri() { return qEnvironmentVariable("ENDO_TEST_PG"); }

// The same address as keywords, each value quoted as libpq reads it.
QString serverKeywords() {
  // The URI goes through the program's own parser and is written out again setting by setting, so
  // a test can give the same address in both of the forms a connection string may take.
  const ConnectionInfo info = ConnectionInfo::parse(serverUri());
  QStringList out;
  for (const auto& s : info.settings()) {
    QString v = s.value;
    // Backslashes are doubled before the quotes are escaped. In the other order the backslash just
    // put before a quote would itself be doubled: a'b would become a\\'b, and the quote would end
    // the value early.
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char('\''), QLatin1String("\\'"));
    out << s.keyword + QStringLiteral("='") + v + QLatin1Char('\'');
  }
  return out.join(QLatin1Char(' '));
}

// The setting is appended, not merged: a keyword the string already holds then stands twice, and
// the callers count on the later one winning.
QString withKeyword(const QString& keywords, const QString& keyword, const QString& value) {
  QString v = value;
  v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  v.replace(QLatin1Char('\''), QLatin1String("\\'"));
  return keywords + QLatin1Char(' ') + keyword + QStringLiteral("='") + v + QLatin1Char('\'');
}

// The first setting is joined with '?' and later ones with '&', so calls can be nested.
// Percent-encoding keeps a separator inside the value from being read as one: "Ward 3; east" goes
// in as Ward%203%3B%20east. The encoded bytes are plain ASCII, so Latin-1 loses nothing.
QString withQuery(const QString& uri, const QString& keyword, const QString& value) {
  return uri + (uri.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + keyword + QLatin1Char('=') +
         QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// An environment variable set for one scope, put back after.
class Env {
public:
  // The old state is read in the initialisers, before the body overwrites it. Whether the variable
  // was set is kept apart from its value, because qgetenv gives an empty array both for an unset
  // variable and for an empty one.
  Env(const char* name, const QByteArray& value) : m_name(name), m_was(qEnvironmentVariableIsSet(name)), m_before(qgetenv(name)) {
    qputenv(name, value);
  }
  // Runs when a scope is left by an exception or a failed ASSERT too, so a case that stops early
  // does not hand its environment to the next.
  ~Env() {
    if (m_was)
      qputenv(m_name, m_before);
    else
      qunsetenv(m_name);
  }
  // A copy would put the old value back a second time, at the end of its own life, perhaps over a
  // value set since.
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;

private:
  // The pointer is kept, not the text, so the name must outlive the object; the callers here pass
  // string literals.
  const char* m_name;
  bool m_was;
  QByteArray m_before;
};

// What libpq itself was handed for the session (PQconninfo), by keyword.
std::map<std::string, std::string> handedToLibpq(const sql::Connection& c) {
  std::map<std::string, std::string> out;
  for (const auto& [keyword, value] : c.sessionOptions()) out[keyword.toStdString()] = value.toStdString();
  return out;
}

// The session's name as another session sees it in pg_stat_activity.
QString nameSeenByOthers(sql::Connection& c, sql::Connection& other) {
  // The process id has to be asked on the session itself, the name on the other one. A session
  // that is not found gives a text that no case expects, so the comparison fails with a readable
  // reason.
  const auto pid = c.first(QStringLiteral("SELECT pg_backend_pid() AS pid"))->value(QStringLiteral("pid"));
  const auto r = other.first(QStringLiteral("SELECT application_name FROM pg_stat_activity WHERE pid = ?"), {pid});
  return r ? r->text(QStringLiteral("application_name")) : QStringLiteral("(no such session)");
}

// Port 0 lets the system choose a free port. The listener closes when s goes out of scope, so the
// number returned is that of a port just given up.
int freePort() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

// A macro, because GTEST_SKIP returns from the function it stands in: inside a helper it would
// leave the helper and the test would run on. It belongs before the first use of the server.
#define SKIP_UNLESS_SERVER()                                                  \
  if (TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "needs the PostgreSQL server"

}  // namespace

// Each value is sent once in a URI and once in a keyword string, then read back from the server,
// so a change made anywhere on the way shows as a difference.
TEST(ServerSession, EveryValueReachesTheServerAsWritten) {
  SKIP_UNLESS_SERVER();
  auto admin = sql::Connection::open(ConnectionInfo::parse(serverUri()));
  // A role whose name a driver could mangle in every way at once.
  const QString oddName = QStringLiteral("endo Se\u00F1ora's; \\desk %1").arg(QCoreApplication::applicationPid());
  // Blanks, the apostrophe, the semicolon and the backslash are all plain characters inside a
  // double-quoted SQL name. The name holds no double quote, so nothing in it needs doubling.
  const QString quotedName = QLatin1Char('"') + oddName + QLatin1Char('"');
  admin->execute(QStringLiteral("DROP ROLE IF EXISTS ") + quotedName);
  admin->execute(QStringLiteral("CREATE ROLE ") + quotedName + QStringLiteral(" LOGIN"));

  struct Case {
    const char* keyword;
    QString value;
    const char* readBack;
    QString expected;
  };
  const Case cases[] = {
      {"application_name", QStringLiteral("Ward 3 'east'"), "SELECT current_setting('application_name') AS v", QStringLiteral("Ward 3 'east'")},
      {"application_name", QStringLiteral("C:\\Endo\\desk 3\\"), "SELECT current_setting('application_name') AS v",
       QStringLiteral("C:\\Endo\\desk 3\\")},
      // A semicolon, which Qt's driver would take for a separator.
      {"application_name", QStringLiteral("Ward 3; east"), "SELECT current_setting('application_name') AS v", QStringLiteral("Ward 3; east")},
      {"application_name", QStringLiteral("a=b 'c' d\\'"), "SELECT current_setting('application_name') AS v", QStringLiteral("a=b 'c' d\\'")},
      // Letters outside ASCII, through a setting of the server's own.
      {"options", QStringLiteral("-c endo.note=Se\u00F1ora\\ Cruz"), "SELECT current_setting('endo.note') AS v",
       QStringLiteral("Se\u00F1ora Cruz")},
      {"options", QStringLiteral("-c endo.note=Se\u00F1ora;'Cruz'"), "SELECT current_setting('endo.note') AS v",
       QStringLiteral("Se\u00F1ora;'Cruz'")},
      {"user", oddName, "SELECT current_user AS v", oddName},
  };
  for (const Case& c : cases) {
    const QString keyword = QString::fromLatin1(c.keyword);
    for (const QString& text : {withQuery(serverUri(), keyword, c.value), withKeyword(serverKeywords(), keyword, c.value)}) {
      SCOPED_TRACE(text.toStdString());
      const ConnectionInfo info = ConnectionInfo::parse(text);
      ASSERT_EQ(info.invalid(), QString());
      std::unique_ptr<sql::Connection> session;
      // A failed opening is recorded and the loop goes on, so the other cases still run and the
      // role is still dropped at the end.
      try {
        session = sql::Connection::open(info);
      } catch (const sql::SqlError& e) {
        ADD_FAILURE() << e.message().toStdString();
        continue;
      }
      EXPECT_EQ(session->first(QString::fromLatin1(c.readBack))->text(QStringLiteral("v")), c.expected);
      // Other sessions see the application name in pg_stat_activity, so this value is checked from
      // outside as well.
      if (keyword == QLatin1String("application_name")) {
        EXPECT_EQ(nameSeenByOthers(*session, *admin), c.expected);
      }
      // The road a semicolon takes leaves the program's environment as it was.
      EXPECT_FALSE(qEnvironmentVariableIsSet("PGAPPNAME"));
      EXPECT_FALSE(qEnvironmentVariableIsSet("PGOPTIONS"));
      // Renewed on the same string, the semicolon's road taken again.
      if (c.value.contains(QLatin1Char(';'))) {
        // The settings belong to one server session, so reading the value again after the renewal
        // shows that it was sent a second time.
        session->reconnect();
        EXPECT_EQ(session->first(QString::fromLatin1(c.readBack))->text(QStringLiteral("v")), c.expected);
      }
    }
  }
  // Done by the admin session, since PostgreSQL does not let a session drop the role it runs as.
  admin->execute(QStringLiteral("DROP ROLE IF EXISTS ") + quotedName);
}

// With verify-full, libpq must read the root certificate to accept the server at all, so a path
// changed on the way makes the opening itself fail.
TEST(ServerSession, TlsSettingsReachLibpqWithTheRootCertificatesPathAsWritten) {
  SKIP_UNLESS_SERVER();
  const QString rootCert = qEnvironmentVariable("ENDO_TEST_PG_ROOTCERT");
  if (rootCert.isEmpty()) GTEST_SKIP() << "the test server offers no TLS (scripts/test.sh sets ENDO_TEST_PG_ROOTCERT)";
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("root ca's; Se\u00F1ora"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString copy = QDir(folder).filePath(QStringLiteral("root ca.crt"));
  ASSERT_TRUE(QFile::copy(rootCert, copy));
  for (const QString& text :
       {withQuery(withQuery(serverUri(), QStringLiteral("sslmode"), QStringLiteral("verify-full")), QStringLiteral("sslrootcert"), copy),
        withKeyword(withKeyword(serverKeywords(), QStringLiteral("sslmode"), QStringLiteral("verify-full")), QStringLiteral("sslrootcert"), copy)}) {
    SCOPED_TRACE(text.toStdString());
    auto session = sql::Connection::open(ConnectionInfo::parse(text));
    // Asks the server about this very session, so the encryption is confirmed from the far end and
    // not from the settings.
    EXPECT_TRUE(session->first(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"))->flag(QStringLiteral("ssl")));
  }
  // A root that did not sign the server's certificate is refused: the
  // setting is read, not passed over.
  QFile other(QDir(folder).filePath(QStringLiteral("other.crt")));
  // Opening and closing leaves an empty file: it exists under the path given but holds no
  // certificate to verify against.
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.close();
  EXPECT_THROW(sql::Connection::open(ConnectionInfo::parse(withKeyword(
                   withKeyword(serverKeywords(), QStringLiteral("sslmode"), QStringLiteral("verify-full")), QStringLiteral("sslrootcert"),
                   other.fileName()))),
               sql::SqlError);
}

TEST(ServerSession, TheProgramsDefaultsFillOnlyWhatNothingElseSays) {
  SKIP_UNLESS_SERVER();
  auto admin = sql::Connection::open(ConnectionInfo::parse(serverUri()));
  using Handed = std::map<std::string, std::string>;
  const std::string workstation = sql::workstationName().toStdString();
  struct Case {
    const char* name;
    QString text;
    std::vector<std::pair<const char*, QByteArray>> environment;
    Handed expected;  // a keyword's value; "" for none
    QString sessionName;
  };
  // The cases go down the order of precedence: the string, then libpq's environment, then the
  // program's defaults. Settings are filled one by one: with keepalives_idle=30 in the string,
  // keepalives_interval still gets the default 2.
  const Case cases[] = {
      {"nothing said",
       serverUri(),
       {},
       {{"keepalives", "1"},
        {"keepalives_idle", "5"},
        {"keepalives_interval", "2"},
        {"keepalives_count", "3"},
        {"tcp_user_timeout", "12000"},
        {"connect_timeout", "5"},
        {"fallback_application_name", workstation}},
       sql::workstationName()},
      {"the string's own",
       withQuery(withQuery(withQuery(serverUri(), QStringLiteral("keepalives_idle"), QStringLiteral("30")), QStringLiteral("connect_timeout"),
                           QStringLiteral("7")),
                 QStringLiteral("application_name"), QStringLiteral("Desk 7")),
       {},
       {{"keepalives_idle", "30"}, {"connect_timeout", "7"}, {"keepalives_interval", "2"}, {"application_name", "Desk 7"}},
       QStringLiteral("Desk 7")},
      {"libpq's environment",
       serverUri(),
       {{"PGCONNECT_TIMEOUT", "9"}, {"PGAPPNAME", "From the environment"}},
       {{"connect_timeout", "9"}, {"keepalives_idle", "5"}, {"application_name", "From the environment"}},
       QStringLiteral("From the environment")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Env can be neither copied nor moved, hence the pointers. The variables must be set before
    // the session opens, and they are put back at the end of each turn, before the next case.
    std::vector<std::unique_ptr<Env>> env;
    for (const auto& [name, value] : c.environment) env.push_back(std::make_unique<Env>(name, value));
    auto session = sql::Connection::open(ConnectionInfo::parse(c.text));
    const Handed handed = handedToLibpq(*session);
    for (const auto& [keyword, value] : c.expected) {
      const auto found = handed.find(keyword);
      // A keyword that was not handed over counts as an empty value, which is how "" in a case
      // stands for none. Keywords a case does not list are not compared.
      EXPECT_EQ(found == handed.end() ? std::string() : found->second, value) << keyword;
    }
    // In the first case no application_name is given, so the server shows the fallback name, the
    // workstation's.
    EXPECT_EQ(nameSeenByOthers(*session, *admin), c.sessionName);
    // What is shown of the string is the string: no default is written into it.
    EXPECT_FALSE(session->connectionString().contains(QLatin1String("keepalives_count")));
  }
}

TEST(ServerSession, ServerNameListsEveryHostTriedAndTheStringShownHasNoPassword) {
  SKIP_UNLESS_SERVER();
  const ConnectionInfo plain = ConnectionInfo::parse(serverUri());
  const QString host = plain.value(QStringLiteral("host"));
  const QString port = plain.value(QStringLiteral("port"));
  const QString nobody = QString::number(freePort());
  // Nothing answers on the first port: libpq goes on to the second.
  ConnectionInfo two = ConnectionInfo::parse(QStringLiteral("postgresql://%1@%2:%3,%2:%4/%5?password=Zq%3Bpw")
                                                 .arg(plain.value(QStringLiteral("user")), host, nobody, port, plain.database()));
  ASSERT_EQ(two.invalid(), QString());
  auto session = sql::Connection::open(two);
  // The port comes from the server's end of the connection, which proves that the second address
  // was the one that answered.
  EXPECT_EQ(session->first(QStringLiteral("SELECT inet_server_port() AS p"))->integer(QStringLiteral("p")), port.toInt());
  EXPECT_EQ(session->serverName(), QStringLiteral("%1:%2, %1:%3").arg(host, nobody, port));
  // The whole row is turned into one text, so a password in any of its columns would be found by a
  // single search.
  const QString activity =
      session->first(QStringLiteral("SELECT row_to_json(a)::text AS r FROM pg_stat_activity a WHERE pid = pg_backend_pid()"))->text(QStringLiteral("r"));
  for (const QString& shown : {session->serverName(), session->connectionString(), two.display(), activity})
    EXPECT_FALSE(shown.contains(QLatin1String("Zq"))) << shown.toStdString();

  // A host the string leaves to libpq (PGHOST here) is named as the session found it.
  {
    // The block ends the setting before the next opening, which names its host itself.
    const Env pgHost("PGHOST", host.toUtf8());
    auto byDefault = sql::Connection::open(
        ConnectionInfo::parse(QStringLiteral("port=%1 user=%2 dbname=%3").arg(port, plain.value(QStringLiteral("user")), plain.database())));
    EXPECT_EQ(byDefault->serverName(), host + QLatin1Char(':') + port);
  }

  // A server that cannot be reached is told with its address, not the password.
  const ConnectionInfo none =
      ConnectionInfo::parse(QStringLiteral("host=%1 port=%2 password='Zq;pw' connect_timeout=2").arg(host, nobody));
  try {
    sql::Connection::open(none);
    ADD_FAILURE() << "opened a session on a port nothing listens on";
  } catch (const sql::SqlError& e) {
    // The port tells this address apart from the working one on the same host, so the message must
    // hold it.
    EXPECT_TRUE(e.message().contains(nobody)) << e.message().toStdString();
    EXPECT_FALSE(e.message().contains(QLatin1String("Zq"))) << e.message().toStdString();
  }
}

// The test script's server wants a password of this role only (its
// pg_hba.conf); every other role is trusted.
TEST(ServerSession, APasswordIsAskedOnlyWhenLibpqSaysTheServerWantsOne) {
  SKIP_UNLESS_SERVER();
  const QString role = QStringLiteral("endo_password_test");
  const QString password = QStringLiteral("Se\u00F1a 1;'x\\");
  auto admin = sql::Connection::open(ConnectionInfo::parse(serverUri()));
  // CREATE ROLE has no IF NOT EXISTS, so the block swallows the duplicate error and a role left by
  // an earlier run is used again.
  admin->execute(QStringLiteral("DO $$ BEGIN CREATE ROLE endo_password_test SUPERUSER LOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END $$"));
  // Sets the password even on a role that was already there. The SQL literal doubles the
  // apostrophe and leaves the backslash single, which gives the same text as the password above.
  admin->execute(QStringLiteral("ALTER ROLE endo_password_test PASSWORD 'Se\u00F1a 1;''x\\'"));
  TestDb db;
  ConnectionInfo asRole = db.info();
  asRole.setValue(QStringLiteral("user"), role);
  {
    // Points libpq away from the password file of whoever runs the tests, which could otherwise
    // supply a password and make the server look as if it wanted none.
    const Env noFile("PGPASSFILE", "/nonexistent");
    bool trusted = true;
    try {
      sql::Connection::open(asRole);
    } catch (const sql::SqlError&) {
      trusted = false;
    }
    if (trusted) GTEST_SKIP() << "the server does not want a password of " << role.toStdString();
  }

  QTemporaryDir dir;
  // A password file as libpq reads it, under folders a driver could mangle.
  const auto passwordFile = [&](const QString& folderName) {
    const QString folder = dir.filePath(folderName);
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(QStringLiteral("pgpass")));
    f.open(QIODevice::WriteOnly);
    // A password file uses the backslash as its escape character, so the one that ends this
    // password is written twice. A colon would need escaping too, but the password has none.
    QString escaped = password;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    f.write((QStringLiteral("*:*:*:") + role + QLatin1Char(':') + escaped + QLatin1Char('\n')).toUtf8());
    // On Unix libpq ignores a password file that group or others may read. The text is flushed
    // when f is destroyed on return, before a session looks for it.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return f.fileName();
  };
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, QString>> settings;
    std::vector<std::pair<const char*, QByteArray>> environment;
    std::optional<QString> answer;  // what the prompt answers
    int asked;
    bool opens;
  };
  // Where no prompt is due, its answer is the opposite of what the case needs: "wrong" where the
  // opening should succeed, the right password where it should fail. A prompt used by mistake
  // would then not pass for a correct run.
  const Case cases[] = {
      {"nothing gives it", {}, {{"PGPASSFILE", QByteArray("/nonexistent")}}, password, 1, true},
      {"nothing gives it and the user declines", {}, {{"PGPASSFILE", QByteArray("/nonexistent")}}, std::nullopt, 1, false},
      {"PGPASSWORD", {}, {{"PGPASSWORD", password.toUtf8()}}, QStringLiteral("wrong"), 0, true},
      {"a password file", {{"passfile", passwordFile(QStringLiteral("Se\u00F1ora's files"))}}, {}, QStringLiteral("wrong"), 0, true},
      {"a password file whose path holds a semicolon",
       {{"passfile", passwordFile(QStringLiteral("desk; 3"))}},
       {},
       QStringLiteral("wrong"),
       0,
       true},
      {"the string's own", {{"password", password}}, {}, QStringLiteral("wrong"), 0, true},
      // A password given and refused is told as it is, never asked again.
      {"the string's own, wrong", {{"password", QStringLiteral("Zq wrong")}}, {}, password, 0, false},
      {"PGPASSWORD, wrong", {}, {{"PGPASSWORD", QByteArray("Zq wrong")}}, password, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<Env>> env;
    for (const auto& [name, value] : c.environment) env.push_back(std::make_unique<Env>(name, value));
    // Each case starts from a fresh copy, so a password or passfile set for one does not reach the
    // next.
    ConnectionInfo info = asRole;
    for (const auto& [keyword, value] : c.settings) info.setValue(QString::fromLatin1(keyword), value);
    int asked = 0;
    QString askedAbout;
    // Counts the calls and keeps the text it was given; an empty optional stands for a user who
    // declines.
    const auto ask = [&](const QString& server) {
      ++asked;
      askedAbout = server;
      return c.answer;
    };
    try {
      auto session = server::openHospitalAsking(info, {}, ask);
      EXPECT_TRUE(c.opens);
      EXPECT_EQ(session->first(QStringLiteral("SELECT current_user AS u"))->text(QStringLiteral("u")), role);
      // A password asked for is kept for the session's next open.
      session->reconnect();
      EXPECT_EQ(session->first(QStringLiteral("SELECT current_user AS u"))->text(QStringLiteral("u")), role);
      // The renewal above needs the password kept, yet the string shown must not hold it, even
      // where the string itself supplied it.
      EXPECT_FALSE(session->connectionString().contains(password));
    } catch (const sql::SqlError& e) {
      EXPECT_FALSE(c.opens) << e.message().toStdString();
      EXPECT_FALSE(e.message().contains(QLatin1String("Zq"))) << e.message().toStdString();
    }
    // Checked after success and failure alike. Where the session opened, the count also covers the
    // renewal: one prompt means that reconnect did not ask again.
    EXPECT_EQ(asked, c.asked);
    if (asked) {
      // The cases that ask add no settings of their own, so the prompt must name the server just
      // as the unchanged asRole displays it.
      EXPECT_EQ(askedAbout, asRole.display());
    }
  }
}
