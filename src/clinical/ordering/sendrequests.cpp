#include "clinical/ordering/sendrequests.h"

#include "platform/sql/connection.h"

namespace ordering {

SendRequests::SendRequests() {
  for (const ListSource& s : listSources()) m_lists.emplace(QLatin1String(s.listName), ExamList(QLatin1String(s.listName)));
}

ExamList& SendRequests::list(const QString& name) { return m_lists.at(name); }

void SendRequests::Form_Initialize(sql::Connection& c, int W) {
  m_orders.layout(W);
  for (const ListSource& s : listSources()) fillList(c, s, list(QLatin1String(s.listName)));
}

void SendRequests::removeOrder(int row) {
  ui::FlexGridModel& g = m_orders.model();
  if (row < 1 || row >= g.Rows()) return;
  const QString from = g.TextMatrix(row, col::LIST);
  const QString text = g.TextMatrix(row, col::STRING);
  if (const auto found = m_lists.find(from); found != m_lists.end() && !text.isEmpty()) found->second.untick(text);
  m_orders.removeRow(row);
}

}  // namespace ordering
