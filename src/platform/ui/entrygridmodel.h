#pragma once
// The cells, cursor and column settings of an entry grid (ui::EntryGrid), with
// the members the screens' handlers call: RowCount, CurrentRow, CurrentCol,
// GetCellText, SetCellText, ColumnTotal, LockColumn, UnlockColumn,
// SetColumnWidths, SetColumnStyle, SetColumnFormat and EditText. It is the
// list grid's table model (Qt Core only) with what typing into cells needs,
// so the line logic that drives it lives in the libraries without widgets and
// is tested without a window; the view shows it and raises the grid's events.
//
// Row 0 holds the captions; data rows are 1 to RowCount() - 1. The cursor is
// the model's current cell: the user moving it raises EnterCell at once; a
// handler writing CurrentRow or CurrentCol moves it quietly and the grid
// raises EnterCell once that handler has returned.

#include "platform/ui/flexgridmodel.h"
#include "platform/vb/money.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace ui {

class EntryGridModel : public FlexGridModel {
public:
  // Column styles of SetColumnStyle.
  static constexpr int kStyleText = 0;
  static constexpr int kStyleList = 2;  // a choice list
  static constexpr int kStyleCode = 3;  // typed letters become upper case
  // SetColumnFormat(column, kFormatNumber): only a number can be typed.
  static constexpr int kFormatNumber = 4;

  explicit EntryGridModel(int columns = 13)
      : FlexGridModel(2, std::max(columns, 1), 1, 1),
        m_locked(size_t(Cols()), false),
        m_styles(size_t(Cols()), kStyleText),
        m_formats(size_t(Cols()), 0),
        m_lists(size_t(Cols())) {
    setSelectsRows(false);
    setColWidth(-1, kDefaultWidth);
    placeCursor(Row(), Col());
  }

  // Shape.
  int RowCount() const { return Rows(); }
  int ColCount() const { return Cols(); }
  void setRowCount(int rows) {
    setRows(rows);
    // With data rows the cursor is on one of them.
    if (Rows() > 1 && Row() < 1) placeCursor(1, Col());
  }

  // Cells; outside the grid a read is "" and a write does nothing.
  QString GetCellText(int row, int column) const { return TextMatrix(row, column); }
  void SetCellText(int row, int column, const QString& text) { setTextMatrix(row, column, text); }

  // The cursor. Writing it moves the cursor; the grid then raises its
  // EnterCell once the handler that moved it has returned.
  int CurrentRow() const { return Row(); }
  int CurrentCol() const { return Col(); }
  void setCurrentRow(int row) { moveTo(row, Col()); }
  void setCurrentCol(int column) { moveTo(Row(), column); }
  // The user put the cursor there (the grid raises EnterCell itself).
  void placeCursor(int row, int column) { FlexGridModel::placeCursor(row, column); }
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
    const bool redraw = Redraw();
    setRedraw(false);
    for (size_t c = 0; c < twips.size() && int(c) < Cols(); ++c) setColWidth(int(c), twips[c]);
    setRedraw(redraw);
  }
  int ColumnWidth(int column) const { return column >= 0 && column < Cols() ? ColWidth(column) : kDefaultWidth; }
  // The first argument is the old control's row kind (1: data rows).
  void SetColumnStyle(int /*rowKind*/, int column, int style, const QString& items) {
    if (column < 0 || column >= Cols()) return;
    // The list comes as items each followed by a line break.
    QStringList list = items.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& item : list) item.remove(QLatin1Char('\r'));
    m_lists[size_t(column)] = list;
    setSetting(m_styles, column, style);
  }
  int ColumnStyle(int column) const { return setting(m_styles, column, kStyleText); }
  QStringList ColumnList(int column) const { return column >= 0 && column < Cols() ? m_lists[size_t(column)] : QStringList(); }
  void SetColumnFormat(int column, int format) { setSetting(m_formats, column, format); }
  int ColumnFormat(int column) const { return setting(m_formats, column, 0); }

  // The value being typed into the current cell, before it is committed.
  const QString& EditText() const { return m_editText; }
  void setEditText(const QString& text) { m_editText = text; }

  // A cell of a column not locked can be typed into.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = FlexGridModel::flags(index);
    if (index.isValid() && !ColumnLocked(index.column())) f |= Qt::ItemIsEditable;
    return f;
  }

private:
  static constexpr int kDefaultWidth = 1000;

  void moveTo(int row, int column) {
    const int r = std::clamp(row, 0, RowCount() - 1);
    const int c = std::clamp(column, 0, Cols() - 1);
    m_cursorMoved = true;
    if (r == Row() && c == Col()) return;
    placeCursor(r, c);
  }
  template <typename T>
  void setSetting(std::vector<T>& v, int column, T value) {
    if (column >= 0 && column < int(v.size())) v[size_t(column)] = value;
  }
  template <typename T>
  T setting(const std::vector<T>& v, int column, T fallback) const {
    return column >= 0 && column < int(v.size()) ? v[size_t(column)] : fallback;
  }

  bool m_cursorMoved = false;
  std::vector<bool> m_locked;
  std::vector<int> m_styles;
  std::vector<int> m_formats;
  std::vector<QStringList> m_lists;
  QString m_editText;
};

}  // namespace ui
