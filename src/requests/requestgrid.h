#pragma once
// The lines of a request being entered (the screens' grdPackage): a grid with
// one caption row and one fixed column, a current cell, and the per-column
// editing settings the floating editors obey. Its shape, cells, widths and
// current cell are a list grid's (ui::FlexGridModel); this class adds the
// value columns and the request's own rules. Every request screen, the
// package picker, the mark-ups, the posting and the charge slip read and
// write it by the column numbers below. It holds no widget: the screens show
// its model.
//
// Prices, quantities and amounts are values: a column of those kinds keeps
// the line's exact vb::Money or vb::Quantity, and its text is only how the
// grid shows it (amounts "#,##0.00", quantities as plain numbers). Rules read
// and write the values; nothing parses a cell's text back.

#include "platform/ui/flexgridmodel.h"
#include "platform/vb/money.h"
#include "platform/vb/quantity.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace sql {
class Record;
}

namespace requests {

// Columns of a request line.
namespace col {
constexpr int Header = 0;       // line number written by the package picker
constexpr int Department = 1;   // revenue code of the line's section
constexpr int Code = 2;         // exam, supply or doctor code
constexpr int Particular = 3;   // description
constexpr int Type = 4;         // "ROUTINE" or "STAT"
constexpr int Price = 5;        // unit price
constexpr int Quantity = 6;     // quantity as typed
constexpr int Amount = 7;       // line amount
constexpr int WithItems = 8;    // "Y": the section's lines are items
constexpr int Adjustable = 9;   // "Y": the price may be changed; a package line holds its PackageID here
constexpr int StockPrice = 10;  // "Y"/"N" stock-tracked; a supply's selling price
constexpr int Location = 11;    // stock location; empty: no stock line
constexpr int InventoryCode = 12;
constexpr int RoutinePrice = 13;     // the exam's price before a STAT change
constexpr int PackageCode = 15;      // the package a line came from
constexpr int NurseRequestNum = 16;  // the ward request a loaded nurse line answers; empty on lines typed here
}  // namespace col

// The request screens differ in a few settings of their line grid. Receivable:
// late charges for a billed in-patient; the cash assessment prices, moves and
// saves its lines its own way.
enum class Screen {
  OutPatient,
  InPatient,
  Assessment,
  Receivable,
};

// What the data cells of a column hold (the caption row is always text).
enum class CellKind { Text, Money, Quantity };

inline const QString kRoutine = QStringLiteral("ROUTINE");
inline const QString kStat = QStringLiteral("STAT");
// Where a STAT exam is dearer than routine, it costs its routine price and a quarter.
inline constexpr vb::Quantity kStatFactor = vb::Quantity::fromUnits(12500);

class RequestGrid {
public:
  static constexpr int kSettingColumns = 18;

  // What an editor may do in a column.
  enum EditKind { NoFilter = 0, UpperCase = 1, Numeric = 2, PriceKind = 3 };

  RequestGrid();

  // The normal layout: 17 columns, the caption row and one empty line, the
  // widths, captions and editing settings of the screen.
  void Initialize_PackageGrid(Screen screen);
  // The layout of a ward nurse's request: the rows given become lines 1..n
  // (their columns in order from grid column 1), then one empty line is
  // appended and made current. Each loaded line keeps its ward request number
  // (result column 8, "RequestNum") in the hidden column NurseRequestNum, so
  // lines typed afterwards never pass for the ward's.
  void loadNurseCommunication(const std::vector<QStringList>& lines, const QStringList& resultColumnNames);

  // The grid's shape (row 0 holds the captions; data rows are 1 .. Rows()-1).
  int Rows() const { return m_grid.Rows(); }
  int Cols() const { return m_grid.Cols(); }
  void setRows(int rows);
  void setCols(int cols);
  // The cell's text; for a value column, the value as shown.
  QString TextMatrix(int row, int column) const;
  // Text of a text column or a caption. Into a value column it is a value
  // given as decimal text (a look-up's or a ward request's column): read
  // exactly, empty for no value; text that is no number throws
  // std::invalid_argument, as the value setters below are what rules use.
  void setTextMatrix(int row, int column, const QString& text);

