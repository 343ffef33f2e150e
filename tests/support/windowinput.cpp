/*
 * Puts input into Qt's window system queue with asynchronous delivery, so each call returns before
 * the program has handled the event. Text goes through queueKey character by character, and a
 * click on a widget is reduced to a point for queueClick.
 */
#include "support/windowinput.h"

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace testsupport {

using Queued = QWindowSystemInterface::AsynchronousDelivery;

void queueKey(QWindow* window, Qt::Key key, const QString& text) {
  QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, key, Qt::NoModifier, text);
  QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, key, Qt::NoModifier, text);
}

void queueText(QWindow* window, const QString& text) {
  // 'a' and 'A' both map to Key_A with no Shift sent, so only the text carries the case.
  for (const QChar c : text) queueKey(window, QTest::asciiToKey(char(c.toLatin1())), QString(c));
}

void queueClick(QWindow* window, const QPoint& at) {
  const QPointF local(at), global(window->mapToGlobal(at));
  // The first button argument is the state after the event, the second the button that changed:
  // hence LeftButton here, NoButton on release.
  QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
  QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

void queueClickOn(const QWidget& widget) {
  const QWidget* window = widget.window();
  // An 80x20 widget at (100, 50) in its window is clicked at (139, 59). The native window must
  // already exist, or windowHandle() is null.
  queueClick(window->windowHandle(), widget.mapTo(window, widget.rect().center()));
}

void queueClose(QWindow* window) { QWindowSystemInterface::handleCloseEvent<Queued>(window); }

}  // namespace testsupport
