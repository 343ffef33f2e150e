#pragma once
// What a workstation is told while one of its statements waits, and what it
// does meanwhile. Two waits are told:
//
// - A wait for a lock another workstation holds: on the server a row
//   another save or a closing is writing, on the embedded database the
//   database itself. The connection tells its listener from inside the wait
//   (the embedded database's busy handler) or, once the server cut the wait
//   short, before the save runs again (see save.h and connection_waits.cpp).
// - A round trip to the server that goes unanswered: a server process
//   stopped, a network that went quiet, a commit held for a standby. The
//   connection waits for the answer without blocking the window: it hands
//   the wait to its listener, slice by slice, and the listener lets the
//   program paint and answer meanwhile (see silent()).

#include <QString>
#include <chrono>

namespace sql {

// How long a statement waits for a lock before its workstation says so.
inline constexpr std::chrono::milliseconds kWaitNoticeAfter{500};

// How long a round trip to the server goes unanswered before the user is
// told, and before the user may end it (Cancel); and how long before the
// program gives it up by itself: the session is closed, the user told that
// the server cannot be reached, and a new session opened in the background.
inline constexpr std::chrono::milliseconds kSilenceShownAfter{1000};
inline constexpr std::chrono::milliseconds kSilenceCancelAfter{3000};
inline constexpr std::chrono::milliseconds kSilenceGivenUpAfter{15000};

// What an unanswered round trip waits for.
enum class Silence {
  Answer,   // a statement's answer
  Commit,   // a COMMIT's answer: the save may already be stored
  Standby,  // a COMMIT the server holds until its synchronous standby has it
  Opening,  // a new session: the log-in, or the first action after the server went
};

struct SilentWait {
  Silence what = Silence::Answer;
  // How long nothing has come back.
  std::chrono::milliseconds silent{0};
  // Readable once (some of) the answer has come; -1 when there is nothing to
  // watch, and the slice is waited out.
  int socket = -1;
  // The most the listener may take before it answers.
  std::chrono::milliseconds slice{50};
};

// Told on the connection's thread. A listener does no database work and
// throws nothing.
class WaitListener {
public:
  virtual ~WaitListener() = default;

  // A lock wait, in this order: waiting() once a statement has waited
  // kWaitNoticeAfter and waits on (on the server: once its save has been
  // rolled back to run again, nothing being open on the connection);
  // waitOver() when that statement goes on or fails, or the save's last run
  // has ended; workOver() when what it belongs to has ended: its transaction
  // committed or rolled back, or the statement alone ran.
  virtual void waiting() = 0;
  virtual void waitOver() = 0;
  virtual void workOver() = 0;
  // Asked on the server between two runs of a save that waits, about every
  // kWaitNoticeAfter, nothing being open on the connection: `holder` is the
  // session name of who holds what it waits for, when the server could tell
  // (empty when not). False ends the save there, nothing stored
  // (SqlError(kCancelledMessage)); true runs it again.
  virtual bool goOn(const QString& holder) { return true; }

  // A round trip to the server unanswered, again and again for as long as
  // it stays so (from a few tens of milliseconds after it was sent): lets
  // the program run until wait.socket is readable or wait.slice has passed,
  // whichever comes first, and answers false when the user ended the wait.
  // What shows, and when, is the listener's: nothing before
  // kSilenceShownAfter, the user's Cancel from kSilenceCancelAfter. Nothing
  // may start a statement on this connection meanwhile.
  // By default nothing is shown and nothing else runs: the thread waits.
  virtual bool silent(const SilentWait& wait);
  // The unanswered round trip is over: answered, given up, or ended by the
  // user.
  virtual void silenceOver() {}
};

}  // namespace sql
