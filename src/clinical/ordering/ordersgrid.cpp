#include "clinical/ordering/ordersgrid.h"

namespace ordering {

QString amountText(const std::optional<vb::Money>& amount) { return amount ? vb::amountText(*amount) : QString(); }

bool Order::isExam(const QString& d, const QString& c) const {
  const QString wantDept = d.trimmed(), wantCode = c.trimmed();
  return !wantDept.isEmpty() && !wantCode.isEmpty() && dept.trimmed().compare(wantDept, Qt::CaseInsensitive) == 0 &&
         code.trimmed().compare(wantCode, Qt::CaseInsensitive) == 0;
}

Order withDetails(Order order, const RequestDetails& details) {
  order.specimen = details.SpecimenCode;
  order.transplant = details.TransplantID;
  order.dialysis = details.DialysisID;
  order.amPickUp = details.AMPickUp;
  order.portable = details.PortableMachine;
  order.previousSample = details.PreviousSample;
  order.reason = details.ProcedureReason;
  return order;
}

void OrdersGrid::layout(int W) {
  m_orders.clear();
  ui::FlexGridModel& g = m_grid;
  g.setRedraw(false);
  g.Clear();
  g.setRows(2);
  g.setCols(col::kCount);
  g.setFormatString(kOrdersFormat);
  g.setCols(col::kCount);
  g.setColWidth(0, 1);
  g.setColWidth(col::DESCRIPTION, 4000 + g.ColWidth(0));
  const int narrow = qRound(double(W) / 13) + 500;
  // The amount is as wide as its neighbours, so a price of thousands shows whole.
  for (int c : {col::DEPT, col::CODE, col::QTY, col::AMOUNT, col::SECTION, col::STAT}) g.setColWidth(c, narrow);
  g.setColWidth(col::REMARKS, qRound(double(W) / 13) + 3000);
  // A quantity stands right, as the amount does (its format); the other columns are texts and codes.
  g.setColAlignment(col::QTY, ui::FlexGridModel::flexAlignRightCenter);
  g.setRedraw(true);
}

void OrdersGrid::showRow(int row) {
  // Row r shows order r - 1; a row without one (the blank row) shows nothing.
  // The row's cells go in together: a view hears of the row once.
  const Order* o = row >= 1 && row <= int(m_orders.size()) ? &m_orders[size_t(row - 1)] : nullptr;
  if (!o) {
    m_grid.setRowTexts(row, QStringList(col::kCount - 1, QString()), col::DEPT);
    return;
  }
  // A code from a pick list keeps its field's blanks for matching its line;
  // the nurse sees the code alone.
  m_grid.setRowTexts(row,
                     {o->dept, o->code.trimmed(), o->description, o->quantity.toString(), amountText(o->amount), o->section, o->stat,
                      o->remarks},
                     col::DEPT);
}

int OrdersGrid::write(Order order) {
  m_orders.push_back(std::move(order));
  const int row = int(m_orders.size());
  if (m_grid.Rows() <= row) m_grid.setRows(row + 1);
  showRow(row);
  return row;
}

bool OrdersGrid::holds(const QString& listName, const PickLine& line) const {
  for (const Order& o : m_orders)
    if (o.picked && o.picked->list == listName && o.picked->line == line) return true;
  return false;
}

bool OrdersGrid::holdsExam(const QString& dept, const QString& code) const {
  for (const Order& o : m_orders)
    if (o.isExam(dept, code)) return true;
  return false;
}

bool OrdersGrid::removeLine(const QString& listName, const PickLine& line) {
  for (size_t i = 0; i < m_orders.size(); ++i)
    if (m_orders[i].picked && m_orders[i].picked->list == listName && m_orders[i].picked->line == line) {
      removeRow(int(i) + 1);
      return true;
    }
  return false;
}

void OrdersGrid::removeRow(int row) {
  if (row < 1 || row > int(m_orders.size())) return;
  m_orders.erase(m_orders.begin() + (row - 1));
  // The only row stays, blank.
  if (m_grid.Rows() > 2)
    m_grid.RemoveItem(row);
  else
    showRow(row);
}

}  // namespace ordering
