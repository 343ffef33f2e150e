#include "support/testdb.h"

#include "server/database.h"
#include "server/passwordhash.h"
#include "server/schema.h"
#include "platform/sql/serversession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <map>
#include <stdexcept>
#include <vector>

namespace testsupport {

// A plain driver connection for the fixture's own statements, which are not
// the program's dialect (function bodies, catalog reads).
class RawPg {
public:
  explicit RawPg(const sql::ConnectionInfo& info) : m_name(QStringLiteral("testsupport_raw_%1").arg(++serial())) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    if (!sql::openServerSession(db, info)) throw std::runtime_error(db.lastError().text().toStdString());
  }
  ~RawPg() {
    { QSqlDatabase::database(m_name, false).close(); }
    QSqlDatabase::removeDatabase(m_name);
  }
  RawPg(const RawPg&) = delete;
  RawPg& operator=(const RawPg&) = delete;

  QVariant run(const QString& statement) {
    QSqlQuery q(QSqlDatabase::database(m_name, false));
    if (!q.exec(statement)) throw std::runtime_error(q.lastError().text().toStdString());
    return q.next() ? q.value(0) : QVariant();
  }

private:
  static int& serial() {
    static int n = 0;
    return n;
  }
  QString m_name;
};

namespace {

constexpr std::chrono::minutes kFixtureSilence{3};

sql::ConnectionInfo serverInfo() {
  const QString url = qEnvironmentVariable("ENDO_TEST_PG");
  if (url.isEmpty()) throw std::runtime_error("ENDO_TEST_BACKEND=postgresql needs ENDO_TEST_PG (postgresql://user@host:port/db)");
  return sql::ConnectionInfo::parse(url);
}

// A fresh copy of the template costs a CREATE DATABASE (half a second, most
// of a PostgreSQL test's time). Instead a database whose test has ended is
// emptied and given the template's rows and counters back. A test that
// changed the schema (to make a statement fail, say) is noticed by an event
// trigger, and its database is dropped rather than reused.
void installReset(const sql::ConnectionInfo& info) {
  RawPg db(info);
  db.run(QStringLiteral(R"(
CREATE SCHEMA testsupport;
CREATE TABLE testsupport.ddl (happened boolean);
CREATE TABLE testsupport.seeds (target text, copy text);
CREATE TABLE testsupport.seqs (seq regclass, last_value bigint, is_called boolean);
)"));
  db.run(QStringLiteral(R"(
DO $$
DECLARE r record; n int := 0; has boolean;
BEGIN
  FOR r IN SELECT schemaname, tablename FROM pg_tables WHERE schemaname NOT IN ('pg_catalog', 'information_schema', 'testsupport') LOOP
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I.%I)', r.schemaname, r.tablename) INTO has;
    IF has THEN
      n := n + 1;
      EXECUTE format('CREATE TABLE testsupport.seed%s AS SELECT * FROM %I.%I', n, r.schemaname, r.tablename);
      INSERT INTO testsupport.seeds VALUES (format('%I.%I', r.schemaname, r.tablename), 'seed' || n);
    END IF;
  END LOOP;
  FOR r IN SELECT schemaname, sequencename FROM pg_sequences WHERE schemaname <> 'testsupport' LOOP
    EXECUTE format('INSERT INTO testsupport.seqs SELECT %L::regclass, last_value, is_called FROM %I.%I',
                   format('%I.%I', r.schemaname, r.sequencename), r.schemaname, r.sequencename);
  END LOOP;
END $$;
)"));
  db.run(QStringLiteral(R"(
CREATE FUNCTION testsupport.reset() RETURNS boolean LANGUAGE plpgsql AS $$
DECLARE r record;
BEGIN
  IF EXISTS (SELECT 1 FROM testsupport.ddl) THEN RETURN false; END IF;
  -- Foreign keys are not checked while the rows go and come back.
  PERFORM set_config('session_replication_role', 'replica', true);
  FOR r IN SELECT schemaname, tablename FROM pg_tables WHERE schemaname NOT IN ('pg_catalog', 'information_schema', 'testsupport') LOOP
    EXECUTE format('DELETE FROM %I.%I', r.schemaname, r.tablename);
  END LOOP;
  FOR r IN SELECT target, copy FROM testsupport.seeds LOOP
    EXECUTE format('INSERT INTO %s OVERRIDING SYSTEM VALUE SELECT * FROM testsupport.%I', r.target, r.copy);
  END LOOP;
  FOR r IN SELECT seq, last_value, is_called FROM testsupport.seqs LOOP
    PERFORM setval(r.seq, r.last_value, r.is_called);
  END LOOP;
  RETURN true;
END $$;
CREATE FUNCTION testsupport.note_ddl() RETURNS event_trigger LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO testsupport.ddl VALUES (true);
END $$;
CREATE EVENT TRIGGER testsupport_ddl ON ddl_command_end EXECUTE FUNCTION testsupport.note_ddl();
CREATE EVENT TRIGGER testsupport_drop ON sql_drop EXECUTE FUNCTION testsupport.note_ddl();
)"));
}

// Databases whose test has ended, emptied back to the template's rows and
// waiting for the next test of this program. Each keeps the connection that
// emptied it: the reset's function is compiled and the catalog read once per
// connection, which on a fresh one costs some sixty milliseconds a test.
struct Pooled {
  QString server;  // the ENDO_TEST_PG of the server it is on
  QString name;
  std::unique_ptr<RawPg> resetter;
};

std::vector<Pooled>& pool() {
  static std::vector<Pooled> p;
  return p;
}

// Empties a database whose test has ended; false when it must be dropped.
bool resetForReuse(const sql::ConnectionInfo& info, std::unique_ptr<RawPg>& resetter) {
  try {
    if (!resetter) resetter = std::make_unique<RawPg>(info);
    // Connections a test left open would hold locks the reset waits on.
    resetter->run(
        QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity"
                       " WHERE datname = current_database() AND pid <> pg_backend_pid()"));
    return resetter->run(QStringLiteral("SELECT testsupport.reset()")).toBool();
  } catch (...) {
    resetter.reset();
    return false;
  }
}

// Building the schema once per test program and copying it per test keeps
// every test's fixture in milliseconds however many tables there are.
struct Template {
  QString sqliteFolder;  // SQLite: files to copy
  QString pgDatabase;    // PostgreSQL: template database
  std::unique_ptr<QTemporaryDir> dir;
};

// The servers a template was made on (the suites' own, and a test's private
// one: support/privateserver.h), by their ENDO_TEST_PG.
QStringList& templateServers() {
  static QStringList servers;
  return servers;
}

// The template of the backend chosen, on the server chosen now.
Template& templ() {
  static std::map<QString, Template> made;
  const bool sqlite = TestDb::selectedBackend() == sql::Backend::SQLite;
  const QString key = sqlite ? QString() : qEnvironmentVariable("ENDO_TEST_PG");
  const auto found = made.find(key);
  if (found != made.end()) return found->second;
  Template t;
  if (sqlite) {
    t.dir = std::make_unique<QTemporaryDir>();
    t.sqliteFolder = t.dir->path();
    auto c = server::openHospital(sql::ConnectionInfo::parse(t.sqliteFolder), {.demoDataWhenNew = false});
  } else {
    sql::ConnectionInfo admin = serverInfo();
    t.pgDatabase = QStringLiteral("endo_tmpl_%1").arg(QCoreApplication::applicationPid());
    {
      auto c = sql::Connection::open(admin);
      c->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + t.pgDatabase);
      c->execute(QStringLiteral("CREATE DATABASE ") + t.pgDatabase);
    }
    sql::ConnectionInfo info = admin;
    info.setDatabase(t.pgDatabase);
    server::openHospital(info, {.demoDataWhenNew = false});
    installReset(info);
    templateServers() << key;
  }
  return made.emplace(key, std::move(t)).first->second;
}

std::atomic<int> g_serial{0};

// The kept databases and the template go when the program's tests end, while
// the application object still stands.
class DropLeftovers : public ::testing::Environment {
public:
  void TearDown() override {
    std::vector<Pooled> kept = std::move(pool());
    pool().clear();
    QStringList servers = templateServers();
    for (const Pooled& p : kept)
      if (!servers.contains(p.server)) servers << p.server;
    for (const QString& server : servers) {
      // A private server may be gone already, and its databases with it.
      try {
        auto c = sql::Connection::open(sql::ConnectionInfo::parse(server));
        for (Pooled& p : kept) {
          if (p.server != server) continue;
          p.resetter.reset();
          c->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + p.name + QStringLiteral(" WITH (FORCE)"));
        }
        if (templateServers().contains(server))
          c->execute(QStringLiteral("DROP DATABASE IF EXISTS endo_tmpl_%1 WITH (FORCE)").arg(QCoreApplication::applicationPid()));
      } catch (...) {
      }
    }
  }
};
[[maybe_unused]] ::testing::Environment* const g_dropLeftovers = ::testing::AddGlobalTestEnvironment(new DropLeftovers);

}  // namespace

