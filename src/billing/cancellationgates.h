#pragma once
// Whether the cancellation screen may revoke charges of a stay: the
// laboratory's answer that the account is open, or, for a billed stay it
// still allows to change, a user holding right "19".

#include "core/refusal.h"

#include <QString>
#include <functional>

namespace core {
struct AppState;
}

namespace billing {

QString billedPatientText();
// The notice as loading shows it, and as the cancellation refuses a stay
// the gates no longer let it change.
core::Refusal billedPatientNotice();
// Right "19", asked of the current user: the charges of a billed stay the
// laboratory still lets change may be cancelled.
bool hasCancelBilledRight(core::AppState& app);
inline const QString kCancelBilledRight = QStringLiteral("19");

struct CancellationGateAnswer {
  bool billedNotice = false;  // show billedPatientText()
  bool canCancel = false;     // cmdSave enabled
};

class CancellationGates {
public:
  explicit CancellationGates(core::AppState& app) : m_app(app) {}

  // fn_LabCanPost answers exactly "Y".
  bool Check_CanPost(const QString& IdNum);
  // fn_LabCanCancelBilled answers "Y", blanks around it aside.
  bool Check_CanCancelBilled(const QString& IdNum);
  // The right is asked only for a billed stay the laboratory lets change.
  // Loading decides with it, and the cancellation again under the stay's
  // hold.
  CancellationGateAnswer decide(const QString& IdNum, const std::function<bool()>& hasSpecialRight);

private:
  core::AppState& m_app;
};

}  // namespace billing
