#pragma once
#include "platform/sql/connection.h"

#include <QDateTime>

namespace core {

// The audit line every saving screen writes. It runs on the shared connection,
// so inside a save's transaction it lands or rolls back with the save, and
// carries the time it is handed: the save's (sql::Save::now()), or the
// server's for a line written alone.
class clsGlobal {
public:
  explicit clsGlobal(sql::Connection& c) : m_c(c) {}
  void SaveAuditTrail_UserLogFile(const QString& Module, const QString& UserID, const QString& Text, const QDateTime& at);

private:
  sql::Connection& m_c;
};

}  // namespace core
