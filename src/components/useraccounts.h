#pragma once
// The users of the hospital suite's log-in, checked against salted hashes.

#include "platform/sql/connection.h"

#include <optional>

namespace components {

struct UserAccount {
  QString userId;
  QString employeeCode;
  QString employeeName;
  bool supervisor = false;
};

// The account when the user ID (any case) names an active user and the
// password matches; nothing otherwise, without saying which was wrong.
std::optional<UserAccount> authenticate(sql::Connection& c, const QString& userId, const QString& password);

// Whether anyone can log in: an active user exists.
bool anyActiveUser(sql::Connection& c);
// Whether the database has users at all, active or not.
bool anyUser(sql::Connection& c);
inline const QString kHasUsersMessage =
    QStringLiteral("This database already has users: only a database without users is given its first supervisor here.");

// The log-in's answer when nobody can log in yet, with the command that gives
// the database at location its first supervisor.
QString noUsersMessage(const QString& location);

// The first user of a database that has none: a supervisor whose code is both
// user ID and employee code, the password stored only as a salted hash.
// Throws sql::SqlError (nothing written) when the database already has users
// or the code or password cannot be used.
void createFirstSupervisor(sql::Connection& c, const QString& code, const QString& password);

}  // namespace components
