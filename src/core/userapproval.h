#pragma once
// Another user's approval of a posting, a cancellation or a revocation: the
// screens show the transaction approval dialog (core/forms/dialogapproval.h);
// rules ask through this interface, so tests answer from a script.

#include <QString>
#include <stdexcept>

namespace core {

// The approving user and the reason typed with the approval.
struct ApprovedWithReason {
  QString userID;  // trimmed; empty when refused or abandoned
  QString reason;
};

class CancelApproval {
public:
  virtual ~CancelApproval() = default;
  // Approval only: the approved user's code, trimmed; empty when refused or abandoned.
  virtual QString approve() = 0;
  // Approval with a reason (the dialog's cancel mode).
  virtual ApprovedWithReason approveWithReason() { throw std::logic_error("this approval asks for no reason"); }
};

}  // namespace core
