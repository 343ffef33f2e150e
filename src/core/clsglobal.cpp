/*
 * Sends one audit line to its stored procedure as part of the caller's save.
 */
#include "core/clsglobal.h"

#include "platform/sql/save.h"

namespace core {

void clsGlobal::SaveAuditTrail_UserLogFile(sql::Save& s, const QString& Module, const QString& UserID, const QString& Text) {
  s.call(QStringLiteral("Clinical_Area..spSaveUserLogs"), {Module, UserID, Text, s.now()});
}

}  // namespace core
