#pragma once
// The one cell editor of every entry grid (the request lines, the assessment
// lines, the ward items, the clinical request grid): the floating box laid
// over the grid's current cell, and every key a clerk types there.
//
// One rule on every grid: Enter, or the screen's Save or Accept over the open
// cell (settle), takes what was typed (looked up, priced, or refused with the
// box left open); any other way out (an arrow, Page Up or Down, Home, End,
// Tab, Shift+Tab, Esc, a click elsewhere) puts the cell's own value back.
// Esc with a box open puts the cell back and closes the box; with none open it
// is the screen's own Esc (its close, which asks before typed lines go).
// Typing on the grid itself with no box open opens the current cell's box,
// whose first key it is, so nothing typed fast is lost.
//
// A grid gives the editor only its own rules (CellRules): which cell opens
// and with what, its Enter step, its moves, F3, what leaving a cell gives up,
// the keys it filters.

#include "platform/ui/cellsettle.h"

#include <QObject>
#include <QString>
#include <vector>

class QAbstractItemView;
class QKeyEvent;
class QLineEdit;
class QModelIndex;
class QWidget;

namespace vb {
class Messages;
}

namespace ui {

class CellEditor;

// The old key codes the editor hands to a grid's rules.
namespace cellkey {
inline constexpr int Enter = 13, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, F3 = 114;
}

class CellRules {
public:
  virtual ~CellRules() = default;
  // Opens the current cell: the rules lay a box over it (CellEditor::showOver)
  // with the cell's text, or close the editor (hide) when the cell takes no
  // typing. Over a cell a box already covers, the rules may show it afresh
  // (its typing put back) or leave it as their own step placed it.
  virtual void openCell(CellEditor& editor) = 0;
  // Enter on what the box holds (text); the step may give the box another
  // text (a refusal empties it, a pick fills it). Placed: the cursor is on
  // the cell the step led to, which the editor opens.
  virtual CellOutcome enter(QString& text) = 0;
  // A key that moves the cursor (Up, Down, Left, Right, Home, End; Page Up
  // and Page Down come as Up and Down): Placed when the cursor moved (the
  // cell left is put back, the new one opened), Ignored when the box keeps
  // the key (its own text cursor).
  virtual CellOutcome cursorKey(int keyCode) = 0;
  // F3: the current line taken out.
  virtual void deleteLine() = 0;
  // The cell is left without Enter: a grid that wrote the typing into its
  // line writes back the line's own value. The box's typing goes with it.
  virtual void leaveCell() = 0;
  // The box holds typing its cell does not: what Save takes as Enter.
  virtual bool typingPending(const QString& text) const = 0;
  // A character key typed in the box (its code): the one typed instead, 0
  // when it is dropped, the same when the box types it as it is.
  virtual int typedKey(int ascii) { return ascii; }
  // What a Save says when the step refused its cell's typing (text) without
  // a word: the line and why. Empty: nothing is said.
  virtual QString unsettled(const QString& text) const {
    (void)text;
    return QString();
  }
};

class CellEditor : public QObject {
  Q_OBJECT
public:
  // Watches the grid for typing; errors of a step are told in messages.
  CellEditor(QAbstractItemView* grid, CellRules& rules, vb::Messages& messages);

  // A box laid over the cells: a line edit, or an editable combo box (whose
  // line edit takes the keys). Hidden until shown.
  void addBox(QWidget* box);

  // The current cell opened as its rules say.
  void open();
  // Lays box over cell (an index of the grid's model) with text selected;
  // it takes the focus unless focus is false. Any other box is hidden.
  void showOver(QWidget* box, const QModelIndex& cell, const QString& text, bool focus = true);
  // Shows text in the open box, all of it selected (or the cursor at its end).
  void setText(QWidget* box, const QString& text, bool selected = true);
  // Every box hidden and the grid focused; nothing is put back.
  void hide();
  // The cell left without Enter: put back, the box hidden, the grid focused.
  void leave();
  // A click on another cell: the cell left, the cursor moved, the new one opened.
  template <class MoveCursor>
  void moveTo(MoveCursor&& moveCursor) {
    leave();
    moveCursor();
    open();
  }

  QWidget* openBox() const { return m_open; }
  bool isOpen() const { return m_open != nullptr; }
  // The text of the open box (empty with none).
  QString text() const;

  // F3, in a box, on the grid or wherever the screen takes it: the line
  // taken out, the cell the cursor is left on opened.
  void deleteLine();
  // Enter in the open box: the grid's step, the cell it leads to opened.
  CellOutcome enter();
  // Save or Accept with a box open over typing: taken as Enter takes it,
  // without opening a list (a code that fixes no one row is not taken).
  // False when the step refused it: the box stays, the save does not go on,
  // and says why (CellRules::unsettled), each time it is pressed.
  bool settle();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool boxKey(QKeyEvent* key);
  bool gridKey(QKeyEvent* key);
  QLineEdit* lineOf(QWidget* box) const;
  QWidget* boxOf(QObject* watched) const;
  // A step of the grid's rules; false when it failed (and said why).
  template <class Step>
  bool run(Step&& step);
  void afterStep(CellOutcome outcome, QWidget* box, const QString& before, const QString& text);

  QAbstractItemView* m_grid;
  CellRules& m_rules;
  vb::Messages& m_messages;
  std::vector<QWidget*> m_boxes;
  QWidget* m_open = nullptr;
};

}  // namespace ui
