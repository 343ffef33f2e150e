// The discharge order: what it loads for each notice status, the defaults of
// a new order (fees from the history or the attending doctors 1 to 15, the
// operation from the history's procedure), the pickers' allowed dates, the
// send's checks in their order with scripted answers, its fifteen arguments,
// the revocation, and the screen a nurse types in.
#include "chartfixture.h"

#include "clinical/chart/commandbar.h"
#include "clinical/chart/dischargeorder.h"
#include "clinical/chart/forms/frmhbps.h"
#include "clinical/chart/stayhold.h"
#include "clinical/ordering/ordersave.h"
#include "core/errornotice.h"
#include "platform/sql/columnlimits.h"
#include "platform/sql/transaction.h"
#include "receivables/wardsave.h"
#include "server/registry.h"
#include "support/lockwaitwatch.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTest>
#include <gtest/gtest.h>
#include <future>
#include <optional>
#include <thread>

using namespace charttest;
using chart::DischargeOrder;
using chart::OrderOutcome;
using testsupport::LockWaitWatch;

namespace {

// One DischargeOrder serves all the loads of a test, so Form_Load must put back what the load
// before left. The database, the nurse and the approval are new for each test, since googletest
// builds the fixture anew.
struct Order : ::testing::Test {
  ChartDb d;
  Nurse n{d.db.info()};
  ScriptedApproval approval;
  DischargeOrder order{n.app};

  sql::Connection& c() { return n.conn(); }
  // The setters come before Form_Load, which loads by the number and the kind they give. The name
  // has a blank at either end, and the send's arguments must hold it trimmed. It is the same for
  // the visit, so a test on 2600101B finds DELA CRUZ on its order.
  void load(const char* id = "2600001", bool inPatient = true) {
    order.SetIDNum(QString::fromLatin1(id));
    order.SetPxName(QStringLiteral(" DELA CRUZ ,JUAN SANTOS "));
    order.setInPatient(inPatient);
    order.Form_Load();
  }
  // The server's date, since that is what the order's defaults and ranges go by; the clock of the
  // machine running the test may differ.
  QDate today() { return c().serverNow().date(); }
  // Leaves one notice in the table, for 2600001. The remarks, fees, diagnosis and dates are fixed,
  // so a test can tell a loaded value from a default: ordered 5 March 9:15, noticed 5 March
  // 10:20:30, billed up to 6 March. A status or an operation passed as an invalid QVariant is
  // stored as NULL.
  void notice(const QVariant& status, const QString& procedures = QStringLiteral("NONE"), const QVariant& operation = QVariant()) {
    c().execute(QStringLiteral("DELETE FROM STATION..tbDischargeNotice"));
    c().execute(
        QStringLiteral("INSERT INTO STATION..tbDischargeNotice (IDNum, RecordStatus, BillUpTo, OperationDate, Procedures, OrderedDate,"
                       " MedicalFees, Remarks, FinalDiagnosis, NoticeDate) VALUES ('2600001', ?, ?, ?, ?, ?, 'DR. CRUZ 1500', 'HOME',"
                       " 'GASTRITIS', ?)"),
        {status, QDateTime(QDate(2026, 3, 6), QTime(0, 0)), operation, procedures, QDateTime(QDate(2026, 3, 5), QTime(9, 15)),
         QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30))});
  }
  // Counts the notices of every stay, so a 0 also rules out one written under the wrong number.
  qint64 notices() {
    return c().first(QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbDischargeNotice"))->integer(QStringLiteral("N"));
  }
  void requireInstructions(bool required) {
    c().execute(QStringLiteral("DELETE FROM STATION..tbnursing_settings"));
    c().execute(QStringLiteral("INSERT INTO STATION..tbnursing_settings (RequireDcrInstructionsBeforeClearance) VALUES (?)"),
                {required ? 1 : 0});
  }
};

}  // namespace

// What the rows hold together: no notice and S offer the send alone, F the revocation alone, P and
// R neither, and Y, a blank or NULL both. The lower-case f has F's buttons but not its notice
// date, so case matters to the panel and not to the buttons.
TEST_F(Order, EachNoticeStatusLeavesItsButtonsFieldsAndNoticeDate) {
  const struct {
    const char* what;
    QVariant status;
    bool send, revoke, noticeDate, textsLoaded;
  } cases[] = {
      {"no notice", QVariant(QString()), true, false, false, false},  // no row at all: see below
      {"saved on the ward", QStringLiteral("S"), true, false, false, true},
      {"taken by Billing", QStringLiteral("P"), false, false, true, true},
      {"sent to Billing", QStringLiteral("F"), false, true, true, true},
      {"revoked", QStringLiteral("R"), false, false, false, true},
      {"forwarded", QStringLiteral("Y"), true, true, false, true},
      {"blank", QStringLiteral(" "), true, true, false, true},
      {"NULL", QVariant(), true, true, false, true},
      {"sent, in lower case", QStringLiteral("f"), false, true, false, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Told by its name, because notice() stores a row whatever status it gets: an empty status
    // would be a notice, not the lack of one.
    if (QString::fromLatin1(k.what) == QLatin1String("no notice"))
      c().execute(QStringLiteral("DELETE FROM STATION..tbDischargeNotice"));
    else
      notice(k.status);
    load();
    const chart::OrderFields& f = order.fields;
    EXPECT_EQ(f.sendEnabled, k.send);
    EXPECT_EQ(f.revokeEnabled, k.revoke);
    EXPECT_EQ(f.noticeDatePanel, k.noticeDate ? QStringLiteral("03/05/2026 10:20:30 AM") : QString());
    EXPECT_EQ(f.txtRemarks, k.textsLoaded ? QStringLiteral("HOME") : QString());
    EXPECT_EQ(order.HasNotice, k.textsLoaded);
    EXPECT_EQ(f.orderTimeShown, k.textsLoaded) << "a new order goes with the server's time";
    // S is the odd one: its texts are loaded but its order date is not, so it takes today's date
    // as a new order does.
    if (k.textsLoaded && k.status != QVariant(QStringLiteral("S"))) {
      EXPECT_EQ(f.dtpOrder, QDate(2026, 3, 5));
      EXPECT_EQ(f.dtpOrderTime, QTime(9, 15));
      EXPECT_EQ(f.dtpBill, QDate(2026, 3, 6));
    } else {
      EXPECT_EQ(f.dtpOrder, today()) << "a new or saved order is dated today";
    }
  }
  // The last row loaded was f, and the status is kept as stored, not raised to a capital.
  EXPECT_EQ(order.NoticeStatus, QStringLiteral("f"));
  // "Y": the first tick says so, and the screen closes.
  notice(QStringLiteral("Y"));
  load();
  // The answer is whether the screen should close: true for Y, false for F.
  EXPECT_TRUE(order.Timer1_Timer());
  EXPECT_EQ(n.messages.last().prompt, chart::kForwardedMessage);
  notice(QStringLiteral("F"));
  load();
  EXPECT_FALSE(order.Timer1_Timer());
}

// The operation counts when it has a date and a procedure text that is neither blank nor "none".
// The two failures leave different texts: with a date, "none" stays as written; without a date
// even ERCP gives way to an empty box.
TEST_F(Order, ALoadedOperationIsShownOnlyWithAProcedureText) {
  const QDateTime operated(QDate(2026, 3, 4), QTime(14, 30));
  const struct {
    const char* procedures;
    QVariant operation;
    bool withOperation;
    const char* text;
  } cases[] = {
      {"ERCP", operated, true, "ERCP"}, {"none", operated, false, "none"}, {"  ", operated, false, "  "}, {"ERCP", QVariant(), false, ""}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.procedures);
    notice(QStringLiteral("F"), QString::fromLatin1(k.procedures), k.operation);
    load();
    EXPECT_EQ(order.fields.withOperation, k.withOperation);
    EXPECT_EQ(order.fields.operationEnabled, k.withOperation);
    EXPECT_EQ(order.fields.txtOperation, QString::fromLatin1(k.text));
    // The pickers take the stored date and time even when the operation is not shown, as the rows
    // with "none" and blanks check.
    if (k.operation.isValid()) {
      EXPECT_EQ(order.fields.dtpOperation, operated.date());
      EXPECT_EQ(order.fields.dtpOperTime, operated.time());
    }
  }
}

