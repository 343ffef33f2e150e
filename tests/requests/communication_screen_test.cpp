// The ward nurse communications window as the user meets it, offscreen: the
// list and its colours, Choose, Print, Recognize, Revoke, and its opening
// from the main window.
#include "screendriver.h"
#include "core/forms/frmmainmenu.h"
#include "core/reporthelpers.h"
#include "nursefixture.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "requests/forms/communicationscreens.h"
#include "requests/forms/frmcommunication.h"
#include "support/outage.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <set>
#include <gtest/gtest.h>

using namespace nursetest;
using requests::forms::frmCommunication;

using namespace screendriver;

namespace {

// The window over a ward with three pending requests, recording what it opens.
struct ListWindow {
  // The window works on this ward's app, so the ward has to outlive it.
  Ward w;
  std::vector<requests::InPatientNurseOpening> inPatients;
  std::vector<requests::OutPatientNurseOpening> outPatients;
  // Turns null by itself when the window is deleted. The tests read it to learn whether the list
  // has closed, and the destructor to avoid deleting it twice.
  QPointer<frmCommunication> form;

  // The tests count on this order of rows. Row 0 (NR-1) is an in-patient's request already
  // printed, row 1 (NR-2) an out-patient's that is shown highlighted, and row 2 (NR-3) an
  // in-patient's that the WQS client treats as another doctor's.
  explicit ListWindow(const QString& client = QStringLiteral("SIMC")) {
    w.app.ClientName = client;
    addRequest(w.db, {"2600001", "I", "NR-1", "E001", "COLONOSCOPY", "5000", "D01", "P", "", "EY", 0});
    addRequest(w.db, {"2600001B", "O", "NR-2", "E002", "EGD", "3000", "D01", "", "Y", "EY", 1});
    addRequest(w.db, {"2600001", "I", "NR-3", "E003", "BRONCHOSCOPY", "4000", "00", "", "", "EY", 2});
  }
  // Runs before the members are destroyed, so a window still open goes while the ward and the
  // vectors its openers write to are there.
  ~ListWindow() {
    if (form) delete form.data();
  }
  // Kept apart from the constructor so that a test can change the requests or the visits before
  // the window first reads them. The openers hold this object's address, so it must stay where it
  // is.
  void open() {
    form = new frmCommunication(w.app, nullptr);
    form->setReportsFolder(core::ReportsFolder());
    form->setOpeners([this](const requests::InPatientNurseOpening& o) { inPatients.push_back(o); },
                     [this](const requests::OutPatientNurseOpening& o) { outPatients.push_back(o); });
    form->showModeless();
  }
  ui::ListGrid* grid() { return child<ui::ListGrid>(form, "mfgrdPatient"); }
  void select(int row) { grid()->setCurrentCell(row, 1); }
  void click(const char* button) { QTest::mouseClick(child<QPushButton>(form, button), Qt::LeftButton); }
};

}  // namespace

// The window is active again each time a box over it closes, and reads its
// list again. With the database out of reach that asks nothing (the main
// window's status line tells it): a box would make the window active again,
// to read and tell again at every OK, with no way on. The rows read last
// stay, and once the database is back the next activation reads it anew.
TEST(CommunicationScreen, OutOfReachItsReadingOnActivationAsksNothingAndKeepsTheRows) {
  QString why;
  std::optional<testsupport::Outage> outage = testsupport::Outage::make(why);
  if (!outage) GTEST_SKIP() << why.toStdString();
  ListWindow t;
  t.open();
  ASSERT_EQ(t.grid()->rowCount(), 3);
  // The event is sent straight to the window, so the test needs no real change of focus, and the
  // reading is over when the call returns.
  const auto activate = [&] {
    QEvent active(QEvent::WindowActivate);
    QApplication::sendEvent(t.form, &active);
  };
  // Whatever was said while opening is dropped, so the checks below see only what the activations
  // say.
  t.w.messages.clear();
  outage->away(t.w.db);
  // Repeated, because one quiet failure would not show that the next activation is quiet too.
  for (int again = 0; again < 3; ++again) activate();
  EXPECT_EQ(t.w.messages.prompts(), QStringList{});
  ASSERT_TRUE(t.form);
  EXPECT_EQ(t.grid()->rowCount(), 3);
  outage->back(t.w.db);
  // A fourth request makes the new reading visible: with the old rows merely kept, the count would
  // still be 3.
  addRequest(t.w.db, {"2600001", "I", "NR-4", "E004", "ERCP", "6000", "D01", "", "", "EY", 3});
  activate();
  EXPECT_EQ(t.w.messages.prompts(), QStringList{});
  EXPECT_EQ(t.grid()->rowCount(), 4);
}

