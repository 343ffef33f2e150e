#include "platform/ui/buttonkeys.h"

#include "platform/ui/keyactions.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QShortcutEvent>

namespace ui {

namespace {

bool enterPressesFocusedButton(QObject* watched, const QKeyEvent* key) {
  auto* button = qobject_cast<QPushButton*>(watched);
  if (!button) return false;
  if (!isEnterKey(key) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  if (!button->hasFocus() || !button->isEnabled() || !button->isVisible()) return false;
  // A held Enter presses once: its repeats go nowhere, not on to the
  // dialog's default button either.
  if (!key->isAutoRepeat()) button->click();
  return true;
}

bool ownKeyClicksButton(QObject* watched, const QShortcutEvent* shortcut) {
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (!button) return false;
  // Only the button's own key, and only when no other button shares it.
  if (shortcut->isAmbiguous() || shortcut->key() != button->shortcut()) return false;
  button->click();
  return true;
}

}  // namespace

ButtonKeys::ButtonKeys(QObject* parent) : QObject(parent) {}

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<const QKeyEvent*>(event);
      // Shortcuts were tried before the key press is sent: a chord that
      // gets here is one no enabled control has. An open menu's letters are
      // its own, with Alt still held from the chord that opened it.
      if (isAltChord(key) && watched->isWidgetType() && !qobject_cast<QMenu*>(watched)) return true;
      return enterPressesFocusedButton(watched, key);
    }
    case QEvent::Shortcut:
      return ownKeyClicksButton(watched, static_cast<const QShortcutEvent*>(event));
    default:
      return false;
  }
}

}  // namespace ui
