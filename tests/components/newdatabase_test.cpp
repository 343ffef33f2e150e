// A hospital's new database: the schema and nothing else, until its first
// supervisor is created; the demo hospital only when asked for.
#include "components/clscurrentuser.h"
#include "components/useraccounts.h"
#include "server/demodata.h"
#include "server/schema.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using testsupport::TestDb;

namespace {

// Logs in once with the given user and password; the errors the log-in
// window was shown, in order (the first is always empty).
struct LogIn {
  QStringList errors;
  bool connected = false;
  bool supervisor = false;

  LogIn(const sql::ConnectionInfo& where, const QString& user, const QString& password, server::OpenOptions open = {}) {
    Halvex_User::clsCurrentUser session(
        where,
        [&](const QString&, const QString& error, const QString&) {
          errors << error;
          if (errors.size() > 2) return std::optional<Halvex_User::Credentials>();
          return std::optional<Halvex_User::Credentials>({user, password});
        },
        open);
    session.ShowMain();
    connected = session.Connected();
    supervisor = session.HAVE_RIGHTS(QStringLiteral("A"));
  }
};

qint64 count(TestDb& db, const char* table) {
  return db.conn().first(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QString::fromLatin1(table))->integer(QStringLiteral("n"));
}

}  // namespace

TEST(NewDatabase, StartsWithoutUsersOrPatientsAndItsFirstSupervisorIsStoredOnlyAsAHash) {
  TestDb db(TestDb::Start::Empty);
  const LogIn refused(db.info(), QStringLiteral("SUPER"), server::demoPassword());
  EXPECT_FALSE(refused.connected);
  ASSERT_EQ(refused.errors.size(), 3);
  EXPECT_EQ(refused.errors[1], components::noUsersMessage(db.info().display()));
  EXPECT_TRUE(refused.errors[1].contains(QLatin1String("--create-supervisor")));

  EXPECT_EQ(server::schemaVersion(db.conn()), server::latestSchemaVersion());
  for (const char* table :
       {"PASSWORD..tbUsers", "PATIENT_DATA..tbMaster", "PATIENT_DATA..tbPatient", "PATIENT_DATA..tbOutPatient",
        "PATIENT_DATA..tbCashPatient", "PATIENT_DATA..tbHospitalInfo", "PATIENT_DATA..tbOPDPassword", "PASSWORD..tbUserAccessCode"}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(count(db, table), 0);
  }

  const QString secret = QStringLiteral("Gr33n tea, no sugar");
  components::createFirstSupervisor(db.conn(), QStringLiteral(" chief "), secret);
  const auto rows = db.conn().query(QStringLiteral("SELECT * FROM PASSWORD..tbUsers"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text(QStringLiteral("UserID")), QStringLiteral("CHIEF"));
  for (int i = 0; i < rows[0].count(); ++i)
    EXPECT_FALSE(rows[0].text(rows[0].name(i)).contains(QLatin1String("Gr33n"))) << rows[0].name(i).toStdString();

  const LogIn chief(db.info(), QStringLiteral("chief"), secret);
  EXPECT_TRUE(chief.connected);
  EXPECT_TRUE(chief.supervisor);
  const LogIn wrong(db.info(), QStringLiteral("CHIEF"), QStringLiteral("guess"));
  EXPECT_FALSE(wrong.connected);
  EXPECT_EQ(wrong.errors.value(1), QStringLiteral("Invalid user ID or password."));

  // Only a database without users is given a supervisor this way.
  EXPECT_THROW(components::createFirstSupervisor(db.conn(), QStringLiteral("OTHER"), QStringLiteral("x")), sql::SqlError);
  EXPECT_EQ(count(db, "PASSWORD..tbUsers"), 1);
}

TEST(NewDatabase, RefusesASupervisorWithoutCodeOrPassword) {
  TestDb db;
  for (const auto& [code, password] :
       {std::pair{"", "x"}, std::pair{"   ", "x"}, std::pair{"ABCDEFGHIJKLMNOPQRSTU", "x"}, std::pair{"CHIEF", ""}}) {
    SCOPED_TRACE(std::string(code) + "/" + password);
    EXPECT_THROW(components::createFirstSupervisor(db.conn(), QString::fromLatin1(code), QString::fromLatin1(password)), sql::SqlError);
  }
  EXPECT_EQ(count(db, "PASSWORD..tbUsers"), 0);
}

TEST(NewDatabase, AskedForTheDemoGetsTheDemoHospital) {
  TestDb db(TestDb::Start::Empty);
  const LogIn demo(db.info(), QStringLiteral("ENDO"), server::demoPassword(), {.demoDataWhenNew = true});
  EXPECT_TRUE(demo.connected);
  EXPECT_EQ(count(db, "PATIENT_DATA..tbHospitalInfo"), 1);
  EXPECT_GT(count(db, "PATIENT_DATA..tbPatient"), 0);
  // An existing database is never filled again.
  db.exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient"));
  EXPECT_TRUE(LogIn(db.info(), QStringLiteral("ENDO"), server::demoPassword(), {.demoDataWhenNew = true}).connected);
  EXPECT_EQ(count(db, "PATIENT_DATA..tbPatient"), 0);
}
