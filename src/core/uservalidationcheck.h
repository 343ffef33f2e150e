#pragma once
// Asks one of the suite's sp_Check_User_Department_Access procedures whether
// a user may act for a department. The access code leaves this class only
// enciphered; it is never logged, shown or kept.

#include "platform/sql/connection.h"

#include <optional>

namespace core {

// The user an approval dialog accepted.
struct ValidatedUser {
  QString userID;    // the user code as typed, trimmed
  QString userName;  // as the check names the user
  QString reason;    // a cancellation's reason on one line; empty otherwise
};

class UserValidationCheck {
public:
  // Longer entries cannot name a user or an access code of the suite; they are
  // refused without asking the database.
  static constexpr int kMaxUserCodeLength = 20;
  static constexpr int kMaxAccessCodeLength = 64;

  // key: the cipher key, the setting by default.
  explicit UserValidationCheck(sql::Connection& c, QString key = QString());

  // The user's name "LastName, FirstName MiddleName" (a NULL column as "")
  // when the procedure accepts the user code and access code (both trimmed)
  // for the department; nothing when it refuses.
  std::optional<QString> check(const QString& procedure, const QString& userCode, const QString& accessCode, const QString& deptCode) const;
  // The same check, answered as the user accepted (the user code trimmed).
  std::optional<ValidatedUser> validate(const QString& procedure, const QString& userCode, const QString& accessCode,
                                        const QString& deptCode) const;

private:
  sql::Connection& m_c;
  QString m_key;
};

}  // namespace core
