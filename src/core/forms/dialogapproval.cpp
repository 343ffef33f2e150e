/*
 * Each request runs its own modal validation dialog, set to mode 0 or 1, and turns the optional
 * user it leaves behind into plain values; no approval comes back as an empty result.
 */
#include "core/forms/dialogapproval.h"

#include "core/forms/frmtransaction_uservalidation.h"

namespace core {

QString DialogApproval::approve() {
  frmTransaction_UserValidation dialog(m_app, m_parent);
  dialog.setPostOrCancel(0);
  dialog.exec();
  const std::optional<ValidatedUser>& approved = dialog.approved();
  return approved ? approved->userID.trimmed() : QString();
}

ApprovedWithReason DialogApproval::approveWithReason() {
  frmTransaction_UserValidation dialog(m_app, m_parent);
  dialog.setPostOrCancel(1);
  dialog.exec();
  const std::optional<ValidatedUser>& approved = dialog.approved();
  if (!approved) return {};
  return {approved->userID.trimmed(), approved->reason};
}

}  // namespace core
