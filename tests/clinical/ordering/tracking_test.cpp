// The sent requests of a stay in their three lists, a cancellation's
// outcomes, and the laboratory request form printed again with the marks of
// the request printed.
#include "orderingfixture.h"

#include "clinical/ordering/labrequestform.h"
#include "clinical/ordering/ordersave.h"
#include "clinical/ordering/requesttracking.h"
#include "platform/reports/report.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ordering;
using orderingtest::countOf;

namespace {

// Checks how the log book lines of stay 2600001 are sorted into the pending, processed and result
// lists, what cancelling a pending row writes, and what the laboratory request form says of a
// line. The tracking tests insert lines straight into the tables or save an order, load the lists,
// then compare the grids, the database and the report. Database, station, scripted approval and
// tracker belong to one fixture, so a test scripts an answer before the call that asks for it, and
// loads again before the grids can show a changed line. The inserted lines count their request
// times from this moment.
const QDateTime kAsked(QDate(2026, 3, 4), QTime(9, 15, 30));

// The order of the members matters: the station is built from the database's connection details
// and the tracker from the station's application, so neither can be declared above what it uses.
struct TrackingTest : ::testing::Test {
  orderingtest::OrderingDb fixture;
  orderingtest::Station nurse{fixture.db.info()};
  charttest::ScriptedApproval approval;
  RequestTracking tracking{nurse.app};
  chart::ClinicalContext ctx = orderingtest::admissionContext();
  sql::Connection& c() { return fixture.db.conn(); }
  // Adds one log book line whose request number and time both come from the minutes: 3 gives R3,
  // asked at 09:18:30. Two lines of one test therefore need different minutes to stay distinct.
  // The result's author is filled in only when a result date is given, and the marks are fixed at
  // not STAT, '0' and '0'.
  void line(const char* dept, const char* code, const char* description, int minutes, const QVariant& status,
            const QVariant& result = QVariant(), const char* id = "2600001") {
    c().execute(
        QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity,"
                       " RequestNum, RequestBy, RequestDate, RecordStatus, ResultDate, ResultBy, StatFlag, TransplantID, DialysisID)"
                       " VALUES ('H1', ?, 'I', ?, ?, ?, 1, ?, 'NURSE', ?, ?, ?, ?, 'N', '0', '0')"),
        {QLatin1String(id), QLatin1String(dept), QLatin1String(code), QLatin1String(description), QStringLiteral("R%1").arg(minutes),
         kAsked.addSecs(60 * minutes), status, result, result.isNull() ? QVariant() : QVariant(QStringLiteral("MEDTECH"))});
  }
  // Reads from row 1 because row 0 is the heading. A list that found nothing still has one blank
  // row, so it comes back as a single empty string, not as an empty list.
  QStringList column(int which, int col) {
    QStringList out;
    for (int r = 1; r < tracking.grid(which).Rows(); ++r) out << tracking.grid(which).TextMatrix(r, col);
    return out;
  }
  void load() { tracking.Load_ProcessedRequests(QStringLiteral("2600001"), 13000); }
};

}  // namespace

