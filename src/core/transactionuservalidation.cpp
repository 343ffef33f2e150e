/*
 * Checks a user for a department and keeps the approval until the dialog's caller collects it.
 * submit clears the earlier approval, validates the codes through the stored procedure, then in
 * cancel mode adds the reason; approved() has a user only after the outcome Accepted. The
 * department code, its name and the refusal text all come from the same request.
 */
#include "core/transactionuservalidation.h"

#include "core/appstate.h"
#include "platform/sql/sqlerror.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

namespace core {

QString TransactionUserValidation::deptCode() const {
  const QString set = vb::Trim(m_request.deptCode);
  return set.isEmpty() ? kOwnDeptCode : set;
}

QString TransactionUserValidation::deptName() const {
  // Tests the code, not the name, so code and name fall back together; a name given without a code
  // is ignored.
  if (vb::Trim(m_request.deptCode).isEmpty()) return kOwnDeptName;
  return vb::Trim(m_request.deptName);
}

QString TransactionUserValidation::refusalMessage() const {
  return QStringLiteral("Unauthorized user for this department(") + deptCode() + QLatin1Char('-') + deptName() + QLatin1Char(')');
}

std::optional<ValidatedUser> TransactionUserValidation::ValidateTransactionUser(const QString& userCode, const QString& accessCode) const {
  return UserValidationCheck(m_app.db()).validate(kProcedure, userCode, accessCode, deptCode());
}

TransactionUserValidation::Outcome TransactionUserValidation::submit(const QString& userCode, const QString& accessCode,
                                                                     const QString& remarks, int PostOrCancel) {
  // Cleared before anything can fail, so each early return below leaves nobody approved.
  m_approved.reset();
  std::optional<ValidatedUser> user;
  try {
    user = ValidateTransactionUser(userCode, accessCode);
  } catch (const sql::SqlError& e) {
    m_app.ui->msgBox(e.message(), vb::vbCritical, QStringLiteral("Notification"));
    return Outcome::Refused;
  }
  if (!user) {
    // Reached when the check ran but returned no user; a database failure has already shown its
    // own message above.
    m_app.ui->msgBox(refusalMessage(), vb::vbInformation, QStringLiteral("Notification"));
    return Outcome::Refused;
  }
  if (PostOrCancel == 1) {
    const QString reason = reasonFromRemarks(remarks);
    if (m_request.askCancelReason) {
      // Digits and punctuation do not count, so "12345678" is turned down.
      if (letterCount(remarks) <= 5) {
        m_app.ui->msgBox(QStringLiteral("Please enter more than 5 letters."), vb::vbCritical, QStringLiteral("Notification"));
        // The validated user is dropped here, so the next submit checks the codes again.
        return Outcome::ReasonNeeded;
      }
      if (reason.isEmpty()) {
        m_app.ui->msgBox(QStringLiteral("Please enter reason for cancellation."), vb::vbCritical, QStringLiteral("Notification"));
        return Outcome::ReasonNeeded;
      }
    }
    // Stored even when no reason was demanded, so it may be empty.
    user->reason = reason;
  }
  m_approved = std::move(user);
  return Outcome::Accepted;
}

QString TransactionUserValidation::reasonFromRemarks(const QString& remarks) {
  QString r = remarks;
  r.replace(QLatin1Char('\r'), QLatin1Char(' '));
  r.replace(QLatin1Char('\n'), QLatin1Char(' '));
  // Trimming comes after the replacements, so line breaks at either end vanish too. Inside the
  // text a carriage return and line feed leave two blanks.
  return vb::Trim(r);
}

int TransactionUserValidation::letterCount(const QString& text) {
  int n = 0;
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if ((u >= 65 && u <= 90) || (u >= 96 && u <= 122)) ++n;
  }
  return n;
}

}  // namespace core
