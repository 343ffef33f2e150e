// The assessment's slip (first print and reprint) against its checked-in text
// and through PDF, two workstations' slips kept apart, and the status list's
// rules: what it lists for a search, its icons, the revocation and its
// refusals, a revocation racing a payment or another revocation.
#include "assessmentfixture.h"

#include "billing/assessmentslip.h"
#include "billing/assessmentstatus.h"
#include "core/reporthelpers.h"
#include "support/lockwaitwatch.h"
#include "platform/sql/transaction.h"
#include "requests/procedurecopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

using namespace assessmenttest;
using billing::AssessmentStatus;
using billing::StatusLine;

namespace {

// Starts from this source file's own path as the compiler recorded it, so the expected texts are
// looked up beside the sources and not in the folder the program was started from.
QString sourceDir() { return QFileInfo(QStringLiteral(__FILE__)).dir().absolutePath(); }

// An expected text that cannot be opened comes back as "(missing <path>)", so the comparison fails
// and names the path instead of comparing with an empty text.
QString expectedText(const QString& name) {
  QFile f(sourceDir() + QStringLiteral("/../fixtures/billing/") + name);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(missing %1)").arg(f.fileName());
}

// Fixed, because the print time is a slip parameter: 14:05:09 on 2 March has to come out as
// "03/02/2026 02:05:09 PM" in the first print's check below.
const QDateTime kPrinted(QDate(2026, 3, 2), QTime(14, 5, 9));

// An exam, a doctor's fee and a drug saved as assessment EY1.
billing::AssessmentResult saveThree(AssessmentDb& d) {
  requests::RequestGrid grid;
  // The three lines differ in what they leave blank. The exam has everything. The fee has an
  // amount but no price or quantity, and prints as 1 at 1500. The syringes have a price but no
  // amount: the 12.50 is taken as the amount for all 3, so the slip's unit price becomes 12.50 / 3
  // = 4.17. Tests below index the listed lines in this order.
  fillLines(grid, {{"EY", "E001", "COLONOSCOPY", "4500.00", "2", "9000.00"},
                   {"MD", "D01", "(PF) DR. RIZAL, JOSE", "", "", "1,500.00"},
                   {"PH", "SYR5", "SYRINGE 5CC", "12.50", "3", ""}});
  return billing::AssessmentSave(d.app, visitInput()).save(grid);
}

// The slip's rows sit in a table shared by the workstations and are told apart by SlipKey, so this
// reads what d's own workstation put there, in printed order.
QStringList buffer(AssessmentDb& d) {
  return rowsOf(d.ws.conn(), QStringLiteral("SELECT * FROM CLINICAL_AREA..tbEndoChargeSlip WHERE SlipKey = ? ORDER BY LineID"),
                {"ItemID", "Description", "#Quantity", "#Price", "#Amount", "UserID", "RevenueID"}, {d.app.WorkstationKey});
}

// Writes the current report to a PDF and reads its text back with pdftotext. An empty result
// stands for the tool not being installed and the callers skip on it, so they make their buffer
// and plain text checks before calling this.
QString pdfText(core::AppState& app) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty()) return QString();
  // The folder and the PDF in it are deleted when this goes out of scope, so the text has to be
  // read before the function returns.
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("slip.pdf"));
  app.Report->writePdf(pdf);
  QProcess p;
  // With "-layout" the words keep their places in the columns, and the closing "-" sends the text
  // to standard output, where it is read below.
  p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// Follows one saved assessment through the steps of a print: the rows put in the buffer, the
