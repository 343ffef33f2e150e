// The ordering tabs on the clinical screen, offscreen: ticking exams in the
// lists puts them on the orders grid, Delete puts one back, Save sends the
// rest and the pending list shows them; the request details dialog's
// states, Esc and the close box.
#include "orderingscreenfixture.h"
#include "platform/ui/pickingstep.h"

#include "clinical/screen/frmfinal.h"
#include "clinical/ordering/forms/examlistview.h"
#include "clinical/ordering/forms/frmremarks.h"
#include "clinical/ordering/forms/orderingscreens.h"
#include "platform/ui/flexgrid.h"
#include "platform/reports/report.h"
#include "support/clocks.h"
#include "support/listcolumns.h"
#include "support/screendriving.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

using namespace ordering;
using ordering::forms::ExamListView;

namespace {

// Inherits the fixture's constructors: built plain, or with a function that writes rows through
// the connection. The tests below find those rows already listed, so a stay's requests have to be
// seeded there and not after construction.
struct Screen : orderingtest::OrderingScreen {
  using orderingtest::OrderingScreen::OrderingScreen;
  // Gives the first row whose trimmed text ends with the code, or -1 when none does. It matches on
  // the ending only, so a short code can hit a longer one: "2" would stop at the x-ray line of
  // "12". Pass whole codes.
  int lineOf(const char* name, const char* code) {
    ExamList& l = view(name)->list();
    for (int i = 0; i < l.count(); ++i)
      if (l.text(i).trimmed().endsWith(QLatin1String(code))) return i;
    return -1;
  }
};

}  // namespace

