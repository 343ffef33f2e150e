// The rights test, saving and reading a user's rights, the department's user
// search and the supervisor password, on a real database.
#include "core/clscheckaccess.h"
#include "core/supervisorpassword.h"
#include "core/userrightsstore.h"
#include "platform/sql/save.h"
#include "server/demodata.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using testsupport::TestDb;

namespace {

// A department with two users and their rights catalogue.
struct RightsDb {
  TestDb db;
  RightsDb() {
    db.addSettings(QStringLiteral("SIMC"));
    db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("pw"));
    db.addUser(QStringLiteral("NURSE"), QStringLiteral("1002"), QStringLiteral("BAUTISTA, ROSE"), QStringLiteral("pw"));
    db.addUser(QStringLiteral("LAB"), QStringLiteral("3001"), QStringLiteral("REYES, ANA"), QStringLiteral("pw"));
    // IDs with one and two digits, so that sorting as text (1, 13, 17, 2, 23, 7) and sorting as
    // numbers give different lists.
    for (const char* id : {"1", "2", "7", "13", "17", "23"})
      db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoUserSettings (ItemID, Description, Status) VALUES (?, ?, 'A')"),
              {QString::fromLatin1(id), QString(QStringLiteral("Right ") + QString::fromLatin1(id))});
    db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoUserSettings (ItemID, Description, Status) VALUES ('18', 'Unused', 'I')"));
    for (const char* code : {"1001", "1002"})
      db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoDeptUsers (EmployeeCode, RevenueID, Position) VALUES (?, 'EY', 'NURSE')"),
              {QString::fromLatin1(code)});
    db.exec(
        QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoDeptUsers (EmployeeCode, RevenueID, Position) VALUES ('3001', 'LB', 'MEDTECH')"));
  }
  // Writes the stored text directly, past UserRightsStore, in the form that store saves: a bar
  // before each ID, as in |1|2|13. The rights test can so be checked without relying on save.
  void giveRights(const char* code, const char* text) {
    db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
            {QString::fromLatin1(code), QString::fromLatin1(text)});
  }
  // The statement has to name its count n and return a row, because the result of first is used
  // without a test.
  qint64 count(const QString& statement, const sql::Params& params = {}) {
    return db.conn().first(statement, params)->integer(QStringLiteral("n"));
  }
};

// Joined into a statement as text, the apostrophe would close the literal and the OR would match
// every row. Passed as a value it is just a code that nobody has.
const QString kApostrophes = QStringLiteral("1001' OR '1'='1");
const QString kLong = QString(200, QLatin1Char('9'));

}  // namespace

// The user holds 1, 2 and 13. Blanks around a right or a user code are dropped before the
// comparison, while those inside it stay, so '1 3' is not 13.
TEST(WithRights, FindsTheRightWhateverBlanksSurroundIt) {
  RightsDb f;
  f.giveRights("1001", "|1|2|13");
  core::clsCheckAccess access(f.db.conn());
  for (const char* right : {"2", " 2", "2 ", "  2  ", "13", " 13 "}) {
    SCOPED_TRACE(right);
    EXPECT_TRUE(access.WithRights(QStringLiteral("1001"), QString::fromLatin1(right)));
  }
  EXPECT_TRUE(access.WithRights(QStringLiteral(" 1001 "), QStringLiteral("1")));
  // 3 is part of 13 and |2 is part of the stored text, yet neither is a right: the comparison is
  // with whole entries, and a blank right matches nothing.
  for (const char* right : {"3", "", "  ", "1 3", "|2"}) {
    SCOPED_TRACE(right);
    EXPECT_FALSE(access.WithRights(QStringLiteral("1001"), QString::fromLatin1(right)));
  }
}

// A plain text search for 7 would find it in |17, which would give a user a right never granted.
// The two users hold one of the pair each, so the test works in both directions.
TEST(WithRights, SevenIsNotSeventeenAndUsersDoNotShareRights) {
  RightsDb f;
  f.giveRights("1001", "|17");
  f.giveRights("1002", "|7");
  core::clsCheckAccess access(f.db.conn());
  EXPECT_FALSE(access.WithRights(QStringLiteral("1001"), QStringLiteral("7")));
  EXPECT_TRUE(access.WithRights(QStringLiteral("1001"), QStringLiteral("17")));
  EXPECT_TRUE(access.WithRights(QStringLiteral("1002"), QStringLiteral("7")));
  EXPECT_FALSE(access.WithRights(QStringLiteral("1002"), QStringLiteral("17")));
  // Checking one user after the other leaves the first user's rows alone.
  EXPECT_TRUE(access.WithRights(QStringLiteral("1001"), QStringLiteral("17")));
  EXPECT_FALSE(access.WithRights(QStringLiteral("3001"), QStringLiteral("7")));  // no rights row at all
}