TEST_F(Order, ANewOrdersDefaultsComeFromTheHistoryOrTheAttendingDoctors) {
  // The history's procedure "none" is no operation; its text stays as given.
  load();
  EXPECT_EQ(order.fields.txtMedDiagnosis, "PEPTIC ULCER DISEASE");
  EXPECT_FALSE(order.fields.withOperation);
  EXPECT_FALSE(order.fields.operationEnabled);
  EXPECT_EQ(order.fields.txtOperation, "none");
  EXPECT_EQ(order.fields.txtMedicalFees, "DR. ANA DOC1\r\nDR. ANA M DOC2\r\n");

  // All fifteen doctors, one left out: each name a line, in order.
  QString expected;
  // The numbered columns begin at 2, as the first doctor's has no number. The ids are padded to
  // two digits, so k = 2 writes D02 and k = 15 writes D15; the seventh is NULL.
  for (int k = 2; k <= 15; ++k)
    c().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDr%1 = ?").arg(k),
                {k == 7 ? QVariant() : QVariant(QStringLiteral("D%1").arg(k, 2, 10, QLatin1Char('0')))});
  // Fourteen lines come of fifteen columns: the missing seventh leaves no empty line between DOC6
  // and DOC8. Doctor 2 is spelled out because that name has a middle initial and the others have
  // not.
  for (int k = 1; k <= 15; ++k)
    if (k != 7) expected += (k == 2 ? QStringLiteral("DR. ANA M DOC2") : QStringLiteral("DR. ANA DOC%1").arg(k)) + QStringLiteral("\r\n");
  load();
  EXPECT_EQ(order.fields.txtMedicalFees, expected);

  // Fees the ward noted before, and an operation with its noted date.
  const QDateTime operated(QDate(2026, 3, 3), QTime(16, 45));
  // Noted fees take the place of the doctors' list altogether and come through untouched, down to
  // the two spaces before the amount.
  c().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET HBPSMEdicalFees = 'DR. DOC1  5,000.00', Procedures = 'ERCP',"
                             " HBPSOperationDate = ?"),
              {operated});
  load();
  EXPECT_EQ(order.fields.txtMedicalFees, "DR. DOC1  5,000.00");
  EXPECT_TRUE(order.fields.withOperation);
  EXPECT_EQ(order.fields.txtOperation, "ERCP");
  EXPECT_EQ(order.fields.dtpOperation, operated.date());
  EXPECT_EQ(order.fields.dtpOperTime, operated.time());
  // With a noted operation the picker reaches back to the admission at once, without
  // dtpOperation_Validate; the range of today alone, which a new order without one gets, could not
  // hold an earlier date.
  EXPECT_EQ(order.fields.operationRange.min, kAdmitted.date());
  EXPECT_EQ(order.fields.operationRange.max, today());

  // No doctors at all: no fees text.
  c().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET HBPSMEdicalFees = NULL"));
  // The noted fees had to go first, or they would still win. AttendingDr7 is not in the list as
  // the loop above already made it NULL.
  c().execute(
      QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDr = NULL, AttendingDr2 = NULL, AttendingDr3 = NULL, AttendingDr4 = NULL,"
                     " AttendingDr5 = NULL, AttendingDr6 = NULL, AttendingDr8 = NULL, AttendingDr9 = NULL, AttendingDr10 = NULL,"
                     " AttendingDr11 = NULL, AttendingDr12 = NULL, AttendingDr13 = NULL, AttendingDr14 = NULL, AttendingDr15 = NULL"));
  load();
  EXPECT_EQ(order.fields.txtMedicalFees, QString());

  // A visit's order: the visit's doctor, no admission history.
  load("2600101B", false);
  // The same order object held an admission's diagnosis a moment ago; the empty text below shows
  // that a visit's load clears it.
  EXPECT_EQ(order.fields.txtMedicalFees, "DR. ANA DOC1\r\n");
  EXPECT_EQ(order.fields.txtMedDiagnosis, QString());
}

TEST_F(Order, DatesAcceptTodayUntilAPickerIsChangedThenTheStaysOwnRange) {
  struct Case {
    const char* what;
    const char* id;
    bool inPatient;
    QDate admitted;
  };
  // The plain admission comes before the stay without a date, since that case blanks AdmDate on
  // the same row 2600001 for good.
  const Case cases[] = {{"an admission", "2600001", true, kAdmitted.date()},
                        {"a visit, from the visit", "2600101B", false, kVisited.date()},
                        {"a stay without an admission date", "2600001", true, QDate()}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    if (!k.admitted.isValid()) c().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AdmDate = NULL"));
    load(k.id, k.inPatient);
    const chart::OrderFields& f = order.fields;
    const QDate t = today();
    // As loaded, the three pickers begin at today. The order's has no latest date yet, the
    // operation's ends today as well.
    EXPECT_EQ(f.orderRange.min, t);
    EXPECT_FALSE(f.orderRange.max.isValid());
    EXPECT_EQ(f.billRange.min, t);
    EXPECT_EQ(f.operationRange.min, t);
    EXPECT_EQ(f.operationRange.max, t);
    // These stand for the first change of a picker, which is what swaps the opening range for the
    // stay's own.
    order.dtpOrder_Validate();
    order.dtpBill_Validate();
    order.dtpOperation_Validate();
    // For the stay without an admission date both sides are invalid dates: the range has no lower
    // end instead of one at today.
    EXPECT_EQ(f.orderRange.min, k.admitted);
    EXPECT_EQ(f.orderRange.max, t);
    EXPECT_EQ(f.billRange.min, k.admitted);
    EXPECT_FALSE(f.billRange.max.isValid()) << "the bill may run up to any later date";
    EXPECT_EQ(f.operationRange.min, k.admitted);
    EXPECT_EQ(f.operationRange.max, t);
  }
}

