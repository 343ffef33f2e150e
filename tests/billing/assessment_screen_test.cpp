// The assessment screens driven as a user would, offscreen: an out-patient's
// assessment saved and the screen given again empty; an in-patient's printed
// with its slip; the status list's buttons after an empty then a full search,
// its revocation and reprint; the paid demo receipts through each cash opening.
#include "requests/screenfixture.h"
#include "platform/ui/buttonkeys.h"
#include "support/cellways.h"

#include "billing/forms/billingscreens.h"
#include "billing/forms/frmassessment.h"
#include "billing/forms/frmassessmentstatus.h"
#include "requests/forms/frmoutrequest.h"
#include "requests/forms/frmrequest.h"
#include "requests/forms/requestscreens.h"
#include "server/database.h"
#include "server/demodata.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace screentest;
namespace col = requests::col;

namespace {

// Start of the message a successful save shows; the tests add the expected number, EY1 on a new
// desk. They compare it with the whole list of prompts, so a second message beside it fails them
// too.
const QString kSaved = QStringLiteral("Data Successfully Saved. Assessment No. ");

// A Desk with the billing screens on top. The base is built before the member, so app exists when
// screens takes it; RadiologySearch is set only in the constructor's body, after screens has been
// built.
struct AssessmentDesk : Desk {
  billing::forms::BillingScreens screens{app};

  AssessmentDesk() {
    app.RadiologySearch = std::make_unique<Velkor::clsVelkor>();
    app.RadiologySearch->InitConnection(app.conEndo);
  }
  // Gives each stored line as one string, its columns joined by "|" in the order listed here, the
  // lines in the order they were saved. A column marked "#" is compared as a plain number, so an
  // amount reads 10000 and not 10,000.00. A column added here changes every expected string that
  // is compared with this list.
  QStringList saved() {
    return rows(QStringLiteral("SELECT * FROM BILLING..tbCashAssessment ORDER BY AssessID"),
                {"HospNum", "IDNum", "PatientName", "RefNum", "RequestNum", "Code", "#Amount", "#Quantity", "RevenueId", "RequestDoctorID",
                 "RequestDoctor"});
  }
};

void pressEnter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

// Finds the patient of the kind ("optType_1" out, "optType_2" in) by the text.
void findPatient(QWidget* w, const char* kind, const QString& text) {
  // The kind is set before the text is typed, because Enter in the name field searches at once.
  child<QRadioButton>(w, kind)->setChecked(true);
  auto* name = child<QLineEdit>(w, "txtSname");
  name->setFocus();
  QTest::keyClicks(name, text);
  pressEnter(name);
}

// Out-patient visit 2600007B found and doctor D01 taken by Enter, the
// focus on to the lines.
void findVisitWithDoctor(QWidget* w) {
  findPatient(w, "optType_1", QStringLiteral("2600007B"));
  auto* doctorId = child<QLineEdit>(w, "txtDoctorID");
  QTest::keyClicks(doctorId, "D01");
  pressEnter(doctorId);
  // The first Enter takes the doctor and leaves the focus on cmdDoctor, as the first test below
  // checks. The focus goes back to the ID so that a second Enter moves on to the line editor,
  // which typeLine needs visible.
  doctorId->setFocus();
  pressEnter(doctorId);
}

// Department, Enter, code, Enter, then the quantity or the amount and Enter.
void typeLine(QWidget* w, const char* dept, const char* code, const char* last) {
  // One editor serves department, code and last value in turn, so the same pointer holds good
  // across the Enters. A failed ASSERT here leaves only this helper and the calling test runs on,
  // unless the call is wrapped in ASSERT_NO_FATAL_FAILURE.
  auto* entry = child<QLineEdit>(w, "txtEntry");
  ASSERT_TRUE(entry->isVisible());
  QTest::keyClicks(entry, dept);
  pressEnter(entry);
  QTest::keyClicks(entry, code);
  pressEnter(entry);
  ASSERT_TRUE(entry->isVisible());
  // Selected first so that the typed value replaces whatever the editor holds; otherwise a
  // quantity already there could be joined to the new digits.
  entry->selectAll();
  QTest::keyClicks(entry, last);
  pressEnter(entry);
}

}  // namespace

