/*
 * Guards access to the shared connection and makes the audit writer and rights test on first use.
 */
#include "core/appstate.h"

#include "platform/sql/connection.h"

#include <QUuid>

namespace core {

AppState::AppState()
    : WorkstationKey(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_openTransaction([this] { return conEndo && conEndo->transactionDepth() > 0; }) {}
AppState::~AppState() = default;

sql::Connection& AppState::db() const {
  if (!conEndo) throw sql::SqlError(QStringLiteral("Not connected to the database."));
  return *conEndo;
}

clsGlobal& AppState::Globals() {
  if (!m_globals) m_globals = std::make_unique<clsGlobal>();
  return *m_globals;
}

clsCheckAccess& AppState::CheckAccess() {
  // The test keeps a reference to the connection bound at this first call, so that connection must
  // outlive it.
  if (!m_checkAccess) m_checkAccess = std::make_unique<clsCheckAccess>(db());
  return *m_checkAccess;
}

}  // namespace core
