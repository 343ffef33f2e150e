/*
 * Trims both codes, enciphers the access code and passes them with the department to the given
 * procedure, whose first row supplies the user's name; validate() wraps check() and adds the
 * trimmed user code.
 */
#include "core/uservalidationcheck.h"

#include "platform/vb/runtime.h"
#include "server/crypt.h"

namespace core {

using server::accessCodeKey;
using server::Crypt;

UserValidationCheck::UserValidationCheck(sql::Connection& c, QString key)
    : m_c(c), m_key(key.isEmpty() ? accessCodeKey() : std::move(key)) {}

std::optional<QString> UserValidationCheck::check(const QString& procedure, const QString& userCode, const QString& accessCode,
                                                  const QString& deptCode) const {
  const QString user = vb::Trim(userCode);
  const QString code = vb::Trim(accessCode);
  // Lengths are measured after trimming: a 20-character user code padded with blanks still goes to
  // the database, one of 21 characters does not.
  if (user.size() > kMaxUserCodeLength || code.size() > kMaxAccessCodeLength) return std::nullopt;
  const QString enciphered = vb::Trim(Crypt(QStringLiteral("E"), m_key, code));
  const sql::Rows rows = m_c.call(procedure, {user, enciphered, deptCode});
  // A result without rows is the refusal. An exception from the call is not caught here and
  // reaches the caller.
  if (rows.empty()) return std::nullopt;
  const sql::Record& r = rows.front();
  return r.text(QStringLiteral("LastName")) + QStringLiteral(", ") + r.text(QStringLiteral("FirstName")) + QLatin1Char(' ') +
         r.text(QStringLiteral("MiddleName"));
}

std::optional<ValidatedUser> UserValidationCheck::validate(const QString& procedure, const QString& userCode, const QString& accessCode,
                                                           const QString& deptCode) const {
  const auto name = check(procedure, userCode, accessCode, deptCode);
  if (!name) return std::nullopt;
  return ValidatedUser{vb::Trim(userCode), *name, QString()};
}

}  // namespace core
