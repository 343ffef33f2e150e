#pragma once
// What the user sees and may do while a statement of this workstation waits:
// for another workstation (a stay held by a closing or another save at
// another desk), or for a server that leaves a round trip unanswered. The
// notice (waitnoticewindow.h) stands at the foot of the window the user
// works in, leaving its buttons in sight.
//
// A wait for another workstation: after about half a second, the wait
// cursor and "Waiting for ENDO-WS3 (SANTOS) to finish..." when the server
// names who holds what the save waits for, else "Waiting for another
// workstation to finish...". Every window is drawn as it stands (a dialog
// closed just before the save no longer seems to be up). The notice goes
// when the wait is over, the cursor when the save has ended, before any
// message that tells how it ended.
// On the server the save waits in runs of half a second, rolled back in
// between with nothing open on the connection (save.h). There the notice is
// a window of its own, application-modal: the program reads its events
// between the runs (timers held back), Qt drops what is typed or clicked
// at other windows, and kCancelAfter after the notice first showed it
// offers Cancel, which Esc does too. Cancel ends the save with nothing
// stored; the screen is left as it was, and the save's caller tells the
// user (kCancelledMessage). A call queued before (a screen's
// QTimer::singleShot(0)) may run in those reads, and a box it opens is
// answered as any box is, the save going on once it is.
// The embedded database's wait happens inside one statement, in its busy
// handler, where no event of the program may run (it could start a
// statement on that connection): the notice is drawn as a part of the
// window, the wait is bounded (ten seconds) and offers no Cancel.
// Input made during the wait answers nothing after it: once the work has
// ended, what is still unread is read with a window standing modal for the
// read (never on the screen), and dropped by Qt, so a question the screen
// asks next takes only what is typed after it shows.
//
// A round trip the server leaves unanswered (silent()): the program goes on
// painting, and the calls queued before may run, but no timer; for the first
// kSilenceShownAfter nothing shows and the user's input is not read (it
// stays queued and goes where it was typed once the answer comes: typing
// ahead through a slow statement loses nothing). Then the notice stands,
// modal, with the wait cursor: "The server does not answer..." (or, for a
// commit the server holds for its standby, "Waiting for the standby to
// confirm the save..."), and from kSilenceCancelAfter it offers Cancel. What
// is typed or clicked at other windows meanwhile is dropped by Qt. The
// notice and its cursor go at once when the round trip is over.
//
// The program installs one on its connection.

#include "platform/sql/waitlistener.h"

#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QMainWindow;
class QWidget;

namespace ui {

class EventSlice;
class WaitNoticeWindow;

class WaitNotice final : public sql::WaitListener {
public:
  // How long the notice of a wait for another workstation stands before it
  // offers Cancel.
  static constexpr std::chrono::milliseconds kCancelAfter{3000};
  // A steady clock, in milliseconds from any start.
  using Clock = std::function<std::chrono::milliseconds()>;

  WaitNotice();
  ~WaitNotice() override;
  WaitNotice(const WaitNotice&) = delete;
  WaitNotice& operator=(const WaitNotice&) = delete;

  // The text when nobody is named, and when `holder` is.
  static const QString& text();
  static QString textFor(const QString& holder);
  // The text of a round trip left unanswered.
  static QString silenceText(sql::Silence what);
  // The object names of the text, of the notice and of the Cancel button.
  static const QString& objectName();
  static const QString& panelName();
  static const QString& cancelName();

  // The window the notice stands on when no window is worked in.
  void setMainWindow(QMainWindow* main);
  // The clock the wait for another workstation is timed by (tests fix it).
  void setClock(Clock clock);

  void waiting() override;
  void waitOver() override;
  void workOver() override;
  bool goOn(const QString& holder) override;
  bool silent(const sql::SilentWait& wait) override;
  void silenceOver() override;

private:
  WaitNoticeWindow* standOnWindowWorkedIn(const QString& text);
  // The text and Cancel of the wait the notice now stands for.
  void showWhatStands();
  void offerCancelIfDue(const sql::SilentWait* silence);
  void goAway();
  std::chrono::milliseconds now() const { return m_clock(); }

  QPointer<QMainWindow> m_main;
  QPointer<WaitNoticeWindow> m_notice;
  std::unique_ptr<EventSlice> m_slice;
  Clock m_clock;
  bool m_cancelled = false;
  // The wait for another workstation: from waiting() to waitOver(); the
  // cursor and the input owed a drop until workOver().
  bool m_lockWait = false;
  std::optional<std::chrono::milliseconds> m_lockShownAt;
  QString m_lockText;
  bool m_lockCancel = false;
  bool m_lockCursor = false;
  bool m_owedDrop = false;
  // The round trip left unanswered: from its first silent() to silenceOver().
  bool m_silence = false;
  bool m_silenceShown = false;
  bool m_silenceCancel = false;
  bool m_silenceCursor = false;
  QString m_silenceText;
};

}  // namespace ui
