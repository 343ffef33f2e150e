// The windows a key opens on the clinical screen, with the nurse typing on
// before they show: every key is handed to the screen's window and queued
// before the first is read, as the window system does when she types fast.
// The request grid, Remarks Entry, a department's list, the discharge order
// and the ward entries each take the keys typed after the one that opened
// them, in order, and the lists behind them none; once they close, the keys
// go where the nurse was.
#include "orderingscreenfixture.h"

#include "clinical/chart/forms/frmhbps.h"
#include "clinical/ordering/forms/examlistview.h"
#include "clinical/ordering/forms/frmnurseactivityrequest.h"
#include "clinical/ordering/forms/orderingscreens.h"
#include "clinical/ordering/forms/requestgridbuttons.h"
#include "clinical/screen/clinicalscreens.h"
#include "components/clscodesearch.h"
#include "core/forms/pickers.h"
#include "receivables/forms/frmwardentry.h"
#include "receivables/forms/receivablescreens.h"
#include "platform/ui/buttonkeys.h"
#include "support/clocks.h"
#include "support/screendriving.h"
#include "support/typeahead.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ordering;
using testsupport::typeAhead;

namespace {

void addDeptListRows(sql::Connection& c) {
  c.execute(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoCTExam (CTExamID, CTExam, RateA, RateC, RateF, Status) VALUES"
                     " ('C1', 'CT BRAIN PLAIN', 4500, 5000, 4000, 'A'), ('C2', 'CT CHEST', 6500, 7000, 6000, 'A')"));
}

// Every key read and every step it started run to its end. A window the
// keys never reached would wait for ever: after a while every window and
// list over the screen is closed, so the test fails instead of hanging.
void settleKeys(QWidget& screen, const std::function<bool()>& done) {
  bool givenUp = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, &screen, [&] {
    givenUp = true;
    for (QWidget* list : screen.findChildren<QWidget*>(QStringLiteral("frmCodePicker"))) list->hide();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog != &screen && dialog->isVisible()) dialog->done(QDialog::Rejected);
    for (QDialog* dialog : screen.findChildren<QDialog*>())
      if (dialog->isVisible()) dialog->done(QDialog::Rejected);
  });
  watchdog.start(3000);
  EXPECT_TRUE(QTest::qWaitFor([&] { return done() || givenUp; }, 10000));
  EXPECT_FALSE(givenUp) << "a window the keys were typed for was still waiting for them";
  for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
}

void showActive(QWidget& screen) {
  screen.show();
  screen.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
}

// The clinical screen on show and active, its code lists the real ones (a
// panel of the window they are asked from); Remarks Entry the real one
// unless the test scripts the details.
struct TypedScreen {
  orderingtest::OrderingDb fixture;
  orderingtest::Station nurse{fixture.db.info()};
  orderingtest::ScriptedDetails details;
  charttest::ScriptedApproval approval;
  core::DialogPickList lists;
  clinicalscreen::frmFinal final{nurse.app};
  forms::OrderingScreens ordering{nurse.app};

  // A button's letter presses it as it does in the program.
  ui::ButtonKeys buttonKeys;

  enum class Details { Remarks, Scripted };
  explicit TypedScreen(Details asked, const QDateTime& now = testsupport::kWeekdayMorning) {
    // The laboratory's STAT default goes by the hour: these keys are typed
    // on a weekday morning, whenever the suite runs.
    nurse.conn().setClock(testsupport::clockFrom(now));
    qApp->installEventFilter(&buttonKeys);
    addDeptListRows(fixture.db.conn());
    nurse.app.CodeSearch = std::make_unique<Tamsul::clsCodeSearch>();
    nurse.app.CodeSearch->setConnection(&nurse.conn());
    nurse.app.CodeSearch->setPicker(&lists);
    orderingtest::attachOrdering(ordering, final, approval, details);
    if (asked == Details::Remarks) ordering.setDetailsAsker(nullptr);
    final.Form_Load({QStringLiteral("H1"), QStringLiteral("2600001"), QStringLiteral("I")});
    final.Timer1_Timer();
    showActive(final);
  }

  forms::ExamListView* view(const char* name) { return final.findChild<forms::ExamListView*>(QLatin1String(name)); }
  static int lineOf(const QListWidget* view, const QString& ending) {
    for (int i = 0; i < view->count(); ++i)
      if (view->item(i)->text().trimmed().endsWith(ending)) return i;
    return -1;
  }
  // The line the nurse stands on, with the focus on its list.
  void standOn(forms::ExamListView* list, const char* code) {
    list->setFocus();
    list->setCurrentRow(lineOf(list, QLatin1String(code)));
  }
  void settle(const std::function<bool()>& done) { settleKeys(final, done); }
  std::vector<Order> orders() { return ordering.sendRequests().orders().rows(); }
};

