// The statement of account (F11): its thirteen parameters in order, the
// hospital bill total, and the statement rendered to text (against the
// checked-in text) and to PDF.
#include "chartfixture.h"

#include "clinical/chart/statementofaccount.h"
#include "core/reporthelpers.h"
#include "platform/reports/report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace charttest;

namespace {

// The folder comes from __FILE__, so the fixtures and reports are found whatever folder the test
// program runs in, as long as the compiler was given an absolute path; a relative one resolves
// against the working folder.
QString sourceDir() { return QFileInfo(QStringLiteral(__FILE__)).dir().absolutePath(); }

void useTreeReports() {
  // A folder already set in the environment wins; otherwise the path climbs three levels from
  // tests/clinical/chart to the tree's own reports.
  if (qEnvironmentVariableIsEmpty("ENDO_REPORTS_DIR"))
    qputenv("ENDO_REPORTS_DIR", QDir(sourceDir() + QStringLiteral("/../../../reports")).absolutePath().toUtf8());
}

QString expectedText(const QString& name) {
  QFile f(sourceDir() + QStringLiteral("/../../fixtures/clinical/") + name);
  // A file that cannot be opened comes back as a text naming its path, so the comparison fails and
  // says which file it wanted.
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(missing %1)").arg(f.fileName());
}

// The admission's bill: sections of the hospital bill and two doctors' fees.
void addBill(sql::Connection& c) {
  c.execute(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName) VALUES ('EY', 'ENDOSCOPY'), ('PH', 'PHARMACY'),"
                     " ('MD', 'DOCTOR''S FEE')"));
  c.execute(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue) VALUES"
                     " ('EY001', 'EY', 'ESOPHAGOGASTRODUODENOSCOPY')"));
  c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName) VALUES ('PH0002', 'MIDAZOLAM 5MG/ML AMPULE')"));
  // For stay 2600001 the EY and PH lines come to 6500 + 960 + 480.25 = 7940.25, and the MD lines
  // to 3000 + 1500.50 = 4500.50. The tests and the checked-in text rest on these sums, so a
  // changed amount must be changed there too. The X1 line is put on another stay, 2600002, and its
  // 9999 must reach no total.
  const struct {
    int day, hour;
    const char *ref, *revenue, *item, *quantity, *amount;
  } lines[] = {{2, 9, "C0990Y", "EY", "EY001", "1", "6500"},     {2, 9, "C0990Y", "PH", "PH0002", "2", "960"},
               {3, 14, "PH2210", "PH", "PH0002", "1", "480.25"}, {2, 10, "C0990Y", "MD", "D01", "1", "3000"},
               {4, 8, "MD0051", "MD", "D02", "1", "1500.50"},    {3, 8, "X1", "EY", "EY001", "1", "9999"}};
  // The bound values follow the INSERT's columns, not the struct's order: the amount goes before
  // the revenue code and the quantity last. Each figure must be one that Money::parse accepts,
  // since its result is dereferenced at once.
  for (const auto& l : lines)
    c.execute(
        QStringLiteral("INSERT INTO BILLING..tbBillDetail (PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID, Quantity)"
                       " VALUES ('I', ?, ?, ?, ?, ?, ?, ?)"),
        {QString::fromLatin1(l.ref) == QLatin1String("X1") ? QStringLiteral("2600002") : QStringLiteral("2600001"),
         QDateTime(QDate(2026, 3, l.day), QTime(l.hour, 0)), QString::fromLatin1(l.ref), QString::fromLatin1(l.item),
         QVariant::fromValue(*vb::Money::parse(QString::fromLatin1(l.amount))), QString::fromLatin1(l.revenue),
         QVariant::fromValue(*vb::Money::parse(QString::fromLatin1(l.quantity)))});
}

