// The exam master file driven as a supervisor does, offscreen, through the
// opener the main window calls: what each state leaves enabled, adding two
// items in a row, editing, the search as typed, the list's keys and the print.
#include "billingfixture.h"

#include "billing/forms/frmbuildfile.h"
#include "billing/forms/supervisorscreens.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "requests/screendriver.h"
#include "requests/screenfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace billingtest;
using screentest::child;
using screentest::onModal;
using screentest::text;

namespace {

// Two items in RL and one in BT, so that a change of section shows. The rate 5000.5 is there
// because the list, the details and the edit box each write it differently.
struct BuildFileDesk : SupervisorDesk {
  billing::forms::SupervisorScreens screens{app};
  core::MainMenuScreens menu;
  BuildFileDesk() {
    addItem(db.conn(), QStringLiteral("RL"), QStringLiteral("RL0001"), 1, QStringLiteral("LINAC SIMULATION"), QStringLiteral("7500"));
    addItem(db.conn(), QStringLiteral("RL"), QStringLiteral("RL0002"), 2, QStringLiteral("O`NEIL FIELD"), QStringLiteral("5000.5"));
    addItem(db.conn(), QStringLiteral("BT"), QStringLiteral("BT0001"), 1, QStringLiteral("HDR BRACHYTHERAPY"));
    screens.addTo(menu);
  }
  // Opens the screen through the menu's opener and runs the step while the screen is up. The step
  // has to be handed over first, because the opener does not return until the modal screen closes.
  // For the same reason a screen the step leaves open is closed here. The flag makes a step that
  // never ran a failure instead of a silent pass.
  void run(const std::function<void(billing::forms::frmBuildFile*)>& step) {
    bool ran = false;
    onModal(QStringLiteral("frmBuildFile"), [&](QWidget* w) {
      ran = true;
      step(static_cast<billing::forms::frmBuildFile*>(w));
      if (w->isVisible()) w->close();
    });
    menu.frmBuildFile(app, nullptr);
    EXPECT_TRUE(ran);
  }
};

// What a state leaves enabled: list, detail frame, code box, New, Edit,
// Refresh, Print, Save (shown and enabled), Cancel shown.
QString state(QWidget* w) {
  // The result reads from left to right. "1011111 hidden" means the list is on, the detail frame
  // off, the code box on by its own setting, the four buttons on and Save not shown. "0110000 save
  // cancel" is an edit under way.
  QString s;
  auto flag = [&](bool on) { s += on ? QLatin1Char('1') : QLatin1Char('0'); };
  flag(child<ui::ListGrid>(w, "grdExams")->isEnabled());
  flag(child<QGroupBox>(w, "fmeExamInfo")->isEnabled());
  // The code box's own setting: the frame around it may be disabled.
  flag(child<QLineEdit>(w, "txtCode")->isEnabledTo(child<QGroupBox>(w, "fmeExamInfo")));
  for (const char* b : {"btnNew", "btnEdit", "btnRefresh", "btnPrint"}) flag(child<QPushButton>(w, b)->isEnabled());
  auto* save = child<QPushButton>(w, "btnSave");
  s += QLatin1Char(' ');
  // "shown" means that Save is visible but cannot be clicked yet, as on a new item without a
  // description.
  s += !save->isVisible() ? QStringLiteral("hidden") : save->isEnabled() ? QStringLiteral("save") : QStringLiteral("shown");
  s += child<QPushButton>(w, "btnCancel")->isVisible() ? QStringLiteral(" cancel") : QString();
  return s;
}

// Reads column 2, the item codes. Column 0 is hidden and column 1 holds the descriptions.
QStringList codes(QWidget* w) {
  auto* g = child<ui::ListGrid>(w, "grdExams");
  QStringList out;
  for (int r = 0; r < g->rowCount(); ++r) out << ui::cellText(g, r, 2);
  return out;
}

// A real mouse click, which a disabled button ignores, so the buttons' state is tested along with
// what they do.
void click(QWidget* w, const char* button) { QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton); }

