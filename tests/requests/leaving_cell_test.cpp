// Leaving a cell of the request lines on both request screens, offscreen: a
// code retyped and left without Enter is never posted beside the old code's
// description and price; the line numbers take neither the cursor nor an
// editor; Page Up and Page Down in a cell move one line; Shift+Tab never
// lands in the entry grid lying covered under the lines; Enter on a quantity
// typed into that entry grid runs its Enter step as well.
#include "platform/ui/entrygrid.h"
#include "platform/ui/exitquestion.h"
#include "platform/vb/runtime.h"
#include "requests/forms/frmoutrequest.h"
#include "requests/forms/frmrequest.h"
#include "requests/forms/requestscreens.h"
#include "requests/inputgridbase.h"
#include "nursefixture.h"
#include "screendriver.h"
#include "screenfixture.h"
#include "support/cellways.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace screentest;
namespace col = requests::col;

namespace {

struct LinesDesk : Desk {
  requests::forms::RequestScreens screens{app};

  LinesDesk() {
    entrytest::addExam(db, QStringLiteral("E003"), QStringLiteral("ERCP"), QStringLiteral("EY"), {800, 800, 800, 800, 800, 800, 800, 800});
  }

  // The charge entry on the out-patient visit, or the in-patient screen on the admission.
  void open(bool inPatient, const std::function<void(QWidget*)>& step) {
    onModal(QString::fromLatin1(inPatient ? "frmRequest" : "frmOutRequest"), [step](QWidget* w) {
      QApplication::processEvents();
      step(w);
    });
    if (inPatient) {
      lookup::InPatientRequestOpening opening;
      opening.PatIdNum = QStringLiteral("2600007");
      screens.inPatientRequestOpener()(opening);
    } else {
      core::OutRequestOpening opening;
      opening.IdNumber = QStringLiteral("2600007B");
      screens.outRequest().openNormal(opening);
    }
  }
  requests::RequestGrid& lines(bool inPatient) {
    return inPatient ? screens.inRequest().lines() : screens.outRequest().lines();
  }
  // What was charged: the bill's lines, and the nurse's log-book lines with
  // the description each was posted under.
  QStringList billed() {
    return rows(QStringLiteral("SELECT ItemID, Amount FROM BILLING..tbBillDetail ORDER BY BillID"), {"ItemID", "#Amount"});
  }
  // Closes the screen, answering Yes when it asks about typed lines.
  void close(bool inPatient, QWidget* w) {
    if (lines(inPatient).hasTypedLines()) messages.answer(vb::vbYes);
    w->close();
  }
  QStringList logged() {
    return rows(QStringLiteral("SELECT ItemID, Description, Amount FROM STATION..tbNurseLogBook ORDER BY LogID"),
                {"ItemID", "Description", "#Amount"});
  }
};

QTableView* linesOf(QWidget* w) { return child<QTableView>(w, "grdPackage"); }

const QString kNoCodeOnLine2Xr = QStringLiteral("Line 2 (XR) has no item code. Please enter its code, or remove the line with F3, before saving.");

}  // namespace

