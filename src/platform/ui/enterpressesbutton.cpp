#include "platform/ui/enterpressesbutton.h"

#include "platform/ui/keyactions.h"

#include <QKeyEvent>
#include <QPushButton>

namespace ui {

EnterPressesButton::EnterPressesButton(QObject* parent) : QObject(parent) {}

bool EnterPressesButton::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* button = qobject_cast<QPushButton*>(watched);
  if (!button) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  if (!isEnterKey(key) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  if (!button->hasFocus() || !button->isEnabled() || !button->isVisible()) return false;
  // A held Enter presses once: its repeats go nowhere, not on to the
  // dialog's default button either.
  if (!key->isAutoRepeat()) button->click();
  return true;
}

}  // namespace ui
