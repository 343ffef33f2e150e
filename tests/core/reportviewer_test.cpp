// Showing and printing the open Report: the viewer window, its Print, More and
// export, the direct print, and the date prompt of the period reports.
#include "core/forms/frmreportdate.h"
#include "core/forms/frmreportviewer.h"
#include "core/forms/showreport.h"
#include "core/reporthelpers.h"
#include "platform/reports/reportfixtures.h"
#include "platform/reports/viewer/reportpreview.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include "support/screendriving.h"

using testsupport::TestDb;

namespace {

using testsupport::child;

// Prints go to a folder as PDF files while a test runs.
class PrintFolder {
public:
  PrintFolder() { qputenv("ENDO_PRINT_DIR", m_dir.path().toLocal8Bit()); }
  // Unset first, then m_dir goes and removes the folder with its files; no later test is pointed
  // at a folder that is gone.
  ~PrintFolder() { qunsetenv("ENDO_PRINT_DIR"); }
  QStringList files() const { return QDir(m_dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

private:
  QTemporaryDir m_dir;
};

struct ViewerApp {
  TestDb db;
  vb::ScriptedMessages messages;
  core::AppState app;
  ViewerApp() {
    reportfixtures::addCharges(db);
    app.ui = &messages;
    app.conEndo = &db.conn();
    app.HospitalName = QStringLiteral("TEST GENERAL HOSPITAL");
    app.DeptRevenueID = QStringLiteral("EY");
  }
  // ASSERT_TRUE returns from this helper alone and needs it to return void; the calling test
  // carries on after a failed load.
  void loadCharges() {
    ASSERT_TRUE(core::LoadReport(app, reportfixtures::path(QStringLiteral("Charges.rpt")), QStringLiteral("CLINICAL_AREA"),
                                 {QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"), QStringLiteral("NURSE JOY")}));
  }
};

// Runs `drive` on the modal window that opens next; records whether one did.
void onNextModal(std::function<void(QWidget*)> drive, bool* opened) {
  *opened = false;
  // A zero timer fires as soon as an event loop runs, which for a modal window is the window's own
  // loop inside exec. drive is copied, but opened is a bare pointer, so the flag has to outlive
  // the shot.
  QTimer::singleShot(0, [drive, opened] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    *opened = true;
    drive(w);
  });
}

}  // namespace

TEST(ShowReport, DirectPrintOpensNoWindowAndReleasesTheReport) {
  ViewerApp t;
  PrintFolder printer;
  t.loadCharges();
  bool opened = false;
  onNextModal([](QWidget* w) { w->close(); }, &opened);
  core::ShowReport(t.app, false, QStringLiteral("Charge Slip Printing"), true);
  // Lets the queued shot run now. Without it nothing would have looked for a window, and the shot
  // could fire in a later test and write through a pointer to a flag that no longer exists.
  QApplication::processEvents();
  EXPECT_FALSE(opened);
  EXPECT_FALSE(t.app.Report);
  EXPECT_EQ(printer.files().size(), 1);
  EXPECT_TRUE(t.messages.shown().empty());
}

TEST(ShowReport, TheViewerShowsThePagesAndClosingReleasesTheReport) {
  ViewerApp t;
  t.loadCharges();
  bool opened = false;
  QString title;
  int pages = 0;
  // Both flags start opposite to what is expected, so a drive that never ran cannot pass.
  bool panelAfterOne = false, panelAfterTwo = true;
  onNextModal(
      [&](QWidget* w) {
        title = w->windowTitle();
        EXPECT_EQ(w->objectName(), QStringLiteral("frmReportViewer"));
        if (auto* viewer = child<reports::ReportPreview>(w, "CRViewer1")) pages = viewer->pageCount();
        auto* more = child<QPushButton>(w, "cmdMore");
        auto* panel = child<QFrame>(w, "pctMore");
        QTest::mouseClick(more, Qt::LeftButton);
        panelAfterOne = panel->isVisible();
        QTest::mouseClick(more, Qt::LeftButton);
        panelAfterTwo = panel->isVisible();
        w->close();
      },
      &opened);
  // Returns only after the drive has closed the window; the values it captured by reference are
  // complete from here on.
  core::ShowReport(t.app, false, QStringLiteral("Endoscopy Transaction Report"), false);
  EXPECT_TRUE(opened);
  EXPECT_EQ(title, QStringLiteral("Endoscopy Transaction Report"));
  EXPECT_EQ(pages, 1);
  EXPECT_TRUE(panelAfterOne);
  EXPECT_FALSE(panelAfterTwo) << "More twice hides the export panel again";
  EXPECT_FALSE(t.app.Report);
}

TEST(ShowReport, PrintFromTheViewerPrintsAndClosesIt) {
  ViewerApp t;
  PrintFolder printer;
  t.loadCharges();
  bool opened = false;
  // Nothing here closes the window: Print has to do that itself, or ShowReport would not return.
  onNextModal([](QWidget* w) { QTest::mouseClick(child<QPushButton>(w, "cmdPrint"), Qt::LeftButton); }, &opened);
  core::ShowReport(t.app, false, QStringLiteral("Charge Slip Printing"), false);
  EXPECT_TRUE(opened);
  EXPECT_EQ(printer.files().size(), 1);
  EXPECT_FALSE(t.app.Report);
}

TEST(ShowReport, ExportWritesAWorkbookOrSaysWhyNot) {
  ViewerApp t;
  t.loadCharges();
  QTemporaryDir dir;
  // The answers are used up in order, one per click on the Excel button: a good path, a folder
  // that does not exist, and a cancel. They are queued beforehand because the clicks happen while
  // ShowReport blocks.
  t.messages.answerFile(dir.filePath(QStringLiteral("march.xls")));
  t.messages.answerFile(dir.filePath(QStringLiteral("missing/march.xls")));
  t.messages.answerFile(QString());  // the save dialog cancelled
  bool opened = false;
  onNextModal(
      [](QWidget* w) {
        QTest::mouseClick(child<QPushButton>(w, "cmdMore"), Qt::LeftButton);
        auto* excel = child<QToolButton>(w, "imgExcel");
        for (int i = 0; i < 3; ++i) QTest::mouseClick(excel, Qt::LeftButton);
        w->close();
      },
      &opened);
  core::ShowReport(t.app, false, QStringLiteral("Report"), false);
  ASSERT_TRUE(opened);
  // The chosen march.xls is written as march.xlsx. size() is 0 for a file that is not there, so
  // this one check covers both existence and content.
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("march.xlsx"))).size() > 0);
  // shown() holds the file dialogs too, so the message boxes are picked out by kind. Two boxes for
  // three clicks: one success, one failure, and silence after the cancel.
  std::vector<vb::ScriptedMessages::Shown> boxes;
  for (const auto& s : t.messages.shown())
    if (s.kind == QLatin1String("msgBox")) boxes.push_back(s);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(t.messages.shown()[0].prompt, QStringLiteral("Microsof Excel (*.xls)|*.xls"));
  EXPECT_TRUE(boxes[0].prompt.contains(dir.filePath(QStringLiteral("march.xlsx"))));
  EXPECT_EQ(vb::iconOf(boxes[0].style), vb::vbInformation);
  EXPECT_TRUE(boxes[1].prompt.contains(dir.filePath(QStringLiteral("missing/march.xlsx")))) << boxes[1].prompt.toStdString();
  EXPECT_EQ(vb::iconOf(boxes[1].style), vb::vbCritical);
}

TEST(ShowReport, AReportThatCannotRunSaysSoAndOpensNothing) {
  ViewerApp t;
  t.loadCharges();
  // Dropped after the load, so the report opens well and fails when its rows are read. ShowReport
  // must then give one message naming the file and release the report without leaving an empty
  // viewer.
  t.db.exec(QStringLiteral("DROP TABLE CLINICAL_AREA..tbTestCharges"));
  bool opened = false;
  onNextModal([](QWidget* w) { w->close(); }, &opened);
  core::ShowReport(t.app, false, QStringLiteral("Report"), false);
  QApplication::processEvents();
  EXPECT_FALSE(opened);
  EXPECT_FALSE(t.app.Report);
  ASSERT_EQ(t.messages.shown().size(), 1u);
  EXPECT_TRUE(t.messages.last().prompt.contains(QStringLiteral("Charges.rpt"))) << t.messages.last().prompt.toStdString();
}

// One prompt object is run four times, as Enter, Close, Enter, Esc, to show what carries over
// between runs: the accepted dates survive a cancel, while the date fields and the Cancel flag
// start afresh.
TEST(frmReportDate, EnterHandsBackTheDatesAndCloseCancels) {
  core::AppState app;
  app.DeptRevenueID = QStringLiteral("EY");
  core::frmReportDate prompt(app);
  const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));

  bool opened = false;
  onNextModal(
      [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Reports: Date Range"));
        // Wide enough that the window manager shows the whole title.
        QFont bold = w->font();
        bold.setBold(true);
        EXPECT_GE(w->width(), QFontMetrics(bold).horizontalAdvance(w->windowTitle()) + 100);
        auto* start = child<QDateEdit>(w, "dtStart");
        EXPECT_EQ(start->date(), QDate::currentDate());
        start->setDate(QDate(2024, 3, 1));
        child<QDateEdit>(w, "dtEnd")->setDate(QDate(2024, 3, 31));
        QTest::mouseClick(child<QPushButton>(w, "cmdEnter"), Qt::LeftButton);
      },
      &opened);
  prompt.exec();
  ASSERT_TRUE(opened);
  EXPECT_FALSE(prompt.Cancel());
  // Dates leave the prompt as MM/dd/yyyy text, the month first: 1 March 2024 becomes 03/01/2024.
  EXPECT_EQ(prompt.StartDate(), QStringLiteral("03/01/2024"));
  EXPECT_EQ(prompt.enddate(), QStringLiteral("03/31/2024"));
  EXPECT_EQ(prompt.ReportRevenueID(), QStringLiteral("EY"));

  // The next use starts from today again; Close cancels and leaves the dates.
  onNextModal(
      [&](QWidget* w) {
        EXPECT_EQ(child<QDateEdit>(w, "dtEnd")->date(), QDate::currentDate());
        QTest::mouseClick(child<QPushButton>(w, "cmdClose"), Qt::LeftButton);
      },
      &opened);
  prompt.exec();
  EXPECT_TRUE(prompt.Cancel());
  // Still the start date accepted in the first run; the reset of the fields to today did not reach
  // it.
  EXPECT_EQ(prompt.StartDate(), QStringLiteral("03/01/2024"));

  // Enter with the dates as they open, then Esc: Esc counts as Close.
  onNextModal([&](QWidget* w) { QTest::mouseClick(child<QPushButton>(w, "cmdEnter"), Qt::LeftButton); }, &opened);
  prompt.exec();
  EXPECT_FALSE(prompt.Cancel());
  EXPECT_EQ(prompt.enddate(), today);
  onNextModal([&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, &opened);
  prompt.exec();
  EXPECT_TRUE(prompt.Cancel());
}

