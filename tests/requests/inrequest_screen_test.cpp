// The in-patient request screen driven as a user would, offscreen: opened by
// the in-patient list for an admission, priced by the room's class, saved;
// the patient kinds it does not post; the ward nurses' openings.
#include "components/clspatient.h"
#include "lookup/forms/lookupscreens.h"
#include "nursefixture.h"
#include "packagefixture.h"
#include "screendriver.h"
#include "requests/forms/frmrequest.h"
#include "requests/forms/requestscreens.h"
#include "screenfixture.h"
#include "support/listfit.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QScreen>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace screentest;
using requests::forms::frmRequest;
namespace col = requests::col;

namespace {

const QString kSaved = QStringLiteral("Data Successfully Saved!");

// The tests reach the screen through this one reference, so they can read its lines and properties
// while it is shown and again after it has closed. It is taken from the screens member, which
// therefore has to be declared before it.
struct InDesk : Desk {
  requests::forms::RequestScreens screens{app};
  frmRequest& screen = screens.inRequest();

  // The in-patient list's opener for the admission.
  void openFromList(const QString& idNum, std::function<void(QWidget*)> step) {
    // The step is arranged before the opener is called, because the modal screen holds that call
    // until it closes. A step therefore has to end with the screen closed, by its Close button, a
    // completed save or close(), and what a test checks after openFromList is the state left
    // behind.
    onModal(QStringLiteral("frmRequest"), [step](QWidget* w) {
      QApplication::processEvents();
      step(w);
    });
    lookup::InPatientRequestOpening opening;
    opening.PatIdNum = idNum;
    screens.inPatientRequestOpener()(opening);
  }
  // A row comes back as one string with its columns joined by "|", in the order of the names
  // listed. The quantity and amount, marked with #, read as plain numbers: two exams at 4,000.00
  // give "5001|E001|2|8000|D02|I|C1234Y".
  QStringList requestsPosted() {
    return rows(QStringLiteral("SELECT RequestNum, ItemID, Quantity, Amount, DoctorID, PatientType, RefNum"
                               " FROM CLINICAL_AREA..tbEndoMaster ORDER BY RequestNum"),
                {"RequestNum", "ItemID", "#Quantity", "#Amount", "DoctorID", "PatientType", "RefNum"});
  }
};

}  // namespace

// On the department's screen the requesting doctor's complete name reads
// whole in its box, from "DR." to the last name, and every button of the
// screen stands on the window.
TEST(InRequestScreen, TheAttendingDoctorsWholeNameAndEveryButtonShowOnTheDepartmentsScreen) {
  listtest::assertDepartmentScreen();
  InDesk d;
  // The doctor and the admission's link to him have to be on file before the opener runs, since
  // the screen fills the doctor's box as it opens. The two-word middle name makes the complete
  // name a long one for the box.
  d.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status)"
                           " VALUES ('DR003', 'BONIFACIO', 'ANDRES', 'DE CASTRO', 'A')"));
  d.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDr = 'DR003' WHERE IdNum = '2600007'"));
  // The expectations below sit inside the modal step, so they would be passed over silently if the
  // screen never came up. The flag, checked after the opener returns, turns that case into a
  // failure.
  bool looked = false;
  d.openFromList(QStringLiteral("2600007"), [&](QWidget* w) {
    auto* doctor = child<QLineEdit>(w, "txtDoctor");
    EXPECT_EQ(doctor->text(), "DR. ANDRES DE CASTRO BONIFACIO");
    listtest::expectBoxShowsWhole(*doctor);
    listtest::expectInWindow(*w, {"txtDoctorID", "cmdDoctor", "txtDoctor", "grdPackage", "cmdPackage", "cmdSave", "cmdSavePrint", "cmdClose"});
    looked = true;
    QTest::mouseClick(child<QPushButton>(w, "cmdClose"), Qt::LeftButton);
  });
  EXPECT_TRUE(looked);
}

