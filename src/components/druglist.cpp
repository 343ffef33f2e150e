/*
 * Lets the user pick an inventory item and answers its code. ShowList hands the pick list a search
 * callback that runs candidates, so the database is queried for each text the list passes. The
 * subclass's nameColumn is spliced into the SQL as text, while the typed text and the location
 * travel as bound parameters.
 */
#include "components/druglist.h"

#include "components/likepattern.h"
#include "platform/sql/sqlerror.h"
#include "platform/vb/runtime.h"

namespace components {

namespace {

constexpr int kMaxCandidates = 500;

}  // namespace

bool DrugList::InitConnection(sql::Connection* c) {
  m_connection = c;
  if (!c) return false;
  try {
    // WHERE 1 = 0 fetches no rows, yet the statement still fails when the table or a column cannot
    // be read, which is all this probe needs.
    c->query(QStringLiteral("SELECT ItemID, %1 FROM INVENTORY..tbInvMaster WHERE 1 = 0").arg(nameColumn()));
    c->query(QStringLiteral("SELECT ItemID, LocationID, OnHand FROM INVENTORY..tbinvent WHERE 1 = 0"));
    return true;
  } catch (const sql::SqlError&) {
    return false;
  }
}

QString DrugList::ShowList(const QString& code, bool activeOnly, const QString& locationId) {
  PickList* list = picker();
  if (!m_connection || !list) return QString();
  PickRequest request;
  request.title = ListTitle.isEmpty() ? QStringLiteral("List of Items") : ListTitle;
  request.headers = {QStringLiteral("Code"), nameHeader(), QStringLiteral("On Hand"), QStringLiteral("Price In"),
                     QStringLiteral("Price Out")};
  request.rightColumns = {2, 3, 4};
  request.text = code.trimmed().toUpper();
  const QString location = locationId.trimmed().toUpper();
  // The text is normalized again here because the user can change it in the open list, and
  // candidates compares it with UPPER() columns.
  request.search = [this, activeOnly, location](const QString& t) { return candidates(t.trimmed().toUpper(), activeOnly, location); };
  const auto chosen = list->pick(request);
  if (!chosen || chosen->isEmpty()) return QString();
  return chosen->front().trimmed();
}

std::vector<QStringList> DrugList::candidates(const QString& text, bool activeOnly, const QString& locationId) const {
  const QString pattern = likePrefix(text);
  const QString name = QStringLiteral("M.") + nameColumn();
  QString statement = QStringLiteral(
      "SELECT M.ItemID, %1 AS ItemName, %2 AS OnHand, M.SellingPriceIn, M.SellingPriceOut"
      " FROM INVENTORY..tbInvMaster M");
  sql::Params params;
  if (locationId.isEmpty()) {
    // Without a location the stock is summed over all of them, so an item gives one row, even one
    // with no stock record; the join below drops items not kept at the location.
    statement = statement.arg(name, QStringLiteral("(SELECT SUM(I.OnHand) FROM INVENTORY..tbinvent I WHERE I.ItemID = M.ItemID)"));
    statement += QStringLiteral(" WHERE 1 = 1");
  } else {
    statement = statement.arg(name, QStringLiteral("I.OnHand"));
    statement += QStringLiteral(" JOIN INVENTORY..tbinvent I ON I.ItemID = M.ItemID WHERE UPPER(I.LocationID) = ?");
    // Placeholders bind in order: the location's stands before the two LIKE marks, so it is
    // appended first.
    params << locationId;
  }
  // A typed A_1 arrives as A!_1%, and ESCAPE '!' makes the underscore literal.
  statement += QStringLiteral(" AND (UPPER(M.ItemID) LIKE ? ESCAPE '!' OR UPPER(%1) LIKE ? ESCAPE '!')").arg(name);
  params << pattern << pattern;
  // An item whose Status is NULL counts as active.
  if (activeOnly) statement += QStringLiteral(" AND COALESCE(M.Status, 'A') = 'A'");
  statement += QStringLiteral(" ORDER BY UPPER(%1), M.ItemID LIMIT %2").arg(name).arg(kMaxCandidates);

  std::vector<QStringList> out;
  const sql::Rows rows = m_connection->query(statement, params);
  out.reserve(rows.size());
  for (const auto& r : rows)
    out.push_back({r.text(QStringLiteral("ItemID")), r.text(QStringLiteral("ItemName")),
                   vb::decimalText(r.number(QStringLiteral("OnHand"))),
                   vb::Format(r.money(QStringLiteral("SellingPriceIn")), QStringLiteral("##,##0.00")),
                   vb::Format(r.money(QStringLiteral("SellingPriceOut")), QStringLiteral("##,##0.00"))});
  return out;
}

}  // namespace components