TEST_F(Order, TheSendsChecksRunInOrderAndNothingIsWrittenUntilAllPass) {
  // Blanks count as filled in, an empty text does not: '  ' with '' is incomplete, and one blank
  // in Medications, written by the third step, completes it.
  c().execute(
      QStringLiteral("INSERT INTO STATION..tbNurseDischargeInstructions (IDNum, Instructions, Medications) VALUES ('2600001', '  ', '')"));
  struct Step {
    const char* what;
    std::function<void()> arrange;
    std::vector<int> answers;  // message box answers, in turn
    QStringList approvals;     // users the approval gives, in turn
    QStringList prompts;       // every box shown
    OrderOutcome outcome;
    bool sent;
  };
  const QString none;
  // The steps build on one another. The first sets up three obstacles, a pending request,
  // incomplete instructions and an empty diagnosis, and the box names the request; the following
  // steps remove them one at a time, so the order of the boxes is the order of the checks. A step
  // moved or run alone would meet another state.
  const std::vector<Step> steps{
      {"a pending request comes first",
       [&] {
         requireInstructions(true);
         addPendingRequest(c(), QStringLiteral("2600001"));
         order.fields.txtMedDiagnosis = none;
       },
       {},
       {},
       {chart::kPendingRequestsMessage},
       OrderOutcome::Stays,
       false},
      {"instructions required and incomplete",
       [&] { c().execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = 'X'")); },
       {},
       {},
       {chart::kInstructionsMessage},
       OrderOutcome::Stays,
       false},
      {"instructions of blanks pass; an empty diagnosis stops",
       [&] {
         c().execute(QStringLiteral("UPDATE STATION..tbNurseDischargeInstructions SET Medications = ' '"));
         order.fields.txtMedDiagnosis = QStringLiteral("   ");
       },
       {},
       {},
       {chart::kFinalDiagnosisMessage},
       OrderOutcome::FocusDiagnosis,
       false},
      {"a text longer than its column is refused by its name",
       [&] {
         order.fields.txtMedDiagnosis = QStringLiteral("PEPTIC ULCER");
         // One character more than the 1000 the column takes.
         order.fields.txtRemarks = QString(1001, QLatin1Char('x'));
       },
       {},
       {},
       {sql::tooLongMessage(QStringLiteral("Remarks"), 1000)},
       OrderOutcome::Stays,
       false},
      {"the nurse answers No",
       [&] { order.fields.txtRemarks = QStringLiteral("HOME"); },
       {vb::vbNo},
       {},
       {chart::kSendQuestion},
       OrderOutcome::Stays,
       false},
      {"an invalid approval, and No to trying again",
       [] {},
       {vb::vbYes, vb::vbNo},
       {""},
       {chart::kSendQuestion, chart::kInvalidUserQuestion},
       OrderOutcome::Stays,
       false},
      {"an invalid approval, tried again and given",
       [&] { requireInstructions(false); },
       {vb::vbYes, vb::vbYes, vb::vbYes},
       {"", "NURSE"},
       {chart::kSendQuestion, chart::kInvalidUserQuestion, chart::kSendQuestion},
       OrderOutcome::Closes,
       true},
  };
  // Loaded once, before the steps: a load in between would put the defaults back over the
  // diagnosis and remarks the steps type.
  load();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.arrange();
    n.messages.clear();
    for (int a : s.answers) n.messages.answer(a);
    // An empty user stands for an approval that failed. The last step scripts three answers
    // because of it: yes to send, yes to try again, and yes to send once more, since a new try
    // starts over from the question.
    for (const QString& user : s.approvals) approval.answer(user);
    EXPECT_EQ(int(order.Command1_Click(1, approval)), int(s.outcome));
    // The whole list is compared, and the scripted answers must be used up: a check that ran out
    // of turn would show another box or leave an answer behind.
    EXPECT_EQ(n.messages.prompts(), s.prompts);
    EXPECT_TRUE(n.messages.allAnswersUsed());
    EXPECT_TRUE(approval.answers.empty());
    EXPECT_EQ(notices(), s.sent ? 1 : 0);
  }
  EXPECT_EQ(n.messages.shown().front().title, QStringLiteral("Confirmation"));
}

