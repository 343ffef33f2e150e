#pragma once
#include <QString>

namespace sql {
class Save;
}

namespace core {

// The audit line every saving screen writes: in the save it belongs to, so it
// lands or rolls back with the save, and carries the save's time
// (sql::Save::now()), as its other rows do.
class clsGlobal {
public:
  void SaveAuditTrail_UserLogFile(sql::Save& s, const QString& Module, const QString& UserID, const QString& Text);
};

}  // namespace core
