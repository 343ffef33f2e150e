#pragma once
#include <QString>
#include <stdexcept>

namespace sql {

// Another workstation kept a save from landing: it held the embedded
// database past the busy timeout, or the save was lost to it each time it
// ran (see save.h). The save rolled back, and trying again is all the user
// need do.
inline const QString kBusyMessage = QStringLiteral("The database is busy at another workstation; nothing was saved. Try again.");

// The user ended a save that waited for another workstation: it was rolled
// back, and the entries are still on the screen to save again.
inline const QString kCancelledMessage =
    QStringLiteral("Saving was cancelled while waiting for another workstation; nothing was saved. The entries are kept: save again when it has finished.");

// A failed statement, carrying the database's own message for the user and the
// statement for the developer.
class SqlError : public std::runtime_error {
public:
  SqlError(const QString& message, const QString& statement = QString())
      : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement) {}
  const QString& message() const { return m_message; }
  const QString& statement() const { return m_statement; }

private:
  QString m_message;
  QString m_statement;
};

}  // namespace sql