// Sends the keys one by one, so that the box's handling of single keys takes part, which setting
// the text would pass by. What the box already holds is kept, so callers clear it first where they
// want a fresh text.
void typeInto(QWidget* w, const char* box, const QString& typed) {
  auto* b = child<QLineEdit>(w, box);
  b->setFocus();
  QTest::keyClicks(b, typed);
}

}  // namespace

TEST(BuildFileScreen, StatesAddTwoItemsInARowAndEditOne) {
  BuildFileDesk d;
  d.run([&](billing::forms::frmBuildFile* w) {
    EXPECT_EQ(w->windowTitle(), "Build File: Cancer Institute Exams");
    // This department's code selects no section: an empty list, which clicks,
    // keys and Edit leave alone.
    EXPECT_EQ(w->SelectedSection(), "");
    EXPECT_EQ(state(w), "1011111 hidden");
    w->grdExams_Click();
    w->grdExams_KeyDown(Qt::Key_F7);
    click(w, "btnEdit");
    EXPECT_EQ(w->EntryMode(), "");
    EXPECT_EQ(state(w), "1011111 hidden");

    child<QRadioButton>(w, "optDept_0")->click();
    EXPECT_EQ(w->SelectedSection(), "RL");
    EXPECT_EQ(codes(w), (QStringList{"RL0001", "RL0002"}));
    auto* grid = child<ui::ListGrid>(w, "grdExams");
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->headerText(1), "Exam Description");
    // Rows count from 0, so this is the second item, RL0002.
    grid->setCurrentCell(1, 1);
    w->grdExams_Click();
    EXPECT_EQ(w->statusText(), "Search Exams");
    EXPECT_EQ(text(w, "txtCode"), "RL0002");
    EXPECT_EQ(text(w, "txtRateA"), "5000.5");

    click(w, "btnEdit");
    EXPECT_EQ(state(w), "0110000 save cancel");
    EXPECT_EQ(w->statusText(), "Edit Exam");
    // Editing shows the rate with four decimals, 5000.5000, where the details before it showed
    // 5000.5.
    EXPECT_EQ(text(w, "txtRateA"), "5000.5000");
    child<QLineEdit>(w, "txtDecription")->clear();
    typeInto(w, "txtDecription", QStringLiteral("o'neil field 2"));
    // The text is turned to capitals and the apostrophe to a backquote while it is typed, so what
    // is saved is what the box shows.
    EXPECT_EQ(text(w, "txtDecription"), "O`NEIL FIELD 2");
    click(w, "btnSave");
    EXPECT_EQ(d.messages.last().prompt, "Record Saved");
    EXPECT_EQ(state(w), "1011111 hidden");
    // The list is back, focused on its first row, whose item the details show.
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(text(w, "txtCode"), "RL0001");

    click(w, "btnNew");
    EXPECT_EQ(w->statusText(), "Add new exam");
    // Save is shown but stays off until there is a description. The code box is off as well, as
    // the code comes from the section's numbering when the item is saved.
    EXPECT_EQ(state(w), "0100000 shown cancel");
    typeInto(w, "txtDecription", QStringLiteral("port flush"));
    EXPECT_EQ(state(w), "0100000 save cancel");
    // Commas, slashes and letters erase the character before them.
    typeInto(w, "txtRateA", QStringLiteral("12,5x0.25"));
    // Traced: "12", the comma erases the 2, "5" makes "15", the x erases the 5, and "0.25" makes
    // "10.25".
    EXPECT_EQ(text(w, "txtRateA"), "10.25");
    // This box does not follow the erasing rule, which would leave 5. The comma stays and the rate
    // is saved as 7, the number up to the comma, as the query after the screen shows.
    typeInto(w, "txtRateF", QStringLiteral("7,5"));
    child<QCheckBox>(w, "chkActive")->setChecked(true);
    click(w, "btnSave");
    EXPECT_EQ(d.messages.last().prompt, "Record Saved");
    // Still a new item, Save waiting for the next description.
    EXPECT_EQ(state(w), "0100000 shown cancel");
    typeInto(w, "txtDecription", QStringLiteral("second"));
    // Nothing but a description was typed for this item, so it is saved with a first rate of 0:
    // the rates of the item before it were emptied by the save.
    click(w, "btnSave");
    click(w, "btnCancel");
    EXPECT_EQ(state(w), "1011111 hidden");
    EXPECT_EQ(codes(w), (QStringList{"RL0001", "RL0002", "RL0003", "RL0004"}));
  });
  // The new items got the numbers 3 and 4, following the 2 that the section already had.
  EXPECT_EQ(d.items(QStringLiteral("RL")), (QStringList{"RL0001|1|LINAC SIMULATION|7500", "RL0002|2|O`NEIL FIELD 2|5000.5",
                                                        "RL0003|3|PORT FLUSH|10.25", "RL0004|4|SECOND|0"}));
  // The Y for the fixed rate was never set in this test for the new item. It comes from RL0001,
  // the item the details showed when New was clicked.
  EXPECT_EQ(d.rows(QStringLiteral("SELECT RateF, Status, Fixrate FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = 'RL0003'"),
                   {"#RateF", "Status", "Fixrate"}),
            QStringList{"7|A|Y"})
      << "New empties the texts and leaves the flags as the last item showed them";
}