struct Statement : ::testing::Test {
  // Declared before the nurse, whose connection is made from this database's info.
  ChartDb d;
  Nurse n{d.db.info()};
  chart::ClinicalContext ctx;
  Statement() {
    useTreeReports();
    n.app.Address1 = QStringLiteral("1 Test Street");
    addBill(n.conn());
  }
  // The context is opened first because the account look-up takes its id from ctx.header.txtId.
  // The header object is local, and the tests read the patient from ctx afterwards.
  void open(const char* hosp, const char* id, const char* type) {
    chart::PatientHeader header(n.app);
    ctx.open(chart::stayOf({QString::fromLatin1(hosp), QString::fromLatin1(id), QString::fromLatin1(type)}));
    header.Get_AccountName(ctx, ctx.header.txtId);
    header.Load_PatientHeader(ctx);
  }
};

}  // namespace

TEST_F(Statement, ThirteenParametersInTheirOrder) {
  const auto texts = [this] {
    QStringList out;
    // A parameter that is not a string shows as "?", so a wrong type fails even where its text
    // would have matched.
    for (const QVariant& v : chart::statementParameters(n.app.Address1, ctx))
      out << (v.typeId() == QMetaType::QString ? v.toString() : QStringLiteral("?"));
    return out;
  };
  // A visit's dates, and its patient's address as an admission's.
  open("H2", "2600101B", "O");
  EXPECT_EQ(texts(), QStringList({"2600101B", "1 Test Street", "GARCIA ,JOSE RAMOS", "3 Sampaguita St., Valenzuela", "CASH",
                                  "CASH / PERSONAL", "H2", "03/02/2026 09:30:00 AM", "", "OPD", "", "", ""}));
  // The same context is opened again, so the visit's date in eighth place must give way to a blank
  // and OPD to room 301.
  open("H1", "2600001", "I");
  EXPECT_EQ(texts(), QStringList({"2600001", "1 Test Street", "DELA CRUZ ,JUAN SANTOS", "12 Mabini St., Poblacion, Marikina, Metro Manila",
                                  "HMO1", "MEDICARD", "H1", "", "", "301", "", "", ""}));
}

TEST_F(Statement, TheHospitalBillIsEveryLineOfTheStayButTheDoctorsFees) {
  EXPECT_EQ(chart::HospitalBillTotal(n.conn(), QStringLiteral("2600001")), *vb::Money::parse(QStringLiteral("7940.25")));
  // The visit has no bill lines, and its total is zero money rather than an error.
  EXPECT_EQ(chart::HospitalBillTotal(n.conn(), QStringLiteral("2600101B")), vb::Money());
}

TEST_F(Statement, RendersThePatientTheBillBySectionTheFeesAndTheAmountDue) {
  open("H1", "2600001", "I");
  ASSERT_TRUE(chart::openStatementOfAccount(n.app, ctx, chart::HospitalBillTotal(n.conn(), ctx.header.txtId)))
      << n.messages.prompts().join('|').toStdString();
  QString text = n.app.Report->toPlainText();
  // The print time changes with each run, so it is replaced by a fixed text before comparing.
  text.replace(QRegularExpression(QStringLiteral("Printed \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d [AP]M")), QStringLiteral("Printed (now)"));
  EXPECT_EQ(text, expectedText(QStringLiteral("StatementOfAccountPatientsLedger.expected.txt"))) << text.toStdString();

  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  // The text comparison above has already run by now, so a machine without the tool skips the PDF
  // half alone.
  if (tool.isEmpty()) GTEST_SKIP() << "pdftotext is missing: install poppler-utils (scripts/setup.sh does)";
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("statement.pdf"));
  n.app.Report->writePdf(pdf);
  QProcess p;
  // The final "-" sends the text to standard output, and -layout keeps what is printed side by
  // side on one line, as the amount due and its label need.
  p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString pdfText = QString::fromUtf8(p.readAllStandardOutput());
  // The amount due is the hospital bill plus the fees: 7,940.25 + 4,500.50 = 12,440.75.
  for (const char* shown :
       {"TEST GENERAL HOSPITAL", "STATEMENT OF ACCOUNT", "DELA CRUZ ,JUAN SANTOS", "MEDICARD", "ESOPHAGOGASTRODUODENOSCOPY",
        "TOTAL HOSPITAL BILL", "7,940.25", "DR. ANA DOC1", "4,500.50", "AMOUNT DUE: 12,440.75"})
    EXPECT_TRUE(pdfText.contains(QString::fromLatin1(shown))) << shown << "\n" << pdfText.toStdString();
}