TEST(CommunicationScreen, ListsThePendingRequestsInTheirColours) {
  ListWindow t;
  t.open();
  ASSERT_TRUE(t.form);
  EXPECT_EQ(t.form->windowTitle(), "Communication File");
  EXPECT_FALSE(t.form->isModal());
  EXPECT_TRUE(t.form->isVisible());
  auto* grid = t.grid();
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(grid->columnCount(), 14);
  EXPECT_EQ(testsupport::captionOf(grid, 0), "IdNum");
  EXPECT_EQ(ui::cellText(grid, 0, 0), "2600001");
  EXPECT_EQ(ui::cellText(grid, 1, 0), "2600001B");
  // The two lists together cover the 14 columns: six hidden, eight shown.
  for (int c : {2, 8, 9, 11, 12, 13}) EXPECT_TRUE(grid->isColumnHidden(c)) << c;
  for (int c : {0, 1, 3, 4, 5, 6, 7, 10}) EXPECT_FALSE(grid->isColumnHidden(c)) << c;
  EXPECT_EQ(grid->columnWidth(1), 200);
  // One row for each look: printed, highlighted in bold red, and plain. An invalid colour means
  // that the cell has no background of its own.
  EXPECT_EQ(backOf(grid, 0, 4), requests::kPrintedBack);
  EXPECT_EQ(backOf(grid, 1, 4), requests::kHighlightBack);
  EXPECT_EQ(foreOf(grid, 1, 4), QColor(255, 0, 0));
  EXPECT_TRUE(fontOf(grid, 1, 4).bold());
  EXPECT_FALSE(backOf(grid, 2, 4).isValid());
  EXPECT_TRUE(child<QPushButton>(t.form, "cmdRecognize")->isHidden());
  EXPECT_EQ(child<QPushButton>(t.form, "cmdChoose")->text(), "C&hoose");
  EXPECT_EQ(child<QPushButton>(t.form, "cmdPrint")->text(), "&Print Request");
  EXPECT_TRUE(child<QPushButton>(t.form, "cmdChoose")->isEnabled());
  t.click("cmdCancel");
  settle();
  // The pointer is null only when the window has been deleted; a list that was just hidden would
  // fail here.
  EXPECT_FALSE(t.form);
}

// Each block has a window of its own, since a choice that succeeds takes the list away. Return,
// the button and a double click are tried in turn.
TEST(CommunicationScreen, ChooseOpensTheRequestScreenAndUnloadsTheList) {
  {
    ListWindow t;
    t.open();
    t.select(0);
    QTest::keyClick(t.grid(), Qt::Key_Return);
    settle();
    ASSERT_EQ(t.inPatients.size(), 1u);
    EXPECT_EQ(t.inPatients[0].PatIdNum, "2600001");
    EXPECT_EQ(t.inPatients[0].RequestingNurse, "NURSE JOY");
    // The entry screen is told that it was opened from this list and which nurse asked.
    EXPECT_TRUE(t.inPatients[0].NurseCommnunication);
    EXPECT_FALSE(t.form);
  }
  {
    ListWindow t;
    t.open();
    // Row 1 is the out-patient's request, so the second opener is called, not the first.
    t.select(1);
    t.click("cmdChoose");
    settle();
    ASSERT_EQ(t.outPatients.size(), 1u);
    EXPECT_EQ(t.outPatients[0].IdNumber, "2600001B");
    EXPECT_EQ(t.outPatients[0].NursingRemarks, "FASTING SINCE MIDNIGHT");
    EXPECT_FALSE(t.form);
  }
  {
    // The visit is gone: nothing opens and the list stays.
    ListWindow t;
    // Done before the list opens. The request itself stays in its table and is still listed; only
    // the visit it points to is missing.
    t.w.db.exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbOutPatient"));
    t.open();
    auto* grid = t.grid();
    // An item view takes its mouse events on the viewport, and visualRect gives the cell's place
    // in the viewport's coordinates.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->grid().index(1, 1)).center());
    settle();
    EXPECT_TRUE(t.outPatients.empty());
    EXPECT_TRUE(t.form);
    EXPECT_TRUE(t.w.messages.shown().empty());
  }
}

