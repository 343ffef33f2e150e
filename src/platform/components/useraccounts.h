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

}  // namespace components
