#pragma once
// The list screens show at most kListRows rows of a search. Each asks the
// server for one more: when it comes, the list shows the first kListRows and
// says that more matched, so the clerk types more of the name instead of
// looking for a patient the list never reached.

#include <QString>
#include <vector>

namespace core {

inline constexpr int kListRows = 500;

// What the list screens ask the server for.
inline constexpr int kListRowsAsked = kListRows + 1;

// Said under a list that shows the first kListRows of more.
inline QString moreMatchedText() { return QStringLiteral("Showing the first %1; type more of the name").arg(kListRows); }

// Drops what is beyond kListRows; true when there was any.
template <class Row>
bool keepListRows(std::vector<Row>& rows) {
  if (rows.size() <= size_t(kListRows)) return false;
  rows.resize(size_t(kListRows));
  return true;
}

}  // namespace core
