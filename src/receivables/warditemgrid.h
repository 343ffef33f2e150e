#pragma once
// The item grid of a ward item request (mshflexEntry) with the screen's
// form-level tables and its row procedures. The grid holds texts only; the
// screen shows it and lays its floating entry box over the current cell.

#include "receivables/wardedition.h"
#include "requests/requestgrid.h"

#include <array>
#include <functional>
#include <vector>

namespace vb {
class Messages;
}

namespace receivables {

// Columns of a ward item line.
namespace wcol {
constexpr int Number = 0;
constexpr int Code = 1;
constexpr int Description = 2;
constexpr int Freq = 3;
constexpr int Quantity = 4;
constexpr int Amount = 5;
constexpr int Remarks = 6;
constexpr int Generic = 7;    // "1" asked by generic name, "0" by item code
constexpr int UnitPrice = 8;  // the price the quantity is multiplied by
// Hidden: the in-patient price a confined patient's supply is charged at, so
// a second quantity multiplies the price and not the amount before it.
constexpr int InPrice = 9;
constexpr int Count = 10;
}  // namespace wcol

// What tells one keyboard line grid from another: its columns with their
// captions, kinds and widths, the entry box's lengths and numeric columns,
// the columns the box skips at opening, and the columns the row procedures
// read and clear.
struct ItemGridLayout {
  int cols = 0;
  std::vector<QString> captions;                          // row 0, by column
  std::vector<std::pair<int, requests::CellKind>> kinds;  // columns that are not text
  std::array<int, 8> maxLengths{};
  std::array<bool, 8> numeric{};
  std::array<int, 8> exemptAtLoad{};
  std::vector<int> completeColumns;
  int lastEntryCol = 0;    // End goes no further; Enter there goes to the next line's code
  int walkLast = 0;        // the move after Enter walks no further than this column
  int addRowBelowCol = 0;  // Enter in a column before this appends a line below a complete one
  int f3ClearLast = 0;     // F3 on line 1 empties columns 1 to this
  int qualifiedLast = 0;   // a line with text in columns 1 to this may be deleted
  bool numberLeadingBlank = false;
  bool renumberAfterNo = false;         // the Delete question answered No numbers the lines afresh too
  QString openCode;                     // a code that opens every column ("00"); empty for none
  QString refusalTitle, questionTitle;  // of the Delete button's messages
  std::function<void(requests::RequestGrid&, int widthTwips)> widths;
};

// A keyboard line grid (mshflexEntry) with its form-level tables and row
// procedures. The grid holds the lines; the screen shows it and lays its
// floating entry box over the current cell.
class ItemGrid {
public:
  explicit ItemGrid(ItemGridLayout layout);

  const ItemGridLayout& layout() const { return m_layout; }
  requests::RequestGrid& grid() { return m_grid; }
  const requests::RequestGrid& grid() const { return m_grid; }

  // The opening state: tables, captions, one empty line numbered 1, the
  // widths for a grid gridWidthTwips wide, the Code cell of line 1 current.
  void Form_Load(int gridWidthTwips);
  // Empties the lines (the tables keep their entries).
  void clearLines();

  bool ExcemptCol(int Col) const;
  bool CompleteRow(int Row) const;
  void AddRow(int Row);
  // F3: line 1 is cleared, another line removed.
  void DeleteRow(int Row);
  // The Delete button on the current line, after the question; answers
  // whether anything changed. confirmed runs on Yes, before the line goes.
  bool deleteCurrentLine(vb::Messages& messages, const std::function<void(int row)>& confirmed = {});
  // Takes a line out (the only line is emptied instead) and numbers the
  // lines afresh; the current line stays the line it was.
  void removeLine(int Row);
  bool Check_Code(const QString& Code) const;
  bool QualifiedRow(int Row) const;
  // A line with something typed in it that is not complete.
  bool startedButIncomplete(int Row) const;

  // Home, End, Up, Down, Left and Right (old key codes): the current cell
  // moves to the nearest open column or the next line. False for other keys.
  bool navigate(int keyCode);
  // After an Enter step in the current column: a complete line gets a blank
  // line below it, and the current cell goes to the next open column (from
  // the last entry column to the code of the next line).
  void moveAfterEnter();

  int RowCounter() const { return m_rowCounter; }
  int ColMaxLength(int Col) const { return Col >= 0 && Col < 8 ? m_colMaxLength[size_t(Col)] : 0; }
  bool NumericCol(int Col) const { return Col >= 0 && Col < 8 && m_numericCols[size_t(Col)]; }
  // Entry `entry` of ExemptCols := column.
  void setExemptCol(int entry, int column);
  int exemptCol(int entry) const { return m_exemptCols[size_t(entry)]; }

  QString cell(int row, int col) const { return m_grid.TextMatrix(row, col); }
  void setCell(int row, int col, const QString& text) { m_grid.setTextMatrix(row, col, text); }
  int dataRows() const { return m_grid.Rows() - 1; }
  // Column 0 of every line := its number 1, 2, 3...
  void renumber();

private:
  void numberRow(int row, int number, bool leadingBlank);

  ItemGridLayout m_layout;
  requests::RequestGrid m_grid;
  int m_rowCounter = 1;
  std::array<int, 8> m_colMaxLength{};
  std::array<int, 8> m_exemptCols{};
  std::array<bool, 8> m_numericCols{};
  int m_widthTwips = 0;
};

// The item grid of a ward item request, laid out by its edition.
class WardItemGrid : public ItemGrid {
public:
  explicit WardItemGrid(const WardEdition& edition);
  const WardEdition& edition() const { return m_edition; }

private:
  const WardEdition& m_edition;
};

// The ward item grid's layout for an edition.
ItemGridLayout wardLayout(const WardEdition& edition);

}  // namespace receivables
