#pragma once
// The cells, columns and current cell of a list grid as a Qt table model
// (ui::FlexGrid shows one), with the members the screens' handlers use: Rows,
// Cols, TextMatrix, ColWidth in twips, Row and Col, RowSel, ColAlignment,
// CellBackColor, Redraw, FormatString, AddItem, RemoveItem, Clear. It needs
// nothing but Qt Core, so grid logic in the libraries without widgets drives
// it and tests read it without a window.
//
// Row 0 (the fixed row) is the header: its cells are the columns' captions.
// The data rows, FixedRows() to Rows() - 1, are the table's rows from 0 (a
// view's row is the grid's row less FixedRows()); column 0, the fixed column,
// stays the table's first column. Each column is described once: caption,
// width in twips (0 hides it), alignment. A cell may keep a typed value
// behind its text (CellValue) and a row a value of its own (RowData), so
// rules read values rather than parse what the grid shows. Colours and
// alignment are data roles; the view paints them. A cell may also carry what
// a view paints beyond them (a text colour, a font) as a value for that role
// (setCellRole). A column may show a picture before its text, which the
// grid answers from each cell's value (setPictures): the picture of a state
// is named by a value the screen and its tests read.
//
// The current cell is the current index of the selection model the grid owns
// (selectionModel()), which every view of the grid shares: a move by key, by
// mouse or by code is one and the same, and each raises LeaveCell on the cell
// left, then EnterCell on the cell entered, once. On a fixed row (a grid
// without data rows) there is no index and the grid keeps the cell itself.
//
// Every change tells the views what changed and no more: a cell one
// dataChanged, rows added one insertion, rows taken one removal. Between
// Redraw false and Redraw true nothing is told; the end tells one reset when
// the shape changed, else one dataChanged over the cells that changed.

#include <QAbstractTableModel>
#include <QHash>
#include <QItemSelectionModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ui {

class FlexGridModel : public QAbstractTableModel {
public:
  // ColAlignment values.
  static constexpr int flexAlignLeftTop = 0;
  static constexpr int flexAlignLeftCenter = 1;
  static constexpr int flexAlignCenterCenter = 4;
  static constexpr int flexAlignRightCenter = 7;
  // Left: a column goes one way whatever its cells hold, and a code or a
  // number of record made of digits is text. A screen puts its amounts and
  // quantities right by the column (flexAlignRightCenter).
  static constexpr int flexAlignGeneral = 9;

  // A caption given by FormatString is this wide per character, plus the margin.
  static constexpr int kTwipsPerCaptionChar = 90;
  static constexpr int kCaptionMarginTwips = 120;
  static constexpr int kDefaultColWidth = 960;

  // Roles beyond Qt's. A cell's back colour, 0x00BBGGRR as a quint32 (none:
  // the view's own); a cell's typed value; a column's width in twips, as
  // horizontal header data (0: hidden).
  static constexpr int BackColorRole = Qt::UserRole + 1;
  static constexpr int CellValueRole = Qt::UserRole + 2;
  static constexpr int WidthTwipsRole = Qt::UserRole + 3;

  using CellEvent = std::function<void()>;
  // The picture a view draws for a cell's value (an invalid value for a
  // cell without one); an invalid answer draws none. The grid stays Qt
  // Core: a screen answers a QIcon as a QVariant.
  using Picture = std::function<QVariant(const QVariant& value)>;

  explicit FlexGridModel(int rows = 2, int cols = 2, int fixedRows = 1, int fixedCols = 1, QObject* parent = nullptr)
      : QAbstractTableModel(parent), m_fixedRows(std::max(fixedRows, 0)), m_fixedCols(std::max(fixedCols, 0)), m_cursor(*this) {
    shapeAnew(rows, cols);
    placeCursor(m_row, m_col);
  }

  // The current cell and the highlighted row, for the views to share.
  QItemSelectionModel* selectionModel() { return &m_cursor; }
  void setEnterCell(CellEvent handler) { m_enterCell = std::move(handler); }
  void setLeaveCell(CellEvent handler) { m_leaveCell = std::move(handler); }