// parameters of the heading, the finished text and last the PDF.
TEST(AssessmentSlip, TheFirstPrintShowsTheSavedLinesUnderTheAssessmentNumber) {
  AssessmentDb d;
  const billing::AssessmentResult saved = saveThree(d);
  billing::AssessmentSlip slip;
  slip.assessmentNum = saved.assessmentNum;
  slip.patientName = visitInput().patientName();
  slip.idNum = QStringLiteral("2600007B");
  slip.doctorName = QStringLiteral("DR. JOSE RIZAL");
  // EY is the section that prints. Lines of other sections, here MD and PH, get their description
  // set between asterisks in the buffer.
  slip.lines = billing::savedSlipLines(saved.lines, QStringLiteral("EY"));
  ASSERT_TRUE(billing::printAssessmentSlip(d.app, slip, kPrinted)) << d.ws.messages.prompts().join('|').toStdString();

  // A doctor's fee prints its amount as unit price; a line saved without an
  // amount, its price as amount; another section's line is marked.
  EXPECT_EQ(buffer(d), (QStringList{"E001|COLONOSCOPY|2|4500|9000|1001|EY", "D01|** (PF) DR. RIZAL, JOSE **|1|1500|1500|1001|MD",
                                    "SYR5|** SYRINGE 5CC **|3|4.17|12.5|1001|PH"}));
  // The parameters are compared as one list, so their order and the blank ones count too: a value
  // that moved by one place would fail here.
  const QVariantList params = billing::assessmentSlipParameters(d.app, slip, kPrinted);
  EXPECT_EQ(params, (QVariantList{"ENDOSCOPY COST CENTER SLIP EY1", "DELA CRUZ, JUAN P", "", "2600007B", "SANTOS, MARIA", "",
                                  "03/02/2026 02:05:09 PM", "DR. JOSE RIZAL", "EY1", "TEST GENERAL HOSPITAL", "1 Test Street", "",
                                  "ORIGINAL COPY"}));
  const QString text = d.app.Report->toPlainText();
  EXPECT_EQ(text, expectedText(QStringLiteral("Chargeslip.assessment.expected.txt"))) << text.toStdString();

  // Kept for the end, because GTEST_SKIP leaves the test at once and would pass over whatever
  // followed it.
  const QString pdf = pdfText(d.app);
  if (pdf.isEmpty()) GTEST_SKIP() << "pdftotext is missing: install poppler-utils (scripts/setup.sh does)";
  // 10,512.50 is the slip's total: 9,000.00 for the exam, 1,500.00 for the fee and 12.50 for the
  // syringes.
  for (const char* shown : {"TEST GENERAL HOSPITAL", "ENDOSCOPY COST CENTER SLIP EY1", "DELA CRUZ, JUAN P", "COLONOSCOPY", "10,512.50",
                            "ORIGINAL COPY", "SANTOS, MARIA"})
    EXPECT_TRUE(pdf.contains(QString::fromLatin1(shown))) << shown << "\n" << pdf.toStdString();
}

// The first print's log line is one save with the slip's buffer: a buffer
// that cannot be filled leaves no line saying the slip was printed.
TEST(AssessmentSlip, ThePrintsLogLineGoesWithItsBufferOrNotAtAll) {
  AssessmentDb d;
  const billing::AssessmentResult saved = saveThree(d);
  billing::AssessmentSlip slip;
  slip.assessmentNum = saved.assessmentNum;
  slip.lines = billing::savedSlipLines(saved.lines, QStringLiteral("EY"));
  slip.printLog = billing::printLogText(visitInput());
  // The pattern picks out the print's own line, so other log lines in the table do not disturb the
  // count.
  const QString printed = QStringLiteral("SELECT LogText FROM CLINICAL_AREA..tbUserLogs WHERE LogText LIKE 'Save/Print%'");

  // The log procedure here is the working one and the buffer's procedure is the one that throws. A
  // log line could therefore be written, and its absence afterwards shows that it goes with the
  // buffer.
  sql::ProcedureRegistry failing;
  proceduretest::addServerProcedure(failing, QStringLiteral("Clinical_Area..spSaveUserLogs"));
  failing.add(QStringLiteral("CLINICAL_AREA..sp_Endo_DumpChargeSlip"),
              [](sql::Connection&, const sql::Params&) -> sql::Rows { throw sql::SqlError(QStringLiteral("buffer is full")); });
  // The connection is given the address of a local registry, so the real procedures have to be put
  // back before the test ends, and before the second print, which needs the buffer filled.
  d.ws.conn().setProcedures(&failing);
  EXPECT_THROW(billing::printAssessmentSlip(d.app, slip, kPrinted), sql::SqlError);
  d.ws.conn().setProcedures(&server::procedures());
  EXPECT_EQ(rowsOf(d.ws.conn(), printed, {"LogText"}), QStringList());

  // The same slip prints after the failure, which shows that the failed try left nothing on the
  // connection or in the buffer that stands in the way: one log line and three rows, not more.
  ASSERT_TRUE(billing::printAssessmentSlip(d.app, slip, kPrinted));
  EXPECT_EQ(rowsOf(d.ws.conn(), printed, {"LogText"}), QStringList{"Save/Print Assessment for Patient: DELA CRUZ(  ) "});
  EXPECT_EQ(buffer(d).size(), 3);
}