TEST_F(TrackingTest, ThreeListsOfTheStay) {
  load();
  // An empty list is refused to clicks but keeps two rows, the heading and a blank one, so the row
  // count alone can't tell it from a list with one request.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(tracking.enabled(i)) << i;
    EXPECT_EQ(tracking.grid(i).Rows(), 2);
    EXPECT_TRUE(tracking.grid(i).TextMatrix(1, track::DESCRIPTION).isEmpty());
  }
  // One line for each way of sorting: no status is pending, X and 1 are processed, and a result
  // date puts FBS in the results as well. LIPID, with status R, and CULTURE, which belongs to
  // another stay, must appear in none of the lists.
  line("LB", "L1", "CBC", 0, QVariant());
  line("XR", "12", "CHEST PA", 1, QStringLiteral("X"));
  line("US", "U1", "WHOLE ABDOMEN", 2, QStringLiteral("1"));
  line("LB", "L2", "FBS", 3, QStringLiteral("X"), kAsked.addSecs(7200));
  line("LB", "L4", "LIPID", 4, QStringLiteral("R"));
  line("LB", "L5", "CULTURE", 5, QVariant(), QVariant(), "2600101B");
  load();
  EXPECT_EQ(column(track::Pending, track::DESCRIPTION), QStringList{"CBC"});
  // FBS stands here and among the results too: having a result does not take a line off the
  // processed list.
  EXPECT_EQ(column(track::Processed, track::DESCRIPTION), (QStringList{"CHEST PA", "WHOLE ABDOMEN", "FBS"}));
  EXPECT_EQ(column(track::Results, track::DESCRIPTION), QStringList{"FBS"});
  EXPECT_EQ(column(track::Results, 10), QStringList{"MEDTECH"});
  // A list that finds rows opens to clicks again.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(tracking.enabled(i)) << i;
  EXPECT_EQ(column(track::Pending, track::DEPT), QStringList{"LB"});
  EXPECT_EQ(column(track::Pending, track::CODE), QStringList{"L1"});
  // Takes a pending row and gives back the full time, seconds included. The form's lookup later
  // finds a line by this value, so a time cut to the minute would no longer match.
  EXPECT_EQ(tracking.requestedAt(1), kAsked);
  EXPECT_TRUE(tracking.isLaboratory(1));
}

TEST_F(TrackingTest, ARowShowsItsRequestsDatesAndQuantityAsReadAndAReloadIsOneStepAList) {
  // A processed line with its result at midnight, one awaiting its result,
  // and a quantity of three.
  c().execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity,"
                             " RequestNum, RequestBy, RequestDate, RecordStatus, processdate, processby, ResultDate, ResultBy)"
                             " VALUES ('H1', '2600001', 'I', 'LB', 'L2', 'FBS', 3, 'R1', 'NURSE', ?, 'X', ?, 'CLERK', ?, 'MEDTECH'),"
                             " ('H1', '2600001', 'I', 'XR', '12', 'CHEST PA', 1, 'R2', 'NURSE', ?, 'X', NULL, NULL, NULL, NULL)"),
              {kAsked, kAsked.addSecs(3600), QDateTime(QDate(2026, 3, 5), QTime(0, 0)), kAsked.addSecs(60)});
  // Minutes 10 to 159, enough rows that filling the list one at a time would show clearly in the
  // signal counts below.
  for (int i = 0; i < 150; ++i) line("LB", "L1", "CBC", 10 + i, QVariant());
  std::vector<int> meter;
  tracking.Load_ProcessedRequests(QStringLiteral("2600001"), 13000, [&](int percent) { meter.push_back(percent); });
  // The texts are compared from the quantity column on, leaving out the columns before it. A time
  // of day is shown for the request and the processing, an hour apart at 09:15:30 and 10:15:30,
  // while a result at midnight shows its date alone. Missing values must come out blank.
  const struct {
    const char* what;
    int row;
    QStringList shown;  // quantity to result by
  } cases[] = {
      {"processed, result at midnight", 1,
       {"3", "LB", "03/04/2026 09:15:30 AM", "L2", "NURSE", "03/04/2026 10:15:30 AM", "CLERK", "03/05/2026", "MEDTECH"}},
      {"processed without a date or result", 2, {"1", "XR", "03/04/2026 09:16:30 AM", "12", "NURSE", "", "", "", ""}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(tracking.grid(track::Processed).rowTexts(k.row).mid(track::QTY), k.shown);
  }
  // The heading and 150 lines.
  EXPECT_EQ(tracking.grid(track::Pending).Rows(), 151);
  // Three lists make three steps, in whole percents: 100/3 is 33, 200/3 is 66, and the last
  // reaches 100.
  EXPECT_EQ(meter, (std::vector<int>{33, 66, 100})) << "the meter moves a list at a time";

  // Read again, the long list comes back as one insertion, never a row at a time.
  QSignalSpy inserted(&tracking.grid(track::Pending), &QAbstractItemModel::rowsInserted);
  // Both spies are made after the first load, so they count the signals of the reload alone.
  QSignalSpy changed(&tracking.grid(track::Pending), &QAbstractItemModel::dataChanged);
  load();
  EXPECT_EQ(tracking.grid(track::Pending).Rows(), 151);
  EXPECT_EQ(inserted.count(), 1);
  // A small upper bound, not an exact count: a few changes around the insertion are allowed, but
  // 150 rows written singly would go far past it.
  EXPECT_LE(changed.count(), 2);
  // The last row is the line added with i = 149, that is 10 + 149 = 159 minutes after the first,
  // at 11:54:30. Rows and stored requests must stay in step up to the end of the list.
  EXPECT_EQ(tracking.request(track::Pending, 150)->requested, kAsked.addSecs(60 * 159));
}

