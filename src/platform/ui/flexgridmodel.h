#pragma once
// The cells, shape and cursor of a list grid (ui::FlexGrid shows one), with
// the members the screens' handlers use: Rows, Cols, TextMatrix, ColWidth in
// twips, Row and Col, RowSel, ColAlignment, CellBackColor, Redraw,
// FormatString, AddItem, RemoveItem, Clear. It holds no widget and needs
// nothing but Qt Core, so grid logic in the libraries without widgets drives
// it and tests read it without a window.
//
// Row 0 (the fixed row) holds the captions and column 0 is the fixed column;
// data rows are FixedRows() to Rows() - 1. A cell may keep a typed value
// behind its text (CellValue) and a row a value of its own (RowData), so rules
// read values rather than parse what the grid shows.
//
// Moving the current cell, by the user or by code, raises LeaveCell on the
// cell left and then EnterCell on the cell entered, as the old grid did.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ui {

class FlexGridModel {
public:
  // ColAlignment values.
  static constexpr int flexAlignLeftTop = 0;
  static constexpr int flexAlignLeftCenter = 1;
  static constexpr int flexAlignCenterCenter = 4;
  static constexpr int flexAlignRightCenter = 7;
  static constexpr int flexAlignGeneral = 9;  // text left, numbers right

  // A caption given by FormatString is this wide per character, plus the margin.
  static constexpr int kTwipsPerCaptionChar = 90;
  static constexpr int kCaptionMarginTwips = 120;
  static constexpr int kDefaultColWidth = 960;

  enum class Change { Layout, Cell, Cursor };
  using Listener = std::function<void(Change, int row, int column)>;
  using CellEvent = std::function<void()>;

  explicit FlexGridModel(int rows = 2, int cols = 2, int fixedRows = 1, int fixedCols = 1)
      : m_fixedRows(std::max(fixedRows, 0)), m_fixedCols(std::max(fixedCols, 0)) {
    setCols(cols);
    setRows(rows);
    m_row = m_rowSel = std::min(m_fixedRows, Rows() - 1);
    m_col = std::min(m_fixedCols, Cols() - 1);
  }

  // What the view follows; one at a time.
  void setListener(Listener listener) { m_listener = std::move(listener); }
  void setEnterCell(CellEvent handler) { m_enterCell = std::move(handler); }
  void setLeaveCell(CellEvent handler) { m_leaveCell = std::move(handler); }

  // Shape. A grid has at least one row and one column; new cells are empty.
  int Rows() const { return int(m_cells.size()); }
  int Cols() const { return m_cols; }
  int FixedRows() const { return m_fixedRows; }
  int FixedCols() const { return m_fixedCols; }
  void setRows(int rows) {
    rows = std::max(rows, 1);
    const size_t before = m_cells.size();
    m_cells.resize(size_t(rows));
    m_rowData.resize(size_t(rows));
    for (size_t r = before; r < m_cells.size(); ++r) m_cells[r] = blankRow();
    m_row = std::min(m_row, rows - 1);
    m_rowSel = std::min(m_rowSel, rows - 1);
    notify(Change::Layout, -1, -1);
  }
  void setCols(int cols) {
    cols = std::max(cols, 1);
    for (auto& row : m_cells) row.resize(size_t(cols));
    m_widths.resize(size_t(cols), kDefaultColWidth);
    m_alignments.resize(size_t(cols), flexAlignGeneral);
    m_cols = cols;
    m_col = std::min(m_col, cols - 1);
    notify(Change::Layout, -1, -1);
  }

  // Cells; outside the grid a read is "" and a write does nothing.
  QString TextMatrix(int row, int column) const { return inside(row, column) ? cell(row, column).text : QString(); }
  void setTextMatrix(int row, int column, const QString& text) {
    if (!inside(row, column) || cell(row, column).text == text) return;
    cell(row, column).text = text;
    notify(Change::Cell, row, column);
  }
  QVariant CellValue(int row, int column) const { return inside(row, column) ? cell(row, column).value : QVariant(); }
  void setCellValue(int row, int column, const QVariant& value) {
    if (inside(row, column)) cell(row, column).value = value;
  }
  QVariant RowData(int row) const { return row >= 0 && row < Rows() ? m_rowData[size_t(row)] : QVariant(); }
  void setRowData(int row, const QVariant& value) {
    if (row >= 0 && row < Rows()) m_rowData[size_t(row)] = value;
  }
  // The cells of a row, column 0 first.
  QStringList rowTexts(int row) const {
    QStringList out;
    for (int c = 0; c < m_cols; ++c) out << TextMatrix(row, c);
    return out;
  }

