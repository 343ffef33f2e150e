/*
 * Runs the log-in loop and holds the session it yields: one connection and one account. ShowMain
 * sets both or leaves both empty, and HAVE_RIGHTS answers from the account alone.
 */
#include "components/clscurrentuser.h"

#include "server/database.h"

namespace Halvex_User {

clsCurrentUser::clsCurrentUser(sql::ConnectionInfo database, LoginPrompt prompt, server::OpenOptions open,
                               server::ServerPasswordPrompt askServerPassword)
    : m_database(std::move(database)), m_prompt(std::move(prompt)), m_open(open), m_askServerPassword(std::move(askServerPassword)) {}

clsCurrentUser::~clsCurrentUser() = default;

void clsCurrentUser::ShowMain() {
  m_account.reset();
  QString error;
  QString lastUser;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    const auto answer = m_prompt(m_database.display(), error, lastUser);
    if (!answer) break;
    lastUser = answer->userId;
    bool nobodyCanLogIn = false;
    try {
      // Opened at the first answer and kept through wrong passwords, so a retry only authenticates
      // again.
      if (!m_connection) m_connection = server::openHospitalAsking(m_database, m_open, m_askServerPassword);
      m_account = components::authenticate(*m_connection, answer->userId, answer->password);
      nobodyCanLogIn = !m_account && !components::anyActiveUser(*m_connection);
    } catch (const sql::SqlError& e) {
      error = QStringLiteral("Cannot open the database: ") + e.message();
      // Dropped so that the next attempt opens afresh; the failed one still counts toward
      // kMaxAttempts.
      m_connection.reset();
      continue;
    }
    if (m_account) {
      nameSession();
      return;
    }
    error = nobodyCanLogIn ? components::noUsersMessage(m_database.display()) : QStringLiteral("Invalid user ID or password.");
  }
  // Reached on cancel or after the last failed attempt. Pointers obtained earlier from
  // SQLConnection are invalid from here on.
  m_connection.reset();
}

void clsCurrentUser::nameSession() {
  // A session whose name cannot be set still serves the user: only the
  // name another workstation's wait would show is missing.
  try {
    m_connection->setSessionUser(m_account->userId);
  } catch (const sql::SqlError&) {
  }
}

// Any right other than "A" is refused, even to a supervisor.
bool clsCurrentUser::HAVE_RIGHTS(const QString& right) const {
  if (!m_account) return false;
  return right.trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 && m_account->supervisor;
}

}  // namespace Halvex_User