TEST_F(Order, TheFifteenArgumentsAsTheScreenStands) {
  // The fields are set straight on the loaded order, past the pickers' checks, so the dates do not
  // depend on the day the test is run.
  load("2600101B", false);
  chart::OrderFields& f = order.fields;
  f.dtpOrder = QDate(2026, 3, 5);
  f.dtpOrderTime = QTime(9, 15, 20);
  f.dtpBill = QDate(2026, 3, 6);
  f.dtpOperation = QDate(2026, 3, 4);
  f.dtpOperTime = QTime(14, 30);
  f.txtMedDiagnosis = QStringLiteral("PATIENT'S ULCER");
  f.txtOperation = QStringLiteral("O'NEIL'S PROCEDURE");
  f.txtMedicalFees = QStringLiteral("DR. O'BRIEN 1500");
  f.txtRemarks = QStringLiteral("GO HOME, DON'T LIFT");
  const QDateTime server(QDate(2026, 3, 5), QTime(10, 0, 5));
  // The switch changes one argument, the eighth: without an operation the procedure becomes NONE.
  // The operation's date and time go along either way.
  for (bool withOperation : {true, false}) {
    SCOPED_TRACE(withOperation);
    f.withOperation = withOperation;
    // A date picker and its time picker are joined into one value, 5 March and 9:15:20 for the
    // order; the bill's date has no time of its own and goes at midnight. The name arrives without
    // the blanks that load() put round it, and a visit is marked O.
    EXPECT_EQ(
        order.sendArguments(QStringLiteral("NURSE"), server),
        QVariantList({QStringLiteral("2600101B"), QStringLiteral("NURSE"), server, QDateTime(QDate(2026, 3, 5), QTime(9, 15, 20)),
                      QDateTime(QDate(2026, 3, 6), QTime(0, 0)), QDateTime(QDate(2026, 3, 4), QTime(14, 30)),
                      QStringLiteral("PATIENT'S ULCER"), withOperation ? QStringLiteral("O'NEIL'S PROCEDURE") : QStringLiteral("NONE"),
                      QStringLiteral("DR. O'BRIEN 1500"), QStringLiteral("GO HOME, DON'T LIFT"), QStringLiteral("F"),
                      QStringLiteral("DELA CRUZ ,JUAN SANTOS"), QStringLiteral("O"), QVariant(), 0}));
  }
  // Sent as they stand: the stored order holds every apostrophe once.
  f.withOperation = true;
  n.messages.answer(vb::vbYes);
  approval.answer(QStringLiteral("NURSE"));
  ASSERT_EQ(order.Command1_Click(1, approval), OrderOutcome::Closes) << n.messages.prompts().join('|').toStdString();
  const auto row = c().first(QStringLiteral("SELECT * FROM STATION..tbDischargeNotice WHERE IDNum = '2600101B'"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->text(QStringLiteral("RecordStatus")), "F");
  EXPECT_EQ(row->text(QStringLiteral("FinalDiagnosis")), "PATIENT'S ULCER");
  EXPECT_EQ(row->text(QStringLiteral("Procedures")), "O'NEIL'S PROCEDURE");
  EXPECT_EQ(row->text(QStringLiteral("Remarks")), "GO HOME, DON'T LIFT");
  EXPECT_EQ(row->dateTime(QStringLiteral("OrderedDate")), QDateTime(QDate(2026, 3, 5), QTime(9, 15, 20)));
  EXPECT_EQ(row->dateTime(QStringLiteral("OperationDate")), QDateTime(QDate(2026, 3, 4), QTime(14, 30)));
  EXPECT_EQ(row->text(QStringLiteral("PatientName")), "DELA CRUZ ,JUAN SANTOS");
  EXPECT_EQ(row->text(QStringLiteral("PatientType")), "O");
  // The send was given the user NURSE; the stored order names the employee behind it.
  EXPECT_EQ(row->text(QStringLiteral("DischargeNurse")), "BAUTISTA, ROSALIE");
  // Reopened: sent, so only the revocation is offered.
  load("2600101B", false);
  EXPECT_FALSE(order.fields.sendEnabled);
  EXPECT_TRUE(order.fields.revokeEnabled);
}

TEST_F(Order, AFailedSendKeepsTheScreenAndWritesNothing) {
  // Loaded before the notice exists, so the order still takes itself for a new one when it is
  // sent.
  load();
  // Another workstation sent it meanwhile.
  notice(QStringLiteral("F"));
  order.fields.txtMedDiagnosis = QStringLiteral("PEPTIC ULCER");
  n.messages.answer(vb::vbYes);
  approval.answer(QStringLiteral("NURSE"));
  EXPECT_EQ(order.Command1_Click(1, approval), OrderOutcome::Outdated);
  EXPECT_EQ(n.messages.last().title, QStringLiteral("Notification"));
  EXPECT_EQ(n.messages.last().prompt, chart::kSentElsewhereMessage);
  EXPECT_EQ(order.fields.txtMedDiagnosis, "PEPTIC ULCER") << "the screen keeps what was typed";
  // HOME is what notice() wrote; the order's own remarks did not replace it.
  EXPECT_EQ(c().first(QStringLiteral("SELECT Remarks FROM STATION..tbDischargeNotice"))->text(QStringLiteral("Remarks")), "HOME");
  // A transaction left open by the refused send would take in whatever this connection writes
  // next.
  EXPECT_EQ(c().transactionDepth(), 0);
}

TEST_F(Order, RevokingAsksConfirmsWithAReasonAndTellsTheOutcome) {
  notice(QStringLiteral("F"));
  load();
  struct Step {
    const char* what;
    int answer;
    // Without a value the approval is not expected to be asked; a value with an empty user is an
    // approval refused.
    std::optional<core::ApprovedWithReason> approved;
    QStringList prompts;
    OrderOutcome outcome;
    const char* status;
  };
  const Step steps[] = {
      {"No", vb::vbNo, std::nullopt, {chart::kRevokeQuestion}, OrderOutcome::Stays, "F"},
      {"the approval refused: silently nothing", vb::vbYes, core::ApprovedWithReason{}, {chart::kRevokeQuestion}, OrderOutcome::Stays, "F"},
      {"a reason longer than the order keeps: named by its box",
       vb::vbYes,
       core::ApprovedWithReason{QStringLiteral("NURSE"), QString(501, QLatin1Char('x'))},
       {chart::kRevokeQuestion, sql::tooLongMessage(QStringLiteral("Reason for this transaction"), 500)},
       OrderOutcome::Stays,
       "F"},
      {"approved",
       vb::vbYes,
       core::ApprovedWithReason{QStringLiteral("NURSE "), QStringLiteral("WRONG PATIENT'S ORDER")},
       {chart::kRevokeQuestion, chart::kRevokedMessage},
       OrderOutcome::Closes,
       "R"},
  };
  // The steps that stop must leave the status at F, which is what lets the next one begin from the
  // same order without a new load.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    n.messages.clear();
    n.messages.answer(s.answer);
    if (s.approved) approval.answers.push_back(*s.approved);
    EXPECT_EQ(int(order.cmdRevoke_Click(approval)), int(s.outcome));
    EXPECT_EQ(n.messages.prompts(), s.prompts);
    EXPECT_EQ(c().first(QStringLiteral("SELECT RecordStatus FROM STATION..tbDischargeNotice"))->text(QStringLiteral("RecordStatus")),
              QString::fromLatin1(s.status));
  }
  const auto row = c().first(QStringLiteral("SELECT RevokedBy, RevokeReason FROM STATION..tbDischargeNotice"));
  EXPECT_EQ(row->text(QStringLiteral("RevokedBy")), "NURSE");
  EXPECT_EQ(row->text(QStringLiteral("RevokeReason")), "WRONG PATIENT'S ORDER");
  // Revoked already (by another workstation): the nurse is told, the screen stays.
  n.messages.clear();
  // There has been no load since the revocation, so the refusal comes from the stored status, not
  // from what the screen had read.
  n.messages.answer(vb::vbYes);
  approval.answer(QStringLiteral("NURSE"), QStringLiteral("AGAIN"));
  EXPECT_EQ(order.cmdRevoke_Click(approval), OrderOutcome::Outdated);
  EXPECT_EQ(n.messages.last().title, QStringLiteral("Notification"));
  EXPECT_EQ(n.messages.last().prompt, chart::kRevokedElsewhereMessage);
}