TEST(OrderingScreen, TickDeleteSaveAndSeeThemPending) {
  Screen s;
  ExamListView* lab = s.view("lstListLaboratory");
  ASSERT_NE(lab, nullptr);
  // Four of the catalogue's six laboratory exams: L8 is not marked common and L9 has the status I.
  EXPECT_EQ(lab->count(), 4);
  auto* orders = s.final.findChild<ui::FlexGrid*>(QStringLiteral("mshflexOrders"));
  ASSERT_NE(orders, nullptr);

  // The answer is queued before the click because the tick asks for the details at once, and the
  // scripted asker throws when it has nothing left to give. Answers are used in the order they
  // were queued, so each one stands just before its own click.
  s.details.answer();
  testsupport::clickListRow(lab, s.lineOf("lstListLaboratory", "L2"));
  s.details.answer(QStringLiteral("Y"), QStringLiteral("STAT"));
  testsupport::clickListRow(s.view("lstListXray"), s.lineOf("lstListXray", "12"));
  // Only the lines of orders are counted here, not the heading: two ticks, two rows. The heading
  // is row 0 in the grid's own numbering, which is why setRow(1) further down means the first
  // order, L2.
  EXPECT_EQ(orders->model().rowCount(), 2);
  EXPECT_EQ(lab->item(s.lineOf("lstListLaboratory", "L2"))->checkState(), Qt::Checked);
  EXPECT_TRUE(s.nurse.messages.shown().empty());

  // Delete takes out the current row and unticks its line.
  s.ordering.sendRequests().orders().model().setRow(1);
  s.final.findChild<QPushButton*>(QStringLiteral("cmdDelete"))->click();
  EXPECT_EQ(orders->model().rowCount(), 1);
  EXPECT_EQ(lab->item(s.lineOf("lstListLaboratory", "L2"))->checkState(), Qt::Unchecked);

  // The approver's name has to be waiting before Save is pressed, as the approval is asked for
  // during the click.
  s.approval.answer(QStringLiteral("NURSE"));
  s.final.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
  EXPECT_TRUE(s.nurse.messages.shown().empty()) << s.nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
  sql::Connection& c = s.fixture.db.conn();
  EXPECT_EQ(
      orderingtest::countOf(c, QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseLogBook WHERE ItemID = '12' AND StatFlag = 'Y'")),
      1);
  // One line in the whole log: the order taken out by Delete was not sent along with the x-ray.
  EXPECT_EQ(orderingtest::countOf(c, QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseLogBook")), 1);
  // The line under the orders says what went, by its request number.
  auto* status = s.final.findChild<QLabel*>(QStringLiteral("lblSent"));
  ASSERT_NE(status, nullptr);
  // The number is given out by the save, so it is read back instead of being written into the
  // test. There is a single row so far, and no ordering is needed to pick it.
  const QString number = c.first(QStringLiteral("SELECT RequestNum FROM STATION..tbNurseLogBook"))->text(QStringLiteral("RequestNum"));
  EXPECT_EQ(status->text(), QStringLiteral("Sent 1 request to the departments: ") + number.trimmed() + QLatin1Char('.'));
  // The screen starts the next order afresh and lists what was sent.
  EXPECT_EQ(orders->model().rowCount(), 1);
  // The one row counted above is the blank line an emptied grid keeps, so a row count of 1 can
  // mean one order or none. Ask empty() to tell them apart.
  EXPECT_TRUE(s.ordering.sendRequests().orders().empty());
  EXPECT_EQ(s.view("lstListXray")->item(0)->checkState(), Qt::Unchecked);
  auto* pending = s.final.findChild<ui::FlexGrid*>(QStringLiteral("mshflexProcessed_1"));
  ASSERT_NE(pending, nullptr);
  EXPECT_TRUE(pending->isEnabled());
  // The catalogue's name is CHEST PA, and a request sent from the screen is listed as "Chest pa".
  // Rows the other tests insert by hand are listed just as they were inserted, so the two kinds of
  // expected text differ.
  EXPECT_EQ(s.ordering.tracking().grid(track::Pending).TextMatrix(1, track::DESCRIPTION), QStringLiteral("Chest pa"));
  // The reprint is for laboratory rows only.
  s.ordering.tracking().grid(track::Pending).setRow(1);
  s.ordering.mshflexProcessed_Click(track::Pending);
  EXPECT_FALSE(s.final.findChild<QPushButton*>(QStringLiteral("cmdReprintLabRequest"))->isVisibleTo(&s.final));

  // Two more in one save name both; the screen opened again says nothing of
  // them. The line of the last save goes with the first new order: that
  // order is not among the sent.
  s.details.answer();
  // The first of the two orders is enough to clear the line about the last save, so the text is
  // checked here, before the second tick.
  testsupport::clickListRow(lab, s.lineOf("lstListLaboratory", "L1"));
  ASSERT_FALSE(s.ordering.sendRequests().orders().empty());
  EXPECT_EQ(status->text(), QString());
  s.details.answer();
  testsupport::clickListRow(s.view("lstListUltra"), s.lineOf("lstListUltra", "U1"));
  s.approval.answer(QStringLiteral("NURSE"));
  s.final.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
  // The numbers are collected in the order the log took the lines, which is the order the status
  // line must name them in. Leaving out item 12 drops the request of the first save.
  QStringList numbers;
  for (const sql::Record& r : c.query(QStringLiteral("SELECT RequestNum FROM STATION..tbNurseLogBook WHERE ItemID <> '12' ORDER BY LogID")))
    numbers << r.text(QStringLiteral("RequestNum")).trimmed();
  ASSERT_EQ(numbers.size(), 2);
  EXPECT_EQ(status->text(), QStringLiteral("Sent 2 requests to the departments: ") + numbers.join(QStringLiteral(", ")) + QLatin1Char('.'));
  s.final.Form_Load({QStringLiteral("H2"), QStringLiteral("2600101B"), QStringLiteral("O")});
  EXPECT_TRUE(status->text().isEmpty());
}

TEST(OrderingScreen, TheLabReprintShowsExactlyWhereItActsHoweverThePendingRowMoved) {
  // The requests are asked a minute apart, so their order in the list is settled by date and the
  // row numbers used below hold.
  const QDateTime asked(QDate(2026, 3, 4), QTime(9, 0));
  // Laboratory lines stand between lines of other departments, at grid rows 2, 4 and 6, so a move
  // of one row changes whether the reprint applies.
  const char* lines[][3] = {{"XR", "12", "CHEST PA"}, {"LB", "L1", "CBC"},  {"US", "U1", "WHOLE ABDOMEN"},
                            {"LB", "L2", "FBS"},      {"XR", "13", "SKULL"}, {"LB", "L3", "LIPID PROFILE"}};
  Screen s([&](sql::Connection& c) {
    for (int i = 0; i < 6; ++i)
      c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity,"
                               " RequestNum, RequestBy, RequestDate, StatFlag, TransplantID, DialysisID)"
                               " VALUES ('H1', '2600001', 'I', ?, ?, ?, 1, ?, 'NURSE', ?, 'N', '0', '0')"),
                {QLatin1String(lines[i][0]), QLatin1String(lines[i][1]), QLatin1String(lines[i][2]), QStringLiteral("R%1").arg(i),
                 asked.addSecs(60 * i)});
  });
  s.nurse.app.HospitalName = QStringLiteral("TEST GENERAL HOSPITAL");
  s.final.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.final));
  // The list's page is brought to the front first: the mouse input below is aimed at places in its
  // viewport, and isVisibleTo counts a hidden page between a widget and the screen as hiding the
  // widget.
  s.final.findChild<QTabWidget*>(QStringLiteral("tabSSTab1"))->setCurrentIndex(chart::ClinicalFrame::kNursesActivity);
  auto* grid = s.final.findChild<ui::FlexGrid*>(QStringLiteral("mshflexProcessed_1"));
  auto* reprint = s.final.findChild<QPushButton*>(QStringLiteral("cmdReprintLabRequest"));
  ui::FlexGridModel& pending = s.ordering.tracking().grid(track::Pending);
  // Rows() counts the heading as well: six requests and row 0 make 7. The model's rowCount(), used
  // elsewhere, leaves the heading out.
  ASSERT_EQ(pending.Rows(), 7);
  // Rows as listed, the first request first.
  for (int i = 0; i < 6; ++i) ASSERT_EQ(pending.TextMatrix(i + 1, track::DESCRIPTION), QLatin1String(lines[i][2]));
  // Takes a row in the grid's numbering and gives the middle of its description cell in the
  // viewport. tableRow turns it into the view's row, and the scrolling must come before
  // visualRect, whose answer depends on how far the list is scrolled.
  const auto point = [&](int row) {
    const QModelIndex item = grid->QTableView::model()->index(grid->tableRow(row), track::DESCRIPTION);
    grid->scrollTo(item);
    return grid->visualRect(item).center();
  };
  // In a list that lets a selection be built up, a Ctrl+click on a line already selected takes the
  // highlight off it. The plain click first sets up that case, and the row must still be the
  // highlighted one afterwards.
  const auto clickTwice = [&](int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point(row));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, point(row));
  };
  // Rows in the grid's numbering; each input starts where the last left off.
  const struct {
    // The input's name, shown in the trace of a failure. "row" below is where the input has to
    // leave the list.
    const char* what;
    std::function<void()> act;
    int row;
  } inputs[] = {
      {"the opening, on an x-ray line", [] {}, 1},
      {"a click on the x-ray line, then Down to a laboratory line",
       [&] {
         // The click puts the row at 1, and Down then leads to 2, the CBC, without a further
         // click: the button has to follow the keys too.
         QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point(1));
         QTest::keyClick(grid, Qt::Key_Down);
       },
       2},
      {"code, to an ultrasound line", [&] { pending.setRow(3); }, 3},
      {"a press on row 1, a drag to a laboratory line, a release",
       [&] {
         // The pointer is moved through each row on the way, as a real drag does, and ends on row
         // 4, the FBS. The row where the button was released counts, not the one where it was
         // pressed.
         QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, point(1));
         for (int r : {2, 3, 4}) QTest::mouseMove(grid->viewport(), point(r));
         QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, point(4));
       },
       4},
      {"a press on row 6, a drag to an x-ray line, a release",
       [&] {
         // The opposite way: from LIPID PROFILE, where the reprint applies, up to SKULL, where it
         // does not.
         QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, point(6));
         QTest::mouseMove(grid->viewport(), point(5));
         QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, point(5));
       },
       5},
      {"code, to a laboratory line", [&] { pending.setRow(6); }, 6},
      {"a click, then Ctrl+click on an x-ray line", [&] { clickTwice(5); }, 5},
      {"a click, then Ctrl+click on a laboratory line", [&] { clickTwice(2); }, 2},
  };
  for (const auto& in : inputs) {
    SCOPED_TRACE(in.what);
    in.act();
    ASSERT_EQ(pending.Row(), in.row);
    // The row the code acts on and the row the nurse sees highlighted are kept in two places, the
    // grid's model and the view's selection. Both are compared with the expected row, and gridRow
    // turns the view's row back into the grid's numbering.
    const QModelIndexList highlighted = grid->selectionModel()->selectedRows();
    ASSERT_EQ(highlighted.size(), 1);
    EXPECT_EQ(grid->gridRow(highlighted.front().row()), in.row);
    // Grid row 1 is lines[0]. For row 4 that gives lines[3], a laboratory line, so the button must
    // show and the report must name FBS.
    const bool lab = QLatin1String(lines[in.row - 1][0]) == QLatin1String("LB");
    EXPECT_EQ(reprint->isVisibleTo(&s.final), lab);
    // Any report of an earlier input is dropped, so that one found afterwards can only come from
    // this input.
    s.nurse.app.Report.reset();
    QString printed;
    if (lab) {
      // Set up before the click, since the viewer opens as a modal window during it. The text is
      // taken while the viewer is up.
      testsupport::onModal(QStringLiteral("frmReportViewer"), [&](QWidget*) { printed = s.nurse.app.Report->toPlainText(); });
      reprint->click();
      EXPECT_TRUE(printed.contains(QLatin1String(lines[in.row - 1][2]))) << printed.toStdString();
    } else {
      // The handler is called directly because the button cannot be clicked while hidden. It has
      // to look at the row itself and leave Report null.
      s.ordering.cmdReprintLabRequest_Click();
      EXPECT_FALSE(s.nurse.app.Report) << "nothing to print where the button is hidden";
    }
  }
  EXPECT_TRUE(s.nurse.messages.prompts().isEmpty()) << s.nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
  s.final.hide();
}

