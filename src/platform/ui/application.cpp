#include "platform/ui/application.h"

#include "platform/ui/pickingstep.h"

#include <QEvent>
#include <QThread>
#include <QWidget>
#include <vector>

namespace ui {

namespace {

bool isInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu: return true;
    default: return false;
  }
}

// The event loop levels of the keys and clicks being handled, the innermost
// last. A window shown from a loop that a key's handler started (a dialog's)
// is that loop's, not the key's.
std::vector<int>& inputLevels() {
  static std::vector<int> levels;
  return levels;
}

bool onInputNow() {
  const std::vector<int>& levels = inputLevels();
  return !levels.empty() && levels.back() == QThread::currentThread()->loopLevel();
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}
Application::~Application() = default;

bool Application::notify(QObject* receiver, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Show && receiver->isWidgetType() && !event->spontaneous()) {
    // Shown again by the window manager (restored from minimized), it was
    // asked when it first showed.
    const auto* window = static_cast<const QWidget*>(receiver);
    if (window->isWindow() && window->isModal()) modalWindowShown(*window, onInputNow());
  }
  if (!isInput(type) || QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
  struct Handling {
    Handling() { inputLevels().push_back(QThread::currentThread()->loopLevel()); }
    ~Handling() { inputLevels().pop_back(); }
  } handling;
  return QApplication::notify(receiver, event);
}

}  // namespace ui