sql::Backend TestDb::selectedBackend() {
  return qEnvironmentVariable("ENDO_TEST_BACKEND").compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0 ? sql::Backend::PostgreSQL
                                                                                                                  : sql::Backend::SQLite;
}

TestDb::TestDb(Start start) {
  if (selectedBackend() == sql::Backend::SQLite) {
    m_dir = std::make_unique<QTemporaryDir>();
    if (start == Start::Schema) {
      const QDir from(templ().sqliteFolder);
      for (const QString& f : from.entryList({QStringLiteral("*.db")}, QDir::Files))
        QFile::copy(from.filePath(f), QDir(m_dir->path()).filePath(f));
    }
    m_info = sql::ConnectionInfo::parse(m_dir->path());
  } else {
    const sql::ConnectionInfo admin = serverInfo();
    m_server = qEnvironmentVariable("ENDO_TEST_PG");
    const auto pooled = std::find_if(pool().rbegin(), pool().rend(), [&](const Pooled& p) { return p.server == m_server; });
    if (start == Start::Schema && pooled != pool().rend()) {
      m_pgDatabase = pooled->name;
      m_resetter = std::move(pooled->resetter);
      pool().erase(std::next(pooled).base());
    } else {
      m_pgDatabase = QStringLiteral("endo_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++g_serial);
      const QString from = start == Start::Schema ? QStringLiteral(" TEMPLATE ") + templ().pgDatabase : QString();
      auto c = sql::Connection::open(admin);
      c->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + m_pgDatabase);
      c->execute(QStringLiteral("CREATE DATABASE ") + m_pgDatabase + from);
    }
    m_reusable = start == Start::Schema;
    m_info = admin;
    m_info.setDatabase(m_pgDatabase);
  }
  m_conn = server::connect(m_info);
  // A fixture's load of a year of rows takes a loaded machine's server
  // longer than a workstation's statement may go unanswered.
  m_conn->setSilenceBound(kFixtureSilence);
}

