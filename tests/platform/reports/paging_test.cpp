// A report of several pages as it comes out on paper: which lines land on
// which page, the repeated header and captions, and the sums.
#include "platform/reports/report.h"
#include "reportfixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::TestDb;

namespace {

// 180 charges in three departments; every seventh description is long enough
// to take two lines in its column.
void addManyCharges(TestDb& db) {
  sql::Transaction tx(db.conn());
  const char* depts[] = {"EY", "MD", "XR"};
  for (int i = 0; i < 180; ++i) {
    const QString description = i % 7 == 0 ? QStringLiteral("ENDOSCOPIC RETROGRADE CHOLANGIOPANCREATOGRAPHY WITH SPHINCTEROTOMY NO. %1").arg(i)
                                           : QStringLiteral("PROCEDURE %1").arg(i);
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
  const QStringList pages = layoutText.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  for (int p = 0; p < pages.size(); ++p) {
    out << QStringLiteral("=== page %1 ===").arg(p + 1);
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
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(pages, reportfixtures::readText(QStringLiteral("ChargesPages.expected.txt")));
}
