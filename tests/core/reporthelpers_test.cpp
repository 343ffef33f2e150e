// Opening report files into the application's Report: the missing-file
// message, unreadable files, the hospital's name and address, the tables'
// databases and the parameters.
#include "core/reporthelpers.h"
#include "platform/reports/reporterror.h"
#include "platform/reports/reportfixtures.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::TestDb;

namespace {

// What LoadReport needs: charge rows, a connection, somewhere to put messages and the hospital's
// name and address. app comes last, so it and the Report it may hold are destroyed while the
// database is still there.
struct ReportApp {
  TestDb db;
  vb::ScriptedMessages messages;
  core::AppState app;
  ReportApp() {
    reportfixtures::addCharges(db);
    app.ui = &messages;
    app.conEndo = &db.conn();
    app.HospitalName = QStringLiteral("TEST GENERAL HOSPITAL");
    app.Address1 = QStringLiteral("1 Test Street");
  }
};

}  // namespace

TEST(LoadReport, AMissingFileGivesTheMessageAndOpensNothing) {
  ReportApp t;
  t.app.Report = reports::Report::open(reportfixtures::path(QStringLiteral("Charges.rpt")));  // held from before
  const QString path = reportfixtures::path(QStringLiteral("ReportAssessmentPaid.rpt"));
  EXPECT_FALSE(core::FileExists(path));
  EXPECT_FALSE(core::LoadReport(t.app, path, QStringLiteral("RADIOLOGY"), {QStringLiteral("1")}));
  // The report opened above must be gone: had it stayed, a caller that went on after the failure
  // would show the old one.
  EXPECT_FALSE(t.app.Report);
  ASSERT_EQ(t.messages.shown().size(), 1u);
  EXPECT_EQ(t.messages.last().prompt,
            QStringLiteral("The file ") + path + QStringLiteral(" does not exists. Please inform Technical Support."));
  EXPECT_EQ(vb::iconOf(t.messages.last().style), vb::vbCritical);
}

// The file exists, so the missing-file branch is passed and the failure comes from reading it. The
// message has to carry the path and the line in the file, which is what someone repairing it
// needs.
TEST(LoadReport, AnUnreadableFileIsNamedInTheMessage) {
  ReportApp t;
  const QString path = reportfixtures::path(QStringLiteral("Broken.rpt"));
  EXPECT_TRUE(core::FileExists(path));
  EXPECT_FALSE(core::LoadReport(t.app, path, QStringLiteral("CLINICAL_AREA"), {}));
  EXPECT_FALSE(t.app.Report);
  ASSERT_EQ(t.messages.shown().size(), 1u);
  EXPECT_TRUE(t.messages.last().prompt.contains(path)) << t.messages.last().prompt.toStdString();
  EXPECT_TRUE(t.messages.last().prompt.contains(QStringLiteral("line 3"))) << t.messages.last().prompt.toStdString();
  EXPECT_EQ(vb::iconOf(t.messages.last().style), vb::vbCritical);
}

TEST(LoadReport, StampsTheHospitalBindsTheTablesAndFillsTheParameters) {
  ReportApp t;
  // Values are matched by position. The fourth is one more than the report takes, and the load
  // must still succeed.
  ASSERT_TRUE(core::LoadReport(
      t.app, reportfixtures::path(QStringLiteral("Charges.rpt")), QStringLiteral("CLINICAL_AREA"),
      {QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"), QStringLiteral("NURSE JOY"), QStringLiteral("ignored")}));
  ASSERT_TRUE(t.app.Report);
  EXPECT_EQ(t.app.Report->hospitalName(), QStringLiteral("TEST GENERAL HOSPITAL"));
  EXPECT_EQ(t.app.Report->address(), QStringLiteral("1 Test Street"));
  for (const auto& table : t.app.Report->tables()) {
    EXPECT_EQ(table.database, QStringLiteral("CLINICAL_AREA"));
    // Compared by address: the tables must use the session's own connection and not one opened for
    // the report.
    EXPECT_EQ(table.connection, &t.db.conn());
  }
  const QString text = t.app.Report->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("TEST GENERAL HOSPITAL")));
  EXPECT_TRUE(text.contains(QStringLiteral("Prepared by: NURSE JOY")));
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("GRAND TOTAL +24,251.50"))));
  EXPECT_TRUE(t.messages.shown().empty());
}

