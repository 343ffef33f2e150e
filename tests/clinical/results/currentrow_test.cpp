// The result pages act on the row the nurse sees highlighted: she clicks a
// row, moves with the arrow, page, Home and End keys, and the laboratory
// View, the radiology Print and the heart station View take the row she
// moved to, whose details the page shows by then; so do a press dragged to
// another row, a move by code, the first showing and a Ctrl+click, which
// never takes the highlight off. Tab leaves a list for its buttons.
#include "reviewfixture.h"

#include "clinical/chart/clinicalframe.h"
#include "clinical/screen/clinicalscreens.h"
#include "clinical/screen/frmfinal.h"
#include "clinical/results/forms/frmlabresultviewer.h"
#include "clinical/results/forms/resultreviewpages.h"
#include "clinical/results/resulttabs.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/listgrid.h"
#include "support/screendriving.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

using namespace reviewtest;
using namespace resultreview;

namespace highlightedrow {

// Drives the result pages with real mouse and key events and checks that the highlighted row, the
// details shown and the row taken by Print or View agree. The fixture fills every list with the
// same number of results, opens the clinical form on them and records which request an action
// reached: through a replaced laboratory viewer, the statements sent for radiology, or the text of
// the heart station report. The tests move the highlight, read the row from the grid and compare
// it with that record. A page must be showing before its grid can be clicked.
constexpr int kRows = 14;

// Pads to two digits, so 3 gives R03 and 14 gives R14. The numbers then have one length, which the
// pattern that picks out the radiology requests relies on.
QString numbered(const QString& prefix, int i) { return prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')); }

// These three pages are watched the same way, by the request numbers in the statements that read
// tbRadioResult.
bool isRadiologyPage(int tab) { return tab == XrayTab || tab == UltraTab || tab == CTTab; }

// Takes the place of the laboratory result window and notes the request number it was asked to
// show, so View can be pressed without a window opening.
struct RequestRecorder : Drumlin::ResultViewer {
  QStringList requests;
  void show(const Drumlin::labresultviewer& v, const sql::Rows&) override { requests << v.RequestNum; }
};

struct HighlightedRow : ::testing::Test, Review {
  RequestRecorder viewer;
  QTemporaryDir printed;
  QStringList radiologyRead;  // the request numbers the radiology print read
  std::unique_ptr<clinicalscreen::frmFinal> form;
  forms::ResultReviewPages* pages = nullptr;

  // Fills the tables first, then builds the form, so the lists find their rows on loading. The
  // checks in here are EXPECT because the ASSERT macros can't be used in a constructor.
  HighlightedRow() {
    n.app.LabResultViewer->setViewer(&viewer);
    n.app.CurrentUser->SQLConnection();
    for (int i = 1; i <= kRows; ++i) {
      addLab(conn(), QStringLiteral("2600001"), numbered(QStringLiteral("R"), i), numbered(QStringLiteral("CS"), i),
             QStringLiteral("HEMATOLOGY"), QStringLiteral("LB1"), QStringLiteral("HEMOGLOBIN"), QStringLiteral("1%1").arg(i), at(1 + i, 8));
      addHeart(conn(), QStringLiteral("2600001"), numbered(QStringLiteral("HS-"), i), QStringLiteral("D"), QStringLiteral("12-LEAD ECG"),
               at(1 + i, 9));
      // The first letter of the department starts the request number: X-03, U-03 and C-03 for the
      // third result. A number therefore also tells which department's list it came from.
      for (const char* dept : {"XR", "US", "CT"})
        conn().execute(
            QStringLiteral(
                "INSERT INTO RADIOLOGY..tbRadioResult (DepartmentID, RequestNum, HospNum, IdNum, ExamCode, ExamName, RequestDate,"
                " ExamDate, ResultDate, Interpretation, RadiologistID) VALUES (?, ?, 'H1', '2600001', 'X1', 'EXAM', ?, ?, ?, ?, 'D02')"),
            {QString::fromLatin1(dept), numbered(QString(QString::fromLatin1(dept).left(1) + QLatin1Char('-')), i), at(1 + i, 8),
             at(1 + i, 9), at(1 + i, 15), QStringLiteral("Reading %1").arg(i)});
      for (const char* dept : {"PT", "NU", "PA"})
        addDeptResult(conn(), QString::fromLatin1(dept), QStringLiteral("2600001"), numbered(QStringLiteral("REF"), i),
                      numbered(QString::fromLatin1(dept) + QLatin1Char('-'), i), QStringLiteral("EXAM"), at(1 + i, 10), "D02",
                      numbered(QString::fromLatin1(dept), i));
    }
    // The environment belongs to the whole process, so the destructor takes the variable out again
    // for the tests that follow.
    qputenv("ENDO_PRINT_DIR", printed.path().toLocal8Bit());
    // Notes a parameter of a radiology statement only if it looks like a request number, such as
    // X-03. The hospital number, the stay and the dates passed along with it don't fit the
    // pattern. Loading a list may add entries as well, which is why press() clears the record
    // first.
    conn().setStatementObserver([this](const QString& text, const sql::Params& params) {
      if (!text.contains(QLatin1String("tbRadioResult"), Qt::CaseInsensitive)) return;
      static const QRegularExpression request(QStringLiteral("^[XUC]-\\d\\d$"));
      for (const QVariant& p : params)
        if (request.match(p.toString()).hasMatch()) radiologyRead << p.toString();
    });
    form = std::make_unique<clinicalscreen::frmFinal>(n.app);
    clinicalscreen::attachResultPages(n.app, *form);
    // Can be found only once the result pages have been attached to the form.
    pages = form->findChild<forms::ResultReviewPages*>();
    form->Form_Load({QStringLiteral("H1"), QStringLiteral("2600001"), QStringLiteral("I")});
    form->Timer1_Timer();
    form->show();
    // Mouse positions are worked out from the grids' layout, so the window has to be on the screen
    // before a test clicks.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->findChild<QTabWidget*>(QStringLiteral("tabSSTab1"))->setCurrentIndex(chart::ClinicalFrame::kResults);
  }
  // Presses a page's Print or View: the request number it acted on.
  QString press(int tab, QPushButton* act) {
    QString acted;
    // Forgets what earlier presses and list loads left behind, so the answer tells of this press
    // alone.
    viewer.requests.clear();
    radiologyRead.clear();
    // The heart station's View opens a modal window that holds up click() until it closes, so the
    // handler must be in place beforehand. It takes the request number from the report's text.
    if (tab == HeartTab)
      testsupport::onModal(QStringLiteral("frmReportViewer"), [&](QWidget*) {
        acted = QRegularExpression(QStringLiteral("Request No\\.: (\\S+)")).match(n.app.Report->toPlainText()).captured(1);
      });
    act->click();
    // Joined without removing repeats: a View that showed two requests, or one twice, gives a text
    // like R04,R05 that matches no row.
    if (tab == LabTab) acted = viewer.requests.join(QLatin1Char(','));
    if (isRadiologyPage(tab)) {
      // One print may read the same request in several statements, so repeats are dropped. Two
      // different requests would still be joined and fail the comparison.
      radiologyRead.removeDuplicates();
      acted = radiologyRead.join(QLatin1Char(','));
    }
    return acted;
  }
  // The observer and the application point at members of this fixture, which are destroyed before
  // the connection and the application in the base. Both links are cut here, while the members
  // still exist.
  ~HighlightedRow() override {
    conn().setStatementObserver({});
    qunsetenv("ENDO_PRINT_DIR");
    n.app.LabResultViewer->setViewer(nullptr);
    form->hide();
  }
};

}  // namespace highlightedrow

using highlightedrow::HighlightedRow;
using highlightedrow::isRadiologyPage;
using highlightedrow::kRows;

TEST_F(HighlightedRow, EachPagesActionTakesTheRowTheKeysMovedTo) {
  const struct {
    const char* name;
    int tab;
    const char* grid;
    const char* button;
    const char* requestLabel;  // the details' request number; "" none
  } pageCases[] = {{"x-ray Print", XrayTab, "mshflexXray", "cmdResultX_2", "lblXrayInfo_6"},
                   {"ultrasound Print", UltraTab, "mshflexUltra", "cmdResultU_2", "lblXrayInfo_17"},
                   {"CT Print", CTTab, "mshflexCT", "cmdCtexit_2", "lblXrayInfo_29"},
                   {"laboratory View", LabTab, "mshflexLab", "cmdLabView", ""},
                   {"heart station View", HeartTab, "mshflexHeart", "cmdExitResultE_2", "lblHEart_6"}};
  // Rows in the list's numbering (row 1 the first result); a page key's row
  // depends on the grid's height, so its case gives a range.
  const struct {
    const char* what;
    int clicked;
    std::vector<Qt::Key> keys;
    // The lowest and highest row the keys may reach. Page Down from row 1 must reach at least row
    // 3, which tells it from a single Down; Down twice from row 2 must give exactly 4.
    int low, high;
  } keyCases[] = {{"Down twice", 2, {Qt::Key_Down, Qt::Key_Down}, 4, 4},
                  {"Up", 6, {Qt::Key_Up}, 5, 5},
                  {"Page Down", 1, {Qt::Key_PageDown}, 3, kRows},
                  {"End", 3, {Qt::Key_End}, kRows, kRows},
                  {"Home", 9, {Qt::Key_Home}, 1, 1}};
  for (const auto& page : pageCases) {
    pages->strip()->setCurrentIndex(page.tab);
    auto* grid = form->findChild<ui::FlexGrid*>(QString::fromLatin1(page.grid));
    ASSERT_NE(grid, nullptr) << page.grid;
    // The view's own model has no heading row, so it counts 14 where the list's numbering runs
    // from 1 to 14. tableRow and gridRow translate between the two.
    ASSERT_EQ(grid->QTableView::model()->rowCount(), kRows) << page.name;
    auto* act = form->findChild<QPushButton*>(QString::fromLatin1(page.button));
    for (const auto& c : keyCases) {
      SCOPED_TRACE(std::string(page.name) + ", " + c.what);
      const QModelIndex item = grid->QTableView::model()->index(grid->tableRow(c.clicked), 1);
      // Scrolled into view first: a row outside the visible part has its rectangle outside the
      // viewport, and the click would miss it.
      grid->scrollTo(item);
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(item).center());
      // Makes sure the click landed before the keys are sent, so a wrong row afterwards is the
      // keys' doing.
      ASSERT_EQ(grid->currentIndex().row(), grid->tableRow(c.clicked));
      for (Qt::Key k : c.keys) QTest::keyClick(grid, k);
      const int row = grid->gridRow(grid->currentIndex().row());
      EXPECT_GE(row, c.low);
      EXPECT_LE(row, c.high);
      // The expected request is read from the highlighted row of the view, in column 1, and not
      // from the page's own idea of its current row, which is what is being tested.
      const QString highlighted = grid->QTableView::model()->index(grid->currentIndex().row(), 1).data().toString();
      // The laboratory page has no such label and gives an empty name, so this check is passed
      // over for it.
      if (*page.requestLabel) {
        EXPECT_EQ(form->findChild<QLabel*>(QString::fromLatin1(page.requestLabel))->text(), highlighted) << "the details follow the keys";
      }
      ASSERT_TRUE(act->isEnabled());

      EXPECT_EQ(press(page.tab, act), highlighted);
      // The action must go through without a message to the nurse.
      EXPECT_TRUE(n.messages.prompts().isEmpty()) << n.messages.prompts().join('|').toStdString();
    }
  }
}

