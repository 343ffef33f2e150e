/*
 * Checks a log-in against the users table: the account is read by user ID, the password is
 * verified against its stored salt and hash, and only then is the account handed out.
 */
#include "platform/components/useraccounts.h"

#include "server/passwordhash.h"

namespace components {

std::optional<UserAccount> authenticate(sql::Connection& c, const QString& userId, const QString& password) {
  const QString id = userId.trimmed();
  if (id.isEmpty() || id.size() > 20 || password.isEmpty()) return std::nullopt;
  // Both sides are compared in upper case, so "ward1" finds "WARD1"; an inactive user gives no
  // row.
  const auto r = c.first(QStringLiteral("SELECT UserID, EmployeeCode, EmployeeName, PasswordSalt, PasswordHash, PasswordIterations,"
                                        " Supervisor FROM PASSWORD..tbUsers WHERE UPPER(UserID) = ? AND Active = 1"),
                         {id.toUpper()});
  if (!r) return std::nullopt;
  // The iteration count comes from the user's own row, so accounts hashed with different counts
  // can still be verified.
  if (!server::verifyPassword(password, r->text(QStringLiteral("PasswordSalt")), r->text(QStringLiteral("PasswordHash")),
                              int(r->integer(QStringLiteral("PasswordIterations")))))
    return std::nullopt;
  return UserAccount{r->text(QStringLiteral("UserID")), r->text(QStringLiteral("EmployeeCode")),
                     r->text(QStringLiteral("EmployeeName")), r->flag(QStringLiteral("Supervisor"))};
}

}  // namespace components
