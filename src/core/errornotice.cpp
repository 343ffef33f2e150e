#include "core/errornotice.h"

#include "platform/sql/sqlerror.h"
#include "platform/vb/runtime.h"

namespace core {

void ShowErrorNotice(AppState& app, const QString& errorDescription, const QString& /*Source*/, QString& UserCode) {
  // A database busy at another workstation is the user's to try again, and
  // a save the user cancelled while it waited is the user's own doing: not
  // a fault for IT, each says so itself.
  const bool tryAgain = errorDescription == sql::kBusyMessage || errorDescription == sql::kCancelledMessage;
  // A save whose answer was lost says what the program will do about it: no
  // fault for IT either, and the user is warned to do it again.
  if (sql::doubtMessage(errorDescription))
    app.ui->msgBox(errorDescription, vb::vbExclamation, QStringLiteral("Notification"));
  else
    app.ui->msgBox(tryAgain ? errorDescription : QString(errorDescription + kNotifyIT), vb::vbInformation, QStringLiteral("Notification"));
  if (vb::Trim(UserCode).isEmpty()) UserCode = app.CurrentUser ? app.CurrentUser->EmployeeCode() : QString();
}

}  // namespace core
