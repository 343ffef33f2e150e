#pragma once
// What the user sees while a save of this workstation waits for another
// workstation (a stay held by a closing or another save at another desk):
// after about half a second, the wait cursor and a panel at the foot of the
// window the user works in, whatever its size and whether it has a status
// line, standing above everything else in it: "Waiting for ENDO-WS3
// (SANTOS) to finish..." when the server names who holds what the save
// waits for, else "Waiting for another workstation to finish...". Every
// window is drawn as it stands (a dialog closed just before the save no
// longer seems to be up). The panel goes when the wait is over, the cursor
// when the save has ended, before any message that tells how it ended.
//
// On the server the save waits in runs of half a second, rolled back in
// between with nothing open on the connection (save.h); after kCancelAfter
// the panel offers Cancel there, and Esc does the same. Cancel ends the save
// with nothing stored; the screen is left as it was, and the save's caller
// tells the user (kCancelledMessage). The embedded database's wait happens
// inside one statement, in its busy handler, where no event of the program
// may run (it could start a statement on that connection): it is bounded
// (ten seconds) and offers no Cancel.
//
// Between two runs the notice reads the user's input through Qt's own
// event loop, with timers held back (X11ExcludeTimers) and an application
// filter that lets through only what is aimed at the panel: every other key,
// click and close of a window is dropped, so nothing of a screen changes and
// no screen starts a statement mid-save. Qt offers no way to read the window
// system's input without also delivering the calls queued before (a
// QTimer::singleShot(0) of a screen): those may run there, as they would in
// the first message box after the save. Before Cancel shows, nothing is read
// at all. And input made during the wait answers nothing after it: once the
// save has ended, every key and click made meanwhile is read and dropped,
// so a question the screen asks next takes only what is typed after it
// shows. The program installs one on its connection.

#include "platform/sql/waitlistener.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <chrono>

class QFrame;
class QLabel;
class QMainWindow;
class QPushButton;
class QWidget;

namespace ui {

class WaitNotice final : public sql::WaitListener {
public:
  // How long the notice stands before it offers Cancel.
  static constexpr std::chrono::milliseconds kCancelAfter{3000};

  WaitNotice() = default;
  ~WaitNotice() override;
  WaitNotice(const WaitNotice&) = delete;
  WaitNotice& operator=(const WaitNotice&) = delete;

  // The text when nobody is named, and when `holder` is.
  static const QString& text();
  static QString textFor(const QString& holder);
  // The object names of the text, of its panel and of the Cancel button.
  static const QString& objectName();
  static const QString& panelName();
  static const QString& cancelName();

  // The window the notice stands in when no window is worked in.
  void setMainWindow(QMainWindow* main);

  void waiting() override;
  void waitOver() override;
  void workOver() override;
  bool goOn(const QString& holder) override;

private:
  void standIn(QWidget& window);
  void place();
  // Reads what the window system has for the program, dropping every key,
  // click and close that is not aimed at the panel's Cancel (all of them
  // when it is not offered).
  void readInput(bool cancelOffered);

  QPointer<QMainWindow> m_main;
  QPointer<QFrame> m_panel;
  QPointer<QLabel> m_text;
  QPointer<QPushButton> m_cancel;
  QElapsedTimer m_shown;
  bool m_cancelled = false;
  bool m_cursor = false;
  bool m_waited = false;  // input made during a wait is owed a drop at the work's end
};

}  // namespace ui