// However the nurse reaches a row (a key, a click, code), the row highlighted
// is the one Choose takes: rows 0 and 2 are the in-patient's requests, row 1
// the out-patient's.
TEST(CommunicationScreen, ChooseTakesTheHighlightedRowHoweverItWasReached) {
  // Each case starts from a new list with row 0 current; reach moves from there, and row and
  // opened say where it must end and which opener must be called.
  struct Case {
    const char* how;
    std::function<void(ui::ListGrid*)> reach;
    int row;
    const char* opened;  // "in" or "out"
  };
  // Traced from row 0: Down, Down, Up goes 1, 2, 1, and Ctrl+End goes to the last row, 2. The case
  // by code starts the key from row 2, so Up lands on 1 only if the keys go on from where code
  // left the row.
  const Case cases[] = {
      {"Down from the first row", [](ui::ListGrid* g) { QTest::keyClick(g, Qt::Key_Down); }, 1, "out"},
      {"Down, Down, Up", [](ui::ListGrid* g) { for (auto k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) QTest::keyClick(g, k); }, 1, "out"},
      {"Ctrl+End", [](ui::ListGrid* g) { QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier); }, 2, "in"},
      {"a click on the second row", [](ui::ListGrid* g) { clickCell(g, 1, 3); }, 1, "out"},
      {"code, then Up", [](ui::ListGrid* g) { g->setCurrentCell(2, 1); QTest::keyClick(g, Qt::Key_Up); }, 1, "out"},
      {"a click back on the first row", [](ui::ListGrid* g) { clickCell(g, 1, 3); clickCell(g, 0, 3); }, 0, "in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ListWindow t;
    t.open();
    ui::ListGrid* grid = t.grid();
    // The key cases count their steps from here.
    ASSERT_EQ(grid->currentRow(), 0);
    grid->setFocus();
    c.reach(grid);
    // Qt keeps the selection, which the user sees, apart from the current cell. Both are checked,
    // since a move that changed only one of them would let Choose take a row other than the
    // highlighted one.
    const QModelIndexList highlighted = grid->selectionModel()->selectedRows();
    ASSERT_EQ(highlighted.size(), 1);
    EXPECT_EQ(highlighted.front().row(), c.row);
    EXPECT_EQ(grid->currentRow(), c.row);
    QTest::keyClick(grid, Qt::Key_Return);
    settle();
    // Empty when nothing opened, which matches neither word. Rows 0 and 2 open the same patient,
    // so it is the row check above that tells them apart.
    const QString opened = !t.outPatients.empty() ? QStringLiteral("out") : !t.inPatients.empty() ? QStringLiteral("in") : QString();
    EXPECT_EQ(opened, QString::fromLatin1(c.opened));
    if (!t.outPatients.empty()) {
      EXPECT_EQ(t.outPatients.front().IdNumber, "2600001B");
    }
    if (!t.inPatients.empty()) {
      EXPECT_EQ(t.inPatients.front().PatIdNum, "2600001");
    }
  }
}

