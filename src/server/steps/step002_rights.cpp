// Who may do what in the department: the catalogue of numbered rights, each
// user's rights, the rows the rights test looks up, the department's users
// with their positions, the user-update log of the build files, the program
// access entries and the supervisor password.
#include "server/schema.h"

namespace server {

QStringList step002Rights() {
  return {
      // The rights offered in the editor; Status 'A' offered, 'I' withdrawn.
      QStringLiteral("CREATE TABLE CLINICAL_AREA..tbEndoUserSettings ("
                     " ItemID VARCHAR(10) PRIMARY KEY, Description VARCHAR(100), Status VARCHAR(1))"),
      // One row per user: the rights as one text, "|1|2|13".
      QStringLiteral("CREATE TABLE CLINICAL_AREA..tbEndoUserRights ("
                     " EmployeeID VARCHAR(20) PRIMARY KEY, EmployeeRights VARCHAR(1000),"
                     " UpdatedBy VARCHAR(20), UpdatedDate TIMESTAMP)"),
      // Refilled for a user at every rights check, one row per right. No key:
      // two workstations refreshing the same user at once may leave a right
      // twice, which the check does not mind, rather than fail on a duplicate.
      QStringLiteral("CREATE TABLE CLINICAL_AREA..tbEndoDumpUserRights ("
                     " RightsID VARCHAR(10) NOT NULL, EmployeeID VARCHAR(20) NOT NULL)"),
      // The users who work in a department (by its revenue code), as the
      // rights editor lists them.
      QStringLiteral("CREATE TABLE CLINICAL_AREA..tbEndoDeptUsers ("
                     " EmployeeCode VARCHAR(20) NOT NULL, RevenueID VARCHAR(10) NOT NULL, Position VARCHAR(60),"
                     " PRIMARY KEY (EmployeeCode, RevenueID))"),
      // Who changed users' settings, where and what.
      QStringLiteral("CREATE TABLE BUILD_FILE..tbLogUserUpdate ("
                     " LogID {IDENTITY}, EmployeeCode VARCHAR(20), Area VARCHAR(100), Action VARCHAR(4000),"
                     " LogDate TIMESTAMP NOT NULL)"),
      // Program access entries: a code, a description, 'A' active or 'I' inactive.
      QStringLiteral("CREATE TABLE CLINICAL_AREA..tbProgramAccess ("
                     " AccessID {IDENTITY}, Description VARCHAR(100), Status VARCHAR(1) NOT NULL)"),
      // The secret part of the supervisor password (typed after the hospital's
      // client code), only as a salted, slow hash. At most one row.
      QStringLiteral("CREATE TABLE PATIENT_DATA..tbOPDPassword ("
                     " PasswordSalt VARCHAR(64) NOT NULL, PasswordHash VARCHAR(128) NOT NULL,"
                     " PasswordIterations INTEGER NOT NULL)"),
  };
}

}  // namespace server