// Line 2 is E001; its code is clicked, E003 typed over it, and the cell left
// by each way out before Save. Enter, or Save over the open cell, takes E003
// with its own description and price; any other way leaves the line E001
// with E001's; a new department takes the line's item off, and the save
// names the line it would otherwise drop.
TEST(LeavingACell, ACodeRetypedIsPostedAtItsOwnPriceOrNotAtAll) {
  using testsupport::CellOutcome;
  for (const bool inPatient : {false, true}) {
    // Rate B at the visit without an account, rate C in room class C.
    const QString e002 = inPatient ? "2600" : "2800", e001 = inPatient ? "4000" : "4500";
    for (const auto& k : testsupport::cellWays()) {
      SCOPED_TRACE(std::string(inPatient ? "in-patient request, " : "charge entry, ") + k.name);
      LinesDesk d;
      d.open(inPatient, [&](QWidget* w) {
        typeExamLine(w, d, QStringLiteral("E002"), "1");
        typeExamLine(w, d, QStringLiteral("E001"), "1");
        ASSERT_NO_FATAL_FAILURE(testsupport::retypeAndLeave(k, child<QLineEdit>(w, "txtEntry"), linesOf(w), {1, 0, col::Department},
                                                            col::Code, "E003", "E001"));
        QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
        if (k.outcome == CellOutcome::ItemTakenOff) {
          EXPECT_TRUE(w->isVisible()) << "the Save went on over a line without its item";
          EXPECT_EQ(d.lines(inPatient).TextMatrix(2, col::Department), "XR");
          EXPECT_EQ(d.lines(inPatient).TextMatrix(2, col::Code), "");
        }
        if (w->isVisible()) d.close(inPatient, w);
      });
      EXPECT_EQ(d.messages.prompts().contains("Data Successfully Saved!"), k.outcome != CellOutcome::ItemTakenOff);
      switch (k.outcome) {
        case CellOutcome::Taken:
          EXPECT_EQ(d.billed(), (QStringList{"E002|" + e002, "E003|800"}));
          EXPECT_EQ(d.logged(), (QStringList{"E002|GASTROSCOPY|" + e002, "E003|ERCP|800"}));
          break;
        case CellOutcome::PutBack:
          EXPECT_EQ(d.billed(), (QStringList{"E002|" + e002, "E001|" + e001}));
          EXPECT_EQ(d.logged(), (QStringList{"E002|GASTROSCOPY|" + e002, "E001|COLONOSCOPY|" + e001}));
          break;
        case CellOutcome::ItemTakenOff:
          EXPECT_EQ(d.messages.prompts().value(0), kNoCodeOnLine2Xr);
          EXPECT_EQ(d.billed(), QStringList{});
          EXPECT_EQ(d.logged(), QStringList{});
          break;
      }
    }
  }
}

// The ways out of a cell where the line's rule decides, on both request
// screens: line 2 (E001) gets the department XR and Save over the open cell,
// or E002 (line 1's) typed over its code and Enter. The first stops the save
// naming line 2, as often as Save is pressed, and stores nothing; the second
// is said once and the line keeps E001 at its price, saved as it stands.
TEST(LeavingACell, ALineRuleWayIsSaidAndNothingIsDroppedUnsaid) {
  using testsupport::LineRuleWay;
  for (const bool inPatient : {false, true}) {
    const QString e002 = inPatient ? "2600" : "2800", e001 = inPatient ? "4000" : "4500";
    for (const auto& k : testsupport::lineRuleWays()) {
      SCOPED_TRACE(std::string(inPatient ? "in-patient request, " : "charge entry, ") + k.name);
      LinesDesk d;
      d.open(inPatient, [&](QWidget* w) {
        typeExamLine(w, d, QStringLiteral("E002"), "1");
        typeExamLine(w, d, QStringLiteral("E001"), "1");
        d.messages.clear();
        ASSERT_NO_FATAL_FAILURE(
            testsupport::takeLineRuleWay(k, child<QLineEdit>(w, "txtEntry"), linesOf(w), {1, 0, col::Department}, col::Code, "E002"));
        QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
        if (k.way == LineRuleWay::DepartmentThenSave) {
          EXPECT_EQ(d.messages.prompts(), QStringList{kNoCodeOnLine2Xr});
          EXPECT_EQ(d.lines(inPatient).TextMatrix(2, col::Department), "XR") << "the line the clerk sees";
          EXPECT_EQ(text(w, "txtGross"), QString(inPatient ? "2,600.00" : "2,800.00"));
          QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
          EXPECT_EQ(d.messages.prompts(), (QStringList{kNoCodeOnLine2Xr, kNoCodeOnLine2Xr}));
        }
        if (w->isVisible()) d.close(inPatient, w);
      });
      if (k.way == LineRuleWay::DepartmentThenSave) {
        EXPECT_EQ(d.billed(), QStringList{});
        EXPECT_EQ(d.logged(), QStringList{});
      } else {
        EXPECT_EQ(d.messages.prompts().mid(0, 2), (QStringList{"Exam already selected.", "Data Successfully Saved!"}));
        EXPECT_EQ(d.billed(), (QStringList{"E002|" + e002, "E001|" + e001}));
        EXPECT_EQ(d.logged(), (QStringList{"E002|GASTROSCOPY|" + e002, "E001|COLONOSCOPY|" + e001}));
      }
    }
  }
}