// With WQS as client the Recognize button is shown, and the two buttons share the work: Choose
// refuses another doctor's request, Recognize refuses the others.
TEST(CommunicationScreen, ForTheRecognizeClientAnotherDoctorsRequestIsRecognizedNotChosen) {
  ListWindow t(QStringLiteral("WQS"));
  t.open();
  EXPECT_FALSE(child<QPushButton>(t.form, "cmdRecognize")->isHidden());
  t.select(2);
  t.click("cmdChoose");
  EXPECT_EQ(t.w.messages.last().prompt, "ATTENTION: OTHER DOCTOR'S REQUEST/ORDER. Please Use Recognize Button.");
  EXPECT_EQ(t.w.messages.last().style, vb::vbExclamation);
  EXPECT_TRUE(t.inPatients.empty());
  // The refusal leaves the list open, and the rest of the test goes on in the same window.
  ASSERT_TRUE(t.form);

  // Row 0 is not another doctor's request, so here it is Recognize that refuses.
  t.select(0);
  t.click("cmdRecognize");
  EXPECT_EQ(t.w.messages.last().prompt, "You Are Not Allowed To Use This Option");

  t.select(2);
  QString title;
  // Set up before the click, because the viewer is modal and the click does not return until it is
  // closed. The handler only reads the title; it does not press Print, yet the log line below is
  // expected.
  onModal(QStringLiteral("frmReportViewer"), [&](QWidget* v) { title = v->windowTitle(); });
  t.click("cmdRecognize");
  EXPECT_EQ(title, "Nurse Request Form");
  EXPECT_EQ(t.w.logLines(), (QStringList{"1001|EY|PRINT COMM.REQUEST FORM 2600001"}));
  // The two refusals above are the only messages: recognizing itself says nothing.
  EXPECT_EQ(t.w.messages.shown().size(), 2u);
}

TEST(CommunicationScreen, PrintShowsTheFormAndTheNextReadingShowsTheRowPrinted) {
  QTemporaryDir printed;
  // Prints go to a temporary folder. The variable belongs to the whole process, so it is taken
  // back after the last print, lest later tests find it pointing to a folder that is gone.
  qputenv("ENDO_PRINT_DIR", printed.path().toLocal8Bit());
  ListWindow t;
  t.open();
  t.select(1);
  // Kept to compare with after the preview that is closed by Escape, which must change neither the
  // state nor the log.
  const QStringList before = t.w.states(QStringLiteral("2600001B"));
  // A preview closed without printing leaves the request as it was.
  QString title;
  onModal(QStringLiteral("frmReportViewer"), [&](QWidget* v) {
    title = v->windowTitle();
    QTest::keyClick(v, Qt::Key_Escape);
  });
  t.click("cmdPrint");
  EXPECT_EQ(title, "Nurse Request Form");
  EXPECT_EQ(t.w.states(QStringLiteral("2600001B")), before);
  EXPECT_TRUE(t.w.logLines().isEmpty());
  // A new handler for the second viewer; this one presses the viewer's own Print, and only then is
  // the request marked P and logged.
  onModal(QStringLiteral("frmReportViewer"), [&](QWidget* v) { QTest::mouseClick(child<QPushButton>(v, "cmdPrint"), Qt::LeftButton); });
  t.click("cmdPrint");
  qunsetenv("ENDO_PRINT_DIR");
  EXPECT_EQ(t.w.states(QStringLiteral("2600001B")), (QStringList{"P"}));
  EXPECT_EQ(t.w.logLines(), (QStringList{"1001|EY|PRINT COMM.REQUEST FORM 2600001B"}));
  EXPECT_TRUE(t.w.messages.shown().empty());

  // Marked printed meanwhile by another workstation: the next activation repaints.
  t.w.db.exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET Printed = 'P' WHERE RequestNum = 'NR-3'"));
  // Called directly in place of a real activation; it reads the list again and so finds the mark
  // that was set behind the window's back.
  t.form->Form_Activate();
  EXPECT_EQ(backOf(t.grid(), 2, 4), requests::kPrintedBack);
  // Row 1 has been printed by now as well but keeps its highlight: that colour goes before the
  // printed one.
  EXPECT_EQ(backOf(t.grid(), 1, 4), requests::kHighlightBack);
  ASSERT_TRUE(t.form);
}

