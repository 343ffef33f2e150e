#pragma once
// Keys and clicks as the window system hands them to the program: queued
// with the window system's other events and delivered only when the program
// reads its events. There Qt's modality drops what is aimed at a window a
// modal one blocks, and a read that leaves input out
// (QEventLoop::ExcludeUserInputEvents) leaves it queued for the next. QTest's
// own keys and clicks are handled the moment they are sent, as if read at
// once, and an event posted to a widget reaches it whatever stands modal.
// Callable from any thread.

#include <QPoint>
#include <QString>
#include <Qt>

class QWindow;
class QWidget;

namespace testsupport {

// A key pressed and released at window (a letter's text with it).
void queueKey(QWindow* window, Qt::Key key, const QString& text = QString());
// The letters of text, each a key.
void queueText(QWindow* window, const QString& text);
// The left button pressed and released at a point of window.
void queueClick(QWindow* window, const QPoint& at);
// A click at the middle of widget, handed to its window.
void queueClickOn(const QWidget& widget);
// The window manager's close of window (its close box).
void queueClose(QWindow* window);

}  // namespace testsupport
