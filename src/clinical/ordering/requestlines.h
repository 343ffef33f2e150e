#pragma once
// The lines of a department's request grid: each line is a value (the order
// it becomes, with the details the nurse answered for it, and the price of
// one), kept in grid order and moving with its line when lines are added,
// deleted or renumbered. The grid shows only what the nurse sees, written
// from the values; every rule reads the values by line number.

#include "clinical/ordering/ordersgrid.h"
#include "platform/ui/linegrid.h"
#include "requests/requestgrid.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace ordering {

// Columns of the grid the nurse sees.
namespace rqcol {
inline constexpr int Number = 0, Code = 1, Description = 2, Qty = 3, Amount = 4, Section = 5, Stat = 6, Remarks = 7, Reason = 8;
inline constexpr int Count = 9;
}  // namespace rqcol

// One line: the order it becomes (its code empty until an exam is taken)
// and the price of one, which a quantity multiplies.
struct RequestLine {
  Order order;
  std::optional<vb::Money> unitPrice;

  bool taken() const { return !order.code.isEmpty(); }
  // Something of an exam stands in the line.
  bool holdsAnything() const;
};

class RequestLines : public ui::LineGrid {
public:
  RequestLines();

  // The grid the form shows; its current cell is the lines' cursor.
  requests::RequestGrid& grid() { return m_grid; }
  const requests::RequestGrid& grid() const { return m_grid; }

  // One blank line numbered 1, its code current; captions and widths for a
  // grid gridWidthTwips wide.
  void Form_Load(int gridWidthTwips);

  // Line row (1 .. dataRows()); a blank line outside them.
  const RequestLine& line(int row) const;
  void setLine(int row, RequestLine line);
  // Nothing of an exam stays in the line.
  void clearLine(int row) { setLine(row, RequestLine()); }
  // The lines' codes (empty ones too), in grid order.
  QStringList codes() const;
  // Another line than the current one, and than the last, holds the code.
  bool Check_Code(const QString& Code) const;

  bool CompleteRow(int Row) const override;
  bool QualifiedRow(int Row) const override;

  // The quantity as the grid shows it: none on a line without an exam.
  static QString quantityText(const RequestLine& line);

private:
  ui::FlexGridModel& view() override { return m_grid.model(); }
  const ui::FlexGridModel& view() const override { return m_grid.model(); }
  void appendLine() override;
  void takeOutLine(int row) override;
  void emptyLine(int row, int lastCol) override;
  void showLine(int row);

  requests::RequestGrid m_grid;
  std::vector<RequestLine> m_lines;  // line r at r - 1
};

}  // namespace ordering