TEST(BuildFileScreen, ARefusedRateSaysWhichBoxAndStaysOnTheItem) {
  BuildFileDesk d;
  d.run([&](billing::forms::frmBuildFile* w) {
    child<QRadioButton>(w, "optDept_0")->click();
    click(w, "btnNew");
    typeInto(w, "txtDecription", QStringLiteral("too dear"));
    // Sixteen digits, above the limit of 922,337,203,685,477 that the message names.
    typeInto(w, "txtRateA", QStringLiteral("9000000000000000"));
    click(w, "btnSave");
    EXPECT_EQ(d.messages.last().style, vb::vbExclamation);
    EXPECT_EQ(d.messages.last().prompt, "Rate (A) OPD is too large: a rate may be at most 922,337,203,685,477.00.");
    // The refusal leaves the screen in its adding state with Save still on and the texts kept, so
    // the supervisor can correct the rate and save again.
    EXPECT_EQ(state(w), "0100000 save cancel");
    EXPECT_EQ(text(w, "txtDecription"), "TOO DEAR");

    // A negative ward rate is refused the same way.
    child<QLineEdit>(w, "txtRateA")->clear();
    // The first rate is brought into range before the second is spoiled, so the next refusal can
    // only be about the second.
    typeInto(w, "txtRateA", QStringLiteral("100"));
    child<QLineEdit>(w, "txtRateB")->clear();
    typeInto(w, "txtRateB", QStringLiteral("-500.00"));
    click(w, "btnSave");
    EXPECT_EQ(d.messages.last().prompt, "Rate (B) Ward may not be below zero.");
    // The cursor is put in the refused box, ready for the correction.
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(w, "txtRateB"));
  });
  // The two items of the fixture are still the only ones, so neither refused save left a row.
  EXPECT_EQ(d.items(QStringLiteral("RL")).size(), 2);
}

