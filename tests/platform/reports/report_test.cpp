// The report runtime as a report's reader sees it: what a report file puts on
// paper from the rows of the database, and how its parameters are filled.
#include "platform/reports/report.h"
#include "platform/reports/reporterror.h"
#include "platform/sql/procedures.h"
#include "platform/sql/transaction.h"
#include "reportfixtures.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::TestDb;

namespace {

// Sets the letterhead, connection and values but does not run the report; the first toPlainText or
// writePdf does that. The report is handed a pointer to the connection, so the TestDb must outlive
// it.
std::unique_ptr<reports::Report> openCharges(TestDb& db, const QVariantList& params) {
  auto report = reports::Report::open(reportfixtures::path(QStringLiteral("Charges.rpt")));
  report->setHospitalName(QStringLiteral("TEST GENERAL HOSPITAL"));
  report->setAddress(QStringLiteral("1 Test Street, Quezon City"));
  report->setConnection(&db.conn());
  report->setParameterValues(params);
  return report;
}

// In field order: start date, end date, preparer. The end day counts in full, so a charge at 23:59
// on March 31 is inside the period and one at midnight on April 1 is outside.
const QVariantList kMarch = {QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"), QStringLiteral("NURSE JOY")};

}  // namespace

// Values are matched to fields by position. A surplus value is dropped without an error, and a
// field that gets none keeps hasValue false, so with one value just StartDate is set.
TEST(ReportParameters, ValuesGoToTheFieldsInOrder) {
  const struct {
    const char* name;
    QVariantList values;
    std::vector<bool> set;
    QString prepared;  // the third field's value
  } cases[] = {
      {"more values than fields",
       {QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"), QStringLiteral("A"), QStringLiteral("EXTRA")},
       {true, true, true},
       QStringLiteral("A")},
      {"fewer values than fields", {QStringLiteral("03/01/2024")}, {true, false, false}, QString()},
      {"no values", {}, {false, false, false}, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto report = reports::Report::open(reportfixtures::path(QStringLiteral("Charges.rpt")));
    report->setParameterValues(c.values);
    const auto& fields = report->parameterFields();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].name, QStringLiteral("StartDate"));
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i].hasValue, c.set[i]) << i;
    EXPECT_EQ(fields[2].value.toString(), c.prepared);
  }
}

// The charges are in the table, yet the report finds none, because a period whose end is NULL
// matches no row. It must still run and print its fixed text around the gaps.
TEST(ReportParameters, MissingValuesRunAsNullAndPrintEmpty) {
  TestDb db;
  reportfixtures::addCharges(db);
  auto report = openCharges(db, {QStringLiteral("03/01/2024")});  // no end date, no preparer
  const QString text = report->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("No charges for the period."))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("03/01/2024 to\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Prepared by:\n")));
}

TEST(ReportRendering, TextMatchesTheCheckedInPage) {
  TestDb db;
  reportfixtures::addCharges(db);
  auto report = openCharges(db, kMarch);
  // The whole page is compared, spacing included, so a change to the layout or to the rows of
  // addCharges needs the expected file changed with it.
  EXPECT_EQ(report->toPlainText(), reportfixtures::readText(QStringLiteral("Charges.expected.txt")));
}

TEST(ReportRendering, PdfHoldsTheHospitalTheLinesAndTheTotal) {
  TestDb db;
  reportfixtures::addCharges(db);
  auto report = openCharges(db, kMarch);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("charges.pdf"));
  report->writePdf(pdf);
  QString error;
  const QString text = reportfixtures::pdfText(pdf, &error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  // The EY subtotal is 4,500.00 + 12,500.50 + 3,000.25 = 20,000.75; the three MD charges add
  // 4,250.75, which gives the grand total of 24,251.50.
  for (const char* expected : {"TEST GENERAL HOSPITAL", "1 Test Street, Quezon City", "CHARGES REPORT", "03/01/2024 to 03/31/2024",
                               "ESOPHAGOGASTRODUODENOSCOPY", "DOCTOR'S FEE, DR. SANTOS", "12,500.50", "Subtotal EY (3 items)", "20,000.75",
                               "GRAND TOTAL", "24,251.50", "Prepared by: NURSE JOY", "Page 1 of 1"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("ERCP"))) << "a charge after the period";
}

