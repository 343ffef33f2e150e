// The department buttons and the request grid on the clinical screen,
// offscreen: the account checks refuse a closed or cash-basis account with
// their messages; "Search Laboratory Exams" opens the grid, where the nurse
// types a profile's code, presses Enter, accepts, and the screen's Save
// sends it; what is typed or pasted into the box loses its apostrophes.
#include "orderingscreenfixture.h"
#include "requestgridfixture.h"

#include "clinical/chart/accountchecks.h"
#include "clinical/screen/frmfinal.h"
#include "clinical/ordering/exampick.h"
#include "clinical/ordering/forms/frmnurseactivityrequest.h"
#include "clinical/ordering/forms/orderingscreens.h"
#include "clinical/ordering/forms/requestgridbuttons.h"
#include "platform/vb/runtime.h"
#include "requests/screendriver.h"
#include "support/cellways.h"
#include "support/leaving.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace ordering;

namespace {

struct GridScreen {
  requestgridtest::GridDb fixture;
  orderingtest::Station nurse{fixture.db.info()};
  orderingtest::ScriptedDetails details;
  charttest::ScriptedApproval approval;
  testsupport::ScriptedPicker picker;
  clinicalscreen::frmFinal final{nurse.app};
  forms::OrderingScreens ordering{nurse.app};
  forms::RequestGridButtons* buttons = nullptr;
  GridScreen() {
    nurse.app.CodeSearch = std::make_unique<Tamsul::clsCodeSearch>();
    nurse.app.CodeSearch->setConnection(&nurse.conn());
    nurse.app.CodeSearch->setPicker(&picker);
    orderingtest::attachOrdering(ordering, final, approval, details);
    final.Form_Load({QStringLiteral("H1"), QStringLiteral("2600001"), QStringLiteral("I")});
    final.Timer1_Timer();
    buttons = final.findChild<forms::RequestGridButtons*>();
    buttons->setModal(false);
  }
  QPushButton* button(const char* name) { return final.findChild<QPushButton*>(QLatin1String(name)); }
  template <typename T>
  T* inGrid(const char* name) {
    return buttons->form().findChild<T*>(QLatin1String(name));
  }
};

}  // namespace

TEST(RequestGridScreen, ButtonsRefuseAClosedOrCashBasisAccount) {
  GridScreen s;
  sql::Connection& c = s.fixture.db.conn();
  const struct {
    const char* button;
    const char* set;
    const char* undo;
    QString message;
  } cases[] = {
      {"cmdLabMore", "UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-03-05 10:00:00' WHERE IdNum = '2600001'",
       "UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL WHERE IdNum = '2600001'", chart::kClosedAccountMessage},
      {"cmdXrayMore", "UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-03-05 10:00:00' WHERE IdNum = '2600001'",
       "UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL WHERE IdNum = '2600001'", chart::kClosedAccountMessage},
      {"cmdLabMore", "UPDATE PATIENT_DATA..tbPatient2 SET Okeylab = NULL WHERE IdNum = '2600001'",
       "UPDATE PATIENT_DATA..tbPatient2 SET Okeylab = 1 WHERE IdNum = '2600001'", chart::kCashBasisMessage},
      {"cmdXrayMore", "UPDATE PATIENT_DATA..tbPatient2 SET Okeyxray = 0 WHERE IdNum = '2600001'",
       "UPDATE PATIENT_DATA..tbPatient2 SET Okeyxray = 1 WHERE IdNum = '2600001'", chart::kCashBasisMessage},
      {"cmdUltraMore", "UPDATE PATIENT_DATA..tbPatient2 SET Okeyultra = 0 WHERE IdNum = '2600001'",
       "UPDATE PATIENT_DATA..tbPatient2 SET Okeyultra = 1 WHERE IdNum = '2600001'", kUltrasoundCashBasisMessage},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.button) + ": " + k.set);
    c.execute(QLatin1String(k.set));
    s.nurse.messages.clear();
    s.button(k.button)->click();
    EXPECT_EQ(s.nurse.messages.prompts(), QStringList{k.message});
    EXPECT_FALSE(s.buttons->form().isVisible());
    c.execute(QLatin1String(k.undo));
  }
  // Open again: each button opens the grid for its department.
  const struct {
    const char* button;
    const char* dept;
    const char* title;
  } opens[] = {{"cmdLabMore", "LB", "Laboratory Request Entry"},
               {"cmdUltraMore", "US", "Ultrasound Request Entry"},
               {"cmdXrayMore", "XR", "Xray Request Entry"}};
  for (const auto& o : opens) {
    SCOPED_TRACE(o.button);
    s.nurse.messages.clear();
    s.button(o.button)->click();
    EXPECT_TRUE(s.nurse.messages.shown().empty());
    EXPECT_EQ(s.buttons->form().windowTitle(), QLatin1String(o.title));
    EXPECT_EQ(s.inGrid<QLineEdit>("txtDept")->text(), QLatin1String(o.dept));
    s.inGrid<QPushButton>("cmdOption_1")->click();
    EXPECT_FALSE(s.buttons->form().isVisible());
  }
}

