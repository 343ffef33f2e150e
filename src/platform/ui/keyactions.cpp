#include "platform/ui/keyactions.h"

#include "platform/ui/searchlist.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QObject>
#include <QShortcut>
#include <QWidget>

namespace ui {

namespace {

constexpr int kEitherEnter = 0;

class KeyAction : public QObject {
public:
  KeyAction(QWidget* owner, int key, std::function<void()> action) : QObject(owner), m_key(key), m_action(std::move(action)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool hit = m_key == kEitherEnter ? isEnterKey(key) : key->key() == m_key;
    if (!hit) return QObject::eventFilter(watched, event);
    m_action();
    return true;
  }

private:
  int m_key;
  std::function<void()> m_action;
};

// Only a row the user sees highlighted: a current row without the highlight
// is one nobody chose.
void doubleClickHighlighted(QAbstractItemView* list) {
  // A list behind its search box runs the search instead: no row of the
  // last search is taken.
  if (!showsTypedSearch(list)) return;
  const QModelIndex current = list->currentIndex();
  if (current.isValid() && list->selectionModel()->isSelected(current)) Q_EMIT list->doubleClicked(current);
}

}  // namespace

bool isEnterKey(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

bool isAltChord(const QKeyEvent* event) {
  const Qt::KeyboardModifiers held = event->modifiers();
  if (!(held & Qt::AltModifier) || (held & Qt::ControlModifier)) return false;
  const QString text = event->text();
  if (!text.isEmpty()) return text.at(0).isPrint();
  return event->key() > Qt::Key_Space && event->key() <= Qt::Key_AsciiTilde;
}

void onKey(QWidget* widget, int key, std::function<void()> action) {
  widget->installEventFilter(new KeyAction(widget, key, std::move(action)));
}

void onEnter(QWidget* widget, std::function<void()> action) {
  widget->installEventFilter(new KeyAction(widget, kEitherEnter, std::move(action)));
}

void enterDoubleClicks(QAbstractItemView* list) {
  onEnter(list, [list] { doubleClickHighlighted(list); });
}

void keyDoubleClicks(QAbstractItemView* list, int key) {
  onKey(list, key, [list] { doubleClickHighlighted(list); });
}

void clickOnKey(QAbstractButton* button, const QKeySequence& key) {
  // A shortcut owned by the button is live only while the button is visible
  // and enabled, in its window, whichever of the window's boxes has the focus.
  auto* shortcut = new QShortcut(key, button);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
}

}  // namespace ui
