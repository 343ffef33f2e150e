#pragma once
// The counts the main window's timers ask the database for, and what they
// mean for the signals. A poll never runs inside a transaction that a screen
// holds open on the shared connection (it would read that screen's unsaved
// rows, and on PostgreSQL a failing poll would spoil the screen's save); it is
// skipped then and the signal keeps its last state. A poll that fails answers
// Failed instead of throwing, so the timers go on.

#include "platform/sql/connection.h"

#include <QColor>
#include <QHash>
#include <functional>
#include <optional>
#include <utility>

namespace core {

struct PollResult {
  enum Kind { Counted, Skipped, Failed };
  Kind kind = Skipped;
  qint64 count = 0;
  QString error;

  // Whether the signal shows: only a count above 0 shows it. Skipped and
  // Failed leave the signal as it was, so they answer nothing.
  std::optional<bool> show() const {
    if (kind != Counted) return std::nullopt;
    return count > 0;
  }
};

class MainWindowPolls {
public:
  // "TotalPending" of sp_EndoCheckPending: ward requests not yet taken.
  static PollResult pendingRequests(sql::Connection& c);
  // "recCount" of sp_Endo_LoadDischargeNoticeCount, for a user who may open
  // the notices: when some wait, mayOpen is asked, and for a user who may not
  // the count is 0, so nothing urges him toward a list he is refused.
  static PollResult dischargeNotices(sql::Connection& c, const std::function<bool()>& mayOpen);
  // The number of rows spGlobal_PrepaidCheckRequest answers for the section.
  static PollResult prepaidRequests(sql::Connection& c, const QString& revenueId);

  // The pending-requests button's colour at blink step 0 to 11, and the step after.
  static QColor blinkColour(int step);
  static int nextBlinkStep(int step) { return step >= 11 ? 0 : step + 1; }
};

// Remembers which polls are failing, so that a failure is told once when it
// starts and once when it ends, not at every tick.
class PollFailures {
public:
  // True when the poll was not failing before.
  bool failed(const QString& poll) { return !std::exchange(m_failing[poll], true); }
  // True when the poll was failing before.
  bool succeeded(const QString& poll) { return m_failing.remove(poll) > 0; }
  bool failing(const QString& poll) const { return m_failing.value(poll, false); }

private:
  QHash<QString, bool> m_failing;
};

}  // namespace core
