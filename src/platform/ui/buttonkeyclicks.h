#pragma once
// A button's key (Alt with its letter, or a key of its own) presses it at
// once, as Enter and Space do. Qt animates such a press and clicks a tenth
// of a second later; every key typed in between went to the focused box or
// list before the button's step ran, so Alt+B, "C", Enter typed fast moved
// the list behind instead of typing into the grid the button opens. One
// filter, on the application, does it for every button of every window. A
// letter two buttons share is left to Qt (it moves the focus between them).

#include <QObject>

namespace ui {

class ButtonKeyClicks : public QObject {
public:
  explicit ButtonKeyClicks(QObject* parent = nullptr);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
