#pragma once
// The program's events read for a while, as a wait that must not freeze the
// window reads them: until a socket is readable (the server's answer has
// come), a slice of time has passed, or the one reading says it has what it
// waited for (the user's Cancel). The thread sleeps in between, woken by
// whatever arrives. The slice is timed by a timer of the system's, watched
// as the socket is: the flags may hold Qt's own timers back (the main
// window's polls and the screens' clocks read the database, and must not
// run while a statement waits on the same connection).
//
// What is read within the slice runs to its end before the slice ends: a
// box a queued call opens meanwhile is answered first.

#include <QEventLoop>
#include <chrono>
#include <functional>

class QSocketNotifier;

namespace ui {

class EventSlice {
public:
  EventSlice();
  ~EventSlice();
  EventSlice(const EventSlice&) = delete;
  EventSlice& operator=(const EventSlice&) = delete;

  // Reads events with flags (the thread sleeps while none comes) for at
  // most slice, or until socket (when not -1) is readable or done answers
  // true. Answers whether the socket was readable; a socket readable
  // already is answered at once, nothing read.
  bool read(QEventLoop::ProcessEventsFlags flags, std::chrono::milliseconds slice, int socket = -1,
            const std::function<bool()>& done = {});

private:
  int m_timer = -1;
  QSocketNotifier* m_timerSeen = nullptr;
  bool m_sliceOver = false;
};

}  // namespace ui
