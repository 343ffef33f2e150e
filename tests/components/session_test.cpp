#include "components/clscurrentuser.h"
#include "components/clspatient.h"
#include "components/useraccounts.h"
#include "platform/sql/serversession.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using testsupport::TestDb;

TEST(UserAccounts, OnlyAnActiveUserWithTheRightPasswordGetsIn) {
  TestDb db;
  db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("pa'ss; word"));
  db.addUser(QStringLiteral("GONE"), QStringLiteral("1002"), QStringLiteral("LEFT, THE"), QStringLiteral("x"));
  db.exec(QStringLiteral("UPDATE PASSWORD..tbUsers SET Active = 0 WHERE UserID = 'GONE'"));
  const struct {
    const char* user;
    const char* password;
    bool ok;
  } cases[] = {
      {"ENDO", "pa'ss; word", true}, {"endo", "pa'ss; word", true}, {" ENDO ", "pa'ss; word", true},       {"ENDO", "PA'SS; WORD", false},
      {"ENDO", "", false},           {"GONE", "x", false},          {"' OR '1'='1", "' OR '1'='1", false}, {"", "pa'ss; word", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.user) + "/" + c.password);
    const auto a = components::authenticate(db.conn(), QString::fromLatin1(c.user), QString::fromLatin1(c.password));
    EXPECT_EQ(a.has_value(), c.ok);
    if (a) {
      EXPECT_EQ(a->employeeCode, QStringLiteral("1001"));
    }
  }
  EXPECT_FALSE(components::authenticate(db.conn(), QString(200, QLatin1Char('A')), QStringLiteral("x")).has_value());
}

TEST(CurrentUser, GivesTheSessionItsConnectionUserAndSupervisorRight) {
  TestDb db;
  db.addUser(QStringLiteral("SUPER"), QStringLiteral("9001"), QStringLiteral("VILLANUEVA, RAMON"), QStringLiteral("boss"), true);
  db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("clerk"));
  for (const auto& [user, pw, supervisor] : {std::tuple{"SUPER", "boss", true}, std::tuple{"ENDO", "clerk", false}}) {
    SCOPED_TRACE(user);
    Halvex_User::clsCurrentUser session(db.info(), [&](const QString&, const QString&, const QString&) {
      return std::optional<Halvex_User::Credentials>({QString::fromLatin1(user), QString::fromLatin1(pw)});
    });
    session.PasswordDeptCode = QStringLiteral("10");
    session.ShowMain();
    ASSERT_TRUE(session.Connected());
    EXPECT_EQ(session.HAVE_RIGHTS(QStringLiteral("A")), supervisor);
    EXPECT_FALSE(session.HAVE_RIGHTS(QStringLiteral("B")));
    EXPECT_EQ(session.serverpassword(), QString());
    EXPECT_EQ(session.DatabaseName(), QStringLiteral("CLINICAL_AREA"));
    ASSERT_NE(session.SQLConnection(), nullptr);
    EXPECT_FALSE(
        session.SQLConnection()->connectionString().contains(db.info().password().isEmpty() ? QStringLiteral("\x01") : db.info().password()));
  }
}

// Another workstation waiting for this one's rows, and the administrator,
// read who holds them in pg_stat_activity.
TEST(CurrentUser, NamesTheWorkstationAndTheUserInEverySessionOnTheServer) {
  TestDb db;
  if (db.backend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the embedded database has no sessions to name";
  db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("clerk"));
  auto other = db.openAnother();
  const auto seenByOthers = [&](sql::Connection& c) {
    const QVariant pid = c.first(QStringLiteral("SELECT pg_backend_pid() AS pid"))->value(QStringLiteral("pid"));
    return other->first(QStringLiteral("SELECT application_name FROM pg_stat_activity WHERE pid = ?"), {pid})->text(QStringLiteral("application_name"));
  };
  const struct {
    const char* given;  // the string's application_name; none: the program's
    QString name;
  } cases[] = {{nullptr, sql::workstationName()}, {"Ward 3; east", QStringLiteral("Ward 3; east")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    sql::ConnectionInfo info = db.info();
    if (c.given) info.setValue(QStringLiteral("application_name"), QString::fromLatin1(c.given));
    Halvex_User::clsCurrentUser session(info, [&](const QString&, const QString&, const QString&) {
      return std::optional<Halvex_User::Credentials>({QStringLiteral("endo"), QStringLiteral("clerk")});
    });
    session.ShowMain();
    ASSERT_TRUE(session.Connected());
    EXPECT_EQ(seenByOthers(*session.SQLConnection()), c.name + QStringLiteral(" (ENDO)"));
    // A new session (after the server came back) is named again, once.
    session.SQLConnection()->reconnect();
    EXPECT_EQ(seenByOthers(*session.SQLConnection()), c.name + QStringLiteral(" (ENDO)"));
  }
}

TEST(PatientComponent, AnswersWhetherAnAdmissionExistsAndItsBillingDate) {
  TestDb db;
  db.exec(
      QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, BillingDate) VALUES ('2600001', 'H', NULL), ('2600002', 'H', "
                     "'2026-04-05 09:00:00')"));
  Orvelle::clsPatient patient(&db.conn());
  EXPECT_EQ(patient.clsAdmission(), nullptr);
  EXPECT_FALSE(patient.OpenConnection(QStringLiteral("elsewhere")));
  ASSERT_TRUE(patient.OpenConnection(db.conn().connectionString()));
  auto* adm = patient.clsAdmission();
  ASSERT_NE(adm, nullptr);
  EXPECT_TRUE(adm->OpenAdmission(QStringLiteral("2600001")));
  EXPECT_FALSE(adm->BillingDate().isValid());
  EXPECT_TRUE(adm->OpenAdmission(QStringLiteral("2600002")));
  EXPECT_EQ(adm->BillingDate(), QDateTime(QDate(2026, 4, 5), QTime(9, 0)));
  EXPECT_FALSE(adm->OpenAdmission(QStringLiteral("A3")));
}
