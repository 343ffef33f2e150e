// The result pages act on the row the nurse sees highlighted: she clicks a
// row, moves with the arrow, page, Home and End keys, and the laboratory
// View, the radiology Print and the heart station View take the row she
// moved to, whose details the page shows by then; Tab leaves a list for
// its buttons.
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
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace reviewtest;
using namespace resultreview;

namespace highlightedrow {

constexpr int kRows = 14;

QString numbered(const QString& prefix, int i) { return prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')); }

bool isRadiologyPage(int tab) { return tab == XrayTab || tab == UltraTab || tab == CTTab; }

struct RequestRecorder : Drumlin::ResultViewer {
  QStringList requests;
  void show(const Drumlin::labresultviewer& v, const sql::Rows&) override { requests << v.RequestNum; }
};

struct HighlightedRow : ::testing::Test, Review {
  RequestRecorder viewer;
  QTemporaryDir printed;
  QStringList radiologyRead;  // the request numbers the radiology print read
  std::unique_ptr<chart::forms::frmFinal> form;
  forms::ResultReviewPages* pages = nullptr;

  HighlightedRow() {
    n.app.LabResultViewer->setViewer(&viewer);
    n.app.CurrentUser->SQLConnection();
    for (int i = 1; i <= kRows; ++i) {
      addLab(conn(), QStringLiteral("2600001"), numbered(QStringLiteral("R"), i), numbered(QStringLiteral("CS"), i),
             QStringLiteral("HEMATOLOGY"), QStringLiteral("LB1"), QStringLiteral("HEMOGLOBIN"), QStringLiteral("1%1").arg(i), at(1 + i, 8));
      addHeart(conn(), QStringLiteral("2600001"), numbered(QStringLiteral("HS-"), i), QStringLiteral("D"), QStringLiteral("12-LEAD ECG"),
               at(1 + i, 9));
      for (const char* dept : {"XR", "US", "CT"})
        conn().execute(
            QStringLiteral(
                "INSERT INTO RADIOLOGY..tbRadioResult (DepartmentID, RequestNum, HospNum, IdNum, ExamCode, ExamName, RequestDate,"
                " ExamDate, ResultDate, Interpretation, RadiologistID) VALUES (?, ?, 'H1', '2600001', 'X1', 'EXAM', ?, ?, ?, ?, 'D02')"),
            {QString::fromLatin1(dept), numbered(QString(QString::fromLatin1(dept).left(1) + QLatin1Char('-')), i), at(1 + i, 8),
             at(1 + i, 9), at(1 + i, 15), QStringLiteral("Reading %1").arg(i)});
    }
    qputenv("ENDO_PRINT_DIR", printed.path().toLocal8Bit());
    conn().setStatementObserver([this](const QString& text, const sql::Params& params) {
      if (!text.contains(QLatin1String("tbRadioResult"), Qt::CaseInsensitive)) return;
      static const QRegularExpression request(QStringLiteral("^[XUC]-\\d\\d$"));
      for (const QVariant& p : params)
        if (request.match(p.toString()).hasMatch()) radiologyRead << p.toString();
    });
    form = std::make_unique<chart::forms::frmFinal>(n.app);
    chart::forms::attachResultPages(n.app, *form);
    pages = form->findChild<forms::ResultReviewPages*>();
    form->Form_Load({QStringLiteral("H1"), QStringLiteral("2600001"), QStringLiteral("I")});
    form->Timer1_Timer();
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->findChild<QTabWidget*>(QStringLiteral("tabSSTab1"))->setCurrentIndex(chart::ClinicalFrame::kResults);
  }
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
    ASSERT_EQ(grid->QTableView::model()->rowCount(), kRows) << page.name;
    auto* act = form->findChild<QPushButton*>(QString::fromLatin1(page.button));
    for (const auto& c : keyCases) {
      SCOPED_TRACE(std::string(page.name) + ", " + c.what);
      const QModelIndex item = grid->QTableView::model()->index(grid->tableRow(c.clicked), 1);
      grid->scrollTo(item);
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(item).center());
      ASSERT_EQ(grid->currentIndex().row(), grid->tableRow(c.clicked));
      for (Qt::Key k : c.keys) QTest::keyClick(grid, k);
      const int row = grid->gridRow(grid->currentIndex().row());
      EXPECT_GE(row, c.low);
      EXPECT_LE(row, c.high);
      const QString highlighted = grid->QTableView::model()->index(grid->currentIndex().row(), 1).data().toString();
      if (*page.requestLabel) {
        EXPECT_EQ(form->findChild<QLabel*>(QString::fromLatin1(page.requestLabel))->text(), highlighted) << "the details follow the keys";
      }
      ASSERT_TRUE(act->isEnabled());

      QString acted;
      viewer.requests.clear();
      radiologyRead.clear();
      if (page.tab == HeartTab)
        testsupport::onModal(QStringLiteral("frmReportViewer"), [&](QWidget*) {
          const auto m = QRegularExpression(QStringLiteral("Request No\\.: (\\S+)")).match(n.app.Report->toPlainText());
          acted = m.captured(1);
        });
      act->click();
      if (page.tab == LabTab) acted = viewer.requests.join(QLatin1Char(','));
      if (isRadiologyPage(page.tab)) {
        radiologyRead.removeDuplicates();
        acted = radiologyRead.join(QLatin1Char(','));
      }
      EXPECT_EQ(acted, highlighted);
      EXPECT_TRUE(n.messages.prompts().isEmpty()) << n.messages.prompts().join('|').toStdString();
    }
  }
}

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
  viewer.QDialog::show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
  auto* list = testsupport::child<ui::ListGrid>(&viewer, "lvwResults");
  ASSERT_EQ(list->rowCount(), 2);
  list->setFocus();
  list->setCurrentCell(0, 0);
  QTest::keyClick(list, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), testsupport::child<QPushButton>(&viewer, "cmdClose"));
  viewer.hide();
}
