#pragma once
#include "core/appstate.h"

namespace core {

// Prints the open Report at once (DirectPrint: no window opens, and Report is
// released), or shows it modally in a new frmReportViewer titled Title. A
// report that cannot run shows the reason and is released. Answers whether
// the report was printed (a preview closed without Print answers False).
bool ShowReport(AppState& app, bool ShowGroupTree, const QString& Title, bool DirectPrint);

}  // namespace core
