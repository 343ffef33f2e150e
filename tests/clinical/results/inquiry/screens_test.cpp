// The result inquiry on screen: the side menu's item and its right, the
// department dialog, a search with its icons, sort and refusals, the exam
// lists with their headings and views, the printed result.
#include "inquiryfixture.h"

#include "clinical/results/forms/frmoptions.h"
#include "clinical/results/forms/frmpatientexams.h"
#include "clinical/results/forms/frmpatientresultinquiry.h"
#include "clinical/results/forms/inquiryscreens.h"
#include "core/forms/frmmainmenu.h"
#include "platform/reports/report.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/twips.h"
#include "support/leaving.h"
#include "support/qtprinters.h"
#include "support/screendriving.h"

#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QIcon>
#include <functional>
#include <gtest/gtest.h>

using namespace inquirytest;
using resultinquiry::ExamList;
using resultinquiry::ViewMode;
using resultinquiry::forms::frmPatientExams;
using resultinquiry::forms::frmPatientResultInquiry;
using testsupport::child;
using testsupport::onModal;

namespace {

// The index is one of the resultinquiry box constants (kHospNumBox, kLastNameBox and so on): the
// screen numbers its search boxes in their object names, so both must keep the same numbering.
QLineEdit* box(QWidget* w, int i) { return child<QLineEdit>(w, QStringLiteral("txtSearchCategory_%1").arg(i)); }

// Reads one column through the model, top line first, so after a sort the result is in the new
// order. The role lets the same loop fetch what lies behind a cell instead of its displayed text.
// An empty list gives an empty QStringList.
QStringList column(const QAbstractItemView* list, int c, int role = Qt::DisplayRole) {
  QStringList out;
  for (int i = 0; i < list->model()->rowCount(); ++i) out << list->model()->index(i, c).data(role).toString();
  return out;
}

// The kind each line's picture shows.
QStringList kinds(const QAbstractItemView* list) { return column(list, 0, ui::FlexGridModel::CellValueRole); }

// The report carries the minute it was printed, which would make each run differ from the stored
// text. A stamp such as "Printed 03/01/2026 08:05 AM" becomes "Printed (now)"; a stamp in another
// format is left alone, and the comparison then fails.
QString withoutNow(QString text) {
  text.replace(QRegularExpression(QStringLiteral("Printed \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d [AP]M")), QStringLiteral("Printed (now)"));
  return text;
}

}  // namespace

// The inquiry screen of one department, opened as the dialog opens it.
struct InquiryScreen : ::testing::Test, Clerk {
  // The screen works on this very object, so a test can set it before open() and read afterwards
  // what the screen wrote. Declared before w, it is destroyed after the window that uses it.
  resultinquiry::InquiryState state;
  // One entry for each stay opened, as admission number/hospital number/department, for example
  // "2600101B/H2/CT". The callback only records, so no exam window opens and the inquiry stays in
  // front.
  QStringList examsOpened;
  std::unique_ptr<frmPatientResultInquiry> w;
  // The department goes into the state before the window is built from it. A second call replaces
  // the window but keeps the state, so the patient type and the search type carry over unless the
  // test resets them.
  void open(const char* dept = "XR") {
    state.DeptMode = QString::fromLatin1(dept);
    w = std::make_unique<frmPatientResultInquiry>(n.app, state, [this](QWidget*, const resultinquiry::InquiryState& s) {
      examsOpened << s.AdmissionNumber + QLatin1Char('/') + s.HospNum + QLatin1Char('/') + s.DeptMode;
    });
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  // Types into the box as the user does (entering it first) and presses Enter.
  void find(int index, const char* text) {
    // Entering a box empties all of them, so the focus has to arrive, and its events be handled,
    // before the first letter; otherwise letters already typed could be wiped.
    box(w.get(), index)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(box(w.get(), index), QString::fromLatin1(text));
    QTest::keyClick(box(w.get(), index), Qt::Key_Return);
  }
  QAbstractItemView* list() { return w->list(); }
};

TEST_F(InquiryScreen, ASearchByEachNumberAndByNameListsTheStaysWithTheirKinds) {
  open("XR");
  EXPECT_FALSE(list()->isEnabled());  // disabled until a search finds rows
  EXPECT_EQ(QApplication::focusWidget(), box(w.get(), resultinquiry::kChargeSlipBox));
  EXPECT_FALSE(box(w.get(), resultinquiry::kORBox)->isVisible());
  const struct {
    int box;
    const char* text;
    QStringList ids;
    QStringList kinds;
  } cases[] = {
      {resultinquiry::kAdmissionBox, "2600001", {"2600001"}, {"In"}},
      {resultinquiry::kHospNumBox, "h2", {}, {}},  // "In Patient" is chosen: the visit is not one
      // Enter in the charge-slip box looks at every patient type from then on.
      {resultinquiry::kChargeSlipBox, "CS3", {"T0000124"}, {"Cash"}},
      {resultinquiry::kHospNumBox, "h2", {"2600101B"}, {"Out"}},
      {resultinquiry::kLastNameBox, "sa", {"2600004", "2600003"}, {"In", "In"}},
  };
  // The cases share one window and must run in this order. "h2" finds nothing the second time
  // round the loop but finds 2600101B two cases later, because the charge-slip search in between
  // has widened the patient type for good.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    find(c.box, c.text);
    EXPECT_EQ(column(list(), 0), c.ids);
    EXPECT_EQ(kinds(list()), c.kinds);
    // The list is usable exactly when the search found something, so the case with no rows must
    // also disable a list that the case before had enabled.
    EXPECT_EQ(list()->isEnabled(), !c.ids.isEmpty());
    EXPECT_FALSE(child<QProgressBar>(w.get(), "pbLoading")->isVisible());
  }
  EXPECT_EQ(column(list(), 2), (QStringList{"SALVADOR", "SA_LVADOR"}));
  EXPECT_TRUE(n.messages.shown().empty());
  // The charge-slip box's Enter left every patient type in force: the
  // admission-only option is not what this last search sent.
  EXPECT_EQ(state.PatientTypeCode, 3);

