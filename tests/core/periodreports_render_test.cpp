// The period report files on a small month of work: each renders, to text and
// to PDF, with the figures the rows give, and the reports agree with each other.
#include "core/periodreports.h"
#include "core/reporthelpers.h"
#include "mainwindow_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using core::PeriodReportId;
using core::PeriodReports;
using mainwindowtest::Session;

namespace {

// March 2026: charges and cash lines over three days, a revoked line, and one
// line in April that no March report may show.
void addMonth(Session& s) {
  // The rows sit on the edges the reports must get right. Several expected figures are sums over
  // them, so a changed amount, status or date here changes the expectations in all the tests
  // below.
  sql::Connection& c = s.conn();
  for (const auto& [hosp, last, first] : {std::tuple{"H1", "DELA CRUZ", "JUAN"}, std::tuple{"H2", "REYES", "MARIA"}})
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES (?, ?, ?)"),
              {QString::fromLatin1(hosp), QString::fromLatin1(last), QString::fromLatin1(first)});
  // A walk-in's name is on the cash patients' file only.
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbCashPatient (HospNum, LastName, FirstName) VALUES ('T9', 'AGUILAR', 'NENITA')"));
  // Of the three rates, 7500.25 is the one the list of exams is checked for.
  for (const auto& [code, name] : {std::pair{"EY001", "UPPER GI ENDOSCOPY"}, std::pair{"EY002", "COLONOSCOPY"}})
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, RateA, RateB, RateC)"
                             " VALUES (?, 'EY', ?, 6500, 7000, 7500.25)"),
              {QString::fromLatin1(code), QString::fromLatin1(name)});
  c.execute(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, EndoActive, RecordStatus, LocationID)"
                     " VALUES ('EY', 'ENDOSCOPY', 'Y', 'A', NULL)"));
  const struct {
    const char* num;
    const char* hosp;
    const char* item;
    const char* amount;
    const char* type;
    const char* ref;
    int cash;
    const char* status;
    QDateTime when;
  } rows[] = {
      {"101", "H1", "EY001", "6500.50", "O", "C1Y", 0, "W", QDateTime(QDate(2026, 3, 2), QTime(9, 0))},
      {"102", "T9", "EY002", "9500", "O", "OR-1", 1, "", QDateTime(QDate(2026, 3, 2), QTime(23, 59, 30))},
      {"103", "H1", "EY002", "25000", "I", "C2Y", 0, "W", QDateTime(QDate(2026, 3, 3), QTime(0, 0))},
      {"104", "H2", "EY001", "7000", "I", "C3Y", 0, "R", QDateTime(QDate(2026, 3, 3), QTime(10, 0))},
      {"105", "H2", "EY001", "12000.25", "O", "C4Y", 0, "X", QDateTime(QDate(2026, 3, 31), QTime(18, 0))},
      {"106", "H1", "EY002", "1000", "I", "C5Y", 0, "", QDateTime(QDate(2026, 4, 1), QTime(0, 0))},
  };
  // Amounts are bound as text, so their cents don't pass through a binary floating-point value on
  // the way in.
  for (const auto& r : rows)
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, Amount, Quantity,"
                             " PatientType, RefNum, UserID, Department, RequestDate, CashBasis, RequestStatus)"
                             " VALUES (?, 'EY', ?, 'ID', ?, ?, 1, ?, ?, '1001', 'EY', ?, ?, ?)"),
              {QString::fromLatin1(r.num), QString::fromLatin1(r.hosp), QString::fromLatin1(r.item), QString::fromLatin1(r.amount),
               QString::fromLatin1(r.type), QString::fromLatin1(r.ref), r.when, r.cash, QString::fromLatin1(r.status)});

  // One assessment for each outcome: EY11 is paid, EY12 unpaid, EY13 revoked and so on neither
  // list, EY14 unpaid but dated April.
  const struct {
    const char* ref;
    const char* amount;
    const char* status;
    int day;
  } assessments[] = {{"EY11", "9500", "1", 2}, {"EY12", "6500", "", 5}, {"EY13", "1200", "R", 6}, {"EY14", "800", "", 1}};
  // Day 1 stands for 1 April and any other day falls in March, so a new row for 1 March would need
  // this rule changed. Only status 1 gets a receipt number; the others bind a null string.
  for (const auto& a : assessments)
    c.execute(
        QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, AssessDate, Code, Amount, RefNum,"
                       " RevenueId, SectionID, Quantity, RecordStatus, ORNumber) VALUES ('H2', 'O1', 'REYES, MARIA', ?, 'EY002', ?, ?,"
                       " 'EY', 'EY', 1, ?, ?)"),
        {QDateTime(QDate(2026, a.day == 1 ? 4 : 3, a.day), QTime(8, 0)), QString::fromLatin1(a.amount), QString::fromLatin1(a.ref),
         QString::fromLatin1(a.status), *a.status == '1' ? QStringLiteral("OR-9") : QString()});

  c.execute(QStringLiteral(
      "INSERT INTO INVENTORY..tbInvLocation (LocationID, LocationName, InventoryType) VALUES ('PH01', 'MAIN PHARMACY', 'D')"));
  c.execute(
      QStringLiteral("INSERT INTO INVENTORY..tbInvLocation (LocationID, LocationName, InventoryType) VALUES ('XR01', 'X-RAY STORE', 'D')"));
  // PH is active for endoscopy and names PH01 as its location, while XR below is not active. The
  // stock report must show the first location's goods and leave out the second's.
  c.execute(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, EndoActive, RecordStatus, LocationID)"
                     " VALUES ('PH', 'PHARMACY', 'Y', 'A', 'PH01')"));
  c.execute(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, EndoActive, RecordStatus, LocationID)"
                     " VALUES ('XR', 'RADIOLOGY', 'N', 'A', 'XR01')"));
  c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName) VALUES ('PH1', 'LIDOCAINE SPRAY')"));
  c.execute(QStringLiteral("INSERT INTO INVENTORY..tbinvent (ItemID, LocationID, OnHand) VALUES ('PH1', 'PH01', 1234.5)"));
  // BARIUM has no row in tbInvMaster, so the report could only show it by its ID, which is the
  // text the test looks for.
  c.execute(QStringLiteral("INSERT INTO INVENTORY..tbinvent (ItemID, LocationID, OnHand) VALUES ('BARIUM', 'XR01', 77)"));
}