// The clinical screen as the program puts it together, its ward entries
// opened as the program opens them, on show and active for a stay.
struct WholeScreen {
  charttest::ChartDb d;
  orderingtest::Station nurse{d.db.info()};
  receivables::forms::ReceivableScreens ward{nurse.app};
  clinicalscreen::ClinicalScreens screens{nurse.app};
  clinicalscreen::frmFinal& screen;

  explicit WholeScreen(const chart::ClinicalOpening& opening)
      : screen((screens.setWardEntryOpeners(ward.wardEntryOver(true), ward.wardEntryOver(false)), screens.clinicalScreen())) {
    screen.Form_Load(opening);
    screen.Timer1_Timer();
    showActive(screen);
  }
};

}  // namespace

// Alt+B, "C" and Enter at once: the grid opens with its code cell open, the
// "C" goes into it, and Enter looks it up there: the laboratory exams' list
// opens on "C" as a panel of the screen's window. The laboratory list behind
// the grid takes none of them. Esc, Esc and Esc then close the list, put
// the cell back and close the grid, each key where it was typed, and the
// Down typed after them moves the laboratory list the nurse stood on.
TEST(KeysAhead, TheRequestGridTakesTheCodeAndEnterTypedAfterItsKey) {
  TypedScreen s(TypedScreen::Details::Scripted);
  forms::ExamListView* lab = s.view("lstListLaboratory");
  s.standOn(lab, "L2");
  const int labLine = lab->currentRow();
  auto* buttons = s.final.findChild<forms::RequestGridButtons*>();
  ASSERT_NE(buttons, nullptr);
  forms::frmNurseActivityRequest& grid = buttons->form();

  struct Seen {
    bool gridInWindow = false, listInWindow = false;
    int row = -1, col = -1;
    QString search;
    int labLine = -1;
  };
  std::optional<Seen> seen;
  typeAhead(s.final, {{Qt::Key_B, Qt::AltModifier}, "C\r"});
  QTimer::singleShot(0, &s.final, [&] {
    Seen now;
    now.gridInWindow = grid.isVisible() && grid.window() == &s.final;
    const requests::RequestGrid& g = buttons->entry().lines().grid();
    now.row = g.Row();
    now.col = g.Col();
    for (QWidget* list : s.final.findChildren<QWidget*>(QStringLiteral("frmCodePicker")))
      if (list->isVisible()) {
        now.listInWindow = list->window() == &s.final;
        now.search = testsupport::child<QLineEdit>(list, "txtSearch")->text();
      }
    now.labLine = lab->currentRow();
    seen = now;
    typeAhead(s.final, {"\x1b\x1b\x1b", Qt::Key_Down});
  });
  s.settle([&] { return seen && !grid.isVisible(); });

  ASSERT_TRUE(seen);
  EXPECT_TRUE(seen->gridInWindow);
  EXPECT_EQ(seen->row, 1);
  EXPECT_EQ(seen->col, rqcol::Code);
  EXPECT_TRUE(seen->listInWindow);
  EXPECT_EQ(seen->search, QStringLiteral("C")) << "the list opens on the code typed, from the grid's code cell";
  EXPECT_FALSE(grid.isVisible()) << "the last Esc closed the grid";
  EXPECT_EQ(seen->labLine, labLine) << "the list behind the grid did not move";
  EXPECT_EQ(lab->currentRow(), labLine + 1) << "the key typed after the grid closed is the list's";
  EXPECT_TRUE(s.orders().empty());
  EXPECT_TRUE(s.nurse.messages.shown().empty()) << s.nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(s.details.asked.empty());
}

// A tick's Space, then the remarks and Alt+E for Enter, typed at once:
// Remarks Entry takes the first key of its first line and every key after
// it, and its Enter puts the exam on the orders with them; the Down typed
// after it moves the list the exam was ticked on.
TEST(KeysAhead, RemarksEntryTakesTheFirstKeyOfItsFirstLine) {
  TypedScreen s(TypedScreen::Details::Remarks);
  forms::ExamListView* lab = s.view("lstListLaboratory");
  s.standOn(lab, "L2");
  const int line = lab->currentRow();
  typeAhead(s.final, {Qt::Key_Space, "NPO", {Qt::Key_E, Qt::AltModifier}, Qt::Key_Down});
  s.settle([&] { return !s.orders().empty() && lab->currentRow() != line; });

  const std::vector<Order> rows = s.orders();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].code.trimmed(), QStringLiteral("L2"));
  EXPECT_EQ(rows[0].remarks, QStringLiteral("NPO"));
  EXPECT_FALSE(s.final.findChild<QDialog*>(QStringLiteral("frmRemarks"))->isVisible());
  EXPECT_EQ(lab->currentRow(), line + 1);
  EXPECT_TRUE(s.nurse.messages.shown().empty()) << s.nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
}

