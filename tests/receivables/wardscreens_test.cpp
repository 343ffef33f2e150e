// The ward item screens driven as a user does, offscreen, through the
// openers the main window calls: a pharmacy request for a confined patient
// with two items, a central-supply request for an out-patient, the status
// list with revoke and print, and a prepaid request form printed.
#include "wardfixture.h"
#include "platform/ui/buttonkeys.h"
#include "support/listcolumns.h"

#include "core/forms/mainmenuscreens.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "receivables/forms/frmwardentry.h"
#include "receivables/forms/receivablescreens.h"
#include "receivables/warditemgrid.h"
#include "receivables/wardpatient.h"
#include "requests/screenfixture.h"
#include "support/leaving.h"
#include "support/shownrefusal.h"
#include "support/stayclosings.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using screentest::child;
using screentest::onModal;
using screentest::text;

namespace {

// One test's desk with the ward screens hooked into a main menu. The database, messages, doctor
// picker and app that tests reach through it come from the base, which C++ builds first, so app
// exists when screens takes it. The constructor body runs after menu is built, so addTo gets a
// finished object. Tests then open screens through menu, as the main window does.
struct Screens : wardtest::WardDesk {
  lookuptest::ScriptedPickLists lists;
  receivables::forms::ReceivableScreens screens{app};
  core::MainMenuScreens menu;
  Screens() { screens.addTo(menu); }
};

// The status a pharmacy line shows as its picture.
QString status(const QAbstractItemView* list, int row) {
  // Column 0 is asked for its cell value, not its display text, so a test can compare words such
  // as "pending", "revoke" and "paid".
  return list->model()->index(row, 0).data(ui::FlexGridModel::CellValueRole).toString();
}

// Two pending pharmacy lines of one patient, requests 7 and 8.
void addTwoPharmacyLines(Screens& d) {
  // The two rows differ in nothing but RequestNum: same item, amount and date. Tests that need to
  // know which line they stand on therefore read the number from the list instead of relying on
  // its order.
  for (const char* num : {"7", "8"})
    d.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, DepartmentID, RequestDeptID,"
                             " ItemID, Description, Quantity, Amount, RequestNum, RequestDate) VALUES ('H1', '2618001', 'I', 'PH', 'PH',"
                             " 'EY', '10001', 'AMOXIL', 3, 55.5, ?, ?)"),
              {QString::fromLatin1(num), QDateTime(QDate(2026, 3, 4), QTime(9, 0))});
}

// Fills a named box from empty and commits it with Enter. The patient box shows the loaded
// patient's name afterwards, so without the clear a second lookup would mix the new number with
// the old name.
void typeInto(QWidget* w, const char* box, const QString& typed) {
  auto* b = child<QLineEdit>(w, box);
  b->clear();
  b->setFocus();
  QTest::keyClicks(b, typed);
  QTest::keyClick(b, Qt::Key_Return);
}

// Types a value into the entry box and presses Enter.
void enter(QWidget* w, const QString& typed) {
  auto* entry = child<QLineEdit>(w, "txtEntry");
  // A fatal assertion leaves this helper alone, not the test that called it: the failure is
  // recorded and the caller goes on with its next step.
  ASSERT_TRUE(entry->isVisible());
  // The box may open holding the cell's present value; selecting it makes the typing replace that
  // value instead of adding to it.
  entry->selectAll();
  QTest::keyClicks(entry, typed);
  QTest::keyClick(entry, Qt::Key_Return);
}

}  // namespace

