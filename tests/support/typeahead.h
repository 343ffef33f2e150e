#pragma once
// Keys typed faster than the program answers them: each handed to a window
// as the window system hands it, all of them queued before the first is
// read, so the steps the first keys start (a window opened, a list looked
// up) run with the others already waiting. A key reaches whatever in that
// window takes the keyboard when its turn comes (a button's letter its
// button); a window a key opened as a window of its own never gets them,
// since the window they are typed to is then blocked.
//
// QTest's own key clicks read every queued event after each key they send,
// the modifier of a chord included, so the keys queued after Alt+B would be
// read between its Alt and its B. Each key here is handed over whole, and
// nothing else is read until its turn.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <initializer_list>
#include <vector>

namespace testsupport {

// One key as typed: a chord (Alt+B, Space, Down), or a character ('\r' is
// Enter, '\x1b' Esc).
struct TypedKey {
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers;
  QString text;

  static TypedKey of(char ch) {
    if (ch == '\r') return {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};
    if (ch == '\x1b') return {Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1b))};
    return {QTest::asciiToKey(ch), Qt::NoModifier, QString(QLatin1Char(ch))};
  }

  // The presses and releases of the key, its modifier's around it.
  void handTo(QWindow* window) const {
    QPointer<QWindow> alive(window);
    const bool alt = modifiers & Qt::AltModifier;
    if (alt) qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    if (alive) qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text);
    if (alive) qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text);
    if (alt && alive) qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
  }
};

// A chord, or the characters of a text, each a key.
class Typed {
public:
  Typed(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const char ch = QTest::keyToAscii(key);
    m_keys.push_back({key, modifiers, ch ? QString(QLatin1Char(ch)) : QString()});
  }
  Typed(const char* text) {
    for (const char* c = text; *c; ++c) m_keys.push_back(TypedKey::of(*c));
  }
  const std::vector<TypedKey>& keys() const { return m_keys; }

private:
  std::vector<TypedKey> m_keys;
};

// What hands the keys over, as the window system does: an object of its
// own, which goes with the window. A key handed over from a call into the
// window itself would run every step it answers inside that call, which
// the window system never does.
inline QObject* typist(QWidget& window) {
  static const QString name = QStringLiteral("typist");
  if (auto* kept = window.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return kept;
  auto* made = new QObject(&window);
  made->setObjectName(name);
  return made;
}

// Queues the keys for window, one queued event a key, in the order given.
inline void typeAhead(QWidget& window, std::initializer_list<Typed> typed) {
  for (const Typed& t : typed)
    for (const TypedKey& key : t.keys()) QTimer::singleShot(0, typist(window), [&window, key] { key.handTo(window.windowHandle()); });
}

// Hands the keys to window one every ms milliseconds, in the order given,
// as a typist at that speed does: each key queued at its time, whatever the
// program is doing then. 0 is typeAhead.
inline void typeAheadEvery(QWidget& window, int ms, std::initializer_list<Typed> typed) {
  int at = 0;
  for (const Typed& t : typed)
    for (const TypedKey& key : t.keys()) {
      QTimer::singleShot(at, typist(window), [&window, key] { key.handTo(window.windowHandle()); });
      at += ms;
    }
}

// Waits until done, every key read and every step it started run to its end.
// A list the keys never reached would wait for ever: after a while every
// list and window over the screen is closed, so the test fails, not hangs.
// False when it had to.
inline bool settleTyped(QWidget& screen, const std::function<bool()>& done) {
  bool givenUp = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, &screen, [&] {
    givenUp = true;
    for (QWidget* list : screen.findChildren<QWidget*>(QStringLiteral("frmCodePicker"))) list->hide();
    for (QDialog* dialog : screen.findChildren<QDialog*>())
      if (dialog->isVisible()) dialog->done(QDialog::Rejected);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog != &screen && dialog->isVisible()) dialog->done(QDialog::Rejected);
  });
  watchdog.start(3000);
  (void)QTest::qWaitFor([&] { return done() || givenUp; }, 10000);
  for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
  return !givenUp;
}

}  // namespace testsupport
