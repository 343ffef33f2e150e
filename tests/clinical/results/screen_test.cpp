// The result pages on the clinical screen: the strip's captions, a page
// loaded on its first showing, buttons that act on the highlighted row, the
// laboratory matrix and its way back to the list (View off while it shows),
// the viewer of the row highlighted at the click, and a failing load shown
// and left pending.
#include "reviewfixture.h"

#include "clinical/screen/clinicalscreens.h"
#include "clinical/screen/frmfinal.h"
#include "clinical/results/forms/resultreviewpages.h"
#include "clinical/results/resultpage.h"
#include "platform/ui/flexgrid.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

using namespace reviewtest;
using namespace resultreview;

namespace {

// Takes the place of the viewer's window and notes each call as request, slip and number of rows:
// "R2/CS2/1" is one result of request R2 on slip CS2. Calls add up until a test clears them.
struct ViewRecorder : Drumlin::ResultViewer {
  QStringList shown;
  void show(const Drumlin::labresultviewer& v, const sql::Rows& rows) override {
    shown << v.RequestNum + QLatin1Char('/') + v.CSNumber + QLatin1Char('/') + QString::number(rows.size());
  }
};

struct Screen : ::testing::Test, Review {
  ViewRecorder viewer;
  std::unique_ptr<clinicalscreen::frmFinal> form;
  forms::ResultReviewPages* pages = nullptr;
  // The viewer and the rows are in place before the form is loaded. The two laboratory results are
  // a day apart, so R1 is row 1 and R2 is row 2, and each has a request and slip of its own.
  Screen() {
    n.app.LabResultViewer->setViewer(&viewer);
    addLab(conn(), "2600001", "R1", "CS1", "HEMATOLOGY", "LB1", "HEMOGLOBIN", "98", at(3, 8));
    addLab(conn(), "2600001", "R2", "CS2", "HEMATOLOGY", "LB1", "HEMOGLOBIN", "104", at(4, 8));
    addDeptResult(conn(), "NU", "2600001", "", "N-1", "THYROID SCAN", at(4, 10), "D02", "one");
    form = std::make_unique<clinicalscreen::frmFinal>(n.app);
    clinicalscreen::attachResultPages(n.app, *form);
    pages = form->findChild<forms::ResultReviewPages*>();
    form->Form_Load({QStringLiteral("H1"), QStringLiteral("2600001"), QStringLiteral("I")});
    form->Timer1_Timer();
  }
  // The viewer is a member here while the application is in the base class and lives longer, so
  // the pointer to it is withdrawn first.
  ~Screen() override { n.app.LabResultViewer->setViewer(nullptr); }
  template <typename T = QPushButton>
  T* find(const char* name) {
    // Gives null when no child has both this name and this type, so a misspelt name shows up as a
    // crash in the test that uses it.
    return form->findChild<T*>(QString::fromLatin1(name));
  }
  void choose(int tab) { pages->strip()->setCurrentIndex(tab); }
  // Moves the highlight and then runs the click's handler, as a nurse's click would do. A test
  // that wants the highlight moved without a click sets the current cell alone.
  void click(int tab, int row) {
    pages->list(tab).setCurrentCell(row, 1);
    pages->grid_Click(tab);
  }
};

}  // namespace

TEST_F(Screen, TheStripNamesItsPagesAndLoadsEachOnItsFirstShowing) {
  QStringList captions;
  for (int t = 0; t < pages->strip()->count(); ++t) captions << pages->strip()->tabText(t);
  // The letter after each & is the one that opens the page with Alt, so a changed caption can also
  // change a key.
  EXPECT_EQ(captions,
            QStringList({"&X-ray", "&Ultrasound", "C&T-Scan", "La&boratory", "Heart Stati&on", "Re&hab. Medicine", "Nucl&ear", "Pulmonar&y"}));
  // Row 1 can be read before loading because the empty list keeps a blank row under its heading.
  EXPECT_EQ(pages->list(NuclearTab).TextMatrix(1, 2), "") << "not loaded before its showing";
  choose(NuclearTab);
  EXPECT_EQ(pages->list(NuclearTab).TextMatrix(1, 2), "THYROID SCAN");
  click(NuclearTab, 1);
  EXPECT_EQ(find<QLabel>("lblNuclearInfo_9")->text(), "DOC2 , ANA M");
  EXPECT_EQ(find<QPlainTextEdit>("txtNucInterp")->toPlainText(), "interpretation one");
  // Refresh reads the list again and shows its first row's details as read now.
  conn().execute(QStringLiteral("UPDATE STATION..tbNurseDeptResult SET ExamName = 'THYROID UPTAKE'"));
  find("cmdNuclear_0")->click();
  EXPECT_EQ(pages->list(NuclearTab).TextMatrix(1, 2), "THYROID UPTAKE");
  EXPECT_EQ(find<QLabel>("lblNuclearInfo_8")->text(), "THYROID UPTAKE");
  EXPECT_TRUE(n.messages.prompts().isEmpty()) << n.messages.prompts().join('|').toStdString();
}

