#pragma once
#include "core/appstate.h"

namespace core {

// The one error notice: the error's description and "Please notify your IT
// department." under "Notification". A blank UserCode is filled with the
// current user's employee code.
void ShowErrorNotice(AppState& app, const QString& errorDescription, const QString& Source, QString& UserCode);

}  // namespace core
