// The reports of the laboratory page: the graph of one exam of one stay
// (its chart section drawn to PDF, its text against the checked-in text,
// another stay's results never in it) and the viewer's results on paper.
#include "reviewfixture.h"

#include "clinical/results/forms/frmlabresultviewer.h"
#include "clinical/results/labresults.h"
#include "core/reporthelpers.h"
#include "platform/reports/chartsection.h"
#include "platform/reports/report.h"
#include "platform/ui/listgrid.h"
#include "support/screendriving.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace reviewtest;

namespace {

// Puts a fixed phrase in place of the print time, so that a report can be compared with its
// checked-in text on any day. Only a stamp of the form "Printed 03/04/2026 08:00 AM" is changed;
// every other date in the text stays and is compared.
QString withoutNow(QString text) {
  text.replace(QRegularExpression(QStringLiteral("Printed \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d [AP]M")), QStringLiteral("Printed (now)"));
  return text;
}

// Writes the report to a temporary PDF and reads it back as text through pdftotext. Without that
// tool on the path it returns an empty string, and the graph test then skips its PDF checks.
QString pdfText(reports::Report& r) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty()) return QString();
  // Removed with the PDF in it when the function returns, so the tool has to finish before that.
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
  r.writePdf(pdf);
  QProcess p;
  // The last argument "-" sends the text to standard output, where it is read below, and -layout
  // keeps words of one printed line together.
  p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(ChartSection, DrawsTheDatedNumericValuesOldestFirst) {
  const QStringList names{"ResultDate", "Result"};
  // Six rows out of date order, of which three can be drawn. The row without a date, the one
  // reading "POSITIVE" and the one with a null result drop out, while " 9 " counts as 9 in spite
  // of its blanks.
  const sql::Rows rows{sql::makeRecord(names, {at(4, 8), "12.5"}),     sql::makeRecord(names, {at(3, 0), " 9 "}),
                       sql::makeRecord(names, {QVariant(), "7"}),      sql::makeRecord(names, {at(5, 8), "POSITIVE"}),
                       sql::makeRecord(names, {at(6, 8), QVariant()}), sql::makeRecord(names, {at(2, 8), "-0.5"})};
  QStringList drawn;
  for (const reports::ChartPoint& p : reports::chartPoints(rows, "ResultDate", "Result"))
    drawn << p.label + QLatin1Char('=') + QString::number(p.value);
  // The label carries the time only when there is one: the value of 3 March at midnight is
  // "03/03/26", that of 4 March at eight is "03/04/26 08:00".
  EXPECT_EQ(drawn, QStringList({"03/02/26 08:00=-0.5", "03/03/26=9", "03/04/26 08:00=12.5"}));
  const QImage chart = reports::drawLineChart(reports::chartPoints(rows, "ResultDate", "Result"), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(chart.size(), QSize(1600, 700));
  // Something is drawn besides the white page.
  int coloured = 0;
  // Looks at every fourth pixel each way, 400 by 175 samples of the 1600 by 700 image, and counts
  // the strongly red ones. White, grey and black have equal red and green, so paper and plain
  // black text cannot reach the count.
  for (int x = 0; x < chart.width(); x += 4)
    for (int y = 0; y < chart.height(); y += 4)
      if (qRed(chart.pixel(x, y)) > 150 && qGreen(chart.pixel(x, y)) < 80) ++coloured;
  EXPECT_GT(coloured, 20);
}

struct LabReports : ::testing::Test, Review {
  // Stay 2600001 has hemoglobin on two slips, one of its results not a number, and a potassium on
  // the second slip. The 77 belongs to the other stay. The results all differ, so a value found in
  // a report's text tells which row it came from.
  LabReports() {
    addLab(conn(), "2600001", "R1", "CS1", "HEMATOLOGY", "LB1", "HEMOGLOBIN", "98", at(3, 8), "120 - 160");
    addLab(conn(), "2600001", "R2", "CS2", "HEMATOLOGY", "LB1", "HEMOGLOBIN", "104.5", at(4, 8), "120 - 160");
    addLab(conn(), "2600001", "R3", "CS2", "HEMATOLOGY", "LB1", "HEMOGLOBIN", "PENDING", at(4, 9), "120 - 160");
    addLab(conn(), "2600001", "R4", "CS2", "BLOOD CHEMISTRY", "LB2", "POTASSIUM", "3.9", at(4, 8), "3.5 - 5.1");
    addLab(conn(), "2600101B", "R9", "CS9", "HEMATOLOGY", "LB1", "HEMOGLOBIN", "77", at(2, 8), "120 - 160");
  }
};

TEST_F(LabReports, TheGraphIsOfOneExamOfThisStayAlone) {
  // The exam and the stay are passed with blanks around them, and the graph still has to find
  // their rows.
  ASSERT_TRUE(resultreview::openLabGraph(n.app, QStringLiteral(" LB1 "), QStringLiteral("2600001 ")))
      << n.messages.prompts().join('|').toStdString();
  const QString text = withoutNow(n.app.Report->toPlainText());
  EXPECT_EQ(text, expectedText(QStringLiteral("LaboratoryResult_InTabularFormat_Graph.expected.txt"))) << text.toStdString();
  EXPECT_FALSE(text.contains("77"));
  // Comes after the text comparison because the skip below ends the test: a machine without the
  // tool still checks the text.
  const QString pdf = pdfText(*n.app.Report);
  if (pdf.isEmpty()) GTEST_SKIP() << "pdftotext is missing: install poppler-utils (scripts/setup.sh does)";
  // Each drawn point is printed as its date and value together. "PENDING" gives no point on the
  // chart but still has to be on the paper.
  for (const char* shown : {"LABORATORY RESULT GRAPH", "HEMOGLOBIN", "120 - 160", "03/03/26 08:00: 98", "03/04/26 08:00: 104.5", "PENDING"})
    EXPECT_TRUE(pdf.contains(QString::fromLatin1(shown))) << shown << "\n" << pdf.toStdString();
}

TEST_F(LabReports, AnExamWithoutNumbersSaysSo) {
  // No result is added for this stay. The report opens all the same and explains itself on the
  // page, so the call returns true.
  ASSERT_TRUE(resultreview::openLabGraph(n.app, QStringLiteral("LB1"), QStringLiteral("2699999")));
  EXPECT_TRUE(n.app.Report->toPlainText().contains("No numeric result of this exam to draw for this stay."));
}

TEST_F(LabReports, TheViewersResultsOnPaperBySlipOrByRequest) {
  // A null of string type stands for the filter that is not used. The second parameter is the slip
  // and the third the request, and each call below fills one of the two.
  const QVariant none(QMetaType(QMetaType::QString));
  ASSERT_TRUE(core::LoadReport(n.app, core::ReportPath(QStringLiteral("LabResults.rpt")), QStringLiteral("LABORATORY"),
                               {"2600001", "CS2", none, "H1", "DELA CRUZ ,JUAN SANTOS", "68", "M", "301"}));
  const QString bySlip = withoutNow(n.app.Report->toPlainText());
  EXPECT_EQ(bySlip, expectedText(QStringLiteral("LabResults.expected.txt"))) << bySlip.toStdString();
  // Request R1 holds the 98 alone. The 104.5 is the same exam under R2 and the potassium is R4, so
  // either of them here would mean that the request did not narrow the rows.
  ASSERT_TRUE(core::LoadReport(n.app, core::ReportPath(QStringLiteral("LabResults.rpt")), QStringLiteral("LABORATORY"),
                               {"2600001", none, "R1", "H1", "DELA CRUZ ,JUAN SANTOS", "68", "M", "301"}));
  const QString byRequest = n.app.Report->toPlainText();
  EXPECT_TRUE(byRequest.contains("98"));
  EXPECT_FALSE(byRequest.contains("104.5"));
  EXPECT_FALSE(byRequest.contains("POTASSIUM"));
}

// The viewer shows each result as the paper of the same results prints it:
// a nurse who compares the two finds the same figures ("1.40", not "1.4").
TEST(LabViewer, ShowsEachResultAsItsPrintedReportDoes) {
  Review r;
  // Results that lose something when treated as numbers: trailing zeros in three of them, and one
  // that is no number at all. The blanks around 3.9 are the one thing that may go.
  const char* results[][2] = {{"CREATININE", "1.40"}, {"SPECIFIC GRAVITY", "1.020"}, {"HEMOGLOBIN", "12.50"},
                              {"POTASSIUM", " 3.9 "},  {"CULTURE", "NO GROWTH"}};
  for (const auto& [exam, result] : results)
    addLab(r.conn(), "2600001", "R1", "CS1", "HEMATOLOGY", "LB1", QString::fromLatin1(exam), QString::fromLatin1(result), at(3, 8));
  resultreview::forms::frmLabResultViewer viewer(r.n.app);
  Drumlin::labresultviewer v;
  v.IdNumber = QStringLiteral("2600001");
  v.CSNumber = QStringLiteral("CS1");
  viewer.fill(v, r.conn().query(QStringLiteral("SELECT * FROM LABORATORY..tbLabResult")));
  const auto* list = testsupport::child<ui::ListGrid>(&viewer, "lvwResults");
  // Keyed by exam name, so the order of the rows in the viewer and on paper does not matter. Row 0
  // of the grid is its heading, hence the count from 1 up to and including rowCount().
  std::map<QString, QString> shown;
  for (int row = 1; row <= list->rowCount(); ++row) shown[list->grid().TextMatrix(row, 1)] = list->grid().TextMatrix(row, 2);

  // The report the viewer's Print opens, for the same slip.
  const QVariant none(QMetaType(QMetaType::QString));
  ASSERT_TRUE(core::LoadReport(r.n.app, core::ReportPath(resultreview::forms::kLabResultsReport), QStringLiteral("LABORATORY"),
                               {"2600001", "CS1", none, "H1", "DELA CRUZ ,JUAN SANTOS", "68", "M", "301"}));
  const QStringList lines = r.n.app.Report->toPlainText().split(QLatin1Char('\n'));
  // The heading line gives the place of the result column: it runs from where "Result" starts to
  // where "Unit" starts, and the same stretch is cut out of each exam's line below.
  const auto header = std::find_if(lines.cbegin(), lines.cend(), [](const QString& l) { return l.startsWith(QLatin1String("Exam ")); });
  ASSERT_NE(header, lines.cend());
  const qsizetype from = header->indexOf(QLatin1String("Result")), to = header->indexOf(QLatin1String("Unit"));
  for (const auto& [exam, result] : results) {
    SCOPED_TRACE(exam);
    // The exam is captured by an initializer because C++17 does not let a lambda capture a
    // structured binding by its name.
    const auto line = std::find_if(lines.cbegin(), lines.cend(), [exam = exam](const QString& l) { return l.startsWith(QLatin1String(exam)); });
    ASSERT_NE(line, lines.cend());
    const QString printed = line->mid(from, to - from).trimmed();
    EXPECT_EQ(shown[QString::fromLatin1(exam)], printed);
    // Ties both to the stored text. Without it the viewer and the paper could agree on "1.4" and
    // the test would still pass.
    EXPECT_EQ(printed, QString::fromLatin1(result).trimmed());
  }
}
