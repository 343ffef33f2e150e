// The cost-center slip of a receivable charge: the workstation's buffer rows
// (a fee and an empty price print the amount, an empty quantity 1), one audit
// line per printed row, the report's nine parameters and its text, and two
// workstations' slips kept apart.
#include "requests/posting_fixture.h"

#include "core/reporthelpers.h"
#include "platform/reports/report.h"
#include "platform/vb/runtime.h"
#include "receivables/receivableslip.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace postingtest;
using requests::Screen;

namespace {

// Taken from the path the compiler recorded for this source, so the reports are found only where
// that source tree still exists at run time.
QString sourceDir() { return QFileInfo(QStringLiteral(__FILE__)).dir().absolutePath(); }

// A directory already set in the environment wins. Otherwise the value is set for the whole
// process and is not restored, so later tests in the same run see it too.
void useTreeReports() {
  if (qEnvironmentVariableIsEmpty("ENDO_REPORTS_DIR"))
    qputenv("ENDO_REPORTS_DIR", QDir(sourceDir() + QStringLiteral("/../../reports")).absolutePath().toUtf8());
}

// Both tests print with this one header, so the patient's name cannot tell two slips apart; only
// the reference and the items can.
receivables::ReceivableSlipHeader header() {
  receivables::ReceivableSlipHeader h;
  h.lastName = QStringLiteral("DELA CRUZ");
  h.firstName = QStringLiteral("JUAN");
  h.middleName = QStringLiteral("P");
  h.company = QStringLiteral("MEDICARD PHILIPPINES");
  h.idNum = QStringLiteral("2600007");
  h.doctorName = QStringLiteral("DR. JOSE RIZAL");
  h.nursingRemarks = QStringLiteral("LATE CHARGE");
  return h;
}

// The database comes from the base class, which is built before the members, so db.info() is ready
// when the workstation connects.
struct Slip : PostingDb {
  Workstation ws{db.info()};
  requests::RequestGrid grid;

  // The amounts add up to 6,500.00 + 2,000.00 + 25.00 = 8,525.00, the total looked for in the
  // printed text.
  Slip() {
    useTreeReports();
    // A fee whose price cell holds a stale number, a supply without a price,
    // an exam without a quantity.
    fillGrid(grid, Screen::Receivable,
             {{"EY", "EY001", "UPPER GI ENDOSCOPY", "6,500.00", "", "6,500.00"},
              {"MD", "DR01", "DOCTOR'S FEE", "999.00", "1", "2,000.00"},
              {"PH", "SYR5", "SYRINGE 5CC", "", "2", "25.00", "PH01"}});
  }
  // Writes the lines to the database and returns the result that Print_ChargeSlip needs, so it has
  // to run before any printing.
  requests::PostingResult post() { return requests::RequestPosting(ws.app, receivablePostingInput()).post(grid); }
  QStringList buffer(const QString& key) {
    return rowsOf(ws.conn(), QStringLiteral("SELECT * FROM CLINICAL_AREA..tbEndoChargeSlip WHERE SlipKey = ? ORDER BY LineID"),
                  {"ItemID", "Description", "#Quantity", "#Price", "#Amount", "UserID", "RevenueID"}, {key});
  }
  // Filtered by text, not by workstation: it returns the print entries of the whole database and
  // leaves out other log entries.
  QStringList printAudit() {
    return rowsOf(ws.conn(),
                  QStringLiteral("SELECT LogText FROM CLINICAL_AREA..tbUserLogs WHERE LogText LIKE 'Save / Print%' ORDER BY LogID"),
                  {"LogText"});
  }
};

}  // namespace