TEST(WardScreens, APharmacyRequestForAConfinedPatientWithTwoItems) {
  Screens d;
  // Set inside the callback and asserted after the opener returns. Without it, a screen that never
  // opened would pass the test with none of the callback's checks made.
  bool ran = false;
  // The callback is handed over before the opener is called further down, because a modal screen
  // holds the opener until it is closed.
  onModal(QStringLiteral("frmPHEntry"), [&](QWidget* w) {
    ran = true;
    EXPECT_EQ(w->windowTitle(), "Pharmacy Request Entry");
    EXPECT_TRUE(child<QRadioButton>(w, "optType_1")->isChecked());
    // Save stays disabled until a patient is loaded; the same button is checked again after the
    // lookup.
    EXPECT_FALSE(child<QPushButton>(w, "cmdMedOption_0")->isEnabled());
    child<QRadioButton>(w, "optType_2")->setChecked(true);
    typeInto(w, "txtPname", QStringLiteral("2618001"));
    EXPECT_EQ(text(w, "txtHospnum"), "H1");
    EXPECT_EQ(text(w, "txtPname"), "GARCIA, LORNA S");
    EXPECT_EQ(text(w, "txtRoomNo"), "C");
    EXPECT_TRUE(child<QPushButton>(w, "cmdMedOption_0")->isEnabled());
    // The answer has to be queued before the click, since the pick happens while the click is
    // being handled.
    d.picker.answers.push_back(QStringLiteral("DR9"));
    QTest::mouseClick(child<QPushButton>(w, "cmdDoctor"), Qt::LeftButton);
    EXPECT_EQ(text(w, "txtDoctor"), "DR. BENIGNO C AQUINO") << "the parts of a picked name apart";
    EXPECT_EQ(text(w, "txtDoctorID"), "DR9");

    // One box serves the whole line. Each Enter stores the cell and moves the box on, here from
    // code to dosage, quantity, remark and then the next line's code, so the order of these calls
    // decides which cell each value lands in.
    enter(w, QStringLiteral("10001"));
    EXPECT_EQ(child<QLabel>(w, "lblMessage")->text(), "Type Dosage Code or first letters of Dosage Name then Press <Enter>....");
    enter(w, QStringLiteral("TID"));
    enter(w, QStringLiteral("3"));
    enter(w, QStringLiteral("AFTER MEALS"));
    // On to line 2's code.
    enter(w, QStringLiteral("10002"));
    enter(w, QStringLiteral("BID"));
    enter(w, QStringLiteral("2"));
    auto* grid = child<QTableView>(w, "mshflexEntry");
    // Column 5 is the line's amount, shown with two decimals: 55.50 for a quantity of 3 and 9.50
    // for 2. The log book below gives the same amounts as 55.5 and 9.5.
    EXPECT_EQ(grid->model()->index(0, 5).data().toString(), "55.50");
    EXPECT_EQ(grid->model()->index(1, 5).data().toString(), "9.50");
    QTest::mouseClick(child<QPushButton>(w, "cmdMedOption_0"), Qt::LeftButton);
  });
  d.menu.frmPHEntry(d.app, nullptr);
  ASSERT_TRUE(ran);
  EXPECT_EQ(d.messages.prompts(), QStringList{"Data Successfully Saved!"});
  // Comparing the whole list also proves that no third row was stored for the empty line that
  // follows the second item.
  EXPECT_EQ(d.logBook(), (QStringList{"2618001|I|10001|PH|EY|TID|1|0||3|55.5", "2618001|I|10002|PH|EY|BID|2|0||2|9.5"}));
}

// The patient box names the patient word by word on both screens: the given
// and middle names of a confined patient are two words ("LORNASANTOS" read
// as one), and a patient without a middle name ends at the given name.
TEST(WardScreens, ThePatientBoxKeepsTheGivenAndMiddleNamesApart) {
  // The three patients are looked up one after another on the same open screen, so each lookup
  // also has to replace the name left by the one before. The out-patient's expected text has a
  // space before its comma.
  const struct {
    const char* what;
    const char* option;
    const char* typed;
    const char* shown;
  } patients[] = {{"a confined patient", "optType_2", "2618001", "GARCIA, LORNA S"},
                  {"a confined patient without a middle name", "optType_2", "2618002", "DIAZ, PEDRO"},
                  {"an out-patient", "optType_1", "1801B", "RAMOS , EDGAR L"}};
  for (const receivables::WardEdition* edition : {&receivables::pharmacyEdition(), &receivables::centralSupplyEdition()}) {
    Screens d;
    // The NULL middle name is the case under test: the name must end as "DIAZ, PEDRO", with no
    // blank or initial after it.
    d.db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H3', 'DIAZ', 'PEDRO', NULL)"));
    d.db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, RoomID) VALUES ('2618002', 'H3', '301')"));
    // Collected in the callback and compared after the screen has closed. A callback that never
    // ran leaves this list empty and fails the comparison, so no separate flag is needed.
    QStringList shown;
    onModal(edition->formName, [&](QWidget* w) {
      for (const auto& p : patients) {
        child<QRadioButton>(w, p.option)->setChecked(true);
        typeInto(w, "txtPname", QLatin1String(p.typed));
        shown << text(w, "txtPname");
      }
      w->close();
    });
    // The opener has to match the form name given to onModal above, so both are taken from the
    // same edition.
    if (edition->pharmacy())
      d.menu.frmPHEntry(d.app, nullptr);
    else
      d.menu.frmCSEntry(d.app, nullptr);
    QStringList expected;
    for (const auto& p : patients) expected << QLatin1String(p.shown);
    EXPECT_EQ(shown, expected) << edition->formName.toStdString();
  }
}