// Two results under one number give the list two rows. With the first cell current there are many
// cells left for Tab to step through, as a Qt table does by default, so reaching Close at once
// shows that Tab leaves the list.
TEST(ResultListsByKeyboard, TabGoesFromTheResultViewersListOnToClose) {
  Review r;
  addLab(r.conn(), QStringLiteral("2600001"), QStringLiteral("R1"), QStringLiteral("CS1"), QStringLiteral("HEMATOLOGY"),
         QStringLiteral("LB1"), QStringLiteral("HEMOGLOBIN"), QStringLiteral("98"), at(3, 8));
  addLab(r.conn(), QStringLiteral("2600001"), QStringLiteral("R1"), QStringLiteral("CS1"), QStringLiteral("HEMATOLOGY"),
         QStringLiteral("LB2"), QStringLiteral("WBC COUNT"), QStringLiteral("12"), at(3, 8));
  resultreview::forms::frmLabResultViewer viewer(r.n.app);
  Drumlin::labresultviewer v;
  v.CSNumber = QStringLiteral("CS1");
  viewer.fill(v, r.conn().query(QStringLiteral("SELECT * FROM LABORATORY..tbLabResult")));
  // Called by its base class, for the plain show that takes no result and returns at once.
  viewer.QDialog::show();
  // Without an active window the application has no focus widget, and the check on Close would
  // fail for the wrong reason.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
  auto* list = testsupport::child<ui::ListGrid>(&viewer, "lvwResults");
  ASSERT_EQ(list->rowCount(), 2);
  list->setFocus();
  list->setCurrentCell(0, 0);
  QTest::keyClick(list, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), testsupport::child<QPushButton>(&viewer, "cmdClose"));
  viewer.hide();
}

