/*
 * Looks up drugs and generic names in the inventory tables and books stock movements. InitConnect
 * hands the connection to the drug item and checks that the tables answer; the searches then copy
 * a found row into the object's own fields, which stay as they were on a miss. AppendStockCard
 * writes through the caller's save, so its work stands or falls with that transaction.
 */
#include "components/clsdrug.h"

#include "platform/sql/save.h"
#include "platform/sql/sqlerror.h"

namespace Pelgrin {

// Turns a missing connection into an SqlError, so callers handle it like any other database
// failure.
sql::Connection& clsDrugItem::db() const {
  if (!m_connection) throw sql::SqlError(QStringLiteral("The drug component has no connection."));
  return *m_connection;
}

// The connection is handed on before the checks, so a false result does not mean the drug item is
// without one; only a null argument does that.
bool clsDrug::InitConnect(sql::Connection* c) {
  Drug.setConnection(c);
  if (!c) return false;
  try {
    // WHERE 1 = 0 fetches no rows, yet the statement still fails when the table or a named column
    // is missing.
    c->query(QStringLiteral("SELECT ItemID, SellingPriceIn, SellingPriceOut FROM INVENTORY..tbInvMaster WHERE 1 = 0"));
    c->query(QStringLiteral("SELECT ItemID, LocationID, OnHand FROM INVENTORY..tbinvent WHERE 1 = 0"));
    c->query(QStringLiteral("SELECT ItemID, Quantity FROM INVENTORY..tbInvStockCard WHERE 1 = 0"));
    return true;
  } catch (const sql::SqlError&) {
    return false;
  }
}

bool clsDrugItem::SearchDrug(const QString& code, const QString& locationId) {
  const QString item = code.trimmed().toUpper();
  const QString location = locationId.trimmed().toUpper();
  if (item.isEmpty()) return false;
  static const QString select = QStringLiteral(
      "SELECT M.ItemID, M.ItemName, M.GenericName, COALESCE(M.Status, 'A') AS Status, M.SellingPriceIn, M.SellingPriceOut"
      " FROM INVENTORY..tbInvMaster M WHERE UPPER(M.ItemID) = ?");
  // EXISTS only asks whether the item has a stock row at that location. The quantity does not
  // matter, so an item with 0 on hand is still found.
  const auto r = location.isEmpty() ? db().first(select, {item})
                                    : db().first(select + QStringLiteral(" AND EXISTS (SELECT 1 FROM INVENTORY..tbinvent I"
                                                                         " WHERE I.ItemID = M.ItemID AND UPPER(I.LocationID) = ?)"),
                                                 {item, location});
  if (!r) return false;
  DrugCode = r->text(QStringLiteral("ItemID"));
  DrugName = r->text(QStringLiteral("ItemName"));
  GenericName = r->text(QStringLiteral("GenericName"));
  Status = r->text(QStringLiteral("Status"));
  Invent.SellingPriceIn = r->money(QStringLiteral("SellingPriceIn"));
  Invent.SellingPriceOut = r->money(QStringLiteral("SellingPriceOut"));
  return true;
}

// Without a connection this returns false, where SearchDrug throws.
bool clsGeneric::Search(const QString& code, const QString& locationId) {
  const QString id = code.trimmed().toUpper();
  if (id.isEmpty() || !m_connection) return false;
  // At a location, a generic name counts when an item of that name is kept there.
  const QString location = locationId.trimmed().toUpper();
  static const QString select =
      QStringLiteral("SELECT G.GenericName, G.ClassificationName FROM INVENTORY..tbInvGeneric G WHERE UPPER(G.GenericID) = ?");
  // Items are tied to a generic by its name, not its GenericID, so the spelling must agree in both
  // tables apart from case.
  const auto r = location.isEmpty() ? m_connection->first(select, {id})
                                    : m_connection->first(select + QStringLiteral(" AND EXISTS (SELECT 1 FROM INVENTORY..tbInvMaster M"
                                                                                  " JOIN INVENTORY..tbinvent I ON I.ItemID = M.ItemID"
                                                                                  " WHERE UPPER(M.GenericName) = UPPER(G.GenericName)"
                                                                                  " AND UPPER(I.LocationID) = ?)"),
                                                          {id, location});
  if (!r) return false;
  GenericName = r->text(QStringLiteral("GenericName"));
  ClassificationName = r->text(QStringLiteral("ClassificationName"));
  return true;
}

// Quantity is what leaves the stock: a positive one lowers OnHand, a negative one raises it. Item
// and location must not be blank, and both are checked before anything is written.
void clsDrugItem::AppendStockCard(sql::Save& s, const StockCardLine& line) {
  // A component never connected refuses, as its look-ups do.
  db();
  // Trimmed but not upper-cased, unlike in the searches, and then compared as it stands; the
  // DrugCode that SearchDrug fills has the stored spelling.
  const QString item = line.ItemID.trimmed();
  const QString location = line.LocationID.trimmed();
  if (item.isEmpty()) throw sql::SqlError(QStringLiteral("A stock-card line needs an item code."));
  if (location.isEmpty()) throw sql::SqlError(QStringLiteral("A stock-card line needs a stock location."));
  // Both statements are the caller's save's: the card and the stock move
  // together or not at all, and a card without its date carries the save's.
  const QDateTime when = line.TransDate.isValid() ? line.TransDate : s.now();
  // The values bind by position, and PackageID is a literal NULL, so there is one bound value
  // fewer than there are columns.
  s.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (ItemID, RefNum, Idnum, HospNum, TransDate, Quantity, Amount,"
                        " UserID, LocationID, Room, InventoryType, RevenueID, ChargeType, PackageID, TransType)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?)"),
         {item, line.RefNum, line.IdNum, line.HospNum, when, line.Quantity, QVariant::fromValue(line.Amount), line.UserID, location,
          line.Room, line.InventoryType, line.StockRevenueID, line.ChargeType, line.TransType});
  // One statement reads and lowers the stock, so two workstations issuing
  // the same item never lose an issue.
  const int changed =
      s.exec(QStringLiteral("UPDATE INVENTORY..tbinvent SET OnHand = COALESCE(OnHand, 0) - ? WHERE ItemID = ? AND LocationID = ?"),
             {line.Quantity, item, location});
  // No row was changed, so the item has no stock at this location yet. Issuing 3 then creates a
  // row with -3 on hand, where an existing 10 would have become 7; the shortage stays on record.
  if (changed == 0)
    s.exec(QStringLiteral("INSERT INTO INVENTORY..tbinvent (ItemID, LocationID, OnHand) VALUES (?, ?, ?)"),
           {item, location, -line.Quantity});
}

}  // namespace Pelgrin
