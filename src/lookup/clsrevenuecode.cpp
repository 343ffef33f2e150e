/*
 * Resolves a typed revenue code through one procedure whose first argument selects the query: "1"
 * fetches a code's row, "2" counts candidates and "0" feeds the search dialog. The properties
 * change only once a row is in hand, so a false return keeps the last code.
 */
#include "lookup/clsrevenuecode.h"

#include "platform/vb/runtime.h"

namespace lookup {

bool clsRevenueCode::ValidateRevenue(QString code) {
  const QString procedure = QStringLiteral("sp_Endo_SearchRevenue");
  sql::Rows rows = m_c.call(procedure, {QStringLiteral("1"), code});
  if (rows.size() != 1) {
    // Counted first, so that a text without candidates gets a message instead of an empty dialog.
    const sql::Rows count = m_c.call(procedure, {QStringLiteral("2"), code});
    const qint64 candidates = count.empty() ? 0 : count.front().integer(QStringLiteral("recCount"));
    if (candidates <= 0) {
      m_ui.msgBox(QStringLiteral("Item does not exists."), vb::vbExclamation | vb::vbOKOnly);
      return false;
    }
    SearchInputs in;
    in.SearchCaption = QStringLiteral("Revenue Codes");
    in.Criteria = code;
    in.Query = QStringLiteral("sp_Endo_SearchRevenue '0','##'");
    const PickResult picked = m_lists.search(in);
    if (!picked.Valid) return false;
    // The picked code goes through the same query as a typed one, so the copy below serves both.
    rows = m_c.call(procedure, {QStringLiteral("1"), picked.ResultCode});
    if (rows.empty()) return false;
  }
  const sql::Record& r = rows.front();
  m_revenueId = r.text(QStringLiteral("RevenueId"));
  m_revenue = r.text(QStringLiteral("Revenue"));
  m_withItems = r.text(QStringLiteral("WithItems"));
  // NULL or a text that is no Boolean: not looked up in the inventory.
  const QVariant inv = r.value(QStringLiteral("SearchInventory"));
  try {
    m_searchInventory = !inv.isNull() && vb::CBool(inv);
  } catch (const vb::TypeMismatch&) {
    m_searchInventory = false;
  }
  m_locationId = r.text(QStringLiteral("LocationID"));
  m_inventoryCode = r.text(QStringLiteral("InvCode"));
  return true;
}

}  // namespace lookup