// Each letter is one control's: Alt+N picks "Confined Patients", Alt+C is
// Cancel's alone; a letter no control has types nothing into the line.
TEST(WardScreens, EachMnemonicRunsOneControlAndAnUnknownOneTypesNothing) {
  // The program's keys of buttons, installed as it installs them: an Alt
  // chord no control took types nothing.
  ui::ButtonKeys buttonKeys;
  // The filter is declared before the desk, so it outlives the screens. Qt drops an event filter
  // when its object is destroyed, so later tests run without it.
  qApp->installEventFilter(&buttonKeys);
  Screens d;
  bool ran = false;
  onModal(QStringLiteral("frmPHEntry"), [&](QWidget* w) {
    ran = true;
    auto* name = child<QLineEdit>(w, "txtPname");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_N, Qt::AltModifier);
    // A mnemonic presses its control for a moment, then clicks it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return child<QRadioButton>(w, "optType_2")->isChecked(); }, 2000));
    EXPECT_TRUE(w->isVisible());
    typeInto(w, "txtPname", QStringLiteral("2618001"));
    auto* entry = child<QLineEdit>(w, "txtEntry");
    ASSERT_TRUE(entry->isVisible());
    entry->setFocus();
    // Typed without Enter, so the text is still in the box when the Alt chords arrive and a stray
    // letter would show up in it.
    QTest::keyClicks(entry, "100");
    // P is the letter no control here has. Unfiltered it could reach the box as text; "100" has to
    // stay "100".
    QTest::keyClick(entry, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(entry->text(), "100");
    QTest::keyClick(entry, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 2000)) << "Cancel closed the screen";
    // Reached with the screen open only if Cancel failed. Closing it by hand lets the opener
    // return, so the test reports the failure instead of hanging.
    if (w->isVisible()) w->close();
  });
  d.menu.frmPHEntry(d.app, nullptr);
  ASSERT_TRUE(ran);
  EXPECT_TRUE(d.logBook().isEmpty());
}

namespace {

// Opens an edition on the confined patient, runs step on it and leaves it
// closed.
void onWardScreen(Screens& d, const receivables::WardEdition& edition, const std::function<void(QWidget*)>& step) {
  bool ran = false;
  onModal(edition.formName, [&](QWidget* w) {
    ran = true;
    child<QRadioButton>(w, "optType_2")->setChecked(true);
    typeInto(w, "txtPname", QStringLiteral("2618001"));
    step(w);
    // Some steps close the screen themselves; then there is nothing to close and no answer should
    // be left waiting.
    if (!w->isVisible()) return;
    // Closing with typed lines asks first, so the Yes is queued before the close. Unanswered, the
    // question could keep the screen open.
    d.messages.answer(vb::vbYes);
    w->close();
  });
  if (edition.pharmacy())
    d.menu.frmPHEntry(d.app, nullptr);
  else
    d.menu.frmCSEntry(d.app, nullptr);
  // Checked here for the callers, which need no flag of their own.
  EXPECT_TRUE(ran);
}

}  // namespace

// Esc in the entry box gives up what was typed in the cell and closes the
// box, keeping the screen, typed lines and all; with no box open it is the
// screen's Esc. Leaving a screen with typed lines, any way, asks before they
// are dropped.
TEST(WardScreens, EscLeavesTheCellAndLeavingWithTypedLinesAsksFirst) {
  for (const receivables::WardEdition* edition : {&receivables::pharmacyEdition(), &receivables::centralSupplyEdition()}) {
    // Each way of leaving gets a fresh desk, so messages and lines from one case can't satisfy the
    // checks of the next.
    for (const testsupport::LeavingCase& c : testsupport::leavingCases()) {
      SCOPED_TRACE(edition->formName.toStdString() + ": " + c.name);
      Screens d;
      onWardScreen(d, *edition, [&](QWidget* w) {
        // With the code accepted the line counts as typed, and the box moves to the next cell:
        // column 3 for pharmacy, which asks for a dosage, and column 4 for central supply, which
        // goes straight to the quantity.
        enter(w, QLatin1String(edition->pharmacy() ? "10001" : "20001"));
        auto* entry = child<QLineEdit>(w, "txtEntry");
        auto* grid = child<QTableView>(w, "mshflexEntry");
        const QModelIndex typedCell = grid->model()->index(0, edition->pharmacy() ? 3 : 4);
        // Read before any typing, so the check after Esc compares with what the cell really held,
        // whether or not it was empty.
        const QString own = typedCell.data().toString();
        QTest::keyClicks(entry, "2");
        QTest::keyClick(entry, Qt::Key_Escape);
        ASSERT_TRUE(w->isVisible()) << "Esc in the box closed the screen";
        EXPECT_TRUE(d.messages.shown().empty());
        EXPECT_EQ(typedCell.data().toString(), own) << "the typing gives way to the cell";
        EXPECT_FALSE(entry->isVisible()) << "Esc closes the box";
        EXPECT_EQ(QApplication::focusWidget(), grid);
        // No box open: Esc is the screen's, which asks first.
        d.messages.answer(vb::vbNo);
        // The key goes to the grid, which took the focus when the box closed. The No queued above
        // keeps the screen and its lines, so the leaving tried next still has something to ask
        // about.
        QTest::keyClick(grid, Qt::Key_Escape);
        EXPECT_EQ(d.messages.prompts(), QStringList{ui::exitQuestion()});
        ASSERT_TRUE(w->isVisible());
        testsupport::expectLeaving(w, "cmdMedOption_1", c, d.messages, ui::LeavingQuestion{});
      });
      EXPECT_TRUE(d.logBook().isEmpty());
    }
  }
}