// Both ends are inclusive, and the same day twice asks for that whole day. The dates travel as
// month/day/year text, the form the report parameters take, and the section is fixed to EY.
core::ReportDates range(const QDate& from, const QDate& to) {
  return {from.toString(QStringLiteral("MM/dd/yyyy")), to.toString(QStringLiteral("MM/dd/yyyy")), QStringLiteral("EY")};
}

// Built before main runs, so range must not come to depend on a session or an application object.
const core::ReportDates kMarch = range(QDate(2026, 3, 1), QDate(2026, 3, 31));

// Leaves the loaded report in s.app.Report, where the PDF test picks it up. It uses EXPECT because
// ASSERT can't be used in a function that returns a value.
QString render(Session& s, PeriodReportId id, const core::ReportDates& dates) {
  const core::PeriodReport& r = PeriodReports::report(id);
  EXPECT_TRUE(
      core::LoadReport(s.app, PeriodReports::path(core::ReportsFolder(), r), r.database, PeriodReports::parameters(id, dates, s.app)))
      << r.file.toStdString() << " " << s.messages.prompts().join(QLatin1Char('|')).toStdString();
  // With no report the text is empty: the expected strings then fail, but the checks for absent
  // strings would pass.
  return s.app.Report ? s.app.Report->toPlainText() : QString();
}

// The amount on the line that starts with the label: its last number.
QString totalOn(const QString& text, const QString& label) {
  // The first line that starts with the label decides, even if it carries no amount. The match is
  // case-sensitive, so TOTAL doesn't stop at a line such as "Total COLONOSCOPY (2)".
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (line.trimmed().startsWith(label)) {
      // Two decimals at the end of the line are required, so a count on the same line is never
      // taken for the amount: a line ending in "4 53,000.75" gives 53,000.75.
      const auto m = QRegularExpression(QStringLiteral("([0-9][0-9,]*\\.[0-9]{2})\\s*$")).match(line);
      return m.hasMatch() ? m.captured(1) : QString();
    }
  // The returned text names the missing label, so a failed comparison explains itself.
  return QStringLiteral("(no line %1)").arg(label);
}

