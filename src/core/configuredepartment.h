#pragma once
#include "core/appstate.h"

namespace core {

// Completes the department's settings for its code: the charge-slip suffix
// ("D" for the QMTR hospital, "Y" elsewhere) and the section code.
void ConfigureDepartment(AppState& app, const QString& DeptCode);

}  // namespace core
