// The report files of the ward item requests, rendered to text: the pharmacy
// requests of one patient, and the request form opened by both its callers
// with their own parameter orders.
#include "wardfixture.h"

#include "core/reporthelpers.h"
#include "receivables/prepaidrequests.h"

#include <gtest/gtest.h>

namespace {

// LoadReport leaves the opened report in app.Report, and the text is read from there. A report
// that doesn't open gives the marker text instead of stopping the test, so the expectations on the
// wanted words fail and print "<not opened>" as the reason.
QString render(core::AppState& app, const QString& file, const QVariantList& params) {
  if (!core::LoadReport(app, core::ReportPath(file), QStringLiteral("CLINICAL_AREA"), params)) return QStringLiteral("<not opened>");
  const QString text = app.Report->toPlainText();
  // The text is a copy by now, so the report can go. The next render on the same app state, as in
  // the loop over both callers, then starts without the last one.
  app.Report.reset();
  return text;
}

}  // namespace

TEST(WardReports, PharmacyRequestsOfOnePatientWithStatusAndTotal) {
  wardtest::WardDesk d;
  const QDateTime at(QDate(2026, 3, 4), QTime(9, 30));
  // One line for each status, plus one of another stay with an amount of 1000. The statuses NULL,
  // R and X stand behind the words PENDING, REVOKED and PAID looked for below.
  d.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, RevenueID, RequestDeptID, ItemID, Description, DosageID,"
                           " Quantity, Amount, RequestNum, RequestDate, RecordStatus) VALUES"
                           " ('H1', '2618001', 'PH', 'EY', '10001', 'AMOXIL', 'TID', 3, 55.5, '1', ?, NULL),"
                           " ('H1', '2618001', 'PH', 'EY', '10002', 'BIOGESIC', 'BID', 2, 9.5, '2', ?, 'R'),"
                           " ('H1', '2618001', 'PH', 'EY', '10003', 'LOSEC', 'OD', 1, 42, '3', ?, 'X'),"
                           " ('H2', '1801B', 'PH', 'EY', '10001', 'OTHER PATIENT', 'OD', 1, 1000, '4', ?, NULL)"),
            {at, at.addSecs(60), at.addSecs(120), at});
  const QString text =
      render(d.app, QStringLiteral("PharmacyRequestByPatient.RPT"),
             {QStringLiteral("2618001"), QStringLiteral("EY"), d.app.HospitalName, d.app.Address1, QStringLiteral("SANTOS, MARIA")});
  // The total 97.50 is 55.5 + 42: the revoked 9.5 is left out, since with it the sum would be
  // 107.00. Each word is only looked for somewhere in the text, so neither its place nor its line
  // is checked.
  for (const char* expected : {"TEST GENERAL HOSPITAL", "PHARMACY REQUESTS BY PATIENT", "GARCIA, LORNA S", "03/04/2026 09:30 AM", "AMOXIL",
                               "PENDING", "BIOGESIC", "REVOKED", "LOSEC", "PAID", "97.50", "SANTOS, MARIA"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("OTHER PATIENT")));
}

TEST(WardReports, RequestFormPrintsRightForBothCallers) {
  wardtest::WardDesk d;
  d.db.exec(QStringLiteral(
      "INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue) VALUES ('EY001', 'EY', 'EGD')"));
  d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbPrepaidRequest (RevenueID, HospNum, IdNum, ItemID, RequestDate, RefNum, DoctorID,"
                           " Quantity, Amount) VALUES ('EY', 'H2', '1801B', 'EY001', ?, 'OR-77', 'DR9', 1, 6500)"),
            {QDateTime(QDate(2026, 3, 4), QTime(9, 0))});
  // The slip number is given with spaces around it, yet the form has to find the request stored as
  // OR-77 and print it without them.
  const QVariantList prepaid = receivables::PrepaidRequests(d.app).printParameters(QStringLiteral(" OR-77 "));
  const QVariantList transactions{QStringLiteral("EY"), QStringLiteral("H2"), QStringLiteral("OR-77"), QStringLiteral("SANTOS, MARIA")};
  for (const QVariantList& params : {prepaid, transactions}) {
    SCOPED_TRACE(params.size());
    const QString text = render(d.app, QStringLiteral("RequestForm.rpt"), params);
    for (const char* expected : {"TEST GENERAL HOSPITAL", "1 Test Street", "REQUEST FORM", "RAMOS, EDGAR L", "Charge Slip No.: OR-77",
                                 "EGD", "6,500.00", "DR. BENIGNO AQUINO", "Printed by: SANTOS, MARIA"})
      EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
  }
}