namespace {

// A stay's order as stored: its status, remarks and revocation; "-" for none.
QString storedOrder(sql::Connection& on, const char* id) {
  const auto r = on.first(QStringLiteral("SELECT RecordStatus, Remarks, RevokedBy, RevokeReason FROM STATION..tbDischargeNotice"
                                         " WHERE IDNum = ?"),
                          {QString::fromLatin1(id)});
  // A lone "-" cannot be taken for a row with empty columns, which gives "|||".
  if (!r) return QStringLiteral("-");
  return r->text(QStringLiteral("RecordStatus")) + QLatin1Char('|') + r->text(QStringLiteral("Remarks")) + QLatin1Char('|') +
         r->text(QStringLiteral("RevokedBy")) + QLatin1Char('|') + r->text(QStringLiteral("RevokeReason"));
}

// An approval during which another workstation acts: what it does runs
// after the nurse's question and before this one's write.
struct ApprovalWhileOthersAct : core::CancelApproval {
  // Empty when nothing is to happen; a test may take it away between two sends.
  std::function<void()> meanwhile;
  QString approve() override {
    if (meanwhile) meanwhile();
    return QStringLiteral("NURSE");
  }
  // Goes through approve(), so what the others do also runs when a revocation is approved.
  core::ApprovedWithReason approveWithReason() override { return {approve(), QStringLiteral("WRONG PATIENT")}; }
};

ordering::Order anExam() {
  ordering::Order r;
  r.dept = QStringLiteral("LB");
  r.code = QStringLiteral("LB01");
  r.description = QStringLiteral("CBC");
  r.amount = vb::Money::fromInt(350);
  r.stat = QStringLiteral("N");
  return r;
}

chart::ClinicalContext contextOf(const char* hosp, const char* id, bool inPatient) {
  chart::ClinicalContext ctx;
  // This function takes the hospital number first, the stay's own list takes the stay number
  // first.
  ctx.open({QString::fromLatin1(id), QString::fromLatin1(hosp), inPatient});
  ctx.header.txtPatient = QStringLiteral("DELA CRUZ ,JUAN SANTOS");
  ctx.DoctorID1 = QStringLiteral("D01");
  return ctx;
}

}  // namespace

// The pending test is made again as the order is written: a request another
// nurse saves while this one answers the question and the approval keeps
// the order from being sent, and she is told why.
TEST_F(Order, ARequestSavedWhileTheNurseAnswersKeepsTheOrderUnsent) {
  requireInstructions(false);
  for (const bool inPatient : {true, false}) {
    const char* id = inPatient ? "2600001" : "2600101B";
    SCOPED_TRACE(id);
    load(id, inPatient);
    order.fields.txtMedDiagnosis = QStringLiteral("PEPTIC ULCER");
    // A second nurse with a session of her own. Her save runs inside approve(), so by the time the
    // first nurse's send goes on, the request is already stored.
    Nurse other{d.db.info()};
    ApprovalWhileOthersAct racing;
    racing.meanwhile = [&] {
      ordering::OrderSave(other.app, racing)
          .Save_Requests({anExam()}, contextOf(inPatient ? "H1" : "H2", id, inPatient), QStringLiteral("NURSE"));
    };
    n.messages.clear();
    n.messages.answer(vb::vbYes);
    EXPECT_EQ(order.Command1_Click(1, racing), OrderOutcome::Stays);
    // The question came up at all, so the first test found nothing pending; the second box can
    // come only from the test made at the write.
    EXPECT_EQ(n.messages.prompts(), QStringList({chart::kSendQuestion, chart::kPendingRequestsMessage}));
    EXPECT_EQ(n.messages.last().title, QStringLiteral("Notification"));
    EXPECT_EQ(notices(), 0) << "sent beside a pending request";
    EXPECT_EQ(c().transactionDepth(), 0);
    EXPECT_TRUE(order.fields.sendEnabled) << "cancelling the request lets her send again";
  }
}

// The same while the other workstation is still writing its request: the
// send waits for the stay, then finds the request.
TEST_F(Order, ASendWaitsForARequestBeingWrittenForTheStayAndFindsIt) {
  requireInstructions(false);
  load();
  order.fields.txtMedDiagnosis = QStringLiteral("PEPTIC ULCER");
  // Two signals order the threads: held keeps the approval from returning until the writer has the
  // stay and its request is in, uncommitted; seenWaiting keeps the writer from committing until
  // the send is blocked. Drop either and the send could pass before the request, or find it
  // without a wait.
  std::promise<void> held;
  std::thread writer;
  LockWaitWatch watch(c());
  bool waited = false;
  ApprovalWhileOthersAct racing;
  racing.meanwhile = [&] {
    writer = std::thread([&] {
      auto other = d.db.openAnother();
      sql::Transaction tx(*other);
      chart::holdStay(tx.save(), {QStringLiteral("2600001"), QStringLiteral("H1"), true});
      addPendingRequest(*other, QStringLiteral("2600001"));
      held.set_value();
      waited = watch.seenWaiting(*other);
      tx.commit();
    });
    held.get_future().wait();
  };
  n.messages.answer(vb::vbYes);
  const OrderOutcome outcome = order.Command1_Click(1, racing);
  // Joined before waited is read: the join is what makes the writer's last store visible here.
  writer.join();
  EXPECT_TRUE(waited) << "the send never waited for the stay";
  EXPECT_EQ(outcome, OrderOutcome::Stays);
  EXPECT_EQ(n.messages.last().prompt, chart::kPendingRequestsMessage);
  EXPECT_EQ(notices(), 0);
}