// In the request grid, a code looked up, its exam picked, Remarks Entry
// filled and closed by Alt+E and the Enter after it, typed at once: the
// Enter is the grid's, on the line the exam went to, never the code cell's
// again (a list opened on the code typed) as it was while Remarks Entry was
// waited for in an event loop of its own, which took the Enter as it closed.
TEST(KeysAhead, TheGridTakesTheEnterTypedAfterRemarksEntryCloses) {
  TypedScreen s(TypedScreen::Details::Remarks);
  auto* buttons = s.final.findChild<forms::RequestGridButtons*>();
  ASSERT_NE(buttons, nullptr);
  forms::frmNurseActivityRequest& grid = buttons->form();
  const requests::RequestGrid& g = buttons->entry().lines().grid();
  struct Seen {
    bool listShown = false, remarksShown = false;
    QString code, remarks;
    int row = -1, col = -1;
    QStringList said;
  };
  std::optional<Seen> seen;
  typeAhead(s.final, {{Qt::Key_B, Qt::AltModifier}, "C\r\rNPO", {Qt::Key_E, Qt::AltModifier}, "\r"});
  // Once every key typed has been read (the grid waits in its own loop).
  QTimer::singleShot(0, &s.final, [&] {
    Seen now;
    for (QWidget* w : QApplication::allWidgets()) {
      if (!w->isVisible()) continue;
      now.listShown = now.listShown || w->objectName() == QLatin1String("frmCodePicker");
      now.remarksShown = now.remarksShown || w->objectName() == QLatin1String("frmRemarks");
    }
    now.code = g.TextMatrix(1, rqcol::Code).trimmed();
    now.remarks = g.TextMatrix(1, rqcol::Remarks);
    now.row = g.Row();
    now.col = g.Col();
    now.said = s.nurse.messages.prompts();
    seen = now;
    // Esc leaves the remarks cell, then the grid, which asks first.
    s.nurse.messages.answer(vb::vbYes);
    typeAhead(s.final, {"\x1b\x1b"});
  });
  s.settle([&] { return seen && !grid.isVisible(); });

  ASSERT_TRUE(seen);
  EXPECT_FALSE(seen->listShown) << "the Enter after Remarks Entry opened the code's list again";
  EXPECT_FALSE(seen->remarksShown);
  EXPECT_FALSE(seen->code.isEmpty());
  EXPECT_NE(seen->code, QStringLiteral("C")) << "the line holds the exam picked";
  EXPECT_EQ(seen->remarks, QStringLiteral("NPO"));
  EXPECT_EQ(seen->row, 1);
  EXPECT_EQ(seen->col, rqcol::Remarks) << "the Enter settled the line's STAT cell, where Remarks Entry left the cursor";
  EXPECT_EQ(seen->said, QStringList());
}

// A department's Space on the others list, then Down and Space on its list
// and Esc, typed at once: the department's list opens and takes them (its
// second exam ordered), and Esc leaves it as Close does, the department's
// line unticked. The others list behind takes none of them, and the Down
// typed after Esc.
TEST(KeysAhead, ADepartmentsListTakesTheKeysTypedAfterItsTick) {
  TypedScreen s(TypedScreen::Details::Scripted);
  s.details.answer();
  forms::ExamListView* others = s.view("lstListOthers");
  s.standOn(others, "CT");
  const int ctLine = others->currentRow();
  typeAhead(s.final, {Qt::Key_Space, Qt::Key_Down, Qt::Key_Space});
  auto* list = s.final.findChild<QDialog*>(QStringLiteral("frmCTfile"));
  bool listInWindow = false;
  QTimer::singleShot(0, &s.final, [&] {
    list = s.final.findChild<QDialog*>(QStringLiteral("frmCTfile"));
    listInWindow = list && list->isVisible() && list->window() == &s.final && others->currentRow() == ctLine;
    typeAhead(s.final, {"\x1b", Qt::Key_Down});
  });
  s.settle([&] { return list && !list->isVisible() && others->currentRow() != ctLine; });

  EXPECT_TRUE(listInWindow);
  const std::vector<Order> rows = s.orders();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].dept, QStringLiteral("CT"));
  EXPECT_EQ(rows[0].code.trimmed(), QStringLiteral("C2")) << "Down moved the department's list, not the one behind";
  EXPECT_EQ(others->currentRow(), ctLine + 1);
  EXPECT_EQ(others->item(ctLine)->checkState(), Qt::Unchecked) << "Esc left the list as Close does";
  EXPECT_TRUE(s.nurse.messages.shown().empty()) << s.nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
}

