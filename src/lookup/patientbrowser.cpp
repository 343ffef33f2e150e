/*
 * Builds the browser's list call and works out the order its rows are shown in; sorting yields
 * positions, so the rows themselves are never moved.
 */
#include "lookup/patientbrowser.h"

#include <algorithm>
#include <numeric>

namespace lookup {

ProcedureCall browserCall(bool inPatients, const QString& lastName, const QString& hospNum, const QString& idNum) {
  return {QStringLiteral("Clinical_Area..spEndo_GetPatient"),
          {inPatients ? QStringLiteral("I") : QStringLiteral("O"), lastName, hospNum, idNum}};
}

std::vector<int> sortedOrder(const std::vector<QStringList>& rows, const BrowserSort& sort) {
  std::vector<int> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  // value() gives an empty text for a column the row lacks, so short rows sort as blanks.
  const auto key = [&](int row) { return rows[size_t(row)].value(sort.key); };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int compared = key(a).compare(key(b), Qt::CaseSensitive);
    return sort.descending ? compared > 0 : compared < 0;
  });
  return order;
}

}  // namespace lookup
