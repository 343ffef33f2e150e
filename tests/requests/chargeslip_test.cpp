// The charge slip of a posting: the workstation's buffer rows, the report's
// parameters, and the slip rendered to text and to PDF.
#include "posting_fixture.h"
#include "requests/chargeslip.h"

#include "core/reporthelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace postingtest;
using requests::PostingMode;
using requests::Screen;

namespace {

// The path is taken from __FILE__, so the source tree must still be in place when the test runs.
// If the compiler was given a relative path, it is resolved against the directory the test is
// started in.
QString sourceDir() { return QFileInfo(QStringLiteral(__FILE__)).dir().absolutePath(); }

// The report files of the tree, unless the test run names others.
void useTreeReports() {
  // An unset variable and an empty one both count as not named. Once set, the value stays for the
  // whole process, so the next Slip finds it and leaves it alone.
  if (qEnvironmentVariableIsEmpty("ENDO_REPORTS_DIR"))
    qputenv("ENDO_REPORTS_DIR", QDir(sourceDir() + QStringLiteral("/../../reports")).absolutePath().toUtf8());
}

// Each call builds a new input. A test that posts in another mode has to pass the same mode again
// when it prints, as the cash test does.
requests::PostingInput patient(PostingMode mode = PostingMode::Normal) { return postingInput(false, mode); }

// The last grid row holds a line (as the package picker leaves it): the slip
// must list it too.
const std::vector<GridLine> kLines{
    {"EY", "EY001", "UPPER GI ENDOSCOPY", "6,500.00", "", "6,500.00"},
    {"MD", "DR01", "DOCTOR'S FEE", "999.00", "1", "2,000.00"},
    {"", "", "", "", "", ""},
    {"PH", "SYR5", "SYRINGE 5CC", "", "2", "25.00", "PH01"},
    {"CS", "GAUZE", "GAUZE PAD", "5.00", "1.5", "7.50", "CS01"},
};

// The database comes with the base and is therefore ready before ws connects to it; the
// workstation is closed before the database goes.
struct Slip : PostingDb {
  Workstation ws{db.info()};
  requests::RequestGrid grid;

  // kLines has a blank row in its middle as well, so its five entries make four posted lines.
  Slip() {
    useTreeReports();
    fillGrid(grid, Screen::OutPatient, kLines);
    grid.setRows(grid.Rows() - 1);  // no empty row after the last line
  }
  // Only the returned copy gets the fixed date, after the posting is done; whatever the posting
  // wrote to the database keeps its own time.
  requests::PostingResult post(const requests::PostingInput& in) {
    requests::PostingResult r = requests::RequestPosting(ws.app, in).post(grid);
    r.postingDate = QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9));  // a stable date on paper
    return r;
  }
  // Reads the rows of one workstation's key in the order of their lines. The columns marked # are
  // expected as bare numbers, 6500 and 12.5, not in the grid's form 6,500.00.
  QStringList buffer(const QString& key) {
    return rowsOf(ws.conn(), QStringLiteral("SELECT * FROM CLINICAL_AREA..tbEndoChargeSlip WHERE SlipKey = ? ORDER BY LineID"),
                  {"ItemID", "Description", "#Quantity", "#Price", "#Amount", "UserID", "RevenueID"}, {key});
  }
};

// A fixture that cannot be opened gives a text naming its path, so the comparison fails and shows
// which file was looked for.
QString expectedText(const QString& name) {
  QFile f(sourceDir() + QStringLiteral("/../fixtures/requests/") + name);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(missing %1)").arg(f.fileName());
}

}  // namespace

TEST(ChargeSlip, BufferHoldsEveryPostedLineOfThisWorkstationOnly) {
  Slip s;
  Workstation other(s.db.info());
  // Another workstation's slip is in the buffer, and a stale one of ours.
  for (const auto& [key, item] :
       {std::pair{other.app.WorkstationKey, QStringLiteral("THEIRS")}, std::pair{s.ws.app.WorkstationKey, QStringLiteral("STALE")}})
    s.ws.conn().call(
        QStringLiteral("CLINICAL_AREA..sp_Endo_DumpChargeSlip"),
        {item, item, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("XX"), key});
  // The posting must come first: the buffer is filled from its result. Filling has to drop the
  // STALE row under our own key and leave the row under the other key.
  const requests::PostingResult r = s.post(patient());
  requests::fillChargeSlipBuffer(s.ws.app, patient(), r);

  // The price is the amount divided by the quantity, not the grid's price: the doctor's fee says
  // 999.00 but gives 2000 / 1 = 2000, the syringes have no price and give 25 / 2 = 12.5, the gauze
  // 7.5 / 1.5 = 5. The exam's blank quantity counts as 1.
  EXPECT_EQ(s.buffer(s.ws.app.WorkstationKey),
            QStringList({"EY001|UPPER GI ENDOSCOPY|1|6500|6500|1001|EY", "DR01|DOCTOR'S FEE|1|2000|2000|1001|MD",
                         "SYR5|SYRINGE 5CC|2|12.5|25|1001|PH", "GAUZE|GAUZE PAD|1.5|5|7.5|1001|CS"}));
  EXPECT_EQ(s.buffer(other.app.WorkstationKey), QStringList({"THEIRS|THEIRS|1|1|1|9|XX"}));
  // The newest log row names the slip number and the item of the last line, GAUZE.
  const auto audit = s.ws.conn().first(QStringLiteral("SELECT LogText FROM CLINICAL_AREA..tbUserLogs ORDER BY LogID DESC LIMIT 1"));
  ASSERT_TRUE(audit);
  EXPECT_EQ(audit->text(QStringLiteral("LogText")), "Save / Print Charges for Patient: DELA CRUZ,JUAN ( C1234Y - GAUZE ) ");

  const QVariantList params = requests::chargeSlipParameters(s.ws.app, patient(), r);
  // Parameters after the eighth are allowed and not compared. The eighth is the workstation key,
  // the same value that marks the rows in the buffer.
  ASSERT_GE(params.size(), 8);
  EXPECT_EQ(params.mid(0, 8), QVariantList({"C1234Y", "2600007B", "SANTOS, MARIA", "TEST GENERAL HOSPITAL", "1 Test Street", "",
                                            "ORIGINAL COPY", s.ws.app.WorkstationKey}));
}