// openAssessment returns only when the screen closes, so everything is done in a handler
// registered beforehand with onModal. A save opens the same screen again from within the first
// handler, and that second opening needs a handler of its own.
TEST(AssessmentScreen, AnOutPatientsAssessmentIsSavedAndTheScreenComesBackEmpty) {
  AssessmentDesk d;
  int opened = 0;
  // Kept outside the first handler but registered by it just before Save, since both openings go
  // by the name frmAssessment. It must close its screen, or the modal call would not return.
  std::function<void(QWidget*)> second = [&](QWidget* w) {
    ++opened;
    EXPECT_TRUE(text(w, "txtSname").isEmpty()) << "a fresh screen";
    EXPECT_FALSE(child<QGroupBox>(w, "fraExams")->isEnabled());
    EXPECT_EQ(text(w, "txtGross"), "0.00");
    QTest::mouseClick(child<QPushButton>(w, "cmdClose"), Qt::LeftButton);
  };
  onModal(QStringLiteral("frmAssessment"), [&](QWidget* w) {
    ++opened;
    EXPECT_EQ(w->windowTitle(), "Assessment Entry");
    EXPECT_FALSE(child<QGroupBox>(w, "fraExams")->isEnabled());
    // "P&rint" and "&Save" refuse without a doctor.
    QTest::mouseClick(child<QPushButton>(w, "btnSave"), Qt::LeftButton);
    EXPECT_EQ(d.messages.prompts(), QStringList{"Please enter requesting doctor before saving"});
    // Cleared so that the comparison at the end finds the save's message alone.
    d.messages.clear();

    // The number is typed in lower case and still finds the visit; txtIdnum then shows it in
    // capitals. The same holds for the doctor and the codes typed below.
    findPatient(w, "optType_1", QStringLiteral("2600007b"));
    EXPECT_EQ(text(w, "txtSname"), "DELA CRUZ");
    EXPECT_EQ(text(w, "txtFname"), "JUAN");
    EXPECT_EQ(text(w, "txtIdnum"), "2600007B");
    EXPECT_TRUE(child<QGroupBox>(w, "fraExams")->isEnabled());
    auto* doctorId = child<QLineEdit>(w, "txtDoctorID");
    EXPECT_EQ(w->focusWidget(), doctorId);
    QTest::keyClicks(doctorId, "d01");
    pressEnter(doctorId);
    EXPECT_EQ(text(w, "txtDoctor"), "DR. JOSE RIZAL");
    // The department typed at once after the doctor is the first line's, not lost on "...".
    auto* doctorButton = child<QPushButton>(w, "cmdDoctor");
    ASSERT_EQ(w->focusWidget(), doctorButton);
    QTest::keyClicks(doctorButton, "ey");
    auto* entry = child<QLineEdit>(w, "txtEntry");
    // Typing on the button must open the editor with both letters in it. Had the first key only
    // opened it, the text would be "E" or "Y" and the department wrong.
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), "EY");
    pressEnter(entry);
    QTest::keyClicks(entry, "e001");
    pressEnter(entry);
    QTest::keyClicks(entry, "2");
    pressEnter(entry);
    typeLine(w, "md", "d02", "1500");
    // Two of E001 at 5,000.00 make 10,000.00, and D02 adds the 1,500 typed for it. For an exam the
    // last value is a quantity; for an MD line it is the amount itself.
    EXPECT_EQ(text(w, "txtGross"), "11,500.00");
    onModal(QStringLiteral("frmAssessment"), second);
    QTest::mouseClick(child<QPushButton>(w, "btnSave"), Qt::LeftButton);
  });
  d.screens.openAssessment();
  // The expectations inside a handler count only if it ran. Two openings prove that both did: the
  // first screen and the empty one after the save.
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(d.messages.prompts(), QStringList{kSaved + "EY1"});
  // Both lines share the assessment number EY1, while the request number goes on from EY1 to EY2.
  // Amount is the line's total, 2 x 5000 = 10000, not the price of one, and RevenueId follows the
  // line's own department.
  EXPECT_EQ(d.saved(), (QStringList{"H100|2600007B|DELA CRUZ, JUAN P|EY1|EY1|E001|10000|2|EY|D01|DR. JOSE RIZAL",
                                    "H100|2600007B|DELA CRUZ, JUAN P|EY1|EY2|D02|1500|1|MD|D01|DR. JOSE RIZAL"}));
}