// Walks one pending list through the outcomes without reloading it in between. The rows keep their
// places while the database changes underneath, which is what lets the later steps try to cancel a
// line that is no longer pending.
TEST_F(TrackingTest, CancellationOutcomes) {
  line("LB", "L1", "CBC", 0, QVariant());
  line("XR", "12", "CHEST PA", 1, QVariant());
  // The matching entry in the communication file: R0 is the number that line() gives for minute 0,
  // so a cancellation of the CBC has to find and mark this row as well.
  c().execute(QStringLiteral(
      "INSERT INTO STATION..tbNurseCommunicationFile (IdNum, ItemID, RequestNum, RecordStatus) VALUES ('2600001', 'L1', 'R0', NULL)"));
  load();
  // A status of NULL is read as a dash, so that an untouched line can be compared as text.
  const QString status = QStringLiteral("SELECT COALESCE(RecordStatus, '-') AS S FROM STATION..tbNurseLogBook WHERE ItemID = ?");
  const auto statusOf = [&](const char* item) { return c().first(status, {QLatin1String(item)})->text(QStringLiteral("S")); };

  // No: nothing changes, the lists are read again by the screen.
  nurse.messages.answer(vb::vbNo);
  EXPECT_EQ(tracking.cancel(1, ctx, approval), CancelOutcome::NotAsked);
  EXPECT_EQ(nurse.messages.last().prompt, kCancelQuestion);
  // The question comes before the approval: after a No, nobody has been asked to approve.
  EXPECT_EQ(approval.asked, 0);
  // No approval: nothing written.
  nurse.messages.answer(vb::vbYes);
  approval.answer(QString());
  // The nurse said Yes, but no approver's name came back, so the line must keep its empty status.
  EXPECT_EQ(tracking.cancel(1, ctx, approval), CancelOutcome::NotApproved);
  EXPECT_EQ(statusOf("L1"), QStringLiteral("-"));

  nurse.messages.answer(vb::vbYes);
  approval.answer(QStringLiteral("NURSE"));
  // Success marks the log book line R, stores the approver's name in processby and marks the
  // communication entry too. The x-ray in row 2 must stay as it was.
  EXPECT_EQ(tracking.cancel(1, ctx, approval), CancelOutcome::Cancelled);
  EXPECT_EQ(statusOf("L1"), QStringLiteral("R"));
  EXPECT_EQ(
      c().first(QStringLiteral("SELECT processby FROM STATION..tbNurseLogBook WHERE ItemID = 'L1'"))->text(QStringLiteral("processby")),
      QStringLiteral("NURSE"));
  EXPECT_EQ(countOf(c(), QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseCommunicationFile WHERE RecordStatus = 'R'")), 1);
  EXPECT_EQ(statusOf("12"), QStringLiteral("-"));

  // The department took the x-ray after the list was read: told, unchanged.
  c().execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = 'X' WHERE ItemID = '12'"));
  nurse.messages.answer(vb::vbYes);
  approval.answer(QStringLiteral("NURSE"));
  // Row 2 still looks pending on the grid, since the list was not read again. The outcome must
  // therefore come from the status in the database, and the department's X must survive.
  EXPECT_EQ(tracking.cancel(2, ctx, approval), CancelOutcome::NotPending);
  EXPECT_EQ(nurse.messages.last().prompt, kNoLongerPending);
  EXPECT_EQ(statusOf("12"), QStringLiteral("X"));
  // Nor is the cancelled one cancelled again.
  nurse.messages.answer(vb::vbYes);
  approval.answer(QStringLiteral("NURSE"));
  // Row 1 is also still on the grid, although its line already carries R.
  EXPECT_EQ(tracking.cancel(1, ctx, approval), CancelOutcome::NotPending);
  // Shows that the scripted answers were really asked for; an unused one would mean that a step
  // ended before its question.
  EXPECT_TRUE(nurse.messages.allAnswersUsed());

  // After a reload the list holds neither.
  load();
  // The CBC is now R and the x-ray X, so no pending line is left and the list closes to clicks.
  EXPECT_FALSE(tracking.enabled(track::Pending));
}

TEST(OrdersGridRows, AnOrderShownIsOneChangeOfItsRow) {
  OrdersGrid grid;
  grid.layout(13000);
  Order first;
  first.dept = QStringLiteral("LB");
  first.code = QStringLiteral("L1");
  first.description = QStringLiteral("CBC");
  first.quantity = vb::Quantity::fromInt(2);
  first.amount = vb::Money::fromInt(1250);
  first.section = QStringLiteral("HE");
  first.stat = QStringLiteral("N");
  first.remarks = QStringLiteral("fasting");
  // Attached after the layout, so the changes made by setting up the grid are not counted.
  QSignalSpy changed(&grid.model(), &QAbstractItemModel::dataChanged);
  // The first order lands in row 1, under the heading.
  ASSERT_EQ(grid.write(first), 1);
  // Asserted, not just expected, because the next lines read the first signal's arguments.
  ASSERT_EQ(changed.count(), 1) << "one change for the row, not one per cell";
  // The signal's first two arguments are the corners of the changed area. They must span the
  // columns from department to remarks, so that a view repaints the whole row at once.
  EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().column(), col::DEPT);
  EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().column(), col::REMARKS);
  // The first column stays blank, and the amount is shown as money: 1250 becomes 1,250.00.
  EXPECT_EQ(grid.model().rowTexts(1), (QStringList{QString(), "LB", "L1", "CBC", "2", "1,250.00", "HE", "N", "fasting"}));
}

