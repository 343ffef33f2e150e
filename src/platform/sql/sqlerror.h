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

// A save whose session went while its COMMIT was on the way: the database
// may have stored it before the answer was lost, so it is neither told saved
// nor run again.
inline const QString kCommitInDoubtMessage = QStringLiteral(
    "The connection to the database was lost while the save was being stored: it may or may not have been saved. "
    "Look it up before you save it again.");

// The user ended a save that waited for another workstation: it was rolled
// back, and the entries are still on the screen to save again.
inline const QString kCancelledMessage =
    QStringLiteral("Saving was cancelled while waiting for another workstation; nothing was saved. The entries are kept: save again when it has finished.");

// A failed statement, carrying the message for the user and the statement
// for the developer. The message is never empty: a failure the database gave
// no words for says so.
class SqlError : public std::runtime_error {
public:
  // Statement: the statement failed (the database's words, or ours for it).
  // Unreachable: the database could not be reached (unreachableMessage).
  // CommitInDoubt: it went while a COMMIT was on its way
  // (kCommitInDoubtMessage).
  enum class Cause { Statement, Unreachable, CommitInDoubt };

  SqlError(const QString& message, const QString& statement = QString(), Cause cause = Cause::Statement)
      : std::runtime_error(said(message).toStdString()), m_message(said(message)), m_statement(statement), m_cause(cause) {}
  const QString& message() const { return m_message; }
  const QString& statement() const { return m_statement; }
  Cause cause() const { return m_cause; }
  // The database could not be reached, whatever the statement was.
  bool unreachable() const { return m_cause != Cause::Statement; }

private:
  static QString said(const QString& message) {
    return message.trimmed().isEmpty() ? QStringLiteral("The database failed without saying why. Try again.") : message;
  }
  QString m_message;
  QString m_statement;
  Cause m_cause;
};

}  // namespace sql
