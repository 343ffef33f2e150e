#include "platform/ui/typeahead.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

namespace ui {

namespace {

// Keeps the program's other windows from input while the dialog is open, as
// a modal dialog does, except that their keys are handed to the dialog's box
// rather than dropped.
class TypeAheadGuard : public QObject {
public:
  TypeAheadGuard(QDialog& dialog, QWidget* into) : m_into(into) {
    // The windows open as the list opens; one shown later (a message over
    // the list) is above it and takes its own input.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &dialog && w->isVisible()) m_under << w;
    qApp->installEventFilter(this);
  }
  ~TypeAheadGuard() override { qApp->removeEventFilter(this); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!elsewhere(watched)) return false;
    if (event->type() == QEvent::ShortcutOverride) {
      // Taken here (it comes from the shortcut map, not the window system),
      // so no shortcut of a window under the list fires: the key comes on as
      // a key press, handed to the box below.
      event->accept();
      return true;
    }
    // What the program sends its own windows goes on.
    if (!event->spontaneous()) return false;
    switch (event->type()) {
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (m_into) {
          QKeyEvent onward(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), ushort(key->count()));
          QCoreApplication::sendEvent(m_into, &onward);
        }
        return true;
      }
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
        return true;
      case QEvent::Close:
        // The window manager's close of the window under the list waits
        // for the list, as it does under a modal one.
        event->ignore();
        return true;
      default: return false;
    }
  }

private:
  // Whether the object is one of the windows under the list, or a widget in
  // one.
  bool elsewhere(QObject* watched) const {
    if (auto* window = qobject_cast<QWindow*>(watched)) {
      for (const QPointer<QWidget>& w : m_under)
        if (w && w->windowHandle() == window) return true;
      return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    for (const QPointer<QWidget>& w : m_under)
      if (w && w == widget->window()) return true;
    return false;
  }

  QList<QPointer<QWidget>> m_under;
  QPointer<QWidget> m_into;
};

}  // namespace

int execTakingTypeAhead(QDialog& dialog, QWidget* into) {
  // Under another modal window (a screen shown modal), the list stands on
  // it: a window without a parent would be blocked by it.
  if (!dialog.parentWidget())
    if (QWidget* modal = QApplication::activeModalWidget()) dialog.setParent(modal, dialog.windowFlags());
  dialog.setWindowModality(Qt::NonModal);
  const TypeAheadGuard guard(dialog, into);
  QEventLoop loop;
  QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
  if (dialog.isVisible()) loop.exec(QEventLoop::DialogExec);
  return dialog.result();
}

}  // namespace ui