TEST_F(TrackingTest, TheLabFormCarriesTheMarksOfTheRequestPrinted) {
  nurse.app.Address1 = QStringLiteral("1 Test Street");
  nurse.app.PhoneNum = QStringLiteral("555-0101");
  // A STAT blood count for a transplant patient on pre-dialysis, then a
  // routine sugar after the marks were cleared.
  c().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET TransplantID = '1', DialysisID = '1' WHERE IdNum = '2600001'"));
  charttest::ScriptedApproval yes;
  OrdersGrid grid;
  grid.layout(13000);
  Order cbc;
  cbc.dept = QStringLiteral("LB");
  cbc.code = QStringLiteral("L1");
  cbc.description = QStringLiteral("Cbc with platelet count");
  cbc.section = QStringLiteral("HE");
  cbc.stat = QStringLiteral("Y");
  cbc.remarks = QStringLiteral("STAT");
  grid.write(cbc);
  yes.answer(QStringLiteral("NURSE"));
  // Saved while the stay still has both marks. They are cleared right after, so a form that read
  // the stay instead of the line would print the wrong ones.
  ASSERT_EQ(OrderSave(nurse.app, yes).cmdSave_Click(grid, ctx), SaveOutcome::Saved);
  c().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET TransplantID = '0', DialysisID = '0' WHERE IdNum = '2600001'"));
  // The second request gets '0' for both marks from line(), and N as its STAT flag.
  line("LB", "L2", "FBS", 60, QVariant());
  load();
  // The heading and the two requests, so the CBC is in row 1 or row 2.
  ASSERT_EQ(tracking.grid(track::Pending).Rows(), 3);

  // Finds the line again by stay, exam code and request time, as taken from the grid. A failed
  // lookup returns an empty list, so the size check that follows stops the test before anything is
  // indexed.
  const auto params = [&](int row) {
    const auto found = findLabRequest(nurse.app, QStringLiteral("2600001"), tracking.grid(track::Pending).TextMatrix(row, track::CODE),
                                      tracking.requestedAt(row));
    EXPECT_TRUE(found);
    return found ? labRequestFormParameters(nurse.app, ctx, *found) : QVariantList();
  };
  // The rows by their exam: the sugar was asked earlier in the day.
  const ui::FlexGridModel& pending = tracking.grid(track::Pending);
  const int cbcRow = pending.TextMatrix(1, track::CODE) == QLatin1String("L1") ? 1 : 2;
  const QVariantList first = params(cbcRow);
  ASSERT_EQ(first.size(), 18);
  const QStringList expected{"1 Test Street",
                             "555-0101",
                             "H1",
                             "2600001",
                             "DELA CRUZ ,JUAN SANTOS",
                             "68",
                             "M",
                             "301",
                             "PRIVATE 301",
                             "",
                             "",
                             "STAT",
                             "Transplant",
                             "Pre-Dialysis",
                             "DOC1, ANA",
                             "IN-PATIENT",
                             "",
                             "KS"};
  // Parameter 16 is left out because it holds the request number, which the save assigns and the
  // test can't know beforehand. It is only checked for not being empty, then looked for on the
  // printed form.
  for (int i = 0; i < 18; ++i) {
    if (i != 16) {
      EXPECT_EQ(first[i].toString(), expected[i]) << "parameter " << i;
    }
  }
  const QString request = first[16].toString();
  EXPECT_FALSE(request.isEmpty());
  // The later request's own marks, not the last ones asked.
  const QVariantList second = params(3 - cbcRow);
  EXPECT_EQ(second[11].toString(), QStringLiteral("ROUTINE"));
  EXPECT_EQ(second[12].toString(), QStringLiteral("Non_Transplant"));
  EXPECT_EQ(second[13].toString(), QStringLiteral("None"));

  // The printed form, as text and as PDF.
  const auto found = findLabRequest(nurse.app, QStringLiteral("2600001"), QStringLiteral("L1"), tracking.requestedAt(cbcRow));
  ASSERT_TRUE(found);
  nurse.app.HospitalName = QStringLiteral("TEST GENERAL HOSPITAL");
  ASSERT_TRUE(Print_LabRequestForm(nurse.app, ctx, *found));
  const QString text = nurse.app.Report->toPlainText();
  for (const QString& s :
       QStringList{QStringLiteral("LABORATORY REQUEST FORM"), QStringLiteral("TEST GENERAL HOSPITAL"),
                   QString(QStringLiteral("Request No.: ") + request), QStringLiteral("STAT"), QStringLiteral("IN-PATIENT"),
                   QStringLiteral("Transplant: Transplant"), QStringLiteral("Dialysis: Pre-Dialysis"),
                   QStringLiteral("Cbc with platelet count"), QStringLiteral("DOC1, ANA"), QStringLiteral("Room: 301")})
    EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
  // The sugar is pending for the same stay, yet the form must carry just the exam it was printed
  // for.
  EXPECT_FALSE(text.contains(QStringLiteral("FBS")));

  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  // Skipping leaves the test at this point, so the checks that need no outside tool have to come
  // before it.
  if (tool.isEmpty()) GTEST_SKIP() << "pdftotext is missing: install poppler-utils (scripts/setup.sh does)";
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
  nurse.app.Report->writePdf(pdf);
  QProcess p;
  // The lone dash sends the text to standard output, and -layout keeps words printed side by side
  // on one line.
  p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // Waits for the tool to end before its output is read; a tool that fails to start or takes over
  // 20 seconds fails here.
  ASSERT_TRUE(p.waitForFinished(20000));
  const QString printed = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(printed.contains(QStringLiteral("LABORATORY REQUEST FORM")));
  EXPECT_TRUE(printed.contains(QStringLiteral("Cbc with platelet count")));
  EXPECT_TRUE(printed.contains(QStringLiteral("Pre-Dialysis")));
}