TEST(ReportRendering, LongReportsRepeatTheHeaderAndNumberThePages) {
  TestDb db;
  reportfixtures::addCharges(db);
  sql::Transaction tx(db.conn());
  // The codes run from X000 to X149, padded to three digits. The rows are dated inside March and
  // cost 1 apiece, so the grand total grows from 24,251.50 to 24,401.50.
  for (int i = 0; i < 150; ++i)
    db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbTestCharges (Dept, Code, Description, Amount, ChargeDate) VALUES (?, ?, ?, ?, ?)"),
            {QStringLiteral("XR"), QStringLiteral("X%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("FILM"), 1,
             QStringLiteral("2024-03-10 10:00:00")});
  tx.commit();
  auto report = openCharges(db, kMarch);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
  report->writePdf(pdf);
  QString error;
  const QString text = reportfixtures::pdfText(pdf, &error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  // pdftotext ends a page with a form feed, the last one too, so a plain split would leave an
  // empty extra part and the page count would be one too high.
  const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_GE(pages.size(), 3) << text.toStdString();
  const QString last = QStringLiteral("Page %1 of %1").arg(pages.size());
  for (int i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(pages[i].contains(QStringLiteral("TEST GENERAL HOSPITAL")));
    // The first page already carries the final page count, so the pages have to be counted before
    // their numbers can be printed. The index starts at 0, the printed number at 1.
    EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size())));
    EXPECT_TRUE(pages[i].contains(QStringLiteral("Description"))) << "column captions on every page";
  }
  EXPECT_TRUE(pages.last().contains(QStringLiteral("GRAND TOTAL")));
  EXPECT_TRUE(pages.last().contains(QStringLiteral("24,401.50")));
}

// The main report and its subreport are filled separately: IP1 picks the bill, MD the department
// whose charges make up the hospital bill. Both must be set before toPlainText runs the report.
TEST(ReportRendering, SubreportsAndFieldListsShowInPlace) {
  TestDb db;
  reportfixtures::addCharges(db);
  auto report = reports::Report::open(reportfixtures::path(QStringLiteral("Statement.rpt")));
  report->setConnection(&db.conn());
  report->setDatabase(QStringLiteral("BILLING"));
  report->setParameterValues({QStringLiteral("IP1")});
  report->subreport(QStringLiteral("hospitalbill")).setParameterValues({QStringLiteral("MD")});
  const QString text = report->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("STATEMENT OF ACCOUNT")));
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Patient +DELA CRUZ, JUAN")))) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Balance +1,234.50"))));
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("DRF3 +750.75"))));
  // The subreport's sum is 2,000.00 + 1,500.00 + 750.75 for the MD charges. COLO, an EY charge,
  // would show that its department was not applied.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Hospital bill +4,250.75"))));
  EXPECT_FALSE(text.contains(QStringLiteral("COLO")));
  EXPECT_THROW(report->subreport(QStringLiteral("MedicalFee")), reports::ReportError);
}

// The report runs twice with opposite answers: for MD the data set Doctors has its one row and
// Others has none, for EY the other way round. The two tables over the same Lines rows then swap
// places.
TEST(ReportRendering, ASectionWithWhenShowsOnlyWhileItsDataSetHasRows) {
  TestDb db;
  reportfixtures::addCharges(db);
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("Two.rpt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Others is the exact opposite of Doctors through NOT EXISTS, so it would have its row for a
  // NULL department too. One condition is spelled WHEN to show that the keyword's case does not
  // matter.
  f.write(
      "[parameters]\nDept = text\n"
      "[data Lines]\nSELECT Code FROM {DB}..tbTestCharges WHERE Dept = {?Dept} ORDER BY Code\n"
      "[data Doctors]\nSELECT 1 AS Yes WHERE {?Dept} = 'MD'\n"
      "[data Others]\nSELECT 1 AS Yes WHERE NOT EXISTS (SELECT 1 WHERE {?Dept} = 'MD')\n"
      "[text]\nAlways\n"
      "[text when Doctors]\nbold: DOCTORS' FEES\n"
      "[table Lines when Others]\ncolumn = Procedure | Code | 100\n"
      "[table Lines WHEN Doctors]\ncolumn = Fee | Code | 100\n"
      "[new page when Doctors]\n[text]\nSigned\n[new page]\n");
  // Closed first, so that the buffered text is on disk when the report opens the file.
  f.close();
  auto report = reports::Report::open(f.fileName());
  report->setConnection(&db.conn());
  report->setParameterValues({QStringLiteral("MD")});
  QString text = report->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("Always\nDOCTORS' FEES\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Fee\\s+-+\\sDRF1\\sDRF2\\sDRF3")))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Procedure")));
  // The doctors' page break puts the last line on a page of its own; the
  // break at the very end adds no empty page.
  EXPECT_TRUE(text.endsWith(QStringLiteral("DRF3\n\f\nSigned\n"))) << text.toStdString();
  report->setParameterValues({QStringLiteral("EY")});
  text = report->toPlainText();
  EXPECT_FALSE(text.contains(QStringLiteral("DOCTORS")));
  // With no doctors the middle break is off, and the one at the end has nothing after it, so a
  // single page remains.
  EXPECT_FALSE(text.contains(QLatin1Char('\f')));
  // ERCP shows here although it is an April charge, because this report's query has no date
  // condition.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Procedure\\s+-+\\sCOLO\\sEGD\\sERCP\\sSIG")))) << text.toStdString();
}

