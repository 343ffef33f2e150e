#pragma once
// Enter on a push button that has the focus presses it, as Space does and as
// the old screens did: a nurse who tabs to Save and presses Enter has saved.
// One filter, on the application, does it for every button of every window;
// Enter in a box is left to the box (it moves on, or runs its search), and a
// dialog's default button still answers Enter typed where no button has the
// focus. Shift or Ctrl with Enter, and a held Enter's repeats, press nothing.

#include <QObject>

namespace ui {

class EnterPressesButton : public QObject {
public:
  explicit EnterPressesButton(QObject* parent = nullptr);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