  // Columns: width in twips (0 hides the column) and alignment; column -1
  // sets every column.
  int ColWidth(int column) const { return column >= 0 && column < m_cols ? m_widths[size_t(column)] : 0; }
  void setColWidth(int column, int twips) {
    forColumns(column, [&](int c) { m_widths[size_t(c)] = std::max(twips, 0); });
  }
  int ColAlignment(int column) const { return column >= 0 && column < m_cols ? m_alignments[size_t(column)] : flexAlignGeneral; }
  void setColAlignment(int column, int alignment) {
    forColumns(column, [&](int c) { m_alignments[size_t(c)] = alignment; });
  }

  // The current cell. Writing either moves it (and raises the cell events
  // when it changes); the view moves it the same way when the user clicks.
  int Row() const { return m_row; }
  int Col() const { return m_col; }
  void setRow(int row) { setCurrentCell(row, m_col); }
  void setCol(int column) { setCurrentCell(m_row, column); }
  void setCurrentCell(int row, int column) {
    row = std::clamp(row, 0, Rows() - 1);
    column = std::clamp(column, 0, m_cols - 1);
    m_rowSel = row;
    if (row == m_row && column == m_col) return;
    if (m_leaveCell) m_leaveCell();
    m_row = row;
    m_col = column;
    notify(Change::Cursor, row, column);
    if (m_enterCell) m_enterCell();
  }
  // The last row of the selection; a move of the current cell selects its row alone.
  int RowSel() const { return m_rowSel; }
  void setRowSel(int row) { m_rowSel = std::clamp(row, 0, Rows() - 1); }

  // The back colour of the current cell (0x00BBGGRR; unset: the grid's own).
  std::optional<quint32> cellBackColor(int row, int column) const { return inside(row, column) ? cell(row, column).back : std::nullopt; }
  std::optional<quint32> CellBackColor() const { return cellBackColor(m_row, m_col); }
  void setCellBackColor(quint32 color) {
    if (!inside(m_row, m_col)) return;
    cell(m_row, m_col).back = color;
    notify(Change::Cell, m_row, m_col);
  }

  // Redraw False holds the view back while many cells change; True shows them all.
  bool Redraw() const { return m_redraw; }
  void setRedraw(bool redraw) {
    if (m_redraw == redraw) return;
    m_redraw = redraw;
    if (redraw) notify(Change::Layout, -1, -1);
  }

  // " |<Code|^Qty|>Amount": one column per caption between the bars, the
  // captions in row 0, "<", "^" and ">" aligning the column left, centre or
  // right, each column as wide as its caption. Other rows are emptied.
  QString FormatString() const { return m_format; }
  void setFormatString(const QString& format) {
    m_format = format;
    const QStringList captions = format.section(QLatin1Char(';'), 0, 0).split(QLatin1Char('|'));
    const bool held = std::exchange(m_redraw, false);
    setCols(int(captions.size()));
    for (auto& row : m_cells) row = blankRow();
    for (auto& data : m_rowData) data = QVariant();
    for (int c = 0; c < int(captions.size()); ++c) {
      QString caption = captions[c];
      int alignment = flexAlignGeneral;
      if (caption.startsWith(QLatin1Char('<'))) alignment = flexAlignLeftCenter;
      if (caption.startsWith(QLatin1Char('^'))) alignment = flexAlignCenterCenter;
      if (caption.startsWith(QLatin1Char('>'))) alignment = flexAlignRightCenter;
      if (alignment != flexAlignGeneral) caption.remove(0, 1);
      m_alignments[size_t(c)] = alignment;
      m_widths[size_t(c)] = captionWidth(caption);
      if (m_fixedRows > 0) m_cells[0][size_t(c)].text = caption;
    }
    m_redraw = held;
    notify(Change::Layout, -1, -1);
  }
  static int captionWidth(const QString& caption) { return int(caption.size()) * kTwipsPerCaptionChar + kCaptionMarginTwips; }

