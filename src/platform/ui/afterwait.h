#pragma once
// The calls the program puts off to its event loop (a focus given once a
// window is laid out, a step going on once a list's window has answered, a
// box told once the key that caused it is handled) run from that loop, and
// never from the reading a wait does while a statement waits for the server
// or for another workstation. A transaction may be open then, its rows held,
// and the connection busy with the statement: such a call would ask the user
// with the rows held, or run a statement the connection refuses, in the
// middle of a save. Made or come due while a wait reads, a call runs once
// the wait is over, in the order the calls were made.
//
// Qt's own zero-time timers are posted events, which a wait's reading
// delivers like any other: a call of the program's is put off with later(),
// never with QTimer::singleShot(0, ...) or a queued invokeMethod.

#include <QObject>
#include <functional>

namespace ui {

// Runs `call` once from the event loop, while `context` lives.
void later(QObject* context, std::function<void()> call);

// While one lives, the events read are a wait's reading: the calls put off
// with later() wait for its end.
class WaitReading {
public:
  WaitReading();
  ~WaitReading();
  WaitReading(const WaitReading&) = delete;
  WaitReading& operator=(const WaitReading&) = delete;
};

}  // namespace ui
