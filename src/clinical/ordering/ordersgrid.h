#pragma once
// The orders grid of the clinical screen: the exams picked and not yet sent,
// one row each, in 21 columns (the nurse sees DEPT to REMARKS; the rest say
// where a row came from and the details of the request). It never has fewer
// than one data row. A row keeps its amount and quantity as values; the
// save reads those, never the text shown.

#include "platform/ui/flexgridmodel.h"
#include "platform/vb/money.h"

#include <optional>
#include <vector>

namespace ordering {

namespace col {
inline constexpr int DEPT = 1, CODE = 2, DESCRIPTION = 3, QTY = 4, AMOUNT = 5, SECTION = 6, STAT = 7, REMARKS = 8, LIST = 9, STRING = 10,
                     INDEX = 11, SPECIMEN = 12, TRANSPLANT = 13, DIALYSIS = 14, AMPICKUP = 15, PORTABLE = 16, REASON = 17,
                     PREVIOUSSAMPLE = 20;
inline constexpr int kCount = 21;
}  // namespace col

inline const QString kOrdersFormat = QStringLiteral(
    " |<DEPT|<CODE|<DESCRIPTION                                      |QTY|<AMOUNT|<SECTION|STAT|<REMARKS|LIST|STRING|INDEX|SPECIMEN|"
    "TRANSPLANT|DIALYSIS");

// One ordered exam.
struct OrderRow {
  QString dept, code, description;
  vb::Money quantity = vb::Money::fromInt(1);
  std::optional<vb::Money> amount;
  QString section, stat, remarks;
  // The list line it came from: its list, its text and where it stood.
  QString list, string;
  int index = -1;
  QString specimen, transplant, dialysis;
  bool amPickUp = false, portable = false, previousSample = false;
  QString reason;
};

class OrdersGrid {
public:
  ui::FlexGridModel& model() { return m_grid; }
  const ui::FlexGridModel& model() const { return m_grid; }

  // Empty, one blank data row, captions and widths for a grid W twips wide.
  void layout(int widthTwips);
  // Into row 1 while it is blank, else a new last row. Answers the row.
  int write(const OrderRow& row);
  // A row whose STRING is the line's text.
  bool holds(const QString& lineText) const;
  // A row of the exam, whichever road it came by: a department's exam is
  // known by its department and code, never by a list line's text.
  bool holdsExam(const QString& dept, const QString& code) const;
  // Takes out the first row of that text (the only row is blanked); false when none.
  bool removeLine(const QString& lineText);
  // Takes out a row (the only row is blanked).
  void removeRow(int row);
  bool empty() const { return m_grid.TextMatrix(1, col::DEPT).trimmed().isEmpty(); }
  // The ordered rows, in grid order.
  std::vector<OrderRow> rows() const;
  OrderRow rowAt(int row) const;

private:
  void blankRow(int row);
  ui::FlexGridModel m_grid{2, col::kCount};
};

// An amount as the grid shows it, as every amount of the system is shown
// ("#,##0.00"); nothing without one.
QString amountText(const std::optional<vb::Money>& amount);

// An exam refused because it already stands on the orders grid.
inline const QString kAlreadyInOrders = QStringLiteral("Examination is already in the Orders List.");
inline const QString kAlreadyInOrdersTitle = QStringLiteral("Notification");

}  // namespace ordering