TEST(BuildFileScreen, SaveWithoutADepartmentSaysSoAndDrawsNoNumber) {
  BuildFileDesk d;
  d.run([&](billing::forms::frmBuildFile* w) {
    // The test rests on no section being chosen. A failed ASSERT leaves the step alone, and run
    // then closes the screen.
    ASSERT_EQ(w->SelectedSection(), "");
    click(w, "btnNew");
    typeInto(w, "txtDecription", QStringLiteral("orphan"));
    click(w, "btnSave");
    // Compares the whole list of messages, so a second one after the refusal would fail too.
    EXPECT_EQ(d.messages.prompts(), QStringList{billing::ExamMasterFile::noSectionText()});
    EXPECT_EQ(d.messages.last().style, vb::vbExclamation);
    EXPECT_EQ(state(w), "0100000 save cancel");
    EXPECT_EQ(text(w, "txtDecription"), "ORPHAN");
  });
  // No counter row may exist: the section is checked before a number is drawn, as a number drawn
  // for a refused item would be lost.
  EXPECT_TRUE(d.rows(QStringLiteral("SELECT OtherSectionID FROM BUILD_FILE..tbCoItemLastNumber"), {"OtherSectionID"}).isEmpty());
  EXPECT_EQ(
      d.rows(QStringLiteral("SELECT OtherRevenueID FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenue = 'ORPHAN'"), {"OtherRevenueID"}),
      QStringList());
}

TEST(BuildFileScreen, TheSearchFindsByDescriptionOrCodeAsTyped) {
  BuildFileDesk d;
  d.run([&](billing::forms::frmBuildFile* w) {
    child<QRadioButton>(w, "optDept_0")->click();
    auto* grid = child<ui::ListGrid>(w, "grdExams");
    // The search runs as the keys are typed, with no button. The typed "o'n" becomes "O`N", the
    // form in which the description is stored.
    typeInto(w, "txtSearch", QStringLiteral("o'n"));
    EXPECT_EQ(text(w, "txtSearch"), "O`N");
    EXPECT_EQ(text(w, "txtCode"), "RL0002");
    EXPECT_EQ(grid->currentRow(), 1);
    // Emptying the box searches for every description: the first item shows.
    child<QLineEdit>(w, "txtSearch")->clear();
    EXPECT_EQ(text(w, "txtCode"), "RL0001");
    // Moves to the second row before the next search, so that a search wrongly finding the first
    // item would be seen.
    grid->setCurrentCell(1, 1);
    EXPECT_EQ(text(w, "txtCode"), "RL0002") << "the details follow the row";
    // The percent sign is looked for as a plain character. Taken as a wildcard it would match
    // every description and jump to the first row.
    typeInto(w, "txtSearch", QStringLiteral("%"));
    EXPECT_EQ(text(w, "txtCode"), "RL0002") << "nothing found: the boxes stay";
    EXPECT_EQ(grid->currentRow(), 1) << "and no row is chosen";
    // Entry 1 searches by code. The typed "rl0001" finds RL0001, so small letters do no harm here
    // either.
    child<QComboBox>(w, "cmbSearch")->setCurrentIndex(1);
    child<QLineEdit>(w, "txtSearch")->clear();
    typeInto(w, "txtSearch", QStringLiteral("rl0001"));
    EXPECT_EQ(text(w, "txtCode"), "RL0001");
    EXPECT_EQ(grid->currentRow(), 0);
    // F7 on the list edits the current row's item; F5 refreshes.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F7);
    EXPECT_EQ(w->EntryMode(), "E");
    EXPECT_EQ(text(w, "txtRateA"), "7500.0000");
    click(w, "btnCancel");
    EXPECT_EQ(w->statusText(), "Cancel Exam");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F5);
    EXPECT_EQ(w->statusText(), "Linac Exams");
    // Refresh empties the details, unlike a search that finds nothing, which leaves them.
    EXPECT_EQ(text(w, "txtCode"), "");
    // A section without items keeps the rows shown.
    child<QRadioButton>(w, "optDept_2")->click();
    EXPECT_EQ(w->SelectedSection(), "SB");
    EXPECT_EQ(codes(w), (QStringList{"RL0001", "RL0002"}));
    // Going on from the rows that stayed, a section that has items does replace them.
    child<QRadioButton>(w, "optDept_1")->click();
    EXPECT_EQ(codes(w), (QStringList{"BT0001"}));
  });
}

