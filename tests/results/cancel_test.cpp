// Cancelling a saved result: the steps of the screen and what each leaves,
// the exact rows and audit line of a cancellation, two workstations on the
// same result, and a failing statement that leaves nothing.
#include "resultfixture.h"
#include "requests/procedurecopies.h"

#include "results/forms/frmcancelresult.h"
#include "server/registry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace resulttest;
using results::forms::frmCancelResult;

namespace {

// Plays the part of the approval step: it hands out the queued answers in order and counts how
// often it was asked. An empty answer means the approval was refused.
struct ScriptedCancelApproval : results::CancelApproval {
  std::deque<QString> answers;
  int asked = 0;
  QString approve() override {
    ++asked;
    if (answers.empty()) {
      ADD_FAILURE() << "approval asked without a scripted answer";
      // The failure is already noted. An empty answer counts as a refusal, so the form under test
      // goes no further with the cancellation.
      return QString();
    }
    const QString a = answers.front();
    answers.pop_front();
    return a;
  }
};

// The callers use the pointer at once, so the name given must exist on the form. EXPECT is used
// because googletest's ASSERT macros return without a value and so do not compile in a function
// that returns one; a wrong name is at least reported by name.
QLineEdit* box(QWidget* form, const char* name) {
  auto* b = form->findChild<QLineEdit*>(QString::fromLatin1(name));
  EXPECT_NE(b, nullptr) << name;
  return b;
}

// A saved result for R-D, with a photo.
void addResult(ResultDesk& d) {
  // The length is given with the bytes, and they are passed as a parameter, so they do not have to
  // be written out as text in the statement.
  d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, Findings, Photo) VALUES ('R-D', 'POLYP', ?)"),
            {QByteArray("\x89PNG", 4)});
  // The status is set along with the result row, and nothingWritten later expects both to be
  // unchanged.
  d.db.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoMaster SET RequestStatus = 'W' WHERE RequestNum = 'R-D'"));
}

// The argument is everything after FROM, a WHERE part included. COUNT gives a row even when
// nothing matches, so the result can be read without a check.
int count(ResultDesk& d, const QString& select) {
  return d.row(QStringLiteral("SELECT COUNT(*) AS N FROM ") + select)->value(QStringLiteral("N")).toInt();
}

// True only if all the traces of a cancellation are absent: the result is still there, no
// cancelled row, no log line, and the status is still W. It needs addResult to have run first,
// since without a saved result it is false.
bool nothingWritten(ResultDesk& d) {
  return d.result(QStringLiteral("R-D")).has_value() && count(d, QStringLiteral("CLINICAL_AREA..tbCLINICALCancelledResults")) == 0 &&
         count(d, QStringLiteral("CLINICAL_AREA..tbUserLogs WHERE LogText LIKE 'Cancel Result%'")) == 0 &&
         d.row(QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = 'R-D'"))
                 ->text(QStringLiteral("RequestStatus")) == QLatin1String("W");
}

}  // namespace

