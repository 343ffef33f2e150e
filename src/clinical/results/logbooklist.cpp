/*
 * Keeps the log-book lines and the grid rows in step: the vector is reordered first, then the
 * whole grid is rewritten from it. An order once set also applies to later loads.
 */
#include "clinical/results/logbooklist.h"

#include "platform/ui/listrows.h"

#include <algorithm>
#include <numeric>

namespace resultinquiry {

void LogBookList::load(std::vector<LogBookLine> lines) {
  m_lines = std::move(lines);
  arrange(-1);
  show(0);
}

void LogBookList::sort(const lookup::BrowserSort& order) {
  m_order = order;
  show(arrange(m_grid.Row() - m_grid.FixedRows()));
}

// Sorts indices over texts built once per line, then moves the lines into place. With index 2 and
// a sorted order of 2, 0, 1, the answer is 0.
int LogBookList::arrange(int index) {
  if (!m_order) return index;
  const int key = std::clamp(m_order->key, 0, kListColumns - 1);
  const bool descending = m_order->descending;
  std::vector<QString> keys;
  keys.reserve(m_lines.size());
  for (const LogBookLine& l : m_lines) keys.push_back(lineTexts(l).at(key));
  std::vector<size_t> from(m_lines.size());
  std::iota(from.begin(), from.end(), size_t(0));
  std::stable_sort(from.begin(), from.end(), [&](size_t a, size_t b) {
    const int c = QString::compare(keys[a], keys[b]);
    // Descending swaps the comparison instead of reversing the result, so ties keep their order.
    return descending ? c > 0 : c < 0;
  });
  std::vector<LogBookLine> sorted;
  sorted.reserve(m_lines.size());
  int now = -1;
  for (size_t i = 0; i < from.size(); ++i) {
    if (int(from[i]) == index) now = int(i);
    sorted.push_back(std::move(m_lines[from[i]]));
  }
  m_lines = std::move(sorted);
  return now;
}

const LogBookLine* LogBookList::line(int row) const { return row >= 0 && row < size() ? &m_lines[size_t(row)] : nullptr; }

void LogBookList::show(int current) {
  QList<QStringList> texts;
  QList<QVariant> kinds;
  texts.reserve(qsizetype(m_lines.size()));
  kinds.reserve(qsizetype(m_lines.size()));
  for (const LogBookLine& l : m_lines) {
    texts << lineTexts(l);
    kinds << l.kind;
  }
  ui::loadLines(m_grid, std::move(texts), 0, kinds);
  // An empty list is skipped because the clamp's upper bound would be -1.
  if (!m_lines.empty()) m_grid.setCurrentCell(m_grid.FixedRows() + std::clamp(current, 0, size() - 1), 0);
}

}  // namespace resultinquiry
