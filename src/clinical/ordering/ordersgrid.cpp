#include "clinical/ordering/ordersgrid.h"

#include "platform/vb/runtime.h"

namespace ordering {

namespace {

QString flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

QString amountText(const std::optional<vb::Money>& amount) { return amount ? vb::amountText(*amount) : QString(); }

void OrdersGrid::layout(int W) {
  ui::FlexGridModel& g = m_grid;
  g.setRedraw(false);
  g.Clear();
  g.setRows(2);
  g.setCols(col::kCount);
  g.setFormatString(kOrdersFormat);
  // The captions name 15 columns; the details after them have none.
  g.setCols(col::kCount);
  g.setColWidth(0, 1);
  g.setColWidth(col::DESCRIPTION, 4000 + g.ColWidth(0));
  const int narrow = qRound(double(W) / 13) + 500;
  // The amount is as wide as its neighbours, so a price of thousands shows whole.
  for (int c : {col::DEPT, col::CODE, col::QTY, col::AMOUNT, col::SECTION, col::STAT}) g.setColWidth(c, narrow);
  g.setColWidth(col::REMARKS, qRound(double(W) / 13) + 3000);
  for (int c = col::LIST; c < col::kCount; ++c) g.setColWidth(c, 0);
  g.setRedraw(true);
}

int OrdersGrid::write(const OrderRow& o) {
  ui::FlexGridModel& g = m_grid;
  const int r = g.rowToWrite(col::DEPT);
  const auto set = [&](int c, const QString& t) { g.setTextMatrix(r, c, t); };
  set(col::DEPT, o.dept);
  set(col::CODE, o.code);
  set(col::DESCRIPTION, o.description);
  set(col::QTY, vb::CStr(QVariant::fromValue(o.quantity)));
  g.setCellValue(r, col::QTY, QVariant::fromValue(o.quantity));
  set(col::AMOUNT, amountText(o.amount));
  g.setCellValue(r, col::AMOUNT, o.amount ? QVariant::fromValue(*o.amount) : QVariant());
  set(col::SECTION, o.section);
  set(col::STAT, o.stat);
  set(col::REMARKS, o.remarks);
  set(col::LIST, o.list);
  set(col::STRING, o.string);
  set(col::INDEX, o.index >= 0 ? QString::number(o.index) : QString());
  set(col::SPECIMEN, o.specimen);
  set(col::TRANSPLANT, o.transplant);
  set(col::DIALYSIS, o.dialysis);
  set(col::AMPICKUP, flag(o.amPickUp));
  set(col::PORTABLE, flag(o.portable));
  set(col::REASON, o.reason);
  set(col::PREVIOUSSAMPLE, flag(o.previousSample));
  return r;
}

bool OrdersGrid::holds(const QString& lineText) const {
  for (int r = 1; r < m_grid.Rows(); ++r)
    if (!m_grid.TextMatrix(r, col::DEPT).isEmpty() && m_grid.TextMatrix(r, col::STRING) == lineText) return true;
  return false;
}

bool OrdersGrid::holdsExam(const QString& dept, const QString& code) const {
  const QString d = dept.trimmed(), c = code.trimmed();
  if (d.isEmpty() || c.isEmpty()) return false;
  for (int r = 1; r < m_grid.Rows(); ++r)
    if (m_grid.TextMatrix(r, col::DEPT).trimmed().compare(d, Qt::CaseInsensitive) == 0 &&
        m_grid.TextMatrix(r, col::CODE).trimmed().compare(c, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

bool OrdersGrid::removeLine(const QString& lineText) {
  for (int r = 1; r < m_grid.Rows(); ++r)
    if (!m_grid.TextMatrix(r, col::DEPT).isEmpty() && m_grid.TextMatrix(r, col::STRING) == lineText) {
      removeRow(r);
      return true;
    }
  return false;
}

void OrdersGrid::blankRow(int row) {
  // Every cell, the amount and the details too, so a row written into it
  // later shows nothing of the exam taken out.
  for (int c = 1; c < col::kCount; ++c) {
    m_grid.setTextMatrix(row, c, QString());
    m_grid.setCellValue(row, c, QVariant());
  }
}

void OrdersGrid::removeRow(int row) {
  if (row < 1 || row >= m_grid.Rows()) return;
  if (m_grid.Rows() == 2)
    blankRow(row);
  else
    m_grid.RemoveItem(row);
}

OrderRow OrdersGrid::rowAt(int r) const {
  const ui::FlexGridModel& g = m_grid;
  const auto t = [&](int c) { return g.TextMatrix(r, c); };
  OrderRow o;
  o.dept = t(col::DEPT);
  o.code = t(col::CODE);
  o.description = t(col::DESCRIPTION);
  const QVariant qty = g.CellValue(r, col::QTY);
  o.quantity = qty.isValid() ? qty.value<vb::Money>() : vb::Money::parse(t(col::QTY)).value_or(vb::Money::fromInt(1));
  const QVariant amount = g.CellValue(r, col::AMOUNT);
  if (amount.isValid()) o.amount = amount.value<vb::Money>();
  o.section = t(col::SECTION);
  o.stat = t(col::STAT);
  o.remarks = t(col::REMARKS);
  o.list = t(col::LIST);
  o.string = t(col::STRING);
  bool ok = false;
  const int index = t(col::INDEX).toInt(&ok);
  o.index = ok ? index : -1;
  o.specimen = t(col::SPECIMEN);
  o.transplant = t(col::TRANSPLANT);
  o.dialysis = t(col::DIALYSIS);
  o.amPickUp = t(col::AMPICKUP) == QLatin1String("1");
  o.portable = t(col::PORTABLE) == QLatin1String("1");
  o.reason = t(col::REASON);
  o.previousSample = t(col::PREVIOUSSAMPLE) == QLatin1String("1");
  return o;
}

std::vector<OrderRow> OrdersGrid::rows() const {
  std::vector<OrderRow> out;
  for (int r = 1; r < m_grid.Rows(); ++r)
    if (!m_grid.TextMatrix(r, col::DEPT).trimmed().isEmpty()) out.push_back(rowAt(r));
  return out;
}

}  // namespace ordering
