#pragma once
// The summary of medicines tab without its window: the stay's list, its
// captions as the statement spells them, how many rows get a running
// number, and the grid's in-cell editor as a cursor over plain cells. What
// is typed stays in the cells: the ward keeps no edited list.

#include "platform/sql/record.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace core {
struct AppState;
}

namespace chart {

class MedicinesSummary {
public:
  explicit MedicinesSummary(core::AppState& app) : m_app(app) {}

  // The captions of the list's columns, as the statement writes them.
  static const QStringList& captions();
  // No edited summary is kept, so the stay's list is always read.
  static bool HasUpdatedSummary() { return false; }
  // The stay's medicines, by the statement the kept summary chooses.
  sql::Rows list(const QString& idNum);
  // The rows numbered: as many as were counted, never beyond the rows the
  // grid has.
  static int numberedRows(int summaryRowCount, int dataRows) { return std::max(0, std::min(summaryRowCount, dataRows)); }
  int SummaryRowCount() const { return m_rowCount; }

private:
  core::AppState& m_app;
  int m_rowCount = 0;
};

// The grid's cells with the current cell and the editor laid over it. Row 0
// and column 0 are fixed; columns 0 and 1 are hidden, so column 2 is a row's
// first; column 3 is never current.
class SummaryEditor {
public:
  enum Key { Backspace = 8, Enter = 13, Esc = 27, Left = 37, Up = 38, Right = 39, Down = 40, F2 = 113 };

  explicit SummaryEditor(int rows = 2, int cols = 7) { reset(rows, cols); }
  void reset(int rows, int cols);

  int rows() const { return int(m_cells.size()); }
  int cols() const { return m_cols; }
  int row() const { return m_row; }
  int col() const { return m_col; }
  QString text(int r, int c) const { return m_cells.at(size_t(r)).value(c); }
  void setText(int r, int c, const QString& t) { m_cells.at(size_t(r))[c] = t; }

  bool editing() const { return m_editing; }
  QString editorText() const { return m_editor; }
  int caret() const { return m_caret; }
  // Whether a cell was typed into since the list was read.
  bool changed() const { return m_changed; }

  // Moves the current cell (a click, an arrow of the grid, code).
  void moveTo(int r, int c);
  // On the grid: F2 opens the editor.
  void gridKeyDown(int key);
  // On the grid: Backspace and a character open the editor, Enter moves on.
  void gridKeyPress(QChar c);
  // A mouse press on the grid at (r, c); right is the right button.
  void mouseDown(bool right, int r, int c);
  // In the editor.
  void editorKeyDown(int key);
  void editorKeyPress(QChar c);
  // The caret moved inside the editor (a click in it).
  void setCaret(int at) { m_caret = std::clamp(at, 0, int(m_editor.size())); }

private:
  void enterCell();
  void edit();
  void moveNext();
  QString& cell() { return m_cells.at(size_t(m_row))[m_col]; }

  std::vector<QStringList> m_cells;
  int m_cols = 0, m_row = 1, m_col = 2;
  QString m_tag, m_editor;
  int m_caret = 0;
  bool m_editing = false, m_changed = false;
};

}  // namespace chart
