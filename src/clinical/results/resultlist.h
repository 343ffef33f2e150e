#pragma once
// A result page's list: the records it was loaded from, in the order they
// are listed, and the grid that shows them, one record a row from row 1 (the
// page's fields as the lists show results). Every act on a row (the details
// beside the list, a print, a view, a tint) reads that row's record, never
// the text shown: a value the list shows formatted ("150.0000" as "150", a
// stored "2026-03-01" as "03/01/2026") reaches the act as it is stored.

#include "clinical/results/resultpage.h"
#include "platform/ui/flexgridmodel.h"

#include <functional>
#include <optional>

namespace resultreview {

class ResultList {
public:
  ui::FlexGridModel& model() { return m_grid; }
  const ui::FlexGridModel& model() const { return m_grid; }
  // The page the list was last reset to.
  const ResultPage& page() const { return *m_page; }

  // No record: the page's header and one blank row, with its columns and widths.
  void reset(const ResultPage& page);
  // The records, one a row in order, written in one insertion (none leaves
  // the one blank row); answers how many there were. A record without a
  // field of the page's columns throws before the list changes.
  int load(sql::Rows records);

  // The record shown in a grid row; none on the header, the blank row or
  // below the last record.
  const sql::Record* record(int row) const;
  // Whether a grid row holds a result: a record with a field that shows
  // something besides blanks.
  bool holdsResult(int row) const;
  // The field of a grid column (1 the first after the hidden column 0) of a
  // row: as stored (NULL ""), and as the list shows it. Both "" without a record.
  QString value(int row, int column) const;
  QString shown(int row, int column) const;

  // A row's back colour from its record, or none (the grid's own).
  using RowTint = std::function<std::optional<quint32>(const sql::Record&)>;
  // Tints every column after column 0 of each row by its record, told as one
  // change; the current cell stays where it is.
  void tint(const RowTint& rule);

private:
  const ListColumn* column(int column) const;

  const ResultPage* m_page = nullptr;
  sql::Rows m_records;
  ui::FlexGridModel m_grid;
};

}  // namespace resultreview
