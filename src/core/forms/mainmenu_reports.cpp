// The department's period reports, run from the menu bar and the side menu.
#include "core/forms/frmmainmenu.h"
#include "core/forms/frmreportdate.h"
#include "core/forms/showreport.h"
#include "core/reporthelpers.h"

namespace core {

QString frmMainMenu::reportsFolder() const { return m_screens.ReportsFolder.isEmpty() ? ReportsFolder() : m_screens.ReportsFolder; }

// Menu-bar report items ask for the same right as the side menu's entry.
void frmMainMenu::mnuAuditReport_Click() {
  if (allowed(QStringLiteral("13"))) runPeriodReport(PeriodReportId::Transaction);
}
void frmMainMenu::mnuMonthlyByDate_Click() {
  if (allowed(QStringLiteral("14"))) runPeriodReport(PeriodReportId::MonthlyByDate);
}
void frmMainMenu::mnuMonthlyByExam_Click() {
  if (allowed(QStringLiteral("14"))) runPeriodReport(PeriodReportId::MonthlyByExam);
}
void frmMainMenu::mnuStatisticalReport_Click() {
  if (allowed(QStringLiteral("15"))) runPeriodReport(PeriodReportId::Statistical);
}
void frmMainMenu::mnuDailyIncomeOPDIPD_Click() {
  if (allowed(QStringLiteral("16"))) runPeriodReport(PeriodReportId::DailyIncomeOPDIPD);
}
void frmMainMenu::mnuDailyIncomeCashPatient_Click() {
  if (allowed(QStringLiteral("16"))) runPeriodReport(PeriodReportId::DailyIncomeCash);
}
void frmMainMenu::mnuReportPaidAssessments_Click() { runPeriodReport(PeriodReportId::PaidAssessments); }
void frmMainMenu::mnuReportUnPaidAssessments_Click() { runPeriodReport(PeriodReportId::UnpaidAssessments); }
void frmMainMenu::mnuStockCardReport_Click() { runPeriodReport(PeriodReportId::StockOnHand); }

// The description found by id decides which steps run: a file test, the date dialog, then loading
// and showing. Each early return comes before anything is loaded.
void frmMainMenu::runPeriodReport(PeriodReportId id) {
  const PeriodReport& report = PeriodReports::report(id);
  const QString path = PeriodReports::path(reportsFolder(), report);
  // Testing here, ahead of the dialog, spares the user from entering dates for a report whose file
  // is missing. Reports without testsFileFirst go on to LoadReport untested.
  if (report.testsFileFirst && !FileExists(path)) {
    ShowMissingReportFile(m_app, path);
    return;
  }
  // Reports that ask no dates still pass this default value on to parameters().
  ReportDates dates;
  if (report.asksDates) {
    // Built at the first report that needs it and kept in m_reportDate, so later reports reuse the
    // same dialog. Cancel() and the dates are read only after exec() returns.
    if (!m_reportDate) m_reportDate = std::make_unique<frmReportDate>(m_app, this);
    m_reportDate->exec();
    if (m_reportDate->Cancel()) return;
    dates = {m_reportDate->StartDate(), m_reportDate->enddate(), m_reportDate->ReportRevenueID()};
  }
  // The lambda holds references to path, dates and report, so it must not be kept beyond this
  // call. ShowReport runs only if LoadReport answers true.
  guarded(report.title, [&] {
    if (LoadReport(m_app, path, report.database, PeriodReports::parameters(id, dates, m_app)))
      ShowReport(m_app, false, report.title, false);
  });
}

}  // namespace core