TEST(AssessmentSlip, TheReprintIsTheListedLinesOfTheNumberAsAReprintCopy) {
  AssessmentDb d;
  saveThree(d);
  AssessmentStatus status(d.app);
  std::vector<StatusLine> lines = status.load(QString());
  // An assertion that ends the test, since lines[1] and lines[2] are indexed below.
  ASSERT_EQ(lines.size(), 3u);
  // A line listed without a quantity, and one of zero: one unit at its amount.
  lines[1].Quantity = vb::Quantity();
  // The chosen line serves to name the assessment: the syringes are passed, yet the lines of EY1
  // all come back, as the three buffer rows below show. The fee, whose quantity was blanked above,
  // goes into the buffer with quantity 0 and keeps its amount of 1500 as unit price, with no
  // division by zero.
  const billing::AssessmentSlip slip = AssessmentStatus::reprintSlip(lines, lines[2], QStringLiteral("EY"));
  EXPECT_EQ(slip.copyLabel, "REPRINT COPY");
  ASSERT_TRUE(billing::printAssessmentSlip(d.app, slip, kPrinted));
  // The list names the lines by their price files (here only the item's
  // code); a unit price is the amount over the quantity.
  EXPECT_EQ(buffer(d),
            (QStringList{"E001|E001|2|4500|9000|1001|EY", "D01|** D01 **|0|1500|1500|1001|MD", "SYR5|** SYR5 **|3|4.17|12.5|1001|PH"}));
  const QString text = d.app.Report->toPlainText();
  EXPECT_EQ(text, expectedText(QStringLiteral("Chargeslip.reprint.expected.txt"))) << text.toStdString();
  const QString pdf = pdfText(d.app);
  if (pdf.isEmpty()) GTEST_SKIP() << "pdftotext is missing";
  EXPECT_TRUE(pdf.contains(QStringLiteral("REPRINT COPY"))) << pdf.toStdString();
}

TEST(AssessmentSlip, TwoWorkstationsSlipsStayApart) {
  AssessmentDb d;
  // A second workstation on the same database, so both slips go through the same buffer table.
  postingtest::Workstation other(d.db.info());
  billing::AssessmentSlip mine, theirs;
  mine.assessmentNum = QStringLiteral("EY1");
  mine.lines = {
      {QStringLiteral("E001"), QStringLiteral("COLONOSCOPY"), vb::Quantity::fromInt(1), vb::Money::fromInt(4500), QStringLiteral("EY")}};
  theirs.assessmentNum = QStringLiteral("EY2");
  theirs.lines = {
      {QStringLiteral("E002"), QStringLiteral("GASTROSCOPY"), vb::Quantity::fromInt(1), vb::Money::fromInt(2800), QStringLiteral("EY")}};
  ASSERT_TRUE(billing::printAssessmentSlip(d.app, mine, kPrinted));
  ASSERT_TRUE(billing::printAssessmentSlip(other.app, theirs, kPrinted));
  // The texts are read after both prints, so the first slip is looked at when the second has
  // already been printed.
  const QString a = d.app.Report->toPlainText();
  const QString b = other.app.Report->toPlainText();
  EXPECT_TRUE(a.contains(QStringLiteral("COLONOSCOPY")) && !a.contains(QStringLiteral("GASTROSCOPY"))) << a.toStdString();
  EXPECT_TRUE(b.contains(QStringLiteral("GASTROSCOPY")) && !b.contains(QStringLiteral("COLONOSCOPY"))) << b.toStdString();
}