  // Value columns. The layouts set the kinds; a data cell of another kind
  // than the one asked for throws std::logic_error.
  CellKind columnKind(int column) const;
  // Changing a column's kind empties its data cells.
  void setColumnKind(int column, CellKind kind);
  std::optional<vb::Money> moneyAt(int row, int column) const;
  // The amount, 0 when the cell is empty.
  vb::Money money(int row, int column) const { return moneyAt(row, column).value_or(vb::Money()); }
  void setMoney(int row, int column, std::optional<vb::Money> value);
  std::optional<vb::Quantity> quantityAt(int row, int column) const;
  void setQuantity(int row, int column, std::optional<vb::Quantity> value);
  int ColWidth(int column) const;  // twips; 0 hides the column
  void setColWidth(int column, int twips);
  bool ColumnAlignedLeft(int column) const;
  void setColumnAlignedLeft(int column, bool left);

  // The current cell.
  int Row() const { return m_grid.Row(); }
  int Col() const { return m_grid.Col(); }
  void setRow(int row);
  void setCol(int column);

  // Lines.
  void appendRow();
  // Removes a data row; the current row stays in range.
  void removeRow(int row);
  // Cell text of the current line.
  QString cell(int column) const { return TextMatrix(Row(), column); }
  void setCell(int column, const QString& text) { setTextMatrix(Row(), column, text); }

  // A mark-up's amount for a line: the amount the line had before its first
  // mark-up is kept, so removing the mark-ups gives back exactly that amount
  // (a ward line of 3 x 33.33 loaded as 100.00 stays 100.00). Any other write
  // of the Amount cell makes that write the line's own amount again.
  void setMarkedAmount(int row, vb::Money amount);
  bool markedUp(int row) const;
  // The amount the line has without any mark-up.
  vb::Money unmarkedAmount(int row) const;
  // Puts back the amount the line had before its mark-up; false when it has none.
  bool restoreUnmarkedAmount(int row);
  // Amount := price x quantity (an empty quantity counts 0), to the cent;
  // false (the line unchanged) when the amount would not fit in money.
  bool computeLineAmount(int row);
  // The same with another quantity, which becomes the line's only when its
  // amount fits: false and nothing changed otherwise.
  bool setQuantityAndAmount(int row, vb::Quantity quantity);

  // The first data row (other than exceptRow) holding the department and
  // code exactly; 0 when none does.
  int findLine(const QString& department, const QString& code, int exceptRow = 0) const;

  // Whether a line holds anything the user typed or picked (a department, a
  // code or an amount): what closing the screen unsaved would drop.
  bool hasTypedLines() const;

  // Sum of the Amount column over every data row.
  vb::Money totalAmount() const;
  // Told after anything that may change that sum: an amount written, a line
  // taken away, a new layout. A screen's total follows its lines from this
  // one place, whatever road changed a line (one listener; empty: none).
  void onTotalChanged(std::function<void()> told) { m_totalChanged = std::move(told); }
  // The total as txtGross shows it: as every amount shows.
  static QString totalText(const vb::Money& total) { return vb::amountText(total); }

  // Per-column editing settings, entries 0 to 17.
  bool ColumnLocked(int column) const;
  void setColumnLocked(int column, bool locked);
  int ColumnEditKind(int column) const;
  void setColumnEditKind(int column, int kind);
  bool ColumnValidated(int column) const;
  void setColumnValidated(int column, bool validated);

  Screen screen() const { return m_screen; }

  // The table the screens show (its current cell is the grid's); rules go
  // through the members above.
  ui::FlexGridModel& model() { return m_grid; }
  const ui::FlexGridModel& model() const { return m_grid; }

private:
  // A data cell of a value column keeps the value in units (a qint64) behind
  // its text; a marked-up line keeps the amount it had before as its row's data.

  // price x quantity, empty when it would not fit in money.
  std::optional<vb::Money> lineAmount(int row, vb::Quantity quantity) const;
  void checkCell(int row, int column) const;
  // The data cell's value in units, checked against the kind asked for.
  std::optional<std::int64_t> valueOf(int row, int column, CellKind kind) const;
  void storeValue(int row, int column, CellKind kind, std::optional<std::int64_t> units);
  std::optional<vb::Money> unmarked(int row) const;
  static QString shown(CellKind kind, std::int64_t units);
  void setCaptions(const std::vector<std::pair<int, QString>>& captions);
  // A new shape: rows x cols, every cell empty, widths 0, aligned right.
  void reshape(int rows, int cols);

  void totalChanged() const {
    if (m_totalChanged) m_totalChanged();
  }

  ui::FlexGridModel m_grid;
  std::function<void()> m_totalChanged;
  std::vector<CellKind> m_kinds;
  std::array<bool, kSettingColumns> m_locked{};
  std::array<int, kSettingColumns> m_editKind{};
  std::array<bool, kSettingColumns> m_validated{};
  Screen m_screen = Screen::OutPatient;
};

}  // namespace requests
