#pragma once
#include "core/appstate.h"

namespace core {

// Prints the open Report at once (DirectPrint: no window opens, and Report is
// released), or shows it modally in a new frmReportViewer titled Title. A
// report that cannot run shows the reason and is released. Answers whether
// the report was printed or shown; a caller that marks a printout done asks.
bool ShowReport(AppState& app, bool ShowGroupTree, const QString& Title, bool DirectPrint);

}  // namespace core