  // Back to a new grid of this shape (cells, columns, format string, current
  // cell and Redraw as a new grid has them), told as one reset; the views and
  // the cell events stay.
  void renew(int rows, int cols) {
    if (!m_resetting) beginResetModel();
    m_resetting = false;
    m_redraw = true;
    m_format.clear();
    m_rows.clear();
    m_columns.clear();
    m_pictures.clear();
    m_dirty = {};
    m_dirtyHeader = {};
    shapeAnew(rows, cols);
    endResetModel();
    placeCursor(m_row, m_col);
  }

  // Shape. A grid has at least one row and one column; new cells are empty.
  int Rows() const { return int(m_rows.size()); }
  int Cols() const { return m_cols; }
  int FixedRows() const { return m_fixedRows; }
  int FixedCols() const { return m_fixedCols; }
  void setRows(int rows) {
    rows = std::max(rows, 1);
    const int before = Rows();
    if (rows == before) return;
    const int row = std::min(Row(), rows - 1), column = Col();
    m_rowSel = std::min(m_rowSel, rows - 1);
    if (rows > before) {
      changeRows(true, before, rows - 1, [&] {
        reserveRows(size_t(rows));
        m_rows.resize(size_t(rows));
        for (int r = before; r < rows; ++r) m_rows[size_t(r)].texts = m_blank;
      });
      return;
    }
    changeRows(false, rows, before - 1, [&] { m_rows.resize(size_t(rows)); });
    placeCursor(row, column);
  }
  void setCols(int cols) {
    cols = std::max(cols, 1);
    const int before = m_cols;
    if (cols == before) return;
    const int row = Row(), column = std::min(Col(), cols - 1);
    const auto change = [&] {
      const QStringList blank = std::exchange(m_blank, QStringList(QList<QString>(cols)));
      for (GridRow& r : m_rows) {
        if (r.texts.isSharedWith(blank))
          r.texts = m_blank;
        else
          r.texts.resize(cols);
        if (r.extras) r.extras->fit(cols);
        if (r.backs) {
          auto backs = std::make_unique<quint32[]>(size_t(cols));
          for (int c = 0; c < cols; ++c) backs[size_t(c)] = c < before ? r.backs[size_t(c)] : kNoBack;
          r.backs = std::move(backs);
        }
      }
      m_columns.resize(size_t(cols));
      std::erase_if(m_pictures, [&](const Pictures& p) { return p.column >= cols; });
      m_cols = cols;
    };
    if (holdingShape()) {
      change();
    } else if (cols > before) {
      beginInsertColumns(QModelIndex(), before, cols - 1);
      change();
      endInsertColumns();
    } else {
      beginRemoveColumns(QModelIndex(), cols, before - 1);
      change();
      endRemoveColumns();
    }
    placeCursor(row, column);
  }

