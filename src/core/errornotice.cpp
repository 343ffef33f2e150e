#include "core/errornotice.h"

#include "platform/vb/runtime.h"

namespace core {

void ShowErrorNotice(AppState& app, const QString& errorDescription, const QString& /*Source*/, QString& UserCode) {
  app.ui->msgBox(errorDescription + QStringLiteral("\n\nPlease notify your IT department."), vb::vbInformation,
                 QStringLiteral("Notification"));
  if (vb::Trim(UserCode).isEmpty()) UserCode = app.CurrentUser ? app.CurrentUser->EmployeeCode() : QString();
}

}  // namespace core