// Follows one request from the admission to the tables. The screen's fields come from the
// admission on file, the typed line is priced by the room class, and the save has to leave
// matching rows in the request master and the bill.
TEST(InRequestScreen, TheInPatientListOpensItOnTheAdmissionPricedByItsRoomClassAndItPosts) {
  InDesk d;
  d.openFromList(QStringLiteral("2600007"), [&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Request Entry");
    EXPECT_EQ(child<QLabel>(w, "lblHeading")->text(), "InPatient Request Entry");
    EXPECT_EQ(text(w, "txtHospNum"), "H100");
    EXPECT_EQ(text(w, "txtIdNum"), "2600007");
    EXPECT_EQ(text(w, "txtRoom"), "R201");
    EXPECT_EQ(text(w, "txtCompany"), "Personal");
    EXPECT_EQ(text(w, "txtDoctorID"), "D02");
    EXPECT_EQ(text(w, "txtDoctor"), "DR. ANA MAGTANGGOL SANTOS");
    EXPECT_EQ(d.screen.RoomClassCode(), "C");
    EXPECT_EQ(d.screen.PatientType(), "I");
    EXPECT_EQ(child<QLabel>(w, "Label8")->text(), "Dept. Codes :");
    typeExamLine(w, d, QStringLiteral("E001"), "2");
    // Room class C: the exam's rate C.
    EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Price), "4,000.00");
    // The gross follows the quantity typed: 2 at 4,000.00 gives 8,000.00, the same amount the
    // request and the bill are checked for after the save.
    EXPECT_EQ(text(w, "txtGross"), "8,000.00");
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
  });
  // The step never closes the screen itself, so a completed save has to do it. The exact list of
  // prompts also shows that neither a warning nor the question about typed lines came up on the
  // way.
  EXPECT_FALSE(d.screen.isVisible());
  EXPECT_EQ(d.messages.prompts(), QStringList{kSaved});
  EXPECT_EQ(d.requestsPosted(), QStringList{"5001|E001|2|8000|D02|I|C1234Y"});
  // The bill line takes its room and doctor from the admission, not from anything typed here, and
  // its amount is that of the whole line, 8000, not the unit price of 4000.
  EXPECT_EQ(d.rows(QStringLiteral("SELECT PatientType, IdNum, ItemID, Amount, RoomID, DoctorID FROM BILLING..tbBillDetail"),
                   {"PatientType", "IdNum", "ItemID", "#Amount", "RoomID", "DoctorID"}),
            QStringList{"I|2600007|E001|8000|R201|D02"});
  // One save moves both counters on by one, from 1234/5001 to 1235/5002. The values before the
  // step are the ones the request carries: 5001 as its number and 1234 inside its reference
  // C1234Y.
  EXPECT_EQ(d.counters(), "1235/5002");
}

TEST(InRequestScreen, AnAcceptedPackageShowsInTheLineTheEditorCovered) {
  InDesk d;
  // Added before the screen opens, so that the package is on file when the picker lists it.
  packagetest::addColonoscopyPackage(d.db);
  d.openFromList(QStringLiteral("2600007"), [&](QWidget* w) {
    auto* editor = child<QLineEdit>(w, "txtEntry");
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(d.screen.lines().Row(), 1);
    EXPECT_EQ(d.screen.lines().Col(), col::Department);
    // The picker stands in the screen's window, its button's step waiting on it.
    QTest::mouseClick(child<QPushButton>(w, "cmdPackage"), Qt::LeftButton);
    // The picker is looked up among the screen's own children, so this also checks who its parent
    // is. The click above has already returned while the picker is still open, which is why the
    // step can go on and work it from here.
    QWidget* picker = w->findChild<QDialog*>(QStringLiteral("frmEndoPackage"));
    ASSERT_TRUE(picker && picker->isVisible());
    screendriver::clickCell(child<QTableView>(picker, "mshflexPackage"), 0, 2);
    QTest::mouseClick(child<QPushButton>(picker, "cmdOption_1"), Qt::LeftButton);
    // The first line was empty: the package's first item went into it. The
    // editor that covered it stands on the first line still empty, after the
    // package's, so what is typed next replaces none of them.
    EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Department), "EY");
    EXPECT_EQ(d.screen.lines().Rows(), 5);
    EXPECT_EQ(d.screen.lines().Row(), 4);
    EXPECT_EQ(d.screen.lines().Col(), col::Department);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->text(), "");
    EXPECT_EQ(text(w, "txtGross"), "250.50");
    // The answer has to be queued before close(), because the question is asked while the close is
    // running.
    d.messages.answer(vb::vbYes);  // the lines entered may go
    w->close();
  });
}