// The details are those of the highlighted row however it got there (keys,
// a click, code, another section's list), never of the row before; the
// list shows its rates as money.
TEST(BuildFileScreen, TheDetailsFollowTheHighlightedRowAndTheRatesShowAsMoney) {
  BuildFileDesk d;
  // A third row for the key moves below. Its second rate of 0.5 shows that the list adds the
  // leading zero and the second decimal.
  addItem(d.db.conn(), QStringLiteral("RL"), QStringLiteral("RL0003"), 3, QStringLiteral("PORTAL IMAGING"), QStringLiteral("5200"),
          QStringLiteral("0.5"));
  d.run([&](billing::forms::frmBuildFile* w) {
    child<QRadioButton>(w, "optDept_0")->click();
    auto* grid = child<ui::ListGrid>(w, "grdExams");
    EXPECT_EQ(codes(w), (QStringList{"RL0001", "RL0002", "RL0003"}));
    // Columns 4 to 7 hold the rates A to D. The list writes them as money, 5,000.50, while the box
    // beside it shows 5000.5. The third one is NULL in the fixture and stays blank instead of
    // showing 0.00.
    EXPECT_EQ(ui::cellText(grid, 0, 4), "7,500.00");
    EXPECT_EQ(ui::cellText(grid, 1, 4), "5,000.50");
    EXPECT_EQ(ui::cellText(grid, 2, 4), "5,200.00");
    EXPECT_EQ(ui::cellText(grid, 2, 5), "0.50");
    EXPECT_EQ(ui::cellText(grid, 2, 6), "") << "a rate not on file";
    EXPECT_EQ(ui::cellText(grid, 2, 7), "1,800.00");
    screendriver::clickCell(grid, 0, 1);
    EXPECT_EQ(text(w, "txtCode"), "RL0001");
    EXPECT_EQ(w->statusText(), "Search Exams");
    grid->setFocus();
    // The moves build on each other and must keep their order. From row 0 they go to 1, 2, back to
    // 1, then 0, 2 and 0 again; Page Up reaches the top because the three rows fit on one page.
    const struct {
      const char* what;
      std::vector<Qt::Key> keys;
      const char* code;
      const char* rateA;
    } moves[] = {{"Down", {Qt::Key_Down}, "RL0002", "5000.5"},
                 {"Down again", {Qt::Key_Down}, "RL0003", "5200"},
                 {"Up", {Qt::Key_Up}, "RL0002", "5000.5"},
                 {"Home", {Qt::Key_Home}, "RL0001", "7500"},
                 {"End", {Qt::Key_End}, "RL0003", "5200"},
                 {"Page Up", {Qt::Key_PageUp}, "RL0001", "7500"}};
    for (const auto& m : moves) {
      SCOPED_TRACE(m.what);
      for (Qt::Key k : m.keys) QTest::keyClick(grid, k);
      EXPECT_EQ(text(w, "txtCode"), m.code);
      EXPECT_EQ(text(w, "txtRateA"), m.rateA);
    }
    grid->setCurrentCell(1, 1);
    EXPECT_EQ(text(w, "txtCode"), "RL0002") << "a move by code";
    // The new section's first row is highlighted when its list is loaded, so its details replace
    // those of RL0002 without a click.
    child<QRadioButton>(w, "optDept_1")->click();
    EXPECT_EQ(text(w, "txtCode"), "BT0001") << "another section's list";
    EXPECT_EQ(text(w, "txtRateA"), "1500");
  });
  // Moving through the list must not bring up a message.
  EXPECT_TRUE(d.messages.shown().empty());
}