// A pending request is cancelled from the keyboard as by a double click:
// Enter (either) or Delete on the highlighted request asks the same question;
// No keeps it, Yes with an approval cancels the highlighted one alone.
TEST(OrderingScreen, AKeyCancelsTheHighlightedPendingRequestAsADoubleClickDoes) {
  // Each way acts on whatever request is highlighted when it is called, so the test puts the
  // highlight on the second one before every use.
  const struct Way {
    const char* what;
    std::function<void(ui::FlexGrid*)> act;
  } ways[] = {
      {"a double click",
       [](ui::FlexGrid* grid) {
         const QPoint at = grid->visualRect(grid->currentIndex()).center();
         // A view takes a double click only on the cell it saw pressed first.
         QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
         QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
       }},
      {"Enter", [](ui::FlexGrid* grid) { QTest::keyClick(grid, Qt::Key_Return); }},
      {"the keypad's Enter", [](ui::FlexGrid* grid) { QTest::keyClick(grid, Qt::Key_Enter, Qt::KeypadModifier); }},
      {"Delete", [](ui::FlexGrid* grid) { QTest::keyClick(grid, Qt::Key_Delete); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    // A screen and database of its own for each way, because the Yes at the end changes the
    // request for good and the next way needs all three still pending.
    Screen s([](sql::Connection& c) {
      const char* lines[][3] = {{"XR", "12", "CHEST PA"}, {"LB", "L1", "CBC"}, {"US", "U1", "WHOLE ABDOMEN"}};
      for (int i = 0; i < 3; ++i)
        c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description,"
                                 " Quantity, RequestNum, RequestBy, RequestDate, StatFlag, TransplantID, DialysisID)"
                                 " VALUES ('H1', '2600001', 'I', ?, ?, ?, 1, ?, 'NURSE', ?, 'N', '0', '0')"),
                  {QLatin1String(lines[i][0]), QLatin1String(lines[i][1]), QLatin1String(lines[i][2]), QStringLiteral("R%1").arg(i),
                   QDateTime(QDate(2026, 3, 4), QTime(9, i))});
    });
    // Reads the log itself, not the list, as ITEM=STATUS in the order of the request numbers, with
    // "-" for a status that is null. Three untouched requests give 12=-, L1=-, U1=-.
    const auto states = [&] {
      QStringList out;
      for (const sql::Record& r : s.fixture.db.conn().query(
               QStringLiteral("SELECT ItemID, COALESCE(RecordStatus, '-') AS S FROM STATION..tbNurseLogBook ORDER BY RequestNum")))
        out << r.text(QStringLiteral("ItemID")) + QLatin1Char('=') + r.text(QStringLiteral("S"));
      return out;
    };
    s.final.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.final));
    s.final.findChild<QTabWidget*>(QStringLiteral("tabSSTab1"))->setCurrentIndex(chart::ClinicalFrame::kNursesActivity);
    auto* grid = s.final.findChild<ui::FlexGrid*>(QStringLiteral("mshflexProcessed_1"));
    // The second request highlighted by key, as the nurse reaches it.
    const auto toTheSecond = [&] {
      // Starts from row 1 each time, wherever the last question left the highlight, and goes down
      // by key to row 2. The ASSERT at the end leaves only this lambda, not the test.
      grid->setFocus();
      grid->model().setRow(1);
      QTest::keyClick(grid, Qt::Key_Down);
      ASSERT_EQ(s.ordering.tracking().grid(track::Pending).TextMatrix(grid->model().Row(), track::DESCRIPTION), QStringLiteral("CBC"));
    };
    toTheSecond();
    // The reply is queued first, because the question comes up and is answered inside the act. The
    // same holds for the Yes and the approval further down.
    s.nurse.messages.answer(vb::vbNo);
    way.act(grid);
    EXPECT_EQ(s.nurse.messages.prompts(), QStringList{kCancelQuestion});
    // After a No the approval is not even asked for, and the log stays as it was.
    EXPECT_EQ(s.approval.asked, 0);
    EXPECT_EQ(states(), (QStringList{"12=-", "L1=-", "U1=-"}));

    toTheSecond();
    // Forgets the first question, so that the single prompt expected below is the one this second
    // act brought up.
    s.nurse.messages.clear();
    s.nurse.messages.answer(vb::vbYes);
    s.approval.answer(QStringLiteral("NURSE"));
    way.act(grid);
    EXPECT_EQ(s.nurse.messages.prompts(), QStringList{kCancelQuestion});
    // A cancelled request keeps its line in the log with the status R, and the lines on either
    // side of it keep their null status.
    EXPECT_EQ(states(), (QStringList{"12=-", "L1=R", "U1=-"}));
    // The heading and the two requests still pending: 1 + 2.
    EXPECT_EQ(s.ordering.tracking().grid(track::Pending).Rows(), 3) << "the lists are read again";
    s.final.hide();
  }
}

