// The summary of medicines: the stay's pharmacy lines (revoked ones left
// out) under the statement's own captions on both backends, running numbers
// only on rows that exist, the in-cell editor's moves and typing as a table,
// and the tab's buttons asking before an edit is lost.
#include "chartfixture.h"

#include "clinical/screen/charttabs.h"
#include "clinical/screen/frmfinal.h"
#include "clinical/chart/medicinessummary.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/resultcells.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace charttest;
using chart::SummaryEditor;

TEST(MedicinesSummary, ListsTheStaysPharmacyLinesUnderTheStatementsOwnCaptions) {
  ChartDb d;
  // The list checked below depends on this seed: it gives stay 2500001 its two pharmacy lines,
  // while stay 2600001 still lists none.
  addPastStays(d.db.conn());
  Nurse n{d.db.info()};
  chart::MedicinesSummary m(n.app);
  const sql::Rows rows = m.list(QStringLiteral("2500001"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(ui::resultNames(rows[0], chart::MedicinesSummary::captions()),
            QStringList({"ItemID", "TransDate", "Drug Name", "Dosage", "Quantity", "Remarks"}));
  // Five of the six columns are compared, so the text under Remarks is left open here.
  EXPECT_EQ(ui::resultTexts(rows[0]).mid(0, 5),
            QStringList({"AMOX500", "06/01/2025 11:00:00 AM", "AMOXICILLIN 500MG CAPSULE", "1 TAB 3X A DAY", "21"}));
  EXPECT_EQ(rows[1].text(QStringLiteral("Drug Name")), QStringLiteral("PARACETAMOL 500MG TABLET"));
  // The row count follows the latest call to list: 2 after the first stay, then 0 after the empty
  // one. A count carried over from the previous stay would fail the last check.
  EXPECT_EQ(m.SummaryRowCount(), 2);
  EXPECT_TRUE(m.list(QStringLiteral("2600001")).empty());
  EXPECT_EQ(m.SummaryRowCount(), 0);
}

TEST(MedicinesSummary, RunningNumbersStopAtTheRowsThereAre) {
  // The result is the smaller of the two counts and not below zero: 5 counted on 3 rows numbers 3,
  // 2 counted on 3 rows numbers 2, and -1 numbers none.
  struct Case {
    int counted, rows, numbered;
  } cases[] = {{0, 0, 0}, {3, 3, 3}, {5, 3, 3}, {2, 3, 2}, {-1, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counted);
    EXPECT_EQ(chart::MedicinesSummary::numberedRows(c.counted, c.rows), c.numbered);
  }
}

namespace {

// A 3-row, 7-column grid whose cells read "r,c".
SummaryEditor filled() {
  // The sizes include the caption row 0 and the number column 0, so data runs over rows 1 to 3 and
  // columns 1 to 6. Each filled cell holds three characters, such as "1,4": caret 0 is its start,
  // 1 and 2 are inside it, and 3 is its end. The caret cases below rely on that.
  SummaryEditor e(4, 7);
  for (int r = 1; r < 4; ++r)
    for (int c = 1; c < 7; ++c) e.setText(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
  return e;
}

}  // namespace

TEST(SummaryEditorMoves, EachKeyMovesTheCurrentCellAsTheGridDoes) {
  // A row with open set to false uses keyPress alone; its caret and keyDown are not looked at.
  // Enter is sent as a key press and the arrows as key downs, so a new row must put its key in the
  // matching field.
  struct Case {
    const char* what;
    int row, col;
    bool open;      // the editor is open before the key, caret at its end
    int caret;      // -1: at the end
    int keyDown;    // 0: none
    char keyPress;  // 0: none
    int toRow, toCol;
  } cases[] = {
      {"Enter on column 2 skips column 3", 1, 2, false, -1, 0, '\r', 1, 4},
      {"Enter on column 4 moves to 5", 1, 4, false, -1, 0, '\r', 1, 5},
      {"Enter on the last column returns to column 2 below", 1, 6, false, -1, 0, '\r', 2, 2},
      {"Enter on the last cell stays", 3, 6, false, -1, 0, '\r', 3, 6},
      {"editor Enter moves on like the grid", 2, 2, true, -1, 0, '\r', 2, 4},
      {"Right at the end moves right", 1, 4, true, -1, SummaryEditor::Right, 0, 1, 5},
      {"Right inside the text stays", 1, 4, true, 1, SummaryEditor::Right, 0, 1, 4},
      {"Right on the last column goes to column 1 below", 1, 6, true, -1, SummaryEditor::Right, 0, 2, 1},
      {"Left at the start moves left", 1, 5, true, 0, SummaryEditor::Left, 0, 1, 4},
      {"Left at the start of column 2 goes to column 1", 1, 2, true, 0, SummaryEditor::Left, 0, 1, 1},
      {"Left inside the text stays", 1, 5, true, 2, SummaryEditor::Left, 0, 1, 5},
      {"Up from row 1 stays", 1, 4, true, -1, SummaryEditor::Up, 0, 1, 4},
      {"Up from row 2", 2, 4, true, -1, SummaryEditor::Up, 0, 1, 4},
      {"Down to the next row", 2, 5, true, -1, SummaryEditor::Down, 0, 3, 5},
      {"Down from the last row stays", 3, 5, true, -1, SummaryEditor::Down, 0, 3, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new editor for each case keeps a position or an open edit from reaching the next one.
    SummaryEditor e = filled();
    e.moveTo(c.row, c.col);
    if (c.open) {
      e.gridKeyDown(SummaryEditor::F2);
      ASSERT_TRUE(e.editing());
      // The caret is set after F2, because opening the editor places it at the end of the text.
      if (c.caret >= 0) e.setCaret(c.caret);
      if (c.keyDown) e.editorKeyDown(c.keyDown);
      if (c.keyPress) e.editorKeyPress(QLatin1Char(c.keyPress));
    } else {
      if (c.keyPress) e.gridKeyPress(QLatin1Char(c.keyPress));
    }
    EXPECT_EQ(e.row(), c.toRow);
    EXPECT_EQ(e.col(), c.toCol);
    // Where the cell stays the same, the table makes no claim about the editor being open or
    // closed.
    if (c.toRow != c.row || c.toCol != c.col) {
      EXPECT_FALSE(e.editing()) << "a move closes the editor";
    }
  }
}

TEST(SummaryEditorMoves, TypingReplacesEscRestoresAndClicksLandWhereTheGridSays) {
  // One editor runs through the whole test, so each step starts from the cell and the editor state
  // the step before it left.
  SummaryEditor e = filled();
  e.moveTo(1, 3);
  EXPECT_EQ(e.col(), 4) << "column 3 is never current";
  e.setText(1, 4, QStringLiteral("10"));
  // Leaving the cell and coming back makes "10" the text it holds on entry, which is what Esc is
  // expected to restore further down.
  e.moveTo(2, 4);
  e.moveTo(1, 4);
  // A key pressed on the grid with the editor closed replaces the whole text, "10" becoming "5";
  // the next key goes to the open editor and is added at the caret, giving "50".
  e.gridKeyPress(QLatin1Char('5'));
  EXPECT_TRUE(e.editing());
  EXPECT_EQ(e.editorText(), QStringLiteral("5"));
  EXPECT_EQ(e.text(1, 4), QStringLiteral("5"));
  e.editorKeyPress(QLatin1Char('0'));
  EXPECT_EQ(e.text(1, 4), QStringLiteral("50")) << "the cell follows the typing";
  // Esc goes through both handlers before anything is checked, so the test does not say which of
  // the two restores the text.
  e.editorKeyDown(SummaryEditor::Esc);
  e.editorKeyPress(QChar(SummaryEditor::Esc));
  EXPECT_EQ(e.editorText(), QStringLiteral("10"));
  EXPECT_EQ(e.text(1, 4), QStringLiteral("10"));
  EXPECT_TRUE(e.editing()) << "Esc keeps editing";
  e.editorKeyDown(SummaryEditor::Down);
  EXPECT_EQ(e.row(), 2);

  // Backspace on an empty cell leaves it empty and opens the editor.
  e.setText(2, 5, QString());
  // The cell is emptied before it is entered, so Backspace meets an empty text from the start.
  e.moveTo(2, 5);
  e.gridKeyPress(QChar(SummaryEditor::Backspace));
  EXPECT_TRUE(e.editing());
  EXPECT_EQ(e.text(2, 5), QString());
  // The editor's Backspace takes out the character before the caret, in
  // the cell as in the editor.
  e.moveTo(3, 2);
  // F2 opens the editor on the text as it stands, "3,2". With the caret at 1, just after the 3,
  // Backspace removes the 3 and leaves ",2".
  e.gridKeyDown(SummaryEditor::F2);
  e.setCaret(1);
  e.editorKeyPress(QChar(SummaryEditor::Backspace));
  EXPECT_EQ(e.editorText(), QStringLiteral(",2"));
  EXPECT_EQ(e.text(3, 2), QStringLiteral(",2"));

  // Right clicks: on a caption, row 1 of its column; inside the data,
  // nothing but the editor closing.
  e.gridKeyDown(SummaryEditor::F2);
  e.mouseDown(true, 0, 5);
  EXPECT_EQ(e.row(), 1);
  EXPECT_EQ(e.col(), 5);
  // The editor is opened again so that the next click has something to close. That click on row 3,
  // column 6 must leave the current cell at row 1, column 5.
  e.gridKeyDown(SummaryEditor::F2);
  e.mouseDown(true, 3, 6);
  EXPECT_FALSE(e.editing());
  EXPECT_EQ(e.row(), 1);
  EXPECT_EQ(e.col(), 5);
  // A right click in the number column picks its row at the first data column: row 2, column 0
  // lands on row 2, column 1.
  e.mouseDown(true, 2, 0);
  EXPECT_EQ(e.row(), 2);
  EXPECT_EQ(e.col(), 1);
}

namespace {

// The clinical screen of a past stay with medicines, on its medicines tab.
struct PastStaysDb : ChartDb {
  // The base class is built before this body runs, so the connection exists here, and the stays
  // are in place before any screen reads them.
  PastStaysDb() { addPastStays(db.conn()); }
};

// The member order matters: the nurse connects to the database and the form uses the nurse's app.
// Destruction runs in reverse, so the form goes while both still exist.
struct MedicinesScreen {
  PastStaysDb d;
  Nurse n{d.db.info()};
  clinicalscreen::frmFinal form{n.app};

  MedicinesScreen() {
    // The hook gets an empty body before Form_Load, so a call to it during the load does nothing.
    form.frame().hooks().Load_ProcessedRequests = [] {};
    form.Form_Load({QStringLiteral("H1"), QStringLiteral("2500001"), QStringLiteral("I")});
    form.show();
  }
  // The outcome is returned as a bool because gtest's fatal assertions need a function returning
  // void; callers wrap the call in ASSERT_TRUE. The tab is chosen once the window is exposed.
  bool shownOnMedicines() {
    if (!QTest::qWaitForWindowExposed(&form)) return false;
    form.findChild<QTabWidget*>(QStringLiteral("tabSSTab1"))->setCurrentIndex(chart::ClinicalFrame::kMedicines);
    return true;
  }
};

}  // namespace

TEST(MedicinesTab, TheListShowsNumberedAndSaveAsksOnlyAfterAnEdit) {
  MedicinesScreen screen;
  ASSERT_TRUE(screen.shownOnMedicines());
  Nurse& n = screen.n;
  clinicalscreen::frmFinal& form = screen.form;
  auto* tabs = form.findChild<clinicalscreen::ChartTabs*>();
  ASSERT_TRUE(tabs);
  ui::FlexGridModel& grid = tabs->medicinesGrid();
  // One caption row and the stay's two medicines.
  ASSERT_EQ(grid.Rows(), 3);
  // Column 0 holds the running numbers, so the statement's columns sit one further right in the
  // grid: Drug Name is column 3 and Quantity is column 5.
  EXPECT_EQ(grid.rowTexts(0).mid(1, 3), QStringList({"ItemID", "TransDate", "Drug Name"}));
  EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("1"));
  EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("2"));
  EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("PARACETAMOL 500MG TABLET"));

  // Typed into the quantity cell: Save asks, No keeps the screen open.
  auto* flx = form.findChild<ui::FlexGrid*>(QStringLiteral("flxSummary"));
  flx->setFocus();
  tabs->medicinesEditor().moveTo(1, 5);
  QTest::keyClicks(flx, QStringLiteral("3"));
  EXPECT_EQ(grid.TextMatrix(1, 5), QStringLiteral("3"));
  // The answer is queued before the click, because the question comes up and is answered inside
  // click().
  n.messages.answer(vb::vbNo);
  form.findChild<QPushButton*>(QStringLiteral("cmdSummary_1"))->click();
  EXPECT_EQ(n.messages.prompts(), QStringList({"Do you want to cancel?"}));
  EXPECT_TRUE(form.isVisible());
  // Reading the list again puts back what the ward keeps.
  form.findChild<QTabWidget*>(QStringLiteral("tabSSTab1"))->setCurrentIndex(chart::ClinicalFrame::kVitalSigns);
  form.findChild<QTabWidget*>(QStringLiteral("tabSSTab1"))->setCurrentIndex(chart::ClinicalFrame::kMedicines);
  EXPECT_EQ(grid.TextMatrix(1, 5), QStringLiteral("21"));
  form.findChild<QPushButton*>(QStringLiteral("cmdSummary_1"))->click();
  EXPECT_FALSE(form.isVisible()) << "without an edit Save closes at once";
  // The messages are not cleared in between, so a count still at 1 shows that the second Save
  // asked nothing.
  EXPECT_EQ(n.messages.prompts().size(), 1);
}

TEST(MedicinesTab, EachShownCellReadsWholeOnOneLine) {
  MedicinesScreen screen;
  ASSERT_TRUE(screen.shownOnMedicines());
  clinicalscreen::frmFinal& form = screen.form;
  ui::FlexGridModel& grid = form.findChild<clinicalscreen::ChartTabs*>()->medicinesGrid();
  auto* flx = form.findChild<ui::FlexGrid*>(QStringLiteral("flxSummary"));
  ASSERT_GE(grid.Rows(), 2);
  const QFontMetrics font = flx->fontMetrics();
  for (int r = 1; r < grid.Rows(); ++r) {
    // Wrapped text would make the row taller than the default section height. tableRow turns the
    // grid's row number, which counts the caption row, into the view's own.
    EXPECT_LE(flx->rowHeight(flx->tableRow(r)), flx->verticalHeader()->defaultSectionSize()) << "row " << r << " on one line";
    for (int c = 1; c < grid.Cols(); ++c) {
      if (flx->isColumnHidden(c) || flx->columnWidth(c) == 0) continue;
      SCOPED_TRACE(grid.TextMatrix(0, c).toStdString());
      // The width must exceed the text's own advance; a column of exactly that width fails.
      EXPECT_GT(flx->columnWidth(c), font.horizontalAdvance(grid.TextMatrix(r, c))) << grid.TextMatrix(r, c).toStdString();
    }
  }
  form.hide();
}

// Each shown column is as wide as its caption or its widest cell, no wider:
// from a stay whose drug names are short, to one with a long name, and back.
TEST(MedicinesTab, EachShownColumnFitsTheStayOnScreenNarrowerAsWellAsWider) {
  MedicinesScreen screen;
  // The long name goes to stay 2600001, so the list of 2500001 keeps its short names and the two
  // stays need different widths.
  screen.n.conn().execute(
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, RevenueID, ItemID, Description, Quantity, RequestDate,"
                     " RecordStatus) VALUES ('H1', '2600001', 'PH', 'PIPTAZ', ?, 12, ?, 'X')"),
      {QStringLiteral("PIPERACILLIN 4G + TAZOBACTAM 500MG POWDER FOR INJECTION, VIAL OF 4.5G"), kAdmitted.addDays(1)});
  ASSERT_TRUE(screen.shownOnMedicines());
  clinicalscreen::frmFinal& form = screen.form;
  auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("tabSSTab1"));
  auto* flx = form.findChild<ui::FlexGrid*>(QStringLiteral("flxSummary"));
  ui::FlexGridModel& grid = form.findChild<clinicalscreen::ChartTabs*>()->medicinesGrid();
  // The third pass matters most: a column that widened for the long name and did not shrink again
  // fails there.
  for (const char* stay : {"2500001", "2600001", "2500001"}) {
    SCOPED_TRACE(stay);
    form.Form_Load({QStringLiteral("H1"), QString::fromLatin1(stay), QStringLiteral("I")});
    // Choosing the tab has to be a real change for the list to be read, as QTabWidget signals
    // nothing when the index is already current. Form_Load brings the ordering tab to the front,
    // which makes it one.
    tabs->setCurrentIndex(chart::ClinicalFrame::kMedicines);
    ASSERT_GE(grid.Rows(), 2);
    // Without a drug name in the first row, the widths would be measured on an empty list and
    // prove little.
    ASSERT_FALSE(grid.TextMatrix(1, 3).isEmpty());
    for (int c = 1; c < grid.Cols(); ++c) {
      if (flx->isColumnHidden(c)) continue;
      SCOPED_TRACE(grid.TextMatrix(0, c).toStdString());
      // The expected width starts at the caption's size hint and grows to the widest cell's hint.
      int widest = flx->horizontalHeader()->sectionSizeHint(c);
      for (int r = 0; r < flx->model().rowCount(); ++r) widest = std::max(widest, flx->sizeHintForIndex(flx->model().index(r, c)).width());
      EXPECT_GE(flx->columnWidth(c), widest);
      // One pixel of slack is allowed: with a widest hint of 120, widths of 120 and 121 pass while
      // 119 and 122 fail.
      EXPECT_LE(flx->columnWidth(c), widest + 1);
    }
  }
  form.hide();
}