// Line 2 is E001; its code is clicked, E004 typed over it, and the cell left
// by each way out before Save. Enter, or Save over the open cell, takes E004
// at its price; any other way keeps E001 at its own; a new department takes
// the line's exam off: the save names the line and stores nothing.
TEST(AssessmentScreen, ACodeRetypedIsSavedAtItsOwnPriceOrNotAtAll) {
  using testsupport::CellOutcome;
  // Each way gets a desk and database of its own, so the numbers and stored lines of one cannot
  // reach the next; the trace names the way that failed.
  for (const auto& k : testsupport::cellWays()) {
    SCOPED_TRACE(k.name);
    AssessmentDesk d;
    // All eight prices of an exam are equal, so the stored amount shows which exam was priced,
    // whichever of the eight the screen picks. 800, 700 and E001's 5000 cannot be taken for one
    // another.
    entrytest::addExam(d.db, QStringLiteral("E003"), QStringLiteral("ERCP"), QStringLiteral("EY"), {800, 800, 800, 800, 800, 800, 800, 800});
    entrytest::addExam(d.db, QStringLiteral("E004"), QStringLiteral("PEG"), QStringLiteral("EY"), {700, 700, 700, 700, 700, 700, 700, 700});
    onModal(QStringLiteral("frmAssessment"), [&](QWidget* w) {
      findVisitWithDoctor(w);
      typeLine(w, "ey", "e003", "1");
      typeLine(w, "ey", "e001", "1");
      // The wrapper is needed because a failed ASSERT in the helper would return only from the
      // helper, and Save would then be pressed on a cell in an unknown state.
      ASSERT_NO_FATAL_FAILURE(testsupport::retypeAndLeave(k, child<QLineEdit>(w, "txtEntry"), child<QTableView>(w, "grdTable"),
                                                          {1, 0, col::Department}, col::Code, "E004", "E001"));
      // A saved assessment opens the screen again for the next one.
      if (k.outcome != CellOutcome::ItemTakenOff)
        onModal(QStringLiteral("frmAssessment"), [](QWidget* next) { QTest::mouseClick(child<QPushButton>(next, "cmdClose"), Qt::LeftButton); });
      QTest::mouseClick(child<QPushButton>(w, "btnSave"), Qt::LeftButton);
      // A refused save leaves the screen open, and openAssessment would not return until it is
      // closed. Closing over typed lines asks first, so the Yes is queued before close.
      if (w->isVisible()) {
        d.messages.answer(vb::vbYes);
        w->close();
      }
    });
    d.screens.openAssessment();
    // A line whose item was taken off stops the save, named; nothing is dropped unsaid.
    EXPECT_EQ(d.messages.prompts().contains(
                  "Line 2 (XR) has no item code. Please enter its code, or remove the line with F3, before saving."),
              k.outcome == CellOutcome::ItemTakenOff);
    QStringList expected;
    if (k.outcome != CellOutcome::ItemTakenOff) expected << "E003|800";
    if (k.outcome == CellOutcome::Taken) expected << "E004|700";
    if (k.outcome == CellOutcome::PutBack) expected << "E001|5000";
    EXPECT_EQ(d.rows(QStringLiteral("SELECT Code, Amount FROM BILLING..tbCashAssessment ORDER BY AssessID"), {"Code", "#Amount"}), expected);
  }
}

// Line 1 E003 (800.00), line 2 E001 (5,000.00); line 2's department
// retyped, taken by Enter or by Save over the open cell. The line is empty,
// and so is its share of "Total Charges"; the save stops naming the line, as
// often as it is pressed, and nothing is saved.
TEST(AssessmentScreen, ALineClearedByANewDepartmentLeavesTheTotalAndIsNamedAtSave) {
  const QString refused = QStringLiteral("Line 2 (XR) has no item code. Please enter its code, or remove the line with F3, before saving.");
  for (const bool bySave : {false, true}) {
    SCOPED_TRACE(bySave ? "Save" : "Enter");
    AssessmentDesk d;
    entrytest::addExam(d.db, QStringLiteral("E003"), QStringLiteral("ERCP"), QStringLiteral("EY"), {800, 800, 800, 800, 800, 800, 800, 800});
    onModal(QStringLiteral("frmAssessment"), [&](QWidget* w) {
      findVisitWithDoctor(w);
      typeLine(w, "ey", "e003", "1");
      typeLine(w, "ey", "e001", "1");
      ASSERT_EQ(text(w, "txtGross"), "5,800.00");
      auto* entry = child<QLineEdit>(w, "txtEntry");
      testsupport::clickGridCell(child<QTableView>(w, "grdTable"), 1, col::Department);
      entry->selectAll();
      QTest::keyClicks(entry, "xr");
      // Cleared before either way is taken, so that the count of refusals below is exact.
      d.messages.clear();
      auto* save = child<QPushButton>(w, "btnSave");
      if (bySave)
        QTest::mouseClick(save, Qt::LeftButton);
      else
        pressEnter(entry);
      // The 5,000.00 of the cleared line must go at once, 5,800.00 less 5,000.00, and not wait for
      // a new code.
      EXPECT_EQ(text(w, "txtGross"), "800.00");
      QTest::mouseClick(save, Qt::LeftButton);
      // By Save the button has been pressed twice, once over the open cell and once here, so the
      // refusal appears twice. After Enter this is the first press.
      EXPECT_EQ(d.messages.prompts(), bySave ? (QStringList{refused, refused}) : QStringList{refused});
      d.messages.answer(vb::vbYes);
      w->close();
    });
    d.screens.openAssessment();
    EXPECT_EQ(d.saved(), QStringList{});
  }
}