// The orders and the sent requests read as lists do on every screen: amounts
// and quantities stand right, the rest left, and a request's date and time
// show whole in each of the three lists.
TEST(OrderingScreen, TheOrdersAndTheSentRequestsShowTheirColumnsWholeAndByKind) {
  // Two digits for both month and day, so the date and time come out as long as they get and put
  // the columns to a real test.
  const QDateTime asked(QDate(2026, 12, 28), QTime(8, 0));
  Screen s([&](sql::Connection& c) {
    // The third entry is the request's status. "-" means none: the status and the process date
    // then go in as typed nulls, while X and W get a process date four and a half hours after the
    // request, 12:30 for one asked at 8:00.
    const char* lines[][3] = {{"XR", "12", "X"}, {"LB", "L1", "-"}, {"US", "U1", "W"}};
    for (int i = 0; i < 3; ++i)
      c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description,"
                               " Quantity, RequestNum, RequestBy, RequestDate, RecordStatus, processdate, processby, StatFlag,"
                               " TransplantID, DialysisID) VALUES ('H1', '2600001', 'I', ?, ?, 'EXAM', 1, ?, 'NURSE', ?, ?, ?, 'TECH',"
                               " 'N', '0', '0')"),
                {QLatin1String(lines[i][0]), QLatin1String(lines[i][1]), QStringLiteral("R%1").arg(i), asked,
                 *lines[i][2] == '-' ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QLatin1String(lines[i][2])),
                 *lines[i][2] == '-' ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(asked.addSecs(4 * 3600 + 1800))});
  });
  s.final.resize(1280, 740);
  s.final.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.final));
  // An order is put on the grid first, so that the columns are judged with a filled line in them.
  s.details.answer();
  testsupport::clickListRow(s.view("lstListXray"), s.lineOf("lstListXray", "12"));
  auto* orders = s.final.findChild<ui::FlexGrid*>(QStringLiteral("mshflexOrders"));
  listtest::expectColumnsStandByKind(*orders->QTableView::model(), {QStringLiteral("QTY"), QStringLiteral("AMOUNT")});

  s.final.findChild<QTabWidget*>(QStringLiteral("tabSSTab1"))->setCurrentIndex(chart::ClinicalFrame::kNursesActivity);
  // Counts the dates actually measured. Hidden columns and empty cells are skipped in the loops,
  // so without this count the test would pass on lists that show no date at all.
  int stamps = 0;
  for (int i = 0; i < 3; ++i) {
    auto* list = s.final.findChild<ui::FlexGrid*>(QStringLiteral("mshflexProcessed_%1").arg(i));
    for (int c : track::STAMPS)
      for (int r = 0; r < list->model().rowCount(); ++r) {
        const QModelIndex at = list->QTableView::model()->index(r, c);
        if (list->isColumnHidden(c) || at.data().toString().isEmpty()) continue;
        SCOPED_TRACE(QStringLiteral("list %1, column %2: %3").arg(i).arg(c).arg(at.data().toString()).toStdString());
        // The cell's data is the full text even when the view cuts it short, so the width is
        // compared with what the view says the cell needs to be drawn.
        EXPECT_GE(list->columnWidth(c), list->sizeHintForIndex(at).width());
        ++stamps;
      }
  }
  EXPECT_GE(stamps, 3) << "dates and times to look at";
  s.final.hide();
}