// After Escape the grid holds the focus with no editor open: what is typed
// next opens the editor on the current cell and is its first key, and Enter
// opens it too, so a clerk typing fast loses nothing.
TEST(LeavingACell, TypingOnTheLinesAfterEscapeOpensTheEditorOnTheCell) {
  for (const bool inPatient : {false, true}) {
    SCOPED_TRACE(inPatient ? "in-patient request" : "charge entry");
    LinesDesk d;
    d.open(inPatient, [&](QWidget* w) {
      requests::RequestGrid& lines = d.lines(inPatient);
      auto* entry = child<QLineEdit>(w, "txtEntry");
      typeExamLine(w, d, QStringLiteral("E002"), "1");
      ASSERT_TRUE(entry->isVisible());
      ASSERT_EQ(lines.Row(), 2);
      QTest::keyClick(entry, Qt::Key_Escape);
      ASSERT_FALSE(entry->isVisible());
      // Typed on the grid: the department, then on as usual (keys go where the focus is).
      QTest::keyClick(linesOf(w), Qt::Key_E);
      ASSERT_TRUE(entry->isVisible());
      ASSERT_TRUE(entry->hasFocus());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y);
      EXPECT_EQ(entry->text(), "EY");
      d.picker.answers.push_back(QStringLiteral("E001"));
      QTest::keyClick(entry, Qt::Key_Return);
      EXPECT_EQ(lines.TextMatrix(2, col::Code), "E001");
      // Enter on the grid opens the cell it is on, without taking anything.
      QTest::keyClick(entry, Qt::Key_Escape);
      ASSERT_FALSE(entry->isVisible());
      QTest::keyClick(linesOf(w), Qt::Key_Return);
      EXPECT_TRUE(entry->isVisible());
      EXPECT_EQ(entry->text(), "E001");
      EXPECT_EQ(lines.Col(), col::Code);
      d.close(inPatient, w);
    });
  }
}

// A code the look-up refused, then left: the line is its own exam again,
// and choosing its type prices it by that exam, not at nothing.
TEST(LeavingACell, ACodeRefusedThenLeftLeavesTheLinePricedByItsOwnExam) {
  LinesDesk d;
  d.open(false, [&](QWidget* w) {
    typeExamLine(w, d, QStringLiteral("E001"), "1");
    auto* entry = child<QLineEdit>(w, "txtEntry");
    screendriver::clickCell(linesOf(w), 0, col::Code);
    QTest::keyClicks(entry, "XXXX");
    d.picker.answers.push_back(std::nullopt);
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(d.messages.prompts().back(), "Invalid Code.");
    QTest::keyClick(entry, Qt::Key_Down);
    screendriver::clickCell(linesOf(w), 0, col::Type);
    QTest::keyClick(child<QComboBox>(w, "cboEntry")->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(d.lines(false).Col(), col::Quantity);
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(d.lines(false).TextMatrix(1, col::Price), "4,500.00");
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
    if (w->isVisible()) d.close(false, w);
  });
  EXPECT_EQ(d.billed(), QStringList{"E001|4500"});
}

// A department typed over the line's and left without Enter is not the
// line's either: the exam stays under the department it was priced for.
TEST(LeavingACell, ADepartmentRetypedAndLeftWithoutEnterGoesBackToTheLines) {
  LinesDesk d;
  d.open(false, [&](QWidget* w) {
    typeExamLine(w, d, QStringLiteral("E001"), "1");
    screendriver::clickCell(linesOf(w), 0, col::Department);
    QTest::keyClicks(child<QLineEdit>(w, "txtEntry"), "md");
    QTest::keyClick(child<QLineEdit>(w, "txtEntry"), Qt::Key_Down);
    EXPECT_EQ(d.lines(false).TextMatrix(1, col::Department), "EY");
    d.close(false, w);
  });
}

// The line numbers (column 0) are no cell: with the grid itself focused,
// Home and Left stop at Department, a click on them opens nothing, and what
// is typed next never lands there.
TEST(LeavingACell, TheLineNumbersTakeNeitherTheCursorNorAnEditor) {
  const struct {
    const char* way;
    std::function<void(QWidget*)> focusGrid;
    Qt::Key key;
  } cases[] = {
      {"a click on Particular, Home", [](QWidget* w) { screendriver::clickCell(linesOf(w), 0, col::Particular); }, Qt::Key_Home},
      {"Escape in Department, Home", [](QWidget* w) { QTest::keyClick(child<QLineEdit>(w, "txtEntry"), Qt::Key_Escape); }, Qt::Key_Home},
      {"Escape in Department, Left", [](QWidget* w) { QTest::keyClick(child<QLineEdit>(w, "txtEntry"), Qt::Key_Escape); }, Qt::Key_Left},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.way);
    LinesDesk d;
    d.open(false, [&](QWidget* w) {
      requests::RequestGrid& lines = d.lines(false);
      auto* entry = child<QLineEdit>(w, "txtEntry");
      k.focusGrid(w);
      ASSERT_FALSE(entry->isVisible());
      QTest::keyClick(linesOf(w), k.key);
      EXPECT_EQ(lines.Col(), col::Department);
      if (entry->isVisible()) QTest::keyClicks(entry, "9");
      EXPECT_TRUE(lines.TextMatrix(1, col::Header).isEmpty());
      // A click on the line number leaves the cursor where it was.
      QTest::keyClick(entry->isVisible() ? static_cast<QWidget*>(entry) : linesOf(w), Qt::Key_Escape);
      screendriver::clickCell(linesOf(w), 0, col::Header);
      EXPECT_EQ(lines.Col(), col::Department);
      EXPECT_FALSE(entry->isVisible());
      d.close(false, w);
    });
  }
}