// Every case goes the same way: type the number, retrieve, type the reason if its box is open,
// press cancel if asked to. They stop at different steps, but none gets an approval, so each must
// leave the database as it was.
TEST(ResultCancel, EachStepSaysWhatItShouldAndWritesOnlyWhenApproved) {
  struct Case {
    const char* name;
    const char* number;
    const char* setup;  // a statement run before, or ""
    const char* reason;
    bool cancel;  // the cancel button is pressed
    int answer;   // to the question; 0: not asked
    // Three states matter here: nullopt means the approval must not be asked, an empty string that
    // it is asked and refused, and a text that it is asked and given. Three spaces count as a
    // refusal too.
    std::optional<QString> approval;
    // The complete list in order, so an extra message fails the case just as a missing one does.
    QStringList messages;
    bool reasonOpen;  // after the retrieval
    int closed;       // the dialog's result: -1 still open
  };
  const QString proceed = QStringLiteral("Proceed on Result Cancellation?");
  // An empty number gives two messages at the retrieval, and pressing cancel after it adds
  // "Incomplete Data." With RefNum NULL the request is found but the reason box stays shut, so
  // cancel stops at the empty reason instead.
  const Case cases[] = {
      {"empty number", "", "", "", false, 0, std::nullopt, {"Enter Transaction Number.", "No Data Found."}, false, -1},
      {"unknown number", "R-ZZ", "", "", false, 0, std::nullopt, {"No Data Found."}, false, -1},
      {"request without result", "R-E", "", "", false, 0, std::nullopt, {"No Data Found."}, false, -1},
      {"exam not on file",
       "R-D",
       "UPDATE CLINICAL_AREA..tbEndoMaster SET ItemID = 'X-GONE' WHERE RequestNum = 'R-D'",
       "",
       false,
       0,
       std::nullopt,
       {"No Data Found."},
       false,
       -1},
      {"null detail keeps the reason closed",
       "R-D",
       "UPDATE CLINICAL_AREA..tbEndoMaster SET RefNum = NULL WHERE RequestNum = 'R-D'",
       "",
       true,
       0,
       std::nullopt,
       {"Reason to Cancel is Empty!"},
       false,
       -1},
      {"nothing retrieved",
       "",
       "",
       "",
       true,
       0,
       std::nullopt,
       {"Enter Transaction Number.", "No Data Found.", "Incomplete Data. Enter correct transaction number."},
       false,
       -1},
      {"empty reason", "R-D", "", "", true, 0, std::nullopt, {"Reason to Cancel is Empty!"}, true, -1},
      {"No closes", "R-D", "", "x", true, vb::vbNo, std::nullopt, {proceed}, true, QDialog::Rejected},
      {"refused approval keeps the form", "R-D", "", "wrong patient", true, vb::vbYes, QString(), {proceed}, true, -1},
      {"blank approval keeps the form", "R-D", "", "   ", true, vb::vbYes, QStringLiteral("   "), {proceed}, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultDesk d;
    // Only R-D gets a result, which is what makes R-E the request without one.
    addResult(d);
    // The change is made after the result is saved and before the form reads it.
    if (*c.setup) d.db.exec(QString::fromLatin1(c.setup));
    ScriptedCancelApproval approval;
    if (c.approval) approval.answers.push_back(*c.approval);
    // Zero stands for no question, so nothing is queued; an answer queued but not used would fail
    // allAnswersUsed below.
    if (c.answer) d.messages.answer(c.answer);
    frmCancelResult form(d.app, approval);
    form.show();
    QTest::keyClicks(box(&form, "txtTransNum"), c.number);
    form.cmdRetrieve_Click();
    EXPECT_EQ(box(&form, "txtReason")->isEnabled(), c.reasonOpen);
    EXPECT_EQ(box(&form, "txtReason")->isReadOnly(), !c.reasonOpen);
    if (c.reasonOpen) QTest::keyClicks(box(&form, "txtReason"), c.reason);
    if (c.cancel) form.btnSave_Click();
    EXPECT_EQ(d.messages.prompts(), c.messages);
    EXPECT_EQ(approval.asked, c.approval ? 1 : 0);
    EXPECT_TRUE(d.messages.allAnswersUsed());
    if (c.closed < 0)
      EXPECT_TRUE(form.isVisible());
    else
      EXPECT_EQ(form.result(), c.closed);
    EXPECT_TRUE(nothingWritten(d));
  }
}

TEST(ResultCancel, AnApprovedCancellationWritesItsRowsAsTypedAndCloses) {
  ResultDesk d;
  addResult(d);
  ScriptedCancelApproval approval;
  // The spaces around the code are there to be trimmed: the cancelled row and the log line below
  // both hold 2002 without them.
  approval.answers.push_back(QStringLiteral(" 2002 "));
  d.messages.answer(vb::vbYes);
  frmCancelResult form(d.app, approval);
  form.show();
  // Enter in the number box retrieves.
  QTest::keyClicks(box(&form, "txtTransNum"), "R-D");
  QTest::keyClick(box(&form, "txtTransNum"), Qt::Key_Return);
  EXPECT_EQ(box(&form, "txtPatientName")->text(), "O'HARA, LINDA M");
  EXPECT_EQ(box(&form, "txtHospnum")->text(), "H300");
  EXPECT_EQ(box(&form, "txtRefNum")->text(), "C0001Y");
  EXPECT_EQ(box(&form, "txtExamName")->text(), "EXAM D");
  EXPECT_TRUE(box(&form, "txtReason")->isEnabled());
  // An apostrophe and double quotes are in the reason because they would break a statement built
  // by pasting the text in. They must be stored exactly as typed.
  const QString reason = QStringLiteral("it's the \"wrong\" patient");
  QTest::keyClicks(box(&form, "txtReason"), reason);
  // The time is taken from the server, as the workstation's clock may differ. The two seconds
  // leave room for a stored time that is less exact than the one read here.
  const QDateTime before = d.conn().serverNow().addSecs(-2);
  form.btnSave_Click();
  EXPECT_EQ(d.messages.last().prompt, "Result Successfully Deleted!");
  EXPECT_EQ(d.messages.last().title, "Message");
  EXPECT_EQ(d.messages.last().style, vb::vbOKOnly);
  // The second button is the default, so pressing Enter without reading the question answers No.
  EXPECT_EQ(d.messages.shown()[0].style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // After a success the boxes are emptied, while a failed cancellation keeps them filled.
  EXPECT_EQ(box(&form, "txtTransNum")->text(), "");
  EXPECT_EQ(box(&form, "txtPatientName")->text(), "");

  EXPECT_FALSE(d.result(QStringLiteral("R-D")));
  // The request itself is not deleted: only its status changes, from W to X.
  EXPECT_EQ(d.row(QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = 'R-D'"))
                ->text(QStringLiteral("RequestStatus")),
            "X");
  const auto row = d.row(QStringLiteral("SELECT * FROM CLINICAL_AREA..tbCLINICALCancelledResults"));
  ASSERT_TRUE(row);
  const std::pair<const char*, const char*> expected[] = {
      {"HospNum", "H300"},    {"IdNum", "3001"},       {"PatientName", "O'HARA, LINDA M"},
      {"RequestNum", "R-D"},  {"RevenueID", "EY"},     {"ItemCode", "X-D"},
      {"Itemname", "EXAM D"}, {"CancelledBy", "2002"}, {"RefNum", "C0001Y"},
  };
  for (const auto& [column, value] : expected) EXPECT_EQ(row->text(QString::fromLatin1(column)), QString::fromLatin1(value)) << column;
  EXPECT_EQ(row->text(QStringLiteral("ReasonOfCancellation")), reason);
  EXPECT_GE(row->dateTime(QStringLiteral("CancelledDate")), before);
  const sql::Rows logs =
      d.conn().query(QStringLiteral("SELECT Module, UserID, LogText FROM CLINICAL_AREA..tbUserLogs WHERE LogText LIKE 'Cancel Result%'"));
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].text(QStringLiteral("Module")), "EY");
  // The log names the person who approved, the same code as CancelledBy in the cancelled row.
  EXPECT_EQ(logs[0].text(QStringLiteral("UserID")), "2002");
  // The spacing is part of the expected text: none before the opening bracket, one after it, and
  // one at the very end.
  EXPECT_EQ(logs[0].text(QStringLiteral("LogText")), "Cancel Result : O'HARA, LINDA M( EXAM D - R-D ) ");
  // Cancelled: the number finds nothing any more.
  frmCancelResult again(d.app, approval);
  box(&again, "txtTransNum")->setText(QStringLiteral("R-D"));
  again.cmdRetrieve_Click();
  EXPECT_EQ(d.messages.last().prompt, "No Data Found.");
}

// The details belong to the number that was retrieved. One Backspace turns R-D into R-, and
// everything read for R-D must go, or a cancellation could hit a result whose number is no longer
// on the screen.
TEST(ResultCancel, ANumberEditedAfterItsRetrievalLeavesNothingToCancel) {
  ResultDesk d;
  addResult(d);
  ScriptedCancelApproval approval;
  frmCancelResult form(d.app, approval);
  form.show();
  QTest::keyClicks(box(&form, "txtTransNum"), "R-D");
  form.cmdRetrieve_Click();
  QTest::keyClicks(box(&form, "txtReason"), "duplicate");
  ASSERT_TRUE(form.details());
  QTest::keyClick(box(&form, "txtTransNum"), Qt::Key_Backspace);
  EXPECT_FALSE(form.details());
  for (const char* name : {"txtHospnum", "txtRefNum", "txtPatientName", "txtExamName", "txtReason"})
    EXPECT_EQ(box(&form, name)->text(), "") << name;
  EXPECT_FALSE(box(&form, "txtReason")->isEnabled());
  // Neither an answer nor an approval is queued, so this press has to stop before the question.
  form.btnSave_Click();
  EXPECT_EQ(d.messages.prompts(), QStringList{QStringLiteral("Incomplete Data. Enter correct transaction number.")});
  EXPECT_TRUE(nothingWritten(d));
  // " &Close" closes.
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
}

TEST(ResultCancel, TwoWorkstationsCancellingOneResultWriteItOnce) {
  ResultDesk d;
  addResult(d);
  // A second connection to the same database plays the other workstation. It is declared before
  // the state that keeps a plain pointer to it, so it is destroyed after that state.
  std::unique_ptr<sql::Connection> second = d.db.openAnother();
  core::AppState other;
  vb::ScriptedMessages otherMessages;
  other.ui = &otherMessages;
  other.conEndo = second.get();
  ScriptedCancelApproval mine, theirs;
  mine.answers.push_back(QStringLiteral("2002"));
  theirs.answers.push_back(QStringLiteral("3003"));
  d.messages.answer(vb::vbYes);
  otherMessages.answer(vb::vbYes);
  frmCancelResult here(d.app, mine), there(other, theirs);
  // Both forms retrieve before either cancels, so each holds the details of a result that still
  // exists at that moment.
  for (frmCancelResult* form : {&here, &there}) {
    box(form, "txtTransNum")->setText(QStringLiteral("R-D"));
    form->cmdRetrieve_Click();
    box(form, "txtReason")->setText(QStringLiteral("duplicate"));
  }
  here.btnSave_Click();
  // By now the first form has removed the result. The details held here are out of date, and the
  // cancellation must find that out itself: it ends in "No Data Found." although its own retrieval
  // succeeded.
  there.btnSave_Click();
  EXPECT_EQ(here.result(), QDialog::Accepted);
  EXPECT_EQ(otherMessages.last().prompt, "No Data Found.");
  EXPECT_NE(there.result(), QDialog::Accepted);
  EXPECT_EQ(count(d, QStringLiteral("CLINICAL_AREA..tbCLINICALCancelledResults")), 1);
  EXPECT_EQ(count(d, QStringLiteral("CLINICAL_AREA..tbUserLogs WHERE LogText LIKE 'Cancel Result%'")), 1);
  // The row is the first workstation's; the second's approver, 3003, must not have replaced it.
  EXPECT_EQ(d.row(QStringLiteral("SELECT CancelledBy FROM CLINICAL_AREA..tbCLINICALCancelledResults"))->text(QStringLiteral("CancelledBy")),
            "2002");
  // The attempt that found nothing must also have closed its transaction.
  EXPECT_EQ(second->transactionDepth(), 0);
}

TEST(ResultCancel, AFailingStatementRollsTheCancellationBackAndKeepsTheForm) {
  ResultDesk d;
  addResult(d);
  sql::ProcedureRegistry failing;
  // The registry swapped in below replaces the whole set of procedures, so the patient name
  // function is added to it beside the failing one.
  proceduretest::addServerProcedure(failing, QStringLiteral("PATIENT_DATA.dbo.fn_GetPatientName"));
  failing.add(QStringLiteral("Clinical_Area..spSaveUserLogs"),
              [](sql::Connection&, const sql::Params&) -> sql::Rows { throw sql::SqlError(QStringLiteral("disk full")); });
  // The connection is given a pointer to a local registry. The server's own procedures are put
  // back after the cancellation, before that local one goes out of scope.
  d.app.db().setProcedures(&failing);
  ScriptedCancelApproval approval;
  approval.answers.push_back(QStringLiteral("2002"));
  d.messages.answer(vb::vbYes);
  frmCancelResult form(d.app, approval);
  form.show();
  box(&form, "txtTransNum")->setText(QStringLiteral("R-D"));
  form.cmdRetrieve_Click();
  box(&form, "txtReason")->setText(QStringLiteral("duplicate"));
  form.btnSave_Click();
  d.app.db().setProcedures(&server::procedures());
  EXPECT_TRUE(d.messages.last().prompt.contains(QStringLiteral("disk full")));
  EXPECT_EQ(d.messages.last().style, vb::vbCritical);
  EXPECT_TRUE(form.isVisible());
  // The form still shows what was retrieved, so the user can try again without typing the number
  // anew.
  EXPECT_EQ(box(&form, "txtPatientName")->text(), "O'HARA, LINDA M");
  EXPECT_EQ(d.conn().transactionDepth(), 0);
  // Writing the log line is what fails, so the result, the status and the cancelled row must all
  // stand as they did before the attempt.
  EXPECT_TRUE(nothingWritten(d));
  // The photo is checked as well, since a row that came back without it would still pass the check
  // above.
  EXPECT_FALSE(d.result(QStringLiteral("R-D"))->isNull(QStringLiteral("Photo")));
}