TEST(AssessmentStatusList, ASearchListsByAdmissionNumberOrNamePrefixAndAnEmptyOneTheNewestWhole) {
  AssessmentDb d;
  saveThree(d);
  // A second patient whose admission number and name share no beginning with the first one's, so
  // each search below can match one of them alone. The backquote in the name has to be found as it
  // is stored.
  billing::AssessmentInput other = visitInput();
  other.hospNum = QStringLiteral("H200");
  other.idNum = QStringLiteral("2600009");
  other.lastName = QStringLiteral("O`BRIEN");
  requests::RequestGrid grid;
  fillLines(grid, {{"EY", "E002", "GASTROSCOPY", "2800.00", "1", "2800.00"}});
  billing::AssessmentSave(d.app, other).save(grid);
  // Pays one line of three directly in the table. That line's status becomes its receipt number,
  // OR-77, and its icon "paid", while the other two lines of EY1 stay pending.
  d.db.exec(QStringLiteral("UPDATE BILLING..tbCashAssessment SET RecordStatus = '1', ORNumber = 'OR-77' WHERE Code = 'E001'"));

  AssessmentStatus status(d.app);
  // Joins what the list shows of a line into one text, so a single comparison covers the columns,
  // the icon and the order of the rows.
  const auto names = [](const std::vector<StatusLine>& lines) {
    QStringList out;
    for (const StatusLine& l : lines)
      out << QStringList{l.PatientName,  l.Code,   l.Exam,      l.quantityText(), l.RefNum,
                         l.amountText(), l.Status, l.iconKey(), l.IDNum,          l.RevenueId}
                 .join('|');
    return out;
  };
  // The newest assessment comes first, EY2 before EY1, and within one assessment the lines keep
  // the order in which they were saved.
  const QStringList all = names(status.load(QString()));
  EXPECT_EQ(all, (QStringList{"O`BRIEN, JUAN P|E002|E002|1|EY2|2,800.00|PENDING|pending|2600009|EY",
                              "DELA CRUZ, JUAN P|E001|E001|2|EY1|9,000.00|OR-77|paid|2600007B|EY",
                              "DELA CRUZ, JUAN P|D01|D01|1|EY1|1,500.00|PENDING|pending|2600007B|MD",
                              "DELA CRUZ, JUAN P|SYR5|SYR5|3|EY1|12.50|PENDING|pending|2600007B|PH"}));
  // Row 0 is the second patient's line and rows 1 to 3 are the first patient's, so the searches
  // are checked against slices of the full list.
  EXPECT_EQ(names(status.load(QStringLiteral("2600009"))), all.mid(0, 1));
  EXPECT_EQ(names(status.load(QStringLiteral("DELA"))), all.mid(1));
  EXPECT_EQ(names(status.load(QStringLiteral("O`B"))), all.mid(0, 1));
  // A search that finds nothing gives an empty list. It does not fall back to the newest
  // assessments, as an empty search does.
  EXPECT_TRUE(status.load(QStringLiteral("ZZZ")).empty());
}