TEST(WithRights, ASavedChangeCountsAtTheNextCheck) {
  RightsDb f;
  f.giveRights("1001", "|1|2");
  core::clsCheckAccess access(f.db.conn());
  EXPECT_TRUE(access.WithRights(QStringLiteral("1001"), QStringLiteral("2")));
  // The same access object is asked before and after the save, so an answer kept from the first
  // check would show up here. The save replaces |1|2 as a whole with |1, which takes right 2 away.
  core::UserRightsStore(f.db.conn()).save(QStringLiteral("1001"), {QStringLiteral("1")}, QStringLiteral("9001"));
  EXPECT_FALSE(access.WithRights(QStringLiteral("1001"), QStringLiteral("2")));
  EXPECT_TRUE(access.WithRights(QStringLiteral("1001"), QStringLiteral("1")));
  // Checked from another workstation too.
  auto other = f.db.openAnother();
  EXPECT_TRUE(core::clsCheckAccess(*other).WithRights(QStringLiteral("1001"), QStringLiteral("1")));
}

TEST(WithRights, ACodeWithApostrophesOrTooLongHoldsNothingAndBreaksNothing) {
  RightsDb f;
  f.giveRights("1001", "|1|2");
  core::clsCheckAccess access(f.db.conn());
  // Each of these must come back as a plain false; an SQL error would be thrown and fail the test.
  for (const QString& code : {kApostrophes, kLong, QStringLiteral("'"), QString()}) {
    SCOPED_TRACE(code.toStdString());
    EXPECT_FALSE(access.WithRights(code, QStringLiteral("1")));
  }
  EXPECT_FALSE(access.WithRights(QStringLiteral("1001"), QStringLiteral("1' OR '1'='1")));
  EXPECT_FALSE(access.WithRights(QStringLiteral("1001"), kLong));
  EXPECT_TRUE(access.WithRights(QStringLiteral("1001"), QStringLiteral("1")));
}

TEST(UserRightsStore, SavesTheWholeTextWithALogLineAndReadsItBack) {
  RightsDb f;
  core::UserRightsStore store(f.db.conn());
  // The last argument is the user who makes the change; it ends up in UpdatedBy and in the log
  // line, not in the row's EmployeeID.
  store.save(QStringLiteral("1001"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("13")}, QStringLiteral("9001"));
  const auto row =
      f.db.conn().first(QStringLiteral("SELECT EmployeeRights, UpdatedBy FROM CLINICAL_AREA..tbEndoUserRights WHERE EmployeeID = '1001'"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->text(QStringLiteral("EmployeeRights")), QStringLiteral("|1|2|13"));
  EXPECT_EQ(row->text(QStringLiteral("UpdatedBy")), QStringLiteral("9001"));
  EXPECT_EQ(store.savedRights(QStringLiteral("1001")), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("13")}));

  // Saving again replaces the text; no rights is an empty text.
  store.save(QStringLiteral("1001"), {}, QStringLiteral("9001"));
  EXPECT_EQ(f.db.conn()
                .first(QStringLiteral("SELECT EmployeeRights FROM CLINICAL_AREA..tbEndoUserRights WHERE EmployeeID = '1001'"))
                ->text(QStringLiteral("EmployeeRights")),
            QString());
  EXPECT_TRUE(store.savedRights(QStringLiteral("1001")).isEmpty());
  // One row after two saves: the second save updated the row of the first.
  EXPECT_EQ(f.count(QStringLiteral("SELECT COUNT(*) AS n FROM CLINICAL_AREA..tbEndoUserRights")), 1);

  // One log line per save, in order. EmployeeCode is who made the change; the user whose rights
  // changed stands only in the Action text.
  const sql::Rows log =
      f.db.conn().query(QStringLiteral("SELECT EmployeeCode, Area, Action FROM BUILD_FILE..tbLogUserUpdate ORDER BY LogID"));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].text(QStringLiteral("EmployeeCode")), QStringLiteral("9001"));
  EXPECT_EQ(log[0].text(QStringLiteral("Area")), QStringLiteral("User Rights"));
  EXPECT_EQ(log[0].text(QStringLiteral("Action")), QStringLiteral("SAVE/EDIT USER RIGHTS; EmployeeCode:1001"));
}