// What the entry box keeps, typed or pasted alike: digits, "." and "/" in Quantity,
// capitals in a code.
TEST(WardScreens, TheBoxKeepsANumbersCharactersInAQuantityAndCapitalsElsewhereTypedOrPasted) {
  // Characters are judged one by one, not the text as a whole: "1a/2" loses its letter and keeps
  // the rest as "1/2", and a pasted "1.5x" becomes "1.5" instead of being refused.
  const struct {
    const char* name;
    int column;
    bool pasted;
    const char* text;
    const char* kept;
  } cases[] = {
      {"a quantity typed with a slash and a letter", receivables::wcol::Quantity, false, "1a/2", "1/2"},
      {"a quantity pasted", receivables::wcol::Quantity, true, "1.5x", "1.5"},
      {"a code pasted in small letters", receivables::wcol::Code, true, "amox", "AMOX"},
      {"a code typed in small letters", receivables::wcol::Code, false, "amox", "AMOX"},
  };
  for (const receivables::WardEdition* edition : {&receivables::pharmacyEdition(), &receivables::centralSupplyEdition()}) {
    Screens d;
    onWardScreen(d, *edition, [&](QWidget* w) {
      // An item is entered first, so row 0 is a real line when its code and quantity cells are
      // clicked below.
      enter(w, QLatin1String(edition->pharmacy() ? "10001" : "20001"));
      auto* entry = child<QLineEdit>(w, "txtEntry");
      auto* grid = child<QTableView>(w, "mshflexEntry");
      for (const auto& c : cases) {
        SCOPED_TRACE(edition->formName.toStdString() + ": " + c.name);
        // A fatal failure inside the click helper ends just that helper; the macro passes it on
        // and stops this callback too, before it types into the wrong cell.
        ASSERT_NO_FATAL_FAILURE(testsupport::clickGridCell(grid, 0, c.column));
        ASSERT_TRUE(entry->isVisible());
        // Clears the way for the new text: a paste or typing replaces the selection, so what is
        // compared comes from this case alone.
        entry->selectAll();
        if (c.pasted) {
          QGuiApplication::clipboard()->setText(QString::fromLatin1(c.text));
          QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
        } else {
          QTest::keyClicks(entry, QString::fromLatin1(c.text));
        }
        EXPECT_EQ(entry->text(), c.kept);
        // Esc gives up the text, so one case's "AMOX" never becomes the line's code and the next
        // case starts from the same line.
        QTest::keyClick(entry, Qt::Key_Escape);
      }
      // The clipboard is shared by the whole application, so the pasted text is removed before
      // other tests run.
      QGuiApplication::clipboard()->clear();
    });
  }
}