// Text that is no amount becomes -1, which matches none of the expected totals. Thousands
// separators are accepted: 53,000.75 equals 53000.75.
vb::Money money(const QString& text) { return vb::Money::parse(text).value_or(vb::Money::fromInt(-1)); }

}  // namespace

TEST(PeriodReportFiles, EachReportShowsTheFiguresOfItsRows) {
  Session s;
  addMonth(s);
  const struct {
    PeriodReportId id;
    core::ReportDates dates;
    std::vector<const char*> shows;
    std::vector<const char*> hides;
  } cases[] = {
      {PeriodReportId::Transaction,
       kMarch,
       {"ENDOSCOPY TRANSACTION REPORT", "TEST GENERAL HOSPITAL", "1 Test Street", "March 01, 2026 to March 31, 2026", "DELA CRUZ, JUAN",
        "AGUILAR, NENITA", "UPPER GI ENDOSCOPY", "REVOKED", "RESULT CANCELLED", "CASH", "53,000.75", "5 transactions"},
       {"C5Y"}},
      {PeriodReportId::MonthlyByDate,
       kMarch,
       {"Sorted by Transaction Date", "OR-1", "AGUILAR, NENITA", "53,000.75", "4 procedures"},
       {"C3Y", "C5Y"}},
      {PeriodReportId::MonthlyByExam,
       kMarch,
       {"Grouped by Exam", "Total COLONOSCOPY (2)", "34,500.00", "Total UPPER GI ENDOSCOPY (2)", "18,500.75", "53,000.75"},
       {"C3Y"}},
      {PeriodReportId::Statistical, kMarch, {"STATISTICAL REPORT", "COLONOSCOPY", "53,000.75"}, {}},
      {PeriodReportId::DailyIncomeOPDIPD,
       range(QDate(2026, 3, 2), QDate(2026, 3, 2)),
       {"DAILY INCOME REPORT", "IN/OUT-PATIENT CHARGES", "March 02, 2026", "C1Y", "6,500.50"},
       {"OR-1", "C2Y"}},
      {PeriodReportId::DailyIncomeCash,
       range(QDate(2026, 3, 2), QDate(2026, 3, 2)),
       {"CASH PATIENTS", "OR-1", "AGUILAR, NENITA", "9,500.00"},
       {"C1Y"}},
      {PeriodReportId::PaidAssessments,
       kMarch,
       {"LIST OF ASSESSMENTS (PAID)", "EY11", "OR-9", "COLONOSCOPY", "9,500.00"},
       {"EY12", "EY13"}},
      {PeriodReportId::UnpaidAssessments, kMarch, {"LIST OF ASSESSMENTS (UNPAID)", "EY12", "6,500.00"}, {"EY11", "EY13", "EY14"}},
      {PeriodReportId::StockOnHand, {}, {"ENDOSCOPY ON-HAND STOCK REPORT", "MAIN PHARMACY", "LIDOCAINE SPRAY", "1,234.50"}, {"BARIUM"}},
      {PeriodReportId::ListOfExams, {}, {"LIST OF PROCEDURES", "ENDOSCOPY", "EY001", "COLONOSCOPY", "7,500.25", "2 procedures"}, {}},
  };
  for (const auto& c : cases) {
    // Names the report file in each failure, since all the cases fail on the same lines.
    SCOPED_TRACE(PeriodReports::report(c.id).file.toStdString());
    const QString text = render(s, c.id, c.dates);
    for (const char* expected : c.shows) EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    for (const char* absent : c.hides) EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent << "\n" << text.toStdString();
  }
  // The loop only proves that the figure appears somewhere in the text; this ties it to the TOTAL
  // line.
  EXPECT_EQ(totalOn(render(s, PeriodReportId::Statistical, kMarch), QStringLiteral("TOTAL")), QStringLiteral("53,000.75"));
}

