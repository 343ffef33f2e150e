// The billing follow-up screens driven as a clerk would, offscreen: the
// discharge notice list and the clearance, the reprint after a good and a
// failed look-up, the request transactions with an empty and a full list,
// the charge-slip counter, and how the main window reaches the last two.
#include "followupfixture.h"
#include "support/outage.h"
#include "support/shownwindow.h"
#include "support/typeahead.h"
#include "requests/screenfixture.h"

#include "billing/forms/followupscreens.h"
#include "billing/forms/frmchargeslipsetting.h"
#include "billing/forms/frmclearpatient.h"
#include "billing/forms/frmpatientledger.h"
#include "billing/forms/frmdischargenotice.h"
#include "billing/forms/frmreprint.h"
#include "billing/forms/frmtransaction.h"
#include "billing/forms/picturelabel.h"
#include "components/clspatientsearch.h"
#include "components/clsvelkor.h"
#include "core/mainwindow_fixture.h"
#include "platform/reports/report.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/olecolor.h"
#include "platform/ui/screenfit.h"
#include "support/scriptedpicker.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QClipboard>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>

using followuptest::FollowUpDesk;
using screentest::child;
using screentest::onModal;

namespace {

// Finds the box by its object name, so a renamed widget breaks the test. It serves the QLineEdit
// boxes alone; txtClearRemarks is a QPlainTextEdit and is read through toPlainText.
QString boxText(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }

// Asks the model for one role of a cell. The row goes into index() as the list counts it, whereas
// the CellValue calls below first turn it into a grid row with gridRow.
QVariant cellData(const ui::ListGrid* grid, int row, int column, int role) { return grid->grid().index(row, column).data(role); }

// A list cell's back colour as painted (invalid without one of its own).
QColor backColour(const ui::ListGrid* grid, int row, int column) {
  // A cell with no back colour of its own gives an invalid QVariant, which must not be turned into
  // a number: it would read as 0, a real colour.
  const QVariant back = cellData(grid, row, column, ui::FlexGridModel::BackColorRole);
  // The cast keeps the 32 bits and changes only the sign, so a value from 0x80000000 up goes in as
  // a negative number. The invalid QColor has lightness 0, so the checks for 200 or more fail on a
  // cell without a colour.
  return back.isValid() ? ui::colorFromOle(qint32(back.toUInt())) : QColor();
}

}  // namespace

