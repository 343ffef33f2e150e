#pragma once
// A button's keys, the same on every button of every window:
// - Enter on a push button that has the focus presses it, as Space does and
//   as the old screens did: a nurse who tabs to Save and presses Enter has
//   saved. Enter in a box is left to the box (it moves on, or runs its
//   search), and a dialog's default button still answers Enter typed where no
//   button has the focus. Shift or Ctrl with Enter, and a held Enter's
//   repeats, press nothing.
// - A button's own key (Alt with its letter, or a key of its own) presses it
//   at once. Qt animates such a press and clicks a tenth of a second later;
//   every key typed in between went to the focused box or list before the
//   button's step ran, so Alt+B, "C", Enter typed fast moved the list behind
//   instead of typing into the grid the button opens. A letter two buttons
//   share is left to Qt (it moves the focus between them).
// - An Alt chord is a control's letter, never typing. One that no control
//   took (its button disabled, or under a panel nested over it, or a letter
//   the window lacks) reaches the focused box or list as a key press, where
//   the box would type its letter and the list jump to a row: it goes no
//   further, in every window, panel and box alike. An open menu keeps its
//   letters, typed with Alt still held from the chord that opened it.
//
// Why it must see every key: buttons are made in many places (the screens,
// the shared helpers, Qt's own message boxes and button boxes) and must all
// answer their keys alike, and only the application sees each key and
// shortcut before the button it is sent to does. So the program installs one
// on the application; it acts on key presses and shortcuts sent to buttons
// and lets every other event pass after one test of its type. An Alt chord
// is stopped here, where every key press is seen first, once for all boxes.

#include <QObject>

namespace ui {

class ButtonKeys : public QObject {
public:
  explicit ButtonKeys(QObject* parent = nullptr);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