TEST(ChargeSlip, RendersAsANumberedSlipWithEveryLineAndTheTotal) {
  Slip s;
  const requests::PostingResult r = s.post(patient());
  ASSERT_TRUE(requests::Print_ChargeSlip(s.ws.app, patient(), r)) << s.ws.messages.prompts().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(s.ws.app.Report);
  const QString text = s.ws.app.Report->toPlainText();
  // The text is compared whole, date included, which works only because Slip::post sets a fixed
  // one.
  EXPECT_EQ(text, expectedText(QStringLiteral("ChargeSlipNew.expected.txt"))) << text.toStdString();

  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  // The skip stands after the comparison of the plain text, so that part is checked even where the
  // tool is missing.
  if (tool.isEmpty()) GTEST_SKIP() << "pdftotext is missing: install poppler-utils (scripts/setup.sh does)";
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("slip.pdf"));
  s.ws.app.Report->writePdf(pdf);
  QProcess p;
  p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString pdfText = QString::fromUtf8(p.readAllStandardOutput());
  // Only fragments are looked for, as the spacing is up to the tool. The total is 6,500 + 2,000 +
  // 25 + 7.50 = 8,532.50.
  for (const char* shown : {"TEST GENERAL HOSPITAL", "CHARGE SLIP", "C1234Y", "DELA CRUZ, JUAN", "2600007B", "UPPER GI ENDOSCOPY",
                            "GAUZE PAD", "8,532.50", "SANTOS, MARIA", "ORIGINAL COPY"})
    EXPECT_TRUE(pdfText.contains(QString::fromLatin1(shown))) << shown << "\n" << pdfText.toStdString();
}

TEST(ChargeSlip, CashSlipIsNumberedByItsReceipt) {
  Slip s;
  s.grid.setRows(3);  // the own exam and the doctor's fee
  // Both items need their paid assessment before the posting, which is to find the receipt number
  // there.
  for (const char* code : {"EY001", "DR01"})
    s.ws.conn().execute(
        QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, AssessDate, Code, Amount, RevenueId, SectionID,"
                       " Quantity, RecordStatus, ORNumber) VALUES ('H100', '2600007B', ?, ?, 100, 'EY', 'EY', 1, '1', 'OR-55')"),
        {QDateTime(QDate(2026, 3, 2), QTime(8, 0)), QString::fromLatin1(code)});
  const requests::PostingResult r = s.post(patient(PostingMode::Cash));
  ASSERT_TRUE(requests::Print_ChargeSlip(s.ws.app, patient(PostingMode::Cash), r));
  const QString text = s.ws.app.Report->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("Charge Slip No. OR-55"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("C999Y"))) << text.toStdString();
  // The total is the grid's 6,500 + 2,000, not the 100 that each assessment carries.
  EXPECT_TRUE(text.contains(QStringLiteral("8,500.00"))) << text.toStdString();
}

TEST(ChargeSlip, TwoWorkstationsPrintingAtOnceEachSeeTheirOwnLines) {
  Slip s;
  Workstation other(s.db.info());
  requests::RequestGrid otherGrid;
  fillGrid(otherGrid, Screen::OutPatient, {{"EY", "EY009", "ERCP", "9,000.00", "1", "9,000.00"}});
  const requests::PostingResult mine = s.post(patient());
  const requests::PostingResult theirs = requests::RequestPosting(other.app, patient()).post(otherGrid);
  // Both buffers are filled before either report is loaded, so the rows of both desks stand in the
  // table together and only the key keeps them apart.
  requests::fillChargeSlipBuffer(s.ws.app, patient(), mine);
  requests::fillChargeSlipBuffer(other.app, patient(), theirs);
  ASSERT_TRUE(core::LoadReport(s.ws.app, core::ReportPath(requests::kChargeSlipReport), QStringLiteral("CLINICAL_AREA"),
                               requests::chargeSlipParameters(s.ws.app, patient(), mine)));
  ASSERT_TRUE(core::LoadReport(other.app, core::ReportPath(requests::kChargeSlipReport), QStringLiteral("CLINICAL_AREA"),
                               requests::chargeSlipParameters(other.app, patient(), theirs)));
  const QString a = s.ws.app.Report->toPlainText();
  const QString b = other.app.Report->toPlainText();
  // Each slip is checked for its own number and item and for the absence of the other's; the
  // second posting takes the next number, C1235Y.
  EXPECT_TRUE(a.contains(QStringLiteral("C1234Y")) && a.contains(QStringLiteral("GAUZE PAD")) && !a.contains(QStringLiteral("ERCP")))
      << a.toStdString();
  EXPECT_TRUE(b.contains(QStringLiteral("C1235Y")) && b.contains(QStringLiteral("ERCP")) && !b.contains(QStringLiteral("GAUZE")))
      << b.toStdString();
}
