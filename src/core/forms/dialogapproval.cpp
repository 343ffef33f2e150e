#include "core/forms/dialogapproval.h"

#include "core/forms/frmtransaction_uservalidation.h"

namespace core {

QString DialogApproval::approve() {
  frmTransaction_UserValidation dialog(m_app, m_parent);
  dialog.setPostOrCancel(0);
  dialog.exec();
  return m_app.ValidatedUserID.trimmed();
}

ApprovedWithReason DialogApproval::approveWithReason() {
  frmTransaction_UserValidation dialog(m_app, m_parent);
  dialog.setPostOrCancel(1);
  dialog.exec();
  return {m_app.ValidatedUserID.trimmed(), m_app.CancelReason};
}

}  // namespace core
