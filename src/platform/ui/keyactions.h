#pragma once
// A key that does one thing in one control: Enter in a search box runs the
// search, Enter in a list chooses its row, Down arrow moves into the list.
// The screens' own event filters kept repeating this; one filter object per
// control, owned by the control, does it instead.

#include <functional>

class QKeyEvent;
class QWidget;

namespace ui {

// Return or the keypad's Enter.
bool isEnterKey(const QKeyEvent* key);

// Runs action when key (a Qt::Key) is pressed in widget; the key goes no
// further.
void onKey(QWidget* widget, int key, std::function<void()> action);
// The same for either Enter key.
void onEnter(QWidget* widget, std::function<void()> action);

}  // namespace ui
