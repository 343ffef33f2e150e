#pragma once
// A key that does one thing in one control: Enter in a search box runs the
// search, Enter in a list chooses its row (the keys between a search box and
// its list are searchlist.h's).
// The screens' own event filters kept repeating this; one filter object per
// control, owned by the control, does it instead.

#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QKeyEvent;
class QKeySequence;
class QWidget;

namespace ui {

// Return or the keypad's Enter.
bool isEnterKey(const QKeyEvent* key);

// A letter or sign pressed with Alt (AltGr, which types, aside): a command,
// a control's letter, never typing.
bool isAltChord(const QKeyEvent* event);

// Runs action when key (a Qt::Key) is pressed in widget; the key goes no
// further.
void onKey(QWidget* widget, int key, std::function<void()> action);
// The same for either Enter key.
void onEnter(QWidget* widget, std::function<void()> action);

// Enter in a list does what a double click on its current row does, so each
// list needs its choosing written once, on the double click; a current row
// that is not highlighted is not chosen, nor any row of a list behind its
// search box (ui::showsTypedSearch).
void enterDoubleClicks(QAbstractItemView* list);
// The same for another key (a Qt::Key), such as Delete on a list whose double
// click takes its row away.
void keyDoubleClicks(QAbstractItemView* list, int key);

// The key clicks the button from wherever the focus is in the button's
// window, while the button is shown and enabled: a caption such as "F8=New"
// promises the key on the whole screen, not in one list. The key goes to the
// button before the box that has the focus sees it.
void clickOnKey(QAbstractButton* button, const QKeySequence& key);

}  // namespace ui
