#pragma once
// The result inquiry's list: the log-book lines in the order they are
// listed, and the grid that shows them, one line a row (the line's kind kept
// behind its first cell, for its picture). A load or a sort rewrites the
// grid in one step; a sort moves each line with its row and keeps the
// current line current. Opening a row reads that row's line, never the
// texts shown.

#include "clinical/results/resultinquiry.h"
#include "lookup/patientbrowser.h"
#include "platform/ui/flexgridmodel.h"

#include <optional>
#include <vector>

namespace resultinquiry {

class LogBookList {
public:
  // The grid (one fixed row for the captions, no fixed column) stays the
  // caller's.
  explicit LogBookList(ui::FlexGridModel& grid) : m_grid(grid) {}

  // The lines, in the order in force (as read while there is none), the
  // first one current.
  void load(std::vector<LogBookLine> lines);
  // No line listed.
  void clear() { load({}); }
  // Puts this order in force and lists the lines in it: a column's texts
  // compared exactly, lines that tie keeping their order.
  void sort(const lookup::BrowserSort& order);

  int size() const { return int(m_lines.size()); }
  // The line of a table row (0 the first line); none outside the list.
  const LogBookLine* line(int row) const;

private:
  // Puts the lines in the order in force; answers the row the line at row
  // `index` went to (-1 for none).
  int arrange(int index);
  // Writes every line into the grid and makes the line at `current` current.
  void show(int current);

  ui::FlexGridModel& m_grid;
  std::vector<LogBookLine> m_lines;
  std::optional<lookup::BrowserSort> m_order;
};

}  // namespace resultinquiry