// The save has to refuse by patient kind before it takes a number or writes a row. The test
// therefore makes the request otherwise complete, and afterwards checks the messages, the request
// table and the counters.
TEST(InRequestScreen, APatientKindTheSaveDoesNotPostIsRefusedBeforeAnythingIsWritten) {
  InDesk d;
  requests::forms::InRequestProperties visit;
  visit.PatIdNum = QStringLiteral("2600007B");
  visit.PatientType = QStringLiteral("O");
  onModal(QStringLiteral("frmRequest"), [&](QWidget* w) {
    QApplication::processEvents();
    EXPECT_EQ(text(w, "txtRoom"), "OPD");
    EXPECT_EQ(text(w, "txtDoctorID"), "D01");
    EXPECT_EQ(d.screen.RoomClassCode(), "OPD") << "no room OPD on file";
    typeExamLine(w, d, QStringLiteral("E001"), "1");
    // Class "OPD" has no rate column.
    EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Price), "0.00");
    // With a price of 0.00 the line is worth nothing, so its amount, the gross and the doctor's
    // name are put in directly, past the editors. The refusal that then shows is the one about the
    // patient kind, not one about a missing value.
    d.screen.lines().setTextMatrix(1, col::Amount, QStringLiteral("100.00"));
    child<QLineEdit>(w, "txtGross")->setText(QStringLiteral("100.00"));
    child<QLineEdit>(w, "txtDoctor")->setText(QStringLiteral("DR. JOSE RIZAL"));
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(d.messages.last().prompt, requests::notAnInPatientText());
    EXPECT_TRUE(w->isVisible());
    d.messages.answer(vb::vbYes);  // the lines entered may go
    w->close();
  });
  d.screen.open(visit, true);
  // The refusal and the question on closing are both among the prompts by now, so the check is
  // that the saved message is absent, not that the list is empty.
  EXPECT_FALSE(d.messages.prompts().contains(kSaved));
  EXPECT_TRUE(d.requestsPosted().isEmpty());
  // Unchanged from the starting values: a refused save uses up neither a reference nor a request
  // number.
  EXPECT_EQ(d.counters(), "1234/5001");
}

