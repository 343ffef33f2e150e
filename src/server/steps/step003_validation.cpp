// The hospital's staff users, their access codes for approving actions, and
// the departments each may approve for. Access codes are kept only as
// salted PBKDF2 hashes; the suite's procedures compare against those.
#include "server/schema.h"

namespace server {

QStringList step003Validation() {
  return {
      QStringLiteral("CREATE TABLE PASSWORD..tbStaffUsers ("
                     " EmployeeCode VARCHAR(20) PRIMARY KEY, LastName VARCHAR(60) NOT NULL, FirstName VARCHAR(60),"
                     " MiddleName VARCHAR(60), Position VARCHAR(60), Active INTEGER NOT NULL DEFAULT 1)"),
      QStringLiteral("CREATE TABLE PASSWORD..tbUserAccessCode ("
                     " EmployeeCode VARCHAR(20) PRIMARY KEY, AccessSalt VARCHAR(64) NOT NULL,"
                     " AccessHash VARCHAR(128) NOT NULL, AccessIterations INTEGER NOT NULL)"),
      QStringLiteral("CREATE TABLE PASSWORD..tbUserDepartmentAccess ("
                     " EmployeeCode VARCHAR(20) NOT NULL, DepartmentID VARCHAR(10) NOT NULL,"
                     " PRIMARY KEY (EmployeeCode, DepartmentID))"),
  };
}

}  // namespace server
