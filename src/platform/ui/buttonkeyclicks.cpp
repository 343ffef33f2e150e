#include "platform/ui/buttonkeyclicks.h"

#include <QAbstractButton>
#include <QShortcutEvent>

namespace ui {

ButtonKeyClicks::ButtonKeyClicks(QObject* parent) : QObject(parent) {}

bool ButtonKeyClicks::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Shortcut) return false;
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (!button) return false;
  const auto* shortcut = static_cast<const QShortcutEvent*>(event);
  // Only the button's own key, and only when no other button shares it.
  if (shortcut->isAmbiguous() || shortcut->key() != button->shortcut()) return false;
  button->click();
  return true;
}

}  // namespace ui
