#pragma once
#include "core/appstate.h"

namespace core {

// What the notice adds to a fault's description.
inline const QString kNotifyIT = QStringLiteral("\n\nPlease notify your IT department.");

// The one error notice: the error's description and "Please notify your IT
// department." under "Notification"; a database busy at another workstation
// is shown alone, since trying again mends it, and so is a save in doubt
// (sql::doubtMessage), with a warning. A blank UserCode is filled
// with the current user's employee code.
void ShowErrorNotice(AppState& app, const QString& errorDescription, const QString& Source, QString& UserCode);

}  // namespace core
