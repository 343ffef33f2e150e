#pragma once
// The counts the main window's timers ask the database for, and what they
// mean for the signals. A poll never runs inside a transaction that a screen
// holds open on the shared connection (it would read that screen's unsaved
// rows, and on PostgreSQL a failing poll would spoil the screen's save); it is
// skipped then and the signal keeps its last state. A poll that fails answers
// Failed instead of throwing, so the timers go on.
//
// A poll never waits for the server's session and never opens one
// (sql::Connection::Polling): it runs only when the connection is ready(),
// and is skipped while a round trip is on its way; with no session standing
// it answers Failed, the server out of reach, and the signal keeps its last
// state while the connection opens a new session in the background, with
// its back-off. Each poll that runs first lets the connection settle a save
// left in doubt (sql::Connection::settleDoubts), without waiting.

#include "platform/sql/connection.h"

#include <QColor>
#include <QMap>
#include <functional>
#include <optional>
#include <utility>

namespace core {

struct PollResult {
  enum Kind { Counted, Skipped, Failed };
  Kind kind = Skipped;
  qint64 count = 0;
  QString error;
  // Failed because the database could not be reached (sql::SqlError::
  // unreachable()): the next tick tries a new session by itself.
  bool unreachable = false;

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
// starts and once when it ends, not at every tick, in the one line of the
// status bar.
class PollFailures {
public:
  // Notes a poll's failure; true when it was not failing before.
  bool failed(const QString& poll, const PollResult& r);
  // Notes a poll's answer; true when a failure it ends was told. An answer
  // shows the database within reach, so it ends every poll's failure to
  // reach it, not only its own.
  bool succeeded(const QString& poll);
  bool failing(const QString& poll) const { return m_failing.contains(poll); }

  // The status bar's line while polls fail; empty when none does. The
  // database out of reach is one line for every poll, in the program's
  // words; another failure names its poll and the database's reason.
  QString statusText(sql::Backend backend) const;

private:
  struct Failure {
    QString error;
    bool unreachable;
  };
  QMap<QString, Failure> m_failing;
};

// The status bar's one line: where a save in doubt stands first
// (sql::Connection::doubtStatus), then what the polls' failures say; empty
// when neither says anything.
QString statusLine(const QString& doubt, const QString& pollFailures);

}  // namespace core