// A screen with no line typed closes without a question; a saved one too.
TEST(WardScreens, AScreenWithoutTypedLinesClosesWithoutAsking) {
  Screens d;
  onWardScreen(d, receivables::pharmacyEdition(), [&](QWidget* w) {
    auto* entry = child<QLineEdit>(w, "txtEntry");
    // Typed but never entered, so no line exists yet. The first Esc gives up the text, the second
    // closes the screen, and onWardScreen then returns early without queuing its Yes.
    QTest::keyClicks(entry, "100");
    QTest::keyClick(entry, Qt::Key_Escape);
    QTest::keyClick(entry, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
  });
  EXPECT_TRUE(d.messages.shown().empty());
}

// The doctor picked with "...", the focus goes to the entry box over the
// current cell, so the item code typed next lands in its line.
TEST(WardScreens, AfterTheDoctorIsPickedTheCodeTypedNextFillsTheLine) {
  for (const receivables::WardEdition* edition : {&receivables::pharmacyEdition(), &receivables::centralSupplyEdition()}) {
    SCOPED_TRACE(edition->formName.toStdString());
    Screens d;
    onWardScreen(d, *edition, [&](QWidget* w) {
      d.picker.answers.push_back(QStringLiteral("DR9"));
      auto* doctor = child<QPushButton>(w, "cmdDoctor");
      // The button is pressed from the keyboard with the focus on it, so the check below proves
      // that picking the doctor moved the focus away to the entry box.
      doctor->setFocus();
      QTest::keyClick(doctor, Qt::Key_Space);
      EXPECT_EQ(text(w, "txtDoctorID"), "DR9");
      QWidget* focus = QApplication::focusWidget();
      EXPECT_EQ(focus, child<QLineEdit>(w, "txtEntry"));
      // The expectation above doesn't stop the step, so this keeps a missing focus from being
      // passed to the key calls as a null widget.
      if (!focus) return;
      QTest::keyClicks(focus, edition->pharmacy() ? "10001" : "20001");
      QTest::keyClick(focus, Qt::Key_Return);
      // Column 1 holds the item code. The keys were sent to whatever had the focus, so finding the
      // code here proves that the typing reached the line.
      EXPECT_EQ(child<QTableView>(w, "mshflexEntry")->model()->index(0, 1).data().toString(), edition->pharmacy() ? "10001" : "20001");
    });
  }
}

TEST(WardScreens, ASupplyRequestForAnOutPatientAndARefusedPatientClearsTheNumbers) {
  Screens d;
  // A second registration of H2 with status 'R', which the lookup refuses as revoked.
  d.db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, OPDStatus) VALUES ('1809B', 'H2', 'R')"));
  bool ran = false;
  onModal(QStringLiteral("frmCSEntry"), [&](QWidget* w) {
    ran = true;
    EXPECT_EQ(w->windowTitle(), "CSS Request Entry");
    // This screen opens with no patient type chosen, unlike the pharmacy one, so the first lookup
    // is refused and the same number is typed again once the type is set.
    typeInto(w, "txtPname", QStringLiteral("1801B"));
    EXPECT_EQ(d.messages.last().prompt, "Please select Patient Classification.");
    child<QRadioButton>(w, "optType_1")->setChecked(true);
    typeInto(w, "txtPname", QStringLiteral("1801B"));
    EXPECT_EQ(text(w, "txtIdnum"), "1801B");
    EXPECT_EQ(text(w, "txtRoomNo"), "OPD");
    // This line is entered to be dropped: item 20001 must not appear in the log book at the end.
    enter(w, QStringLiteral("20001"));
    enter(w, QStringLiteral("4"));
    // A revoked registration refuses the patient and leaves no numbers; the
    // line typed for the visit goes once the nurse says so.
    d.messages.answer(vb::vbYes);
    typeInto(w, "txtPname", QStringLiteral("1809B"));
    // Earlier prompts are still in the list, so just the last two are compared. Their order
    // matters: the refusal comes first, then the question about the lines.
    EXPECT_EQ(d.messages.prompts().mid(d.messages.prompts().size() - 2),
              (QStringList{"Patient's Registration is Revoked.",
                           "The lines typed for this patient are not saved. Are you sure you want to drop them?"}));
    EXPECT_EQ(text(w, "txtIdnum"), "");
    EXPECT_FALSE(child<QPushButton>(w, "cmdMedOption_0")->isEnabled());
    // The visit again: a new patient starts with empty lines.
    typeInto(w, "txtPname", QStringLiteral("1801B"));
    auto* grid = child<QTableView>(w, "mshflexEntry");
    // One row with an empty code is what a fresh grid looks like; a leftover 20001 line would show
    // here.
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "");
    enter(w, QStringLiteral("20002"));
    enter(w, QStringLiteral("5"));
    d.picker.answers.push_back(QStringLiteral("DR9"));
    QTest::mouseClick(child<QPushButton>(w, "cmdDoctor"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(w, "cmdMedOption_0"), Qt::LeftButton);
  });
  d.menu.frmCSEntry(d.app, nullptr);
  ASSERT_TRUE(ran);
  EXPECT_EQ(d.messages.last().prompt, "Data Successfully Saved.");
  // The dosage field between EY and 1 is empty, as central supply asks for none. The quantity of 5
  // gives an amount of 55.
  EXPECT_EQ(d.logBook(), (QStringList{"1801B|O|20002|CS|EY||1|0||5|55"}));
}

// The confined patient loaded and a line typed, then another desk closes
// the stay: Save shows the box the loading shows for that state, its title
// included, stores nothing and leaves the screen open.
TEST(WardScreens, ASaveForAStayClosedSinceItsLoadingShowsTheLoadingsBox) {
  // Two different states that close a stay, a billing date and a cash-basis flag. Each is tried on
  // both editions.
  const char* const closings[] = {"UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-03-09 16:00:00' WHERE IdNum = '2618001'",
                                  "UPDATE PATIENT_DATA..tbPatient2 SET Askcashbasis = 1 WHERE IdNum = '2618001'"};
  for (const receivables::WardEdition* edition : {&receivables::pharmacyEdition(), &receivables::centralSupplyEdition()}) {
    for (const char* closing : closings) {
      SCOPED_TRACE(edition->formName.toStdString() + ": " + closing);
      Screens d;
      testsupport::openChargeRow(d.db.conn(), QStringLiteral("2618001"));
      core::Refusal atSave;
      onWardScreen(d, *edition, [&](QWidget* w) {
        enter(w, QLatin1String(edition->pharmacy() ? "10001" : "20001"));
        // Pharmacy alone asks for a dosage between code and quantity; sent to central supply, this
        // entry would land in the quantity cell.
        if (edition->pharmacy()) enter(w, QStringLiteral("TID"));
        enter(w, QStringLiteral("2"));
        d.picker.answers.push_back(QStringLiteral("DR9"));
        QTest::mouseClick(child<QPushButton>(w, "cmdDoctor"), Qt::LeftButton);
        // The change is made behind the open screen, after the patient was accepted, so Save can
        // notice it only by checking the stay again.
        d.db.exec(QLatin1String(closing));
        // Empties the record of messages so that the count below covers the Save alone.
        d.messages.clear();
        QTest::mouseClick(child<QPushButton>(w, "cmdMedOption_0"), Qt::LeftButton);
        ASSERT_EQ(d.messages.shown().size(), 1u);
        atSave = testsupport::shownRefusal(d.messages);
        EXPECT_TRUE(w->isVisible());
      });
      EXPECT_TRUE(d.logBook().isEmpty());
      d.messages.clear();
      // The expected box isn't written out here. The same closed stay is loaded on the same desk,
      // and its refusal is compared with the one Save gave, so the two must agree whatever their
      // wording.
      receivables::WardPatientSearch loading(d.app, d.lists, *edition);
      EXPECT_FALSE(loading.Load_InPatient(QStringLiteral("2618001")));
      EXPECT_EQ(testsupport::shownRefusal(d.messages), atSave);
      EXPECT_EQ(atSave.title, vb::kMessage);
    }
  }
}

