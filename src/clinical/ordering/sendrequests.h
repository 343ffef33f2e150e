#pragma once
// The ordering side of the clinical screen without its window: the orders
// grid and the ten pick lists, laid out afresh by Form_Initialize (after
// opening and after every save), and the removal of an order that puts its
// exam back, unticked, into the list it came from.

#include "clinical/ordering/ordersgrid.h"
#include "clinical/ordering/picklist.h"

#include <map>

namespace sql {
class Connection;
}

namespace ordering {

class SendRequests {
public:
  SendRequests();

  OrdersGrid& orders() { return m_orders; }
  // A list by its name ("lstListLaboratory"); every list of listSources().
  ExamList& list(const QString& name);

  // An empty orders grid W twips wide, every list filled from its catalogue
  // and unticked.
  void Form_Initialize(sql::Connection& c, int gridWidthTwips);
  // A new stay: no order and nothing ticked, before the lists are read again
  // (a read that fails leaves no exam of the stay before ticked).
  void newStay(int gridWidthTwips);
  // Takes out a row of the orders grid (a double-click, the Delete button)
  // and unticks its exam in the list it was ticked on.
  void removeOrder(int row);

private:
  OrdersGrid m_orders;
  std::map<QString, ExamList> m_lists;
};

}  // namespace ordering
