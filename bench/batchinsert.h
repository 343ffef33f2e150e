#pragma once
// Filling a benchmark's database quickly: many rows per INSERT statement.

#include "platform/sql/connection.h"

#include <functional>

namespace bench {

// Inserts count rows of `columns` values each, row(i) giving row i, in
// statements of `batch` rows; head is "INSERT INTO ... (...) VALUES ".
inline void insertBatched(sql::Connection& c, const QString& head, int columns, int count, const std::function<QVariantList(int)>& row,
                          int batch = 400) {
  const QString one = QStringLiteral("(") + QStringLiteral("?, ").repeated(columns - 1) + QStringLiteral("?)");
  for (int start = 0; start < count; start += batch) {
    const int n = std::min(batch, count - start);
    QStringList tuples;
    QVariantList params;
    for (int i = 0; i < n; ++i) {
      tuples << one;
      params << row(start + i);
    }
    c.execute(head + tuples.join(QStringLiteral(", ")), params);
  }
}

}  // namespace bench