TestDb::~TestDb() {
  m_conn.reset();
  if (!m_pgDatabase.isEmpty()) {
    if (m_reusable && resetForReuse(m_info, m_resetter)) {
      pool().push_back({m_server, m_pgDatabase, std::move(m_resetter)});
      return;
    }
    m_resetter.reset();
    try {
      auto c = sql::Connection::open(sql::ConnectionInfo::parse(m_server));
      c->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + m_pgDatabase + QStringLiteral(" WITH (FORCE)"));
    } catch (...) {
    }
  }
}

std::unique_ptr<sql::Connection> TestDb::openAnother() const {
  auto c = server::connect(m_info);
  c->setSilenceBound(kFixtureSilence);
  return c;
}

void TestDb::addSettings(const QString& clientName) {
  exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, Address1, ClientName, PhoneNum, ByGeneric, scdgetipdprice)"
                      " VALUES (?, ?, ?, ?, ?, ?)"),
       {QStringLiteral("TEST GENERAL HOSPITAL"), QStringLiteral("1 Test Street"), clientName, QStringLiteral("555-0100"), 0, 0});
  exec(
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbHospitalInfo (IsInterNationalRate, AllowZeroOnHand, isAllowHMORate,"
                     " IsAllowAssessmentRateG, EnableEndoDLLResultEntry, IsAllowHMOPriceToAllPatients, ActivatePNF)"
                     " VALUES (0, 1, 1, 0, 0, 0, 0)"));
  exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoSlip (chargeslip, requestnum) VALUES (1, 1)"));
}

void TestDb::addUser(const QString& userId, const QString& employeeCode, const QString& name, const QString& password, bool supervisor) {
  const server::PasswordHash h = server::hashPassword(password, 10);
  exec(QStringLiteral("INSERT INTO PASSWORD..tbUsers (UserID, EmployeeCode, EmployeeName, PasswordSalt, PasswordHash,"
                      " PasswordIterations, Supervisor, Active) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"),
       {userId, employeeCode, name, h.salt, h.hash, h.iterations, supervisor ? 1 : 0});
}

}  // namespace testsupport
