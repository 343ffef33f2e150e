#pragma once
// A wait listener that writes down every unanswered round trip the
// connection hands it (what it waits for, how long nothing has come back,
// when the call came and when it returned) and answers as the test says:
// true (the wait goes on) unless told otherwise. Meanwhile it waits as the
// connection's own default does, on the socket for at most the slice.
//
// From the log: how long the thread was kept from the listener at a
// stretch (before the first call, between two calls, after the last), which
// is how long a window would go without painting.

#include "platform/sql/connection.h"
#include "platform/sql/waitlistener.h"

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace testsupport {

// A window that goes 100 ms without painting looks hung: that bound is the
// real client's, measured where its threads have the machine (the paint
// probe, scripts/hang-check.sh). The suites share two cores with each
// other's servers, whose scheduling alone has kept a thread 444 ms, so
// there the bound is half the wait's whole length unless a run asks for
// the real one (ENDO_PAINT_GAP_MS): a wait that held the thread would hold
// it the whole length.
inline std::chrono::milliseconds longestAwayBound(std::chrono::milliseconds wholeWait) {
  if (qEnvironmentVariableIsSet("ENDO_PAINT_GAP_MS")) return std::chrono::milliseconds(qEnvironmentVariableIntValue("ENDO_PAINT_GAP_MS"));
  return wholeWait / 2;
}

class SilenceLog : public sql::WaitListener {
public:
  using Clock = std::chrono::steady_clock;
  struct Call {
    sql::Silence what;
    std::chrono::milliseconds silent;
    std::chrono::milliseconds slice;
    Clock::time_point came, returned;
  };
  using Answer = std::function<bool(const sql::SilentWait&)>;

  void answerWith(Answer answer) { m_answer = std::move(answer); }
  void clear() {
    calls.clear();
    overs = 0;
  }

  void waiting() override {}
  void waitOver() override {}
  void workOver() override {}
  bool silent(const sql::SilentWait& wait) override {
    Call call{wait.what, wait.silent, wait.slice, Clock::now(), {}};
    const bool goOn = !m_answer || m_answer(wait);
    if (goOn) sql::WaitListener::silent(wait);
    call.returned = Clock::now();
    calls.push_back(call);
    return goOn;
  }
  void silenceOver() override { ++overs; }

  // The longest the thread went without being handed to the listener,
  // between `from` and `to` (a statement's start and end).
  std::chrono::milliseconds longestAway(Clock::time_point from, Clock::time_point to) const {
    Clock::duration longest{0};
    Clock::time_point last = from;
    for (const Call& c : calls) {
      if (c.came < from || c.returned > to) continue;
      longest = std::max(longest, c.came - last);
      last = c.returned;
    }
    longest = std::max(longest, to - last);
    return std::chrono::duration_cast<std::chrono::milliseconds>(longest);
  }
  // The calls whose wait was `what`.
  size_t count(sql::Silence what) const {
    return size_t(std::count_if(calls.begin(), calls.end(), [what](const Call& c) { return c.what == what; }));
  }

  std::vector<Call> calls;
  int overs = 0;

private:
  Answer m_answer;
};

// A listener for the window's thread while it lives (Connection::
// setWindowListener): what the log-in's opening tells.
class WindowListenerFor {
public:
  explicit WindowListenerFor(sql::WaitListener& listener) { sql::Connection::setWindowListener(&listener); }
  ~WindowListenerFor() { sql::Connection::setWindowListener(nullptr); }
  WindowListenerFor(const WindowListenerFor&) = delete;
  WindowListenerFor& operator=(const WindowListenerFor&) = delete;
};

}  // namespace testsupport