  // Appends a row whose cells are the tab-separated parts of the item, from column 0.
  void AddItem(const QString& item) {
    std::vector<Cell> row = blankRow();
    const QStringList parts = item.split(QLatin1Char('\t'));
    for (int c = 0; c < int(parts.size()) && c < m_cols; ++c) row[size_t(c)].text = parts[c];
    m_cells.push_back(std::move(row));
    m_rowData.emplace_back();
    notify(Change::Layout, -1, -1);
  }
  // Removes a row; the current row stays in the grid.
  void RemoveItem(int row) {
    if (row < 0 || row >= Rows() || Rows() == 1) return;
    m_cells.erase(m_cells.begin() + row);
    m_rowData.erase(m_rowData.begin() + row);
    m_row = std::min(m_row, Rows() - 1);
    m_rowSel = std::min(m_rowSel, Rows() - 1);
    notify(Change::Layout, -1, -1);
  }
  // Empties every cell, the captions too; the shape stays.
  void Clear() {
    for (auto& row : m_cells) row = blankRow();
    for (auto& data : m_rowData) data = QVariant();
    notify(Change::Layout, -1, -1);
  }

  // Grids that never have fewer than one data row: an empty grid shows one
  // blank row; a writer fills the first data row while its key cell is
  // empty and appends a row otherwise; a remover that would take the last
  // data row empties it instead.
  // The row the next written line goes into (appended when needed).
  int rowToWrite(int keyColumn = 1) {
    if (Rows() <= m_fixedRows) setRows(m_fixedRows + 1);
    if (TextMatrix(m_fixedRows, keyColumn).isEmpty()) return m_fixedRows;
    AddItem(QString());
    return Rows() - 1;
  }
  void removeDataRow(int row) {
    if (row < m_fixedRows || row >= Rows()) return;
    if (Rows() - m_fixedRows > 1) {
      RemoveItem(row);
      return;
    }
    for (int c = 0; c < m_cols; ++c) cell(row, c) = Cell();
    m_rowData[size_t(row)] = QVariant();
    notify(Change::Layout, -1, -1);
  }
  // The fixed rows and one blank data row.
  void clearToBlankRow() {
    const bool held = std::exchange(m_redraw, false);
    setRows(m_fixedRows + 1);
    for (int c = 0; c < m_cols; ++c) cell(m_fixedRows, c) = Cell();
    m_rowData[size_t(m_fixedRows)] = QVariant();
    m_redraw = held;
    notify(Change::Layout, -1, -1);
  }
  // Whether a data row holds anything in its key column.
  bool hasDataRows(int keyColumn = 1) const {
    for (int r = m_fixedRows; r < Rows(); ++r)
      if (!TextMatrix(r, keyColumn).isEmpty()) return true;
    return false;
  }

private:
  struct Cell {
    QString text;
    QVariant value;
    std::optional<quint32> back;
  };

  std::vector<Cell> blankRow() const { return std::vector<Cell>(size_t(m_cols)); }
  bool inside(int row, int column) const { return row >= 0 && row < Rows() && column >= 0 && column < m_cols; }
  Cell& cell(int row, int column) { return m_cells[size_t(row)][size_t(column)]; }
  const Cell& cell(int row, int column) const { return m_cells[size_t(row)][size_t(column)]; }
  template <typename Set>
  void forColumns(int column, Set set) {
    if (column == -1) {
      for (int c = 0; c < m_cols; ++c) set(c);
    } else if (column >= 0 && column < m_cols) {
      set(column);
    } else {
      return;
    }
    notify(Change::Layout, -1, column);
  }
  void notify(Change change, int row, int column) {
    if (!m_listener) return;
    if (!m_redraw && change != Change::Cursor) return;
    m_listener(change, row, column);
  }

  int m_fixedRows;
  int m_fixedCols;
  int m_cols = 0;
  std::vector<std::vector<Cell>> m_cells;
  std::vector<QVariant> m_rowData;
  std::vector<int> m_widths;
  std::vector<int> m_alignments;
  int m_row = 0;
  int m_col = 0;
  int m_rowSel = 0;
  bool m_redraw = true;
  QString m_format;
  Listener m_listener;
  CellEvent m_enterCell;
  CellEvent m_leaveCell;
};

}  // namespace ui
