#pragma once
// What a workstation shows while one of its statements waits for a lock
// another workstation holds: on the server a row another save or a closing
// is writing, on the embedded database the database itself. The statements
// run on the interface's thread and block it, so the connection tells its
// notice from inside the wait (the embedded database's busy handler) or,
// once the server cut the wait short, before the save runs again (see
// save.h and connection_waits.cpp).

#include <QString>
#include <chrono>

namespace sql {

// How long a statement waits before its workstation says so.
inline constexpr std::chrono::milliseconds kWaitNoticeAfter{500};

// Told on the connection's thread, in this order: waiting() once a statement
// has waited kWaitNoticeAfter and waits on (on the server: once its save has
// been rolled back to run again, nothing being open on the connection);
// waitOver() when that statement goes on or fails, or the save's last run
// has ended; workOver() when what it belongs to has ended: its transaction
// committed or rolled back, or the statement alone ran. A notice does no
// database work and throws nothing.
class WaitNotice {
public:
  virtual ~WaitNotice() = default;
  virtual void waiting() = 0;
  virtual void waitOver() = 0;
  virtual void workOver() = 0;
  // Asked on the server between two runs of a save that waits, about every
  // kWaitNoticeAfter, nothing being open on the connection: `holder` is the
  // session name of who holds what it waits for, when the server could tell
  // (empty when not). False ends the save there, nothing stored
  // (SqlError(kCancelledMessage)); true runs it again.
  virtual bool goOn(const QString& holder) { return true; }
};

}  // namespace sql
