#pragma once
// The item grid of a ward item request (mshflexEntry) with the screen's
// form-level tables and its row procedures. The grid holds texts only; the
// screen shows it and lays its floating entry box over the current cell.

#include "platform/ui/linegrid.h"
#include "receivables/wardedition.h"
#include "requests/requestgrid.h"

#include <functional>
#include <vector>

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

// What tells one of these line grids from another: the moves' settings, and
// its columns with their captions, kinds and widths, the columns a complete
// line fills, and the columns the row procedures read.
struct ItemGridLayout : ui::LineGridSettings {
  int cols = 0;
  std::vector<QString> captions;                          // row 0, by column
  std::vector<std::pair<int, requests::CellKind>> kinds;  // columns that are not text
  std::vector<int> completeColumns;
  int qualifiedLast = 0;  // a line with text in columns 1 to this may be deleted
  QString openCode;       // a code that opens every column ("00"); empty for none
  std::function<void(requests::RequestGrid&, int widthTwips)> widths;
};

// A keyboard line grid (mshflexEntry) whose lines are its cells' texts, with
// its form-level tables and row procedures. The grid holds the lines; the
// screen shows it and lays its floating entry box over the current cell.
class ItemGrid : public ui::LineGrid {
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

  bool CompleteRow(int Row) const override;
  bool QualifiedRow(int Row) const override;
  bool Check_Code(const QString& Code) const;
  // A line with something typed in it that is not complete.
  bool startedButIncomplete(int Row) const;

  QString cell(int row, int col) const { return m_grid.TextMatrix(row, col); }
  void setCell(int row, int col, const QString& text) { m_grid.setTextMatrix(row, col, text); }

private:
  ui::FlexGridModel& view() override { return m_grid.model(); }
  const ui::FlexGridModel& view() const override { return m_grid.model(); }
  bool opensEveryColumn() const override;
  void appendLine() override { m_grid.appendRow(); }
  void takeOutLine(int row) override { m_grid.removeRow(row); }
  void emptyLine(int row, int lastCol) override;

  ItemGridLayout m_layout;
  requests::RequestGrid m_grid;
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