// A request's date and time read whole in each list as it shows, without
// scrolling sideways: in a short list, and in a long one whose scroll bar
// takes some of the list's room ("12/13/2026 08:00:00 A" was all a long
// stay showed).
TEST(OrderingScreen, ARequestsDateAndTimeReadWholeInTheListAsItShowsScrollBarOrNot) {
  // Two requests fit in a list and forty do not, which gives one run without the vertical scroll
  // bar and one with it.
  for (const int requests : {2, 40}) {
    SCOPED_TRACE(QStringLiteral("%1 requests of each kind").arg(requests).toStdString());
    const QDateTime asked(QDate(2026, 12, 13), QTime(8, 0));
    Screen s([&](sql::Connection& c) {
      // Pending, processed, and processed with a result.
      const char* status[] = {nullptr, "X", "X"};
      // Kind 0 has neither process date nor result, kind 1 was processed an hour after it was
      // asked, and kind 2 also has a result an hour after that. Whatever a kind lacks goes in as a
      // null of the column's type.
      for (int kind = 0; kind < 3; ++kind)
        for (int i = 0; i < requests; ++i)
          c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description,"
                                   " Quantity, RequestNum, RequestBy, RequestDate, RecordStatus, processdate, processby, ResultDate,"
                                   " ResultBy, StatFlag, TransplantID, DialysisID) VALUES ('H1', '2600001', 'I', 'LB', 'L1', 'CBC', 1, ?,"
                                   " 'NURSE', ?, ?, ?, ?, ?, ?, 'N', '0', '0')"),
                    {QStringLiteral("R%1-%2").arg(kind).arg(i), asked,
                     status[kind] ? QVariant(QLatin1String(status[kind])) : QVariant(QMetaType(QMetaType::QString)),
                     kind ? QVariant(asked.addSecs(3600)) : QVariant(QMetaType(QMetaType::QDateTime)),
                     kind ? QVariant(QStringLiteral("TECH")) : QVariant(QMetaType(QMetaType::QString)),
                     kind == 2 ? QVariant(asked.addSecs(7200)) : QVariant(QMetaType(QMetaType::QDateTime)),
                     kind == 2 ? QVariant(QStringLiteral("DOC")) : QVariant(QMetaType(QMetaType::QString))});
    });
    s.final.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.final));
    s.final.findChild<QTabWidget*>(QStringLiteral("tabSSTab1"))->setCurrentIndex(chart::ClinicalFrame::kNursesActivity);
    for (int i = 0; i < 3; ++i) {
      auto* list = s.final.findChild<ui::FlexGrid*>(QStringLiteral("mshflexProcessed_%1").arg(i));
      SCOPED_TRACE(list->objectName().toStdString());
      ASSERT_GE(list->model().rowCount(), requests);
      // Confirms that the run really is the case it is named for. If the window grew until forty
      // rows fitted, the check with the scroll bar would otherwise test nothing new.
      EXPECT_EQ(list->verticalScrollBar()->isVisible(), requests > 2) << "the list scrolls as the case says";
      // Row 0 here is the view's first request, not the heading. Every request has the same date,
      // so one cell stands for the column.
      const QModelIndex at = list->QTableView::model()->index(0, track::DATE);
      ASSERT_EQ(at.data().toString(), QStringLiteral("12/13/2026 08:00:00 AM"));
      EXPECT_GE(list->columnWidth(track::DATE), list->sizeHintForIndex(at).width()) << "the column holds the text";
      // The column's position below is measured from the viewport's left edge and shifts with
      // sideways scrolling. At 0, the end of the column is judged as the list first shows. The
      // viewport's width already leaves out the vertical scroll bar.
      EXPECT_EQ(list->horizontalScrollBar()->value(), 0);
      EXPECT_LE(list->columnViewportPosition(track::DATE) + list->columnWidth(track::DATE), list->viewport()->width())
          << "the column ends inside the list's room";
    }
    s.final.hide();
  }
}