// Alt or Ctrl with a letter belongs to the screen: on the list it types
// nothing into a cell, where the letter alone opens the editor with it.
TEST(MedicinesTab, ALetterWithAltOrCtrlTypesNothingIntoACell) {
  MedicinesScreen screen;
  ASSERT_TRUE(screen.shownOnMedicines());
  clinicalscreen::frmFinal& form = screen.form;
  auto* tabs = form.findChild<clinicalscreen::ChartTabs*>();
  auto* flx = form.findChild<ui::FlexGrid*>(QStringLiteral("flxSummary"));
  ui::FlexGridModel& grid = tabs->medicinesGrid();
  tabs->medicinesEditor().moveTo(1, 5);
  const QString before = grid.TextMatrix(1, 5);
  // The plain letter stands last because it changes the cell and leaves typed work behind; a row
  // placed after it would no longer find the text saved in before.
  const struct {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    bool types;
  } cases[] = {{"Alt+Z", Qt::AltModifier, false},
               {"Ctrl+Z", Qt::ControlModifier, false},
               {"Alt+Shift+Z", Qt::AltModifier | Qt::ShiftModifier, false},
               {"Z alone", Qt::NoModifier, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    flx->setFocus();
    QTest::keyClick(flx, Qt::Key_Z, c.modifiers);
    EXPECT_EQ(tabs->medicinesEditor().editing(), c.types);
    // Without Shift the key types a small z, and it replaces the whole quantity, as a first key on
    // the closed grid does.
    EXPECT_EQ(grid.TextMatrix(1, 5), c.types ? QStringLiteral("z") : before);
    EXPECT_EQ(tabs->holdsTypedWork(), c.types);
  }
  EXPECT_TRUE(screen.n.messages.shown().empty());
  form.hide();
}