  // Entering another box starts afresh: every box is emptied.
  box(w.get(), resultinquiry::kHospNumBox)->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(box(w.get(), resultinquiry::kLastNameBox)->text().isEmpty());
}

TEST_F(InquiryScreen, EnterOrADoubleClickOpensTheChosenStaysExams) {
  open("CT");
  // The stay wanted, 2600101B, is an out-patient visit, which the "In Patient" choice the screen
  // starts with would not list.
  child<QRadioButton>(w.get(), "optPatientType_1")->click();
  find(resultinquiry::kLastNameBox, "GARCIA");
  ASSERT_EQ(list()->model()->rowCount(), 1);
  // No line is clicked first: the search itself leaves a line chosen, so Enter works straight
  // after it.
  QTest::keyClick(list(), Qt::Key_Return);
  EXPECT_EQ(examsOpened, (QStringList{"2600101B/H2/CT"}));
  EXPECT_TRUE(state.Valid);
  // After the exam list the inquiry keeps its list and its choice.
  EXPECT_EQ(list()->model()->rowCount(), 1);
  EXPECT_TRUE(list()->selectionModel()->isSelected(list()->currentIndex()));
}

// Whatever moved the highlight (keys, a click, a header click that sorted
// the list under it), Enter or a double click opens the stay of the line
// highlighted, and each line shows its kind's picture.
TEST_F(InquiryScreen, TheStayOpenedIsTheHighlightedLineHoweverTheHighlightMoved) {
  // Aims at the middle of the name cell. The events go to the viewport because an item view takes
  // its mouse input there, and visualRect() gives viewport coordinates.
  const auto clickRow = [this](int row, bool twice) {
    const QPoint at = list()->visualRect(list()->model()->index(row, 2)).center();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    // A view takes a double click only on the cell it saw pressed first.
    if (twice) QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
  };
  // Each case moves the highlight in its own way from the first line; row is where it should end
  // and opened the admission number expected there.
  const struct {
    const char* name;
    std::function<void()> move;
    bool enter;  // else the move's double click opens
    int row;
    const char* opened;
  } cases[] = {
      {"Down", [this] { QTest::keyClick(list(), Qt::Key_Down); }, true, 1, "2600003"},
      {"End, then Home",
       [this] {
         QTest::keyClick(list(), Qt::Key_End);
         QTest::keyClick(list(), Qt::Key_Home);
       },
       true, 0, "2600004"},
      {"a click on the second line", [&] { clickRow(1, false); }, true, 1, "2600003"},
      {"a double click on the second line", [&] { clickRow(1, true); }, false, 1, "2600003"},
      // SA_LVADOR sorts first: SALVADOR, the first line, goes second and stays the one chosen.
      {"a header click", [this] { w->lvwLookUp_ColumnClick(2); }, true, 1, "2600004"},
  };
  open("XR");
  // The header click has to stay last. The order it sets holds for later searches, so a case after
  // it would start with 2600003 on top and stop at the check of the starting order.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    find(resultinquiry::kLastNameBox, "sa");
    ASSERT_EQ(column(list(), 0), (QStringList{"2600004", "2600003"}));
    // Cleared before the move, not after it, because a double click opens the stay during the move
    // itself.
    examsOpened.clear();
    c.move();
    if (c.enter) QTest::keyClick(list(), Qt::Key_Return);
    // The row is taken from the selection the user sees, and the stay opened is compared with that
    // row's own cells. This catches a screen that remembers a row number or a stay from before the
    // highlight moved.
    const QModelIndexList highlighted = list()->selectionModel()->selectedRows();
    ASSERT_EQ(highlighted.size(), 1);
    EXPECT_EQ(highlighted.front().row(), c.row);
    const QString shown = list()->model()->index(c.row, 0).data().toString();
    EXPECT_EQ(shown, c.opened);
    const QString hospNum = list()->model()->index(c.row, 1).data().toString();
    // Comparing with a list of one entry also proves that the stay was opened once only; a double
    // click that counted as two openings would fail here.
    EXPECT_EQ(examsOpened, QStringList{shown + QLatin1Char('/') + hospNum + QStringLiteral("/XR")});
    for (int r = 0; r < list()->model()->rowCount(); ++r)
      EXPECT_FALSE(list()->model()->index(r, 0).data(Qt::DecorationRole).value<QIcon>().isNull()) << r;
  }
}