TEST(WardScreens, StatusListRevokesAndPrintsByPatient) {
  Screens d;
  d.db.exec(
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, DepartmentID, RequestDeptID, ItemID,"
                     " Description, Quantity, Amount, RequestNum, RequestDate) VALUES ('H1', '2618001', 'I', 'PH', 'PH', 'EY', '10001',"
                     " 'AMOXIL', 3, 55.5, '7', ?)"),
      {QDateTime(QDate(2026, 3, 4), QTime(9, 0))});
  bool ran = false;
  QString printed;
  onModal(QStringLiteral("frmPHStatus"), [&](QWidget* w) {
    ran = true;
    EXPECT_EQ(w->windowTitle(), "Pharmacy Requests");
    auto* list = child<QAbstractItemView>(w, "lvwListAssessment");
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(status(list, 0), "pending");
    listtest::expectColumnsStandByKind(*list->model(), {QStringLiteral("Quantity"), QStringLiteral("Amount")});
    EXPECT_EQ(list->model()->index(0, 6).data().toString(), QStringLiteral("55.50"));
    // No, the default, leaves the line pending.
    d.messages.answer(vb::vbNo);
    QTest::mouseClick(child<QPushButton>(w, "btnCancel"), Qt::LeftButton);
    EXPECT_EQ(d.messages.prompts(), QStringList{"Revoke AMOXIL of request 7?"});
    // The second button, No, is the default, so a hasty Enter revokes nothing.
    EXPECT_EQ(d.messages.last().style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
    EXPECT_EQ(status(list, 0), "pending");
    d.messages.answer(vb::vbYes);
    QTest::mouseClick(child<QPushButton>(w, "btnCancel"), Qt::LeftButton);
    EXPECT_EQ(d.messages.last().prompt, "Record Successfully Revoked");
    EXPECT_EQ(status(list, 0), "revoke");
    // Registered before Print is clicked, because the viewer opens on top of the status list while
    // that click is still being handled.
    onModal(QStringLiteral("frmReportViewer"), [&](QWidget* v) {
      EXPECT_EQ(v->windowTitle(), "Pharmacy Request");
      // The text is copied while the viewer is open. With no report it stays empty, so the checks
      // at the end fail instead of reading through a null pointer.
      printed = d.app.Report ? d.app.Report->toPlainText() : QString();
      v->close();
    });
    QTest::mouseClick(child<QPushButton>(w, "btnPrint"), Qt::LeftButton);
    // A search that matches nobody empties the list, and with no line to act on both buttons must
    // be disabled.
    typeInto(w, "txtSearch", QStringLiteral("NOBODY"));
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_FALSE(child<QPushButton>(w, "btnCancel")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "btnPrint")->isEnabled());
    w->close();
  });
  d.menu.frmPHStatus(d.app, nullptr);
  ASSERT_TRUE(ran);
  EXPECT_TRUE(printed.contains(QStringLiteral("GARCIA, LORNA S"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("AMOXIL")));
  // The print was made after the revoke, so the report has to show the line's new state and not
  // the one it was first listed with.
  EXPECT_TRUE(printed.contains(QStringLiteral("REVOKED")));
}