// The keys the buttons' captions name work from every box of the screen,
// not only from the list, and only while their button may be clicked.
TEST(BuildFileScreen, TheCaptionsKeysWorkFromEveryBox) {
  BuildFileDesk d;
  d.run([&](billing::forms::frmBuildFile* w) {
    child<QRadioButton>(w, "optDept_0")->click();
    auto* search = child<QLineEdit>(w, "txtSearch");
    search->setFocus();
    QTest::keyClick(search, Qt::Key_F8);
    EXPECT_EQ(w->EntryMode(), "N") << "F8=New from the search box";
    EXPECT_EQ(state(w), "0100000 shown cancel");
    // New has moved on to entering an item, so the key goes to whichever box has the focus now.
    // The mode staying N shows that F7 did nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_EQ(w->EntryMode(), "N") << "Edit is not to be had while an item is typed";
    click(w, "btnCancel");

    // Chosen after the cancel, so that F7 has a row to edit and the code below shows that it took
    // this one.
    child<ui::ListGrid>(w, "grdExams")->setCurrentCell(1, 1);
    auto* kind = child<QComboBox>(w, "cmbSearch");
    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_F7);
    EXPECT_EQ(w->EntryMode(), "E") << "F7=Edit from the search kind";
    EXPECT_EQ(text(w, "txtCode"), "RL0002");
    click(w, "btnCancel");
    search->setFocus();
    QTest::keyClick(search, Qt::Key_F5);
    EXPECT_EQ(w->statusText(), "Linac Exams") << "F5=Refresh";
  });
}

TEST(BuildFileScreen, ADepartmentOfTheSectionsOpensOnItsOwnSection) {
  BuildFileDesk d;
  // Set before the screen is opened, because the section is chosen as it opens. With the fixture's
  // own department, the other tests start with no section.
  d.app.DeptRevenueID = QStringLiteral("3D");
  d.run([&](billing::forms::frmBuildFile* w) {
    EXPECT_TRUE(child<QRadioButton>(w, "optDept_4")->isChecked());
    EXPECT_EQ(w->SelectedSection(), "3D");
    EXPECT_EQ(w->statusText(), "Conformal Radiography");
  });
}

// Does not use run, which closes a screen left open, because here the screen has to stay on after
// the step to be looked at.
TEST(BuildFileScreen, PrintHidesTheScreenShowsTheListAndComesBackWithoutWaiting) {
  BuildFileDesk d;
  QString printed;
  bool hiddenWhileShown = false;
  QWidget* screen = nullptr;
  onModal(QStringLiteral("frmBuildFile"), [&](QWidget* w) {
    screen = w;
    child<QRadioButton>(w, "optDept_0")->click();
    // Handed over before the click, because the viewer is modal and the click does not return
    // until it closes. What is to be known of the hidden screen and the report is noted while the
    // viewer is up.
    onModal(QStringLiteral("frmReportViewer"), [&](QWidget* v) {
      hiddenWhileShown = !w->isVisible();
      EXPECT_EQ(v->windowTitle(), "List of Nuclear Procedures");
      printed = d.app.Report ? d.app.Report->toPlainText() : QString();
      v->close();
    });
    click(w, "btnPrint");
  });
  // The opener returns while the screen stays on, no longer modal.
  d.menu.frmBuildFile(d.app, nullptr);
  // An assertion that ends the test, since the pointer is used in the lines below.
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(hiddenWhileShown);
  EXPECT_TRUE(screen->isVisible());
  EXPECT_FALSE(screen->isModal());
  EXPECT_EQ(static_cast<billing::forms::frmBuildFile*>(screen)->statusText(), "Print Exams");
  EXPECT_TRUE(printed.contains(QStringLiteral("LINAC SIMULATION"))) << printed.toStdString();
  // The print holds the selected section's items, so the one of BT must be missing.
  EXPECT_FALSE(printed.contains(QStringLiteral("HDR BRACHYTHERAPY")));
  // Opening it again brings the same screen forward as it is.
  d.menu.frmBuildFile(d.app, nullptr);
  // The section is still RL. A newly made screen would have started with none, so this shows that
  // the same one came back.
  EXPECT_EQ(static_cast<billing::forms::frmBuildFile*>(screen)->SelectedSection(), "RL");
  // Closed by hand, because the opener no longer waits for it, and before the desk whose state the
  // screen uses goes out of scope.
  screen->close();
}