TEST_F(Screen, ViewActsOnTheHighlightedRowAndTakesItsNumbersAtTheClick) {
  choose(LabTab);
  QPushButton* view = find("cmdLabView");
  EXPECT_TRUE(view->isEnabled()) << "the highlighted first row";
  // The nurse moves to another row without clicking it: View takes that row.
  pages->list(LabTab).setCurrentCell(2, 1);
  view->click();
  // Row 2 was highlighted but not clicked, so R2 proves that View reads the row at the moment of
  // its own click and not one remembered from an earlier click.
  EXPECT_EQ(viewer.shown, QStringList({"R2/CS2/1"}));
  // A reload highlights its first row again.
  find("cmdExitResultL_1")->click();
  EXPECT_TRUE(view->isEnabled());
  view->click();
  // The first entry is still that of the earlier click. The second is R1 because the reload put
  // the highlight back from row 2 to row 1.
  EXPECT_EQ(viewer.shown, QStringList({"R2/CS2/1", "R1/CS1/1"}));
}

TEST_F(Screen, ViewIsOffWhileTheMatrixHidesTheList) {
  choose(LabTab);
  QPushButton* view = find("cmdLabView");
  QPushButton* tabular = find("cmdTabular");
  click(LabTab, 2);
  // The steps build on each other: each starts from what the one before left, so their order
  // matters.
  const struct {
    const char* what;
    std::function<void()> act;
    bool listShown;
  } steps[] = {
      {"the matrix shown", [&] { tabular->click(); }, false},
      {"a move of the hidden list's row", [&] { pages->list(LabTab).setCurrentCell(1, 1); }, false},
      {"Refresh with the matrix shown", [&] { find("cmdExitResultL_1")->click(); }, false},
      {"back to the list", [&] { tabular->click(); }, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    ASSERT_EQ(find<ui::FlexGrid>("mshflexLab")->isHidden(), !s.listShown);
    EXPECT_EQ(view->isEnabled(), s.listShown);
    viewer.shown.clear();
    // Calls the handler itself, because click() on a disabled button does nothing and would hide a
    // handler that still opened the viewer.
    pages->cmdLabView_Click();
    // Row 2 was clicked at the start, yet the last step expects R1: the second step moved the
    // highlight to row 1 and the refresh kept it there.
    EXPECT_EQ(viewer.shown, s.listShown ? QStringList({"R1/CS1/1"}) : QStringList()) << "View acts on the list it shows only";
  }
}

TEST_F(Screen, TheMatrixShowsTheStayAndRefreshWithoutExamsReturnsToTheList) {
  choose(LabTab);
  QPushButton* tabular = find("cmdTabular");
  ASSERT_TRUE(tabular->isEnabled());
  auto* list = find<ui::FlexGrid>("mshflexLab");
  auto* matrix = find<ui::FlexGrid>("mshflexLabTabular");
  tabular->click();
  EXPECT_TRUE(list->isHidden());
  EXPECT_FALSE(matrix->isHidden());
  EXPECT_EQ(tabular->text(), "View Complete List");
  // Exam rows begin with a blank before the name. Row 1 above it is not an exam row, which is why
  // a click there asks nothing below.
  EXPECT_EQ(pages->matrix().rowTexts(2).first(), " HEMOGLOBIN");
  // The graph is asked for an exam row only; No opens nothing.
  pages->matrix().setCurrentCell(1, 0);
  pages->mshflexLabTabular_Click();
  EXPECT_TRUE(n.messages.prompts().isEmpty());
  pages->matrix().setCurrentCell(2, 0);
  // The answer is given beforehand, since the question is asked and answered within the handler's
  // call.
  n.messages.answer(vb::vbNo);
  pages->mshflexLabTabular_Click();
  EXPECT_EQ(n.messages.prompts(), QStringList({"View Graph?"}));
  // No report was made, so the No stopped the graph before anything was opened.
  EXPECT_FALSE(n.app.Report);

  // With the stay's results gone there is nothing to tabulate. Refresh has to bring back the list
  // by itself, as the button that leads back is switched off.
  conn().execute(QStringLiteral("DELETE FROM LABORATORY..tbLabResult"));
  find("cmdExitResultL_1")->click();
  EXPECT_FALSE(list->isHidden());
  EXPECT_TRUE(matrix->isHidden());
  EXPECT_FALSE(tabular->isEnabled());
  EXPECT_EQ(tabular->text(), "View Tabular Format");
}

TEST_F(Screen, AFailingLoadShowsTheDatabasesMessageAndTriesAgainOnTheNextVisit) {
  // Without a connection the load fails. The object is replaced after the form was built, so the
  // page has to take it from the application at each load and not keep the earlier one.
  n.app.NurseResults = std::make_unique<Caspen::clsResults>(nullptr);
  choose(LabTab);
  ASSERT_EQ(n.messages.prompts().size(), 1);
  EXPECT_EQ(n.messages.last().prompt, "The nurse results are not open on this connection.");
  // The page is marked as read only after a load that succeeded; were it marked now, the next
  // visit would show an empty list without trying.
  EXPECT_FALSE(form->frame().stay().read.results[LabTab]);
  n.app.NurseResults = std::make_unique<Caspen::clsResults>(n.app.conEndo);
  // Another tab has to come between, because choosing the tab already on show changes nothing and
  // would start no load.
  choose(PulmoTab);
  choose(LabTab);
  EXPECT_TRUE(form->frame().stay().read.results[LabTab]);
  EXPECT_EQ(pages->list(LabTab).TextMatrix(1, 1), "R1");
}