TEST(ReportRendering, ProcedureDataSetsGetTheirArgumentsInOrder) {
  TestDb db;
  sql::ProcedureRegistry procedures;
  procedures.add(QStringLiteral("CLINICAL_AREA..spTestListing"), [](sql::Connection&, const sql::Params& args) {
    // Joins the arguments in reverse, so a swap shows: EY and ALL give "ALL of EY", the wrong
    // order "EY of ALL". The test sets EY alone; ALL comes from the report file.
    const QString note = args.value(1).toString() + QStringLiteral(" of ") + args.value(0).toString();
    return sql::Rows{sql::makeRecord({QStringLiteral("Code"), QStringLiteral("Note")}, {args.value(0), QVariant(note)})};
  });
  db.conn().setProcedures(&procedures);
  auto report = reports::Report::open(reportfixtures::path(QStringLiteral("Procedure.rpt")));
  report->setConnection(&db.conn());
  report->setParameterValues({QStringLiteral("EY")});
  EXPECT_TRUE(report->toPlainText().contains(QRegularExpression(QStringLiteral("EY +ALL of EY")))) << report->toPlainText().toStdString();
}

TEST(ReportRendering, TheDataRunsOnceForPreviewPrintAndExport) {
  TestDb db;
  reportfixtures::addCharges(db);
  auto report = openCharges(db, kMarch);
  const QString before = report->toPlainText();
  // With the rows gone, a second run would print the text for an empty period. Getting the first
  // text again proves that the result was kept.
  db.exec(QStringLiteral("DELETE FROM CLINICAL_AREA..tbTestCharges"));
  EXPECT_EQ(report->toPlainText(), before);
  // The values equal the old ones: setting them is what drops the kept result, not a difference in
  // them.
  report->setParameterValues(kMarch);  // new values: the next look runs again
  EXPECT_TRUE(report->toPlainText().contains(QStringLiteral("No charges for the period.")));
}

TEST(ReportFiles, FaultsNameTheFileAndTheLine) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"[report]\ntitle = X\n[colums]\n", "line 3: unknown section [colums]"},
      {"[data A]\nSELECT 1 FROM {DB}..t WHERE x = {?Nope}\n", "line 1: {?Nope} is not a parameter of this report"},
      {"[table Missing]\ncolumn = A | A | 10\n", "line 1: there is no data set \"Missing\""},
      {"[data A]\nSELECT 1\n[table A]\ncolumn = A | A | wide\n", "line 4: the column width \"wide\" is not a percent from 1 to 100"},
      {"[text]\nTotal: {Amount}\n", "line 1: {Amount} is not a known name here"},
      {"[text]\nOpen { brace\n", "line 1: a \"{\" without its \"}\""},
      {"[parameters]\nFrom = datetime\n", "line 2: the parameter type \"datetime\" is not text, number or date"},
      {"[data A]\n\n[text]\nx\n", "line 1: the data set \"A\" has no statement"},
      {"title = X\n", "line 1: text before the first [section]"},
      {"[data A]\nSELECT 1\n[text when B]\nx\n", "line 3: there is no data set \"B\""},
      {"[data A]\nSELECT 1\n[page header when A]\nx\n", "line 3: only a body section can be shown \"when\""},
      {"[new page]\nx\n", "line 2: [new page] takes no lines"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      reports::parseReport(QString::fromUtf8(c.text), QStringLiteral("/r/Bad.rpt"));
      // Reached when nothing was thrown. It records the failure without leaving the loop, so the
      // remaining texts are still tried.
      ADD_FAILURE() << "no error";
    } catch (const reports::ReportError& e) {
      EXPECT_TRUE(e.message().startsWith(QStringLiteral("The report file /r/Bad.rpt cannot be read: "))) << e.message().toStdString();
      EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expected))) << e.message().toStdString();
    }
  }
}