  // Cells; outside the grid a read is "" and a write does nothing. Row 0's
  // cells are the captions.
  QString TextMatrix(int row, int column) const {
    if (!inside(row, column)) return QString();
    return row == 0 && m_fixedRows > 0 ? m_columns[size_t(column)].caption : m_rows[size_t(row)].texts[column];
  }
  void setTextMatrix(int row, int column, const QString& text) {
    if (!inside(row, column) || TextMatrix(row, column) == text) return;
    if (row == 0 && m_fixedRows > 0) {
      m_columns[size_t(column)].caption = text;
      headerChanged(column, column);
      return;
    }
    m_rows[size_t(row)].texts[column] = text;
    cellsChanged(row, column, row, column);
  }
  // A row's cells from firstColumn on, told as one change.
  void setRowTexts(int row, const QStringList& texts, int firstColumn = 0) {
    if (row < m_fixedRows || row >= Rows() || firstColumn < 0 || firstColumn >= m_cols) return;
    const int last = std::min(m_cols - 1, firstColumn + int(texts.size()) - 1);
    QStringList& cells = m_rows[size_t(row)].texts;
    for (int c = firstColumn; c <= last; ++c) cells[c] = texts[c - firstColumn];
    if (last >= firstColumn) cellsChanged(row, firstColumn, row, last);
  }
  QVariant CellValue(int row, int column) const {
    const Extras* x = inside(row, column) ? m_rows[size_t(row)].extras.get() : nullptr;
    return x ? x->value(column, CellValueRole) : QVariant();
  }
  void setCellValue(int row, int column, const QVariant& value) { setCellRole(row, column, CellValueRole, value); }
  // A value the views read for a role the grid has no member for (e.g.
  // Qt::ForegroundRole, Qt::FontRole); an invalid value leaves the view its
  // own. Pictures come of setPictures.
  QVariant cellRole(int row, int column, int role) const {
    const Extras* x = inside(row, column) ? m_rows[size_t(row)].extras.get() : nullptr;
    return x ? x->value(column, role) : QVariant();
  }
  void setCellRole(int row, int column, int role, const QVariant& value) {
    if (!inside(row, column)) return;
    extras(row).setValue(column, role, value);
    cellsChanged(row, column, row, column);
  }
  QVariant RowData(int row) const {
    const Extras* x = row >= 0 && row < Rows() ? m_rows[size_t(row)].extras.get() : nullptr;
    return x ? x->data : QVariant();
  }
  void setRowData(int row, const QVariant& value) {
    if (row >= 0 && row < Rows()) extras(row).data = value;
  }
  // The pictures of a column's cells (Qt::DecorationRole), each asked of
  // `picture` once a value and kept: a list of thousands of lines makes as
  // many pictures as it has states, and a paint makes none. A cell whose
  // value changes shows the picture of its new one.
  void setPictures(int column, Picture picture) {
    if (column < 0 || column >= m_cols) return;
    std::erase_if(m_pictures, [&](const Pictures& p) { return p.column == column; });
    if (picture) m_pictures.push_back({column, std::move(picture), {}});
    if (Rows() > m_fixedRows) cellsChanged(m_fixedRows, column, Rows() - 1, column);
  }
  // The picture a column's caption shows (invalid: none).
  void setHeaderPicture(int column, const QVariant& picture) {
    if (column < 0 || column >= m_cols) return;
    m_columns[size_t(column)].picture = picture;
    headerChanged(column, column);
  }
  // The cells of a row, column 0 first.
  QStringList rowTexts(int row) const {
    QStringList out;
    for (int c = 0; c < m_cols; ++c) out << TextMatrix(row, c);
    return out;
  }

