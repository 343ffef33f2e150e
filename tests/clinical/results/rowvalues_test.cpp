// A result page acts on the values of the row picked, as they are stored,
// whatever the list shows of them: a number "150.0000" the list shows as
// "150", a charge slip "2026-03-01" it shows as a date, reach the viewer,
// the print and the report exactly.
#include "reviewfixture.h"

#include "clinical/results/forms/resultreviewpages.h"
#include "clinical/results/resulttabs.h"
#include "clinical/screen/clinicalscreens.h"
#include "clinical/screen/frmfinal.h"
#include "support/screendriving.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace reviewtest;
using namespace resultreview;

namespace {

// A request number and a charge slip the lists show otherwise.
const QString kNumber = QStringLiteral("150.0000");
const QString kSlip = QStringLiteral("2026-03-01");

// Stands in for the viewer's window and notes the request and slip it is handed, as
// "150.0000|2026-03-01".
struct ViewerMembers : Drumlin::ResultViewer {
  QStringList shown;
  void show(const Drumlin::labresultviewer& v, const sql::Rows&) override { shown << v.RequestNum + QLatin1Char('|') + v.CSNumber; }
};

struct StoredValues : ::testing::Test, Review {
  ViewerMembers viewer;
  QTemporaryDir printed;
  std::unique_ptr<clinicalscreen::frmFinal> form;
  forms::ResultReviewPages* pages = nullptr;

  // The rows go in before the form is made and loaded. In each list the picked result is dated 4
  // March and the ordinary one 3 March, which puts the picked one in row 2.
  StoredValues() {
    n.app.LabResultViewer->setViewer(&viewer);
    n.app.CurrentUser->SQLConnection();
    // Each page lists an ordinary result first, the one picked second.
    addLab(conn(), "2600001", "R1", "CS1", "HEMATOLOGY", "LB1", "HEMOGLOBIN", "98", at(3, 8));
    addLab(conn(), "2600001", kNumber, kSlip, "HEMATOLOGY", "LB1", "HEMOGLOBIN", "104", at(4, 8));
    addHeart(conn(), "2600001", "H-1", "D", "12-LEAD ECG", at(3, 9));
    addHeart(conn(), "2600001", kNumber, "D", "12-LEAD ECG", at(4, 9));
    // Both x-rays differ only in number and day, so the number alone shows which one was printed.
    for (const QString& request : {QStringLiteral("X-1"), kNumber})
      conn().execute(QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (DepartmentID, RequestNum, HospNum, IdNum, ExamCode, ExamName,"
                                    " RequestDate, ExamDate, ResultDate, Interpretation, RadiologistID)"
                                    " VALUES ('XR', ?, 'H1', '2600001', 'X1', 'CHEST PA', ?, ?, ?, 'Clear.', 'D02')"),
                     {request, at(request == kNumber ? 4 : 3, 8), at(request == kNumber ? 4 : 3, 9), at(request == kNumber ? 4 : 3, 15)});
    qputenv("ENDO_PRINT_DIR", printed.path().toLocal8Bit());
    // Notes the values bound to each statement that names the radiology table, those that fill the
    // list as well as those of the report. The test sorts them out by their beginning.
    conn().setStatementObserver([this](const QString& text, const sql::Params& params) {
      if (text.contains(QLatin1String("tbRadioResult"), Qt::CaseInsensitive))
        for (const QVariant& p : params) radiologyRead << p.toString();
    });
    form = std::make_unique<clinicalscreen::frmFinal>(n.app);
    clinicalscreen::attachResultPages(n.app, *form);
    // Found only after attachResultPages has put the pages on the form. The form owns them, so
    // this pointer is good as long as the form lives.
    pages = form->findChild<forms::ResultReviewPages*>();
    form->Form_Load({QStringLiteral("H1"), QStringLiteral("2600001"), QStringLiteral("I")});
    // Called directly, so the test does not wait for the timer to fire.
    form->Timer1_Timer();
  }
  // The application and its connection belong to the base class and outlive this fixture's
  // members. The observer and the viewer are therefore taken off here, before the members they
  // point to are destroyed.
  ~StoredValues() override {
    conn().setStatementObserver({});
    qunsetenv("ENDO_PRINT_DIR");
    n.app.LabResultViewer->setViewer(nullptr);
  }
  QStringList radiologyRead;  // the values the radiology statements were given
};

}  // namespace

TEST_F(StoredValues, EachPagesActTakesThePickedRowsValuesNotTheirText) {
  // One case for each way a value leaves the page: to the viewer, to a report's query and into a
  // report's text. The cells listed first prove that the list really shows something other than
  // what is stored.
  const struct {
    const char* name;
    int tab;
    const char* button;
    std::vector<std::pair<int, const char*>> cells;  // what the picked row's cells show of the values
    std::function<QString(StoredValues&)> acted;
    QString expected;
  } cases[] = {
      {"laboratory View",
       LabTab,
       "cmdLabView",
       {{1, "150"}, {6, "03/01/2026"}},
       [](StoredValues& t) { return t.viewer.shown.join(QLatin1Char(';')); },
       kNumber + QLatin1Char('|') + kSlip},
      {"x-ray Print",
       XrayTab,
       "cmdResultX_2",
       {{1, "150"}},
       [](StoredValues& t) {
         // The report reads the result by its Trans. No.
         QStringList v = t.radiologyRead.filter(QRegularExpression(QStringLiteral("^150")));
         // The same number may be bound more than once, so repeats are dropped. Had the shown
         // "150" been used, it would pass the filter too and the joined text would no longer equal
         // "150.0000".
         v.removeDuplicates();
         return v.join(QLatin1Char('|'));
       },
       kNumber},
      {"heart station View",
       HeartTab,
       "cmdExitResultE_2",
       {{1, "150"}},
       [](StoredValues& t) {
         return QRegularExpression(QStringLiteral("Request No\\.: (\\S+)")).match(t.n.app.Report->toPlainText()).captured(1);
       },
       kNumber},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    viewer.shown.clear();
    // Cleared before the tab is chosen. What the list's own loading binds is still noted, but the
    // patient's numbers do not begin with 150 and fall to the filter.
    radiologyRead.clear();
    pages->strip()->setCurrentIndex(c.tab);
    ui::FlexGridModel& list = pages->list(c.tab);
    // The heading and two results; the picked one is row 2.
    ASSERT_EQ(list.Rows(), 3);
    for (const auto& [column, shown] : c.cells) ASSERT_EQ(list.TextMatrix(2, column), QString::fromLatin1(shown)) << column;
    list.setCurrentCell(2, 1);
    // Moving the current cell is not a click, so the click's handler is run by hand.
    pages->grid_Click(c.tab);
    QString acted;
    // The heart station's report opens in a modal window, and the button's click does not return
    // until that closes. The reading is therefore arranged before the click and done while the
    // window is open; the other two cases are read afterwards.
    if (c.tab == HeartTab) testsupport::onModal(QStringLiteral("frmReportViewer"), [&](QWidget*) { acted = c.acted(*this); });
    form->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
    if (c.tab != HeartTab) acted = c.acted(*this);
    EXPECT_EQ(acted, c.expected);
    EXPECT_TRUE(n.messages.prompts().isEmpty()) << n.messages.prompts().join('|').toStdString();
  }
}
