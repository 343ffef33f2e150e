#include "core/periodreports.h"

#include <QDir>

namespace core {

namespace {

using Id = PeriodReportId;

QString s(const char* text) { return QString::fromUtf8(text); }

}  // namespace

const std::vector<PeriodReport>& PeriodReports::catalogue() {
  static const std::vector<PeriodReport> all{
      {Id::Transaction, s("mnuAuditReport_Click"), s("EndoTrans.RPT"), s("CLINICAL_AREA"), true, false,
       s("Endoscopy Transaction Report")},
      {Id::MonthlyByDate, s("mnuMonthlyByDate_Click"), s("EndoMonthlyReport.RPT"), s("CLINICAL_AREA"), true, false,
       s("Monthly Performance Report")},
      {Id::MonthlyByExam, s("mnuMonthlyByExam_Click"), s("EndoMonthlyReportPerExam.RPT"), s("CLINICAL_AREA"), true, false,
       s("Monthly Performance Report")},
      {Id::Statistical, s("mnuStatisticalReport_Click"), s("EndoStatisticalReport.RPT"), s("CLINICAL_AREA"), true, false,
       s("Statistical Report")},
      {Id::DailyIncomeOPDIPD, s("mnuDailyIncomeOPDIPD_Click"), s("EndoDailyIncomeReport.RPT"), s("CLINICAL_AREA"), true, false,
       s("Daily Income Report")},
      {Id::DailyIncomeCash, s("mnuDailyIncomeCashPatient_Click"), s("EndoDailyIncomeReport.RPT"), s("CLINICAL_AREA"), true, false,
       s("Daily Income Report")},
      {Id::PaidAssessments, s("mnuReportPaidAssessments_Click"), s("ReportAssessmentPaid.rpt"), s("RADIOLOGY"), true, true,
       s("LIST OF ASSESSMENTS (PAID)")},
      {Id::UnpaidAssessments, s("mnuReportUnPaidAssessments_Click"), s("ReportAssessmentUnPaid.rpt"), s("RADIOLOGY"), true, true,
       s("LIST OF ASSESSMENTS UNPAID")},
      {Id::StockOnHand, s("mnuStockCardReport_Click"), s("StockCardReportSummary.rpt"), s("CLINICAL_AREA"), false, false,
       s("Stocks On Hand Report")},
      {Id::ListOfExams, s("ListOfExams"), s("EndoExams.RPT"), s("BUILD_FILE"), false, false, s("List of Nuclear Procedures")},
  };
  return all;
}

const PeriodReport& PeriodReports::report(PeriodReportId id) {
  for (const PeriodReport& r : catalogue())
    if (r.id == id) return r;
  return catalogue().front();
}

QVariantList PeriodReports::parameters(PeriodReportId id, const ReportDates& d, const AppState& app) {
  switch (id) {
    case Id::Transaction:
      return {d.StartDate, d.enddate, app.HospitalName, app.Address1};
    case Id::MonthlyByDate:
    case Id::MonthlyByExam:
      return {d.ReportRevenueID, d.StartDate, d.enddate};
    case Id::Statistical:
      return {d.StartDate, d.enddate, d.ReportRevenueID, app.HospitalName, app.Address1};
    case Id::DailyIncomeOPDIPD:
      return {d.ReportRevenueID, s("A"), d.StartDate, app.HospitalName, app.Address1};
    case Id::DailyIncomeCash:
      return {d.ReportRevenueID, s("B"), d.StartDate, app.HospitalName, app.Address1};
    case Id::PaidAssessments:
    case Id::UnpaidAssessments:
      return {s("1"), d.StartDate, d.enddate, app.DeptRevenueID, app.HospitalName, app.Address1};
    case Id::StockOnHand:
      return {app.HospitalName, app.Address1};
    case Id::ListOfExams:
      return {app.DeptRevenueID};
  }
  return {};
}

QString PeriodReports::path(const QString& reportsFolder, const PeriodReport& report) {
  return QDir(reportsFolder).filePath(report.file);
}

QString PeriodReports::missingFileMessage(const QString& path) {
  return QStringLiteral("The file ") + path + QStringLiteral(" does not exists. Please inform Technical Support.");
}

}  // namespace core
