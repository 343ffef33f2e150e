// Staff users and the demo users' access codes for approving actions. The
// clear access code comes from the setting ENDO_DEMO_ACCESS_CODE (default
// "1234") and is stored only as a salted hash.
#include "server/demodata.h"
#include "platform/sql/save.h"

#include "server/passwordhash.h"

namespace server {

namespace {

// An unset variable and one set to nothing both read as empty, so either gives the default. The
// text is not trimmed: a value of blanks would be taken as the code.
QString demoAccessCode() {
  const QString s = qEnvironmentVariable("ENDO_DEMO_ACCESS_CODE");
  return s.isEmpty() ? QStringLiteral("1234") : s;
}

}  // namespace

void loadValidationDemo(sql::Save& s) {
  const QVariant null;
  // The codes 1001, 1002 and 9001 must match those of the demo users in loadFoundationDemo. The
  // last value is Active; 2005 is the one person stored with 0.
  const std::vector<QVariantList> staff = {
      {"1001", "SANTOS", "MARIA CLARA", "REYES", "ENDOSCOPY CLERK", 1},
      {"1002", "BAUTISTA", "ROSALIE", "DIAZ", "STAFF NURSE", 1},
      {"9001", "VILLANUEVA", "RAMON", "CRUZ", "SUPERVISOR", 1},
      {"2001", "MENDOZA", "LIZA", "GARCIA", "STAFF NURSE", 1},
      {"2002", "AQUINO", "CARLO", null, "NURSE ATTENDANT", 1},
      {"2003", "DEL ROSARIO", "JOY", "SY", "HEAD NURSE", 1},
      {"2004", "D'SOUZA", "ANNA", "LIM", "STAFF NURSE", 1},
      {"2005", "TORRES", "MARK", "UY", "STAFF NURSE", 0},
  };
  for (const QVariantList& person : staff)
    s.exec(QStringLiteral("INSERT INTO PASSWORD..tbStaffUsers (EmployeeCode, LastName, FirstName, MiddleName, Position,"
                          " Active) VALUES (?, ?, ?, ?, ?, ?)"),
           person);

  const QString code = demoAccessCode();
  for (const char* employee : {"1001", "1002", "9001"}) {
    // Hashed inside the loop so that each employee gets a fresh salt: the three rows share one
    // code but differ in salt and hash. The iteration count is stored too, since verifyPassword
    // must repeat the same derivation.
    const PasswordHash h = hashPassword(code);
    s.exec(QStringLiteral("INSERT INTO PASSWORD..tbUserAccessCode (EmployeeCode, AccessSalt, AccessHash, AccessIterations)"
                          " VALUES (?, ?, ?, ?)"),
           {QString::fromLatin1(employee), h.salt, h.hash, h.iterations});
    s.exec(QStringLiteral("INSERT INTO PASSWORD..tbUserDepartmentAccess (EmployeeCode, DepartmentID) VALUES (?, ?)"),
           {QString::fromLatin1(employee), QStringLiteral("10")});
  }
}

}  // namespace server
