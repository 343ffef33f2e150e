/*
 * Runs the stored procedure that lists a stay's medicines, and turns key presses and clicks into
 * cursor moves and edits over an in-memory grid. Grid keys open the editor on the current cell,
 * editor keys copy their text back into that cell, and a move to another cell closes the editor
 * and remembers the new cell's text for Esc.
 */
#include "clinical/chart/medicinessummary.h"

#include "core/appstate.h"
#include "platform/sql/connection.h"

namespace chart {

const QStringList& MedicinesSummary::captions() {
  static const QStringList c{QStringLiteral("ItemID"), QStringLiteral("TransDate"), QStringLiteral("Drug Name"),
                             QStringLiteral("Dosage"), QStringLiteral("Quantity"),  QStringLiteral("Remarks")};
  return c;
}

sql::Rows MedicinesSummary::list(const QString& idNum) {
  const QString statement = HasUpdatedSummary() ? QStringLiteral("HEMODIALYSIS..spKidney_LoadupdatedSummary")
                                                : QStringLiteral("HEMODIALYSIS..spKidney_ListOfDrugs");
  sql::Rows rows = m_app.db().call(statement, {idNum});
  m_rowCount = int(rows.size());
  return rows;
}

// At least two rows and five columns are made, so the starting cell (1, 2) exists and the step
// from column 3 to column 4 stays inside the row.
void SummaryEditor::reset(int rows, int cols) {
  m_cols = std::max(cols, 5);
  m_cells.assign(size_t(std::max(rows, 2)), QStringList());
  for (QStringList& r : m_cells)
    while (r.size() < m_cols) r << QString();
  m_row = 1;
  m_col = 2;
  m_editing = m_changed = false;
  m_editor.clear();
  m_caret = 0;
  m_tag = text(m_row, m_col);
}

void SummaryEditor::enterCell() {
  m_editing = false;
  if (m_col == 3) m_col = 4;
  m_tag = cell();
}

void SummaryEditor::moveTo(int r, int c) {
  r = std::clamp(r, 0, rows() - 1);
  c = std::clamp(c, 0, m_cols - 1);
  // Staying on the same cell only closes the editor. The text remembered for Esc is kept, still
  // the one found when the cell was entered.
  if (r == m_row && c == m_col) {
    m_editing = false;
    return;
  }
  m_row = r;
  m_col = c;
  enterCell();
}

void SummaryEditor::edit() {
  m_editor = cell();
  m_caret = int(m_editor.size());
  m_editing = true;
}

void SummaryEditor::moveNext() {
  // With seven columns the path along a row is 2, 4, 5, 6, then column 2 of the next row. On the
  // last cell of the last row only the editor closes.
  if (m_col < m_cols - 1)
    moveTo(m_row, m_col == 2 ? m_col + 2 : m_col + 1);
  else if (m_row < rows() - 1)
    moveTo(m_row + 1, 2);  // "Auto Return to Col. 1" is always on
  else
    m_editing = false;
}

void SummaryEditor::gridKeyDown(int key) {
  if (key == F2) edit();
}

void SummaryEditor::gridKeyPress(QChar c) {
  switch (c.unicode()) {
    case Backspace:
      cell().chop(1);
      m_changed = true;
      edit();
      break;
    case Enter: moveNext(); break;
    case Esc: break;
    default:
      cell() = QString(c);
      m_changed = true;
      edit();
      break;
  }
}

void SummaryEditor::mouseDown(bool right, int r, int c) {
  m_editing = false;
  if (!right) {
    moveTo(r, c);
    return;
  }
  // A right press moves the cursor only from the fixed row or column, to the nearest cell inside:
  // (0, 4) goes to (1, 4).
  if (r != 0 && c != 0) return;
  moveTo(r == 0 ? 1 : r, c == 0 ? 1 : c);
}

void SummaryEditor::editorKeyDown(int key) {
  switch (key) {
    case Esc:
      // Only the editor's text goes back here. The cell follows in editorKeyPress, whose Esc case
      // copies the editor into it, so the key down must come before the key press.
      m_editor = m_tag;
      m_caret = int(m_editor.size());
      break;
    case Left:
      // The arrow leaves the cell only when the caret is already at the start of the text.
      if (m_caret != 0) break;
      if (m_col >= 2)
        moveTo(m_row, m_col - 1);
      else if (m_row >= 2)
        moveTo(m_row - 1, m_cols - 1);
      break;
    case Up:
      if (m_row >= 2) moveTo(m_row - 1, m_col);
      break;
    case Right:
      if (m_caret != int(m_editor.size())) break;
      if (m_col < m_cols - 1)
        moveTo(m_row, m_col + 1);
      else if (m_row < rows() - 1)
        moveTo(m_row + 1, 1);
      break;
    case Down:
      if (m_row < rows() - 1) moveTo(m_row + 1, m_col);
      break;
    default: break;
  }
}

void SummaryEditor::editorKeyPress(QChar c) {
  switch (c.unicode()) {
    case Enter:
      cell() = m_editor;
      m_editing = false;
      moveNext();
      break;
    case Backspace:
      if (m_caret >= 1) {
        m_editor.remove(m_caret - 1, 1);
        m_caret -= 1;
        cell() = m_editor;
        m_changed = true;
      }
      break;
    case Esc: cell() = m_editor; break;
    default:
      m_editor.insert(m_caret, c);
      m_caret += 1;
      cell() = m_editor;
      m_changed = true;
      break;
  }
}

}  // namespace chart
