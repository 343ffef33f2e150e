/*
 * Reads the active revenue codes with one query and joins them, in code order, into a single block
 * of text.
 */
#include "requests/revenuelegend.h"

#include "platform/sql/connection.h"

namespace requests {

QString loadRevenueLegend(sql::Connection& db) {
  // The bound values fill the placeholders by position: "Y" for EndoActive, then "A" for
  // RecordStatus.
  const sql::Rows rows = db.query(QStringLiteral("SELECT RevenueID, ItemName FROM BUILD_FILE..tbCoRevenueCode"
                                                 " WHERE EndoActive = ? AND RecordStatus = ? ORDER BY RevenueID"),
                                  {QStringLiteral("Y"), QStringLiteral("A")});
  QString legend;
  for (const sql::Record& r : rows)
    legend += r.text(QStringLiteral("RevenueID")) + QStringLiteral("- ") + r.text(QStringLiteral("ItemName")) + QStringLiteral("\r\n");
  return legend;
}

}  // namespace requests
