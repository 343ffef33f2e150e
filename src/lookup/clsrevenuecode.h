#pragma once
// Fixes the revenue code typed into a line's department column: an exact
// active code at once, candidates in the generic search dialog, nothing with
// "Item does not exists.". One instance serves the whole run, so its
// properties hold the last code fixed anywhere.

#include "lookup/picklists.h"
#include "platform/sql/connection.h"
#include "platform/vb/messages.h"

namespace lookup {

class clsRevenueCode {
public:
  clsRevenueCode(sql::Connection& conEndo, PickLists& lists, vb::Messages& ui) : m_c(conEndo), m_lists(lists), m_ui(ui) {}

  bool ValidateRevenue(QString code);

  QString RevenueId() const { return m_revenueId; }
  QString Revenue() const { return m_revenue; }
  QString WithItems() const { return m_withItems; }
  bool SearchInventory() const { return m_searchInventory; }
  QString LocationID() const { return m_locationId; }
  QString InventoryCode() const { return m_inventoryCode; }

private:
  sql::Connection& m_c;
  PickLists& m_lists;
  vb::Messages& m_ui;
  QString m_revenueId, m_revenue, m_withItems, m_locationId, m_inventoryCode;
  bool m_searchInventory = false;
};

}  // namespace lookup
