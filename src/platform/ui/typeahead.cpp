#include "platform/ui/typeahead.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace ui {

namespace {

// A key as the window system gave it, kept until it can go where it belongs.
struct TypedKey {
  QEvent::Type type;
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;
  bool autoRepeat;
  ushort count;

  static TypedKey of(const QKeyEvent& e) {
    return {e.type(), e.key(), e.modifiers(), e.text(), e.isAutoRepeat(), ushort(e.count())};
  }
  void sendTo(QObject* receiver) const {
    QKeyEvent event(type, key, modifiers, text, autoRepeat, count);
    QCoreApplication::sendEvent(receiver, &event);
  }
};

// One list the program shows, from its opening to its close.
struct OpenList {
  QPointer<QDialog> dialog;
  QPointer<QWidget> into;
  // The windows open as the list opens; one shown later (a message over the
  // list) is above it and takes its own input.
  QList<QPointer<QWidget>> under;
  bool closed = false;
};

// The top-level widget an event is for: a window, or a widget in one.
QWidget* topLevelOf(QObject* watched) {
  if (auto* window = qobject_cast<QWindow*>(watched)) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowHandle() == window) return w;
    return nullptr;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  return widget ? widget->window() : nullptr;
}

bool isKey(const QEvent* event) { return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease; }

// What a window under an open list never gets, as under a modal one.
bool keptFromWindowsUnder(const QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return true;
    default: return false;
  }
}

// The events the lists care for; every other one goes by untouched.
bool isInput(const QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Close:
    case QEvent::WindowActivate: return true;
    default: return keptFromWindowsUnder(event);
  }
}

// A shortcut asked for a key that goes elsewhere: taken here (it comes from
// the shortcut map, not the window system), so no shortcut of the window
// fires and the key comes on as a key press.
bool tookShortcut(QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return false;
  event->accept();
  return true;
}

// Every key the window system sends the program passes here while a list is
// open, closed lists may still be sent keys, or keys are held; it is out of
// the way otherwise.
class TypeAhead : public QObject {
public:
  static TypeAhead& instance() {
    // Never destroyed: it may outlive the application object.
    static auto* one = new TypeAhead;
    return *one;
  }

  int exec(QDialog* dialog, QWidget* into) {
    // Under another modal window (a screen shown modal), the list stands on
    // it: a window without a parent would be blocked by it.
    if (!dialog->parentWidget())
      if (QWidget* modal = QApplication::activeModalWidget()) dialog->setParent(modal, dialog->windowFlags());
    dialog->setWindowModality(Qt::NonModal);
    OpenList list{dialog, into, {}, false};
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != dialog && w->isVisible()) list.under << w;
    m_open << &list;
    watch();
    QEventLoop loop;
    QObject::connect(dialog, &QDialog::finished, &loop, [&] {
      loop.quit();
      closing(list);
    });
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    // Keys held while an earlier list's step ran were typed before any still
    // to come: they are this list's search first, up to one that closes it.
    while (!m_held.isEmpty() && !list.closed) {
      const TypedKey key = m_held.takeFirst();
      if (key.type == QEvent::KeyPress && into) key.sendTo(into);
    }
    if (!list.closed && dialog->isVisible()) loop.exec(QEventLoop::DialogExec);
    if (!list.closed) closing(list);
    m_open.removeOne(&list);
    // The step runs once this returns; the held keys go on when control is
    // back in an event loop (the screen's, or a message the step opens).
    // Posted any earlier, from inside the list's loop, they could be handed
    // on before the loop has even ended.
    QTimer::singleShot(0, this, [this] { release(); });
    return dialog->result();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!isInput(event)) return false;
    if (event->type() == QEvent::WindowActivate) {
      windowActivated(watched);
      return false;
    }
    if (event->type() == QEvent::Close && event->spontaneous())
      if (QDialog* list = openListOfWindow(watched)) {
        closeKeepingWindow(*list, static_cast<QCloseEvent*>(event));
        return true;
      }
    if (const OpenList* list = innermostOpen()) return whileOpen(*list, watched, event);
    if (m_holding) return whileHolding(event);
    if (isClosedList(topLevelOf(watched))) return sentToClosedList(event);
    return false;
  }

