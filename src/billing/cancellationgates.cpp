/*
 * Settles whether the charges of a stay may be cancelled. decide() trims the number and puts it to
 * the laboratory's two functions in turn, stopping once the answer is known. The notice is built
 * beside it, so every caller shows the same words.
 */
#include "billing/cancellationgates.h"

#include "core/appstate.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

namespace billing {

QString billedPatientText() {
  return QStringLiteral(
      "Cannot cancel charges of Billed patients.\r\n"
      "The patients account must be opened by the Billing Dept.\r\n"
      "And only users with admistrator or special rights can cancel.");
}

core::Refusal billedPatientNotice() { return {billedPatientText(), vb::vbExclamation, QStringLiteral("NOTIFICATION")}; }

bool hasCancelBilledRight(core::AppState& app) {
  return app.CheckAccess().WithRights(app.CurrentUser ? app.CurrentUser->EmployeeCode() : QString(), kCancelBilledRight);
}

bool CancellationGates::Check_CanPost(const QString& IdNum) {
  const sql::Rows rows = m_app.db().call(QStringLiteral("LABORATORY..fn_LabCanPost"), {IdNum});
  // No row counts as no. Unlike the check below, "Y " with a trailing blank fails here.
  return !rows.empty() && rows.front().text(QStringLiteral("CanPost")) == QLatin1String("Y");
}

bool CancellationGates::Check_CanCancelBilled(const QString& IdNum) {
  const sql::Rows rows = m_app.db().call(QStringLiteral("LABORATORY..fn_LabCanCancelBilled"), {IdNum});
  return !rows.empty() && vb::Trim(rows.front().text(QStringLiteral("CancelBilled"))) == QLatin1String("Y");
}

CancellationGateAnswer CancellationGates::decide(const QString& IdNum, const std::function<bool()>& hasSpecialRight) {
  const QString id = vb::Trim(IdNum);
  if (Check_CanPost(id)) return {false, true};
  CancellationGateAnswer answer{true, false};
  // The notice stays set even when the right allows the cancellation: "Y" and the right give
  // billedNotice true and canCancel true.
  if (Check_CanCancelBilled(id) && hasSpecialRight()) answer.canCancel = true;
  return answer;
}

}  // namespace billing