TEST(OrderingScreen, AnotherStayOpensWithNoneOfTheLastStaysRequests) {
  Screen s([](sql::Connection& c) {
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity,"
                             " RequestNum, RequestBy, RequestDate, StatFlag, TransplantID, DialysisID)"
                             " VALUES ('H1', '2600001', 'I', 'LB', 'L1', 'CBC OF THE LAST STAY', 1, 'R1', 'NURSE', ?, 'N', '0', '0')"),
              {QDateTime(QDate(2026, 3, 4), QTime(9, 0))});
  });
  s.final.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.final));
  ui::FlexGridModel& pending = s.ordering.tracking().grid(track::Pending);
  // The request must be on show for the first stay, or finding it gone after the change would
  // prove nothing.
  ASSERT_EQ(pending.TextMatrix(1, track::DESCRIPTION), QStringLiteral("CBC OF THE LAST STAY"));
  auto* grid = s.final.findChild<ui::FlexGrid*>(QStringLiteral("mshflexProcessed_1"));
  auto* reprint = s.final.findChild<QPushButton*>(QStringLiteral("cmdReprintLabRequest"));
  // The lists of the next stay fill at the header's tick; until then, or when
  // its read fails, they show nothing of the last one.
  s.final.Form_Load({QStringLiteral("H2"), QStringLiteral("2600101B"), QStringLiteral("O")});
  // The test runs neither the timer's handler nor an event loop after Form_Load, so this is what
  // the load alone leaves in the three lists. Row 0 is the heading and is passed over.
  for (int g : {track::Processed, track::Pending, track::Results})
    for (int r = 1; r < s.ordering.tracking().grid(g).Rows(); ++r) {
      SCOPED_TRACE(g);
      EXPECT_TRUE(s.ordering.tracking().grid(g).TextMatrix(r, track::DESCRIPTION).isEmpty());
    }
  // With no request to act on, the list takes no input, and the reprint goes with the laboratory
  // row it belonged to.
  EXPECT_FALSE(grid->isEnabled());
  EXPECT_FALSE(reprint->isVisibleTo(&s.final));
  s.final.hide();
}

TEST(OrderingScreen, SavingNothingSaysSoAndAskNoApproval) {
  Screen s;
  s.final.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
  // The one prompt is the refusal: an empty grid is noticed before any approval is asked for.
  EXPECT_EQ(s.nurse.messages.prompts(), QStringList{kNoDataToSave});
  EXPECT_EQ(s.approval.asked, 0);
}

// The details dialog on its own, without the clinical screen. The order of the members matters:
// the workstation connects to the fixture's database, the dialog is built on the workstation's
// application, and the dialog is handed a pointer to the stay. Declared last, it is destroyed
// first, while all of these still exist.
struct RemarksDialog : ::testing::Test {
  orderingtest::OrderingDb fixture;
  orderingtest::Station nurse{fixture.db.info()};
  chart::Stay stay{QStringLiteral("2600001"), QStringLiteral("H1"), true};
  forms::frmRemarks dialog{nurse.app};
  void SetUp() override {
    // A laboratory exam's opening asks the hour for its STAT default.
    nurse.conn().setClock(testsupport::clockFrom(testsupport::kWeekdayMorning));
    dialog.setStay(&stay);
  }
  template <typename T>
  T* child(const char* name) {
    return dialog.findChild<T*>(QLatin1String(name));
  }
  // The dialog asked on its own, as a road no typing follows asks it:
  // waited for here, each asking a road of its own.
  std::optional<RequestDetails> ask(const DetailsRequest& question) {
    const ui::NoTypingFollows road("the list on its own");
    return dialog.ask(question);
  }
};

TEST_F(RemarksDialog, SeveralSpecimensWantAPick) {
  // Loaded without being shown or waited for, so its handlers can be called one at a time. L5 has
  // two specimens in the catalogue, S04 and S05, and neither is chosen for the nurse.
  dialog.Form_Load({QStringLiteral("LB"), QStringLiteral("L5"), true});
  EXPECT_TRUE(child<QWidget>("picSpecimen")->isVisibleTo(&dialog));
  EXPECT_TRUE(child<QLabel>("lblSpecimen_1")->text().isEmpty());
  dialog.cmdEnter_Click();
  EXPECT_EQ(nurse.messages.prompts(), QStringList{RemarksModel::kSelectSpecimen});
  EXPECT_EQ(nurse.messages.last().title, QStringLiteral("Notification"));
  // Enter without a pick shows the message and leaves the dialog unaccepted, so the nurse can
  // still choose.
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  // Row 2 is the second specimen, S05, as the heading is row 0. Moving the row in code is followed
  // by the click handler, which takes the specimen, fills the caption and closes the list.
  child<ui::FlexGrid>("mshflexSpecimen")->model().setRow(2);
  dialog.mshflexSpecimen_Click();
  EXPECT_EQ(child<QLabel>("lblSpecimen_1")->text(), QStringLiteral("BLOOD, ANAEROBIC"));
  EXPECT_FALSE(child<QWidget>("picSpecimen")->isVisibleTo(&dialog));
  dialog.cmdEnter_Click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.model().answer().SpecimenCode, QStringLiteral("S05"));
}