// Page Up and Page Down in an open cell do what Up and Down do: one line,
// the same column, the editor over it; the Type editor's text stays.
TEST(LeavingACell, PageUpAndPageDownInACellMoveOneLine) {
  LinesDesk d;
  d.open(false, [&](QWidget* w) {
    requests::RequestGrid& lines = d.lines(false);
    typeExamLine(w, d, QStringLiteral("E002"), "1");
    typeExamLine(w, d, QStringLiteral("E001"), "1");
    typeExamLine(w, d, QStringLiteral("E003"), "1");
    auto* entry = child<QLineEdit>(w, "txtEntry");
    auto* type = child<QComboBox>(w, "cboEntry");
    const struct {
      const char* way;
      int row, column;
      Qt::Key key;
      int toRow;
    } moves[] = {
        {"Page Down in Quantity", 1, col::Quantity, Qt::Key_PageDown, 2},
        {"Page Up in Quantity", 4, col::Quantity, Qt::Key_PageUp, 3},
        {"Page Down in Code", 2, col::Code, Qt::Key_PageDown, 3},
        {"Page Down in Type", 1, col::Type, Qt::Key_PageDown, 2},
        {"Page Up in Type", 3, col::Type, Qt::Key_PageUp, 2},
    };
    for (const auto& m : moves) {
      SCOPED_TRACE(m.way);
      screendriver::clickCell(linesOf(w), m.row - 1, m.column);
      QWidget* editor = m.column == col::Type ? static_cast<QWidget*>(type->lineEdit()) : entry;
      ASSERT_TRUE(editor->isVisible());
      QTest::keyClick(editor, m.key);
      EXPECT_EQ(lines.Row(), m.toRow);
      EXPECT_EQ(lines.Col(), m.column);
      EXPECT_TRUE(editor->isVisible());
      for (int r = 1; r <= 3; ++r) EXPECT_EQ(lines.TextMatrix(r, col::Type), requests::kRoutine) << r;
    }
    EXPECT_EQ(lines.TextMatrix(1, col::Quantity), "1");
    d.close(false, w);
  });
}