TEST(UserRightsStore, RefusesCodesThatNameNoUserAndWritesNothing) {
  RightsDb f;
  core::UserRightsStore store(f.db.conn());
  // Odd, overlong, unknown and empty codes get the same refusal; none is cut to fit or saved for a
  // user who does not exist.
  for (const QString& code : {kApostrophes, kLong, QStringLiteral("9999"), QString()}) {
    SCOPED_TRACE(code.toStdString());
    try {
      store.save(code, {QStringLiteral("1")}, QStringLiteral("9001"));
      ADD_FAILURE() << "saved";
    } catch (const sql::SqlError& e) {
      EXPECT_EQ(e.message(), QStringLiteral("There is no user with this employee code; the rights were not saved."));
    }
    EXPECT_TRUE(store.savedRights(code).isEmpty());
  }
  // The refusal has to come before both writes or undo them: no rights row, no log line, and no
  // transaction left open on the connection for the next save to fall into.
  EXPECT_EQ(f.count(QStringLiteral("SELECT COUNT(*) AS n FROM CLINICAL_AREA..tbEndoUserRights")), 0);
  EXPECT_EQ(f.count(QStringLiteral("SELECT COUNT(*) AS n FROM BUILD_FILE..tbLogUserUpdate")), 0);
  EXPECT_EQ(f.db.conn().transactionDepth(), 0);
}

TEST(UserRightsStore, ListsOfferedRightsInNumberOrderAndTheDepartmentsUsers) {
  RightsDb f;
  core::UserRightsStore store(f.db.conn());
  QStringList ids;
  for (const auto& r : store.catalogue()) ids << r.id;
  EXPECT_EQ(ids, (QStringList{"1", "2", "7", "13", "17", "23"}));  // 18 is withdrawn

  const auto codes = [&](const QString& revenue, const QString& text) {
    QStringList out;
    for (const auto& u : store.searchUsers(revenue, text)) out << u.code;
    return out;
  };
  EXPECT_EQ(codes(QStringLiteral("EY"), QString()), (QStringList{"1002", "1001"}));  // by name
  // The search text is matched without case against the name, and the next line shows it is
  // matched against the code too; blanks around the department are dropped.
  EXPECT_EQ(codes(QStringLiteral("EY"), QStringLiteral("santos")), QStringList{"1001"});
  EXPECT_EQ(codes(QStringLiteral(" EY "), QStringLiteral("1002")), QStringList{"1002"});
  EXPECT_TRUE(codes(QStringLiteral("EY"), QStringLiteral("REYES")).isEmpty());  // another department
  EXPECT_TRUE(codes(QStringLiteral("EY"), kApostrophes).isEmpty());
  EXPECT_TRUE(codes(QStringLiteral("EY"), kLong).isEmpty());
  // As a wildcard the percent sign would list the whole department; no name or code contains one,
  // so the result is empty.
  EXPECT_TRUE(codes(QStringLiteral("EY"), QStringLiteral("%")).isEmpty());  // taken literally
  const auto users = store.searchUsers(QStringLiteral("EY"), QStringLiteral("1001"));
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].name, QStringLiteral("SANTOS, MARIA"));
  EXPECT_EQ(users[0].position, QStringLiteral("NURSE"));
}

