/*
 * Keeps a grid and the records behind it in step. reset sets the page and empties both, load fills
 * both, and the readers map a grid row back to its record through record(). reset must come before
 * load, since the page decides which fields are read.
 */
#include "clinical/results/resultlist.h"

#include "platform/ui/listrows.h"

namespace resultreview {

void ResultList::reset(const ResultPage& page) {
  // Only the address is kept, so the page must outlive its use by this list.
  m_page = &page;
  m_records.clear();
  // The former redraw state is restored at the end, so a caller that had already turned redrawing
  // off keeps it off.
  const bool redraw = m_grid.Redraw();
  m_grid.setRedraw(false);
  m_grid.Clear();
  m_grid.setRows(2);
  m_grid.setFormatString(page.formatString);
  // A format string that ends with a bar names no further column.
  m_grid.setCols(1 + int(page.columns.size()));
  m_grid.setColWidth(0, 1);
  // Each width is added to that of column 0, which therefore has to be set first.
  for (int c = 0; c < int(page.columns.size()); ++c) m_grid.setColWidth(c + 1, m_grid.ColWidth(0) + page.columns[size_t(c)].widthAdded);
  m_grid.setRedraw(redraw);
}

int ResultList::load(sql::Rows records) {
  // One row per record, whatever its first cell holds: a record without a
  // number of its own is a result all the same.
  QList<QStringList> lines;
  lines.reserve(qsizetype(records.size()));
  // All texts are built before m_records is replaced, because fieldTexts throws on a missing field
  // and the old records and grid must then still match.
  for (const sql::Record& r : records) lines << fieldTexts(r, m_page->columns);
  m_records = std::move(records);
  ui::loadDataRows(m_grid, std::move(lines), 1);
  return int(m_records.size());
}

// With one fixed row, grid row 1 is record 0, and row 0 gives -1 and so no record. The pointer
// holds only until the next reset or load.
const sql::Record* ResultList::record(int row) const {
  const int i = row - m_grid.FixedRows();
  return i >= 0 && i < int(m_records.size()) && row < m_grid.Rows() ? &m_records[size_t(i)] : nullptr;
}

bool ResultList::holdsResult(int row) const {
  const sql::Record* r = record(row);
  if (!r) return false;
  for (const QString& t : fieldTexts(*r, m_page->columns))
    if (!t.trimmed().isEmpty()) return true;
  return false;
}

// Grid column 1 is the page's column 0; grid column 0 and numbers past the last have no field.
const ListColumn* ResultList::column(int column) const {
  return m_page && column >= 1 && column <= int(m_page->columns.size()) ? &m_page->columns[size_t(column - 1)] : nullptr;
}

QString ResultList::value(int row, int c) const {
  const sql::Record* r = record(row);
  const ListColumn* field = column(c);
  return r && field ? r->text(field->field) : QString();
}

QString ResultList::shown(int row, int c) const {
  const sql::Record* r = record(row);
  const ListColumn* field = column(c);
  // Passing the single column through fieldTexts gives the same formatting as load gave the grid.
  return r && field ? fieldTexts(*r, {*field}).constFirst() : QString();
}

void ResultList::tint(const RowTint& rule) {
  const bool redraw = m_grid.Redraw();
  m_grid.setRedraw(false);
  for (size_t i = 0; i < m_records.size(); ++i) {
    const auto color = rule(m_records[i]);
    // A record without a colour is skipped, not reset, so a back colour set earlier stays.
    if (!color) continue;
    const int row = m_grid.FixedRows() + int(i);
    for (int c = 1; c < m_grid.Cols(); ++c) m_grid.setCellBackColorAt(row, c, *color);
  }
  m_grid.setRedraw(redraw);
}

}  // namespace resultreview