// A pharmacy or central-supply request another workstation is saving for
// the stay as the send starts: the send waits for it, then finds it.
TEST_F(Order, ASendWaitsForAWardRequestBeingSavedAndFindsIt) {
  requireInstructions(false);
  for (const receivables::WardEdition* edition : {&receivables::pharmacyEdition(), &receivables::centralSupplyEdition()}) {
    for (const bool inPatient : {true, false}) {
      const char* id = inPatient ? "2600001" : "2600101B";
      SCOPED_TRACE(edition->formName.toStdString() + " " + id);
      // A request saved in an earlier pass is committed; left in place for the same stay, it would
      // stop the send at its first test and the race would not be reached.
      c().execute(QStringLiteral("DELETE FROM STATION..tbNurseLogBook"));
      load(id, inPatient);
      order.fields.txtMedDiagnosis = QStringLiteral("PEPTIC ULCER");
      std::promise<void> written;
      std::thread ward;
      LockWaitWatch watch(c());
      bool waited = false;
      // An exception that left the thread's function would end the program, so its text is carried
      // out and checked after the join.
      QString wardFailed;
      bool lineWritten = false;
      ApprovalWhileOthersAct racing;
      racing.meanwhile = [&] {
        ward = std::thread([&] {
          try {
            Nurse other{d.db.info()};
            // The save's last statement stops until the send is seen
            // waiting; the save then commits.
            const sql::ProcedureRegistry& real = server::procedures();
            const QString append = QStringLiteral("STATION..Nurse_AppendNurseLogBook");
            const QString logUser = QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate");
            // The other nurse's connection gets a registry of its own with three procedures. The
            // append is wrapped: the real one runs first, then the wrapper holds the save, so the
            // line is written but not committed while the send starts. The other two are the real
            // ones, unchanged.
            sql::ProcedureRegistry paused;
            paused.addWriting(append, [&](sql::Save& s, const sql::Params& a) {
              const sql::Rows r = (*real.findWriting(append))(s, a);
              // A promise may be set once and a second set_value would throw, so the flag lets
              // just the first append signal and wait.
              if (!lineWritten) {
                lineWritten = true;
                written.set_value();
                waited = watch.seenWaiting(s.connection());
              }
              return r;
            });
            paused.addWriting(logUser, *real.findWriting(logUser));
            const QString pending = QStringLiteral("STATION..Nurse_CheckExamStatus");
            paused.add(pending, *real.find(pending));
            other.conn().setProcedures(&paused);
            receivables::WardItemGrid lines(*edition);
            lines.Form_Load(11000);
            lines.grid().setRows(2);
            // A line asked by generic name: no stock to test.
            const char* cells[] = {"90001", "AMOXICILLIN", "TID", "3", "55.5", "", "1", "18.5"};
            // The grid's columns count from 1 here, so cells[0] goes to column 1. The cells agree
            // with each other: 3 times 18.5 is the 55.5.
            for (int col = 0; col < 8; ++col) lines.setCell(1, col + 1, QString::fromLatin1(cells[col]));
            // The last member is the opposite of inPatient: true marks a visit here.
            receivables::WardSave(other.app, lines)
                .save(
                    {inPatient ? QStringLiteral("H1") : QStringLiteral("H2"), QString::fromLatin1(id), QStringLiteral("D01"), !inPatient});
          } catch (const std::exception& e) {
            wardFailed = QString::fromUtf8(e.what());
            // A save that fails before its line is written must still signal, or the approval
            // would wait for good; after the line it has signalled already.
            if (!lineWritten) written.set_value();
          }
        });
        written.get_future().wait();
      };
      n.messages.clear();
      n.messages.answer(vb::vbYes);
      const OrderOutcome outcome = order.Command1_Click(1, racing);
      // Joined before the first ASSERT: returning early would destroy a joinable std::thread,
      // which ends the program.
      ward.join();
      ASSERT_TRUE(wardFailed.isEmpty()) << wardFailed.toStdString();
      EXPECT_TRUE(waited) << "the send never waited for the ward's request";
      EXPECT_EQ(outcome, OrderOutcome::Stays);
      EXPECT_EQ(n.messages.last().prompt, chart::kPendingRequestsMessage);
      EXPECT_EQ(notices(), 0) << "sent beside a pending request";
      EXPECT_EQ(c().transactionDepth(), 0);
    }
  }
}