TEST(PeriodReportFiles, DailyIncomesOfTheMonthAddUpToTheMonthlyReport) {
  Session s;
  addMonth(s);
  const vb::Money monthly = money(totalOn(render(s, PeriodReportId::MonthlyByDate, kMarch), QStringLiteral("TOTAL")));
  // The total is pinned to a known figure first. Otherwise two reports without a readable total
  // would both give -1 and seem to agree.
  EXPECT_EQ(monthly, vb::Money::parse(QStringLiteral("53000.75")).value());
  // The bracket belongs to the label: this report's grand total line goes on with it after the
  // word.
  EXPECT_EQ(money(totalOn(render(s, PeriodReportId::MonthlyByExam, kMarch), QStringLiteral("TOTAL ("))), monthly);
  vb::Money days;
  // Runs over the 31 days of March and stops when the date turns to April. Each day is asked for
  // both charges and cash, so a line lost or counted twice around midnight breaks the sum.
  for (QDate d(2026, 3, 1); d.month() == 3; d = d.addDays(1))
    for (const PeriodReportId id : {PeriodReportId::DailyIncomeOPDIPD, PeriodReportId::DailyIncomeCash}) {
      const QString text = render(s, id, range(d, d));
      // A day without income has no total to read and would add -1 to the sum. Only the 2nd, 3rd
      // and 31st bring income: 16,000.50 + 25,000 + 12,000.25 = 53,000.75.
      if (!text.contains(QStringLiteral("No income for the day."))) days = days + money(totalOn(text, QStringLiteral("TOTAL INCOME")));
    }
  EXPECT_EQ(days, monthly);
}

TEST(PeriodReportFiles, EveryReportWritesAPdfWithItsTitleAndTotal) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  // The PDFs can only be read back with this tool, so without it the test is skipped rather than
  // failed.
  if (tool.isEmpty()) GTEST_SKIP() << "pdftotext is missing: install poppler-utils (scripts/setup.sh does)";
  Session s;
  addMonth(s);
  // The directory and the PDFs in it are removed when the test ends.
  QTemporaryDir dir;
  const struct {
    PeriodReportId id;
    const char* figure;
  } cases[] = {{PeriodReportId::Transaction, "53,000.75"},      {PeriodReportId::MonthlyByDate, "53,000.75"},
               {PeriodReportId::MonthlyByExam, "34,500.00"},    {PeriodReportId::Statistical, "53,000.75"},
               {PeriodReportId::DailyIncomeOPDIPD, "6,500.50"}, {PeriodReportId::DailyIncomeCash, "9,500.00"},
               {PeriodReportId::PaidAssessments, "9,500.00"},   {PeriodReportId::UnpaidAssessments, "6,500.00"},
               {PeriodReportId::StockOnHand, "1,234.50"},       {PeriodReportId::ListOfExams, "7,500.25"}};
  for (const auto& c : cases) {
    const core::PeriodReport& r = PeriodReports::report(c.id);
    SCOPED_TRACE(r.file.toStdString());
    // The daily reports get 2 March alone, the day with both a charge and a cash line. The stock
    // and exam lists get March here and no dates in the text test, and must show the same figures
    // either way.
    const bool oneDay = c.id == PeriodReportId::DailyIncomeOPDIPD || c.id == PeriodReportId::DailyIncomeCash;
    render(s, c.id, oneDay ? range(QDate(2026, 3, 2), QDate(2026, 3, 2)) : kMarch);
    // Stops the test here, because the report is used through this pointer from now on.
    ASSERT_TRUE(s.app.Report);
    const QString pdf = dir.filePath(r.file + QStringLiteral(".pdf"));
    s.app.Report->writePdf(pdf);
    QProcess p;
    // The layout option keeps the text placed as on the page, and the final dash sends it to
    // standard output instead of a file.
    p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false when the tool could not be started, so the test stops before it reads empty
    // output.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("TEST GENERAL HOSPITAL"))) << text.toStdString();
    EXPECT_TRUE(text.contains(s.app.Report->title())) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.figure))) << text.toStdString();
  }
}