// However the nurse highlights a specimen of a two-specimen exam (keys, a
// click, a press dragged along the rows), the highlighted one is taken: the
// caption names it, "..." opens the list on it again, and Enter sends it.
TEST_F(RemarksDialog, TheHighlightedSpecimenIsTheOneTakenHoweverItGotThere) {
  // The row here is the view's, counted from 0 without the heading, so 1 is the second specimen,
  // the same line that setRow(2) reaches in the test above.
  const auto row = [](ui::FlexGrid* list, int r) { return list->visualRect(list->QTableView::model()->index(r, 2)).center(); };
  const struct Way {
    const char* what;
    std::function<void(ui::FlexGrid*)> act;
  } ways[] = {
      {"Down twice",
       [](ui::FlexGrid* list) {
         // The list opens with nothing highlighted, so the first Down lands on the first specimen
         // and the second Down on BLOOD, ANAEROBIC.
         for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down}) QTest::keyClick(list, k);
       }},
      {"Down twice, Enter on the list",
       [](ui::FlexGrid* list) {
         for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) QTest::keyClick(list, k);
       }},
      {"Down twice, Space on the list",
       [](ui::FlexGrid* list) {
         for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}) QTest::keyClick(list, k);
       }},
      {"a click on the second", [&](ui::FlexGrid* list) { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row(list, 1)); }},
      {"a press on the first dragged to the second",
       [&](ui::FlexGrid* list) {
         // The press alone would take the first specimen. The caption has to follow the highlight
         // to the row where the button is let go.
         QTest::mousePress(list->viewport(), Qt::LeftButton, {}, row(list, 0));
         QTest::mouseMove(list->viewport(), row(list, 1));
         QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, row(list, 1));
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    // The dialog and the workstation are shared by all the ways, so messages left by an earlier
    // one are cleared before the prompts are checked.
    nurse.messages.clear();
    // Queued before the dialog is asked, because ask() returns only once the dialog has closed:
    // these steps run from the event loop it waits in.
    QTimer::singleShot(0, &dialog, [&] {
      auto* list = child<ui::FlexGrid>("mshflexSpecimen");
      auto* caption = child<QLabel>("lblSpecimen_1");
      dialog.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
      // An ASSERT would leave the lambda with the dialog still open and ask() still waiting. The
      // failure is noted and the dialog closed by hand, so the test ends.
      if (!list->isVisible()) {
        ADD_FAILURE() << "the exam's specimens are listed";
        dialog.reject();
        return;
      }
      EXPECT_TRUE(list->selectionModel()->selectedRows().isEmpty()) << "nothing is taken until the nurse takes it";
      EXPECT_TRUE(caption->text().isEmpty());
      list->setFocus();
      way.act(list);
      EXPECT_EQ(caption->text(), QStringLiteral("BLOOD, ANAEROBIC"));
      // "..." opens the list on the specimen the caption names, in a column that shows.
      child<QPushButton>("cmdSpecimen")->click();
      EXPECT_TRUE(list->isVisible());
      const QModelIndexList highlighted = list->selectionModel()->selectedRows();
      EXPECT_EQ(highlighted.size(), 1);
      // front() on an empty list is undefined, and the count above is only an EXPECT, which lets
      // the steps go on, so the row is looked at only if there is one.
      if (!highlighted.isEmpty()) {
        EXPECT_EQ(highlighted.front().row(), 1);
      }
      EXPECT_FALSE(list->isColumnHidden(list->currentIndex().column()));
      EXPECT_EQ(caption->text(), QStringLiteral("BLOOD, ANAEROBIC"));
      // Enter with the list open and the specimen highlighted sends it.
      EXPECT_EQ(QApplication::focusWidget(), list);
      QTest::keyClick(list, Qt::Key_Return);
      // The first Enter may only take the specimen from the list and leave the dialog open; a
      // second one, on whatever has the focus by then, sends it. If the dialog is still open after
      // that, it is rejected, and the missing answer fails the check below.
      if (dialog.isVisible()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      if (dialog.isVisible()) dialog.reject();
    });
    const auto answer = ask({QStringLiteral("LB"), QStringLiteral("L5"), true});
    EXPECT_EQ(nurse.messages.prompts(), QStringList());
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->SpecimenCode, QStringLiteral("S05"));
  }
}

TEST_F(RemarksDialog, TypedTextAndTheWaysOut) {
  // Esc and the close box answer nothing.
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    // The same dialog is asked again after each way out, so this also shows that a cancelled
    // asking does not spoil the next.
    QTimer::singleShot(0, &dialog, [&, way] {
      if (way == 0)
        QTest::keyClick(&dialog, Qt::Key_Escape);
      else
        dialog.close();
    });
    EXPECT_FALSE(ask({QStringLiteral("XR"), QStringLiteral("12"), true}).has_value());
  }
  // Typed letters go upper case; an apostrophe never goes in.
  QTimer::singleShot(0, &dialog, [&] {
    auto* remarks = child<QPlainTextEdit>("txtRemarks");
    remarks->setFocus();
    // Typed by key events, while the next line puts text in without any, as a paste would. Both
    // roads must lose their apostrophes and go upper case: "pt's own film" and " 'pasted'" become
    // PTS OWN FILM PASTED.
    QTest::keyClicks(remarks, QStringLiteral("pt's own film"));
    remarks->insertPlainText(QStringLiteral(" 'pasted'"));
    dialog.cmdEnter_Click();
  });
  const auto answer = ask({QStringLiteral("XR"), QStringLiteral("12"), true});
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->Remarks, QStringLiteral("PTS OWN FILM PASTED"));
  // Nobody touched the STAT choice, so the x-ray goes as routine.
  EXPECT_EQ(answer->StatCode, QStringLiteral("N"));
}

