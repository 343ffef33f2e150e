#pragma once
// What every screen that types request lines shows the same way: the two
// floating editors over the line grid (txtEntry for most columns, cboEntry
// for the Type), the keys they hand to the entry rules, a click on a cell,
// and the mark-up panel (grdMarkup in pctMarkup, the total in txtGross).

#include "requests/markups.h"
#include "requests/requestentry.h"

#include "platform/ui/celleditor.h"

#include <memory>

class QComboBox;
class QFrame;
class QModelIndex;
class QLineEdit;
class QToolButton;
class QWidget;

namespace ui {
class ListGrid;
}
namespace vb {
class Messages;
}

namespace requests::forms {

class RequestGridView;

class LineEditors : public ui::CellRules {
public:
  // Makes txtEntry and cboEntry on the grid's viewport, hidden, in the
  // editors' colour, and hands the grid's clicks and the editors' typing to
  // entry; a failing step is told in messages.
  LineEditors(RequestGridView* grid, const QString& colour, RequestEntry& entry, vb::Messages& messages);

  QLineEdit* text() const { return m_text; }
  QComboBox* type() const { return m_type; }
  ui::CellEditor& cells() { return m_cells; }

  // EntryView's editor calls.
  void showTextEditor(int row, int column, const QString& text);
  void showTypeEditor(int row, int column, const QString& text);
  void hideEditors();
  void setEditorText(const QString& text);
  void setTypeEditorText(const QString& text);

  // The request lines' rules of a cell, through the entry.
  void openCell(ui::CellEditor& editor) override;
  ui::CellOutcome enter(QString& text) override;
  ui::CellOutcome cursorKey(int keyCode) override;
  void deleteLine() override;
  void leaveCell() override;
  bool typingPending(const QString& text) const override;
  int typedKey(int ascii) override;
  QString unsettled(const QString& text) const override;

private:
  // A click on a cell: the cell it was on left (a second click on the same
  // cell is the entry's own), the clicked one entered.
  void cellClicked(int row, int column);
  QModelIndex cellAt(int row, int column) const;

  RequestGridView* m_grid;
  RequestEntry& m_entry;
  QLineEdit* m_text;
  QComboBox* m_type;
  ui::CellEditor m_cells;
};

// EntryView's editor calls for a screen whose editors are a LineEditors,
// made with its line grid.
class LineEditorsView : public EntryView {
public:
  void showTextEditor(int row, int column, const QString& text) override { m_editors->showTextEditor(row, column, text); }
  void showTypeEditor(int row, int column, const QString& text) override { m_editors->showTypeEditor(row, column, text); }
  void hideEditors() override { m_editors->hideEditors(); }
  void setEditorText(const QString& text) override { m_editors->setEditorText(text); }
  void setTypeEditorText(const QString& text) override { m_editors->setTypeEditorText(text); }

protected:
  std::unique_ptr<LineEditors> m_editors;
};

// The mark-up panel: pctMarkup with its close button and grdMarkup.
struct MarkupPanelWidgets {
  QFrame* pctMarkup = nullptr;
  ui::ListGrid* grdMarkup = nullptr;
  QToolButton* ToolbarButton1 = nullptr;
};
MarkupPanelWidgets buildMarkupPanel(QWidget* parent);
// Shows what the panel holds: its list (kept when it has none) and whether
// it is open. The total box follows the lines (RequestGrid::onTotalChanged),
// never a total the panel worked out earlier.
void showMarkupPanel(const MarkupPanel& panel, const MarkupPanelWidgets& w);

}  // namespace requests::forms
