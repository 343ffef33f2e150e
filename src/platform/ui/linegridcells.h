#pragma once
// The entry box of a keyboard line grid (the ward items, the clinical request
// grid): the cell it opens over and how, F3 on a line, and what the box
// takes: digits (and the screen's marks) in a number column, capitals
// elsewhere, typed or pasted alike. Enter and the move keys go to the lines' own step. A screen gives
// only what tells its grid from another (Screen).

#include "platform/ui/celleditor.h"

#include <QString>
#include <functional>

class QAbstractItemView;
class QLineEdit;

namespace vb {
class Messages;
}

namespace ui {

class LineGrid;

class LineGridCells : private CellRules {
public:
  struct Screen {
    // Enter (cellkey::Enter) or a move key (Home, End, the arrows) over what
    // the box holds: the lines' step, which may change the box's text.
    std::function<CellOutcome(int keyCode, QString& box)> key;
    // F3: the line taken out; the lines' own DeleteRow when none.
    std::function<void(int row)> deleteRow;
    // Whether the current cell (row, column) opens, its column being open.
    std::function<bool(int row, int column)> opens;
    // Whether the box takes the focus as it opens; always when none.
    std::function<bool()> focus;
    // The box is about to open over the current cell: the screen's prompt.
    std::function<void()> opening;
    // Characters the box never holds.
    QString dropped;
    // Characters a number column takes besides the digits (the ward's
    // quantities take "." and "/").
    QString numberMarks;
  };

  // The box is laid over view's cells; lines is the grid view shows. A
  // failing step is told in messages.
  LineGridCells(QAbstractItemView* view, QLineEdit* box, LineGrid& lines, vb::Messages& messages, Screen screen);

  CellEditor& cells() { return m_cells; }

  // What the box keeps of text typed or pasted into a number column (numeric)
  // or another: digits and numberMarks only, or capitals; never a character
  // of dropped.
  static QString kept(const QString& text, bool numeric, const QString& dropped = QString(), const QString& numberMarks = QString());

private:
  void openCell(CellEditor& editor) override;
  CellOutcome enter(QString& text) override;
  CellOutcome cursorKey(int keyCode) override;
  void deleteLine() override;
  void leaveCell() override;
  bool typingPending(const QString& text) const override;
  void filterEdited(const QString& text);

  QAbstractItemView* m_view;
  QLineEdit* m_box;
  LineGrid& m_lines;
  Screen m_screen;
  CellEditor m_cells;
};

}  // namespace ui