TEST(RequestGridScreen, ALaboratoryProfileFromTheGridIsSavedAndPending) {
  GridScreen s;
  s.button("cmdLabMore")->click();
  forms::frmNurseActivityRequest& form = s.buttons->form();
  ASSERT_TRUE(form.isVisible());
  auto* box = s.inGrid<QLineEdit>("txtEntry");
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(s.inGrid<QLabel>("lblMessage")->text(),
            QStringLiteral("Type the Examination Code or first few Letter(s) of the Examination name then press the <Enter> Key."));
  QTest::keyClicks(box, QStringLiteral("p'1"));
  EXPECT_EQ(box->text(), QStringLiteral("P1"));
  s.details.answer(QStringLiteral("N"), QStringLiteral("FASTING"));
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_TRUE(s.nurse.messages.shown().empty()) << s.nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
  // The quantity of one is locked: the box stands on STAT.
  EXPECT_EQ(s.buttons->entry().lines().grid().Col(), rqcol::Stat);
  EXPECT_TRUE(box->isVisible());
  // Pasted remarks lose their apostrophes too.
  QTest::keyClick(box, Qt::Key_Return);
  QApplication::clipboard()->setText(QStringLiteral("PT'S OWN"));
  box->clear();
  box->paste();
  EXPECT_EQ(box->text(), QStringLiteral("PTS OWN"));
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(s.buttons->entry().lines().grid().TextMatrix(1, rqcol::Remarks), QStringLiteral("PTS OWN"));

  s.inGrid<QPushButton>("cmdOption_0")->click();
  EXPECT_FALSE(form.isVisible());
  const std::vector<Order> rows = s.ordering.sendRequests().orders().rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].code, QStringLiteral("P1"));
  EXPECT_EQ(rows[0].amount, vb::Money::fromInt(1100));
  EXPECT_EQ(s.buttons->profiles().rows().size(), 2u);

  // Nothing was written until the screen's Save.
  sql::Connection& c = s.fixture.db.conn();
  EXPECT_EQ(orderingtest::countOf(c, QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseLogBook")), 0);
  s.approval.answer(QStringLiteral("NURSE"));
  s.final.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
  EXPECT_EQ(orderingtest::countOf(c, QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseLogBook WHERE ItemID = 'P1'"
                                                    " AND COALESCE(RecordStatus, '') = ''")),
            1);
  EXPECT_EQ(s.ordering.tracking().grid(track::Pending).TextMatrix(1, track::CODE).trimmed(), QStringLiteral("P1"));
  // The profile just sent still bars its exams on their own: one is
  // refused when the grid opens again after the Save.
  s.button("cmdLabMore")->click();
  EXPECT_EQ(s.buttons->profiles().rows().size(), 2u);
  s.nurse.messages.clear();
  QTest::keyClicks(box, QStringLiteral("L2"));
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(s.nurse.messages.prompts(),
            QStringList{QStringLiteral("This Exam FASTING BLOOD SUGAR is included in this Profile(SUGAR AND LIPIDS)")});
  EXPECT_TRUE(s.buttons->entry().lines().grid().TextMatrix(1, rqcol::Code).isEmpty());
  s.nurse.messages.answer(vb::vbYes);  // the refused code still in the box may go
  s.inGrid<QPushButton>("cmdOption_1")->click();
  // The screen opened again (here on the same stay) keeps nothing of them.
  s.final.Form_Load({QStringLiteral("H1"), QStringLiteral("2600001"), QStringLiteral("I")});
  s.button("cmdLabMore")->click();
  EXPECT_TRUE(s.buttons->profiles().empty());
  s.inGrid<QPushButton>("cmdOption_1")->click();
}

TEST(RequestGridScreen, AProfileDeletedFromTheOrdersUnsentNoLongerBarsItsExams) {
  GridScreen s;
  s.button("cmdLabMore")->click();
  auto* box = s.inGrid<QLineEdit>("txtEntry");
  QTest::keyClicks(box, QStringLiteral("P1"));
  s.details.answer();
  QTest::keyClick(box, Qt::Key_Return);
  s.inGrid<QPushButton>("cmdOption_0")->click();
  ASSERT_EQ(s.ordering.sendRequests().orders().rows().size(), 1u);
  // The nurse changes her mind before saving: the profile's row goes.
  s.ordering.sendRequests().orders().model().setRow(1);
  s.final.findChild<QPushButton*>(QStringLiteral("cmdDelete"))->click();
  ASSERT_TRUE(s.ordering.sendRequests().orders().empty());
  s.button("cmdLabMore")->click();
  EXPECT_TRUE(s.buttons->profiles().empty());
  s.nurse.messages.clear();
  QTest::keyClicks(box, QStringLiteral("L2"));
  s.details.answer();
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_TRUE(s.nurse.messages.shown().empty()) << s.nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(s.buttons->entry().lines().grid().TextMatrix(1, rqcol::Code), QStringLiteral("L2"));
  s.nurse.messages.answer(vb::vbYes);  // the line typed may go
  s.inGrid<QPushButton>("cmdOption_1")->click();
}

