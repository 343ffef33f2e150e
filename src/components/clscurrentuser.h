#pragma once
// The hospital suite's user-session component ("Halvex_User.clsCurrentUser"):
// its log-in dialog opens the hospital's databases and fixes who is working.
// The connection it holds is the one the whole program shares.

#include "components/useraccounts.h"
#include "platform/sql/connection.h"
#include "server/database.h"

#include <functional>
#include <memory>
#include <optional>

namespace Halvex_User {

struct Credentials {
  QString userId;
  QString password;
};

// Shows the log-in window with the database location, the last error (empty
// at first) and the last user ID typed; nothing when the user cancels.
using LoginPrompt = std::function<std::optional<Credentials>(const QString& server, const QString& error, const QString& lastUserId)>;

class clsCurrentUser {
public:
  static constexpr int kMaxAttempts = 3;

  // open: how a new database is filled; askServerPassword: asked when the
  // server wants a password found nowhere else.
  clsCurrentUser(sql::ConnectionInfo database, LoginPrompt prompt, server::OpenOptions open = {},
                 server::ServerPasswordPrompt askServerPassword = {});
  ~clsCurrentUser();

  QString PasswordDeptCode;

  // Asks for a user ID and password until one is accepted, the user cancels,
  // or three attempts fail. Afterwards Connected tells which.
  void ShowMain();
  bool Connected() const { return m_connection && m_account; }

  QString EmployeeCode() const { return m_account ? m_account->employeeCode : QString(); }
  QString employeename() const { return m_account ? m_account->employeeName : QString(); }
  QString UserID() const { return m_account ? m_account->userId : QString(); }
  QString ServerName() const { return m_connection ? m_connection->serverName() : QString(); }
  // Reports run on the session's own connection: no server password is kept.
  QString serverpassword() const { return QString(); }
  QString Database() const { return QStringLiteral("CLINICAL_AREA"); }
  QString DatabaseName() const { return Database(); }
  sql::Connection* SQLConnection() const { return m_connection.get(); }
  // "A": supervisor rights.
  bool HAVE_RIGHTS(const QString& right) const;

private:
  // The user's ID in the session's name on the server (Connection::setSessionUser).
  void nameSession();

  sql::ConnectionInfo m_database;
  LoginPrompt m_prompt;
  server::OpenOptions m_open;
  server::ServerPasswordPrompt m_askServerPassword;
  std::unique_ptr<sql::Connection> m_connection;
  std::optional<components::UserAccount> m_account;
};

}  // namespace Halvex_User