// Esc in either editor of the lines (the text, the Type) puts its cell back
// and closes it, the screen and its lines staying; Esc with no editor open
// is the screen's, which asks before the typed lines go. F3 in either one
// takes its line out.
TEST(LeavingACell, EscInEveryEditorClosesItAndThenIsTheScreens) {
  const struct {
    const char* name;
    int column;
  } editors[] = {{"the code", col::Code}, {"the Type", col::Type}, {"the quantity", col::Quantity}};
  for (const auto& e : editors) {
    SCOPED_TRACE(e.name);
    LinesDesk d;
    d.open(false, [&](QWidget* w) {
      requests::RequestGrid& lines = d.lines(false);
      typeExamLine(w, d, QStringLiteral("E002"), "1");
      typeExamLine(w, d, QStringLiteral("E001"), "1");
      auto* type = child<QComboBox>(w, "cboEntry");
      QWidget* editor = e.column == col::Type ? static_cast<QWidget*>(type->lineEdit()) : child<QLineEdit>(w, "txtEntry");
      const QString ownType = lines.TextMatrix(2, col::Type);
      screendriver::clickCell(linesOf(w), 1, e.column);
      ASSERT_TRUE(editor->isVisible());
      QTest::keyClicks(editor, "s2");
      d.messages.clear();
      QTest::keyClick(editor, Qt::Key_Escape);
      ASSERT_TRUE(w->isVisible()) << "Esc in an editor closed the screen";
      EXPECT_FALSE(editor->isVisible()) << "Esc closes the editor";
      EXPECT_EQ(QApplication::focusWidget(), linesOf(w));
      EXPECT_TRUE(d.messages.shown().empty());
      EXPECT_EQ(lines.TextMatrix(2, col::Code), "E001");
      EXPECT_EQ(lines.TextMatrix(2, col::Quantity), "1");
      EXPECT_EQ(lines.TextMatrix(2, col::Type), ownType) << "a STAT pressed and left by Esc is not the line's";
      // No editor open: the screen's Esc, which asks; No keeps it.
      d.messages.answer(vb::vbNo);
      QTest::keyClick(linesOf(w), Qt::Key_Escape);
      EXPECT_EQ(d.messages.prompts(), QStringList{ui::exitQuestion()});
      ASSERT_TRUE(w->isVisible());
      // F3 in the editor takes line 2 out.
      screendriver::clickCell(linesOf(w), 1, e.column);
      ASSERT_TRUE(editor->isVisible());
      QTest::keyClick(editor, Qt::Key_F3);
      EXPECT_EQ(lines.TextMatrix(2, col::Code), "") << "line 2 taken out";
      EXPECT_EQ(lines.TextMatrix(1, col::Code), "E002");
      d.close(false, w);
    });
  }
}

// Shift+Tab, as Tab, leaves the lines for a field the user sees: never the
// entry grid lying covered under them.
TEST(LeavingACell, ShiftTabLeavesTheLinesForAFieldThatIsShown) {
  for (const bool inPatient : {false, true}) {
    SCOPED_TRACE(inPatient ? "in-patient request" : "charge entry");
    LinesDesk d;
    d.open(inPatient, [&](QWidget* w) {
      auto* entry = child<QLineEdit>(w, "txtEntry");
      ASSERT_TRUE(entry->isVisible());
      QTest::keyClick(entry, Qt::Key_Backtab, Qt::ShiftModifier);
      EXPECT_FALSE(entry->isVisible());
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      auto* input = child<QWidget>(w, "grdInput");
      EXPECT_FALSE(focus == input || input->isAncestorOf(focus)) << focus->objectName().toStdString();
      d.close(inPatient, w);
    });
  }
}

