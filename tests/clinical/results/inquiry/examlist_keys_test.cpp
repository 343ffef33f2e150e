// The inquiry's exam lists act on the exam the clerk sees highlighted: she
// clicks an exam, moves with the arrow, page, Home and End keys, and "View /
// Print Result" and "View Result Per Charge Slip" show the exam she moved to.
#include "inquiryfixture.h"

#include "clinical/results/forms/frmpatientexams.h"
#include "platform/reports/report.h"
#include "platform/ui/flexgrid.h"
#include "support/screendriving.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace inquirytest;
using resultinquiry::ExamList;
using resultinquiry::ViewMode;
using resultinquiry::forms::frmPatientExams;

namespace examlistkeys {

constexpr int kExams = 14;

QString numbered(const QString& prefix, int i) { return prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')); }

// Walk-in T0000124's exams (one of each from the fixture, and these), each under a slip of its own.
struct ExamListKeys : ::testing::Test, Clerk {
  ViewMode mode = ViewMode::PerExam;
  ExamListKeys() {
    n.app.ResultType = QStringLiteral("XR");
    for (int i = 1; i <= kExams; ++i) {
      addRadio(conn(), QStringLiteral("XR"), numbered(QStringLiteral("XR-K"), i), QStringLiteral("T0000124"), QStringLiteral("T0000124"),
               numbered(QStringLiteral("CSX"), i), at(4 + i, 8));
      addInquiryLab(conn(), numbered(QStringLiteral("L-K"), i), QStringLiteral("T0000124"), QStringLiteral("T0000124"),
                    numbered(QStringLiteral("CSL"), i), QStringLiteral("HEMOGLOBIN"), QStringLiteral("13%1").arg(i), at(4 + i, 9));
    }
  }
};

}  // namespace examlistkeys

using examlistkeys::ExamListKeys;

TEST_F(ExamListKeys, EachViewTakesTheExamTheKeysMovedTo) {
  const int rows = examlistkeys::kExams + 1;  // the fixture's own exam of the walk-in besides
  const struct {
    const char* name;
    ExamList list;
    const char* button;
    int column;  // what the view shows of the row: 1 the request, 6 the slip
  } views[] = {{"x-ray, View / Print Result", ExamList::Xray, "cmdPerExam", 1},
               {"x-ray, per charge slip", ExamList::Xray, "cmdPerCS", 6},
               {"laboratory, View / Print Result", ExamList::Lab, "cmdPerExam", 1},
               {"laboratory, per charge slip", ExamList::Lab, "cmdPerCS", 6}};
  // Rows in the list's numbering; a page key's row depends on the height.
  const struct {
    const char* what;
    int clicked;
    std::vector<Qt::Key> keys;
    int low, high;
  } keyCases[] = {{"Down twice", 2, {Qt::Key_Down, Qt::Key_Down}, 4, 4},
                  {"Up", 6, {Qt::Key_Up}, 5, 5},
                  {"Page Down", 1, {Qt::Key_PageDown}, 3, rows},
                  {"End", 3, {Qt::Key_End}, rows, rows},
                  {"Home", 9, {Qt::Key_Home}, 1, 1}};
  for (const auto& v : views) {
    frmPatientExams w(n.app, v.list, mode,
                      resultinquiry::ExamListOpening{QStringLiteral("T0000124"), QStringLiteral("T0000124"), QStringLiteral("XR")});
    w.Form_Load();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* grid = testsupport::child<ui::FlexGrid>(&w, "mshflexLab");
    ASSERT_EQ(grid->QTableView::model()->rowCount(), rows) << v.name;
    for (const auto& c : keyCases) {
      SCOPED_TRACE(std::string(v.name) + ", " + c.what);
      const QModelIndex item = grid->QTableView::model()->index(grid->tableRow(c.clicked), 1);
      grid->scrollTo(item);
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(item).center());
      ASSERT_EQ(grid->currentIndex().row(), grid->tableRow(c.clicked));
      for (Qt::Key k : c.keys) QTest::keyClick(grid, k);
      const int row = grid->gridRow(grid->currentIndex().row());
      EXPECT_GE(row, c.low);
      EXPECT_LE(row, c.high);
      const QString highlighted = grid->QTableView::model()->index(grid->currentIndex().row(), v.column).data().toString();
      ASSERT_FALSE(highlighted.isEmpty());

      // The x-ray exam's own view is its result report; the others go to the viewer.
      QString shown;
      viewer.shown.clear();
      const bool report = v.list == ExamList::Xray && v.column == 1;
      if (report)
        testsupport::onModal(QStringLiteral("frmReportViewer"), [&](QWidget*) {
          const auto& fields = n.app.Report->parameterFields();
          if (!fields.empty()) shown = fields.front().value.toString();
        });
      testsupport::child<QPushButton>(&w, v.button)->click();
      if (!report) {
        ASSERT_EQ(viewer.shown.size(), 1);
        const QString field = v.column == 1 ? QStringLiteral("RequestNum=") : QStringLiteral("CSNumber=");
        const qsizetype at = viewer.shown.first().indexOf(field) + field.size();
        shown = viewer.shown.first().mid(at).section(QLatin1Char(' '), 0, 0);
      }
      EXPECT_EQ(shown, highlighted);
      EXPECT_TRUE(n.messages.prompts().isEmpty()) << n.messages.prompts().join('|').toStdString();
    }
    w.hide();
  }
}