// E001 costs 4,000.00 here for room class C, against 5,000.00 for the out-patient above, so the
// total shows that the class found with the patient reached the pricing.
TEST(AssessmentScreen, AnInPatientsAssessmentIsPricedByRoomClassPrintedAndClosed) {
  AssessmentDesk d;
  QString slip;
  onModal(QStringLiteral("frmAssessment"), [&](QWidget* w) {
    findPatient(w, "optType_2", QStringLiteral("2600007"));
    EXPECT_EQ(text(w, "txtRoomClassID"), "C");
    // The answer is queued before the click, because the picker is asked while the click is still
    // being handled.
    d.picker.answers.push_back(QStringLiteral("D02"));
    QTest::mouseClick(child<QPushButton>(w, "cmdDoctor"), Qt::LeftButton);
    EXPECT_EQ(text(w, "txtDoctor"), "DR. SANTOS,ANA MAGTANGGOL");
    EXPECT_EQ(text(w, "txtDoctorID"), "D02");
    auto* doctorId = child<QLineEdit>(w, "txtDoctorID");
    doctorId->setFocus();
    pressEnter(doctorId);
    typeLine(w, "ey", "e001", "1");
    EXPECT_EQ(d.app.conEndo ? text(w, "txtGross") : QString(), "4,000.00") << "room class C";
    // Registered before the button is pressed, as the viewer opens during that click. The slip's
    // text is copied out while the viewer is up and checked after both windows have closed.
    onModal(QStringLiteral("frmReportViewer"), [&](QWidget* viewer) {
      EXPECT_EQ(viewer->windowTitle(), "Charge Slip Printing");
      slip = d.app.Report ? d.app.Report->toPlainText() : QString();
      viewer->close();
    });
    // On this screen btnClear is the print button: it saves, shows the slip and closes the screen.
    // No second frmAssessment opens as it does after btnSave, so no handler waits for one.
    QTest::mouseClick(child<QPushButton>(w, "btnClear"), Qt::LeftButton);
  });
  d.screens.openAssessment();
  EXPECT_EQ(d.messages.prompts(), QStringList{kSaved + "EY1"});
  EXPECT_FALSE(d.screens.assessment().isVisible());
  EXPECT_TRUE(slip.contains(QStringLiteral("ENDOSCOPY COST CENTER SLIP EY1"))) << slip.toStdString();
  EXPECT_TRUE(slip.contains(QStringLiteral("ORIGINAL COPY")));
  EXPECT_TRUE(slip.contains(QStringLiteral("DR. SANTOS,ANA MAGTANGGOL")));
  const QStringList logs = d.rows(QStringLiteral("SELECT LogText FROM CLINICAL_AREA..tbUserLogs ORDER BY LogID"), {"LogText"});
  // The save and the print each write a log entry, in that order. Only the first names the codes,
  // and the spaces are compared exactly as they stand.
  EXPECT_EQ(logs, (QStringList{"Save Assessment for Patient: DELA CRUZ(  - E001 ) ", "Save/Print Assessment for Patient: DELA CRUZ(  ) "}));
}

TEST(AssessmentScreen, AFailedSaveKeepsTheLinesAndTakesNoNumber) {
  AssessmentDesk d;
  // Saving takes its number from this table, so emptying it makes the save fail after the lines
  // have been typed and accepted.
  d.db.exec(QStringLiteral("DELETE FROM BILLING..tbAssessmentNum"));
  onModal(QStringLiteral("frmAssessment"), [&](QWidget* w) {
    findVisitWithDoctor(w);
    typeLine(w, "ey", "e001", "1");
    QTest::mouseClick(child<QPushButton>(w, "btnSave"), Qt::LeftButton);
    // An ASSERT, since last() below needs a message to read. Exactly one also means that no
    // success message followed the error.
    ASSERT_EQ(d.messages.shown().size(), 1u);
    EXPECT_EQ(d.messages.last().style, vb::vbCritical);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(qobject_cast<billing::forms::frmAssessment*>(w)->lines().TextMatrix(1, col::Code), "E001");
    // The lines are still there, so Close asks before dropping them; the Yes must be waiting when
    // it does.
    d.messages.answer(vb::vbYes);
    QTest::mouseClick(child<QPushButton>(w, "cmdClose"), Qt::LeftButton);
  });
  d.screens.openAssessment();
  EXPECT_TRUE(d.saved().isEmpty());
}

