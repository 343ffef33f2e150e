#include "components/clscurrentuser.h"
#include "components/clspatient.h"
#include "components/useraccounts.h"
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
        session.SQLConnection()->connectionString().contains(db.info().password.isEmpty() ? QStringLiteral("\x01") : db.info().password));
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
