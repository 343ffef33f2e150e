#pragma once
// A fresh hospital database for one test: the schema, no demo data, on the
// backend the test script chose (ENDO_TEST_BACKEND=sqlite|postgresql; the
// server's address in ENDO_TEST_PG as a postgresql:// URL).

#include "platform/sql/connection.h"
#include "platform/sql/save.h"
#include "support/qtprinters.h"
#include "platform/sql/transaction.h"

#include <QTemporaryDir>
#include <memory>

namespace testsupport {

class RawPg;

class TestDb {
public:
  // Schema: the latest schema, no rows. Empty: a new database with nothing
  // in it, as a hospital's new server database or folder.
  enum class Start { Schema, Empty };
  explicit TestDb(Start start = Start::Schema);
  ~TestDb();
  TestDb(const TestDb&) = delete;
  TestDb& operator=(const TestDb&) = delete;

  sql::Connection& conn() { return *m_conn; }
  // Another connection to the same database, as a second workstation.
  std::unique_ptr<sql::Connection> openAnother() const;
  const sql::ConnectionInfo& info() const { return m_info; }
  sql::Backend backend() const { return m_info.backend; }

  // Fixture helpers.
  void exec(const QString& statement, const sql::Params& params = {}) { m_conn->execute(statement, params); }
  // A stored procedure's rows, called as the client calls it.
  sql::Rows call(const char* procedure, const sql::Params& args = {}) { return m_conn->call(QString::fromLatin1(procedure), args); }
  // Minimal settings rows and counters, as every start-up needs.
  void addSettings(const QString& clientName = QStringLiteral("SIMC"));
  // A user with a fast hash, for log-in tests.
  void addUser(const QString& userId, const QString& employeeCode, const QString& name, const QString& password, bool supervisor = false);

  static sql::Backend selectedBackend();

private:
  sql::ConnectionInfo m_info;
  std::unique_ptr<QTemporaryDir> m_dir;
  QString m_server;  // PostgreSQL: the server's ENDO_TEST_PG
  QString m_pgDatabase;
  bool m_reusable = false;
  std::unique_ptr<RawPg> m_resetter;  // PostgreSQL: kept with the database between tests
  std::unique_ptr<sql::Connection> m_conn;
};

}  // namespace testsupport