TEST(LoadReport, BillingReportsAndTheirSubreports) {
  ReportApp t;
  ASSERT_TRUE(core::LoadBillingReport(t.app, reportfixtures::path(QStringLiteral("Statement.rpt")), {QStringLiteral("IP1")}));
  EXPECT_EQ(t.app.Report->hospitalName(), QString());  // a billing report carries neither
  EXPECT_EQ(t.app.Report->address(), QString());
  ASSERT_EQ(t.app.Report->tables().size(), 1u);
  EXPECT_EQ(t.app.Report->tables()[0].database, QStringLiteral("Billing"));

  // The subreport's tables move to the session's database, whatever the main
  // report reads: its lines live in CLINICAL_AREA, the bill in BILLING.
  ASSERT_TRUE(core::LoadSubreport(t.app, QStringLiteral("HospitalBill"), {QStringLiteral("EY")}));
  // A reference into the open report, so it must not be used after the reset further down.
  reports::Report& sub = t.app.Report->subreport(QStringLiteral("HospitalBill"));
  EXPECT_EQ(sub.tables()[0].database, QStringLiteral("CLINICAL_AREA"));
  EXPECT_EQ(sub.parameterFields()[0].value.toString(), QStringLiteral("EY"));
  const QString text = t.app.Report->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("DELA CRUZ, JUAN"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Hospital bill +29,999.75")))) << text.toStdString();

  // Statement.rpt has no such subreport: the call returns false and names it in a message. After
  // the reset the other call, with no report open at all, must also return false instead of
  // reaching through an empty pointer.
  EXPECT_FALSE(core::LoadSubreport(t.app, QStringLiteral("MedicalFee"), {}));
  EXPECT_TRUE(t.messages.last().prompt.contains(QStringLiteral("MedicalFee")));
  t.app.Report.reset();
  EXPECT_FALSE(core::LoadSubreport(t.app, QStringLiteral("HospitalBill"), {}));
}

TEST(LoadReport, LogOnReportMovesOneTable) {
  ReportApp t;
  // Opened without LoadReport, so the tables are bound by nothing but LogOnReport.
  t.app.Report = reports::Report::open(reportfixtures::path(QStringLiteral("Statement.rpt")));
  for (auto& table : t.app.Report->tables()) core::LogOnReport(t.app, table, QStringLiteral("BILLING"));
  t.app.Report->setParameterValues({QStringLiteral("IP1")});
  EXPECT_TRUE(t.app.Report->toPlainText().contains(QStringLiteral("DELA CRUZ, JUAN")));
  // Rebinding after a successful run must take effect at the next one: text kept from the first
  // run would hide the wrong database and nothing would be thrown.
  for (auto& table : t.app.Report->tables()) core::LogOnReport(t.app, table, QStringLiteral("CLINICAL_AREA"));
  EXPECT_ANY_THROW(t.app.Report->toPlainText());  // the bill is not in CLINICAL_AREA
}

TEST(ReportsFolder, IsBesideTheProgramUnlessConfigured) {
  // The environment belongs to the whole process, so the value is put back at the end. The checks
  // in between are EXPECT and not ASSERT, because a return halfway would leave the folder changed
  // for later tests.
  const QByteArray saved = qgetenv("ENDO_REPORTS_DIR");
  qunsetenv("ENDO_REPORTS_DIR");
  EXPECT_EQ(core::ReportPath(QStringLiteral("EndoTrans.RPT")),
            QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/EndoTrans.RPT"));
  qputenv("ENDO_REPORTS_DIR", "/srv/reports");
  EXPECT_EQ(core::ReportPath(QStringLiteral("EndoTrans.RPT")), QStringLiteral("/srv/reports/EndoTrans.RPT"));
  // qgetenv gives an empty array for an unset variable as well as an empty one, so both are
  // restored as unset.
  if (saved.isEmpty())
    qunsetenv("ENDO_REPORTS_DIR");
  else
    qputenv("ENDO_REPORTS_DIR", saved);
}
