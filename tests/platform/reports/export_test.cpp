// The spreadsheet export: a real workbook that spreadsheet programs open, with
// the report's texts and its amounts as numbers.
#include "platform/reports/report.h"
#include "platform/reports/reporterror.h"
#include "reportfixtures.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

using testsupport::TestDb;

namespace {

// One member of a zip archive, found through its central directory.
QByteArray zipMember(const QByteArray& zip, const QString& name) {
  // Zip files store their numbers low byte first, whatever the machine. qFromLittleEndian also
  // reads from addresses that are not aligned, which is common here because the names have any
  // length.
  auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
  auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
  // These four bytes mark the end record of the archive. The search runs from the back because
  // that record stands last.
  const qsizetype end = zip.lastIndexOf(QByteArray::fromHex("504b0506"));
  if (end < 0) return {};
  // The end record gives the offset of the central directory at byte 16 and the number of its
  // entries at byte 10.
  qsizetype at = u32(end + 16);
  for (int i = 0, n = u16(end + 10); i < n && at + 46 <= zip.size(); ++i) {
    const QByteArray member = zip.mid(at + 46, u16(at + 28));
    const int method = u16(at + 10);
    const quint32 packed = u32(at + 20), size = u32(at + 24), local = u32(at + 42);
    // An entry is 46 fixed bytes followed by its name, extra field and comment. The position moves
    // past all of them before the name is compared, so that continue lands on the next entry.
    at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32);
    if (QString::fromUtf8(member) != name) continue;
    // The local header repeats the name and extra field with lengths of its own, and these can
    // differ from the directory's. The start of the data must therefore be worked out from the
    // local header.
    const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
    // Method 0 means the bytes are stored as they are. Anything else is unpacked below as deflate.
    if (method == 0) return zip.mid(data, size);
    QByteArray out(qsizetype(size), '\0');
    z_stream s{};
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
    s.avail_in = packed;
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = size;
    // Negative window bits tell zlib to expect raw deflate data, since zip members carry no zlib
    // header.
    if (inflateInit2(&s, -MAX_WBITS) != Z_OK) return {};
    // The output buffer already has the full unpacked size, so a single call with Z_FINISH is
    // enough.
    inflate(&s, Z_FINISH);
    inflateEnd(&s);
    return out;
  }
  return {};
}

}  // namespace

TEST(ReportExport, WritesAWorkbookWithTextsAndNumbers) {
  TestDb db;
  reportfixtures::addCharges(db);
  auto report = reports::Report::open(reportfixtures::path(QStringLiteral("Charges.rpt")));
  report->setHospitalName(QStringLiteral("TEST GENERAL HOSPITAL"));
  report->setConnection(&db.conn());
  report->setParameterValues({QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"), QStringLiteral("NURSE JOY")});
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("charges.xlsx"));
  report->exportXlsx(file);

  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray zip = f.readAll();
  // Texts are kept in the shared strings part and numbers in the sheet itself, which is why the
  // two are searched separately below.
  const QString strings = QString::fromUtf8(zipMember(zip, QStringLiteral("xl/sharedStrings.xml")));
  const QString sheet = QString::fromUtf8(zipMember(zip, QStringLiteral("xl/worksheets/sheet1.xml")));
  ASSERT_FALSE(sheet.isEmpty()) << "not a workbook";
  for (const char* text : {"TEST GENERAL HOSPITAL", "CHARGES REPORT", "COLONOSCOPY", "Subtotal EY (3 items)", "GRAND TOTAL", "Page 1 of 1"})
    EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
  // Amounts are numbers, so the sheet can add them up again.
  for (const char* number : {"<v>12500.5</v>", "<v>20000.75</v>", "<v>24251.5</v>"})
    EXPECT_TRUE(sheet.contains(QString::fromUtf8(number))) << number;
  // The cell holds 12500.5, and only this style makes it show as 12,500.50. Without it the amounts
  // would lose their commas and second decimal.
  const QString styles = QString::fromUtf8(zipMember(zip, QStringLiteral("xl/styles.xml")));
  EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"#,##0.00\""))) << styles.toStdString();
}

TEST(ReportExport, AFolderThatCannotBeWrittenIsAnError) {
  TestDb db;
  reportfixtures::addCharges(db);
  auto report = reports::Report::open(reportfixtures::path(QStringLiteral("Charges.rpt")));
  report->setConnection(&db.conn());
  QTemporaryDir dir;
  // The folder does not exist, so the file cannot be created. The error has to name the whole
  // path, and the PDF writer must fail with the same type of error.
  const QString file = dir.filePath(QStringLiteral("no-such-folder/charges.xlsx"));
  try {
    report->exportXlsx(file);
    ADD_FAILURE() << "the export claimed success";
  } catch (const reports::ReportError& e) {
    EXPECT_TRUE(e.message().contains(file)) << e.message().toStdString();
  }
  EXPECT_THROW(report->writePdf(file), reports::ReportError);
}

TEST(ReportExport, TheChosenNameBecomesAnXlsxName) {
  // A name ending in .xls, in either case, gets only an x added, so .XLS becomes .XLSx. A name
  // already ending in .xlsx stays as it is. Any other ending is kept and .xlsx goes after it, as
  // a.csv becomes a.csv.xlsx.
  const struct {
    const char *chosen, *written;
  } cases[] = {{"/t/a.xls", "/t/a.xlsx"},
               {"/t/a.XLS", "/t/a.XLSx"},
               {"/t/a.xlsx", "/t/a.xlsx"},
               {"/t/a", "/t/a.xlsx"},
               {"/t/a.csv", "/t/a.csv.xlsx"}};
  for (const auto& c : cases) EXPECT_EQ(reports::xlsxFileName(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.written)) << c.chosen;
}