// A line listed pending that another workstation revoked, or the ward's
// posting processed, since the list was read: Yes is refused for what the
// line became, and the list is read again to show it.
TEST(WardScreens, AStatusListRevokeRefusedForWhatAnotherWorkstationDidShowsTheListAsItIsNow) {
  // The first value is written to the line's RecordStatus behind the list's back; the others are
  // the refusal and the status the line must then show. 'R' gives "revoke" and 'X' gives "paid".
  const struct {
    const char* meanwhile;
    const char* said;
    const char* shown;
  } cases[] = {{"R", "Request was already revoked.", "revoke"}, {"X", "Cannot revoked processed or paid requests.", "paid"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    Screens d;
    addTwoPharmacyLines(d);
    onModal(QStringLiteral("frmPHStatus"), [&](QWidget* w) {
      auto* list = child<QAbstractItemView>(w, "lvwListAssessment");
      ASSERT_EQ(list->model()->rowCount(), 2);
      // The second line is chosen on purpose: a list that fell back to its first line after
      // reading again would go unnoticed with row 0.
      list->setCurrentIndex(list->model()->index(1, 0));
      // Column 8 is the request number. It is read from the row because both requests carry the
      // same date.
      const QString num = list->model()->index(1, 8).data().toString();
      d.db.exec(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = ? WHERE RequestNum = ?"),
                {QString::fromLatin1(c.meanwhile), num});
      d.messages.answer(vb::vbYes);
      QTest::mouseClick(child<QPushButton>(w, "btnCancel"), Qt::LeftButton);
      // The question still comes first, as the list shows the line as pending; the refusal follows
      // the Yes.
      EXPECT_EQ(d.messages.prompts(), (QStringList{QStringLiteral("Revoke AMOXIL of request %1?").arg(num), QString::fromLatin1(c.said)}));
      ASSERT_EQ(list->model()->rowCount(), 2);
      EXPECT_EQ(list->currentIndex().row(), 1) << "the list read again keeps the line";
      EXPECT_EQ(status(list, 1), c.shown);
      // The other request must come through the refusal and the new reading unchanged.
      EXPECT_EQ(status(list, 0), "pending");
      w->close();
    });
    d.menu.frmPHStatus(d.app, nullptr);
  }
}

// Revoke asks about the line highlighted, whether the arrow keys in the
// search box, a click or End in the list chose it.
TEST(WardScreens, RevokeAsksAboutTheHighlightedLineHoweverItWasChosen) {
  // Each case picks a line its own way and names the row that must end up highlighted. The list
  // opens on row 0, so two cases have to move away from it and the last has to come back.
  const struct {
    const char* name;
    std::function<void(QWidget*, QAbstractItemView*)> choose;
    int row;
  } cases[] = {
      {"Down in the search box (the first line), then Down in the list",
       [](QWidget* w, QAbstractItemView* list) {
         // The first Down, in the search box, goes to the list's first line; the second, sent to
         // the list, moves on to row 1.
         QTest::keyClick(child<QLineEdit>(w, "txtSearch"), Qt::Key_Down);
         QTest::keyClick(list, Qt::Key_Down);
       },
       1},
      {"a click on the second line",
       [](QWidget*, QAbstractItemView* list) {
         // Mouse events of an item view belong to its viewport, and visualRect gives positions in
         // the viewport's coordinates.
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 3)).center());
       },
       1},
      {"End, then Home in the list",
       [](QWidget*, QAbstractItemView* list) {
         QTest::keyClick(list, Qt::Key_End);
         QTest::keyClick(list, Qt::Key_Home);
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screens d;
    addTwoPharmacyLines(d);
    bool ran = false;
    onModal(QStringLiteral("frmPHStatus"), [&](QWidget* w) {
      ran = true;
      auto* list = child<QAbstractItemView>(w, "lvwListAssessment");
      ASSERT_EQ(list->model()->rowCount(), 2);
      ASSERT_EQ(list->currentIndex().row(), 0);
      c.choose(w, list);
      // The highlight is read from the selection, and the prompt below names the line Revoke acts
      // on. Comparing both catches a highlight and an action that have drifted apart.
      const QModelIndexList highlighted = list->selectionModel()->selectedRows();
      ASSERT_EQ(highlighted.size(), 1);
      EXPECT_EQ(highlighted.front().row(), c.row);
      const QString num = list->model()->index(c.row, 8).data().toString();
      // No is enough here: the test is about which line the question names, not about revoking it.
      d.messages.answer(vb::vbNo);
      QTest::mouseClick(child<QPushButton>(w, "btnCancel"), Qt::LeftButton);
      EXPECT_EQ(d.messages.prompts(), QStringList{QStringLiteral("Revoke AMOXIL of request %1?").arg(num)});
      w->close();
    });
    d.menu.frmPHStatus(d.app, nullptr);
    EXPECT_TRUE(ran);
  }
}

namespace {

// Adds one exam and one prepaid request for it by out-patient 1801B. The tests look for its values
// on the form: receipt OR-77, doctor DR9 and an amount of 6500, shown as "6,500.00".
void addPrepaid(wardtest::WardDesk& d) {
  d.db.exec(QStringLiteral(
      "INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue) VALUES ('EY001', 'EY', 'EGD')"));
  d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbPrepaidRequest (RevenueID, HospNum, IdNum, ItemID, RequestDate, RefNum, DoctorID,"
                           " Quantity, Amount) VALUES ('EY', 'H2', '1801B', 'EY001', ?, 'OR-77', 'DR9', 1, 6500)"),
            {QDateTime(QDate(2026, 3, 4), QTime(9, 0))});
}

// Counts the rows of the check procedure for section EY, so 1 means the request is still waiting
// and 0 that it has left the pending ones.
int pendingPolls(wardtest::WardDesk& d) {
  return int(d.app.db().call(QStringLiteral("CLINICAL_AREA..spGlobal_PrepaidCheckRequest"), {QStringLiteral("EY")}).size());
}

}  // namespace

