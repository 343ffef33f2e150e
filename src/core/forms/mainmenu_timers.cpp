// The main window's timers: they poll for waiting work and show or hide its
// signals, and the announcer says when discharge notices are waiting.
#include "core/forms/announcer.h"
#include "core/forms/frmmainmenu.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace core {

namespace {

// The owner deletes the timer as its child. It comes back stopped, so the caller decides when it
// starts.
QTimer* makeTimer(QObject* owner, const char* name, int interval) {
  auto* t = new QTimer(owner);
  t->setObjectName(QString::fromLatin1(name));
  t->setInterval(interval);
  return t;
}

}  // namespace

// Must run before any handler below, since they use these pointers untested. Intervals are in
// milliseconds. Only tmrPrepaid starts here: Timer2 is started by Timer1_Timer when requests wait,
// and tmrMerlin by tmrNotice_Timer when there is a notice.
void frmMainMenu::buildTimers() {
  m_Timer1 = makeTimer(this, "Timer1", 1000);
  m_Timer2 = makeTimer(this, "Timer2", 50);
  m_tmrNotice = makeTimer(this, "tmrNotice", 60000);
  m_tmrMerlin = makeTimer(this, "tmrMerlin", 15000);
  m_tmrPrepaid = makeTimer(this, "tmrPrepaid", 50000);
  connect(m_Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  connect(m_Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
  connect(m_tmrNotice, &QTimer::timeout, this, [this] { tmrNotice_Timer(); });
  connect(m_tmrMerlin, &QTimer::timeout, this, [this] { tmrMerlin_Timer(); });
  connect(m_tmrPrepaid, &QTimer::timeout, this, [this] { tmrPrepaid_Timer(); });
  m_tmrPrepaid->start();
}

// A failing poll is told in the status bar's one line and the window goes
// on, never in a box; the next good answer clears it.
void frmMainMenu::pollFailed(const QString& poll, const PollResult& r) {
  // The log gets an entry only when failed() answers true, while the status line is refreshed
  // either way.
  if (m_pollFailures.failed(poll, r)) qWarning("%s failed: %s", qPrintable(poll), qPrintable(r.error));
  showStatusLine();
}

void frmMainMenu::pollSucceeded(const QString& poll) {
  m_pollFailures.succeeded(poll);
  showStatusLine();
}

// m_statusLine remembers the text this method last asked for, which is how it tells its own
// message from another's.
void frmMainMenu::showStatusLine() {
  const sql::Connection* c = m_app.conEndo;
  const QString line =
      statusLine(c ? c->doubtStatus() : QString(), m_pollFailures.statusText(c ? c->backend() : sql::Backend::PostgreSQL));
  // Another's words in the line (a save's wait) are left to their owner.
  if (line.isEmpty()) {
    // If a save has written its own text since, currentMessage() differs from m_statusLine and
    // that text stays.
    if (!m_statusLine.isEmpty() && statusBar()->currentMessage() == m_statusLine) statusBar()->clearMessage();
  } else if (line != m_statusLine || statusBar()->currentMessage().isEmpty()) {
    statusBar()->showMessage(line);
  }
  // Stored last, because the tests above compare with the previous line.
  m_statusLine = line;
}

void frmMainMenu::Timer1_Timer() {
  if (!m_app.conEndo) return;
  const PollResult r = MainWindowPolls::pendingRequests(*m_app.conEndo);
  if (r.kind == PollResult::Failed) pollFailed(QStringLiteral("pending nurse requests"), r);
  const auto show = r.show();
  // No value means the poll gave no answer, so the signals stay as they are instead of vanishing
  // on a failure.
  if (!show) return;
  pollSucceeded(QStringLiteral("pending nurse requests"));
  if (*show) {
    m_cmdCommunication->setVisible(true);
    m_Label2->setVisible(true);
    // Starting a running QTimer restarts its interval, so the test keeps this one-second poll from
    // disturbing the blink.
    if (!m_Timer2->isActive()) m_Timer2->start();
  } else {
    m_Timer2->stop();
    m_Label2->setVisible(false);
    m_cmdCommunication->setVisible(false);
  }
}

// Shows the colour of the current step, then moves on. m_blinkStep is kept when the timer stops,
// so the next blinking resumes from there.
void frmMainMenu::Timer2_Timer() {
  QPalette pal = m_cmdCommunication->palette();
  pal.setColor(QPalette::Button, MainWindowPolls::blinkColour(m_blinkStep));
  m_cmdCommunication->setPalette(pal);
  m_blinkStep = MainWindowPolls::nextBlinkStep(m_blinkStep);
}

void frmMainMenu::tmrNotice_Timer() {
  // Stopped while the poll runs and started again at the end, so polls can't overlap and the full
  // minute counts from the end: after a poll of 5 seconds, the next comes about 65 seconds after
  // this one began. An early return in between would end the polling.
  m_tmrNotice->stop();
  sql::Connection* c = m_app.CurrentUser ? m_app.CurrentUser->SQLConnection() : nullptr;
  // Without a user or connection a default PollResult goes through the same steps. The right is
  // passed as a callback, for dischargeNotices to ask.
  const PollResult r = c ? MainWindowPolls::dischargeNotices(*c, [this] { return hasRight(dischargeNoticeRight()); }) : PollResult{};
  if (r.kind == PollResult::Failed) pollFailed(QStringLiteral("discharge notices"), r);
  if (const auto show = r.show()) {
    pollSucceeded(QStringLiteral("discharge notices"));
    if (*show) {
      // Restarting after the announcement puts the next repeat a full 15 seconds later, even if
      // the timer was partly run down.
      m_tmrMerlin->stop();
      AnnounceNotice();
      m_tmrMerlin->start();
    } else {
      m_tmrMerlin->stop();
      m_agent->Hide();
    }
  }
  m_tmrNotice->start();
}

void frmMainMenu::tmrMerlin_Timer() { AnnounceNotice(); }

// Show comes first because the character may have been hidden by an earlier poll or by
// ShowDischargeNotice.
void frmMainMenu::AnnounceNotice() {
  m_agent->Show();
  m_agent->setBalloonStyle(1);
  m_agent->MoveTo(200, 1);
  m_agent->Play(QStringLiteral("announce"));
  m_agent->Speak(QStringLiteral("You have discharge notice."));
  m_agent->setBalloonVisible(false);
  m_agent->Play(QStringLiteral("idle1_1"));
}

// Stops and restarts its timer around the poll as tmrNotice_Timer does. Without an answer, the
// button and its text box keep their state.
void frmMainMenu::tmrPrepaid_Timer() {
  m_tmrPrepaid->stop();
  sql::Connection* c = m_app.CurrentUser ? m_app.CurrentUser->SQLConnection() : nullptr;
  const PollResult r = c ? MainWindowPolls::prepaidRequests(*c, m_app.DeptRevenueID) : PollResult{};
  if (r.kind == PollResult::Failed) pollFailed(QStringLiteral("prepaid requests"), r);
  if (const auto show = r.show()) {
    pollSucceeded(QStringLiteral("prepaid requests"));
    m_cmdPrepaid->setVisible(*show);
    m_txtPrepaid->setVisible(*show);
  }
  m_tmrPrepaid->start();
}

// Silences the character and both timers while the list is open. The closing call to
// tmrNotice_Timer polls at once, restarts the minute timer, and brings the character back only if
// notices still wait.
void frmMainMenu::ShowDischargeNotice() {
  if (!canShowDischargeNotice()) return;
  m_tmrNotice->stop();
  m_tmrMerlin->stop();
  m_agent->Stop();
  m_agent->Hide();
  guarded(QStringLiteral("Discharge Notice"), [this] {
    const DischargeNoticePick pick = m_screens.frmDischargeNotice(m_app, *this);
    // A list closed without a valid pick opens nothing further.
    if (pick.Valid) m_screens.frmClearPatient(m_app, this, pick.IDNum);
  });
  tmrNotice_Timer();
}

// The character leads to the same list as "List of Discharges", under the
// same right: it speaks only to holders of that right, but the right may have
// been taken away since it last spoke.
void frmMainMenu::Agent1_Click() {
  // The right is asked here because ShowDischargeNotice itself tests only
  // canShowDischargeNotice().
  if (canShowDischargeNotice() && allowed(dischargeNoticeRight())) ShowDischargeNotice();
}

void frmMainMenu::cmdCommunication_Click() {
  if (!m_screens.frmCommunication || !m_app.conEndo) return;
  guarded(QStringLiteral("Nurse Pending Requests"), [this] {
    // Asks for the rows first, so an empty result gives a message instead of an empty screen.
    if (m_app.conEndo->call(QStringLiteral("Clinical_Area..sp_EndoCommunication")).empty()) {
      m_app.ui->msgBox(QStringLiteral("No data found."), vb::vbInformation, QStringLiteral("Message"));
      return;
    }
    m_screens.frmCommunication(m_app, *this);
  });
}

void frmMainMenu::cmdPrepaid_Click() {
  if (m_screens.frmPrepaidRequest) guarded(QStringLiteral("Prepaid Requests"), [this] { m_screens.frmPrepaidRequest(m_app, this); });
}

}  // namespace core
