#include "support/testdb.h"

#include "server/database.h"
#include "server/passwordhash.h"
#include "server/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <atomic>
#include <stdexcept>

namespace testsupport {

namespace {

sql::ConnectionInfo serverInfo() {
  const QString url = qEnvironmentVariable("ENDO_TEST_PG");
  if (url.isEmpty()) throw std::runtime_error("ENDO_TEST_BACKEND=postgresql needs ENDO_TEST_PG (postgresql://user@host:port/db)");
  return sql::ConnectionInfo::parse(url);
}

// Building the schema once per test program and copying it per test keeps
// every test's fixture in milliseconds however many tables there are.
struct Template {
  QString sqliteFolder;            // SQLite: files to copy
  QString pgDatabase;              // PostgreSQL: template database
  std::unique_ptr<QTemporaryDir> dir;
};

Template& templ() {
  static Template t = [] {
    Template t;
    if (TestDb::selectedBackend() == sql::Backend::SQLite) {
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
      info.database = t.pgDatabase;
      auto c = server::openHospital(info, {.demoDataWhenNew = false});
    }
    return t;
  }();
  return t;
}

std::atomic<int> g_serial{0};

}  // namespace

sql::Backend TestDb::selectedBackend() {
  return qEnvironmentVariable("ENDO_TEST_BACKEND").compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0
             ? sql::Backend::PostgreSQL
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
    m_pgDatabase = QStringLiteral("endo_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++g_serial);
    {
      const QString from = start == Start::Schema ? QStringLiteral(" TEMPLATE ") + templ().pgDatabase : QString();
      auto c = sql::Connection::open(admin);
      c->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + m_pgDatabase);
      c->execute(QStringLiteral("CREATE DATABASE ") + m_pgDatabase + from);
    }
    m_info = admin;
    m_info.database = m_pgDatabase;
  }
  m_conn = server::connect(m_info);
}

TestDb::~TestDb() {
  m_conn.reset();
  if (!m_pgDatabase.isEmpty()) {
    try {
      auto c = sql::Connection::open(serverInfo());
      c->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + m_pgDatabase + QStringLiteral(" WITH (FORCE)"));
    } catch (...) {
    }
  }
}

std::unique_ptr<sql::Connection> TestDb::openAnother() const { return server::connect(m_info); }

void TestDb::addSettings(const QString& clientName) {
  exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, Address1, ClientName, PhoneNum, ByGeneric, scdgetipdprice)"
                      " VALUES (?, ?, ?, ?, ?, ?)"),
       {QStringLiteral("TEST GENERAL HOSPITAL"), QStringLiteral("1 Test Street"), clientName, QStringLiteral("555-0100"), 0, 0});
  exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbHospitalInfo (IsInterNationalRate, AllowZeroOnHand, isAllowHMORate,"
                      " IsAllowAssessmentRateG, EnableEndoDLLResultEntry, IsAllowHMOPriceToAllPatients, ActivatePNF)"
                      " VALUES (0, 1, 1, 0, 0, 0, 0)"));
  exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoSlip (chargeslip, requestnum) VALUES (1, 1)"));
}

void TestDb::addUser(const QString& userId, const QString& employeeCode, const QString& name, const QString& password,
                     bool supervisor) {
  const server::PasswordHash h = server::hashPassword(password, 10);
  exec(QStringLiteral("INSERT INTO PASSWORD..tbUsers (UserID, EmployeeCode, EmployeeName, PasswordSalt, PasswordHash,"
                      " PasswordIterations, Supervisor, Active) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"),
       {userId, employeeCode, name, h.salt, h.hash, h.iterations, supervisor ? 1 : 0});
}

}  // namespace testsupport
