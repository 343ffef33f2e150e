#include "platform/ui/entermoveson.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

namespace ui {

namespace {

bool isEnter(const QKeyEvent* key) {
  // Shift/Ctrl+Enter are left to the field: some screens give them a meaning.
  const auto mods = key->modifiers() & ~Qt::KeypadModifier;
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

bool isMultiLine(const QObject* o) { return qobject_cast<const QTextEdit*>(o) || qobject_cast<const QPlainTextEdit*>(o); }

// The line edit inside a spin, date or editable combo box never has the focus
// itself (its box does, and hands it keys directly), so it is left out.
bool isInnerEdit(const QObject* o) {
  const QObject* parent = o->parent();
  return qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent);
}

// The next widget a Tab would reach. Walked by hand rather than by sending a
// Tab, because some fields take Tab for themselves (a date edit moves between
// day, month and year), while the old screens' Tab always left the field.
QWidget* nextField(QWidget* field) {
  QWidget* window = field->window();
  for (QWidget* w = field->nextInFocusChain(); w && w != field; w = w->nextInFocusChain()) {
    if (w->window() != window || w->focusProxy() || !w->isEnabled() || !w->isVisibleTo(window)) continue;
    if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) return w;
  }
  return nullptr;
}

template <typename T>
void installOn(QWidget* form, EnterMovesOn* filter) {
  for (T* field : form->findChildren<T*>())
    if (!isInnerEdit(field)) field->installEventFilter(filter);
}

}  // namespace

EnterMovesOn::EnterMovesOn(QStringList keepEnter, QObject* parent) : QObject(parent), m_keepEnter(std::move(keepEnter)) {}

bool EnterMovesOn::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (!isEnter(key) || isMultiLine(watched) || m_keepEnter.contains(watched->objectName())) return false;
  auto* field = qobject_cast<QWidget*>(watched);
  if (!field) return false;
  if (QWidget* next = nextField(field)) next->setFocus(Qt::TabFocusReason);
  return true;
}

void focusPastRow(std::initializer_list<QWidget*> row) {
  if (row.size() == 0) return;
  QWidget* window = (*row.begin())->window();
  QWidget* last = nullptr;
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
    if (std::find(row.begin(), row.end(), w) != row.end()) last = w;
  if (!last) return;
  if (QWidget* next = nextField(last)) next->setFocus(Qt::TabFocusReason);
}

EnterMovesOn* installEnterMovesOn(QWidget* form, const QStringList& keepEnter) {
  auto* filter = new EnterMovesOn(keepEnter, form);
  installOn<QLineEdit>(form, filter);
  installOn<QAbstractSpinBox>(form, filter);
  installOn<QComboBox>(form, filter);
  installOn<QCheckBox>(form, filter);
  return filter;
}

}  // namespace ui