// A ward opening returns at once and leaves the screen up, so this test works on the screen
// directly instead of through a modal step. That is also what makes it possible for a second
// opening to arrive while the first is still in hand.
TEST(InRequestScreen, AWardRequestIsShownWithoutWaitingAndAnotherCannotReplaceItsPatient) {
  InDesk d;
  d.db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('H300', 'TAN', 'LEO')"));
  d.db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, RoomID) VALUES ('2600009', 'H300', 'R201')"));
  nursetest::addRequest(d.db, {"2600007", "I", "NR-1", "E001", "COLONOSCOPY", "4000", "D02", "", "", "EY", 0});
  nursetest::addRequest(d.db, {"2600009", "I", "NR-2", "E002", "GASTROSCOPY", "2600", "D02", "", "", "EY", 1});
  requests::InPatientNurseOpening first;
  // The blanks around the number are deliberate input: the screen has to hold it trimmed, as
  // "2600007", to find the admission and the ward's lines.
  first.PatIdNum = QStringLiteral(" 2600007 ");
  first.RequestingNurse = QStringLiteral("NURSE JOY");
  d.screen.openNurse(first);
  // As the window first shows, before it widens for the ward's lines.
  const QRect shown = d.screen.frameGeometry();
  QApplication::processEvents();
  ASSERT_TRUE(d.screen.isVisible());
  EXPECT_EQ(d.screen.PatIdNum(), "2600007");
  EXPECT_TRUE(d.screen.NurseCommnunication());
  // Three rows are the heading, the ward's one line for this admission and the empty line for
  // typing. The other admission's request, NR-2, must not be among them.
  EXPECT_EQ(d.screen.lines().Rows(), 3);
  EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Code), "E001");
  EXPECT_EQ(text(&d.screen, "txtGross"), "4,000.00");
  // The ward's layout is wider than a typed request's: the window widens so
  // the amount shows without scrolling sideways, as far as the screen has
  // room, never past it (this screen is narrower than the window already:
  // the window keeps its width and the lines scroll).
  {
    QApplication::processEvents();
    auto* lines = child<QTableView>(&d.screen, "grdPackage");
    EXPECT_EQ(lines->horizontalScrollBar()->value(), 0);
    const QRect room = d.screen.screen()->availableGeometry();
    const QRect window = d.screen.frameGeometry();
    // The limit is the further right of the screen's edge and the window's own edge when first
    // shown. If the screen ended at 799 and the window had opened out to 1000, 1000 would be
    // allowed, but no more.
    EXPECT_LE(window.right(), std::max(room.right(), shown.right())) << "widened past the screen, from " << shown.right();
    const bool amountShows = lines->columnViewportPosition(col::Amount) + lines->columnWidth(col::Amount) <= lines->viewport()->width();
    EXPECT_TRUE(amountShows || window.right() >= room.right()) << "widened as far as the screen has room";
  }

  // The list's opener for another admission while this one is open.
  lookup::InPatientRequestOpening other;
  other.PatIdNum = QStringLiteral("2600009");
  // No modal step is arranged, because the opener is expected to warn and return without showing
  // the second admission. The patient and the first line are then checked to be still those of the
  // ward request.
  d.screens.inPatientRequestOpener()(other);
  EXPECT_EQ(d.messages.last().style, vb::vbExclamation);
  EXPECT_EQ(d.screen.PatIdNum(), "2600007");
  EXPECT_EQ(text(&d.screen, "txtIdNum"), "2600007");
  EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Code), "E001");

  // Saved, the ward's records are processed and closing asks nothing.
  d.messages.clear();
  QTest::mouseClick(child<QPushButton>(&d.screen, "cmdSave"), Qt::LeftButton);
  EXPECT_EQ(d.messages.prompts(), QStringList{kSaved});
  EXPECT_FALSE(d.screen.isVisible());
  // Saving marks the ward record of the admission on the screen with X. The other admission's
  // record keeps its blank status, so it is still waiting to be processed.
  EXPECT_EQ(
      d.rows(QStringLiteral("SELECT IdNum, RecordStatus FROM STATION..tbNurseCommunicationFile ORDER BY IdNum"), {"IdNum", "RecordStatus"}),
      (QStringList{"2600007|X", "2600009|"}));
}

// Here the two sets of screens are joined as in the main window, and the request is reached by
// searching the patient list and pressing its Select button instead of calling the opener
// directly.
TEST(InRequestScreen, TheInPatientListOfTheMainWindowOpensItForTheChosenAdmission) {
  Desk d;
  Orvelle::clsPatient patient(d.app.conEndo);
  patient.OpenConnection(d.app.conEndo->connectionString());
  d.app.PatientAdmission = patient.clsAdmission();
  requests::forms::RequestScreens requestScreens(d.app);
  lookup::forms::LookupScreens lookupScreens(d.app);
  core::MainMenuScreens screens;
  lookupScreens.addTo(screens);
  requestScreens.addTo(screens);
  // The patient list knows the request screen just through this opener. Without it, Select would
  // have no connection to the in-patient request that the step below waits for.
  lookupScreens.setInPatientRequestOpener(requestScreens.inPatientRequestOpener());
  QString opened;
  onModal(QStringLiteral("frmListPatient"), [&](QWidget* list) {
    auto* box = child<QLineEdit>(list, "txtSearch");
    QTest::keyClicks(box, "dela");
    QTest::keyClick(box, Qt::Key_Return);
    // Arranged inside the list's own step and before Select is pressed, since the request is a
    // second modal window over the list and that click has to find its step ready.
    onModal(QStringLiteral("frmRequest"), [&](QWidget* w) {
      opened = text(w, "txtIdNum");
      w->close();
    });
    QTest::mouseClick(child<QPushButton>(list, "cmdSelect"), Qt::LeftButton);
    list->close();
  });
  screens.frmListPatient(d.app, nullptr);
  EXPECT_EQ(opened, "2600007");
}