TEST_F(HighlightedRow, TheDetailsAndTheActionFollowTheHighlightedRowHoweverItMoved) {
  const struct {
    const char* name;
    int tab;
    const char* grid;
    const char* button;  // "" none
    const char* details;  // the control showing the row's identity; "" none
    // Which list column the details control repeats: the request number in column 1, except for
    // rehabilitation, which is compared with column 5.
    int detailsColumn;
  } pageCases[] = {{"x-ray", XrayTab, "mshflexXray", "cmdResultX_2", "lblXrayInfo_6", 1},
                   {"ultrasound", UltraTab, "mshflexUltra", "cmdResultU_2", "lblXrayInfo_17", 1},
                   {"CT", CTTab, "mshflexCT", "cmdCtexit_2", "lblXrayInfo_29", 1},
                   {"laboratory", LabTab, "mshflexLab", "cmdLabView", "", 1},
                   {"heart station", HeartTab, "mshflexHeart", "cmdExitResultE_2", "lblHEart_6", 1},
                   {"rehabilitation", PTTab, "mshflexPT", "", "txtPT_0", 5},
                   {"nuclear", NuclearTab, "mshflexNuclear", "", "lblNuclearInfo_5", 1},
                   {"pulmonary", PulmoTab, "mshflexPulmo", "", "lblPulmoInfo_5", 1}};
  for (const auto& page : pageCases) {
    // Declared outside the inputs because the helpers below hold it by reference. It is set in the
    // loop before an input runs.
    ui::FlexGrid* grid = nullptr;
    // Brings the row into view and gives its centre in the viewport, ready for a mouse event.
    const auto point = [&](int row) {
      const QModelIndex item = grid->QTableView::model()->index(grid->tableRow(row), 1);
      grid->scrollTo(item);
      return grid->visualRect(item).center();
    };
    // Moves the row through the list's own call, as the program does, with no mouse or key
    // involved.
    const auto code = [&](int row) { pages->list(page.tab).setCurrentCell(row, 1); };
    // Rows in the list's numbering; each input starts where the last left off.
    const struct {
      const char* what;
      std::function<void()> act;
      int row;
    } inputs[] = {
        {"the first showing", [&] { pages->strip()->setCurrentIndex(page.tab); }, 1},
        {"a press on row 1, a drag to row 4, a release",
         [&] {
           // Starts from row 6, so that the press on row 1 and the drag to row 4 are both real
           // moves.
           code(6);
           // Puts rows 1 to 4 in view beforehand, so that point() need not scroll under the
           // pressed mouse.
           grid->scrollToTop();
           QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, point(1));
           // Passes over the rows in between, as a hand would, instead of jumping to the last one.
           for (int r : {2, 3, 4}) QTest::mouseMove(grid->viewport(), point(r));
           QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, point(4));
         },
         4},
        {"Down", [&] { QTest::keyClick(grid, Qt::Key_Down); }, 5},
        {"code", [&] { code(9); }, 9},
        {"a click, then Ctrl+click on the same row",
         [&] {
           QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point(7));
           // In a Qt selection that allows it, Ctrl+click on a selected row takes the selection
           // off. Row 7 must stay highlighted, or the action would have no visible row to go by.
           QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, point(7));
         },
         7},
    };
    for (const auto& in : inputs) {
      SCOPED_TRACE(std::string(page.name) + ", " + in.what);
      // Looked up before the input runs, since the mouse and key helpers all go through it.
      grid = form->findChild<ui::FlexGrid*>(QString::fromLatin1(page.grid));
      ASSERT_NE(grid, nullptr);
      in.act();
      ASSERT_EQ(grid->QTableView::model()->rowCount(), kRows);
      // The list's current row and the view's selection are checked separately: they could drift
      // apart, and the nurse sees only the selection.
      EXPECT_EQ(pages->list(page.tab).Row(), in.row);
      const QModelIndexList highlighted = grid->selectionModel()->selectedRows();
      ASSERT_EQ(highlighted.size(), 1) << "one row shows highlighted";
      EXPECT_EQ(grid->gridRow(highlighted.front().row()), in.row);
      if (*page.details) {
        QWidget* shown = form->findChild<QWidget*>(QString::fromLatin1(page.details));
        // The details are a label on most pages and a text box for rehabilitation; the cast that
        // doesn't fit gives null and picks the other reading.
        const QString text = qobject_cast<QLabel*>(shown) ? qobject_cast<QLabel*>(shown)->text()
                                                          : qobject_cast<QPlainTextEdit*>(shown)->toPlainText();
        EXPECT_EQ(text, pages->list(page.tab).TextMatrix(in.row, page.detailsColumn)) << "the details show the highlighted row";
      }
      // Rehabilitation, nuclear and pulmonary have no button in the table, so their check ends
      // with the details.
      if (!*page.button) continue;
      auto* act = form->findChild<QPushButton*>(QString::fromLatin1(page.button));
      EXPECT_TRUE(act->isEnabled());
      // Pressed after every input, so the action is also tested between moves. The next input then
      // starts from the row this one left, as Down does in going from 4 to 5.
      EXPECT_EQ(press(page.tab, act), pages->list(page.tab).TextMatrix(in.row, 1)) << "the action takes the highlighted row";
    }
  }
  // Checked once at the end, for the moves and presses of all the pages together.
  EXPECT_TRUE(n.messages.prompts().isEmpty()) << n.messages.prompts().join('|').toStdString();
}