TEST(SupervisorPassword, IsTheClientCodeThenTheSecretWithCaseCounting) {
  RightsDb f;
  // The secret is stored alone. What the user types must be the client code followed directly by
  // it.
  f.db.conn().call(QStringLiteral("PATIENT_DATA..sp_Set_OPDPassword"), {QStringLiteral("Open Sesame"), 1000});
  sql::Connection& c = f.db.conn();
  EXPECT_TRUE(core::SupervisorPassword::check(c, QStringLiteral("SIMCOpen Sesame")));
  // Either half in the wrong case, a blank at either end, or one half alone is refused; nothing is
  // trimmed here, unlike in the rights test.
  for (const char* wrong : {"simcOpen Sesame", "SIMCopen sesame", "SIMCOpen Sesame ", " SIMCOpen Sesame", "Open Sesame", "SIMC", ""}) {
    SCOPED_TRACE(wrong);
    EXPECT_FALSE(core::SupervisorPassword::check(c, QString::fromLatin1(wrong)));
  }
  EXPECT_FALSE(core::SupervisorPassword::check(c, kApostrophes));
  EXPECT_FALSE(core::SupervisorPassword::check(c, QStringLiteral("SIMC") + kLong));
  // The secret is kept only as a hash.
  const auto stored = c.first(QStringLiteral("SELECT PasswordSalt, PasswordHash FROM PATIENT_DATA..tbOPDPassword"));
  ASSERT_TRUE(stored);
  EXPECT_FALSE(stored->text(QStringLiteral("PasswordHash")).contains(QLatin1String("Sesame")));

  // The client code is read from the settings as they are now.
  f.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'KOVA'"));
  // The new client name works at once with the secret stored earlier, so the stored hash cannot
  // depend on the client name, and the old name stops working.
  EXPECT_TRUE(core::SupervisorPassword::check(c, QStringLiteral("KOVAOpen Sesame")));
  EXPECT_FALSE(core::SupervisorPassword::check(c, QStringLiteral("SIMCOpen Sesame")));
}

TEST(SupervisorPassword, NothingStoredGrantsNothing) {
  RightsDb f;
  // With no secret stored, the client code by itself would equal client code plus nothing; it has
  // to be refused all the same.
  EXPECT_FALSE(core::SupervisorPassword::check(f.db.conn(), QStringLiteral("SIMC")));
  TestDb bare;  // no settings row either
  // Here the secret is set empty and no client code exists, so an empty entry would match if the
  // two were simply joined and compared.
  bare.conn().call(QStringLiteral("PATIENT_DATA..sp_Set_OPDPassword"), {QString(), 1000});
  EXPECT_FALSE(core::SupervisorPassword::check(bare.conn(), QString()));
}

TEST(RightsDemo, DemoUsersHoldSensibleRightsAndTheSupervisorPasswordWorks) {
  TestDb db;
  // Cleared before the demo data is loaded so that the loader falls back on its own secret, the
  // one the last checks expect; a value set on the machine would break them.
  qunsetenv("ENDO_DEMO_OPD_PASSWORD");
  db.addSettings(QStringLiteral("SIMC"));
  db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA CLARA"), QStringLiteral("pw"));
  db.addUser(QStringLiteral("NURSE"), QStringLiteral("1002"), QStringLiteral("BAUTISTA, ROSALIE"), QStringLiteral("pw"));
  db.addUser(QStringLiteral("SUPER"), QStringLiteral("9001"), QStringLiteral("VILLANUEVA, RAMON"), QStringLiteral("pw"), true);
  sql::runSave(db.conn(), [](sql::Save& s) { server::loadRightsDemo(s); });
  core::clsCheckAccess access(db.conn());
  EXPECT_TRUE(access.WithRights(QStringLiteral("1001"), QStringLiteral("2")));
  EXPECT_FALSE(access.WithRights(QStringLiteral("1001"), QStringLiteral("23")));
  EXPECT_TRUE(access.WithRights(QStringLiteral("1002"), QStringLiteral("21")));
  EXPECT_FALSE(access.WithRights(QStringLiteral("1002"), QStringLiteral("1")));
  // The supervisor is checked against the catalogue as loaded, so a right added to the demo data
  // but not given to this user fails here.
  for (const auto& right : core::UserRightsStore(db.conn()).catalogue()) {
    SCOPED_TRACE(right.id.toStdString());
    EXPECT_TRUE(access.WithRights(QStringLiteral("9001"), right.id));
  }
  QStringList listed;
  for (const auto& u : core::UserRightsStore(db.conn()).searchUsers(QStringLiteral("EY"), QString())) listed << u.code;
  EXPECT_EQ(listed.size(), 3);
  EXPECT_TRUE(core::SupervisorPassword::check(db.conn(), QStringLiteral("SIMCopd")));
  EXPECT_FALSE(core::SupervisorPassword::check(db.conn(), QStringLiteral("opd")));
}
