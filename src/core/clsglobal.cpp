#include "core/clsglobal.h"

namespace core {

void clsGlobal::SaveAuditTrail_UserLogFile(const QString& Module, const QString& UserID, const QString& Text, const QDateTime& at) {
  m_c.call(QStringLiteral("Clinical_Area..spSaveUserLogs"), {Module, UserID, Text, at});
}

}  // namespace core