  // Columns: width in twips (0 hides the column) and alignment; column -1
  // sets every column.
  int ColWidth(int column) const { return column >= 0 && column < m_cols ? m_columns[size_t(column)].width : 0; }
  void setColWidth(int column, int twips) {
    const auto range = columnsOf(column);
    if (!range) return;
    for (int c = range->first; c <= range->second; ++c) m_columns[size_t(c)].width = std::max(twips, 0);
    headerChanged(range->first, range->second);
  }
  int ColAlignment(int column) const { return column >= 0 && column < m_cols ? m_columns[size_t(column)].alignment : flexAlignGeneral; }
  void setColAlignment(int column, int alignment) {
    const auto range = columnsOf(column);
    if (!range) return;
    for (int c = range->first; c <= range->second; ++c) m_columns[size_t(c)].alignment = alignment;
    if (Rows() > m_fixedRows) cellsChanged(m_fixedRows, range->first, Rows() - 1, range->second);
  }
  // Where a column's text goes with this flex alignment: the column's, never
  // the cell's (a hospital number of digits beside one ending in "B" would
  // stand apart).
  static Qt::Alignment alignmentOf(int flexAlignment) {
    switch (flexAlignment) {
      case flexAlignLeftTop: return Qt::AlignLeft | Qt::AlignTop;
      case flexAlignCenterCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
      case flexAlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
      default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
  }

  // The current cell. Writing either moves it (and raises the cell events
  // when it changes), as a key or a click in a view does.
  int Row() const {
    const QModelIndex at = m_resetting ? QModelIndex() : m_cursor.currentIndex();
    return at.isValid() ? at.row() + m_fixedRows : std::min(m_row, Rows() - 1);
  }
  int Col() const {
    const QModelIndex at = m_resetting ? QModelIndex() : m_cursor.currentIndex();
    return at.isValid() ? at.column() : std::min(m_col, m_cols - 1);
  }
  void setRow(int row) { setCurrentCell(row, Col()); }
  void setCol(int column) { setCurrentCell(Row(), column); }
  void setCurrentCell(int row, int column) {
    moveCursor(std::clamp(row, 0, Rows() - 1), std::clamp(column, 0, m_cols - 1), cursorSelection());
  }
  // The last row of the selection; a move of the current cell selects its row alone.
  int RowSel() const { return m_rowSel; }
  void setRowSel(int row) { m_rowSel = std::clamp(row, 0, Rows() - 1); }

  // Back colours (0x00BBGGRR; unset: the grid's own): of a cell, of the
  // current cell, and set on a cell without moving the current one.
  std::optional<quint32> cellBackColor(int row, int column) const {
    const quint32* backs = inside(row, column) ? m_rows[size_t(row)].backs.get() : nullptr;
    if (!backs || backs[column] == kNoBack) return std::nullopt;
    return backs[column];
  }
  std::optional<quint32> CellBackColor() const { return cellBackColor(Row(), Col()); }
  void setCellBackColor(quint32 color) { setCellBackColorAt(Row(), Col(), color); }
  void setCellBackColorAt(int row, int column, quint32 color) {
    if (!inside(row, column)) return;
    std::unique_ptr<quint32[]>& backs = m_rows[size_t(row)].backs;
    if (!backs) {
      backs = std::make_unique<quint32[]>(size_t(m_cols));
      std::fill_n(backs.get(), m_cols, kNoBack);
    }
    backs[size_t(column)] = color;
    cellsChanged(row, column, row, column);
  }

  // Redraw False holds the views back while many cells change; True tells them all at once.
  bool Redraw() const { return m_redraw; }
  void setRedraw(bool redraw) {
    if (m_redraw == redraw) return;
    m_redraw = redraw;
    if (!redraw) return;
    if (m_resetting) {
      m_resetting = false;
      m_dirty = {};
      m_dirtyHeader = {};
      endResetModel();
      placeCursor(m_row, m_col);
      return;
    }
    if (const auto d = std::exchange(m_dirty, {}); d.any()) cellsChanged(d.top, d.left, d.bottom, d.right);
    if (const auto h = std::exchange(m_dirtyHeader, {}); h.any()) headerChanged(h.left, h.right);
  }

  // " |<Code|^Qty|>Amount": one column per caption between the bars, the
  // captions in row 0, "<", "^" and ">" aligning the column left, centre or
  // right, each column as wide as its caption. Other rows are emptied.
  QString FormatString() const { return m_format; }
  void setFormatString(const QString& format) {
    const Held held(*this);
    m_format = format;
    const QStringList captions = format.section(QLatin1Char(';'), 0, 0).split(QLatin1Char('|'));
    setCols(int(captions.size()));
    emptyRows(0, Rows() - 1);
    for (int c = 0; c < int(captions.size()); ++c) {
      QString caption = captions[c];
      int alignment = flexAlignGeneral;
      if (caption.startsWith(QLatin1Char('<'))) alignment = flexAlignLeftCenter;
      if (caption.startsWith(QLatin1Char('^'))) alignment = flexAlignCenterCenter;
      if (caption.startsWith(QLatin1Char('>'))) alignment = flexAlignRightCenter;
      if (alignment != flexAlignGeneral) caption.remove(0, 1);
      Column& column = m_columns[size_t(c)];
      column.alignment = alignment;
      column.width = captionWidth(caption);
      column.caption = m_fixedRows > 0 ? caption : QString();
    }
    headerChanged(0, m_cols - 1);
  }
  static int captionWidth(const QString& caption) { return int(caption.size()) * kTwipsPerCaptionChar + kCaptionMarginTwips; }

  // Appends a row whose cells are the tab-separated parts of the item, from column 0.
  void AddItem(const QString& item) { appendRows({item.split(QLatin1Char('\t'))}, 0); }
  // Appends rows whose cells from firstColumn on are the texts given, told
  // as one insertion. A row's list becomes the row's cells: handed over
  // (std::move), a load keeps no second copy of its texts.
  void appendRows(QList<QStringList> rows, int firstColumn = 0) {
    if (rows.isEmpty()) return;
    const int first = Rows();
    changeRows(true, first, first + int(rows.size()) - 1, [&] {
      reserveRows(m_rows.size() + size_t(rows.size()));
      for (QStringList& texts : rows) {
        GridRow row;
        if (firstColumn == 0 && texts.size() == m_cols) {
          row.texts = std::move(texts);
        } else {
          // Exactly a row's room: a list grown a cell at a time keeps spare room.
          row.texts.reserve(m_cols);
          for (int c = 0; c < m_cols; ++c) {
            const int i = c - firstColumn;
            row.texts.append(i >= 0 && i < texts.size() ? std::move(texts[i]) : QString());
          }
        }
        m_rows.push_back(std::move(row));
      }
    });
  }
  // Removes a row; the current row keeps its number inside the grid.
  void RemoveItem(int row) {
    if (row < 0 || row >= Rows() || Rows() == 1) return;
    const int current = std::min(Row(), Rows() - 2), column = Col();
    m_rowSel = std::min(m_rowSel, Rows() - 2);
    const auto erase = [&] { m_rows.erase(m_rows.begin() + row); };
    if (row < m_fixedRows) {
      // The row below a fixed row taken becomes fixed: row 0's texts are captions.
      const Held held(*this);
      holdingShape();
      if (row == 0 && Rows() > 1)
        for (int c = 0; c < m_cols; ++c) m_columns[size_t(c)].caption = m_rows[1].texts[c];
      erase();
    } else {
      changeRows(false, row, row, erase);
    }
    placeCursor(current, column);
  }
  // Empties every cell, the captions too; the shape stays.
  void Clear() {
    emptyRows(0, Rows() - 1);
    for (Column& c : m_columns) c.caption.clear();
    headerChanged(0, m_cols - 1);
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
    emptyRows(row, row);
  }
  // The fixed rows and one blank data row.
  void clearToBlankRow() {
    const Held held(*this);
    setRows(m_fixedRows + 1);
    emptyRows(m_fixedRows, m_fixedRows);
  }
  // Whether a data row holds anything in its key column.
  bool hasDataRows(int keyColumn = 1) const {
    for (int r = m_fixedRows; r < Rows(); ++r)
      if (!TextMatrix(r, keyColumn).isEmpty()) return true;
    return false;
  }

  // The table the views show.
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : std::max(Rows() - m_fixedRows, 0);
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_cols; }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
    if (!index.isValid()) return QVariant();
    const int row = index.row() + m_fixedRows, column = index.column();
    if (!inside(row, column)) return QVariant();
    switch (role) {
      case Qt::DisplayRole: return m_rows[size_t(row)].texts[column];
      case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(m_columns[size_t(column)].alignment));
      case BackColorRole: {
        const auto back = cellBackColor(row, column);
        return back ? QVariant::fromValue(*back) : QVariant();
      }
      case Qt::DecorationRole: return pictureAt(row, column);
      default: return cellRole(row, column, role);
    }
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override {
    if (orientation == Qt::Horizontal && section >= 0 && section < m_cols) {
      if (role == Qt::DisplayRole) return m_columns[size_t(section)].caption;
      if (role == WidthTwipsRole) return m_columns[size_t(section)].width;
      if (role == Qt::DecorationRole) return m_columns[size_t(section)].picture;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  // Whether a move by code highlights the current cell's row (a list, the
  // default) or the cell alone (a grid typed into).
  void setSelectsRows(bool rows) { m_selectsRows = rows; }

protected:
  // Puts the current cell there without the cell events (clamped into the grid).
  void placeCursor(int row, int column) { placeCursor(row, column, cursorSelection()); }

private:
  // A cell without a back colour of its own (no colour 0x00BBGGRR is this).
  static constexpr quint32 kNoBack = 0xFFFFFFFFu;
  // What few cells and rows have besides their texts: cells' typed values
  // and other roles, and the row's own value.
  struct Extras {
    struct Cell {
      int column;
      int role;
      QVariant value;
    };
    std::vector<Cell> values;
    QVariant data;

    QVariant value(int column, int role) const {
      for (const Cell& c : values)
        if (c.column == column && c.role == role) return c.value;
      return QVariant();
    }
    void setValue(int column, int role, const QVariant& value) {
      for (Cell& c : values)
        if (c.column == column && c.role == role) {
          c.value = value;
          return;
        }
      values.push_back({column, role, value});
    }
    void fit(int columns) {
      std::erase_if(values, [&](const Cell& c) { return c.column >= columns; });
    }
  };
  // A row: its texts, one a column, its cells' back colours once one has
  // one, and what else it has, if anything.
  struct GridRow {
    QStringList texts;
    std::unique_ptr<quint32[]> backs;
    std::unique_ptr<Extras> extras;
  };
  struct Column {
    QString caption;
    int width = kDefaultColWidth;
    int alignment = flexAlignGeneral;
    QVariant picture;
  };
  // A column's pictures, each made once, under its value's text.
  struct Pictures {
    int column;
    Picture picture;
    QHash<QString, QVariant> made;
  };
  // Cells changed while the views are held back (grid numbering).
  struct Area {
    int top = 0, left = 0, bottom = -1, right = -1;
    bool any() const { return bottom >= top && right >= left; }
    void add(int t, int l, int b, int r) {
      if (!any()) {
        *this = {t, l, b, r};
        return;
      }
      top = std::min(top, t);
      left = std::min(left, l);
      bottom = std::max(bottom, b);
      right = std::max(right, r);
    }
  };

  // The selection model whose current index is the grid's current cell: a
  // view moving it moves the grid's cell, with the cell events.
  class Cursor : public QItemSelectionModel {
  public:
    explicit Cursor(FlexGridModel& grid) : QItemSelectionModel(&grid), m_grid(grid) {}
    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override {
      if (!index.isValid()) {
        place(index, command);
        return;
      }
      // A view taking the focus makes its first row current without
      // selecting it (NoUpdate); in a grid of rows that row would be the one
      // Enter acts on while none is highlighted. The row made current is
      // highlighted.
      if (command == QItemSelectionModel::NoUpdate && m_grid.m_selectsRows) command = m_grid.cursorSelection();
      m_grid.moveCursor(index.row() + m_grid.m_fixedRows, index.column(), command);
    }
    // Puts the current index there, without the cell events.
    void place(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) {
      QItemSelectionModel::setCurrentIndex(index, command);
    }

  private:
    FlexGridModel& m_grid;
  };

  // Holds the views back for a step made of several changes.
  class Held {
  public:
    explicit Held(FlexGridModel& grid) : m_grid(grid), m_was(grid.m_redraw) { grid.m_redraw = false; }
    ~Held() {
      if (m_was) m_grid.setRedraw(true);
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

  private:
    FlexGridModel& m_grid;
    bool m_was;
  };

  void shapeAnew(int rows, int cols) {
    m_cols = std::max(cols, 1);
    m_columns.assign(size_t(m_cols), Column());
    m_blank = QStringList(QList<QString>(m_cols));
    m_rows.resize(size_t(std::max(rows, 1)));
    for (GridRow& r : m_rows) r.texts = m_blank;
    m_row = m_rowSel = std::min(m_fixedRows, Rows() - 1);
    m_col = std::min(m_fixedCols, m_cols - 1);
  }
  bool inside(int row, int column) const { return row >= 0 && row < Rows() && column >= 0 && column < m_cols; }
  QVariant pictureAt(int row, int column) const {
    for (Pictures& p : m_pictures) {
      if (p.column != column) continue;
      const QVariant value = CellValue(row, column);
      const QString key = value.toString();
      auto made = p.made.constFind(key);
      if (made == p.made.constEnd()) made = p.made.insert(key, p.picture(value));
      return *made;
    }
    return QVariant();
  }
  Extras& extras(int row) {
    std::unique_ptr<Extras>& x = m_rows[size_t(row)].extras;
    if (!x) x = std::make_unique<Extras>();
    return *x;
  }
  // Room for rows, growing as a vector does: a row at a time stays linear.
  void reserveRows(size_t rows) {
    if (rows > m_rows.capacity()) m_rows.reserve(std::max(rows, m_rows.capacity() * 2));
  }
  std::optional<std::pair<int, int>> columnsOf(int column) const {
    if (column == -1) return std::make_pair(0, m_cols - 1);
    if (column >= 0 && column < m_cols) return std::make_pair(column, column);
    return std::nullopt;
  }
  void emptyRows(int first, int last) {
    for (int r = first; r <= last; ++r) {
      m_rows[size_t(r)].texts = m_blank;
      m_rows[size_t(r)].backs.reset();
      m_rows[size_t(r)].extras.reset();
    }
    cellsChanged(std::max(first, m_fixedRows), 0, last, m_cols - 1);
  }

  // Moves the current cell, with the cell events when it changes.
  void moveCursor(int row, int column, QItemSelectionModel::SelectionFlags command) {
    m_rowSel = row;
    const bool moved = row != Row() || column != Col();
    if (moved && m_leaveCell) m_leaveCell();
    placeCursor(row, column, command);
    if (moved && m_enterCell) m_enterCell();
  }
  QItemSelectionModel::SelectionFlags cursorSelection() const {
    return m_selectsRows ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows : QItemSelectionModel::ClearAndSelect;
  }
  // Puts the current cell there without the events: on a data row as the
  // selection model's current index, highlighted; elsewhere, or while the
  // views are being reset, the grid keeps it.
  void placeCursor(int row, int column, QItemSelectionModel::SelectionFlags command) {
    m_row = std::clamp(row, 0, Rows() - 1);
    m_col = std::clamp(column, 0, m_cols - 1);
    if (m_resetting) return;
    if (m_row >= m_fixedRows) {
      m_cursor.place(index(m_row - m_fixedRows, m_col), command);
      return;
    }
    m_cursor.place(QModelIndex(), QItemSelectionModel::NoUpdate);
    m_cursor.clearSelection();
  }

  // While the views are held back, the first change of shape starts their
  // reset (the grid keeps the current cell until it ends); answers whether
  // they are held.
  bool holdingShape() {
    if (m_redraw) return false;
    if (!m_resetting) {
      m_row = Row();
      m_col = Col();
      beginResetModel();
      m_resetting = true;
    }
    return true;
  }
  // Rows first to last (grid numbering) come or go through change: one
  // insertion or removal of the data rows among them.
  template <typename Change>
  void changeRows(bool inserting, int first, int last, Change change) {
    first = std::max(first, m_fixedRows);
    if (first > last || holdingShape()) {
      change();
      return;
    }
    if (inserting)
      beginInsertRows(QModelIndex(), first - m_fixedRows, last - m_fixedRows);
    else
      beginRemoveRows(QModelIndex(), first - m_fixedRows, last - m_fixedRows);
    change();
    if (inserting)
      endInsertRows();
    else
      endRemoveRows();
  }
  void cellsChanged(int top, int left, int bottom, int right) {
    top = std::max(top, m_fixedRows);
    if (m_resetting || top > bottom || left > right) return;
    if (!m_redraw) {
      m_dirty.add(top, left, bottom, right);
      return;
    }
    Q_EMIT dataChanged(index(top - m_fixedRows, left), index(bottom - m_fixedRows, right));
  }
  void headerChanged(int first, int last) {
    if (m_resetting || first > last) return;
    if (!m_redraw) {
      m_dirtyHeader.add(0, first, 0, last);
      return;
    }
    Q_EMIT headerDataChanged(Qt::Horizontal, first, last);
  }

  int m_fixedRows;
  int m_fixedCols;
  int m_cols = 0;
  std::vector<GridRow> m_rows;
  // A row of empty texts, shared by the rows not written yet.
  QStringList m_blank;
  std::vector<Column> m_columns;
  Cursor m_cursor;
  // The current cell while the selection model cannot hold it.
  int m_row = 0;
  int m_col = 0;
  int m_rowSel = 0;
  bool m_redraw = true;
  bool m_resetting = false;
  bool m_selectsRows = true;
  Area m_dirty;
  Area m_dirtyHeader;
  QString m_format;
  mutable std::vector<Pictures> m_pictures;
  CellEvent m_enterCell;
  CellEvent m_leaveCell;
};

}  // namespace ui
