#include "platform/ui/application.h"

#include "platform/ui/pickingstep.h"

#include <QEvent>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <memory>

namespace ui {

namespace {

// What the user does to the program: each is handled in a step. A key's
// release is among them, as Space presses a button as it is let go, and so
// is the wheel, which turns a drop-down list to another row.
bool isInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::Wheel: return true;
    default: return false;
  }
}

// The window an input went to, which the step handling it works for: a list
// the step asks stands in it, and the step goes with it. A key reaches the
// program as the window's (Qt hands it to the focused box from there), a
// click as the widget's, a shortcut as its action's, which stands in no
// window: that one was typed in the active window. A menu or a drop-down
// list is a window of its own over the window worked in, and closes as its
// command runs: the command works for the window under it.
QWidget* windowOf(QObject* receiver) {
  QWidget* window = nullptr;
  if (receiver->isWidgetType())
    window = static_cast<QWidget*>(receiver)->window();
  else if (receiver->isWindowType())
    window = QWidget::find(static_cast<QWindow*>(receiver)->winId());
  if (!window) window = QApplication::activeWindow();
  while (window && window->windowType() == Qt::Popup) {
    const QWidget* under = window->parentWidget();
    QWidget* next = under ? under->window() : QApplication::activeWindow();
    if (next == window) break;
    window = next;
  }
  return window;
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
    if (window->isWindow() && window->isModal()) modalWindowShown(*window);
  }
  // Qt hands an input on from the window to the widget, and from a widget to
  // its parent, each a delivery of its own: those are part of the step the
  // first one runs in, as is a key a step sends itself.
  if (!isInput(type) || inPickingStep() || QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
  // A step that waits outlives the event Qt hands over here, which goes as
  // soon as this returns: the step delivers a copy of its own. The input is
  // taken whether the step has ended or waits; what the handlers made of it
  // is known only once it has ended.
  struct Delivery {
    std::unique_ptr<QEvent> copy;
    bool handled = false;
  };
  const auto delivery = std::make_shared<Delivery>();
  delivery->copy.reset(event->clone());
  const bool ended = runPickingStep(
      windowOf(receiver), [this, receiver, delivery] { delivery->handled = QApplication::notify(receiver, delivery->copy.get()); });
  if (!ended) {
    event->accept();
    return true;
  }
  event->setAccepted(delivery->copy->isAccepted());
  return delivery->handled;
}

}  // namespace ui