// A code typed over a line's: Enter, or Accept with the box still open,
// takes it as the line's exam (its details asked, its price read); left any
// other way (a key, a click, Tab, Escape) the box shows the line's own exam
// again, and the lines accepted and saved are the exams their descriptions
// and prices were read for.
TEST(RequestGridScreen, ACodeTypedOverALineIsTakenByEnterOrAcceptOrElsePutBack) {
  using testsupport::CellOutcome;
  using testsupport::CellWay;
  for (const auto& k : testsupport::cellWays()) {
    if (k.throughDepartment()) continue;  // the grid is one department's
    SCOPED_TRACE(k.name);
    GridScreen s;
    s.button("cmdLabMore")->click();
    auto* box = s.inGrid<QLineEdit>("txtEntry");
    auto* grid = s.inGrid<QTableView>("mshflexEntry");
    for (const char* code : {"L1", "L4"}) {
      QTest::keyClicks(box, QLatin1String(code));
      s.details.answer();
      QTest::keyClick(box, Qt::Key_Return);
      while (s.buttons->entry().lines().grid().Col() != rqcol::Code) QTest::keyClick(box, Qt::Key_Return);
    }
    // L8's details, scripted before they are asked.
    if (k.outcome == CellOutcome::Taken) s.details.answer();
    // The click on another line lands on its code: the grid has no department.
    ASSERT_NO_FATAL_FAILURE(testsupport::retypeAndLeave(k, box, grid, {1, 0, rqcol::Code}, rqcol::Code, "L8", "L4"));
    if (k.outcome == CellOutcome::PutBack && box->isVisible()) {
      EXPECT_NE(box->text(), QStringLiteral("L8")) << "the box shows the line it stands on";
    }
    s.inGrid<QPushButton>("cmdOption_0")->click();
    s.approval.answer(QStringLiteral("NURSE"));
    s.final.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    QStringList saved;
    for (const sql::Record& r : s.fixture.db.conn().query(
             QStringLiteral("SELECT ItemID, Description, Amount FROM STATION..tbNurseLogBook ORDER BY LogID")))
      saved << r.text(QStringLiteral("ItemID")) + "|" + r.text(QStringLiteral("Description")) + "|" +
                   vb::Format(r.money(QStringLiteral("Amount")), QStringLiteral("0.00"));
    if (k.outcome == CellOutcome::Taken)
      EXPECT_EQ(saved, (QStringList{"L1|CBC WITH PLATELET COUNT|450.00", "L8|HBA1C|950.00"}));
    else
      EXPECT_EQ(saved, (QStringList{"L1|CBC WITH PLATELET COUNT|450.00", "L4|LIPID PROFILE|1000.00"}));
  }
}

// The box put away without Enter (Escape, or Tab out and Shift+Tab back),
// then Enter on the grid: the cell opens with its own value, and the line
// keeps its remarks to the order accepted.
TEST(RequestGridScreen, EnterOnTheGridAfterTheBoxWasPutAwayKeepsTheCell) {
  const struct {
    const char* name;
    std::function<void(QLineEdit*, QTableView*)> putAway;
  } ways[] = {
      {"Escape", [](QLineEdit* box, QTableView*) { QTest::keyClick(box, Qt::Key_Escape); }},
      {"Tab out, Shift+Tab back",
       [](QLineEdit* box, QTableView* grid) {
         QTest::keyClick(box, Qt::Key_Tab);
         grid->setFocus();
       }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.name);
    GridScreen s;
    s.button("cmdLabMore")->click();
    auto* box = s.inGrid<QLineEdit>("txtEntry");
    auto* grid = s.inGrid<QTableView>("mshflexEntry");
    QTest::keyClicks(box, QStringLiteral("L1"));
    s.details.answer(QStringLiteral("N"), QStringLiteral("FASTING"));
    QTest::keyClick(box, Qt::Key_Return);
    const auto& lines = s.buttons->entry().lines().grid();
    ASSERT_EQ(lines.TextMatrix(1, rqcol::Remarks), QStringLiteral("FASTING"));
    screendriver::clickCell(grid, 0, rqcol::Remarks);
    w.putAway(box, grid);
    ASSERT_FALSE(box->isVisible());
    s.nurse.messages.clear();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(s.nurse.messages.shown().empty()) << s.nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines.TextMatrix(1, rqcol::Remarks), QStringLiteral("FASTING"));
    s.inGrid<QPushButton>("cmdOption_0")->click();
    const auto rows = s.ordering.sendRequests().orders().rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].remarks, QStringLiteral("FASTING"));
  }
}

