#pragma once
#include "platform/sql/connectioninfo.h"

#include <QString>
#include <stdexcept>

namespace sql {

// Another workstation kept a save from landing: it held the embedded
// database past the busy timeout, or the save was lost to it each time it
// ran (see save.h). The save rolled back, and trying again is all the user
// need do.
inline const QString kBusyMessage = QStringLiteral("The database is busy at another workstation; nothing was saved. Try again.");

// What the user reads when the database itself could not be reached: the
// server went away (a restart, a failover, a network dropped) or the folder
// of the embedded database could not be read or written. No statement was at
// fault and the program tries again by itself at the next action, so the
// words are the same wherever they show, and never the driver's. `saving`:
// the failure ended a save, which stored nothing, and the screen keeps what
// was typed.
inline QString unreachableMessage(Backend backend, bool saving) {
  const QString what = backend == Backend::SQLite ? QStringLiteral("The database files could not be read or written.")
                                                  : QStringLiteral("The database server cannot be reached.");
  if (saving) return what + QStringLiteral(" Nothing was saved; what you entered is kept. Try again.");
  // The files' words are the ones the embedded database's failures had.
  return backend == Backend::SQLite ? what : what + QStringLiteral(" Try again.");
}

// A save whose session went while its COMMIT was on the way, where the
// server could not yet be asked whether it stored it: it is neither told
// saved nor run again. The program keeps its mark and asks at the next save
// of the screen (save.h), which then either tells it saved or saves it:
// never twice. The screens' buttons that save are not all called Save
// (Send, Revoke, Cancel Charge Slip): the words name none.
inline const QString kCommitInDoubtMessage = QStringLiteral(
    "The connection to the database server was lost while this was being saved, and the server cannot yet tell whether it was."
    " What you entered is kept. Once the server is back, press the same button again: the program first finds out whether it"
    " was saved, and never saves it twice.");

// A save refused while an earlier one's fate is still unknown (save.h).
inline const QString kStillInDoubtMessage = QStringLiteral(
    "The database server cannot yet tell whether the earlier save whose answer was lost was stored, so nothing was saved now;"
    " what you entered is kept. Once the server is back, press the same button again: the program first finds out, and never"
    " saves anything twice.");

// A save of the road of a save in doubt that is not the same save, while the
// doubt's mark says it was stored: the user looks first (save.h).
inline const QString kStoredAfterAllMessage = QStringLiteral(
    "A save whose answer was lost was stored after all: look at what was stored before you save these entries. Nothing was saved"
    " now.");

// The user ended a save that waited for another workstation: it was rolled
// back, and the entries are still on the screen to save again.
inline const QString kCancelledMessage =
    QStringLiteral("Saving was cancelled while waiting for another workstation; nothing was saved. The entries are kept: save again when it has finished.");

// The words of a save whose fate the program keeps (save.h): its answer
// lost and the server not yet able to tell, or told stored while these
// entries are others. No statement was at fault and nothing of these
// entries was saved now: a screen tells them as they are, never under its
// own words for a failed save (ui::runStep).
inline bool doubtMessage(const QString& message) {
  return message == kCommitInDoubtMessage || message == kStillInDoubtMessage || message == kStoredAfterAllMessage;
}

// What ends a save without a fault of its own, told as itself: a doubt, or
// the user's end of a wait (kCancelledMessage). A rule class that words
// its failures lets these through to its screen's step.
inline bool toldAsItself(const QString& message) { return message == kCancelledMessage || doubtMessage(message); }

// The user ended the wait for a server that did not answer: a save before
// its COMMIT stored nothing; a reading left the screen as it was.
inline QString serverWaitCancelledMessage(bool saving) {
  return saving ? QStringLiteral("Saving was cancelled while the database server did not answer; nothing was saved. The entries are kept.")
                : QStringLiteral("Stopped: the database server did not answer. Nothing was changed.");
}

// Whether a message is one of the program's words for a wait the user ended.
inline bool isCancellation(const QString& message) {
  return message == kCancelledMessage || message == serverWaitCancelledMessage(true) || message == serverWaitCancelledMessage(false);
}

// A failed statement, carrying the message for the user and the statement
// for the developer. The message is never empty: a failure the database gave
// no words for says so.
class SqlError : public std::runtime_error {
public:
  // Statement: the statement failed (the database's words, or ours for it).
  // Unreachable: the database could not be reached (unreachableMessage, or
  // the words of a server that refused a new session).
  // CommitInDoubt: it went while a COMMIT was on its way
  // (kCommitInDoubtMessage).
  // Cancelled: the user ended a wait (kCancelledMessage,
  // serverWaitCancelledMessage()); nothing was stored.
  // NeedsPassword: the server wants a password nothing gave.
  enum class Cause { Statement, Unreachable, CommitInDoubt, Cancelled, NeedsPassword };

  SqlError(const QString& message, const QString& statement = QString(), Cause cause = Cause::Statement)
      : std::runtime_error(said(message).toStdString()), m_message(said(message)), m_statement(statement), m_cause(cause) {}
  const QString& message() const { return m_message; }
  const QString& statement() const { return m_statement; }
  Cause cause() const { return m_cause; }
  // The database could not be reached, whatever the statement was.
  bool unreachable() const { return m_cause == Cause::Unreachable || m_cause == Cause::CommitInDoubt || m_cause == Cause::NeedsPassword; }
  // The user ended a wait.
  bool cancelled() const { return m_cause == Cause::Cancelled; }

private:
  static QString said(const QString& message) {
    return message.trimmed().isEmpty() ? QStringLiteral("The database failed without saying why. Try again.") : message;
  }
  QString m_message;
  QString m_statement;
  Cause m_cause;
};

}  // namespace sql
