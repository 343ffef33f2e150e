// A report of several pages as it comes out on paper: which lines land on
// which page, the repeated header and captions, and the sums.
#include "platform/reports/report.h"
#include "platform/reports/viewer/reportpreview.h"
#include "platform/sql/transaction.h"
#include "reportfixtures.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using testsupport::TestDb;

namespace {

// 180 charges in three departments; every seventh description is long enough
// to take two lines in its column.
void addManyCharges(TestDb& db) {
  sql::Transaction tx(db.conn());
  const char* depts[] = {"EY", "MD", "XR"};
  // Everything is worked out from i, so each run gives the same rows, which the stored expected
  // text depends on. The departments take turns and get 60 charges each, with codes from P000 to
  // P179.
  for (int i = 0; i < 180; ++i) {
    const QString description = i % 7 == 0
                                    ? QStringLiteral("ENDOSCOPIC RETROGRADE CHOLANGIOPANCREATOGRAPHY WITH SPHINCTEROTOMY NO. %1").arg(i)
                                    : QStringLiteral("PROCEDURE %1").arg(i);
    // The amount is kept in whole cents and split only when written, so no rounding comes in. For
    // i = 1 it is 150000 + 7919 = 157919 cents, written as 1579.19. The days run from 01 to 28,
    // which keeps every date inside the report's month.
    const int cents = 150000 + (i * 7919) % 2500000;
    db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbTestCharges (Dept, Code, Description, Amount, ChargeDate) VALUES (?, ?, ?, ?, ?)"),
            {QString::fromLatin1(depts[i % 3]), QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), description,
             QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0')),
             QStringLiteral("2024-03-%1 10:00:00").arg(1 + i % 28, 2, 10, QLatin1Char('0'))});
  }
  tx.commit();
}

