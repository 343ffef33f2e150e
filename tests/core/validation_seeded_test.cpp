// The demo hospital's approvers can approve with the documented demo access
// code, and its staff picker has people to pick.
#include "core/staffusersearch.h"
#include "core/uservalidationcheck.h"
#include "server/demodata.h"
#include "support/testdb.h"

#include <gtest/gtest.h>
#include <map>

TEST(ValidationDemo, EveryDemoUserApprovesForTheDepartmentWithTheDefaultAccessCode) {
  // The variable is cleared before the data is loaded, so a value set on the machine running the
  // tests cannot take the place of the default code.
  qunsetenv("ENDO_DEMO_ACCESS_CODE");
  testsupport::TestDb db;
  server::loadDemoData(db.conn());
  const core::UserValidationCheck check(db.conn());
  std::map<QString, QString> names;
  for (const auto& u : db.conn().query(QStringLiteral("SELECT EmployeeCode FROM PASSWORD..tbUsers"))) {
    const QString code = u.text(QStringLiteral("EmployeeCode"));
    const auto name =
        check.check(QStringLiteral("HemoDialysis..sp_Check_User_Department_Access"), code, QStringLiteral("1234"), QStringLiteral("10"));
    // A refusal is stored as text, so the comparison below names the user who was refused instead
    // of stopping at the first.
    names[code] = name.value_or(QStringLiteral("(refused)"));
  }
  // Whole maps are compared: a demo user added, dropped or renamed fails here as surely as a
  // refused one.
  EXPECT_EQ(names, (std::map<QString, QString>{{QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA CLARA REYES")},
                                               {QStringLiteral("1002"), QStringLiteral("BAUTISTA, ROSALIE DIAZ")},
                                               {QStringLiteral("9001"), QStringLiteral("VILLANUEVA, RAMON CRUZ")}}));
  EXPECT_GE(core::StaffUserSearch(db.conn()).SearchStaffUsers(QString()).size(), 5u);
}