// Enter on a quantity typed into the entry grid is the grid's Enter as well
// as the commit: the amount of the line, and the price of an exam whose
// price is not fixed opens for typing, as Enter on the quantity does.
TEST(LeavingACell, EnterOnAQuantityTypedIntoTheEntryGridRunsItsEnterStep) {
  namespace ic = requests::inputcol;
  for (const bool inPatient : {false, true}) {
    SCOPED_TRACE(inPatient ? "in-patient request" : "charge entry");
    LinesDesk d;
    d.open(inPatient, [&](QWidget* w) {
      auto* input = child<ui::EntryGrid>(w, "grdInput");
      ui::EntryGridModel& m = input->model();
      // E002's price is not fixed (Fixrate "N").
      const std::pair<int, const char*> cells[] = {{ic::FixRate, "N"},  {ic::Dept, "EY"},      {ic::Code, "E002"},
                                                   {ic::Price, "2800"}, {ic::Quantity, "1"},    {ic::Amount, "2800"},
                                                   {ic::BaseRate, "2800"}};
      for (auto [c, t] : cells) m.SetCellText(1, c, QString::fromLatin1(t));
      ASSERT_TRUE(m.ColumnLocked(ic::Price));
      m.placeCursor(1, ic::Quantity);
      QTest::keyClicks(input, "3");
      auto* editor = input->findChild<QLineEdit*>();
      ASSERT_NE(editor, nullptr);
      QTest::keyClick(editor, Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_EQ(m.GetCellText(1, ic::Quantity), "3");
      EXPECT_EQ(m.GetCellText(1, ic::Amount), "8,400.00");
      EXPECT_FALSE(m.ColumnLocked(ic::Price)) << "the price that is not fixed may be typed";
      d.close(inPatient, w);
    });
  }
}

// Line 2 is E001 at its rate; its Department is retyped, then taken by Enter
// or by Save. A department that changes takes the code, price and amount off
// the line, which waits for a code of its new department (every Save stops
// naming it, nothing is dropped unsaid); one not on file changes nothing; the
// line's own department keeps it all. Whatever is billed is a code under the
// department it was looked up for.
TEST(LeavingACell, ADepartmentChangedUnderAPricedLineNeverKeepsItsOldCode) {
  // How the department box is changed: typed over, emptied, or pasted over.
  enum Input { Typed, Emptied, Pasted };
  const QString blankLine2 =
      QStringLiteral("Nothing was saved: the department of line 2 was left blank, which is not taken. Check the line and save again.");
  const struct {
    const char* name;
    const char* typed;
    bool bySave;
    const char* line;          // line 2 once taken: department|code|amount
    const char* message;       // what the step said, if anything ("@blank": the Save's own)
    bool billedBoth;           // E001 is billed under EY beside E002
    Input input = Typed;
  } cases[] = {
      {"another section, Enter", "xr", false, "XR||", nullptr, false},
      {"another section, Save", "xr", true, "XR||", "Line 2 (XR) has no item code. Please enter its code, or remove the line with F3, before saving.",
       false},
      {"a department not on file, Enter", "zz", false, "EY|E001|@", "Item does not exists.", true},
      {"a department not on file, Save", "zz", true, "EY|E001|@", "Item does not exists.", true},
      {"its own department again, Enter", "ey", false, "EY|E001|@", nullptr, true},
      // The box emptied or blanked over the priced line, then Save: the Save
      // stops and names the line; the line keeps its item, which the next
      // Save stores as the clerk sees it.
      {"emptied, Save", "", true, "EY|E001|@", "@blank", true, Emptied},
      {"blanks typed, Save", "  ", true, "EY|E001|@", "@blank", true},
      {"blanks pasted, Save", "  ", true, "EY|E001|@", "@said", true, Pasted},
  };
  for (const bool inPatient : {false, true}) {
    const QString e002 = inPatient ? "2600" : "2800", e001 = inPatient ? "4000" : "4500";
    const QString e001Shown = inPatient ? "4,000.00" : "4,500.00";
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(inPatient ? "in-patient request, " : "charge entry, ") + c.name);
      LinesDesk d;
      d.open(inPatient, [&](QWidget* w) {
        requests::RequestGrid& lines = d.lines(inPatient);
        typeExamLine(w, d, QStringLiteral("E002"), "1");
        typeExamLine(w, d, QStringLiteral("E001"), "1");
        screendriver::clickCell(linesOf(w), 1, col::Department);
        auto* entry = child<QLineEdit>(w, "txtEntry");
        ASSERT_TRUE(entry->isVisible());
        entry->selectAll();
        if (c.input == Emptied) {
          QTest::keyClick(entry, Qt::Key_Backspace);
        } else if (c.input == Pasted) {
          QGuiApplication::clipboard()->setText(QLatin1String(c.typed));
          QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
          QGuiApplication::clipboard()->clear();
        } else {
          QTest::keyClicks(entry, QLatin1String(c.typed));
        }
        d.messages.clear();
        auto* save = child<QPushButton>(w, "cmdSave");
        // A blank department may open the list of them all: left unanswered.
        QTimer leaveList;
        QObject::connect(&leaveList, &QTimer::timeout, [] {
          if (auto* list = qobject_cast<QDialog*>(QApplication::activeModalWidget()); list && list->objectName() == "frmSearch")
            list->reject();
        });
        leaveList.start(5);
        if (c.bySave)
          QTest::mouseClick(save, Qt::LeftButton);
        else
          QTest::keyClick(entry, Qt::Key_Return);
        leaveList.stop();
        if (c.message && QString::fromLatin1(c.message) == "@said")
          EXPECT_FALSE(d.messages.shown().empty()) << "the Save stops and says why";
        else if (c.message)
          EXPECT_EQ(d.messages.prompts(), QStringList{QString::fromLatin1(c.message) == "@blank" ? blankLine2 : QString::fromLatin1(c.message)});
        else
          EXPECT_TRUE(d.messages.shown().empty()) << d.messages.prompts().join('|').toStdString();
        ASSERT_TRUE(w->isVisible()) << "the line waits for its code, or another department";
        const QString line = lines.TextMatrix(2, col::Department) + "|" + lines.TextMatrix(2, col::Code) + "|" + lines.TextMatrix(2, col::Amount);
        EXPECT_EQ(line, QString::fromLatin1(c.line).replace("@", e001Shown));
        if (!c.billedBoth) {
          EXPECT_EQ(lines.Row(), 2);
          EXPECT_EQ(lines.Col(), col::Code) << "the cursor goes on as on a new line";
        }
        d.messages.clear();
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_EQ(d.messages.prompts().value(0), c.billedBoth ? QString("Data Successfully Saved!") : kNoCodeOnLine2Xr);
        if (w->isVisible()) d.close(inPatient, w);
      });
      const QStringList billed =
          d.rows(QStringLiteral("SELECT RevenueID, ItemID, Amount FROM BILLING..tbBillDetail ORDER BY BillID"), {"RevenueID", "ItemID", "#Amount"});
      if (c.billedBoth)
        EXPECT_EQ(billed, (QStringList{"EY|E002|" + e002, "EY|E001|" + e001}));
      else
        EXPECT_EQ(billed, QStringList{});
    }
  }
}

