/*
 * Waits inside Qt's event loop until a flag or the caller's callback ends the loop. One timer
 * descriptor and its notifier serve every read and are armed only during one; the socket's
 * notifier is made anew each time. Both notifiers set their flags from within processEvents, so
 * the loop tests them between passes.
 */
#include "platform/ui/eventslice.h"

#include "platform/ui/afterwait.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace ui {

namespace {

bool readable(int socket) {
  pollfd watched{socket, POLLIN, 0};
  // A hang-up or error counts as readable too, so a broken connection ends the wait.
  return ::poll(&watched, 1, 0) > 0 && (watched.revents & (POLLIN | POLLHUP | POLLERR));
}

void setTimer(int timer, std::chrono::nanoseconds after) {
  // The interval stays zero, so the timer fires once; 1500 ms becomes 1 s and 500000000 ns, and
  // zero disarms it.
  itimerspec spec{};
  spec.it_value.tv_sec = std::chrono::duration_cast<std::chrono::seconds>(after).count();
  spec.it_value.tv_nsec = (after % std::chrono::seconds(1)).count();
  ::timerfd_settime(timer, 0, &spec, nullptr);
}

}  // namespace

EventSlice::EventSlice() : m_timer(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
  if (m_timer < 0) return;
  m_timerSeen = new QSocketNotifier(qintptr(m_timer), QSocketNotifier::Read);
  m_timerSeen->setEnabled(false);
  QObject::connect(m_timerSeen, &QSocketNotifier::activated, m_timerSeen, [this] {
    // Once: the timer stays readable until read, and a box opened within
    // the slice reads events on in a loop of its own.
    m_timerSeen->setEnabled(false);
    m_sliceOver = true;
  });
}

EventSlice::~EventSlice() {
  // The notifier goes before the descriptor it watches is closed.
  delete m_timerSeen;
  if (m_timer >= 0) ::close(m_timer);
}

bool EventSlice::read(QEventLoop::ProcessEventsFlags flags, std::chrono::milliseconds slice, int socket,
                      const std::function<bool()>& done) {
  if (socket >= 0 && readable(socket)) return true;
  const WaitReading reading;
  // Without a timer or a positive slice, one pass handles what is pending without sleeping, and
  // done is not asked.
  if (m_timer < 0 || slice <= std::chrono::milliseconds::zero()) {
    QCoreApplication::processEvents(flags);
    return socket >= 0 && readable(socket);
  }
  bool answered = false;
  QSocketNotifier* answer = nullptr;
  if (socket >= 0) {
    answer = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read);
    QObject::connect(answer, &QSocketNotifier::activated, answer, [&answered, answer] {
      answer->setEnabled(false);
      answered = true;
    });
  }
  // Left true by the previous slice, this would end the loop at once.
  m_sliceOver = false;
  setTimer(m_timer, slice);
  m_timerSeen->setEnabled(true);
  while (!m_sliceOver && !answered && !(done && done())) QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
  m_timerSeen->setEnabled(false);
  setTimer(m_timer, std::chrono::nanoseconds::zero());
  quint64 expirations = 0;
  // The descriptor is non-blocking, so this ends once nothing is left to read.
  while (::read(m_timer, &expirations, sizeof expirations) > 0) {
  }
  delete answer;
  return answered;
}

}  // namespace ui
