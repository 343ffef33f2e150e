#pragma once
// The entry grid of the request screens (the old ctlGrid): a table view typed
// into cell by cell, on the EntryGridModel that holds its cells, settings and
// cursor (its current index is the model's). It raises the old grid's events
// at the same moments:
//   - EnterCell: the cursor has arrived in a cell (the user moved it, or a
//     handler wrote CurrentRow/CurrentCol: then once that handler returned);
//   - CellChange: a cell's value is being changed; the pending value is the
//     model's EditText, the cell still holds the old one;
//   - AfterEdit: a typed value was committed and is in the cell; while it
//     runs, committedByEnter() tells whether Enter committed it (the old grid
//     also raised KeyPress(13) then; handlers that act on Enter ask this);
//   - KeyPress(keyAscii): a key was typed, before the grid acts on it; the
//     handler may change the key or drop it (0). Enter in an open editor
//     commits it (AfterEdit) instead, so a cell is never looked up twice;
//   - Click: a cell was clicked.
// Locked columns take no typing; a list column edits with its choice list, a
// number column takes only a number, a code column upper-cases what is typed.

#include "platform/ui/entrygridmodel.h"

#include <QTableView>
#include <vector>

class QKeyEvent;

namespace ui {

// The old key-press code of a typed key: Enter 13, Escape 27, Backspace 8, a
// character its code; -1 for a key that types nothing (arrows, F-keys, an
// Alt chord).
int keyAscii(const QKeyEvent* event);

class EntryGrid : public QTableView {
  Q_OBJECT
public:
  explicit EntryGrid(QWidget* parent = nullptr, int columns = 13);
  ~EntryGrid() override;

  EntryGridModel& model() { return m_model; }
  const EntryGridModel& model() const { return m_model; }

  // Raises EnterCell for every cursor move a handler made, until none is left.
  void settle();

  // What the delegate reports (public for it; not for the screens).
  void editorTextChanged(const QString& text);
  void commitEdit(int row, int column, const QString& text);
  // Answers the key to type (0: dropped).
  int typedKey(int keyAscii);
  bool forwardingKey() const { return m_forwarding; }
  // While AfterEdit runs: the edit was committed by Enter (not by Tab or by
  // leaving the cell).
  bool committedByEnter() const { return m_committedByEnter; }
  // The delegate: the Enter key is committing the open editor (any other key
  // in it takes that back).
  void enterCommits(bool committing) { m_enterCommitting = committing; }

Q_SIGNALS:
  void EnterCell();
  void AfterEdit();
  void CellChange();
  void KeyPress(int& keyAscii);
  void Click();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  // The edit is raised once its editor is closed, so the handlers may move
  // the cursor freely.
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
  void userMoved();

  EntryGridModel m_model;
  bool m_committed = false;
  bool m_committedByEnter = false;
  bool m_enterCommitting = false;
  bool m_forwarding = false;
};

}  // namespace ui
