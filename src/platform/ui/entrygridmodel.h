#pragma once
// The cells, cursor and column settings of an entry grid (ui::EntryGrid), with
// the members the screens' handlers call: RowCount, CurrentRow, CurrentCol,
// GetCellText, SetCellText, ColumnTotal, LockColumn, UnlockColumn,
// SetColumnWidths, SetColumnStyle, SetColumnFormat and EditText. It holds no
// widget and needs nothing but Qt Core, so the line logic that drives it
// lives in the libraries without widgets and is tested without a window; the
// widget shows it and raises the grid's events.
//
// Row 0 holds the captions; data rows are 1 to RowCount() - 1.

#include "platform/vb/money.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace ui {

class EntryGridModel {
public:
  // Column styles of SetColumnStyle.
  static constexpr int kStyleText = 0;
  static constexpr int kStyleList = 2;  // a choice list
  static constexpr int kStyleCode = 3;  // typed letters become upper case
  // SetColumnFormat(column, kFormatNumber): only a number can be typed.
  static constexpr int kFormatNumber = 4;

  enum class Change { Layout, Cell, Cursor };
  using Listener = std::function<void(Change, int row, int column)>;

  explicit EntryGridModel(int columns = 13) : m_cols(std::max(columns, 1)) { setRowCount(2); }

  void setListener(Listener listener) { m_listener = std::move(listener); }

  // Shape.
  int RowCount() const { return int(m_cells.size()); }
  int ColCount() const { return m_cols; }
  void setRowCount(int rows) {
    rows = std::max(rows, 1);
    const int before = RowCount();
    m_cells.resize(size_t(rows));
    for (int r = before; r < rows; ++r) m_cells[size_t(r)] = QStringList(QList<QString>(m_cols));
    m_row = std::clamp(m_row, rows > 1 ? 1 : 0, rows - 1);
    notify(Change::Layout, -1, -1);
  }

  // Cells; outside the grid a read is "" and a write does nothing.
  QString GetCellText(int row, int column) const { return inside(row, column) ? m_cells[size_t(row)][column] : QString(); }
  void SetCellText(int row, int column, const QString& text) {
    if (!inside(row, column) || m_cells[size_t(row)][column] == text) return;
    m_cells[size_t(row)][column] = text;
    notify(Change::Cell, row, column);
  }

  // The cursor. Writing it moves the cursor; the grid then raises its
  // EnterCell once the handler that moved it has returned.
  int CurrentRow() const { return m_row; }
  int CurrentCol() const { return m_col; }
  void setCurrentRow(int row) { moveTo(row, m_col); }
  void setCurrentCol(int column) { moveTo(m_row, column); }
  // The user put the cursor there (the grid raises EnterCell itself).
  void placeCursor(int row, int column) {
    m_row = std::clamp(row, 0, RowCount() - 1);
    m_col = std::clamp(column, 0, m_cols - 1);
    notify(Change::Cursor, m_row, m_col);
  }
  // True once after a handler moved the cursor.
  bool takeCursorMoved() { return std::exchange(m_cursorMoved, false); }

  // Numeric total of a column over a row range; a cell that is not a number
  // counts 0. Exact, so a total always equals the sum of its lines.
  vb::Money ColumnTotal(int column, int firstRow, int lastRow) const {
    vb::Money total;
    for (int r = std::max(firstRow, 0); r <= lastRow && r < RowCount(); ++r)
      total += vb::Money::parse(GetCellText(r, column)).value_or(vb::Money());
    return total;
  }

  // Column settings.
  void LockColumn(int column) { setSetting(m_locked, column, true); }
  void UnlockColumn(int column) { setSetting(m_locked, column, false); }
  bool ColumnLocked(int column) const { return setting(m_locked, column, false); }
  // Widths in twips from column 0 on; columns not given keep theirs.
  void SetColumnWidths(const std::vector<int>& twips) {
    for (size_t c = 0; c < twips.size() && int(c) < m_cols; ++c) m_widths[c] = twips[c];
    notify(Change::Layout, -1, -1);
  }
  int ColumnWidth(int column) const { return setting(m_widths, column, kDefaultWidth); }
  // The first argument is the old control's row kind (1: data rows).
  void SetColumnStyle(int /*rowKind*/, int column, int style, const QString& items) {
    if (column < 0 || column >= m_cols) return;
    // The list comes as items each followed by a line break.
    QStringList list = items.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& item : list) item.remove(QLatin1Char('\r'));
    m_lists[size_t(column)] = list;
    setSetting(m_styles, column, style);
  }
  int ColumnStyle(int column) const { return setting(m_styles, column, kStyleText); }
  QStringList ColumnList(int column) const { return column >= 0 && column < m_cols ? m_lists[size_t(column)] : QStringList(); }
  void SetColumnFormat(int column, int format) { setSetting(m_formats, column, format); }
  int ColumnFormat(int column) const { return setting(m_formats, column, 0); }

  // The value being typed into the current cell, before it is committed.
  const QString& EditText() const { return m_editText; }
  void setEditText(const QString& text) { m_editText = text; }

private:
  static constexpr int kDefaultWidth = 1000;

  bool inside(int row, int column) const { return row >= 0 && row < RowCount() && column >= 0 && column < m_cols; }
  void moveTo(int row, int column) {
    const int r = std::clamp(row, 0, RowCount() - 1);
    const int c = std::clamp(column, 0, m_cols - 1);
    m_cursorMoved = true;
    if (r == m_row && c == m_col) return;
    m_row = r;
    m_col = c;
    notify(Change::Cursor, r, c);
  }
  template <typename T>
  void setSetting(std::vector<T>& v, int column, T value) {
    if (column < 0 || column >= m_cols) return;
    v[size_t(column)] = value;
    notify(Change::Layout, -1, column);
  }
  template <typename T>
  T setting(const std::vector<T>& v, int column, T fallback) const {
    return column >= 0 && column < m_cols ? v[size_t(column)] : fallback;
  }
  void notify(Change change, int row, int column) {
    if (m_listener) m_listener(change, row, column);
  }

  int m_cols;
  std::vector<QStringList> m_cells;
  int m_row = 1;
  int m_col = 1;
  bool m_cursorMoved = false;
  std::vector<bool> m_locked = std::vector<bool>(size_t(m_cols), false);
  std::vector<int> m_widths = std::vector<int>(size_t(m_cols), kDefaultWidth);
  std::vector<int> m_styles = std::vector<int>(size_t(m_cols), kStyleText);
  std::vector<int> m_formats = std::vector<int>(size_t(m_cols), 0);
  std::vector<QStringList> m_lists = std::vector<QStringList>(size_t(m_cols));
  QString m_editText;
  Listener m_listener;
};

}  // namespace ui
