/*
 * Runs the report held in app.Report and then either prints it at once or shows it in a modal
 * viewer. The pages are worked out before that choice, so both ways share the same error handling.
 * On a failure the report is released first and the message box comes after.
 */
#include "core/forms/showreport.h"

#include "core/forms/frmreportviewer.h"
#include "core/reporthelpers.h"
#include "platform/reports/reporterror.h"
#include "platform/reports/viewer/reportprinting.h"
#include "platform/sql/sqlerror.h"

#include <QApplication>

namespace core {

bool ShowReport(AppState& app, bool ShowGroupTree, const QString& Title, bool DirectPrint) {
  if (!app.Report) return false;  // LoadReport has said why
  try {
    app.Report->pages();  // runs the data sets and sets the pages up: a failure shows before any window
    if (DirectPrint) {
      const bool printed = reports::printReport(*app.Report, QApplication::activeWindow(), false);
      app.Report.reset();
      return printed;
    }
  } catch (const reports::ReportError& e) {
    app.Report.reset();
    app.ui->msgBox(e.message(), vb::vbCritical, ReportMessageTitle());
    return false;
  } catch (const sql::SqlError& e) {
    // The path is copied before reset() lets go of the report, because the message below still
    // names it.
    const QString name = app.Report->path();
    app.Report.reset();
    app.ui->msgBox(QStringLiteral("The report %1 cannot be shown: %2").arg(name, e.message()), vb::vbCritical, ReportMessageTitle());
    return false;
  }
  frmReportViewer viewer(app, QApplication::activeWindow());
  viewer.setShowGroupTree(ShowGroupTree);
  viewer.setWindowTitle(Title);
  viewer.setDirectPrint(DirectPrint);
  return viewer.exec() == QDialog::Accepted;
}

}  // namespace core