TEST(InRequestScreen, ACashReceiptOfAConfinedPatientIsPostedFromTheListingsHeaderAndRefusedOverAnotherRequest) {
  InDesk d;
  // The paid line has to be on file under OR-7 before the receipt is opened: the opening below
  // carries the receipt's number and the patient's details but no item, while the screen is
  // expected to show E002.
  d.addPaidLine(QStringLiteral("OR-7"), QStringLiteral("E002"), QStringLiteral("1"), QStringLiteral("2600"));
  requests::forms::InCashOpening cash;
  cash.CashOrNum = QStringLiteral("OR-7");
  cash.HospNum = QStringLiteral("H100");
  cash.IdNum = QStringLiteral("2600007");
  cash.LastName = QStringLiteral("DELA CRUZ");
  cash.FirstName = QStringLiteral("JUAN");
  cash.Sex = QStringLiteral("M");
  cash.RoomID = QStringLiteral("R201");
  cash.DoctorID = QStringLiteral("D02");
  cash.Doctor = QStringLiteral("DR. ANA SANTOS");

  // A ward request in hand is never replaced by the receipt.
  nursetest::addRequest(d.db, {"2600007", "I", "NR-1", "E001", "COLONOSCOPY", "4000", "D02", "", "", "EY", 0});
  requests::InPatientNurseOpening ward;
  ward.PatIdNum = QStringLiteral("2600007");
  d.screen.openNurse(ward);
  QApplication::processEvents();
  d.screens.openInCash(cash);
  EXPECT_EQ(d.messages.last().style, vb::vbExclamation);
  EXPECT_FALSE(d.screen.CashBasis());
  EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Code), "E001");
  d.screen.hide();

  d.messages.clear();
  onModal(QStringLiteral("frmRequest"), [&](QWidget* w) {
    QApplication::processEvents();
    EXPECT_EQ(text(w, "txtHospNum"), "H100");
    EXPECT_EQ(text(w, "txtIdNum"), "2600007") << "the admission, not the hospital number";
    EXPECT_EQ(text(w, "txtRoom"), "R201");
    EXPECT_EQ(text(w, "txtSex"), "M");
    EXPECT_EQ(text(w, "txtOrNo"), "OR-7");
    EXPECT_EQ(d.screen.PatientType(), "I");
    EXPECT_EQ(d.screen.PatIdNum(), "2600007");
    EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Code), "E002");
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
  });
  d.screens.openInCash(cash);
  EXPECT_EQ(d.messages.prompts(), QStringList{kSaved});
  // Posting marks the receipt's line as charged, which ties the paid item to the request made from
  // it.
  EXPECT_EQ(d.rows(QStringLiteral("SELECT Code, Charged FROM BILLING..tbCashAssessment"), {"Code", "Charged"}), QStringList{"E002|1"});
  // A request made from a receipt carries the receipt's number, OR-7, as its reference, where the
  // unpaid request earlier got C1234Y from the counter. The patient type stays I, with the
  // hospital number and the admission in their own columns.
  EXPECT_EQ(d.rows(QStringLiteral("SELECT ItemID, RefNum, PatientType, HospNum, IdNum FROM CLINICAL_AREA..tbEndoMaster"),
                   {"ItemID", "RefNum", "PatientType", "HospNum", "IdNum"}),
            QStringList{"E002|OR-7|I|H100|2600007"});
}
