/*
 * Keeps the orders grid and the pick lists in step: the constructor makes each list once under its
 * name, and later calls refill or untick it.
 */
#include "clinical/ordering/sendrequests.h"

#include "platform/sql/connection.h"

namespace ordering {

SendRequests::SendRequests() {
  for (const ListSource& s : listSources()) m_lists.emplace(QLatin1String(s.listName), ExamList(QLatin1String(s.listName)));
}

// An unknown name throws std::out_of_range.
ExamList& SendRequests::list(const QString& name) { return m_lists.at(name); }

void SendRequests::Form_Initialize(sql::Connection& c, int W) {
  m_orders.layout(W);
  for (const ListSource& s : listSources()) fillList(c, s, list(QLatin1String(s.listName)));
}

void SendRequests::newStay(int W) {
  m_orders.layout(W);
  for (auto& [name, list] : m_lists)
    for (int i = 0; i < list.count(); ++i)
      if (list.ticked(i)) list.setTicked(i, false);
}

void SendRequests::removeOrder(int row) {
  if (row < 1 || row > int(m_orders.rows().size())) return;
  // The pick is read before removeRow takes the order away; an order without one leaves the lists
  // alone.
  if (const std::optional<PickedLine>& picked = m_orders.rows()[size_t(row - 1)].picked)
    if (const auto found = m_lists.find(picked->list); found != m_lists.end()) found->second.untick(picked->line);
  m_orders.removeRow(row);
}

}  // namespace ordering
