// The period reports: what each opens with which values, and the ways out
// before a report runs.
#include "core/periodreports.h"
#include "mainwindow_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using core::PeriodReportId;
using core::PeriodReports;
using mainwindowtest::Screens;
using mainwindowtest::Session;

// Runs one table over the whole catalogue. The revenue ID in the dates (RV) differs from the one
// in the application state (EY), so a report that took the wrong one fails: the monthly,
// statistical and income reports expect RV, the assessments and the exam list EY.
TEST(PeriodReports, EachReportGetsItsValuesInItsOrder) {
  core::AppState app;
  app.HospitalName = QStringLiteral("HOSP");
  app.Address1 = QStringLiteral("ADDR");
  app.DeptRevenueID = QStringLiteral("EY");
  const core::ReportDates d{QStringLiteral("03/01/2026"), QStringLiteral("03/31/2026"), QStringLiteral("RV")};
  const struct {
    PeriodReportId id;
    const char* file;
    const char* database;
    bool dates;
    const char* title;
    // Order counts, since the values are handed over by position. The two daily income rows share
    // file and title and differ only in A or B, and they take the start date alone.
    QStringList params;
  } cases[] = {
      {PeriodReportId::Transaction,
       "EndoTrans.RPT",
       "CLINICAL_AREA",
       true,
       "Endoscopy Transaction Report",
       {"03/01/2026", "03/31/2026", "HOSP", "ADDR"}},
      {PeriodReportId::MonthlyByDate,
       "EndoMonthlyReport.RPT",
       "CLINICAL_AREA",
       true,
       "Monthly Performance Report",
       {"RV", "03/01/2026", "03/31/2026"}},
      {PeriodReportId::MonthlyByExam,
       "EndoMonthlyReportPerExam.RPT",
       "CLINICAL_AREA",
       true,
       "Monthly Performance Report",
       {"RV", "03/01/2026", "03/31/2026"}},
      {PeriodReportId::Statistical,
       "EndoStatisticalReport.RPT",
       "CLINICAL_AREA",
       true,
       "Statistical Report",
       {"03/01/2026", "03/31/2026", "RV", "HOSP", "ADDR"}},
      {PeriodReportId::DailyIncomeOPDIPD,
       "EndoDailyIncomeReport.RPT",
       "CLINICAL_AREA",
       true,
       "Daily Income Report",
       {"RV", "A", "03/01/2026", "HOSP", "ADDR"}},
      {PeriodReportId::DailyIncomeCash,
       "EndoDailyIncomeReport.RPT",
       "CLINICAL_AREA",
       true,
       "Daily Income Report",
       {"RV", "B", "03/01/2026", "HOSP", "ADDR"}},
      {PeriodReportId::PaidAssessments,
       "ReportAssessmentPaid.rpt",
       "RADIOLOGY",
       true,
       "LIST OF ASSESSMENTS (PAID)",
       {"1", "03/01/2026", "03/31/2026", "EY", "HOSP", "ADDR"}},
      {PeriodReportId::UnpaidAssessments,
       "ReportAssessmentUnPaid.rpt",
       "RADIOLOGY",
       true,
       "LIST OF ASSESSMENTS UNPAID",
       {"1", "03/01/2026", "03/31/2026", "EY", "HOSP", "ADDR"}},
      {PeriodReportId::StockOnHand, "StockCardReportSummary.rpt", "CLINICAL_AREA", false, "Stocks On Hand Report", {"HOSP", "ADDR"}},
      {PeriodReportId::ListOfExams, "EndoExams.RPT", "BUILD_FILE", false, "List of Nuclear Procedures", {"EY"}},
  };
  // A report added to the catalogue without a row here fails on the count, so its values cannot go
  // untested.
  EXPECT_EQ(PeriodReports::catalogue().size(), std::size(cases));
  for (const auto& c : cases) {
    const core::PeriodReport& r = PeriodReports::report(c.id);
    SCOPED_TRACE(r.handler.toStdString());
    EXPECT_EQ(r.file, QString::fromLatin1(c.file));
    EXPECT_EQ(r.database, QString::fromLatin1(c.database));
    EXPECT_EQ(r.asksDates, c.dates);
    EXPECT_EQ(r.title, QString::fromLatin1(c.title));
    QStringList got;
    for (const QVariant& v : PeriodReports::parameters(c.id, d, app)) got.append(v.toString());
    EXPECT_EQ(got, c.params);
  }
  EXPECT_TRUE(PeriodReports::report(PeriodReportId::PaidAssessments).testsFileFirst);
  EXPECT_FALSE(PeriodReports::report(PeriodReportId::Transaction).testsFileFirst);
}

// The reports folder is empty, so the file test has to fail and end the click. No timer is queued
// to close a prompt, which means a handler that asked for dates first would hang the test instead
// of failing it.
TEST(PeriodReports, AMissingAssessmentReportIsToldBeforeTheDatePrompt) {
  Session s;
  QTemporaryDir empty;
  Screens screens;
  core::frmMainMenu w(s.app, screens.make(empty.path()));
  w.mnuReportPaidAssessments_Click();  // a date prompt would block here
  ASSERT_EQ(s.messages.shown().size(), 1u);
  EXPECT_EQ(s.messages.last().prompt, QStringLiteral("The file ") + empty.path() +
                                          QStringLiteral("/ReportAssessmentPaid.rpt does not exists. Please inform Technical Support."));
  // The mask keeps the icon bits of the style, so added button or default-button bits would not
  // upset the comparison.
  EXPECT_EQ(s.messages.last().style & 0xF0, vb::vbCritical);
  EXPECT_FALSE(s.app.Report);
}

TEST(PeriodReports, ClosingTheDatePromptRunsNothing) {
  Session s;
  QTemporaryDir empty;  // no report file: anything past the prompt would say so
  Screens screens;
  screens.rights = {QStringLiteral("13")};
  core::frmMainMenu w(s.app, screens.make(empty.path()));
  bool prompted = false;
  // Queued before the click because the click does not return while the modal prompt is open: the
  // timer fires inside the prompt's own event loop. With no modal window it leaves prompted false,
  // and the check after the click fails.
  QTimer::singleShot(0, [&] {
    QWidget* prompt = QApplication::activeModalWidget();
    if (!prompt) return;
    // The flag records whether the window was the date prompt. Close is pressed on any modal
    // window that has such a button, so a wrong window ends too instead of blocking.
    prompted = prompt->objectName() == QLatin1String("frmReportDate");
    if (auto* close = prompt->findChild<QPushButton*>(QStringLiteral("cmdClose"))) close->click();
  });
  w.mnuAuditReport_Click();
  EXPECT_TRUE(prompted);
  EXPECT_TRUE(s.messages.shown().empty());
  EXPECT_FALSE(s.app.Report);
}