// What a nurse who lost a race to another workstation reads: what happened
// and what she can do, never a call to IT, and a visit's order is never
// called an admission's. A fault she cannot mend still goes to IT.
TEST_F(Order, ANurseWhoLostARaceIsToldWhatHappenedAndWhatToDo) {
  requireInstructions(false);
  const auto setStatus = [](sql::Connection& on, const char* id, const char* status) {
    on.execute(QStringLiteral("UPDATE STATION..tbDischargeNotice SET RecordStatus = ? WHERE IDNum = ?"),
               {QString::fromLatin1(status), QString::fromLatin1(id)});
  };
  // Billing's own revocation, with who and why.
  const auto revokeAtBilling = [](sql::Connection& on, const char* id) {
    on.call(chart::kRevokeProcedure, {QString::fromLatin1(id), QStringLiteral("1001"), QStringLiteral("PATIENT STAYS"), on.serverNow()});
  };
  const auto sendFrom = [](sql::Connection& on, const char* id) {
    on.execute(QStringLiteral("INSERT INTO STATION..tbDischargeNotice (IDNum, RecordStatus, Remarks) VALUES (?, 'F', 'THEIRS')"),
               {QString::fromLatin1(id)});
  };
  struct Case {
    const char* what;
    const char* id;
    bool inPatient;
    const char* before;  // the notice's status when the screen opened; "" none, " " blank
    bool revoke;
    std::function<void(sql::Connection& other)> meanwhile;
    QString told;
    OrderOutcome outcome;
    const char* after;
  };
  // The message follows from what the nurse was doing and what the row holds at the write. A send
  // that finds F or P reads that it was sent elsewhere, one that finds R that it was revoked while
  // open. A revocation that finds R reads that it was done elsewhere, P that Billing has it, and F
  // in place of the blank it was opened on that the order changed meanwhile.
  const Case cases[] = {
      {"sent from another workstation", "2600001", true, "", false,
       [&](sql::Connection& o) {
         o.execute(
             QStringLiteral("INSERT INTO STATION..tbDischargeNotice (IDNum, RecordStatus, Remarks) VALUES ('2600001', 'F', 'THEIRS')"));
       },
       chart::kSentElsewhereMessage, OrderOutcome::Outdated, "F"},
      {"a visit's, taken by Billing meanwhile", "2600101B", false, "S", false, [&](sql::Connection& o) { setStatus(o, "2600101B", "P"); },
       chart::kSentElsewhereMessage, OrderOutcome::Outdated, "P"},
      {"revoked from another workstation", "2600001", true, "F", true, [&](sql::Connection& o) { setStatus(o, "2600001", "R"); },
       chart::kRevokedElsewhereMessage, OrderOutcome::Outdated, "R"},
      {"a visit's, revoked from another workstation", "2600101B", false, "F", true,
       [&](sql::Connection& o) { setStatus(o, "2600101B", "R"); }, chart::kRevokedElsewhereMessage, OrderOutcome::Outdated, "R"},
      {"taken by Billing before the revocation", "2600101B", false, "F", true, [&](sql::Connection& o) { setStatus(o, "2600101B", "P"); },
       chart::kTakenByBillingMessage, OrderOutcome::Outdated, "P"},
      {"revoked while the screen was open", "2600001", true, " ", false, [&](sql::Connection& o) { revokeAtBilling(o, "2600001"); },
       chart::kRevokedWhileOpenMessage, OrderOutcome::Outdated, "R"},
      {"sent and revoked while open", "2600001", true, "", false,
       [&](sql::Connection& o) {
         sendFrom(o, "2600001");
         revokeAtBilling(o, "2600001");
       },
       chart::kRevokedWhileOpenMessage, OrderOutcome::Outdated, "R"},
      {"a visit's, sent and revoked while open", "2600101B", false, "S", false,
       [&](sql::Connection& o) {
         setStatus(o, "2600101B", "F");
         revokeAtBilling(o, "2600101B");
       },
       chart::kRevokedWhileOpenMessage, OrderOutcome::Outdated, "R"},
      {"sent while its revocation was asked", "2600001", true, " ", true, [&](sql::Connection& o) { setStatus(o, "2600001", "F"); },
       chart::kRevokeChangedMeanwhileMessage, OrderOutcome::Outdated, "F"},
      {"a fault of the database: for IT", "2600001", true, "", false,
       [&](sql::Connection& o) { o.execute(QStringLiteral("DROP TABLE PASSWORD..tbUsers")); }, QString(), OrderOutcome::Stays, ""},
  };
  // The loop shares one database, so the case that drops the users' table has to stay last.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    c().execute(QStringLiteral("DELETE FROM STATION..tbDischargeNotice"));
    // Tests for an empty text, not a blank one: " " is a status and gets its row.
    if (*k.before)
      c().execute(QStringLiteral("INSERT INTO STATION..tbDischargeNotice (IDNum, RecordStatus, Remarks) VALUES (?, ?, 'MINE')"),
                  {QString::fromLatin1(k.id), QString::fromLatin1(k.before)});
    load(k.id, k.inPatient);
    order.fields.txtMedDiagnosis = QStringLiteral("PEPTIC ULCER");
    order.fields.txtRemarks = QStringLiteral("TYPED HERE");
    auto other = d.db.openAnother();
    ApprovalWhileOthersAct racing;
    QString theirs;  // the order as the other workstation left it
    racing.meanwhile = [&] {
      k.meanwhile(*other);
      // Read on the other connection right after it acted, so it is the picture the nurse's try
      // must leave as it is.
      theirs = storedOrder(*other, k.id);
    };
    n.messages.clear();
    n.messages.answer(vb::vbYes);
    EXPECT_EQ(k.revoke ? order.cmdRevoke_Click(racing) : order.Command1_Click(1, racing), k.outcome);
    EXPECT_EQ(storedOrder(c(), k.id), theirs) << "nothing of this screen written, nothing of theirs undone";
    const QString told = n.messages.last().prompt;
    // An empty told marks the fault. The wording of that box is not fixed here, so it is checked
    // by its ending.
    if (k.told.isEmpty()) {
      EXPECT_TRUE(told.endsWith(QStringLiteral("\n\nPlease notify your IT department."))) << told.toStdString();
    } else {
      EXPECT_EQ(told, k.told);
      EXPECT_FALSE(told.contains(QStringLiteral("IT department")));
      // An outdated screen loses both buttons, where a pending request leaves the send open.
      EXPECT_FALSE(order.fields.sendEnabled);
      EXPECT_FALSE(order.fields.revokeEnabled);
    }
    EXPECT_FALSE(told.contains(QStringLiteral("Admission"))) << told.toStdString();
    EXPECT_EQ(n.messages.last().title, QStringLiteral("Notification"));
    const auto stored = c().first(QStringLiteral("SELECT RecordStatus, Remarks FROM STATION..tbDischargeNotice WHERE IDNum = ?"),
                                  {QString::fromLatin1(k.id)});
    EXPECT_EQ(stored ? stored->text(QStringLiteral("RecordStatus")) : QString(), QString::fromLatin1(k.after));
    if (stored) {
      EXPECT_NE(stored->text(QStringLiteral("Remarks")), QStringLiteral("TYPED HERE")) << "nothing of this screen written";
    }
    EXPECT_EQ(c().transactionDepth(), 0);
  }
}

TEST_F(Order, ADatabaseBusyAtAnotherWorkstationIsToTryAgainNotACallToIT) {
  // SQLite has one writer at a time for the whole database, so another connection's open write
  // blocks the send whatever it touches; a server with row locks would not give this.
  if (d.db.backend() != sql::Backend::SQLite) GTEST_SKIP() << "the server queues writers on their rows";
  requireInstructions(false);
  load();
  order.fields.txtMedDiagnosis = QStringLiteral("PEPTIC ULCER");
  // A tenth of a second: the send gives up soon instead of waiting out the lock, which is held
  // until the ROLLBACK below.
  c().query(QStringLiteral("PRAGMA busy_timeout = 100"));
  auto other = d.db.openAnother();
  ApprovalWhileOthersAct racing;
  // Takes the write lock at once though nothing is written, so the send meets a lock and no
  // changed row.
  racing.meanwhile = [&] { other->execute(QStringLiteral("BEGIN IMMEDIATE")); };
  n.messages.answer(vb::vbYes);
  EXPECT_EQ(order.Command1_Click(1, racing), OrderOutcome::Stays);
  other->execute(QStringLiteral("ROLLBACK"));
  EXPECT_EQ(n.messages.last().prompt, sql::kBusyMessage);
  EXPECT_EQ(notices(), 0);
  // Tried again, it goes.
  n.messages.answer(vb::vbYes);
  // Without this the approval would lock the database again.
  racing.meanwhile = nullptr;
  EXPECT_EQ(order.Command1_Click(1, racing), OrderOutcome::Closes);
  EXPECT_EQ(notices(), 1);
}

TEST_F(Order, TheDepartmentsListShowsAVisitsRoomAsOpd) {
  requireInstructions(false);
  for (const auto& [id, inPatient] : {std::pair{"2600001", true}, std::pair{"2600101B", false}}) {
    load(id, inPatient);
    order.fields.txtMedDiagnosis = QStringLiteral("PEPTIC ULCER");
    n.messages.answer(vb::vbYes);
    approval.answer(QStringLiteral("NURSE"));
    ASSERT_EQ(order.Command1_Click(1, approval), OrderOutcome::Closes) << n.messages.prompts().join('|').toStdString();
  }
  QStringList listed;
  for (const sql::Record& r : c().call(QStringLiteral("CLINICAL_AREA..sp_Endo_LoadDischargeNotice")))
    listed << r.text(QStringLiteral("IDNum")) + QLatin1Char('|') + r.text(QStringLiteral("RoomID"));
  listed.sort();
  EXPECT_EQ(listed, QStringList({"2600001|301", "2600101B|OPD"}));
  // As the notice's own view shows it.
  EXPECT_EQ(c().call(QStringLiteral("CLINICAL_AREA..sp_Endo_LoadDischargeNoticePatient"), {QStringLiteral("2600101B")})
                .front()
                .text(QStringLiteral("RoomID")),
            "OPD");
}