TEST(ReceivableSlip, ListsThePostedLinesWithAnAuditLinePerRowUnderTheNumberedCostCenterTitle) {
  Slip s;
  const requests::PostingResult r = s.post();
  ASSERT_TRUE(receivables::Print_ChargeSlip(s.ws.app, receivablePostingInput(), r, header()))
      << s.ws.messages.prompts().join(QLatin1Char('|')).toStdString();

  // The fee shows 2000 as its price, not the stale 999.00. The supply has no price in the grid and
  // gets 12.5, which times its quantity of 2 gives the amount of 25. The exam's empty quantity
  // becomes 1.
  EXPECT_EQ(s.buffer(s.ws.app.WorkstationKey),
            QStringList({"EY001|UPPER GI ENDOSCOPY|1|6500|6500|1001|EY", "DR01|DOCTOR'S FEE|1|2000|2000|1001|MD",
                         "SYR5|SYRINGE 5CC|2|12.5|25|1001|PH"}));
  EXPECT_EQ(s.printAudit(), QStringList({"Save / Print Charges for Patient: DELA CRUZ,JUAN ( C1234Y - EY001 ) ",
                                         "Save / Print Charges for Patient: DELA CRUZ,JUAN ( C1234Y - DR01 ) ",
                                         "Save / Print Charges for Patient: DELA CRUZ,JUAN ( C1234Y - SYR5 ) "}));

  // A fixed time keeps the expected list repeatable; the slip printed above was not given it, so
  // its own date is not checked.
  const QDateTime at(QDate(2026, 3, 2), QTime(14, 5, 9));
  const QVariantList params = receivables::receivableSlipParameters(s.ws.app, header(), r.reference, at);
  // The order counts, as the list is compared position by position. SANTOS, MARIA is not in the
  // header, unlike the patient and the doctor.
  EXPECT_EQ(params, QVariantList({"Endoscopy Cost Center Slip C1234Y", "DELA CRUZ, JUAN P", "MEDICARD PHILIPPINES", "2600007",
                                  "SANTOS, MARIA", "LATE CHARGE", vb::CStr(QVariant(at)), "DR. JOSE RIZAL", "C1234Y"}));

  ASSERT_TRUE(s.ws.app.Report);
  const QString text = s.ws.app.Report->toPlainText();
  for (const char* shown : {"TEST GENERAL HOSPITAL", "Endoscopy Cost Center Slip C1234Y", "DELA CRUZ, JUAN P", "MEDICARD PHILIPPINES",
                            "2600007", "DR. JOSE RIZAL", "LATE CHARGE", "UPPER GI ENDOSCOPY", "SYRINGE 5CC", "8,525.00", "SANTOS, MARIA"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\n" << text.toStdString();
}

// Both workstations share one database. Both charges are posted before either slip is printed, and
// the texts are read after both prints, so rows leaking from one slip to the other would show.
TEST(ReceivableSlip, TwoWorkstationsSlipsStayApart) {
  Slip s;
  Workstation other(s.db.info());
  requests::RequestGrid otherGrid;
  fillGrid(otherGrid, Screen::Receivable, {{"EY", "EY009", "ERCP", "9,000.00", "1", "9,000.00"}});
  const requests::PostingResult mine = s.post();
  // Posted second, so it takes the next reference: C1235Y after C1234Y.
  const requests::PostingResult theirs = requests::RequestPosting(other.app, receivablePostingInput()).post(otherGrid);
  ASSERT_TRUE(receivables::Print_ChargeSlip(s.ws.app, receivablePostingInput(), mine, header()));
  ASSERT_TRUE(receivables::Print_ChargeSlip(other.app, receivablePostingInput(), theirs, header()));
  const QString a = s.ws.app.Report->toPlainText();
  const QString b = other.app.Report->toPlainText();
  // The absence of the other's item matters as much as the presence of its own: a slip listing
  // both workstations' rows would pass the first two conditions.
  EXPECT_TRUE(a.contains(QStringLiteral("C1234Y")) && a.contains(QStringLiteral("SYRINGE")) && !a.contains(QStringLiteral("ERCP")))
      << a.toStdString();
  EXPECT_TRUE(b.contains(QStringLiteral("C1235Y")) && b.contains(QStringLiteral("ERCP")) && !b.contains(QStringLiteral("SYRINGE")))
      << b.toStdString();
}
