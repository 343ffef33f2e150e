#pragma once
// Opening report files into the application-wide Report: the calling order is
// LoadReport (or LoadBillingReport, then LoadSubreport per subreport), then
// ShowReport (core/forms/showreport.h). Reports run on the session's own
// connection; no user or password is stored or passed.

#include "core/appstate.h"

#include <QVariantList>

namespace core {

// The Reports folder beside the program; ENDO_REPORTS_DIR names another one
// (tests, and runs from the build tree).
QString ReportsFolder();
// ReportsFolder() joined with a report's file name ("ChargeSlipNew.rpt").
QString ReportPath(const QString& fileName);

// Whether the report file exists, its name in any case: the program names
// its files as the hospital's old platform did, where "ERCP.RPT" and
// "ERCP.rpt" were one file.
bool FileExists(const QString& Path);
// The file Path names: Path itself, else the one in its folder whose name
// differs only in case; empty when there is none.
QString ExistingFile(const QString& Path);
// "The file <path> does not exists. Please inform Technical Support."
QString MissingReportFileText(const QString& Path);
// The critical box of a missing report file.
void ShowMissingReportFile(AppState& app, const QString& Path);
// Title of the report helpers' message boxes.
QString ReportMessageTitle();

// Opens ReportPath into app.Report (releasing any report held before), puts
// the hospital's name and address into it, binds every table to Database on
// the shared connection and fills the parameter fields in order. A missing or
// unreadable file shows a message and leaves Report empty; answers whether the
// report is open.
bool LoadReport(AppState& app, const QString& ReportPath, const QString& Database, const QVariantList& Params);
// LoadReport on the database "Billing", without the name and address.
bool LoadBillingReport(AppState& app, const QString& ReportPath, const QVariantList& Params);
// Binds the named subreport of the open Report to the session's database and
// fills its parameter fields. Answers false (after a message) when there is
// no open report or no such subreport.
bool LoadSubreport(AppState& app, const QString& SubreportName, const QVariantList& Params);
// Binds one table to DatabaseName on the shared connection.
void LogOnReport(AppState& app, reports::Table& Table, const QString& DatabaseName);

}  // namespace core
