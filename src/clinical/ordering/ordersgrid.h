#pragma once
// The orders grid of the clinical screen: the exams picked and not yet sent,
// one order each, known by its department and code. The orders are values;
// the grid the nurse sees (DEPT to REMARKS) is written from them, and the
// save and every rule read the values, never the text shown. It never has
// fewer than one data row: no order shows one blank row.

#include "clinical/ordering/picklist.h"
#include "clinical/ordering/requestdetails.h"
#include "platform/ui/flexgridmodel.h"
#include "platform/vb/money.h"
#include "platform/vb/quantity.h"

#include <optional>
#include <vector>

namespace ordering {

// The columns the grid shows.
namespace col {
inline constexpr int DEPT = 1, CODE = 2, DESCRIPTION = 3, QTY = 4, AMOUNT = 5, SECTION = 6, STAT = 7, REMARKS = 8;
inline constexpr int kCount = 9;
}  // namespace col

inline const QString kOrdersFormat =
    QStringLiteral(" |<DEPT|<CODE|<DESCRIPTION                                      |QTY|>AMOUNT|<SECTION|STAT|<REMARKS");

// The pick-list line an order was ticked on, and where it stood then.
struct PickedLine {
  QString list;  // "lstListLaboratory"
  PickLine line;
  int index = -1;
};

// One ordered exam.
struct Order {
  QString dept, code, description;
  vb::Quantity quantity = vb::Quantity::fromInt(1);
  std::optional<vb::Money> amount;
  QString section;
  QString stat;  // "Y" STAT, "N" routine; empty when the department asks none
  QString remarks;
  // None for the request grid's rows.
  std::optional<PickedLine> picked;
  QString specimen, transplant, dialysis;
  bool amPickUp = false, portable = false, previousSample = false;
  QString reason;

  // The same exam: department and code, without blanks or letter case.
  bool isExam(const QString& dept, const QString& code) const;
};

// The order with what the request details dialog answered for it (the
// STAT mark and remarks are the road's own).
Order withDetails(Order order, const RequestDetails& details);

class OrdersGrid {
public:
  ui::FlexGridModel& model() { return m_grid; }
  const ui::FlexGridModel& model() const { return m_grid; }

  // No order; captions and widths for a grid W twips wide.
  void layout(int widthTwips);
  // A new last order. Answers its grid row.
  int write(Order order);
  // An order ticked on that line of that list.
  bool holds(const QString& listName, const PickLine& line) const;
  // An order of the exam, whichever road it came by: a department's exam is
  // known by its department and code, never by a list line's text.
  bool holdsExam(const QString& dept, const QString& code) const;
  // Takes out the first order ticked on that line; false when none.
  bool removeLine(const QString& listName, const PickLine& line);
  // Takes out the order of a grid row.
  void removeRow(int row);
  bool empty() const { return m_orders.empty(); }
  // The orders, in grid order; order i stands in grid row i + 1.
  const std::vector<Order>& rows() const { return m_orders; }

private:
  void showRow(int row);
  std::vector<Order> m_orders;
  ui::FlexGridModel m_grid{2, col::kCount};
};

// An amount as the grid shows it, as every amount of the system is shown
// ("#,##0.00"); nothing without one.
QString amountText(const std::optional<vb::Money>& amount);

// An exam refused because it already stands on the orders grid.
inline const QString kAlreadyInOrders = QStringLiteral("Examination is already in the Orders List.");
inline const QString kAlreadyInOrdersTitle = QStringLiteral("Notification");

}  // namespace ordering
