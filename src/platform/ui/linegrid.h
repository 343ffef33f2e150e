#pragma once
// The row procedures of a keyboard line grid (mshflexEntry): the current cell
// moves by Home, End and the arrows over the columns the floating entry box
// may open, Enter walks on to the next open column, a complete line gets a
// blank one below it, F3 and the Delete button take a line out, and the lines
// are numbered 1, 2, 3... in their first column. What a line holds, when it is
// complete and how it is emptied belong to the owner, which answers through
// the virtual members; the grid model is only the view and the cursor.
// Header only, so rule libraries keep it without widgets.

#include "platform/ui/flexgridmodel.h"
#include "platform/vb/messages.h"

#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <utility>

namespace ui {

// What tells one line grid's moves from another's.
struct LineGridSettings {
  std::array<int, 8> maxLengths{};      // the entry box's length by column; 0: unlimited
  std::array<bool, 8> numeric{};        // columns the box takes digits only in
  std::array<int, 8> exemptAtLoad{};    // columns the box skips at opening
  int lastEntryCol = 0;                 // End goes no further; Enter there goes to the next line's code
  int walkLast = 0;                     // the move after Enter walks no further than this column
  int addRowBelowCol = 0;               // Enter in a column before this appends a line below a complete one
  int leaveAddsRowBelowCol = 0;         // a cell before this left without Enter does too
  int f3ClearLast = 0;                  // F3 on line 1 empties columns 1 to this
  bool numberLeadingBlank = false;      // the first line and each added one numbered " 1", " 2"...
  bool renumberAfterNo = false;         // the Delete question answered No numbers the lines afresh too
  QString refusalTitle, questionTitle;  // of the Delete button's messages
};

class LineGrid {
public:
  virtual ~LineGrid() = default;
  LineGrid(const LineGrid&) = delete;
  LineGrid& operator=(const LineGrid&) = delete;

  const LineGridSettings& settings() const { return m_settings; }

  bool ExcemptCol(int Col) const {
    if (opensEveryColumn()) return false;
    for (int i = 0; i <= 5; ++i)
      if (m_exemptCols[size_t(i)] == Col) return true;
    return false;
  }
  // The open entry box holds typing its cell does not: what Save or Accept
  // takes as Enter takes it (ui::settleOpenCell), and a box left any other
  // way puts back to its cell.
  bool typingPending(const QString& box) const { return box != view().TextMatrix(view().Row(), view().Col()); }
  virtual bool CompleteRow(int Row) const = 0;
  // Something is typed in the line: it may be deleted.
  virtual bool QualifiedRow(int Row) const = 0;
  // Something is typed in any line: what closing the screen unsaved would drop.
  bool holdsTypedLines() const {
    for (int row = 1; row <= dataRows(); ++row)
      if (QualifiedRow(row)) return true;
    return false;
  }