TEST(ReportFiles, AnUnreadableFileOrSubreportIsNamed) {
  QTemporaryDir dir;
  // A folder exists but cannot be read as a file, so a mere check that the path exists would let
  // it through.
  const QString folderAsFile = dir.path();
  try {
    reports::Report::open(folderAsFile);
    ADD_FAILURE() << "a folder opened as a report";
  } catch (const reports::ReportError& e) {
    EXPECT_TRUE(e.message().contains(folderAsFile)) << e.message().toStdString();
  }
  QFile main(dir.filePath(QStringLiteral("Main.rpt")));
  ASSERT_TRUE(main.open(QIODevice::WriteOnly));
  // The subreport's file name is taken relative to the main report's folder and read when the main
  // report is opened, so the gap shows before a run.
  main.write("[subreport Part]\nfile = Gone.rpt\n");
  main.close();
  try {
    reports::Report::open(main.fileName());
    ADD_FAILURE() << "a missing subreport file went unnoticed";
  } catch (const reports::ReportError& e) {
    EXPECT_TRUE(e.message().contains(dir.filePath(QStringLiteral("Gone.rpt")))) << e.message().toStdString();
  }
  QFile self(dir.filePath(QStringLiteral("Self.rpt")));  // a subreport of itself
  ASSERT_TRUE(self.open(QIODevice::WriteOnly));
  // One level of subreports is the limit. That also ends this case, which would otherwise open the
  // same file without end.
  self.write("[subreport Again]\nfile = Self.rpt\n");
  self.close();
  try {
    reports::Report::open(self.fileName());
    ADD_FAILURE() << "a report opened itself as its subreport";
  } catch (const reports::ReportError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("a subreport cannot hold subreports"))) << e.message().toStdString();
  }
}

TEST(ReportFiles, AMissingColumnIsNamedWhenTheReportRuns) {
  TestDb db;
  reportfixtures::addCharges(db);
  auto report = reports::Report::open(reportfixtures::path(QStringLiteral("Charges.rpt")));
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("Typo.rpt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[data C]\nSELECT Code FROM {DB}..tbTestCharges\n[table C]\ncolumn = Amount | Amont | 50\n");
  f.close();
  // Opening succeeds although the query does not return Amont: its columns are not known until it
  // has run.
  auto typo = reports::Report::open(f.fileName());
  typo->setConnection(&db.conn());
  try {
    typo->toPlainText();
    ADD_FAILURE() << "no error";
  } catch (const reports::ReportError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("has no column \"Amont\""))) << e.message().toStdString();
  }
}

// The database name becomes part of the statement's text, where it cannot be bound as a value, so
// an unknown name is refused. That happens when the report runs, not when the name is set.
TEST(ReportFiles, OnlyTheHospitalsDatabasesStandForDB) {
  TestDb db;
  reportfixtures::addCharges(db);
  auto report = openCharges(db, kMarch);
  report->setDatabase(QStringLiteral("clinical_area; DROP TABLE x"));
  EXPECT_THROW(report->toPlainText(), reports::ReportError);
  report->setDatabase(QStringLiteral("clinical_area"));  // any case
  EXPECT_TRUE(report->toPlainText().contains(QStringLiteral("GRAND TOTAL")));
}

TEST(ReportRendering, PhotosComeFromTheirColumnAndAMissingOneLeavesNoSpace) {
  TestDb db;
  db.conn().executeDdl(QStringLiteral("CREATE TABLE CLINICAL_AREA..tbTestPhoto (Id INTEGER, Photo {BLOB})"));
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::darkRed);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // The bytes in png fill the single placeholder, in row 1; row 2 has a literal NULL for its
  // photo.
  db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbTestPhoto (Id, Photo) VALUES (1, ?), (2, NULL)"), {png});

  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("Photo.rpt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(
      "[parameters]\nId = number\n[data P]\nSELECT Photo FROM {DB}..tbTestPhoto WHERE Id = {?Id}\n"
      "[text]\nbefore\n[image P.Photo]\nwidth = 40\nalign = center\n[text]\nafter\n");
  f.close();
  auto report = reports::Report::open(f.fileName());
  report->setConnection(&db.conn());
  report->setParameterValues({QStringLiteral("1")});
  // In plain text a picture stands as [image]. simplified() folds line breaks and runs of spaces,
  // so this checks the order of the parts and not their layout.
  EXPECT_EQ(report->toPlainText().simplified(), QStringLiteral("before [image] after"));
  EXPECT_EQ(report->document().images.size(), 1);
  report->writePdf(dir.filePath(QStringLiteral("photo.pdf")));
  EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("photo.pdf"))).size(), 0);
  // The number parameter takes a number here and took the text "1" above. The photo of row 2 is
  // NULL, and even the [image] mark is gone.
  report->setParameterValues({2});
  EXPECT_EQ(report->toPlainText().simplified(), QStringLiteral("before after"));
}