// Each layout of the request lines takes one whole line typed on it: the
// department, its exam, STAT, a quantity of 2, then Save; the ward nurse's
// layout after the ward's own line.
TEST(LeavingACell, EachLayoutTakesAWholeTypedLine) {
  for (const bool inPatient : {false, true}) {
    for (const bool ward : {false, true}) {
      SCOPED_TRACE(std::string(inPatient ? "in-patient request, " : "charge entry, ") + (ward ? "ward nurse's layout" : "typed request"));
      LinesDesk d;
      const auto step = [&](QWidget* w) {
        requests::RequestGrid& lines = d.lines(inPatient);
        const int row = lines.Rows() - 1;
        auto* entry = child<QLineEdit>(w, "txtEntry");
        auto* type = child<QComboBox>(w, "cboEntry");
        if (ward) screendriver::clickCell(linesOf(w), row - 1, col::Department);
        ASSERT_TRUE(entry->isVisible());
        QTest::keyClicks(entry, "ey");
        d.picker.answers.push_back(QStringLiteral("E003"));
        QTest::keyClick(entry, Qt::Key_Return);
        ASSERT_EQ(entry->text(), "E003") << d.messages.prompts().join('|').toStdString();
        QTest::keyClick(entry, Qt::Key_Return);
        ASSERT_TRUE(type->isVisible());
        QTest::keyClick(type->lineEdit(), Qt::Key_S);
        EXPECT_EQ(type->currentText(), requests::kStat);
        EXPECT_EQ(lines.TextMatrix(row, col::Type), QString()) << "the editor's until Enter takes it";
        QTest::keyClick(type->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(lines.TextMatrix(row, col::Type), requests::kStat);
        ASSERT_TRUE(entry->isVisible());
        QTest::keyClicks(entry, "2");
        QTest::keyClick(entry, Qt::Key_Return);
        EXPECT_TRUE(d.messages.shown().empty()) << d.messages.prompts().join('|').toStdString();
        EXPECT_EQ(lines.TextMatrix(row, col::Amount), "1,600.00");
        QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
        if (w->isVisible()) d.close(inPatient, w);
      };
      if (!ward) {
        d.open(inPatient, step);
      } else if (inPatient) {
        nursetest::addRequest(d.db, {"2600007", "I", "NR-1", "E001", "COLONOSCOPY", "4000", "D02", "", "", "EY", 0});
        requests::InPatientNurseOpening opening;
        opening.PatIdNum = QStringLiteral("2600007");
        d.screens.inRequest().openNurse(opening);
        QApplication::processEvents();
        step(&d.screens.inRequest());
      } else {
        nursetest::addRequest(d.db, {"2600007B", "O", "NR-2", "E001", "COLONOSCOPY", "4500", "D01", "", "", "EY", 0});
        requests::OutPatientNurseOpening opening;
        opening.IdNumber = QStringLiteral("2600007B");
        d.screens.outRequest().openNurse(opening);
        QApplication::processEvents();
        step(&d.screens.outRequest());
      }
      EXPECT_EQ(d.messages.prompts().back(), "Data Successfully Saved!");
      QStringList expected;
      if (ward) expected << (inPatient ? "EY|E001|4000" : "EY|E001|4500");
      expected << "EY|E003|1600";
      EXPECT_EQ(d.rows(QStringLiteral("SELECT RevenueID, ItemID, Amount FROM BILLING..tbBillDetail ORDER BY BillID"),
                       {"RevenueID", "ItemID", "#Amount"}),
                expected);
    }
  }
}
