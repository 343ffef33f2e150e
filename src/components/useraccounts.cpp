/*
 * Checks log-ins against the stored users and creates the first supervisor of a database that has
 * none. authenticate looks the ID up in upper case and leaves the password to the hash check.
 * anyUser counts inactive accounts too and so guards the creation, while anyActiveUser looks only
 * for accounts that authenticate would consider.
 */
#include "components/useraccounts.h"

#include "platform/sql/save.h"
#include "server/passwordhash.h"

namespace components {

namespace {

// PASSWORD..tbUsers.UserID
constexpr int kUserIdLength = 20;

}  // namespace

std::optional<UserAccount> authenticate(sql::Connection& c, const QString& userId, const QString& password) {
  const QString id = userId.trimmed();
  // The length is taken after trimming: 20 characters go on to the query, 21 are refused without
  // one.
  if (id.isEmpty() || id.size() > kUserIdLength || password.isEmpty()) return std::nullopt;
  const auto r = c.first(QStringLiteral("SELECT UserID, EmployeeCode, EmployeeName, PasswordSalt, PasswordHash, PasswordIterations,"
                                        " Supervisor FROM PASSWORD..tbUsers WHERE UPPER(UserID) = ? AND Active = 1"),
                         {id.toUpper()});
  if (!r) return std::nullopt;
  if (!server::verifyPassword(password, r->text(QStringLiteral("PasswordSalt")), r->text(QStringLiteral("PasswordHash")),
                              int(r->integer(QStringLiteral("PasswordIterations")))))
    return std::nullopt;
  return UserAccount{r->text(QStringLiteral("UserID")), r->text(QStringLiteral("EmployeeCode")), r->text(QStringLiteral("EmployeeName")),
                     r->flag(QStringLiteral("Supervisor"))};
}

bool anyUser(sql::Connection& c) { return c.first(QStringLiteral("SELECT UserID FROM PASSWORD..tbUsers LIMIT 1")).has_value(); }

bool anyActiveUser(sql::Connection& c) {
  return c.first(QStringLiteral("SELECT UserID FROM PASSWORD..tbUsers WHERE Active = 1 LIMIT 1")).has_value();
}

QString noUsersMessage(const QString& location) {
  return QStringLiteral(
             "Nobody can log in to this database yet. Give it its first supervisor from the command line:\n"
             "endoscopy --database %1 --create-supervisor CODE")
      .arg(location);
}

void createFirstSupervisor(sql::Connection& c, const QString& code, const QString& password) {
  const QString id = code.trimmed().toUpper();
  if (id.isEmpty() || id.size() > kUserIdLength)
    throw sql::SqlError(QStringLiteral("A supervisor's code has 1 to %1 characters.").arg(kUserIdLength));
  if (password.isEmpty()) throw sql::SqlError(QStringLiteral("A supervisor needs a password."));
  // Hashed before the save begins, so the work of the iterations does not prolong it.
  const server::PasswordHash h = server::hashPassword(password);
  sql::runSave(c, [&](sql::Save& s) {
    // Tested inside the save, just before the insert, so a throw here leaves before any row is
    // written.
    if (anyUser(c)) throw sql::SqlError(kHasUsersMessage);
    // The one code fills user ID, employee code and employee name; the closing 1, 1 set Supervisor
    // and Active, and authenticate finds only active rows.
    s.exec(QStringLiteral("INSERT INTO PASSWORD..tbUsers (UserID, EmployeeCode, EmployeeName, PasswordSalt, PasswordHash,"
                          " PasswordIterations, Supervisor, Active) VALUES (?, ?, ?, ?, ?, ?, 1, 1)"),
           {id, id, id, h.salt, h.hash, h.iterations});
  });
}

}  // namespace components