// A range that ends before it starts is refused where typed; the prompt stays
// for the dates to be put right.
TEST(frmReportDate, ARangeThatEndsBeforeItStartsIsRefused) {
  core::AppState app;
  vb::ScriptedMessages messages;
  // The refusal needs somewhere to go. The scripted messages record it without opening a box, so
  // the drive can go on to its next line.
  app.ui = &messages;
  core::frmReportDate prompt(app);
  bool stayed = false;
  bool opened = false;
  onNextModal(
      [&](QWidget* w) {
        child<QDateEdit>(w, "dtStart")->setDate(QDate(2024, 3, 31));
        child<QDateEdit>(w, "dtEnd")->setDate(QDate(2024, 3, 1));
        QTest::mouseClick(child<QPushButton>(w, "cmdEnter"), Qt::LeftButton);
        // Read between the two presses of Enter: after the refused one the window must still be
        // up, or the second press would have nothing to act on.
        stayed = w->isVisible();
        // The end now equals the start, so a range of a single day is accepted: only an end before
        // the start is refused.
        child<QDateEdit>(w, "dtEnd")->setDate(QDate(2024, 3, 31));
        QTest::mouseClick(child<QPushButton>(w, "cmdEnter"), Qt::LeftButton);
      },
      &opened);
  prompt.exec();
  ASSERT_TRUE(opened);
  EXPECT_TRUE(stayed);
  // One message for two presses: the corrected range went through in silence.
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.last().style, vb::vbExclamation);
  EXPECT_FALSE(prompt.Cancel());
  EXPECT_EQ(prompt.StartDate(), QStringLiteral("03/31/2024"));
  EXPECT_EQ(prompt.enddate(), QStringLiteral("03/31/2024"));
}