// The grid's ways out (Close, Esc on the grid with no box open, the close
// box), with nothing typed, a line typed and not accepted, and a code typed
// in the box without Enter: nothing typed closes without a word; typed work
// asks the one question, No keeps the grid and the typing, Yes closes and
// hands the orders nothing. Esc in the box is the box's own: it puts the
// cell back and closes the box, never the grid.
TEST(RequestGridScreen, EachWayOutAsksBeforeTypedLinesGoAndNoKeepsThem) {
  enum class Work { Nothing, Line, InTheBox };
  const struct {
    const char* name;
    Work work;
  } works[] = {{"nothing typed", Work::Nothing}, {"a line typed", Work::Line}, {"a code typed in the box", Work::InTheBox}};
  for (const auto& w : works) {
    for (const testsupport::LeavingCase& c : testsupport::leavingCases()) {
      // Without work the answer is never asked for: one row per way.
      if (w.work == Work::Nothing && c.answer == vb::vbYes) continue;
      // Esc in the box puts its typing back: the work goes before any question.
      if (w.work == Work::InTheBox && c.by == testsupport::LeaveBy::Esc) continue;
      SCOPED_TRACE(std::string(w.name) + ", " + c.name);
      GridScreen s;
      s.button("cmdLabMore")->click();
      forms::frmNurseActivityRequest& form = s.buttons->form();
      auto* box = s.inGrid<QLineEdit>("txtEntry");
      auto* grid = s.inGrid<QTableView>("mshflexEntry");
      const requests::RequestGrid& lines = s.buttons->entry().lines().grid();
      ASSERT_TRUE(box->isVisible());
      if (w.work != Work::Nothing) QTest::keyClicks(box, QStringLiteral("L1"));
      if (w.work == Work::Line) {
        s.details.answer();
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_EQ(lines.TextMatrix(1, rqcol::Code), QStringLiteral("L1"));
      }
      s.nurse.messages.clear();
      if (w.work != Work::InTheBox) {
        // Esc in the open box closes it; the grid stays and nothing is asked.
        QTest::keyClick(box, Qt::Key_Escape);
        ASSERT_TRUE(form.isVisible()) << "Esc in the box closed the grid";
        EXPECT_FALSE(box->isVisible());
        EXPECT_TRUE(s.nurse.messages.shown().empty());
      }
      if (c.by == testsupport::LeaveBy::Esc) {
        // With no box open, Esc on the grid is the Close button's.
        const bool asks = w.work == Work::Line;
        if (asks) s.nurse.messages.answer(c.answer);
        QTest::keyClick(grid, Qt::Key_Escape);
        EXPECT_EQ(s.nurse.messages.prompts(), asks ? QStringList{ui::exitQuestion()} : QStringList{});
        EXPECT_TRUE(s.nurse.messages.allAnswersUsed());
        EXPECT_EQ(form.isVisible(), asks && c.answer == vb::vbNo);
      } else if (w.work != Work::Nothing) {
        testsupport::expectLeaving(&form, "cmdOption_1", c, s.nurse.messages, ui::LeavingQuestion{});
      } else {
        if (c.by == testsupport::LeaveBy::ExitButton) QTest::mouseClick(s.inGrid<QPushButton>("cmdOption_1"), Qt::LeftButton);
        if (c.by == testsupport::LeaveBy::CloseBox) form.close();
        EXPECT_TRUE(s.nurse.messages.shown().empty()) << s.nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(form.isVisible());
      }
      if (form.isVisible()) {
        // No keeps the work: the line, or the code still in the box.
        if (w.work == Work::Line) {
          EXPECT_EQ(lines.TextMatrix(1, rqcol::Code), QStringLiteral("L1"));
        }
        if (w.work == Work::InTheBox) {
          ASSERT_TRUE(box->isVisible());
          EXPECT_EQ(box->text(), QStringLiteral("L1"));
          s.details.answer();
        }
        // Accepted after all (the box settled as Enter settles it), the work is the order.
        s.inGrid<QPushButton>("cmdOption_0")->click();
        EXPECT_FALSE(form.isVisible());
        ASSERT_EQ(s.ordering.sendRequests().orders().rows().size(), 1u);
        EXPECT_EQ(s.ordering.sendRequests().orders().rows()[0].code, QStringLiteral("L1"));
      } else {
        EXPECT_TRUE(s.ordering.sendRequests().orders().empty()) << "a line not accepted is no order";
      }
    }
  }
}