  // A blank line below the last, when the line and the last are complete.
  void AddRow(int Row) {
    const int last = view().Rows() - 1;
    const bool append = view().Rows() >= 3 ? CompleteRow(last) && CompleteRow(Row) : CompleteRow(Row);
    if (!append) return;
    ++m_rowCounter;
    appendLine();
    numberRow(view().Rows() - 1, m_rowCounter, m_settings.numberLeadingBlank);
  }
  // F3: line 1 is emptied, another line removed.
  void DeleteRow(int Row) {
    if (Row < 1 || Row >= view().Rows()) return;
    if (Row == 1) {
      emptyLine(1, m_settings.f3ClearLast);
      return;
    }
    takeOutLine(Row);
    --m_rowCounter;
  }
  // The Delete button on the current line, after the question; answers
  // whether anything changed. confirmed runs on Yes, before the line goes.
  bool deleteCurrentLine(vb::Messages& messages, const std::function<void(int row)>& confirmed = {}) {
    if (!QualifiedRow(view().Row())) {
      messages.msgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), vb::vbOKOnly | vb::vbInformation,
                      m_settings.refusalTitle);
      return false;
    }
    if (messages.msgBox(QStringLiteral("Are you sure to delete the request?"), vb::vbYesNo | vb::vbQuestion, m_settings.questionTitle) !=
        vb::vbYes) {
      if (m_settings.renumberAfterNo) renumber();
      return false;
    }
    if (confirmed) confirmed(view().Row());
    if (view().Rows() >= 3) {
      takeOutLine(view().Row());
      --m_rowCounter;
    } else {
      emptyLine(1, view().Cols() - 1);
    }
    renumber();
    return true;
  }
  // Takes a line out (the only line is emptied instead) and numbers the
  // lines afresh; the current line stays the line it was.
  void removeLine(int Row) {
    if (Row < 1 || Row >= view().Rows()) return;
    if (view().Rows() < 3) {
      emptyLine(1, view().Cols() - 1);
      return;
    }
    const int current = view().Row();
    takeOutLine(Row);
    --m_rowCounter;
    if (Row < current) view().setRow(current - 1);
    renumber();
  }

  // Home, End, Up, Down, Left and Right (old key codes): the current cell
  // moves to the nearest open column or the next line. False for other keys.
  bool navigate(int keyCode) {
    FlexGridModel& g = view();
    switch (keyCode) {
      case kHome: {
        int col = g.Col();
        do {
          if (col > 1) --col;
        } while (ExcemptCol(col) && col > 1);
        g.setCol(col);
        return true;
      }
      case kEnd: {
        const int last = m_settings.lastEntryCol;
        int col = g.Col();
        do {
          if (col < last) ++col;
        } while (ExcemptCol(col) && col < last);
        g.setCol(col);
        return true;
      }
      case kUp:
        if (g.Row() > 1) g.setRow(g.Row() - 1);
        return true;
      case kDown:
        if (g.Row() < g.Rows() - 1) g.setRow(g.Row() + 1);
        return true;
      case kLeft:
      case kRight: return true;
      default: return false;
    }
  }
  // After an Enter step in the current column: a complete line gets a blank
  // line below it, and the current cell goes to the next open column (from
  // the last entry column to the code of the next line).
  void moveAfterEnter() {
    FlexGridModel& g = view();
    const int col = g.Col();
    if (col < m_settings.addRowBelowCol && CompleteRow(g.Row())) AddRow(g.Row());
    if (col == m_settings.lastEntryCol) {
      g.setCol(1);
      if (g.Row() < g.Rows() - 1) g.setRow(g.Row() + 1);
      return;
    }
    int next = col;
    const int last = m_settings.walkLast;
    if (next < last) ++next;
    while (ExcemptCol(next) && next < last) ++next;
    g.setCol(next);
  }

  // The current cell left without Enter (its typing given up): a complete
  // line still gets its blank line below.
  void leaveCell() {
    const FlexGridModel& g = view();
    if (g.Col() < m_settings.leaveAddsRowBelowCol && CompleteRow(g.Row())) AddRow(g.Row());
  }

  // F3 from the entry box, once the line is out: the cursor on the code of
  // the line to type on, the last, which a complete line gets below it.
  void toLineToTypeOn() {
    leaveCell();
    view().setRow(view().Rows() - 1);
    view().setCol(1);
  }

  // The cursor and what the grid shows.
  const FlexGridModel& cursor() const { return view(); }

  int RowCounter() const { return m_rowCounter; }
  int ColMaxLength(int Col) const { return Col >= 0 && Col < 8 ? m_colMaxLength[size_t(Col)] : 0; }
  bool NumericCol(int Col) const { return Col >= 0 && Col < 8 && m_numericCols[size_t(Col)]; }
  // Entry `entry` of ExemptCols := column.
  void setExemptCol(int entry, int column) {
    if (entry >= 0 && entry < 8) m_exemptCols[size_t(entry)] = column;
  }
  int exemptCol(int entry) const { return m_exemptCols[size_t(entry)]; }

  int dataRows() const { return view().Rows() - 1; }
  // Column 0 of every line := its number 1, 2, 3...
  void renumber() {
    for (int r = 1; r < view().Rows(); ++r) numberRow(r, r, false);
  }

protected:
  explicit LineGrid(LineGridSettings settings) : m_settings(std::move(settings)) {}

  // The tables as the screen opens (the column lengths, numeric columns and
  // exempt columns of the settings).
  void loadTables() {
    m_colMaxLength = m_settings.maxLengths;
    m_exemptCols = m_settings.exemptAtLoad;
    m_numericCols = m_settings.numeric;
  }
  // The owner has left one blank line: it is numbered 1 and its code current.
  void startLines() {
    m_rowCounter = 1;
    numberRow(1, 1, m_settings.numberLeadingBlank);
    view().setRow(1);
    view().setCol(1);
  }

  // The grid the lines are shown in, whose current cell is the cursor.
  virtual FlexGridModel& view() = 0;
  virtual const FlexGridModel& view() const = 0;
  // The current line's code opens every column.
  virtual bool opensEveryColumn() const { return false; }
  // A blank line after the last.
  virtual void appendLine() = 0;
  // The data row goes (there is more than one); the current row stays in range.
  virtual void takeOutLine(int row) = 0;
  // Empties columns 1 to lastCol of the line.
  virtual void emptyLine(int row, int lastCol) = 0;

private:
  static constexpr int kHome = 36, kEnd = 35, kUp = 38, kDown = 40, kLeft = 37, kRight = 39;

  void numberRow(int row, int number, bool leadingBlank) {
    view().setTextMatrix(row, 0, (leadingBlank ? QStringLiteral(" ") : QString()) + QString::number(number));
  }

  LineGridSettings m_settings;
  int m_rowCounter = 1;
  std::array<int, 8> m_colMaxLength{};
  std::array<int, 8> m_exemptCols{};
  std::array<bool, 8> m_numericCols{};
};

}  // namespace ui