TEST(OrderingScreen, TheCaptionTellsThisStaysPackageOnly) {
  Screen s;
  EXPECT_EQ(s.final.windowTitle(), QStringLiteral("Clinical Procedures"));
  s.fixture.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoAdmPackage (PackageID, Package) VALUES ('EXA', 'EXECUTIVE A')"));
  // Both marks go on the stay's own row after the screen was opened, so the same stay has to be
  // loaded again before the caption can show them.
  s.fixture.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET PackageID = 'EXA', VIP = 1 WHERE IdNum = '2600001'"));
  s.final.Form_Load({QStringLiteral("H1"), QStringLiteral("2600001"), QStringLiteral("I")});
  EXPECT_TRUE(s.final.windowTitle().contains(QStringLiteral("Executive Package Type : EXECUTIVE A")));
  EXPECT_TRUE(s.final.windowTitle().endsWith(QStringLiteral("( Patient is Tagged As VIP PATIENT )")));
  // The visit has neither package nor VIP mark. The caption must return to the plain title, with
  // nothing left over from the admission.
  s.final.Form_Load({QStringLiteral("H2"), QStringLiteral("2600101B"), QStringLiteral("O")});
  EXPECT_EQ(s.final.windowTitle(), QStringLiteral("Clinical Procedures"));
}

// What the nurse reads on the ordering tab shows whole, before a save and
// after: a department's name in the others list, a picked exam's code, the
// orders' headings where they stood, the keys in the status bar beside what
// was sent.
TEST(OrderingScreen, ItsTextsShowWholeBeforeAndAfterASave) {
  // A department with a long name joins the catalogue's CT SCAN and PHYSICAL THERAPY, which makes
  // the three lines expected below at the least.
  Screen s([](sql::Connection& c) {
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseOtherExams (RevenueID, ItemName) VALUES ('MR', 'MAGNETIC RESONANCE IMAGING')"));
  });
  s.final.resize(1280, 740);
  s.final.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.final));
  ExamListView* others = s.view("lstListOthers");
  ASSERT_NE(others, nullptr);
  ASSERT_GE(others->count(), 3);
  for (int i = 0; i < others->count(); ++i) {
    // A line's text holds more than the name, set off by blanks, so the name is what stands before
    // the first two blanks in a row.
    const QString name = others->item(i)->text().section(QStringLiteral("  "), 0, 0).trimmed();
    SCOPED_TRACE(name.toStdString());
    // The name's drawn width is added to where the line starts, with 24 pixels on top, and the sum
    // must stay inside the viewport. Measuring the text is needed because the item gives its full
    // text even when it is cut on the screen.
    EXPECT_LE(others->visualItemRect(others->item(i)).left() + others->fontMetrics().horizontalAdvance(name) + 24,
              others->viewport()->width());
  }

  auto* orders = s.final.findChild<ui::FlexGrid*>(QStringLiteral("mshflexOrders"));
  // Position and width of each column in one flat list, so a single comparison finds a column that
  // moved or changed its width. The first reading is taken while the grid has no order, and the
  // later ones must match it.
  const auto headings = [orders] {
    QList<int> at;
    for (int c = 0; c < orders->model().columnCount(); ++c) at << orders->columnViewportPosition(c) << orders->columnWidth(c);
    return at;
  };
  const QList<int> before = headings();
  s.details.answer();
  testsupport::clickListRow(s.view("lstListLaboratory"), s.lineOf("lstListLaboratory", "L2"));
  const ui::FlexGridModel& grid = s.ordering.sendRequests().orders().model();
  EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("L2")) << "no blank of the list's code field before it";
  EXPECT_EQ(headings(), before);

  s.approval.answer(QStringLiteral("NURSE"));
  s.final.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
  // Shows that the save went through before the rest is judged. If it was refused, the messages it
  // gave are printed.
  ASSERT_TRUE(s.ordering.sendRequests().orders().empty()) << s.nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(headings(), before) << "the headings stay where they stood";
  EXPECT_TRUE(s.final.findChild<QLabel*>(QStringLiteral("lblSent"))->text().startsWith(QLatin1String("Sent 1 request")));
  auto* status = s.final.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
  QStringList keys;
  // Only the labels actually on show are counted. QStatusBar hides its ordinary panels while a
  // temporary message is up, so the news of a save shown that way would make the keys disappear
  // from this count.
  for (const QLabel* panel : status->findChildren<QLabel*>())
    if (panel->isVisible()) keys << panel->text();
  EXPECT_EQ(keys.size(), 7) << keys.join(QLatin1Char('|')).toStdString();
  s.final.hide();
}