// A function key, then a text, typed at once: the screen the key opens
// stands over the clinical screen with the focus in its first box, which
// takes every key typed after the function key; Esc closes it, the focus
// back where the nurse had it. F9 the discharge order (its final
// diagnosis), F6 and F7 the pharmacy and central supply entries (the
// patient's name).
TEST(KeysAhead, TheScreensAFunctionKeyOpensTakeWhatIsTypedAfterIt) {
  WholeScreen w({QStringLiteral("H2"), QStringLiteral("2600101B"), QStringLiteral("O")});
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  const struct {
    const char* what;
    Qt::Key key;
    QDialog* opened;
    const char* box;
  } cases[] = {{"F9, the discharge order", Qt::Key_F9, &w.screens.dischargeOrder(), "txtMedDiagnosis"},
               {"F6, the pharmacy", Qt::Key_F6, &w.ward.pharmacyEntry(), "txtPname"},
               {"F7, the central supply", Qt::Key_F7, &w.ward.supplyEntry(), "txtPname"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<QString> typed;
    bool inWindow = false;
    typeAhead(w.screen, {c.key, "DELA"});
    QTimer::singleShot(0, &w.screen, [&] {
      inWindow = c.opened->isVisible() && c.opened->window() == &w.screen;
      QWidget* box = testsupport::child<QWidget>(c.opened, c.box);
      if (auto* line = qobject_cast<QLineEdit*>(box)) typed = line->text();
      if (auto* text = qobject_cast<QPlainTextEdit*>(box)) typed = text->toPlainText();
      typeAhead(w.screen, {"\x1b"});
    });
    settleKeys(w.screen, [&] { return typed && !c.opened->isVisible(); });
    EXPECT_TRUE(inWindow);
    EXPECT_EQ(typed, QStringLiteral("DELA"));
    EXPECT_FALSE(c.opened->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), focused);
  }
  EXPECT_TRUE(w.nurse.messages.shown().empty()) << w.nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
}

// The department's list with Remarks Entry over it, the screen minimized and
// restored between the remarks' keys: both wait as the nurse left them, the
// keys typed after restoring are Remarks Entry's, and its Enter puts the
// exam on the orders with every remark typed.
TEST(KeysAhead, AMinimizedScreenKeepsTheDepartmentsListAndRemarksEntryOverIt) {
  TypedScreen s(TypedScreen::Details::Remarks);
  forms::ExamListView* others = s.view("lstListOthers");
  s.standOn(others, "CT");
  const int ctLine = others->currentRow();
  struct Seen {
    bool openWhileMinimized = false, openRestored = false;
  };
  std::optional<Seen> seen;
  QPointer<QDialog> list, remarks;
  typeAhead(s.final, {Qt::Key_Space, Qt::Key_Down, Qt::Key_Space, "NP"});
  QTimer::singleShot(0, &s.final, [&] {
    list = s.final.findChild<QDialog*>(QStringLiteral("frmCTfile"));
    remarks = s.final.findChild<QDialog*>(QStringLiteral("frmRemarks"));
    const auto bothOpen = [&] {
      return list && remarks && list->isVisible() && remarks->isVisible() && list->window() == &s.final && remarks->window() == &s.final;
    };
    Seen now;
    s.final.showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.final.isMinimized(); }));
    for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
    now.openWhileMinimized = bothOpen();
    s.final.showNormal();
    showActive(s.final);
    for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
    now.openRestored = bothOpen();
    seen = now;
    typeAhead(s.final, {"O", {Qt::Key_E, Qt::AltModifier}, "\x1b", Qt::Key_Down});
  });
  s.settle([&] { return seen && list && !list->isVisible() && others->currentRow() != ctLine; });

  ASSERT_TRUE(seen);
  EXPECT_TRUE(seen->openWhileMinimized);
  EXPECT_TRUE(seen->openRestored);
  const std::vector<Order> rows = s.orders();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].dept, QStringLiteral("CT"));
  EXPECT_EQ(rows[0].code.trimmed(), QStringLiteral("C2"));
  EXPECT_EQ(rows[0].remarks, QStringLiteral("NPO")) << "the keys typed after restoring were Remarks Entry's";
  EXPECT_EQ(others->currentRow(), ctLine + 1);
  EXPECT_TRUE(s.nurse.messages.shown().empty()) << s.nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
}