TEST(AssessmentStatusList, IconsAndTheRevocationsRefusals) {
  // R and X both show as revoked and 1 as paid. An empty status and one the list has no icon for,
  // such as P, show as pending.
  const struct {
    const char* recordStatus;
    const char* icon;
  } icons[] = {{"R", "revoke"}, {"X", "revoke"}, {"1", "paid"}, {"", "pending"}, {"P", "pending"}};
  for (const auto& c : icons) EXPECT_EQ(billing::statusIconKey(QString::fromLatin1(c.recordStatus)), c.icon) << c.recordStatus;
  // The refusal is judged from the status text as listed. A receipt number in capitals counts as
  // paid, also behind "NO. ", while the lower-case "or-55" does not. An empty answer means the
  // revocation may go on.
  const struct {
    const char* status;
    QString refusal;
  } refusals[] = {{"OR-55001", billing::alreadyPaidText()},
                  {"NO. OR123", billing::alreadyPaidText()},
                  {"PAID", billing::alreadyPaidText()},
                  {"REVOKED", billing::alreadyRevokedText()},
                  {"or-55", QString()},
                  {"PENDING", QString()},
                  {"", QString()}};
  for (const auto& c : refusals) EXPECT_EQ(billing::revokeRefusal(QString::fromLatin1(c.status)), c.refusal) << c.status;

  // The reprint of a slip with a revoked ("R") line is refused; "X" is not.
  std::vector<StatusLine> lines(2);
  // The blank after the number is on purpose: the two lines still belong to one slip. The refusal
  // is asked for through lines[1], which has no status, so it can only come from the other line,
  // whose " R" also counts with its blank.
  lines[0].RefNum = QStringLiteral("EY5 ");
  lines[1].RefNum = QStringLiteral("EY5");
  lines[0].RecordStatus = QStringLiteral("X");
  EXPECT_EQ(AssessmentStatus::reprintRefusal(lines, lines[1]), QString());
  lines[0].RecordStatus = QStringLiteral(" R");
  EXPECT_EQ(AssessmentStatus::reprintRefusal(lines, lines[1]), billing::slipRevokedText());
}

TEST(AssessmentStatusList, RevocationTouchesOnlyAnAssessmentWithNoPaidOrRevokedLine) {
  AssessmentDb d;
  saveThree(d);
  AssessmentStatus status(d.app);
  // Read before the payment below, so these lines still say pending when revoke is called. It has
  // to judge the rows in the database, not the copy on the screen.
  std::vector<StatusLine> lines = status.load(QString());
  // The cashier took one line after the list was read.
  d.db.exec(QStringLiteral("UPDATE BILLING..tbCashAssessment SET RecordStatus = '1', ORNumber = 'OR-9' WHERE Code = 'SYR5'"));
  // lines[0] is the exam, which nobody paid. It is refused because another line of the same
  // assessment, the syringes, was paid, and the rows show that no line was changed.
  EXPECT_EQ(status.revoke(lines[0]), billing::alreadyPaidText());
  EXPECT_EQ(rowsOf(d.ws.conn(), QStringLiteral("SELECT RecordStatus FROM BILLING..tbCashAssessment ORDER BY AssessID"), {"RecordStatus"}),
            (QStringList{"", "", "1"}));
  // Makes the three lines pending again, so the next revocation meets an open assessment. Asked
  // for through lines[1], it marks all three.
  d.db.exec(QStringLiteral("UPDATE BILLING..tbCashAssessment SET RecordStatus = '', ORNumber = NULL"));
  EXPECT_EQ(status.revoke(lines[1]), billing::revokedText());
  EXPECT_EQ(rowsOf(d.ws.conn(), QStringLiteral("SELECT RecordStatus FROM BILLING..tbCashAssessment ORDER BY AssessID"), {"RecordStatus"}),
            (QStringList{"R", "R", "R"}));
  EXPECT_EQ(status.revoke(lines[2]), billing::alreadyRevokedText()) << "another line of a revoked assessment, still pending on screen";
}