TEST(WardScreens, APrepaidRequestFormPrintsAndLeavesTheList) {
  Screens d;
  addPrepaid(d);
  QTemporaryDir out;
  // Sends the printed form to a temporary folder, where the test can count files. QTemporaryDir
  // deletes the folder when the test ends.
  qputenv("ENDO_PRINT_DIR", out.path().toLocal8Bit());
  bool ran = false;
  onModal(QStringLiteral("frmPrepaidRequest"), [&](QWidget* w) {
    auto* list = child<ui::ListGrid>(w, "grdPendingList");
    // Fatal, since the checks below read columns up to 11 and would mean nothing on a narrower
    // list.
    ASSERT_GE(list->columnCount(), 13);
    EXPECT_EQ(ui::cellText(list, 0, 7), "1");
    // Captioned with the statement's spelling on either backend; the date and
    // time stand whole.
    EXPECT_EQ(list->headerText(0), "RequestDate");
    EXPECT_EQ(list->headerText(9), "ORNumber");
    EXPECT_EQ(list->headerText(11), "Amount");
    EXPECT_EQ(ui::cellText(list, 0, 11), "6,500.00") << "an amount is shown as on every other screen";
    EXPECT_GE(list->columnWidth(0), list->fontMetrics().horizontalAdvance(ui::cellText(list, 0, 0)));
    onModal(QStringLiteral("frmRequestForm"), [&](QWidget* f) {
      // Set in the inner form's callback, so it proves that both the list and the request form
      // opened.
      ran = true;
      auto* items = child<ui::ListGrid>(f, "grdRequests");
      EXPECT_EQ(items->headerText(3), "Exam");
      EXPECT_EQ(items->headerText(5), "Amount");
      EXPECT_EQ(ui::cellText(items, 0, 5), "6,500.00") << "an amount is shown as on every other screen";
      // The extra 6 pixels leave room beside the text, so a column exactly as wide as its text
      // fails.
      for (int c : {1, 3})
        EXPECT_GE(items->columnWidth(c), items->fontMetrics().horizontalAdvance(ui::cellText(items, 0, c)) + 6) << "column " << c << " stands whole";
      EXPECT_EQ(text(f, "txtPatientName"), "RAMOS, EDGAR L");
      EXPECT_EQ(text(f, "txtCSNum"), "OR-77");
      EXPECT_EQ(text(f, "txtRoomNum"), "OPD");
      // This form shows the doctor without the middle initial, whereas the request entry screen
      // shows "DR. BENIGNO C AQUINO" for the same DR9.
      EXPECT_EQ(text(f, "txtPhysician"), "DR. BENIGNO AQUINO");
      QTest::mouseClick(child<QPushButton>(f, "cmdPrint"), Qt::LeftButton);
      f->close();
    });
    QTest::mouseClick(child<QPushButton>(w, "cmdPending_0"), Qt::LeftButton);
  });
  d.menu.frmPrepaidRequest(d.app, nullptr);
  // Done before the assertion, which would leave the test early and let the setting reach later
  // tests.
  qunsetenv("ENDO_PRINT_DIR");
  ASSERT_TRUE(ran);
  EXPECT_EQ(d.messages.last().prompt, "All requests have been processed.");
  // Exactly one file: the form was printed, and not twice.
  EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 1);
  EXPECT_EQ(pendingPolls(d), 0) << "the main window's signal agrees";
}

TEST(WardScreens, AFailedPrintLeavesTheRequestPending) {
  Screens d;
  addPrepaid(d);
  d.db.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbPrepaidRequest SET RefNum = 'OR-78'"));
  // The report file is missing: nothing prints.
  QTemporaryDir empty;
  // The folder's setting is kept so it can be put back after the screens close and before the
  // checks; later tests need the real report files.
  const QByteArray reports = qgetenv("ENDO_REPORTS_DIR");
  qputenv("ENDO_REPORTS_DIR", empty.path().toLocal8Bit());
  onModal(QStringLiteral("frmPrepaidRequest"), [&](QWidget* w) {
    onModal(QStringLiteral("frmRequestForm"), [&](QWidget* f) {
      QTest::mouseClick(child<QPushButton>(f, "cmdPrint"), Qt::LeftButton);
      f->close();
    });
    QTest::mouseClick(child<QPushButton>(w, "cmdPending_0"), Qt::LeftButton);
    // The request is still pending after the failed print, so the list is closed by hand to let
    // the opener return.
    w->close();
  });
  d.menu.frmPrepaidRequest(d.app, nullptr);
  qputenv("ENDO_REPORTS_DIR", reports);
  // The prompts are joined and searched, so the check doesn't depend on where the missing-file
  // message comes among them.
  EXPECT_TRUE(d.messages.prompts().join(QLatin1Char(';')).contains(QStringLiteral("does not exists")));
  // The request has to stay pending, so that the form can be printed again once the report is
  // there.
  EXPECT_EQ(pendingPolls(d), 1);
}
