/*
 * Runs the department check for one showing of the dialog and keeps its answer, turning a database
 * error or a refusal into a message and a false result.
 */
#include "core/uservalidation.h"

#include "core/appstate.h"
#include "platform/sql/sqlerror.h"
#include "platform/vb/messages.h"

namespace core {

std::optional<ValidatedUser> UserValidation::ValidateUser(const QString& userCode, const QString& accessCode) const {
  return UserValidationCheck(m_app.db()).validate(kProcedure, userCode, accessCode, kDeptCode);
}

bool UserValidation::submit(const QString& userCode, const QString& accessCode) {
  // Cleared before the check, so a query that throws cannot leave an earlier approval readable
  // through approved().
  m_approved.reset();
  try {
    m_approved = ValidateUser(userCode, accessCode);
  } catch (const sql::SqlError& e) {
    m_app.ui->msgBox(e.message(), vb::vbCritical, QStringLiteral("Message"));
    return false;
  }
  if (m_approved) return true;
  m_app.ui->msgBox(kRefused, vb::vbInformation, QStringLiteral("Message"));
  return false;
}

}  // namespace core