TEST_F(Order, PendingRequestsAreTheStaysOwnAndStillWaiting) {
  requireInstructions(false);
  load();
  addPendingRequest(c(), QStringLiteral("2600002"));  // another stay's
  // X and R are not waiting, so two lines of the stay's own still give no.
  c().execute(
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IdNum, ItemID, Description, RecordStatus) VALUES"
                     " ('2600001', 'LB02', 'FBS', 'X'), ('2600001', 'LB03', 'UA', 'R')"));
  EXPECT_FALSE(order.HasPendingRequests());
  addPendingRequest(c(), QStringLiteral("2600001"));
  EXPECT_TRUE(order.HasPendingRequests());
  // LB01 is the item addPendingRequest writes, so this touches the waiting request and leaves LB02
  // and LB03 as they are.
  c().execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = '' WHERE ItemID = 'LB01'"));
  EXPECT_TRUE(order.HasPendingRequests()) << "an empty status is pending too";
}

TEST(DischargeOrderScreen, ATypedApostropheNeverReachesABoxButAPastedOneIsKept) {
  ChartDb d;
  Nurse n(d.db.info());
  ScriptedApproval approval;
  chart::forms::frmHBPS form(n.app, approval);
  form.SetIDNum(QStringLiteral("2600101B"));
  form.SetPxName(QStringLiteral("GARCIA ,JOSE RAMOS"));
  form.setInPatient(false);
  ASSERT_TRUE(form.Form_Load());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Discharge Order - GARCIA ,JOSE RAMOS"));
  auto* diagnosis = form.findChild<QPlainTextEdit*>(QStringLiteral("txtMedDiagnosis"));
  diagnosis->setFocus();
  // The apostrophe is dropped as it is typed; keyClicks sends key events, which paste() does not,
  // so the pasted one goes through.
  QTest::keyClicks(diagnosis, QStringLiteral("PATIENT'S"));
  EXPECT_EQ(diagnosis->toPlainText(), QStringLiteral("PATIENTS"));
  QApplication::clipboard()->setText(QStringLiteral(" DON'T"));
  diagnosis->moveCursor(QTextCursor::End);
  diagnosis->paste();
  EXPECT_EQ(diagnosis->toPlainText(), QStringLiteral("PATIENTS DON'T"));

  // Sent from the screen: it closes; reopened, it offers only the revocation.
  n.messages.answer(vb::vbYes);
  approval.answer(QStringLiteral("NURSE"));
  form.findChild<QPushButton*>(QStringLiteral("Command1_1"))->click();
  EXPECT_FALSE(form.isVisible()) << n.messages.prompts().join('|').toStdString();
  const auto row =
      n.conn().first(QStringLiteral("SELECT FinalDiagnosis, RecordStatus FROM STATION..tbDischargeNotice WHERE IDNum = '2600101B'"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->text(QStringLiteral("FinalDiagnosis")), "PATIENTS DON'T");
  ASSERT_TRUE(form.Form_Load());
  EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("Command1_1"))->isEnabled());
  EXPECT_TRUE(form.findChild<QPushButton*>(QStringLiteral("cmdRevoke"))->isEnabled());
  // The form is hidden since the send, so isVisible() would be false for any child; isVisibleTo
  // asks whether it would show along with the form.
  EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("dtpOrderTime"))->isVisibleTo(&form));
  // A picker's range follows its first change: the visit's date to today.
  auto* ordered = form.findChild<QDateEdit*>(QStringLiteral("dtpOrder"));
  // Moved by a day, since QDateEdit reports a change only for a date that differs from the one
  // shown.
  ordered->setDate(ordered->date().addDays(-1));
  EXPECT_EQ(ordered->minimumDate(), kVisited.date());
}

// The visit billed at another desk while the nurse wrote the order: the
// send is refused in the box the command bar refuses a closed account
// with, nothing is sent, and the screen keeps what she wrote.
TEST(DischargeOrderScreen, AVisitBilledWhileTheOrderIsWrittenIsRefusedAsTheBarRefusesItAndTheOrderStays) {
  ChartDb d;
  Nurse n(d.db.info());
  ScriptedApproval approval;
  chart::forms::frmHBPS form(n.app, approval);
  form.SetIDNum(QStringLiteral("2600101B"));
  form.SetPxName(QStringLiteral("GARCIA ,JOSE RAMOS"));
  form.setInPatient(false);
  ASSERT_TRUE(form.Form_Load());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* diagnosis = form.findChild<QPlainTextEdit*>(QStringLiteral("txtMedDiagnosis"));
  auto* remarks = form.findChild<QPlainTextEdit*>(QStringLiteral("txtRemarks"));
  diagnosis->setFocus();
  QTest::keyClicks(diagnosis, QStringLiteral("GASTRITIS"));
  remarks->setFocus();
  QTest::keyClicks(remarks, QStringLiteral("HOME"));
  // Written once the form is loaded and typed in, so only a test made at the send can notice it.
  d.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET BillingDate = ? WHERE IdNum = '2600101B'"),
            {QDateTime(QDate(2026, 3, 9), QTime(16, 0))});

  n.messages.answer(vb::vbYes);
  approval.answer(QStringLiteral("NURSE"));
  form.findChild<QPushButton*>(QStringLiteral("Command1_1"))->click();
  // The question and then the refusal. It is an ASSERT as the checks below read the last box.
  ASSERT_EQ(n.messages.shown().size(), 2u) << n.messages.prompts().join('|').toStdString();
  EXPECT_EQ(n.messages.last().prompt, chart::kClosedAccountMessage);
  EXPECT_EQ(n.messages.last().style, vb::vbOKOnly | vb::vbExclamation);
  EXPECT_EQ(n.messages.last().title, QStringLiteral("Message"));
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(diagnosis->toPlainText(), QStringLiteral("GASTRITIS"));
  EXPECT_EQ(remarks->toPlainText(), QStringLiteral("HOME"));
  // The send stays enabled here, as after a pending request, and not as after an order sent
  // elsewhere.
  EXPECT_TRUE(form.findChild<QPushButton*>(QStringLiteral("Command1_1"))->isEnabled());
  EXPECT_FALSE(n.conn().first(QStringLiteral("SELECT IDNum FROM STATION..tbDischargeNotice")));
  // The command bar, asked now, refuses the order in the same box.
  const chart::BarDecision bar =
      chart::CommandBar(n.app).cmdNextPatient_Click(chart::bar::ProcessingSheet, {QStringLiteral("2600101B"), QStringLiteral("H2"), false});
  // Compared with the box just shown rather than with constants, so the two places cannot drift
  // apart without a failure.
  EXPECT_EQ(bar.message, n.messages.last().prompt);
  EXPECT_EQ(bar.style, n.messages.last().style);
  EXPECT_EQ(bar.title, n.messages.last().title);
}
