/*
 * Opens report files into app.Report and binds them to the session's connection, ready for
 * showing. Both loaders go through openReport(), which finds the file, opens it, binds its tables
 * and then fills the parameters. LoadSubreport() works on the report already open there, so it has
 * to come after a loader. Errors are shown here in a message box, and callers get only true or
 * false.
 */
#include "core/reporthelpers.h"

#include "platform/reports/reporterror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace core {

namespace {

// conEndo comes first, then the current user's connection; the answer is null when there is
// neither.
sql::Connection* sharedConnection(AppState& app) {
  if (app.conEndo) return app.conEndo;
  return app.CurrentUser ? app.CurrentUser->SQLConnection() : nullptr;
}

bool openReport(AppState& app, const QString& path, const QString& database, const QVariantList& params, bool stampHospital) {
  // The earlier report is released before the file is looked for, so a failed load never leaves
  // the old one to be shown by mistake.
  app.Report.reset();
  const QString file = ExistingFile(path);
  if (file.isEmpty()) {
    ShowMissingReportFile(app, path);
    return false;
  }
  try {
    app.Report = reports::Report::open(file);
  } catch (const reports::ReportError& e) {
    app.ui->msgBox(e.message(), vb::vbCritical, ReportMessageTitle());
    return false;
  }
  // False for billing reports, which keep the name and address the file itself holds.
  if (stampHospital) {
    app.Report->setHospitalName(app.HospitalName);
    app.Report->setAddress(app.Address1);
  }
  app.Report->setConnection(sharedConnection(app));
  for (auto& table : app.Report->tables()) LogOnReport(app, table, database);
  // Values go in by position, so Params must follow the order of the report's fields.
  app.Report->setParameterValues(params);
  return true;
}

}  // namespace

QString ReportsFolder() {
  const QString configured = qEnvironmentVariable("ENDO_REPORTS_DIR");
  if (!configured.isEmpty()) return configured;
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Reports"));
}

QString ReportPath(const QString& fileName) { return QDir(ReportsFolder()).filePath(fileName); }

bool FileExists(const QString& Path) { return !ExistingFile(Path).isEmpty(); }

QString ExistingFile(const QString& Path) {
  const QFileInfo asked(Path);
  // An exact match returns Path unchanged. Otherwise the folder is scanned: asked for "ERCP.RPT"
  // where "ERCP.rpt" lies, the path with "ERCP.rpt" comes back. Only the file name is compared
  // without case, not the folders above it.
  if (asked.isFile()) return Path;
  // An empty path, or one ending in a slash, names no file, so there is nothing to scan for.
  if (asked.fileName().isEmpty()) return QString();
  const QDir folder = asked.dir();
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
    if (name.compare(asked.fileName(), Qt::CaseInsensitive) == 0) return folder.filePath(name);
  return QString();
}

QString MissingReportFileText(const QString& Path) {
  return QStringLiteral("The file ") + Path + QStringLiteral(" does not exists. Please inform Technical Support.");
}

void ShowMissingReportFile(AppState& app, const QString& Path) {
  app.ui->msgBox(MissingReportFileText(Path), vb::vbCritical, ReportMessageTitle());
}

QString ReportMessageTitle() { return vb::kApplicationTitle + QStringLiteral(" 1.0"); }

bool LoadReport(AppState& app, const QString& ReportPath, const QString& Database, const QVariantList& Params) {
  return openReport(app, ReportPath, Database, Params, true);
}

bool LoadBillingReport(AppState& app, const QString& ReportPath, const QVariantList& Params) {
  return openReport(app, ReportPath, QStringLiteral("Billing"), Params, false);
}

// A failure here leaves the main report open in app.Report; only the answer tells the caller not
// to go on.
bool LoadSubreport(AppState& app, const QString& SubreportName, const QVariantList& Params) {
  if (!app.Report) {
    app.ui->msgBox(QStringLiteral("No report is open for the subreport %1.").arg(SubreportName), vb::vbCritical, ReportMessageTitle());
    return false;
  }
  try {
    reports::Report& sub = app.Report->subreport(SubreportName);
    // A subreport always reads the session's own database.
    const QString database = app.CurrentUser ? app.CurrentUser->Database() : sql::Dialect::defaultDatabase();
    for (auto& table : sub.tables()) LogOnReport(app, table, database);
    sub.setParameterValues(Params);
    // LogOnReport() invalidates after each table, but the parameters are set later, and a
    // subreport without tables would not have invalidated at all.
    app.Report->invalidate();
  } catch (const reports::ReportError& e) {
    app.ui->msgBox(e.message(), vb::vbCritical, ReportMessageTitle());
    return false;
  }
  return true;
}

void LogOnReport(AppState& app, reports::Table& Table, const QString& DatabaseName) {
  Table.database = DatabaseName;
  Table.connection = sharedConnection(app);
  // The whole open report is invalidated even when Table belongs to a subreport, since the
  // subreport is part of it.
  if (app.Report) app.Report->invalidate();
}

}  // namespace core
