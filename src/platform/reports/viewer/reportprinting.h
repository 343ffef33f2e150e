#pragma once
// Printing a report on paper. When the environment variable ENDO_PRINT_DIR
// names a folder, every print goes there as a PDF file instead, without any
// dialog: how tests print, and how a machine without a printer can.

#include <QString>

class QWidget;

namespace reports {

class Report;

// askUser: show the print dialog first (false prints on the default printer).
// A long report shows its progress and can be cancelled. Answers false when
// the user cancelled the dialog or the printing. Throws ReportError when
// there is no printer or the output cannot be written.
bool printReport(Report& report, QWidget* parent, bool askUser);

// The folder of ENDO_PRINT_DIR, or empty.
QString printFolder();

}  // namespace reports
