// The suite's access check and staff list. Both databases' access checks
// answer alike here: the access code arrives enciphered by the client's
// cipher, is deciphered by the same cipher with the same key setting, and is
// verified against the user's salted hash. The clear code exists only inside
// the check; it is never stored, logged or returned.
#include "server/crypt.h"
#include "server/passwordhash.h"
#include "server/procedures/staff_name.h"
#include "server/registry.h"

#include "platform/sql/connection.h"

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

// Longer arguments cannot name a user or hold an access code of the suite.
constexpr int kMaxUserCode = 20;
constexpr int kMaxDeptCode = 10;
constexpr int kMaxAccessCode = 64;

// Arguments: user (employee) code, enciphered access code, department code.
// A row of LastName, FirstName, MiddleName when the active user holds that
// access code and may act for the department; no row otherwise.
Rows checkUserDepartmentAccess(Connection& c, const Params& a) {
  const QString user = argText(a, 0).toUpper();
  const QString enciphered = argText(a, 1);
  const QString dept = argText(a, 2).toUpper();
  if (user.isEmpty() || user.size() > kMaxUserCode || dept.isEmpty() || dept.size() > kMaxDeptCode) return {};
  if (enciphered.size() < 2 || enciphered.size() > 2 + 2 * kMaxAccessCode) return {};
  const auto row = c.first(QStringLiteral("SELECT S.LastName, S.FirstName, S.MiddleName,"
                                          " A.AccessSalt, A.AccessHash, A.AccessIterations"
                                          " FROM PASSWORD..tbUserAccessCode A"
                                          " JOIN PASSWORD..tbUserDepartmentAccess D ON D.EmployeeCode = A.EmployeeCode"
                                          " JOIN PASSWORD..tbStaffUsers S ON S.EmployeeCode = A.EmployeeCode"
                                          " WHERE UPPER(A.EmployeeCode) = ? AND UPPER(D.DepartmentID) = ? AND S.Active = 1"),
                           {user, dept});
  if (!row) return {};
  const QString code = Crypt(QStringLiteral("D"), accessCodeKey(), enciphered);
  if (!verifyPassword(code, row->text(QStringLiteral("AccessSalt")), row->text(QStringLiteral("AccessHash")),
                      int(row->integer(QStringLiteral("AccessIterations")))))
    return {};
  return {sql::makeRecord(
      {QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("MiddleName")},
      {row->value(QStringLiteral("LastName")), row->value(QStringLiteral("FirstName")), row->value(QStringLiteral("MiddleName"))})};
}

// The search text matches the start of the employee code, last name or first
// name, in any case; LIKE's wildcards in it are taken literally.
Rows searchStaffUsers(Connection& c, const Params& a) {
  QString text = argText(a, 0).toUpper();
  text.replace(QLatin1Char('!'), QLatin1String("!!"));
  text.replace(QLatin1Char('%'), QLatin1String("!%"));
  text.replace(QLatin1Char('_'), QLatin1String("!_"));
  const QString pattern = text + QLatin1Char('%');
  const Rows found = c.query(QStringLiteral("SELECT EmployeeCode, LastName, FirstName, MiddleName, Position"
                                            " FROM PASSWORD..tbStaffUsers WHERE Active = 1"
                                            " AND (UPPER(EmployeeCode) LIKE ? ESCAPE '!' OR UPPER(LastName) LIKE ? ESCAPE '!'"
                                            " OR UPPER(FirstName) LIKE ? ESCAPE '!')"
                                            " ORDER BY LastName, FirstName, EmployeeCode"),
                             {pattern, pattern, pattern});
  Rows out;
  out.reserve(found.size());
  const QStringList names{QStringLiteral("EmployeeCode"), QStringLiteral("EmployeeName"), QStringLiteral("Position")};
  for (const sql::Record& r : found) {
    const QString name =
        staffDisplayName(r.text(QStringLiteral("LastName")), r.text(QStringLiteral("FirstName")), r.text(QStringLiteral("MiddleName")));
    out.push_back(sql::makeRecord(names, {r.text(QStringLiteral("EmployeeCode")), name, r.text(QStringLiteral("Position"))}));
  }
  return out;
}

}  // namespace

void registerValidationProcedures(sql::ProcedureRegistry& r) {
  r.add(QStringLiteral("HEMODIALYSIS..sp_Check_User_Department_Access"), checkUserDepartmentAccess);
  r.add(QStringLiteral("STATION..sp_Check_User_Department_Access"), checkUserDepartmentAccess);
  r.add(QStringLiteral("CLINICAL_AREA..sp_SearchStaffUsers"), searchStaffUsers);
}

}  // namespace server
