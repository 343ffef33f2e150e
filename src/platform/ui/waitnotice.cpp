#include "platform/ui/waitnotice.h"

#include "platform/ui/afterwait.h"
#include "platform/ui/asksnothing.h"
#include "platform/ui/dialogmessages.h"
#include "platform/ui/eventslice.h"
#include "platform/ui/waitnoticewindow.h"

#include <QApplication>
#include <QMainWindow>

namespace ui {

namespace {

// Every window the program shows, painted now, whole, and handed to the
// window system. A window paints again only the parts it knows have changed,
// and a dialog closed over it changed none of them: only the screen's copy of
// what the dialog covered is out of date, and the window system's request to
// draw it again waits in the event loop with everything else. So every part
// is marked, then each window paints and hands over all of it in one go.
// Nothing else runs meanwhile: no key, click, timer or queued call.
void drawEveryWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || window->isMinimized()) continue;
    for (QWidget* part : window->findChildren<QWidget*>())
      if (part->window() == window && part->isVisible()) part->update();
    window->repaint();
  }
}

// What the window system has for the program now, read, timers held back.
// Twice: what it handed over in the first round is delivered by the second
// at the latest.
void readNow() {
  const WaitReading reading;
  for (int round = 0; round < 2; ++round) QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
}

// The keys and clicks made while the work waited and not read then, read
// now with a window standing modal for the read: Qt drops them all, as it
// drops what is aimed at a window a modal one blocks. The window is never
// on the screen (as a native dialog's stand-in is not).
void dropInputMadeMeanwhile() {
  QWidget standing;
  standing.setAttribute(Qt::WA_DontShowOnScreen);
  standing.setWindowModality(Qt::ApplicationModal);
  markAsksNothing(standing);
  standing.show();
  readNow();
}

void waitCursor(bool& on, bool wanted) {
  if (on == wanted) return;
  on = wanted;
  if (wanted)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace

WaitNotice::WaitNotice()
    : m_clock([] { return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()); }) {}

WaitNotice::~WaitNotice() {
  delete m_notice.data();
  waitCursor(m_lockCursor, false);
  waitCursor(m_silenceCursor, false);
}

void WaitNotice::setMainWindow(QMainWindow* main) { m_main = main; }

void WaitNotice::setClock(Clock clock) { m_clock = std::move(clock); }

const QString& WaitNotice::text() {
  static const QString t = QStringLiteral("Waiting for another workstation to finish...");
  return t;
}

QString WaitNotice::textFor(const QString& holder) {
  return holder.isEmpty() ? text() : QStringLiteral("Waiting for %1 to finish...").arg(holder);
}

QString WaitNotice::silenceText(sql::Silence what) {
  if (what == sql::Silence::Standby) return QStringLiteral("Waiting for the standby to confirm the save...");
  return QStringLiteral("The server does not answer...");
}

const QString& WaitNotice::objectName() { return WaitNoticeWindow::textName(); }
const QString& WaitNotice::panelName() { return WaitNoticeWindow::frameName(); }
const QString& WaitNotice::cancelName() { return WaitNoticeWindow::cancelName(); }

WaitNoticeWindow* WaitNotice::standOnWindowWorkedIn(const QString& text) {
  if (m_notice) return m_notice;
  // A dialog closed just before the save may still be the active window.
  for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow(), windowWorkedIn(), static_cast<QWidget*>(m_main.data())})
    if (w && w->isVisible() && !asksNothing(*w)) {
      m_notice = new WaitNoticeWindow(*w, text);
      m_notice->setCancelled([this] { m_cancelled = true; });
      break;
    }
  return m_notice;
}

void WaitNotice::showWhatStands() {
  if (!m_notice) return;
  m_notice->setText(m_silenceShown ? m_silenceText : m_lockText);
  m_notice->offerCancel(m_silenceShown ? m_silenceCancel : m_lockCancel);
  m_notice->place();
}

