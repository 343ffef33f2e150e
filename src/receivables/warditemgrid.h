#pragma once
// The item grid of a ward item request (mshflexEntry) with the screen's
// form-level tables and its row procedures. The grid holds texts only; the
// screen shows it and lays its floating entry box over the current cell.

#include "receivables/wardedition.h"
#include "requests/requestgrid.h"

#include <array>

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

class WardItemGrid {
public:
  explicit WardItemGrid(const WardEdition& edition);

  const WardEdition& edition() const { return m_edition; }
  requests::RequestGrid& grid() { return m_grid; }
  const requests::RequestGrid& grid() const { return m_grid; }

  // The opening state: tables, captions, one empty line numbered 1, the
  // widths for a grid gridWidthTwips wide, the Code cell of line 1 current.
  void Form_Load(int gridWidthTwips);
  // Empties the lines for another patient (the tables keep their entries).
  void clearLines();

  bool ExcemptCol(int Col) const;
  bool CompleteRow(int Row) const;
  void AddRow(int Row);
  // F3: line 1 is cleared (columns 1 to 6), another line removed.
  void DeleteRow(int Row);
  // The Delete button on the current line, after the question; answers
  // whether anything changed.
  bool deleteCurrentLine(vb::Messages& messages);
  bool Check_Code(const QString& Code) const;
  bool QualifiedRow(int Row) const;
  // A line with something typed in it that is not complete.
  bool startedButIncomplete(int Row) const;

  int RowCounter() const { return m_rowCounter; }
  int ColMaxLength(int Col) const { return Col >= 0 && Col < 8 ? m_colMaxLength[size_t(Col)] : 0; }
  bool NumericCol(int Col) const { return Col >= 0 && Col < 8 && m_numericCols[size_t(Col)]; }
  // Entry `entry` of ExemptCols := column.
  void setExemptCol(int entry, int column);
  int exemptCol(int entry) const { return m_exemptCols[size_t(entry)]; }

  QString cell(int row, int col) const { return m_grid.TextMatrix(row, col); }
  void setCell(int row, int col, const QString& text) { m_grid.setTextMatrix(row, col, text); }
  int dataRows() const { return m_grid.Rows() - 1; }

private:
  void numberRow(int row, int number, bool leadingBlank);

  const WardEdition& m_edition;
  requests::RequestGrid m_grid;
  int m_rowCounter = 1;
  std::array<int, 8> m_colMaxLength{};
  std::array<int, 8> m_exemptCols{};
  std::array<bool, 8> m_numericCols{};
  int m_widthTwips = 0;
};

}  // namespace receivables