TEST_F(InquiryScreen, SearchingWithEveryBoxEmptyIsRefusedAndBlanksCountAsACriterion) {
  open("LB");
  child<QPushButton>(w.get(), "cmdSearch")->click();
  ASSERT_EQ(n.messages.shown().size(), 1u);
  EXPECT_EQ(n.messages.last().prompt, resultinquiry::kFillIn);
  EXPECT_EQ(n.messages.last().style, vb::vbExclamation);
  EXPECT_EQ(n.messages.last().title, QStringLiteral("Message"));
  EXPECT_EQ(QApplication::focusWidget(), box(w.get(), resultinquiry::kLastNameBox));

  // Blanks: a search with nothing to look for, which finds nothing.
  n.messages.clear();
  // Set directly, the blanks arrive without the box being entered, which would empty it. Two
  // spaces get past the refusal, so the check for empty boxes looks at the text untrimmed.
  box(w.get(), resultinquiry::kHospNumBox)->setText(QStringLiteral("  "));
  child<QPushButton>(w.get(), "cmdSearch")->click();
  EXPECT_TRUE(n.messages.shown().empty());
  EXPECT_EQ(list()->model()->rowCount(), 0);
  EXPECT_FALSE(list()->isEnabled());

  // A patient type clicked empties the list and the boxes, and asks again.
  find(resultinquiry::kHospNumBox, "H1");
  ASSERT_EQ(list()->model()->rowCount(), 1);
  // The click empties the boxes before it searches, so the search it starts meets the same refusal
  // as the button did with nothing filled in.
  child<QRadioButton>(w.get(), "optPatientType_2")->click();
  EXPECT_EQ(n.messages.last().prompt, resultinquiry::kFillIn);
  EXPECT_EQ(list()->model()->rowCount(), 0);
  EXPECT_TRUE(list()->isEnabled());  // left as it was
  EXPECT_EQ(state.PatientTypeCode, 2);
  // Enter on the emptied list says there is nothing to open.
  n.messages.clear();
  // The key reaches the list only because it was left enabled: a disabled widget takes no key
  // presses. An enabled list with no lines is therefore a state the opening code has to handle.
  QTest::keyClick(list(), Qt::Key_Return);
  ASSERT_EQ(n.messages.shown().size(), 1u);
  EXPECT_EQ(n.messages.last().prompt, QStringLiteral("No records found!\r\nSorry you can't proceed!"));
  EXPECT_EQ(n.messages.last().style, vb::vbInformation);
  EXPECT_TRUE(examsOpened.isEmpty());
}