void WaitNotice::offerCancelIfDue(const sql::SilentWait* silence) {
  if (!m_notice || !m_notice->modal()) return;
  const bool silenceDue = m_silenceShown && !m_silenceCancel && silence && silence->silent >= sql::kSilenceCancelAfter;
  const bool lockDue = m_lockWait && !m_lockCancel && m_lockShownAt && now() - *m_lockShownAt >= kCancelAfter;
  if (!silenceDue && !lockDue) return;
  // Only what is typed from now on may answer it.
  readNow();
  if (silenceDue) m_silenceCancel = true;
  if (lockDue) m_lockCancel = true;
  showWhatStands();
}

void WaitNotice::goAway() {
  if (!m_notice) return;
  m_notice->goAway();
  delete m_notice.data();
}

void WaitNotice::waiting() {
  waitCursor(m_lockCursor, true);
  m_owedDrop = true;
  if (!m_lockWait) {
    m_lockWait = true;
    if (!m_silence) m_cancelled = false;
    m_lockText = text();
    m_lockCancel = false;
    m_lockShownAt.reset();
  }
  standOnWindowWorkedIn(m_lockText);
  if (m_notice && !m_lockShownAt) m_lockShownAt = now();
  showWhatStands();
  // The statement waits on this thread: no paint comes before it ends.
  drawEveryWindow();
}

bool WaitNotice::goOn(const QString& holder) {
  if (!holder.isEmpty()) m_lockText = textFor(holder);
  if (!m_notice) return !m_cancelled;
  // Nothing is open on the connection: the program may read its events,
  // the notice being the one window that takes input.
  m_notice->standModal();
  showWhatStands();
  // What was typed or clicked since the last run, read first: only what
  // comes after Cancel shows may answer it.
  readNow();
  offerCancelIfDue(nullptr);
  if (m_notice && !m_cancelled && !m_lockCancel && m_lockShownAt) {
    // Asked again only half a second on: Cancel is offered when due, and the
    // save runs again as soon as it is.
    const std::chrono::milliseconds due = *m_lockShownAt + kCancelAfter - now();
    if (due <= sql::kWaitNoticeAfter) {
      if (!m_slice) m_slice = std::make_unique<EventSlice>();
      m_slice->read(QEventLoop::X11ExcludeTimers, due, -1, [this] { return m_cancelled; });
      if (m_notice && !m_cancelled) {
        m_lockCancel = true;
        showWhatStands();
      }
    }
  }
  return !m_cancelled;
}

void WaitNotice::waitOver() {
  m_lockWait = false;
  m_lockShownAt.reset();
  m_lockCancel = false;
  if (m_silenceShown)
    showWhatStands();
  else
    goAway();
}

void WaitNotice::workOver() {
  if (m_owedDrop) {
    m_owedDrop = false;
    // A notice still standing (the server silent) reads the input itself.
    if (!m_notice) dropInputMadeMeanwhile();
  }
  waitCursor(m_lockCursor, false);
}

bool WaitNotice::silent(const sql::SilentWait& wait) {
  if (!m_silence) {
    m_silence = true;
    if (!m_lockWait) m_cancelled = false;
    m_silenceShown = m_silenceCancel = false;
  }
  if (m_cancelled) return false;
  if (wait.silent >= sql::kSilenceShownAfter) {
    m_silenceText = silenceText(wait.what);
    if (!m_silenceShown && standOnWindowWorkedIn(m_silenceText)) {
      m_silenceShown = true;
      waitCursor(m_silenceCursor, true);
    }
  }
  // Whatever stands while the program reads its events stands modal.
  if (m_notice) {
    m_notice->standModal();
    showWhatStands();
    offerCancelIfDue(&wait);
  }
  // No notice, no input: what is typed stays queued for where it was typed.
  QEventLoop::ProcessEventsFlags flags = QEventLoop::X11ExcludeTimers;
  if (!m_notice) flags |= QEventLoop::ExcludeUserInputEvents;
  if (!m_slice) m_slice = std::make_unique<EventSlice>();
  if (!m_cancelled) m_slice->read(flags, wait.slice, wait.socket, [this] { return m_cancelled; });
  return !m_cancelled;
}

void WaitNotice::silenceOver() {
  if (!m_silence) return;
  m_silence = false;
  m_silenceShown = m_silenceCancel = false;
  waitCursor(m_silenceCursor, false);
  if (m_lockWait)
    showWhatStands();
  else
    goAway();
  if (!m_lockWait) m_cancelled = false;
}

}  // namespace ui