// The words of each line of each page, without the layout's spacing.
QString pagesOf(const QString& layoutText) {
  QStringList out;
  // A form feed ends each page, so the empty piece after the last one is skipped and not counted
  // as a page.
  const QStringList pages = layoutText.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  for (int p = 0; p < pages.size(); ++p) {
    out << QStringLiteral("=== page %1 ===").arg(p + 1);
    // Blank lines are dropped and runs of spaces become one, so the comparison is about words and
    // page breaks and not about exact positions.
    for (const QString& line : pages[p].split(QLatin1Char('\n')))
      if (!line.simplified().isEmpty()) out << line.simplified();
  }
  return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace

TEST(ReportPages, SeveralPagesKeepTheirTextBreaksAndTotals) {
  TestDb db;
  reportfixtures::addCharges(db);
  addManyCharges(db);
  auto report = reports::Report::open(reportfixtures::path(QStringLiteral("Charges.rpt")));
  report->setHospitalName(QStringLiteral("TEST GENERAL HOSPITAL"));
  report->setAddress(QStringLiteral("1 Test Street, Quezon City"));
  report->setConnection(&db.conn());
  report->setParameterValues({QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"), QStringLiteral("NURSE JOY")});
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("pages.pdf"));
  report->writePdf(pdf);
  QString error;
  const QString pages = pagesOf(reportfixtures::pdfText(pdf, &error));
  // If the PDF's text could not be read, the test stops with that reason instead of showing a long
  // difference from the expected text.
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(pages.toStdString(), reportfixtures::readText(QStringLiteral("ChargesPages.expected.txt")).toStdString());
}

namespace {

// The report is given a pointer to db's connection, so db has to outlive the report that is
// returned.
std::unique_ptr<reports::Report> openManyCharges(TestDb& db) {
  reportfixtures::addCharges(db);
  addManyCharges(db);
  auto report = reports::Report::open(reportfixtures::path(QStringLiteral("Charges.rpt")));
  report->setHospitalName(QStringLiteral("TEST GENERAL HOSPITAL"));
  report->setAddress(QStringLiteral("1 Test Street, Quezon City"));
  report->setConnection(&db.conn());
  report->setParameterValues({QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"), QStringLiteral("NURSE JOY")});
  return report;
}

QStringList codesOn(const QString& page) {
  QStringList codes;
  // The word boundaries accept exactly a P with three digits, such as P007, and nothing that is
  // part of a longer word.
  static const QRegularExpression kCode(QStringLiteral("\\bP\\d\\d\\d\\b"));
  for (auto it = kCode.globalMatch(page); it.hasNext();) codes << it.next().captured();
  return codes;
}

}  // namespace

TEST(ReportPages, TheTextBreaksPagesWhereThePaperDoes) {
  TestDb db;
  auto report = openManyCharges(db);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("pages.pdf"));
  ASSERT_TRUE(report->writePdf(pdf));
  QString error;
  const QStringList paper = reportfixtures::pdfText(pdf, &error).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  // The plain text puts the form feed between pages on a line of its own, while the text taken
  // from the PDF has it alone. Hence the two different separators.
  const QStringList text = report->toPlainText().split(QStringLiteral("\n\f\n"));
  // The loop below uses one index for both lists, so a different number of pages must end the test
  // first.
  ASSERT_EQ(text.size(), paper.size());
  EXPECT_EQ(report->pageCount(), paper.size());
  for (int i = 0; i < paper.size(); ++i) {
    SCOPED_TRACE(i);
    // Only the codes and their order are compared. The two forms lay out their lines differently,
    // but each charge must fall on the same page in both.
    EXPECT_EQ(codesOn(text[i]), codesOn(paper[i]));
    EXPECT_TRUE(text[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(paper.size())));
  }
}

TEST(ReportPages, ATotalOfAnyAmountStaysWholeInItsColumn) {
  TestDb db;
  reportfixtures::addCharges(db);
  // The total expected below, 987,654,355,349.26, is this amount plus 34,250.50 from the fixture's
  // charges.
  db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbTestCharges (Dept, Code, Description, Amount, ChargeDate) VALUES (?, ?, ?, ?, ?)"),
          {QStringLiteral("MD"), QStringLiteral("BIG"), QStringLiteral("TRANSFER"), QStringLiteral("987654321098.76"),
           QStringLiteral("2024-03-05 10:00:00")});
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("Narrow.rpt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The amount column is a twentieth of the line.
  f.write(
      "[data C]\nSELECT Code, Description, Amount FROM {DB}..tbTestCharges ORDER BY Code\n"
      "[table C]\ntotal = TOTAL\ncolumn = Code | Code | 15\ncolumn = Description | Description | 80\n"
      "column = Amount | Amount | 5 | right | ##,###.00 | sum\n");
  // The file must be closed before the report opens it, or text still in the buffer could be
  // missing.
  f.close();
  auto report = reports::Report::open(f.fileName());
  report->setConnection(&db.conn());
  const QString pdf = dir.filePath(QStringLiteral("narrow.pdf"));
  ASSERT_TRUE(report->writePdf(pdf));

  // Every amount is one word, inside the right-hand twentieth of the line.
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  ASSERT_FALSE(tool.isEmpty());
  QProcess p;
  // With -bbox, pdftotext lists each word with the edges of its box in points, so the place of an
  // amount can be measured.
  p.start(tool, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
  const QRegularExpression kPage(QStringLiteral("<page width=\"([\\d.]+)\""));
  const double pageWidth = kPage.match(boxes).captured(1).toDouble();
  // A margin of 12 mm is converted to points, 72 to the inch, which gives about 34.
  const double margin = 12.0 / 25.4 * 72.0, line = pageWidth - 2 * margin;
  for (const char* amount : {"987,654,321,098.76", "987,654,355,349.26", "12,500.50"}) {
    SCOPED_TRACE(amount);
    // The pattern wants the whole amount inside one word element, so an amount broken over two
    // lines or cut short finds no match. The amount is escaped because its decimal point would
    // otherwise match any character.
    const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">%1</word>")
                                      .arg(QRegularExpression::escape(QString::fromLatin1(amount))));
    const auto m = word.match(boxes);
    ASSERT_TRUE(m.hasMatch()) << boxes.toStdString();
    // The amount must start within the last twentieth of the line and end before the margin, with
    // half a point allowed for rounding. On a page 612 points wide the line is about 544 long, so
    // the word has to lie between about 550.3 and 578.5.
    EXPECT_GE(m.captured(1).toDouble(), margin + line * 0.95 - 0.5);
    EXPECT_LE(m.captured(2).toDouble(), margin + line + 0.5);
  }
}

TEST(ReportPages, StoppingAPdfHalfWayLeavesNoFile) {
  TestDb db;
  auto report = openManyCharges(db);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("stopped.pdf"));
  int calls = 0;
  // The callback agrees to go on the first time and refuses the second, so the writing stops after
  // it has begun. That is reported by false, not by an exception.
  EXPECT_FALSE(report->writePdf(pdf, [&](qint64, qint64) { return ++calls < 2; }));
  EXPECT_FALSE(QFile::exists(pdf));
  // The same report object is used again, so a stopped run must not leave it in a state that
  // spoils the next one.
  EXPECT_TRUE(report->writePdf(pdf)) << "the next try runs to the end";
  EXPECT_TRUE(QFile::exists(pdf));
}

TEST(ReportPages, ThePreviewShowsTheFirstPagesWhileTheRestIsLaidOut) {
  TestDb db;
  reportfixtures::addCharges(db);
  {
    sql::Transaction tx(db.conn());
    // The number of charges is large so that the layout cannot be finished by the time the
    // preview's constructor returns. With only a few rows the check for an unfinished layout would
    // fail.
    for (int i = 0; i < 4000; ++i)
      db.exec(
          QStringLiteral("INSERT INTO CLINICAL_AREA..tbTestCharges (Dept, Code, Description, Amount, ChargeDate) VALUES (?, ?, ?, ?, ?)"),
          {QStringLiteral("XR"), QStringLiteral("X%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("FILM"), 1,
           QStringLiteral("2024-03-10 10:00:00")});
    tx.commit();
  }
  // Each call makes a new report, so pages laid out for one preview cannot stand in for the work
  // of another.
  const auto open = [&] {
    auto report = reports::Report::open(reportfixtures::path(QStringLiteral("Charges.rpt")));
    report->setConnection(&db.conn());
    report->setParameterValues({QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024")});
    return report;
  };
  auto report = open();
  {
    reports::ReportPreview preview(*report);
    EXPECT_GT(preview.pageCount(), 0) << "pages to read at once";
    // No events have been handled since the preview was made, so the rest of the layout is still
    // to come. The next line lets events run until it is done, for at most 30 seconds.
    EXPECT_FALSE(preview.layoutFinished());
    QTRY_VERIFY_WITH_TIMEOUT(preview.layoutFinished(), 30000);
    // Laying out in steps must end with the same number of pages as a new report counts for
    // itself.
    EXPECT_EQ(preview.pageCount(), open()->pageCount());
  }
  auto stopped = open();
  reports::ReportPreview preview(*stopped);
  // The click is sent straight to the button, before the event loop has had a chance to finish the
  // layout.
  QTest::mouseClick(preview.findChild<QPushButton*>(QStringLiteral("cmdStopLayout")), Qt::LeftButton);
  // Stop ends the layout where it stands: nothing is left to lay out more
  // pages, however long the window goes on taking its events.
  EXPECT_FALSE(preview.findChild<QTimer*>(QStringLiteral("layoutTimer"))->isActive()) << "a layout step still waits";
  const int stoppedAt = preview.pageCount();
  // Handling the waiting events gives a leftover layout step its chance to run. The page count
  // taken just before would then grow.
  QCoreApplication::processEvents();
  EXPECT_EQ(preview.pageCount(), stoppedAt);
  EXPECT_FALSE(preview.layoutFinished()) << "stopped before its end";
  EXPECT_FALSE(preview.findChild<QWidget*>(QStringLiteral("layoutProgress"))->isVisible());
}
