#pragma once
#include "platform/sql/connection.h"

namespace core {

// The audit line every saving screen writes. It runs on the shared connection,
// so inside a save's transaction it lands or rolls back with the save.
class clsGlobal {
public:
  explicit clsGlobal(sql::Connection& c) : m_c(c) {}
  void SaveAuditTrail_UserLogFile(const QString& Module, const QString& UserID, const QString& Text);

private:
  sql::Connection& m_c;
};

}  // namespace core
