#include "platform/ui/keyactions.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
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

}  // namespace

bool isEnterKey(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

void onKey(QWidget* widget, int key, std::function<void()> action) {
  widget->installEventFilter(new KeyAction(widget, key, std::move(action)));
}

void onEnter(QWidget* widget, std::function<void()> action) {
  widget->installEventFilter(new KeyAction(widget, kEitherEnter, std::move(action)));
}

}  // namespace ui
