/*
 * Holds the fixed table of period reports and builds the parameter list each one is opened with. A
 * caller looks up an entry by its id, joins its file to the Reports folder and passes the values
 * from parameters(). The table and the switch in parameters() are tied only by PeriodReportId, so
 * a new report needs an entry in both.
 */
#include "core/periodreports.h"

#include <QDir>

namespace core {

namespace {

using Id = PeriodReportId;

QString utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

const std::vector<PeriodReport>& PeriodReports::catalogue() {
  // Built at the first call and kept until the program ends, so the references report() hands out
  // stay valid. The two flags in each row are asksDates, then testsFileFirst: the assessment lists
  // have both set, the last two rows neither.
  static const std::vector<PeriodReport> all{
      {Id::Transaction, utf8("mnuAuditReport_Click"), utf8("EndoTrans.RPT"), utf8("CLINICAL_AREA"), true, false,
       utf8("Endoscopy Transaction Report")},
      {Id::MonthlyByDate, utf8("mnuMonthlyByDate_Click"), utf8("EndoMonthlyReport.RPT"), utf8("CLINICAL_AREA"), true, false,
       utf8("Monthly Performance Report")},
      {Id::MonthlyByExam, utf8("mnuMonthlyByExam_Click"), utf8("EndoMonthlyReportPerExam.RPT"), utf8("CLINICAL_AREA"), true, false,
       utf8("Monthly Performance Report")},
      {Id::Statistical, utf8("mnuStatisticalReport_Click"), utf8("EndoStatisticalReport.RPT"), utf8("CLINICAL_AREA"), true, false,
       utf8("Statistical Report")},
      {Id::DailyIncomeOPDIPD, utf8("mnuDailyIncomeOPDIPD_Click"), utf8("EndoDailyIncomeReport.RPT"), utf8("CLINICAL_AREA"), true, false,
       utf8("Daily Income Report")},
      {Id::DailyIncomeCash, utf8("mnuDailyIncomeCashPatient_Click"), utf8("EndoDailyIncomeReport.RPT"), utf8("CLINICAL_AREA"), true, false,
       utf8("Daily Income Report")},
      {Id::PaidAssessments, utf8("mnuReportPaidAssessments_Click"), utf8("ReportAssessmentPaid.rpt"), utf8("RADIOLOGY"), true, true,
       utf8("LIST OF ASSESSMENTS (PAID)")},
      {Id::UnpaidAssessments, utf8("mnuReportUnPaidAssessments_Click"), utf8("ReportAssessmentUnPaid.rpt"), utf8("RADIOLOGY"), true, true,
       utf8("LIST OF ASSESSMENTS UNPAID")},
      {Id::StockOnHand, utf8("mnuStockCardReport_Click"), utf8("StockCardReportSummary.rpt"), utf8("CLINICAL_AREA"), false, false,
       utf8("Stocks On Hand Report")},
      {Id::ListOfExams, utf8("ListOfExams"), utf8("EndoExams.RPT"), utf8("BUILD_FILE"), false, false, utf8("List of Nuclear Procedures")},
  };
  return all;
}

const PeriodReport& PeriodReports::report(PeriodReportId id) {
  for (const PeriodReport& r : catalogue())
    if (r.id == id) return r;
  // Reached only for an id with no row in the table; the first entry, Transaction, is returned so
  // that the reference always has a target.
  return catalogue().front();
}

// Values are matched by position, so their order must follow the parameter fields of the report
// file. The reports that ask for no dates use nothing from d.
QVariantList PeriodReports::parameters(PeriodReportId id, const ReportDates& d, const AppState& app) {
  switch (id) {
    case Id::Transaction: return {d.StartDate, d.enddate, app.HospitalName, app.Address1};
    case Id::MonthlyByDate:
    // The revenue id comes before the dates here, but after them in the statistical report.
    case Id::MonthlyByExam: return {d.ReportRevenueID, d.StartDate, d.enddate};
    case Id::Statistical: return {d.StartDate, d.enddate, d.ReportRevenueID, app.HospitalName, app.Address1};
    // Both daily income reports open the same file; the second value, "A" or "B", is what tells
    // them apart. Only the start date is passed, so the end date has no effect.
    case Id::DailyIncomeOPDIPD: return {d.ReportRevenueID, utf8("A"), d.StartDate, app.HospitalName, app.Address1};
    case Id::DailyIncomeCash: return {d.ReportRevenueID, utf8("B"), d.StartDate, app.HospitalName, app.Address1};
    case Id::PaidAssessments:
    // The section comes from the application's settings here, not from the date prompt.
    case Id::UnpaidAssessments: return {utf8("1"), d.StartDate, d.enddate, app.DeptRevenueID, app.HospitalName, app.Address1};
    case Id::StockOnHand: return {app.HospitalName, app.Address1};
    case Id::ListOfExams: return {app.DeptRevenueID};
  }
  return {};
}

// QDir puts in the separator, so the folder may come with or without a trailing slash.
QString PeriodReports::path(const QString& reportsFolder, const PeriodReport& report) { return QDir(reportsFolder).filePath(report.file); }

QString PeriodReports::missingFileMessage(const QString& path) {
  return QStringLiteral("The file ") + path + QStringLiteral(" does not exists. Please inform Technical Support.");
}

}  // namespace core