TEST(AssessmentStatusList, ARevocationAndAPaymentOfOneAssessmentAtOnceOneWins) {
  // Which thread gets to the lines first is left to chance, so the race is run five times, each on
  // a fresh database.
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    AssessmentDb d;
    saveThree(d);
    const std::vector<StatusLine> lines = AssessmentStatus(d.app).load(QString());
    QString said;
    // Starts at -1 so that a payment that never ran cannot pass for one that found no line to pay,
    // which gives 0.
    int paid = -1;
    // Each workstation on its own connection, in its own thread.
    std::thread revoke([&] {
      postingtest::Workstation clerk(d.db.info());
      said = AssessmentStatus(clerk.app).revoke(lines[0]);
    });
    std::thread pay([&] {
      postingtest::Workstation cashier(d.db.info());
      sql::Transaction tx(cashier.conn());
      // Pays the lines that are still open and returns how many there were. COALESCE is needed
      // because NOT IN is not true for NULL, and a line with no status would be left unpaid.
      paid =
          cashier.conn().execute(QStringLiteral("UPDATE BILLING..tbCashAssessment SET RecordStatus = '1', ORNumber = 'OR-1'"
                                                " WHERE RefNum = 'EY1' AND COALESCE(RecordStatus, '') NOT IN ('1', 'R', 'X')"));
      tx.commit();
    });
    // said and paid are written by the threads without a lock, so both threads must be joined
    // before either value is read.
    revoke.join();
    pay.join();
    const QStringList states =
        rowsOf(d.ws.conn(), QStringLiteral("SELECT RecordStatus FROM BILLING..tbCashAssessment ORDER BY AssessID"), {"RecordStatus"});
    // There are two lawful ends. If the revocation came first, three lines are revoked and the
    // payment found 0. If the payment came first, it took 3 and the revocation was refused. A mix
    // of R and 1 fails either way.
    if (said == billing::revokedText()) {
      EXPECT_EQ(states, (QStringList{"R", "R", "R"}));
      EXPECT_EQ(paid, 0);
    } else {
      EXPECT_EQ(said, billing::alreadyPaidText());
      EXPECT_EQ(states, (QStringList{"1", "1", "1"}));
      EXPECT_EQ(paid, 3);
    }
  }
}

// Two workstations revoke one assessment, or a cashier pays one of its lines
// while it is revoked. The first holds the assessment (its transaction still
// open) while the second asks: the second waits for it and is refused for
// what the first did, nothing half done. Written so on PostgreSQL's READ
// COMMITTED too, where a statement that judged the lines before the first
// committed would revoke the lines the cashier did not take.
TEST(AssessmentStatusList, WhileOneWorkstationHoldsTheAssessmentAnotherIsRefusedForWhatItDid) {
  enum First { Revokes, PaysOneLine };
  // said is what the second workstation must be told, and states are the three lines afterwards in
  // saved order. In the payment case the two unpaid lines must stay untouched, not become R.
  const struct {
    const char* name;
    First first;
    QString said;
    QStringList states;
  } cases[] = {{"two revocations", Revokes, billing::alreadyRevokedText(), {"R", "R", "R"}},
               {"a payment of one line", PaysOneLine, billing::alreadyPaidText(), {"", "", "1"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AssessmentDb d;
    saveThree(d);
    const std::vector<StatusLine> lines = AssessmentStatus(d.app).load(QString());
    ASSERT_EQ(lines.size(), 3u);
    postingtest::Workstation first(d.db.info());
    QString said;
    // Declared outside the block because the second thread uses it, so it has to outlive that
    // thread.
    testsupport::LockWaitWatch watch;
    {
      // Opened before the first workstation's change so that its locks last until the commit
      // below. Without it the change would be committed at once and the second would have nothing
      // to wait for.
      sql::Transaction held(first.conn());
      if (c.first == Revokes)
        EXPECT_EQ(AssessmentStatus(first.app).revoke(lines[0]), billing::revokedText());
      else
        EXPECT_EQ(first.conn().execute(QStringLiteral("UPDATE BILLING..tbCashAssessment SET RecordStatus = '1', ORNumber = 'OR-5'"
                                                      " WHERE Code = 'SYR5'")),
                  1);
      // The second asks through lines[1], the fee, which in the payment case is not the line that
      // was paid. It must still wait, because the assessment is judged as a whole.
      std::thread second([&] {
        postingtest::Workstation other(d.db.info());
        const auto watching = watch.watching(other.conn());
        said = AssessmentStatus(other.app).revoke(lines[1]);
      });
      // Checked while the transaction is still open, since after the commit there is no wait to
      // see. It must not become an ASSERT: leaving here would destroy a thread that was not
      // joined, which ends the whole program.
      EXPECT_TRUE(watch.seenWaiting(first.conn())) << "the second never waited on the held lines";
      // The commit has to come before the join. The second thread is waiting for these locks, so
      // joining it first would never return.
      held.commit();
      second.join();
    }
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(rowsOf(d.ws.conn(), QStringLiteral("SELECT RecordStatus FROM BILLING..tbCashAssessment ORDER BY AssessID"), {"RecordStatus"}),
              c.states);
  }
}