// One list object is opened three times: a refused pick, an Esc and an accepted pick. The
// admission accepted last is then opened in the clearance, first to save it and then to see it
// read-only, so the order of these steps matters.
TEST(DischargeNoticeScreens, APatientWithPendingRequestsIsRefusedAnotherIsHandedToTheClearance) {
  FollowUpDesk d;
  d.db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, RoomID) VALUES ('2600008', 'H100', 'R305')"));
  d.notice("2600007");
  d.notice("2600008");
  // The pending request belongs to admission 2600008, but its HospNum H100 is that of 2600007 too.
  // A check that went by hospital number would refuse both, and the third opening would fail.
  d.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, RequestNum,"
                           " RequestDate, DepartmentID) VALUES ('H100', '2600008', 'I', 'EY', 'EY001', 'COLONOSCOPY', 'N1', ?, 'EY')"),
            {QDateTime::currentDateTime()});
  billing::forms::frmDischargeNotice& list = d.screens.dischargeNotice(nullptr);

  // The steps are handed over before openList, because they run while the list is up; Valid and
  // IDNum are read once openList has returned.
  onModal(QStringLiteral("frmDischargeNotice"), [&](QWidget* w) {
    auto* lvw = child<ui::ListGrid>(w, "lvwRequest");
    ASSERT_EQ(lvw->rowCount(), 2);
    EXPECT_EQ(lvw->headerText(2), "Adm. #");
    EXPECT_EQ(ui::cellText(lvw, 0, 0), "DELA CRUZ, JUAN");
    EXPECT_EQ(ui::cellText(lvw, 1, 1), "R305");
    EXPECT_EQ(ui::cellText(lvw, 0, 4), "03/05/2026 10:15:00 AM");
    // Column 0 carries two things: the patient's name as its text, and the value "open" behind it,
    // which CellValue gives.
    EXPECT_EQ(lvw->grid().CellValue(lvw->gridRow(0), 0), "open");
    // Row 1 is 2600008, the admission with the pending request.
    lvw->setCurrentCell(1, 0);
    QTest::mouseClick(child<QPushButton>(w, "cmdSelect"), Qt::LeftButton);
  });
  list.openList();
  EXPECT_FALSE(list.Valid());
  // The whole list of prompts is compared, so a second message after the refusal would fail here
  // as well.
  EXPECT_EQ(d.messages.prompts(), QStringList{billing::pendingRequestsText()});

  onModal(QStringLiteral("frmDischargeNotice"), [&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  list.openList();
  EXPECT_FALSE(list.Valid());
  // Leaving by Esc must leave no number behind, or a caller reading IDNum could act on a patient
  // nobody chose.
  EXPECT_EQ(list.IDNum(), "");

  // No row is chosen first: the button acts on the row the list opens on, the first, which is
  // 2600007.
  onModal(QStringLiteral("frmDischargeNotice"), [&](QWidget* w) { QTest::mouseClick(child<QPushButton>(w, "cmdSelect"), Qt::LeftButton); });
  list.openList();
  EXPECT_TRUE(list.Valid());
  EXPECT_EQ(list.IDNum(), "2600007");

  // The clearance: open for clearing, saved with a remark, then read-only.
  d.messages.clear();
  // Two boxes hold remarks: txtRemarks already has FOR HOME when the screen opens, while
  // txtClearRemarks is the one typed in here and stored as ClearRemarks.
  onModal(QStringLiteral("frmClearPatient"), [&](QWidget* w) {
    EXPECT_EQ(boxText(w, "txtClearDate"), "For clearing");
    EXPECT_EQ(boxText(w, "txtClearedBy"), "(1001) SANTOS, MARIA");
    EXPECT_EQ(boxText(w, "txtAdmNo"), "2600007");
    EXPECT_EQ(boxText(w, "txtRemarks"), "FOR HOME");
    EXPECT_EQ(boxText(w, "txtDischargeNurse"), "BAUTISTA, ROSALIE");
    auto* remarks = child<QPlainTextEdit>(w, "txtClearRemarks");
    // A paste longer than the box holds is refused whole, with a word; typing
    // stops at the thirtieth character. Nothing is cut off unseen.
    QApplication::clipboard()->setText(QStringLiteral("PATIENT CLEARED AFTER THE BILLING SECTION CALLED"));
    remarks->setFocus();
    remarks->paste();
    EXPECT_EQ(remarks->toPlainText(), QString());
    EXPECT_EQ(d.messages.prompts(),
              QStringList{QStringLiteral("Remarks holds at most 30 characters: the 48 characters given do not fit and were not put in.")});
    d.messages.clear();
    QTest::keyClicks(remarks, "O'BRIEN CLEARED THE PATIENT'S ACCOUNT TODAY");
    // The thirtieth character is the space after PATIENT'S: 7 for O'BRIEN, 8 for " CLEARED", 4 for
    // " THE", 10 for " PATIENT'S" and the space itself make 30.
    EXPECT_EQ(remarks->toPlainText(), QStringLiteral("O'BRIEN CLEARED THE PATIENT'S "));
    // With 30 characters in the box, even a single one more is over the limit.
    QApplication::clipboard()->setText(QStringLiteral("X"));
    remarks->paste();
    EXPECT_EQ(remarks->toPlainText().size(), 30) << "a full box takes no paste";
    // Empties the record of prompts, so that the check after the screen closes sees just what
    // saving says.
    d.messages.clear();
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
  });
  d.screens.clearPatient().open(list.IDNum());
  EXPECT_EQ(d.messages.prompts(), QStringList{billing::clearedText()});
  // What is stored differs from what was typed: each apostrophe reads back as a backquote, and the
  // space at the end is gone, leaving 29 of the 30 characters. Exactly one clearance row is
  // expected.
  EXPECT_EQ(d.rows(QStringLiteral("SELECT ClearRemarks FROM STATION..tbNurseDeptClearance"), {"ClearRemarks"}),
            QStringList{"O`BRIEN CLEARED THE PATIENT`S"});

  // The same admission again, now cleared by the save above; without that save these checks would
  // meet the screen still open for clearing.
  onModal(QStringLiteral("frmClearPatient"), [&](QWidget* w) {
    EXPECT_FALSE(child<QPushButton>(w, "cmdSave")->isEnabled());
    EXPECT_EQ(child<QPushButton>(w, "cmdIgnore")->text(), "&Close");
    EXPECT_TRUE(child<QPlainTextEdit>(w, "txtClearRemarks")->isReadOnly());
    EXPECT_NE(boxText(w, "txtClearDate"), "For clearing");
    QTest::mouseClick(child<QPushButton>(w, "cmdIgnore"), Qt::LeftButton);
  });
  d.screens.clearPatient().open(QStringLiteral("2600007"));

  // Without a notice there is nothing to save.
  onModal(QStringLiteral("frmClearPatient"), [&](QWidget* w) {
    EXPECT_FALSE(child<QPushButton>(w, "cmdSave")->isEnabled());
    QTest::keyClick(w, Qt::Key_Escape);
  });
  d.screens.clearPatient().open(QStringLiteral("2609999"));
}

// Both look-ups run in one opening of the screen, since the second has to clear what the first
// filled in: the patient's boxes, the charges and the Print button.
TEST(ReprintScreen, AFoundAdmissionListsItsChargesAndAFailedLookUpClearsThem) {
  FollowUpDesk d;
  const QString slip = d.postMixed().reference;
  // Filled by the viewer's steps and checked after the screen has closed, so it has to live
  // outside both lambdas.
  QString printed;
  onModal(QStringLiteral("frmRePrint"), [&](QWidget* w) {
    auto* idnum = child<QLineEdit>(w, "txtIdnum");
    auto* grid = child<ui::ListGrid>(w, "grdTable");
    auto* print = child<QPushButton>(w, "cmdPrint");
    EXPECT_FALSE(print->isEnabled());
    idnum->setFocus();
    QTest::keyClicks(idnum, "2600007");
    QTest::keyClick(idnum, Qt::Key_Return);
    EXPECT_EQ(boxText(w, "txtHospnum"), "H100");
    EXPECT_EQ(boxText(w, "txtLastName"), "DELA CRUZ");
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(ui::cellText(grid, 0, 1), slip);
    EXPECT_EQ(ui::cellText(grid, 2, 5), "2");
    EXPECT_EQ(ui::cellText(grid, 2, 6), "25.00");
    EXPECT_TRUE(print->isEnabled());
    // The viewer opens on top of the reprint screen, so its steps are set up inside this one's and
    // before the click on Print that brings it up.
    onModal(QStringLiteral("frmReportViewer"), [&](QWidget* v) {
      EXPECT_EQ(v->windowTitle(), "Charge Slip Printing");
      // The text is taken before the viewer closes. With no report it stays empty, and the checks
      // at the end fail instead of the test crashing on a null pointer.
      printed = d.app.Report ? d.app.Report->toPlainText() : QString();
      v->close();
    });
    grid->setCurrentCell(1, 1);
    QTest::mouseClick(print, Qt::LeftButton);

    // A number nobody has, its listing closed: nothing of the last patient stays.
    d.picker.answers.push_back(std::nullopt);
    // Selecting the old number lets the typing replace it; otherwise the look-up would be for
    // 2600007ZZ.
    idnum->selectAll();
    QTest::keyClicks(idnum, "zz");
    QTest::keyClick(idnum, Qt::Key_Return);
    EXPECT_EQ(idnum->text(), "ZZ") << "typed in upper case";
    EXPECT_EQ(boxText(w, "txtHospnum"), "");
    // Looks at the text of the first line and not at the row count, so a grid that keeps a blank
    // line passes too.
    EXPECT_EQ(ui::cellText(grid, 0, 1), "");
    EXPECT_FALSE(print->isEnabled());
    QTest::mouseClick(child<QPushButton>(w, "cmdClose"), Qt::LeftButton);
  });
  d.screens.reprint().openScreen();
  EXPECT_TRUE(printed.contains(QStringLiteral("REPRINT COPY")));
  EXPECT_TRUE(printed.contains(QStringLiteral("SYRINGE 5CC")));
  // Neither look-up says anything: closing the listing without a choice counts as the clerk's own
  // answer and brings no message.
  EXPECT_TRUE(d.messages.prompts().isEmpty()) << d.messages.prompts().join(QLatin1Char('/')).toStdString();
}

TEST(TransactionScreen, AnEmptyListRefusesToPrintAndAPrintedFormIsMarked) {
  FollowUpDesk d;
  onModal(QStringLiteral("frmTransaction"), [&](QWidget* w) {
    // Cleared once the window is up, so that only the prompts from the two clicks below are
    // counted.
    d.messages.clear();
    QTest::mouseClick(child<billing::forms::PictureLabel>(w, "Label2"), Qt::LeftButton);
    QTest::mouseClick(child<QToolButton>(w, "ToolbarButton2"), Qt::LeftButton);
  });
  d.screens.transactions().openScreen();
  // Two clicks but one prompt: Label2 asks for a patient, and ToolbarButton2 closes the window
  // without a word.
  EXPECT_EQ(d.messages.prompts(), QStringList{billing::selectPatientText()});

  // Posted between two openings of the same screen, so the second opening must read the list
  // afresh to show it.
  const QString slip = d.post({{"EY", "EY001", "UPPER GI ENDOSCOPY", "6,500.00", "1", "6,500.00"}}).reference;
  d.messages.clear();
  QString form;
  onModal(QStringLiteral("frmTransaction"), [&](QWidget* w) {
    auto* grid = child<ui::ListGrid>(w, "grdList");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(ui::cellText(grid, 0, 9), slip);
    // The value behind column 0 is the slip's state: 1 before printing and 2 after it. The picture
    // follows that value.
    EXPECT_EQ(grid->grid().CellValue(grid->gridRow(0), 0), 1) << "not printed yet";
    // Fetches the picture anew at each call, to be compared before and after printing. It is drawn
    // to a 15 by 15 image because QIcon has no comparison, while QImage compares by its pixels.
    const auto picture = [grid] { return grid->grid().index(0, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(15, 15).toImage(); };
    const QImage notPrinted = picture();
    // Without this, a line that had no picture at first would pass the later check that the
    // picture changed.
    EXPECT_FALSE(notPrinted.isNull());
    EXPECT_FALSE(cellData(grid, 0, 2, Qt::ForegroundRole).isValid()) << "a slip's row keeps the list's dark text";
    EXPECT_GE(backColour(grid, 0, 2).lightness(), 200) << "on a light tint";
    onModal(QStringLiteral("frmReportViewer"), [&](QWidget* v) {
      EXPECT_EQ(v->windowTitle(), "Request Form");
      form = d.app.Report ? d.app.Report->toPlainText() : QString();
      v->close();
    });
    // visualRect answers in the viewport's coordinates, so the clicks go to the viewport and not
    // to the grid itself.
    const QPoint cell = grid->visualRect(grid->grid().index(0, 3)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    // The double click returns after the viewer has closed, so the mark is already on the line
    // here, with the window still open.
    EXPECT_EQ(grid->grid().CellValue(grid->gridRow(0), 0), 2) << "printed";
    EXPECT_NE(picture(), notPrinted) << "the line shows the printed picture";
    QTest::mouseClick(child<QToolButton>(w, "ToolbarButton2"), Qt::LeftButton);
  });
  d.screens.transactions().openScreen();
  EXPECT_TRUE(form.contains(QStringLiteral("UPPER GI ENDOSCOPY")));
  EXPECT_TRUE(d.messages.prompts().isEmpty()) << d.messages.prompts().join(QLatin1Char('|')).toStdString();
}

// The main window's toolbar button with the database out of reach: the box
// says so, and no empty list opens after it.
TEST(TransactionScreen, WithTheDatabaseOutOfReachOnlyTheBoxShows) {
  if (testsupport::TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the embedded database's reads go on";
  QString why;
  // Where no outage can be staged, why holds the reason and the test is skipped before any desk is
  // built.
  std::optional<testsupport::Outage> outage = testsupport::Outage::make(why);
  if (!outage) GTEST_SKIP() << why.toStdString();
  FollowUpDesk d;
  // Made before the screen is asked for, so that it can note the window if one is shown.
  const testsupport::ShownWindow opened("frmTransaction");
  // An empty window, if one opened, is closed, not waited on; none opened,
  // the closing goes with the test.
  QObject test;
  // The timer fires in the first event loop that runs, which would be the window's own if it
  // opened. The name is checked so that no other modal window is closed by mistake.
  QTimer::singleShot(0, &test, [] {
    if (QWidget* w = QApplication::activeModalWidget(); w && w->objectName() == QLatin1String("frmTransaction")) w->close();
  });
  // The desk is built while the database still answers; it goes away only for the opening of the
  // screen.
  outage->away(d.db);
  d.screens.transactions().openScreen();
  // Brought back before the desk is torn down at the end of the test.
  outage->back(d.db);
  EXPECT_EQ(opened.window, QString()) << "a window opened after the box";
  EXPECT_EQ(d.messages.prompts(), QStringList{sql::unreachableMessage(d.db.backend(), false)});
}

// Receipts and charge slips keep rows of two colours, both light tints under
// the list's own dark text: white on a strong violet could not be read.
TEST(TransactionScreen, ReceiptAndSlipRowsAreTwoLightTintsUnderDarkText) {
  FollowUpDesk d;
  d.post({{"EY", "EY001", "UPPER GI ENDOSCOPY", "6,500.00", "1", "6,500.00"}});
  // The receipt's amount equals the slip's, 6,500.00, so the amount check on row 0 holds whichever
  // of the two comes first.
  d.db.exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, AssessDate, Code, Amount, SectionID,"
                           " RecordStatus, ORNumber, PaidDate) VALUES ('H100', '2600007B', 'DELA CRUZ, JUAN', ?, 'EY001', 6500, 'EY',"
                           " '1', 'OR12345', ?)"),
            {QDateTime(QDate(2026, 3, 1), QTime(9, 0)), QDateTime(QDate(2026, 3, 1), QTime(9, 30))});
  onModal(QStringLiteral("frmTransaction"), [&](QWidget* w) {
    auto* grid = child<ui::ListGrid>(w, "grdList");
    ASSERT_EQ(grid->rowCount(), 2);
    // Each column overwrites the colour of its kind, so the two compared at the end are those of
    // the last column.
    QColor receipt, slip;
    for (int r = 0; r < 2; ++r) {
      // Tells the kinds apart by column 9: the receipt shows its OR number there, the slip its
      // reference. The order of the rows is left open.
      const bool isReceipt = ui::cellText(grid, r, 9).startsWith(QLatin1String("OR"));
      // Starts at 1 because column 0 holds the status picture.
      for (int c = 1; c < grid->columnCount(); ++c) {
        SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(r).arg(c).toStdString());
        EXPECT_FALSE(cellData(grid, r, c, Qt::ForegroundRole).isValid());
        EXPECT_GE(backColour(grid, r, c).lightness(), 200);
        (isReceipt ? receipt : slip) = backColour(grid, r, c);
      }
    }
    // Also proves that one row of each kind was met: were both taken for slips, receipt would
    // still be invalid.
    EXPECT_TRUE(receipt.isValid() && slip.isValid());
    EXPECT_NE(receipt, slip) << "the two kinds of row stay apart";
    // The amount as money shows on every list, and the screen opens as wide
    // as its columns need, within the screen.
    EXPECT_EQ(ui::cellText(grid, 0, 11), "6,500.00");
    // The width of a QWidget leaves out the window's frame, so some room for the frame is taken
    // off the screen's width.
    const int free = w->screen()->availableGeometry().width() - ui::kWindowFrameRoom / 2;
    EXPECT_LE(w->width(), free);
    const int amountRight = grid->columnViewportPosition(11) + grid->columnWidth(11);
    // Either the amount column is in full view or the window is as wide as it may be. With 1000
    // free and columns needing 1200, the window must be 1000 wide and the amount may lie beyond
    // the edge.
    EXPECT_TRUE(amountRight <= grid->viewport()->width() || w->width() == free) << amountRight << " in " << grid->viewport()->width();
    QTest::mouseClick(child<QToolButton>(w, "ToolbarButton2"), Qt::LeftButton);
  });
  d.screens.transactions().openScreen();
}

TEST(CounterScreen, AUsedNumberIsRefusedAndAFreeOneStoredAndShownInTheMainWindow) {
  FollowUpDesk d;
  d.post({{"EY", "EY001", "UPPER GI ENDOSCOPY", "6,500.00", "1", "6,500.00"}});  // slip C1234Y, counter 1235
  mainwindowtest::Screens recorded;
  core::MainMenuScreens s = recorded.make();
  // The follow-up screens go into the set before the main window is built from it, so that its
  // button and menu item lead to them.
  d.screens.addTo(s);
  core::frmMainMenu main(d.app, s);
  auto* toolbar = main.findChild<QToolButton*>(QStringLiteral("ToolbarButton1"));
  ASSERT_NE(toolbar, nullptr);
  // isHidden asks about the button's own state. isVisible would also need the main window to be on
  // the screen.
  EXPECT_FALSE(toolbar->isHidden());
  EXPECT_EQ(toolbar->toolTip(), "Request Transactions");
  auto* item = main.findChild<QAction*>(QStringLiteral("mnuChargeslipSettings"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Charge Slip Settings");
  EXPECT_TRUE(item->isEnabled());
  EXPECT_EQ(main.lblChargeslip()->text(), "1235");

  onModal(QStringLiteral("frmChargeslipsetting"), [&](QWidget* w) {
    auto* box = child<QLineEdit>(w, "txtChargeslip");
    EXPECT_EQ(box->text(), "1235");
    d.messages.clear();
    // 1234 is the number in the slip posted above, C1234Y, so it is taken.
    box->setText(QStringLiteral("1234"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(d.messages.prompts(), QStringList{billing::slipExistsText()});
    EXPECT_TRUE(w->isVisible()) << "the screen stays for another number";
    // No slip has 1300. Nothing closes the screen after the Return below, so that key has to both
    // store the number and close.
    box->setText(QStringLiteral("1300"));
    QTest::keyClick(box, Qt::Key_Return);
  });
  main.mnuChargeslipSettings_Click();
  EXPECT_EQ(main.lblChargeslip()->text(), "1300");
  // Reads the counters from the database, since the label alone could change without the number
  // being stored.
  EXPECT_EQ(postingtest::counters(d.db.conn()), "1300/5002");

  onModal(QStringLiteral("frmTransaction"),
          [&](QWidget* w) { QTest::mouseClick(child<QToolButton>(w, "ToolbarButton2"), Qt::LeftButton); });
  QTest::mouseClick(toolbar, Qt::LeftButton);
}

TEST(LedgerScreen, AnAdmissionFoundShowsItsLedgerAndAnUnknownOneIsSaid) {
  FollowUpDesk d;
  d.app.PatientSearch = std::make_unique<Quindar::clsPatientSearch>(d.app.conEndo);
  d.postMixed();
  // The caption starts as "unset" because the viewer's title is expected to be empty: a viewer
  // that never opened would otherwise pass that check.
  QString ledger, caption = QStringLiteral("unset");
  onModal(QStringLiteral("frmPatientLedger"), [&](QWidget* w) {
    auto* idnum = child<QLineEdit>(w, "txtIdnum");
    idnum->setFocus();
    QTest::keyClicks(idnum, "2600007");
    QTest::keyClick(idnum, Qt::Key_Return);  // no class chosen yet: said, and the class box is next
    EXPECT_EQ(d.messages.prompts(), QStringList{"Please choose the patient class, Inpatient or Outpatient, first."});
    d.messages.clear();
    auto* kind = child<QComboBox>(w, "cmbPatientClass");
    EXPECT_EQ(QApplication::focusWidget(), kind);
    // The letter alone picks Inpatient and sends the focus on, so the clerk needs neither mouse
    // nor Tab.
    QTest::keyClick(kind, Qt::Key_I);
    EXPECT_EQ(kind->currentText(), "Inpatient");
    EXPECT_EQ(QApplication::focusWidget(), idnum) << "on to the number";
    // Set up only now, since the first Return, without a class, must not bring up a ledger.
    onModal(QStringLiteral("frmReportViewer"), [&](QWidget* v) {
      caption = v->windowTitle();
      ledger = d.app.Report ? d.app.Report->toPlainText() : QString();
      v->close();
    });
    // The number typed before the class was asked for is still in the box, so Return is enough.
    QTest::keyClick(idnum, Qt::Key_Return);
    EXPECT_EQ(boxText(w, "txtHospnum"), "H100");
    EXPECT_EQ(boxText(w, "txtLastName"), "DELA CRUZ");

    idnum->clear();
    QTest::keyClicks(idnum, "26o9");
    EXPECT_EQ(idnum->text(), "26O9");
    QTest::keyClick(idnum, Qt::Key_Return);
    EXPECT_EQ(d.messages.prompts(), QStringList{"Patient is not in the records."});
    // Unlike the reprint screen, which empties its boxes after a failed look-up, this one leaves
    // the last patient's in place.
    EXPECT_EQ(boxText(w, "txtHospnum"), "H100") << "the last patient stays";
    QTest::keyClick(w, Qt::Key_Escape);
  });
  d.screens.ledger().openScreen();
  EXPECT_EQ(caption, "");
  // The four lines are the charges postMixed posted, the same count the reprint screen lists for
  // them.
  EXPECT_TRUE(ledger.contains(QStringLiteral("NET TOTAL (4 lines)"))) << ledger.toStdString();
  EXPECT_TRUE(ledger.contains(QStringLiteral("8,875.00")));
}

// A visit number that fixes no visit opens the visits' list in the ledger's
// window: the keys typed on are the list's, and an Esc there leaves the
// number unanswered, said once the list has closed.
TEST(LedgerScreen, AVisitNumberOpensTheVisitsListThatTakesTheKeysTypedOn) {
  FollowUpDesk d;
  d.app.PatientSearch = std::make_unique<Quindar::clsPatientSearch>(d.app.conEndo);
  onModal(QStringLiteral("frmPatientLedger"), [&](QWidget* w) {
    auto* kind = child<QComboBox>(w, "cmbPatientClass");
    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_O);
    auto* idnum = child<QLineEdit>(w, "txtIdnum");
    // Stops the test here if the class did not pass the focus on, as the keys below would then go
    // to the wrong box.
    ASSERT_EQ(QApplication::focusWidget(), idnum);
    // The Esc is typed right behind the number and its Return, before the list has been answered.
    // It must close the list and not the ledger's window.
    testsupport::typeAhead(*w, {"ZZZ\r", "\x1b"});
    EXPECT_TRUE(testsupport::settleTyped(*w, [&] { return !d.messages.prompts().isEmpty(); }));
    EXPECT_EQ(d.messages.prompts(), QStringList{"Patient is not in the records."});
    EXPECT_EQ(idnum->text(), "ZZZ");
    // This second Esc is the one that closes the ledger, which is still open after the first.
    QTest::keyClick(w, Qt::Key_Escape);
  });
  d.screens.ledger().openScreen();
}