TEST_F(InquiryScreen, AnApostropheTypedOrPastedStaysAndFindsTheName) {
  // The patients go on file before the first search. One surname is stored with an apostrophe and
  // one with a back-quote, so each case must find both lines whichever mark it uses.
  addMarkedPatients(conn());
  state.PatientTypeCode = resultinquiry::kAnyPatientType;  // O`BRIEN is a walk-in
  open("XR");
  // Typed, pasted, or typed around a paste; found on file with an apostrophe
  // or with a back-quote.
  const struct {
    // The first three are put into the field in this order, and box is the text it must then hold.
    // Letters come out in capitals while the mark stays as entered: "o", a pasted "'" and "b" give
    // "O'B".
    const char *typed, *pasted, *typedAfter, *box;
  } cases[] = {
      {"o'b", "", "", "O'B"},
      {"", "o'brien", "", "O'BRIEN"},
      {"o", "'", "b", "O'B"},
      {"o`b", "", "", "O`B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    QLineEdit* name = box(w.get(), resultinquiry::kLastNameBox);
    name->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(name, QString::fromLatin1(c.typed));
    // An empty string means no paste at all, so the typed-only cases do not depend on what the
    // clipboard holds.
    if (*c.pasted) {
      QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
      name->paste();
    }
    QTest::keyClicks(name, QString::fromLatin1(c.typedAfter));
    EXPECT_EQ(name->text(), QString::fromLatin1(c.box));
    // Changing the text to capitals must leave the cursor at the end. If a paste left it
    // elsewhere, the "b" typed after the apostrophe would land in the wrong place.
    EXPECT_EQ(name->cursorPosition(), name->text().size());
    QTest::keyClick(name, Qt::Key_Return);
    // "O'B" and "O`B" must give the same two lines, so the search treats the two marks as equal
    // although the box shows them as entered.
    EXPECT_EQ(column(list(), 0), (QStringList{"2600040", "W41"}));
    EXPECT_EQ(column(list(), 2), (QStringList{"O'BRIEN", "O`BRIEN"}));
    EXPECT_TRUE(n.messages.shown().empty());
    // Away from the box, so entering it again starts afresh.
    list()->setFocus(Qt::TabFocusReason);
  }
}

TEST_F(InquiryScreen, AFailingSearchShowsWhyAndLeavesTheListEmpty) {
  open("XR");
  find(resultinquiry::kHospNumBox, "H1");
  ASSERT_EQ(list()->model()->rowCount(), 1);
  // The same search has just found a line, so the failure that follows can only come from the
  // table being gone. It also means there is an old line on screen that the failed search must
  // clear.
  conn().execute(QStringLiteral("DROP TABLE RADIOLOGY..tbRadioResult"));
  find(resultinquiry::kHospNumBox, "H1");
  ASSERT_EQ(n.messages.shown().size(), 1u);
  EXPECT_EQ(n.messages.last().style, vb::vbCritical);
  EXPECT_EQ(list()->model()->rowCount(), 0);
  EXPECT_FALSE(list()->isEnabled());
  // The failure path has to undo what the search put up while it ran: the progress bar is hidden
  // again and no waiting cursor is left on the application.
  EXPECT_FALSE(child<QProgressBar>(w.get(), "pbLoading")->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(InquiryScreen, HeaderClicksSortBothWaysWithTheArrowOnTheSortedColumn) {
  open("US");
  find(resultinquiry::kLastNameBox, "S");
  ASSERT_EQ(column(list(), 2), (QStringList{"SALVADOR", "SA_LVADOR"}));
  // The list opens in ascending name order, so the first click on that column already reverses it
  // and the second brings the first order back.
  w->lvwLookUp_ColumnClick(2);
  EXPECT_EQ(column(list(), 2), (QStringList{"SA_LVADOR", "SALVADOR"}));  // descending: "_" sorts after "L"
  EXPECT_EQ(w->sort().descending, true);
  w->lvwLookUp_ColumnClick(2);
  EXPECT_EQ(column(list(), 2), (QStringList{"SALVADOR", "SA_LVADOR"}));
  // The higher admission number comes first, so this is descending order on column 0. The arrow is
  // checked as the header's decoration for that same column.
  w->lvwLookUp_ColumnClick(0);
  EXPECT_EQ(column(list(), 0), (QStringList{"2600004", "2600003"}));
  EXPECT_FALSE(list()->model()->headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
  // A later search keeps the order in force.
  find(resultinquiry::kLastNameBox, "S");
  EXPECT_EQ(column(list(), 0), (QStringList{"2600004", "2600003"}));
}

TEST_F(InquiryScreen, TheSplitterMovesThePanesWithinItsLimits) {
  open("XR");
  // Taken out of any maximised state first, since a maximised window would not keep the size asked
  // for and the pixel figures below rest on it.
  w->setWindowState(Qt::WindowNoState);
  // 1200 pixels for 18000 twips is 15 twips a pixel, the ratio behind the other numbers here.
  w->resize(1200, 700);  // 18000 twips wide
  QApplication::processEvents();
  w->imgSplitter_MouseDown();
  EXPECT_TRUE(child<QWidget>(w.get(), "picSplitter")->isVisible());
  // The argument is a distance in twips from the handle, not a position. Going 9000 to the left
  // would leave the window, so the bar stops at its limit of 500 twips: 500 / 15 is 33.3, cut to
  // 33 pixels, which is 495 twips.
  w->imgSplitter_MouseMove(-9000);
  EXPECT_EQ(w->splitterBarLeft(), 495);  // 500 twips, at whole pixels
  w->imgSplitter_MouseUp();
  EXPECT_FALSE(child<QWidget>(w.get(), "picSplitter")->isVisible());
  // The pane has a wider minimum than the bar: dropped at 495 twips, it still settles at 750, and
  // 750 / 15 is 50 pixels. The right-hand frame starts 80 twips beyond it, at 830.
  EXPECT_EQ(child<QWidget>(w.get(), "Picture1")->width(), 50);  // 750 twips
  EXPECT_EQ(child<QWidget>(w.get(), "Frame5")->x(), ui::twipsToPixels(750 + 80));
  w->imgSplitter_MouseDown();
  w->imgSplitter_MouseMove(2100);
  w->imgSplitter_MouseUp();
  // From the handle at 750 twips, 2100 further.
  EXPECT_EQ(child<QWidget>(w.get(), "Picture1")->width(), ui::twipsToPixels(2850));
  EXPECT_EQ(child<QWidget>(w.get(), "imgSplitter")->x(), ui::twipsToPixels(2850));
}

TEST_F(InquiryScreen, EscAsksBeforeClosingAndNoKeepsEverything) {
  open("XR");
  find(resultinquiry::kHospNumBox, "H1");
  // Set by hand so that there is something to forget: No must leave it and Yes must empty it.
  state.SearchType = QStringLiteral("A");
  // The answer is given before the key is pressed, because the question is asked and answered
  // inside the key press.
  n.messages.answer(vb::vbNo);
  QTest::keyClick(w.get(), Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(n.messages.last().prompt, QStringLiteral("Are you sure you want to exit?"));
  EXPECT_EQ(n.messages.last().style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
  EXPECT_EQ(list()->model()->rowCount(), 1);
  n.messages.answer(vb::vbYes);
  // The window is still open after the No, so closing it asks a second time, now answered Yes.
  // Only then is the search type emptied.
  w->close();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(state.SearchType.isEmpty());
}

// Esc and the close box (the screen has no exit button) ask once, in the
// inquiry's words with No as the default; No keeps the list and the search,
// Yes closes and forgets the search.
TEST_F(InquiryScreen, EachWayOutAsksOnceAndTheAnswerKeepsOrCloses) {
  for (const testsupport::LeavingCase& c : testsupport::leavingCases()) {
    if (c.by == testsupport::LeaveBy::ExitButton) continue;
    SCOPED_TRACE(c.name);
    // Each case gets a new window and sets the search up again, since a Yes in the case before has
    // closed the old one and emptied the search type.
    open("XR");
    find(resultinquiry::kHospNumBox, "H1");
    state.SearchType = QStringLiteral("A");
    testsupport::expectLeaving(
        w.get(), nullptr, c, n.messages,
        {QStringLiteral("Are you sure you want to exit?"), vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, QStringLiteral("Message")});
    if (c.answer == vb::vbNo) {
      EXPECT_EQ(list()->model()->rowCount(), 1);
      EXPECT_EQ(state.SearchType, "A");
    } else {
      EXPECT_TRUE(state.SearchType.isEmpty());
    }
  }
}

// The department dialog over the main window's side menu.
struct InquiryMenu : ::testing::Test, Clerk {
  // Rights are numbers set off by bars: "|5|6|21" holds right 6 and "|5|21" does not. They are
  // written for employee 1002, the user whose ID the views pass on.
  void setRights(const char* rights) {
    conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoUserRights SET EmployeeRights = ? WHERE EmployeeID = '1002'"),
                   {QString::fromLatin1(rights)});
  }
};

TEST_F(InquiryMenu, TheResultGroupsThirdItemOpensTheDepartmentsOnlyWithRightSix) {
  resultinquiry::forms::InquiryScreens screens(n.app);
  core::MainMenuScreens menu;
  screens.addTo(menu);
  for (const bool granted : {false, true}) {
    SCOPED_TRACE(granted);
    // The rights are changed before the main window is built, and each pass builds a new one, so
    // nothing read under the earlier rights can carry over.
    setRights(granted ? "|5|6|21" : "|5|21");
    n.messages.clear();
    core::frmMainMenu main(n.app, menu);
    // The group has to be opened first, as it decides what the submenu buttons stand for. They
    // count from 0, so fltSubMenu_2 is the third item.
    main.cmdMainMenu_Click(1);
    QToolButton* item = child<QToolButton>(&main, "fltSubMenu_2");
    EXPECT_EQ(child<QLabel>(&main, "lblSubMenus_2")->text(), QStringLiteral("Result Inquiry"));
    EXPECT_EQ(item->toolTip(), QStringLiteral("View results (Lab, Xray, Ultrasound, CTScan, HeartStation, Nuclear)"));
    QStringList captions;
    // The handler must be in place before the click, which does not return while the dialog is up.
    // It is set only when access is granted, because the refusal opens no dialog for it to act on.
    if (granted)
      onModal(QStringLiteral("frmOptions"), [&](QWidget* d) {
        for (int i = 0; i < 4; ++i) captions << child<QPushButton>(d, QStringLiteral("cmdOptions_%1").arg(i))->text();
        child<QPushButton>(d, "cmdClose")->click();
      });
    item->click();
    if (granted) {
      EXPECT_EQ(captions, (QStringList{"&Xray Results", "C&T Scan Results", "&Ultrasound Results", "&Laboratory Results"}));
      EXPECT_TRUE(n.messages.shown().empty());
    } else {
      // Refused before anything opens: the click returns with no window up.
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
      ASSERT_EQ(n.messages.shown().size(), 1u);
      EXPECT_EQ(n.messages.last().prompt, QStringLiteral("Access denied"));
      EXPECT_EQ(n.messages.last().style, vb::vbCritical);
    }
  }
}

TEST_F(InquiryMenu, ADepartmentOpensItsInquiryAndClosingItClosesTheDialog) {
  resultinquiry::forms::InquiryScreens screens(n.app);
  // The buttons follow the dialog's order of X-ray, CT, ultrasound and laboratory, so button 3 is
  // "LB".
  const struct {
    int button;
    const char *code, *caption;
  } cases[] = {{3, "LB", "Laboratory Result Viewing"},
               {0, "XR", "Xray Result Viewing"},
               {1, "CT", "CT Scan Result Viewing"},
               {2, "US", "Ultrasound Result Viewing"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    QString caption, deptMode;
    // Starts as true, so the check at the end also fails if the handler never ran.
    bool dialogOpenAfter = true;
    onModal(QStringLiteral("frmOptions"), [&](QWidget* d) {
      // Handlers are nested the way the windows are: the inner one is set while the dialog is up,
      // just before the click that opens the inquiry over it. That click returns only once the
      // inquiry has closed, so the line after it sees what became of the dialog.
      onModal(QStringLiteral("frmPatientResultInquiry"), [&](QWidget* inquiry) {
        caption = inquiry->windowTitle();
        // Read while the inquiry is on screen, to show the department it is working with rather
        // than what is left after it closes.
        deptMode = screens.inquiryState().DeptMode;
        n.messages.answer(vb::vbYes);
        inquiry->close();
      });
      child<QPushButton>(d, QStringLiteral("cmdOptions_%1").arg(c.button).toLatin1().constData())->click();
      dialogOpenAfter = d->isVisible();
    });
    screens.showOptions(nullptr);
    EXPECT_EQ(n.app.ResultType, QString::fromLatin1(c.code));
    EXPECT_EQ(deptMode, QString::fromLatin1(c.code));
    EXPECT_EQ(caption, QString::fromLatin1(c.caption));
    EXPECT_FALSE(dialogOpenAfter);
  }
}

// The exam lists, as the inquiry opens them.
struct ExamLists : ::testing::Test, Clerk {
  // Windows opened by one test share this object: a view button changes it, and a later window's
  // double click follows it. A new test starts again with PerExam.
  ViewMode mode = ViewMode::PerExam;
  // Loads the list by calling Form_Load() directly, without showing the window. n.app.ResultType
  // has to be set before this call, because the list takes its department from there.
  std::unique_ptr<frmPatientExams> open(ExamList list, const char* id, const char* hosp = "", const char* revenue = "") {
    auto w = std::make_unique<frmPatientExams>(
        n.app, list, mode,
        resultinquiry::ExamListOpening{QString::fromLatin1(id), QString::fromLatin1(hosp), QString::fromLatin1(revenue)});
    w->Form_Load();
    return w;
  }
};

TEST_F(ExamLists, HeadingsFollowTheDepartmentAndTheListsShowTheirColumns) {
  // The heading follows the revenue code with blanks trimmed, so " CT " counts as CT, and falls
  // back to X-ray for "LB" or an empty code. The window caption depends only on which of the two
  // lists is opened.
  const struct {
    ExamList list;
    const char *revenue, *resultType, *heading, *caption;
  } cases[] = {
      {ExamList::Xray, "XR", "XR", "List of Patient's Xray Exams", "Xray Exams With Result"},
      {ExamList::Xray, " CT ", "CT", "List of Patient's CT Scan Exams", "Xray Exams With Result"},
      {ExamList::Xray, "US", "US", "List of Patient's Ultrasound Exams", "Xray Exams With Result"},
      {ExamList::Xray, "LB", "XR", "List of Patient's Xray Exams", "Xray Exams With Result"},
      {ExamList::Xray, "", "XR", "List of Patient's Xray Exams", "Xray Exams With Result"},
      {ExamList::Lab, "", "LB", "List of Patient's Laboratory Exams", "Laboratory Exams With Result"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.revenue) + "/" + c.resultType);
    n.app.ResultType = QString::fromLatin1(c.resultType);
    auto w = open(c.list, "2600001", "H1", c.revenue);
    EXPECT_EQ(w->heading(), QString::fromLatin1(c.heading));
    EXPECT_EQ(w->windowTitle(), QString::fromLatin1(c.caption));
    const ui::FlexGridModel& g = w->grid();
    // The heading line and one exam.
    ASSERT_EQ(g.Rows(), 2);
    ASSERT_EQ(g.Cols(), 8);
    EXPECT_EQ(g.ColWidth(0), 1);
    EXPECT_EQ(g.ColWidth(4), 4001);
    EXPECT_EQ(g.TextMatrix(0, 5),
              c.list == ExamList::Xray ? QStringLiteral("Adm. Num               ") : QStringLiteral("Section Name               "));
    // The list reads the department from ResultType, not from the heading's code.
    const QString request = c.list == ExamList::Lab ? QStringLiteral("L-1") : QString::fromLatin1(c.resultType) + QStringLiteral("-1");
    EXPECT_EQ(g.TextMatrix(1, 1), request);
    EXPECT_EQ(g.TextMatrix(1, 7), request);
    EXPECT_EQ(g.TextMatrix(1, 6), QStringLiteral("CS1"));
    EXPECT_EQ(g.TextMatrix(1, 5), c.list == ExamList::Xray ? QStringLiteral("2600001") : QStringLiteral("HEMATOLOGY"));
  }
}

TEST_F(ExamLists, EachViewOpensTheReportOrTheViewerWithItsValues) {
  n.app.ResultType = QStringLiteral("XR");
  // A second X-ray exam for the same stay, on its own slip, so that a view opened from the last
  // line can be told from one that takes the first.
  addRadio(conn(), QStringLiteral("XR"), QStringLiteral("XR-7"), QStringLiteral("H1"), QStringLiteral("2600001"), QStringLiteral("CS7"),
           at(8, 8));
  // The order matters: the third case has no button, and its double click repeats the charge-slip
  // view only because the case before left that mode in force. A charge-slip view sends no request
  // number and AutoPrint=0, while the laboratory exam view sends both the number and AutoPrint=1.
  const struct {
    ExamList list;
    const char* button;  // "" a double click in the mode in force
    const char* expected;
  } cases[] = {
      {ExamList::Xray, "cmdPerExam", "report XR-7|XR|1002|TEST GENERAL HOSPITAL|1 Test Street"},
      {ExamList::Xray, "cmdPerCS",
       "IdNumber=2600001 UserID=1002 RequestNum= AutoPrint=0 CSNumber=CS7 Patient=DELA CRUZ, JUAN SANTOS rows=1"},
      {ExamList::Xray, "", "IdNumber=2600001 UserID=1002 RequestNum= AutoPrint=0 CSNumber=CS7 Patient=DELA CRUZ, JUAN SANTOS rows=1"},
      // The viewer shows what the slip holds whenever it is given one; this
      // test's slips carry a reading of each radiology section besides.
      {ExamList::Lab, "cmdPerExam",
       "IdNumber=2600001 UserID=1002 RequestNum=L-1 AutoPrint=1 CSNumber=CS1 Patient=DELA CRUZ, JUAN SANTOS rows=4"},
      // The slip's radiology readings come with its laboratory results.
      {ExamList::Lab, "cmdPerCS",
       "IdNumber=2600001 UserID=1002 RequestNum= AutoPrint=0 CSNumber=CS1 Patient=DELA CRUZ, JUAN SANTOS rows=4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.list == ExamList::Lab ? " lab" : " x-ray"));
    viewer.shown.clear();
    // The mode outlives the window: a new window's double click uses it.
    auto w = open(c.list, "2600001", "H1", "XR");
    // The last line is XR-7 in the X-ray list and L-1, the only exam, in the laboratory list.
    w->grid().setCurrentCell(w->grid().Rows() - 1, 1);
    QString report;
    // Only the X-ray exam view opens the report window. The others go to the recording viewer, so
    // no handler is set for them.
    if (QString::fromLatin1(c.expected).startsWith(QLatin1String("report")))
      onModal(QStringLiteral("frmReportViewer"), [&](QWidget*) {
        QStringList values;
        for (const reports::ParameterField& f : n.app.Report->parameterFields()) values << f.value.toString();
        report = QStringLiteral("report ") + values.join(QLatin1Char('|'));
      });
    if (*c.button)
      child<QPushButton>(w.get(), c.button)->click();
    else
      w->mshflexLab_DblClick();
    // Whichever of the two was opened supplies the text. If neither was, this is empty and matches
    // no case.
    const QString seen = report.isEmpty() ? viewer.shown.join(QLatin1Char(';')) : report;
    EXPECT_EQ(seen, QString::fromLatin1(c.expected));
    // The handler only reads the report's values, so a window still up is closed here; otherwise
    // it would remain the active modal window in the next case.
    QWidget* stray = QApplication::activeModalWidget();
    if (stray) stray->close();
  }
}

TEST_F(ExamLists, AnExamOfThePatientsOtherStayOpensUnderItsOwnStay) {
  // The x-ray list holds every stay of the patient: opened from the line of
  // admission 2600001, it also lists a reading of H1's earlier visit.
  conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, AdmDate, DoctorID)"
                                " VALUES ('2500111B', 'H1', 'CASH', ?, 'D01')"),
                 {at(1, 7)});
  addRadio(conn(), QStringLiteral("XR"), QStringLiteral("XR-8"), QStringLiteral("H1"), QStringLiteral("2500111B"), QStringLiteral("CS8"),
           at(1, 8));
  n.app.ResultType = QStringLiteral("XR");
  // The window is opened for stay 2600001 each time, yet the XR-8 cases expect IdNumber=2500111B:
  // the stay comes from the chosen line, not from the one the list was opened with. The second
  // case again relies on the mode set by the first.
  const struct {
    const char* request;
    const char* button;  // "" a double click in the mode in force
    const char* expected;
  } cases[] = {
      {"XR-8", "cmdPerCS", "IdNumber=2500111B UserID=1002 RequestNum= AutoPrint=0 CSNumber=CS8 Patient=DELA CRUZ, JUAN SANTOS rows=1"},
      {"XR-8", "", "IdNumber=2500111B UserID=1002 RequestNum= AutoPrint=0 CSNumber=CS8 Patient=DELA CRUZ, JUAN SANTOS rows=1"},
      // The slip of the line's own stay: its three readings and its laboratory result.
      {"XR-1", "cmdPerCS", "IdNumber=2600001 UserID=1002 RequestNum= AutoPrint=0 CSNumber=CS1 Patient=DELA CRUZ, JUAN SANTOS rows=4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.request) + " " + c.button);
    viewer.shown.clear();
    auto w = open(ExamList::Xray, "2600001", "H1", "XR");
    ui::FlexGridModel& g = w->grid();
    // Row 0 is the heading, so it can stand for "not found". The exam is looked up by its request
    // number because the other stay's lines share the list.
    int row = 0;
    for (int r = 1; r < g.Rows(); ++r)
      if (g.TextMatrix(r, 7) == QLatin1String(c.request)) row = r;
    ASSERT_NE(row, 0);
    g.setCurrentCell(row, 1);
    if (*c.button)
      child<QPushButton>(w.get(), c.button)->click();
    else
      w->mshflexLab_DblClick();
    EXPECT_EQ(viewer.shown.join(QLatin1Char(';')), QString::fromLatin1(c.expected));
    EXPECT_TRUE(n.messages.shown().empty());
  }
}

TEST_F(ExamLists, AViewTakesTheExamsNumbersAsStoredNotAsTheListShowsThem) {
  // A request number and a charge slip the list shows otherwise: "150" and a date.
  const QString number = QStringLiteral("150.0000"), slip = QStringLiteral("2026-03-01");
  addRadio(conn(), QStringLiteral("XR"), number, QStringLiteral("H1"), QStringLiteral("2600001"), slip, at(9, 8));
  // The laboratory record has the same number and slip, so the same search for a line serves both
  // lists.
  addInquiryLab(conn(), number, QStringLiteral("H1"), QStringLiteral("2600001"), slip, QStringLiteral("HEMOGLOBIN"), QStringLiteral("140"),
                at(9, 8));
  n.app.ResultType = QStringLiteral("XR");
  const struct {
    ExamList list;
    const char* button;
    const char* expected;  // the report's first value, or the viewer's numbers
  } cases[] = {
      {ExamList::Xray, "cmdPerExam", "report 150.0000"},
      {ExamList::Xray, "cmdPerCS", "RequestNum= CSNumber=2026-03-01"},
      {ExamList::Lab, "cmdPerExam", "RequestNum=150.0000 CSNumber=2026-03-01"},
      {ExamList::Lab, "cmdPerCS", "RequestNum= CSNumber=2026-03-01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.list == ExamList::Lab ? " lab" : " x-ray"));
    viewer.shown.clear();
    auto w = open(c.list, "2600001", "H1", "XR");
    ui::FlexGridModel& g = w->grid();
    int row = 0;
    for (int r = 1; r < g.Rows(); ++r)
      if (g.TextMatrix(r, 1) == QLatin1String("150")) row = r;
    ASSERT_NE(row, 0) << "the list shows the number otherwise";
    // Confirms that the list really shows the slip in another form; without that, the case could
    // not tell a stored value from a displayed one.
    ASSERT_EQ(g.TextMatrix(row, 6), QStringLiteral("03/01/2026"));
    g.setCurrentCell(row, 1);
    QString report;
    if (QString::fromLatin1(c.expected).startsWith(QLatin1String("report")))
      onModal(QStringLiteral("frmReportViewer"),
              [&](QWidget*) { report = QStringLiteral("report ") + n.app.Report->parameterFields().at(0).value.toString(); });
    child<QPushButton>(w.get(), c.button)->click();
    // Keeps the two numbers and drops AutoPrint between them: "RequestNum=150.0000 AutoPrint=1
    // CSNumber=2026-03-01" yields the first and last parts. \S* also accepts an empty number, as
    // the charge-slip views send.
    const auto numbers =
        QRegularExpression(QStringLiteral("(RequestNum=\\S*) AutoPrint=\\d (CSNumber=\\S*)")).match(viewer.shown.join(';'));
    EXPECT_EQ(report.isEmpty() ? numbers.captured(1) + QLatin1Char(' ') + numbers.captured(2) : report, QString::fromLatin1(c.expected));
    if (QWidget* stray = QApplication::activeModalWidget()) stray->close();
  }
}

TEST_F(ExamLists, WithoutAnExamTheViewsDoNothing) {
  n.app.ResultType = QStringLiteral("CT");
  auto w = open(ExamList::Xray, "2699999", "NOBODY", "CT");
  // A list without exams still has a heading and one blank line, the same count as with one exam.
  // A view that went by the number of rows would therefore take the blank line for an exam.
  EXPECT_EQ(w->grid().Rows(), 2);
  mode = ViewMode::PerChargeSlip;
  for (const char* b : {"cmdPerExam", "cmdPerCS"}) child<QPushButton>(w.get(), b)->click();
  w->mshflexLab_DblClick();
  EXPECT_TRUE(viewer.shown.isEmpty());
  EXPECT_FALSE(n.app.Report);
  EXPECT_TRUE(n.messages.shown().empty());
}

TEST_F(ExamLists, TheResultReportPrintsTheExamAndPrintsToPdf) {
  n.app.ResultType = QStringLiteral("US");
  // Builds the view straight from its values, with no window, so the report's text is checked
  // apart from the screen. The same exam is then printed through the screen below.
  resultinquiry::ExamView v = resultinquiry::examView(n.app, ExamList::Xray, ViewMode::PerExam, QStringLiteral("T0000124"),
                                                      {QStringLiteral("US-3"), QStringLiteral("CS3"), QString()});
  ASSERT_TRUE(resultinquiry::openExamReport(n.app, v)) << n.messages.prompts().join('|').toStdString();
  const QString text = withoutNow(n.app.Report->toPlainText());
  EXPECT_EQ(text, expectedText(QStringLiteral("RadioResultNew.expected.txt"))) << text.toStdString();

  // On screen: the preview's Print writes the PDF.
  QTemporaryDir printed;
  // Printing now writes its PDF into the temporary folder. The variable belongs to the whole
  // process, so it is unset right after the click to keep later tests from printing into a folder
  // that is gone.
  qputenv("ENDO_PRINT_DIR", printed.path().toLocal8Bit());
  ViewMode perExam = ViewMode::PerExam;
  auto w = std::make_unique<frmPatientExams>(
      n.app, ExamList::Xray, perExam,
      resultinquiry::ExamListOpening{QStringLiteral("T0000124"), QStringLiteral("T0000124"), QStringLiteral("US")});
  w->Form_Load();
  onModal(QStringLiteral("frmReportViewer"), [&](QWidget* viewerWindow) { child<QPushButton>(viewerWindow, "cmdPrint")->click(); });
  child<QPushButton>(w.get(), "cmdPerExam")->click();
  qunsetenv("ENDO_PRINT_DIR");
  const QStringList pdfs = QDir(printed.path()).entryList({QStringLiteral("*.pdf")});
  // Has to stop the test on failure, since the first entry is used below.
  ASSERT_EQ(pdfs.size(), 1);
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  // Only the reading of the PDF's text is skipped without the tool; the report text and the single
  // PDF file have been checked by now.
  if (tool.isEmpty()) GTEST_SKIP() << "pdftotext is missing: install poppler-utils (scripts/setup.sh does)";
  QProcess p;
  // The final "-" sends the text to standard output, where it is read once the process has
  // finished or 30 seconds have passed.
  p.start(tool, {QStringLiteral("-layout"), QDir(printed.path()).filePath(pdfs[0]), QStringLiteral("-")});
  p.waitForFinished(30000);
  const QString pdf = QString::fromUtf8(p.readAllStandardOutput());
  for (const char* shown : {"ULTRASOUND SECTION", "LIM, ANTONIO", "US-3", "CS3", "Reading of US-3", "TEST GENERAL HOSPITAL"})
    EXPECT_TRUE(pdf.contains(QString::fromLatin1(shown))) << shown << "\n" << pdf.toStdString();
}

TEST_F(InquiryMenu, EveryPatientTypeStaysInForceAcrossReopeningsUntilATypeIsClicked) {
  // One object serves all the openings, and the patient type in force lives in its state, not in
  // the window. A new object for each opening would lose what is being tested.
  resultinquiry::forms::InquiryScreens screens(n.app);
  // Each call is a whole visit: open, type, press Enter, read the list, close. The numbers are
  // copied out before the window closes, and showInquiry() returns only after that.
  const auto search = [&](int index, const char* text) {
    QStringList found;
    onModal(QStringLiteral("frmPatientResultInquiry"), [&](QWidget* w) {
      QLineEdit* b = box(w, index);
      b->setFocus(Qt::TabFocusReason);
      QTest::keyClicks(b, QString::fromLatin1(text));
      QTest::keyClick(b, Qt::Key_Return);
      found = column(child<QAbstractItemView>(w, "lvwLookUp"), 0);
      n.messages.answer(vb::vbYes);
      w->close();
    });
    screens.showInquiry(nullptr, QStringLiteral("LB"), QStringLiteral("Laboratory Result Viewing"));
    return found;
  };
  // "In Patient" is chosen at every opening; the walk-in is found only once
  // Enter in the charge-slip box has asked for every type.
  EXPECT_EQ(search(resultinquiry::kLastNameBox, "LIM"), QStringList());
  EXPECT_EQ(search(resultinquiry::kChargeSlipBox, "CS3"), (QStringList{"T0000124"}));
  EXPECT_EQ(search(resultinquiry::kLastNameBox, "LIM"), (QStringList{"T0000124"}));
  EXPECT_EQ(screens.inquiryState().PatientTypeCode, 3);
  onModal(QStringLiteral("frmPatientResultInquiry"), [&](QWidget* w) {
    // Clicking a type puts its own code in force, 0 here, even though "In Patient" already looks
    // chosen. That ends the search over every type, so the last search for LIM finds nothing
    // again.
    child<QRadioButton>(w, "optPatientType_0")->click();
    n.messages.answer(vb::vbYes);
    w->close();
  });
  screens.showInquiry(nullptr, QStringLiteral("LB"), QStringLiteral("Laboratory Result Viewing"));
  EXPECT_EQ(screens.inquiryState().PatientTypeCode, 0);
  EXPECT_EQ(search(resultinquiry::kLastNameBox, "LIM"), QStringList());
}