private:
  // A list closes (its Enter, Esc, the window manager's close): closed as Qt
  // closes a window, but hidden only. Qt destroys a window it closes, and the
  // window system's keys sent to it before then would be dropped.
  static void closeKeepingWindow(QDialog& list, QCloseEvent* event) {
    // The dialog's own close (a close from its Esc or the window manager
    // rejects it; one from its done goes by).
    QCloseEvent toDialog;
    QCoreApplication::sendEvent(&list, &toDialog);
    event->setAccepted(toDialog.isAccepted());
    if (toDialog.isAccepted()) list.hide();
  }

  QDialog* openListOfWindow(QObject* watched) const {
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window) return nullptr;
    for (const OpenList* list : m_open)
      if (!list->closed && list->dialog && list->dialog->windowHandle() == window) return list->dialog;
    return nullptr;
  }

  // A list open: the windows under it (and lists closed before it) are kept
  // from input, as under a modal one, except that their keys go to the
  // list's box rather than being dropped.
  bool whileOpen(const OpenList& list, QObject* watched, QEvent* event) {
    QWidget* top = topLevelOf(watched);
    if (!top || !(isUnder(list, top) || isClosedList(top))) return false;
    if (tookShortcut(event)) return true;
    // What the program sends its own windows goes on.
    if (!event->spontaneous()) return false;
    if (event->type() == QEvent::KeyPress) {
      if (list.into) TypedKey::of(*static_cast<QKeyEvent*>(event)).sendTo(list.into);
      return true;
    }
    if (event->type() == QEvent::Close) {
      // The window manager's close of the window under the list waits for
      // the list, as it does under a modal one.
      event->ignore();
      return true;
    }
    return keptFromWindowsUnder(event);
  }

  // From a list's close until its step is over, whatever window a key was
  // sent to: the cell the step leaves the cursor on does not have it yet.
  bool whileHolding(QEvent* event) {
    // No shortcut of a window fires ahead of the keys typed before it.
    if (tookShortcut(event)) return true;
    if (!isKey(event) || !event->spontaneous()) return false;
    m_held << TypedKey::of(*static_cast<QKeyEvent*>(event));
    return true;
  }

  // A key the window system sent a list before it closed, arriving after the
  // step: it goes where the focus now is.
  bool sentToClosedList(QEvent* event) {
    if (tookShortcut(event)) return true;
    if (!isKey(event) || !event->spontaneous()) return false;
    deliver(TypedKey::of(*static_cast<QKeyEvent*>(event)));
    return true;
  }

  void closing(OpenList& list) {
    if (list.closed) return;
    list.closed = true;
    // Hidden, the window still takes what the window system sent it before
    // it was closed; destroyed, those keys would be dropped.
    if (list.dialog) {
      // Closed by the window manager, the dialog's own close leaves it shown.
      list.dialog->hide();
      m_screen = list.dialog->parentWidget() ? list.dialog->parentWidget()->window() : nullptr;
      m_closedLists << ClosedList{list.dialog, m_screen};
    }
    // Its step runs once the list's loop has ended; the keys processed
    // until then wait.
    m_holding = true;
  }

  // One held key a turn of the event loop: a key whose step opens a message
  // or another list is followed by the next one inside it.
  void release() {
    if (m_held.isEmpty()) {
      m_holding = false;
      tidy();
      return;
    }
    const TypedKey key = m_held.takeFirst();
    QTimer::singleShot(0, this, [this] { release(); });
    deliver(key);
  }

  // Where a key goes that the window system sent a window which is no longer
  // the user's: the box of an open list, a message the step opened, or the
  // focus of the window the list stood on.
  void deliver(const TypedKey& key) {
    if (const OpenList* list = innermostOpen()) {
      if (key.type == QEvent::KeyPress && list->into) key.sendTo(list->into);
      return;
    }
    QWidget* to = QApplication::activeModalWidget();
    if (!to || isClosedList(to)) to = m_screen;
    if (!to) to = QApplication::activeWindow();
    if (!to || isClosedList(to)) return;
    // The window, as the window system's key would reach it: its focus
    // widget, or a popup open over it.
    if (QWindow* window = to->windowHandle())
      key.sendTo(window);
    else
      key.sendTo(to->focusWidget() ? to->focusWidget() : to);
  }

  // The window a list stood on has the focus back: the window system gave
  // it after closing the list, so every key it sent the list has come.
  void windowActivated(QObject* watched) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow()) return;
    m_closedLists.removeIf([widget](const ClosedList& closed) {
      if (closed.screen && closed.screen != widget) return false;
      if (closed.list) closed.list->deleteLater();
      return true;
    });
    tidy();
  }

  const OpenList* innermostOpen() const {
    for (auto it = m_open.crbegin(); it != m_open.crend(); ++it)
      if (!(*it)->closed) return *it;
    return nullptr;
  }

  static bool isUnder(const OpenList& list, const QWidget* top) {
    for (const QPointer<QWidget>& w : list.under)
      if (w == top) return true;
    return false;
  }

  bool isClosedList(const QWidget* top) const {
    if (!top) return false;
    for (const ClosedList& closed : m_closedLists)
      if (closed.list == top) return true;
    return false;
  }

  void watch() {
    if (m_watching) return;
    qApp->installEventFilter(this);
    m_watching = true;
  }

  void tidy() {
    m_closedLists.removeIf([](const ClosedList& closed) { return !closed.list; });
    if (!m_watching || !m_open.isEmpty() || m_holding || !m_closedLists.isEmpty()) return;
    qApp->removeEventFilter(this);
    m_watching = false;
  }

  QList<OpenList*> m_open;  // innermost last
  // Closed lists, hidden, with the window each stood on.
  struct ClosedList {
    QPointer<QDialog> list;
    QPointer<QWidget> screen;
  };
  QList<ClosedList> m_closedLists;
  QPointer<QWidget> m_screen;  // the window the last list stood on
  QList<TypedKey> m_held;
  bool m_holding = false;
  bool m_watching = false;
};

}  // namespace

int execTakingTypeAhead(QDialog* dialog, QWidget* into) { return TypeAhead::instance().exec(dialog, into); }

}  // namespace ui