TEST_F(TrackingTest, ALineWithoutMarksPrintsTheStaysOwn) {
  // Lines the ward's append writes, and lines older than the marks, have
  // none: the form tells the stay's state, never blanks.
  const struct {
    const char* what;
    // Each mark falls back by itself. In the third case the line has its own transplant mark but
    // no dialysis mark, so the form takes Transplant from the line and Pre-Dialysis from the stay,
    // even though the stay's transplant mark says 0.
    QVariant lineTransplant, lineDialysis, stayTransplant, stayDialysis;
    const char* transplant;
    const char* dialysis;
  } cases[] = {
      {"no marks on the line", QVariant(), QVariant(), QStringLiteral("1"), QStringLiteral("2"), "Transplant", "Post-Dialysis"},
      {"the line's own marks", QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"), "Non_Transplant",
       "Pre-Dialysis"},
      {"only the dialysis mark missing", QStringLiteral("1"), QVariant(), QStringLiteral("0"), QStringLiteral("1"), "Transplant",
       "Pre-Dialysis"},
      {"no marks anywhere", QVariant(), QVariant(), QVariant(), QVariant(), "Non_Transplant", "None"},
  };
  nurse.app.HospitalName = QStringLiteral("TEST GENERAL HOSPITAL");
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // The cases share one exam code and one request time, which is what the lookup goes by, so the
    // line of the case before must be gone.
    c().execute(QStringLiteral("DELETE FROM STATION..tbNurseLogBook"));
    // A missing mark is passed as a null string, to be told apart from a mark of '0'.
    c().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET TransplantID = ?, DialysisID = ? WHERE IdNum = '2600001'"),
                {k.stayTransplant.isNull() ? QVariant(QMetaType(QMetaType::QString)) : k.stayTransplant,
                 k.stayDialysis.isNull() ? QVariant(QMetaType(QMetaType::QString)) : k.stayDialysis});
    c().execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity,"
                               " RequestNum, RequestBy, RequestDate, StatFlag, TransplantID, DialysisID)"
                               " VALUES ('H1', '2600001', 'I', 'LB', 'L1', 'CBC', 1, 'R7', 'NURSE', ?, 'N', ?, ?)"),
                {kAsked, k.lineTransplant.isNull() ? QVariant(QMetaType(QMetaType::QString)) : k.lineTransplant,
                 k.lineDialysis.isNull() ? QVariant(QMetaType(QMetaType::QString)) : k.lineDialysis});
    const auto found = findLabRequest(nurse.app, QStringLiteral("2600001"), QStringLiteral("L1"), kAsked);
    ASSERT_TRUE(found);
    ASSERT_TRUE(Print_LabRequestForm(nurse.app, ctx, *found)) << nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
    const QString text = nurse.app.Report->toPlainText();
    // The label is part of the text looked for, because the word Transplant by itself would also
    // be found in Non_Transplant.
    EXPECT_TRUE(text.contains(QStringLiteral("Transplant: ") + QLatin1String(k.transplant))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Dialysis: ") + QLatin1String(k.dialysis))) << text.toStdString();
  }
}
