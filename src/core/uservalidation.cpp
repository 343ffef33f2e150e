#include "core/uservalidation.h"

#include "core/uservalidationcheck.h"
#include "platform/vb/runtime.h"

namespace core {

bool UserValidation::ValidateUser(const QString& userCode, const QString& accessCode) {
  const auto name = UserValidationCheck(m_app.db()).check(kProcedure, userCode, accessCode, kDeptCode);
  m_app.UserValidated = name.has_value();
  m_app.ValidatedUserName = name.value_or(QString());
  return m_app.UserValidated;
}

bool UserValidation::submit(const QString& userCode, const QString& accessCode) {
  bool accepted = false;
  try {
    accepted = ValidateUser(userCode, accessCode);
  } catch (const sql::SqlError& e) {
    m_app.UserValidated = false;
    m_app.ValidatedUserID.clear();
    m_app.ui->msgBox(e.message(), vb::vbCritical, QStringLiteral("Message"));
    return false;
  }
  if (accepted) {
    m_app.ValidatedUserID = vb::Trim(userCode);
    return true;
  }
  m_app.ui->msgBox(kRefused, vb::vbInformation, QStringLiteral("Message"));
  m_app.ValidatedUserID.clear();
  return false;
}

}  // namespace core
