#include "core/transactionuservalidation.h"

#include "core/uservalidationcheck.h"
#include "platform/vb/runtime.h"

namespace core {

void TransactionUserValidation::load() {
  m_app.ValidatedUserID.clear();
  m_app.ValidatedUserName.clear();
}

QString TransactionUserValidation::deptCode() const {
  const QString set = vb::Trim(m_app.ValidationDeptCode.toString());
  return set.isEmpty() ? kOwnDeptCode : set;
}

QString TransactionUserValidation::deptName() const {
  if (vb::Trim(m_app.ValidationDeptCode.toString()).isEmpty()) return kOwnDeptName;
  return vb::Trim(m_app.ValidationDeptName.toString());
}

QString TransactionUserValidation::refusalMessage() const {
  return QStringLiteral("Unauthorized user for this department(") + deptCode() + QLatin1Char('-') + deptName() +
         QLatin1Char(')');
}

bool TransactionUserValidation::ValidateTransactionUser(const QString& userCode, const QString& accessCode) {
  m_app.ValidatedUserName.clear();
  const auto name = UserValidationCheck(m_app.db()).check(kProcedure, userCode, accessCode, deptCode());
  if (!name) return false;
  m_app.ValidatedUserName = *name;
  return true;
}

TransactionUserValidation::Outcome TransactionUserValidation::submit(const QString& userCode, const QString& accessCode,
                                                                     const QString& remarks, int PostOrCancel) {
  bool accepted = false;
  try {
    accepted = ValidateTransactionUser(userCode, accessCode);
  } catch (const sql::SqlError& e) {
    m_app.ValidatedUserID.clear();
    m_app.ui->msgBox(e.message(), vb::vbCritical, QStringLiteral("Notification"));
    return Outcome::Refused;
  }
  if (!accepted) {
    m_app.ui->msgBox(refusalMessage(), vb::vbInformation, QStringLiteral("Notification"));
    m_app.ValidatedUserID.clear();
    return Outcome::Refused;
  }
  if (PostOrCancel == 1) {
    const QString reason = reasonFromRemarks(remarks);
    if (m_app.AskCancelReason) {
      m_app.CancelReason.clear();
      if (letterCount(remarks) <= 5) {
        m_app.ui->msgBox(QStringLiteral("Please enter more than 5 letters."), vb::vbCritical, QStringLiteral("Notification"));
        return Outcome::ReasonNeeded;
      }
      if (reason.isEmpty()) {
        m_app.ui->msgBox(QStringLiteral("Please enter reason for cancellation."), vb::vbCritical,
                         QStringLiteral("Notification"));
        return Outcome::ReasonNeeded;
      }
    }
    m_app.CancelReason = reason;
  }
  m_app.ValidatedUserID = vb::Trim(userCode);
  return Outcome::Accepted;
}

QString TransactionUserValidation::reasonFromRemarks(const QString& remarks) {
  QString r = remarks;
  r.replace(QLatin1Char('\r'), QLatin1Char(' '));
  r.replace(QLatin1Char('\n'), QLatin1Char(' '));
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