TEST(CommunicationScreen, RevokeAsksFirstAndTheLastRevocationClosesTheList) {
  ListWindow t;
  // Only NR-2 is left, in both tables, so that a single revocation empties the list.
  t.w.db.exec(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE RequestNum <> 'NR-2'"));
  t.w.db.exec(QStringLiteral("DELETE FROM STATION..tbNurseLogBook WHERE RequestNum <> 'NR-2'"));
  t.open();
  ASSERT_EQ(t.grid()->rowCount(), 1);
  t.select(0);
  // The answer is queued before the click, as the question is asked and answered while the click
  // is still being handled. After No the state must still be blank.
  t.w.messages.answer(vb::vbNo);
  t.click("cmdRevoke");
  EXPECT_EQ(t.w.states(QStringLiteral("2600001B")), (QStringList{""}));
  EXPECT_EQ(t.w.messages.last().prompt, "Are you sure to revoke?");
  EXPECT_EQ(t.w.messages.last().style, vb::vbYesNo | vb::vbQuestion);
  EXPECT_EQ(t.w.messages.last().title, "Message");

  t.w.messages.answer(vb::vbYes);
  t.click("cmdRevoke");
  settle();
  // The row is not deleted but marked R, and the log gets its line only now, not at the No.
  EXPECT_EQ(t.w.states(QStringLiteral("2600001B")), (QStringList{"R"}));
  EXPECT_EQ(t.w.messages.last().prompt, "Nurse Request Successfully Revoked");
  EXPECT_EQ(t.w.messages.last().style, vb::vbInformation);
  EXPECT_EQ(t.w.logLines(), (QStringList{"1001|EY|REVOKE COMM.REQUEST FORM 2600001B"}));
  EXPECT_FALSE(t.form) << "nothing is pending any more";
}

TEST(CommunicationScreen, TheMainWindowShowsOneListWithoutWaiting) {
  Ward w;
  core::MainMenuScreens screens;
  std::vector<QString> opened;
  // Only the in-patient opener is given; the one request added below is an in-patient's.
  requests::forms::addPackageAndCommunicationScreens(w.app, screens,
                                                     [&](const requests::InPatientNurseOpening& o) { opened.push_back(o.PatIdNum); }, {});
  std::set<QString> rights;
  // The set is held by reference, so the assignments further down change what the menu allows
  // without building it again.
  screens.WithRights = [&rights](const QString& right) { return rights.count(right) > 0; };
  core::frmMainMenu main(w.app, screens);
  auto* button = main.findChild<QPushButton*>(QStringLiteral("cmdCommunication"));
  ASSERT_NE(button, nullptr);
  // No right has been granted yet, and the button can be used all the same.
  EXPECT_TRUE(button->isEnabled());

  // This ward starts with no requests: the user gets a message and no empty list is left behind.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(w.messages.last().prompt, "No data found.");
  EXPECT_TRUE(main.findChildren<frmCommunication*>().isEmpty());

  addRequest(w.db, {"2600001", "I", "NR-1", "E001", "COLONOSCOPY", "5000"});
  // Two clicks and still one list: the second finds the first one's window. Neither waits for it
  // to close, as the list is not modal.
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::mouseClick(button, Qt::LeftButton);
  const auto lists = main.findChildren<frmCommunication*>();
  ASSERT_EQ(lists.size(), 1);
  EXPECT_TRUE(lists.front()->isVisible());
  EXPECT_FALSE(lists.front()->isModal());
  // Choose asks the right of the in-patient request entry ("3") as the side
  // menu does; "2", the out-patient one, is not enough.
  w.messages.clear();
  rights = {QStringLiteral("2")};
  // The new list has its first row current, so Choose takes NR-1 without a row being selected
  // first.
  lists.front()->cmdChoose_Click();
  settle();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(w.messages.prompts(), QStringList{"Access denied"});
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_EQ(main.findChildren<frmCommunication*>().size(), 1);
  rights = {QStringLiteral("3")};
  // The list is looked up again, since the pointers found before the first Choose may no longer
  // point to a living window.
  main.findChildren<frmCommunication*>().front()->cmdChoose_Click();
  settle();
  EXPECT_EQ(opened, std::vector<QString>{"2600001"});
  // With the right granted, Choose opens the entry for the patient and the list is gone from the
  // main window.
  EXPECT_TRUE(main.findChildren<frmCommunication*>().isEmpty());
}