// Typed lines are the clerk's work: Close (also by its Alt+C from the line's
// editor), Esc and the window's close box ask before dropping them, and No
// keeps them. Alt+P, a letter no button of the screen has, types nothing.
TEST(AssessmentScreen, ClosingOverTypedLinesAsksAndAnAltChordTypesNothing) {
  // The program's keys of buttons, installed as it installs them: an Alt
  // chord no control took types nothing.
  ui::ButtonKeys buttonKeys;
  // Installed on the whole application, but Qt drops a filter when its object is destroyed, so it
  // ends with this test. Being declared before the desk, it also outlives the desk's screens.
  qApp->installEventFilter(&buttonKeys);
  AssessmentDesk d;
  onModal(QStringLiteral("frmAssessment"), [&](QWidget* w) {
    auto* screen = qobject_cast<billing::forms::frmAssessment*>(w);
    findVisitWithDoctor(w);
    EXPECT_TRUE(d.messages.shown().empty());
    auto* entry = child<QLineEdit>(w, "txtEntry");
    ASSERT_TRUE(entry->isVisible());
    QTest::keyClicks(entry, "e");
    QTest::keyClick(entry, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(entry->text(), "E");
    EXPECT_EQ(screen->lines().TextMatrix(1, col::Department), QString()) << "the editor's until Enter takes it";
    entry->clear();
    typeLine(w, "ey", "e001", "1");
    ASSERT_EQ(screen->lines().TextMatrix(1, col::Code), "E001");

    std::vector<CloseWay> ways = closingWays(w, "cmdClose");
    // Put first because it needs the focus still in the editor, where typeLine left it; the other
    // ways work on the window or its button.
    ways.insert(ways.begin(), {"Alt+C in the line's editor", [&] {
                                 ASSERT_TRUE(entry->hasFocus());
                                 QTest::keyClick(entry, Qt::Key_C, Qt::AltModifier);
                                 // A mnemonic presses its button for a moment, then clicks it.
                                 EXPECT_TRUE(QTest::qWaitFor([&] { return !d.messages.shown().empty(); }, 2000));
                               }});
    expectEachWayAsksAndNoKeeps(w, d.messages, ways, [&] { EXPECT_EQ(screen->lines().TextMatrix(1, col::Code), "E001"); });
    // The refused closings have left their questions behind; without this the comparison at the
    // end would find more than the last one.
    d.messages.clear();
    d.messages.answer(vb::vbYes);
    QTest::mouseClick(child<QPushButton>(w, "cmdClose"), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
  });
  d.screens.openAssessment();
  EXPECT_EQ(d.messages.prompts(), QStringList{"Are you Sure you want to Exit ?"});
  EXPECT_TRUE(d.saved().isEmpty());
}

// The order of steps matters: the paid line is tried first, then the pending one is refused with
// No, revoked with Yes, and its reprint refused. Each step relies on the list keeping its place
// after being read again.
TEST(AssessmentStatusScreen, ButtonsFollowEachLoadRevokeChangesTheLineAndAPaidSlipIsReprinted) {
  AssessmentDesk d;
  billing::forms::frmAssessmentStatus& screen = d.screens.assessmentStatus();
  onModal(QStringLiteral("frmAssessmentStatus"), [&](QWidget* w) {
    auto* list = child<ui::ListGrid>(w, "lvwListAssessment");
    // Nothing is stored yet when the list opens. The rows are added only afterwards, so the search
    // is the first load that can enable the buttons.
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_FALSE(child<QPushButton>(w, "btnCancel")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "btnPrint")->isEnabled());
    // Two assessments arrive meanwhile: one paid, one pending.
    for (const auto& [ref, status, orNum] : {std::tuple{"EY7", "1", "OR-12"}, std::tuple{"EY8", "", ""}})
      d.db.exec(
          QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, AssessDate, RequestNum, Code, Amount,"
                         " RefNum, RevenueId, SectionID, Quantity, RequestDoctor, RecordStatus, ORNumber)"
                         " VALUES ('H100', '2600007B', 'DELA CRUZ, JUAN P', ?, 'EY1', 'E001', 5000, ?, 'EY', 'EY', NULL,"
                         " 'DR. JOSE RIZAL', ?, ?)"),
          {QDateTime(QDate(2026, 3, 2), QTime(9, 0)), QString::fromLatin1(ref), QString::fromLatin1(status), QString::fromLatin1(orNum)});
    auto* search = child<QLineEdit>(w, "txtSearch");
    QTest::keyClicks(search, "dela");
    pressEnter(search);
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_TRUE(child<QPushButton>(w, "btnCancel")->isEnabled()) << "a load that finds lines enables them again";
    // Both rows carry the same date and time, yet EY8, stored later, stands first. From here on
    // row 0 is the pending assessment and row 1 the paid one.
    EXPECT_EQ(ui::cellText(list, 0, 4), "EY8");
    EXPECT_EQ(ui::cellText(list, 0, 3), "1") << "no quantity shows 1";
    EXPECT_EQ(ui::cellText(list, 1, 6), "OR-12");
    // gridRow turns the list's row into that of the grid inside it. Column 0 there holds a word
    // for the line's state, which changes to "revoke" further down.
    EXPECT_EQ(list->grid().CellValue(list->gridRow(1), 0).toString(), "paid");

    list->setCurrentCell(1, 0);
    QTest::mouseClick(child<QPushButton>(w, "btnCancel"), Qt::LeftButton);
    EXPECT_EQ(d.messages.prompts(), QStringList{"Entry is already Paid."}) << "refused as listed: nothing to ask";
    ASSERT_EQ(list->rowCount(), 2);
    // The reprint that follows works on the current line. If the reading had moved it to row 0,
    // the slip would be EY8's and not EY7's.
    EXPECT_EQ(list->currentRow(), 1) << "the list read again keeps the line";
    onModal(QStringLiteral("frmReportViewer"), [&](QWidget* viewer) {
      const QString slip = d.app.Report ? d.app.Report->toPlainText() : QString();
      EXPECT_TRUE(slip.contains(QStringLiteral("REPRINT COPY"))) << slip.toStdString();
      EXPECT_TRUE(slip.contains(QStringLiteral("EY7")));
      viewer->close();
    });
    QTest::mouseClick(child<QPushButton>(w, "btnPrint"), Qt::LeftButton);

    d.messages.clear();
    list->setCurrentCell(0, 0);
    // No, the default, revokes nothing.
    d.messages.answer(vb::vbNo);
    QTest::mouseClick(child<QPushButton>(w, "btnCancel"), Qt::LeftButton);
    EXPECT_EQ(d.messages.prompts(), QStringList{"Revoke every line of assessment EY8 of DELA CRUZ, JUAN P?"});
    // The second button is the default, so an Enter pressed without reading answers No.
    EXPECT_EQ(d.messages.last().style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
    EXPECT_EQ(d.rows(QStringLiteral("SELECT RecordStatus FROM BILLING..tbCashAssessment WHERE RefNum = 'EY8'"), {"RecordStatus"}),
              QStringList{""});
    d.messages.clear();
    d.messages.answer(vb::vbYes);
    QTest::mouseClick(child<QPushButton>(w, "btnCancel"), Qt::LeftButton);
    EXPECT_EQ(d.messages.prompts(),
              (QStringList{"Revoke every line of assessment EY8 of DELA CRUZ, JUAN P?", "Data is Successfully Revoked."}));
    EXPECT_EQ(ui::cellText(list, 0, 6), "REVOKED");
    EXPECT_EQ(list->grid().CellValue(list->gridRow(0), 0).toString(), "revoke");
    // No handler for the report viewer is registered here: a revoked assessment gives only the
    // message and opens no slip.
    QTest::mouseClick(child<QPushButton>(w, "btnPrint"), Qt::LeftButton);
    EXPECT_EQ(d.messages.prompts().last(), "Assessment Slip is revoked.");
    QTest::mouseClick(child<QPushButton>(w, "btnClose"), Qt::LeftButton);
  });
  screen.openList();
  // Revoking marks the row with R and keeps it. EY7 still has its 1, so the revocation did not
  // reach beyond its own number.
  EXPECT_EQ(
      d.rows(QStringLiteral("SELECT RefNum, RecordStatus FROM BILLING..tbCashAssessment ORDER BY RefNum"), {"RefNum", "RecordStatus"}),
      (QStringList{"EY7|1", "EY8|R"}));
}

// More assessments match than the list shows: it shows the newest 500, every
// line of each, and says so under the list; a search that finds fewer does
// not.
TEST(AssessmentStatusScreen, MoreAssessmentsThanTheListShowsAreSaidUnderIt) {
  AssessmentDesk d;
  QStringList tuples;
  sql::Params p;
  // Each assessment is one minute later than the one before, so EY502 is the newest. The first 501
  // share a name beginning with S, one more than the list holds, and only the last has another
  // name.
  for (int i = 1; i <= 502; ++i) {
    tuples << QStringLiteral("('H100', '2600007B', ?, ?, 'E001', 500, ?, 'EY', 'EY', '')");
    // The three values must follow the order of the question marks in the tuple above: name, date,
    // number. All 502 rows go in with one statement, which takes 1,506 values.
    p << (i <= 501 ? QStringLiteral("SANTOS, ANA M") : QStringLiteral("DELA CRUZ, JUAN P"))
      << QDateTime(QDate(2026, 3, 2), QTime(8, 0)).addSecs(i * 60) << QStringLiteral("EY%1").arg(i);
  }
  d.db.exec(
      QStringLiteral(
          "INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, AssessDate, Code, Amount, RefNum, RevenueId, SectionID,"
          " RecordStatus) VALUES ") +
          tuples.join(QStringLiteral(", ")),
      p);
  onModal(QStringLiteral("frmAssessmentStatus"), [&](QWidget* w) {
    auto* list = child<ui::ListGrid>(w, "lvwListAssessment");
    auto* more = child<QLabel>(w, "lblMoreMatched");
    EXPECT_EQ(list->rowCount(), 500) << "the list opens on the newest 500";
    EXPECT_TRUE(more->isVisibleTo(w));
    auto* search = child<QLineEdit>(w, "txtSearch");
    QTest::keyClicks(search, "s");
    pressEnter(search);
    ASSERT_EQ(list->rowCount(), 500);
    EXPECT_EQ(ui::cellText(list, 0, 4), "EY501") << "the newest first";
    // Of the 501 that match, EY501 down to EY2 fill the 500 rows, and only the oldest, EY1, is
    // left out.
    EXPECT_EQ(ui::cellText(list, 499, 4), "EY2");
    EXPECT_TRUE(more->isVisibleTo(w));
    EXPECT_EQ(more->text(), "Showing the first 500; type more of the name");
    search->clear();
    QTest::keyClicks(search, "dela");
    pressEnter(search);
    // Only EY502 matches, so the label must be hidden again and not stay from the search before.
    EXPECT_EQ(list->rowCount(), 1);
    EXPECT_FALSE(more->isVisibleTo(w));
    QTest::mouseClick(child<QPushButton>(w, "btnClose"), Qt::LeftButton);
  });
  d.screens.assessmentStatus().openList();
  EXPECT_TRUE(d.messages.prompts().isEmpty());
}

// A line listed pending that a cashier or another workstation took since the
// list was read: Yes to the question is refused for what it became, and the
// list is read again to show it.
TEST(AssessmentStatusScreen, ARevocationRefusedForWhatAnotherWorkstationDidShowsTheListAsItIsNow) {
  // Each case holds what is done to the rows after the list was read, the refusal expected for it,
  // and what the status column must then show: REVOKED, or the receipt number for a paid line.
  const struct {
    const char* meanwhile;
    const char* said;
    const char* shown;
  } cases[] = {{"UPDATE BILLING..tbCashAssessment SET RecordStatus = 'R'", "Entry is already Revoked.", "REVOKED"},
               {"UPDATE BILLING..tbCashAssessment SET RecordStatus = '1', ORNumber = 'OR-31'", "Entry is already Paid.", "OR-31"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    AssessmentDesk d;
    // Two lines of the one assessment EY8, since a revocation covers all its lines. The updates
    // above have no WHERE and so change both.
    for (const char* code : {"E001", "E002"})
      d.db.exec(
          QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, AssessDate, RequestNum, Code, Amount,"
                         " RefNum, RevenueId, SectionID, Quantity, RequestDoctor, RecordStatus)"
                         " VALUES ('H100', '2600007B', 'DELA CRUZ, JUAN P', ?, ?, ?, 5000, 'EY8', 'EY', 'EY', 1, 'DR. JOSE RIZAL', '')"),
          {QDateTime(QDate(2026, 3, 2), QTime(9, 0)), QString(QStringLiteral("R") + QString::fromLatin1(code)), QString::fromLatin1(code)});
    onModal(QStringLiteral("frmAssessmentStatus"), [&](QWidget* w) {
      auto* list = child<ui::ListGrid>(w, "lvwListAssessment");
      ASSERT_EQ(list->rowCount(), 2);
      // The second line is chosen so that the check of the current row at the end means something;
      // row 0 could also come from a list that had simply started over.
      list->setCurrentCell(1, 0);
      EXPECT_EQ(ui::cellText(list, 1, 6), "PENDING");
      // Done while the list still shows PENDING. The question is therefore asked, unlike for a
      // line already listed as paid, and the refusal can come only from reading the stored state
      // after the Yes.
      d.db.exec(QString::fromLatin1(c.meanwhile));
      d.messages.answer(vb::vbYes);
      QTest::mouseClick(child<QPushButton>(w, "btnCancel"), Qt::LeftButton);
      EXPECT_EQ(d.messages.prompts(), (QStringList{"Revoke every line of assessment EY8 of DELA CRUZ, JUAN P?", c.said}));
      ASSERT_EQ(list->rowCount(), 2);
      for (int i = 0; i < 2; ++i) EXPECT_EQ(ui::cellText(list, i, 6), c.shown);
      EXPECT_EQ(list->currentRow(), 1);
      QTest::mouseClick(child<QPushButton>(w, "btnClose"), Qt::LeftButton);
    });
    d.screens.assessmentStatus().openList();
  }
}

// Two receipts from the demo data are posted, one through the out-patient screen and one through
// the in-patient one. The lines to post are not given here: the openings carry only the receipt
// number, patient and doctor, and the codes come from the stored assessment.
TEST(AssessmentCashOpenings, APaidDemoReceiptIsPostedThroughEachCashOpening) {
  testsupport::TestDb db;
  server::loadDemoData(db.conn());
  // The user must exist before the Workstation is built in that name.
  db.addUser(QStringLiteral("CASHTEST"), QStringLiteral("9100"), QStringLiteral("CASH, CLERK"), QStringLiteral("pw"));
  postingtest::Workstation ws(db.info(), QStringLiteral("CASHTEST"));
  ws.app.DeptRevenueID = ws.app.SectionCode = QStringLiteral("EY");
  requests::forms::RequestScreens screens(ws.app);

  requests::forms::OutCashOpening out;
  out.CashOrNum = QStringLiteral("OR-55010");
  out.HospNum = QStringLiteral("000105");
  out.LastName = QStringLiteral("GARCIA");
  out.FirstName = QStringLiteral("JOSE");
  out.DoctorID = QStringLiteral("DR001");
  out.Doctor = QStringLiteral("DR. BENIGNO AQUINO");
  onModal(QStringLiteral("frmOutRequest"), [&](QWidget* w) {
    // Lets work the screen queued while opening run before Save is pressed.
    QApplication::processEvents();
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
  });
  screens.openOutCash(out);

  requests::forms::InCashOpening in;
  in.CashOrNum = QStringLiteral("OR-55020");
  in.HospNum = QStringLiteral("000104");
  // An in-patient has an admission number apart from the hospital number; the out-patient opening
  // above gives none.
  in.IdNum = QStringLiteral("2600002");
  in.LastName = QStringLiteral("SANTOS");
  in.FirstName = QStringLiteral("ANA");
  in.RoomID = QStringLiteral("305");
  in.DoctorID = QStringLiteral("DR002");
  in.Doctor = QStringLiteral("DR. JOSEFINA RIZAL");
  onModal(QStringLiteral("frmRequest"), [&](QWidget* w) {
    QApplication::processEvents();
    EXPECT_EQ(text(w, "txtOrNo"), "OR-55020");
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
  });
  screens.openInCash(in);

  // Every line of a receipt must be marked as charged, so OR-55010 gives two rows, one for PH0001
  // beside the exam.
  EXPECT_EQ(postingtest::rowsOf(db.conn(),
                                QStringLiteral("SELECT ORNumber, Code, Charged FROM BILLING..tbCashAssessment WHERE ORNumber IN"
                                               " ('OR-55010', 'OR-55020') ORDER BY AssessID"),
                                {"ORNumber", "Code", "Charged"}),
            (QStringList{"OR-55010|EY003|1", "OR-55010|PH0001|1", "OR-55020|EY001|1"}));
  // The same three lines must have become requests. The out-patient's hospital number stands in
  // IdNum as well, 000105 in both, while the in-patient keeps 2600002 there.
  EXPECT_EQ(postingtest::rowsOf(
                db.conn(),
                QStringLiteral("SELECT RefNum, ItemID, PatientType, HospNum, IdNum FROM CLINICAL_AREA..tbEndoMaster WHERE RefNum IN"
                               " ('OR-55010', 'OR-55020') ORDER BY RequestNum"),
                {"RefNum", "ItemID", "PatientType", "HospNum", "IdNum"}),
            (QStringList{"OR-55010|EY003|O|000105|000105", "OR-55010|PH0001|O|000105|000105", "OR-55020|EY001|I|000104|2600002"}));
}
