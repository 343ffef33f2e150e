#pragma once
// What every screen that types request lines shows the same way: the two
// floating editors over the line grid (txtEntry for most columns, cboEntry
// for the Type), the keys they hand to the entry rules, a click on a cell,
// and the mark-up panel (grdMarkup in pctMarkup, the total in txtGross).

#include "requests/markups.h"
#include "requests/requestentry.h"

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QObject;
class QToolButton;
class QWidget;

namespace ui {
class ListGrid;
}

namespace requests::forms {

class RequestGridView;

class LineEditors {
public:
  // Makes txtEntry and cboEntry on the grid's viewport, hidden, in the
  // editors' colour.
  LineEditors(RequestGridView* grid, const QString& colour);

  QLineEdit* text() const { return m_text; }
  QComboBox* type() const { return m_type; }

  // EntryView's editor calls.
  void showTextEditor(int row, int column, const QString& text);
  void showTypeEditor(int row, int column, const QString& text);
  void hideEditors();
  void setEditorText(const QString& text);
  void setTypeEditorText(const QString& text);

  // A key in txtEntry or cboEntry, through the entry rules; answers whether
  // the key was taken (else the editor types it).
  bool textKey(RequestEntry& entry, QKeyEvent* key);
  bool typeKey(RequestEntry& entry, QKeyEvent* key);
  // A key that reached the screen from watched: in either editor, Tab and
  // Backtab leave the lines for the next field (focusNext, true forward),
  // closing the cell as a click elsewhere does, so the editor does not stay
  // open behind; other keys as textKey and typeKey. Nothing when watched is
  // neither editor.
  std::optional<bool> editorKey(RequestEntry& entry, QObject* watched, QKeyEvent* key, const std::function<void(bool forward)>& focusNext);
  // Typing on the grid with no editor open: the current cell's editor,
  // opened (nullptr when the cell takes no typing).
  QWidget* openEditor(RequestEntry& entry);
  // A click on a cell: the old cell is left and the new one entered.
  static void cellClicked(RequestEntry& entry, RequestGrid& lines, int row, int column);

private:
  RequestGridView* m_grid;
  QLineEdit* m_text;
  QComboBox* m_type;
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
// Shows what the panel holds: its list (kept when it has none), whether it
// is open, and the total it computed.
void showMarkupPanel(const MarkupPanel& panel, const MarkupPanelWidgets& w, QLineEdit* txtGross);

}  // namespace requests::forms
