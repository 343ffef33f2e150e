#include "core/configuredepartment.h"

namespace core {

void ConfigureDepartment(AppState& app, const QString& DeptCode) {
  if (DeptCode != QLatin1String("10")) return;
  // Case counts: only the exact client code switches the suffix.
  app.ChargeSlipSuffix = app.ClientName == QLatin1String("QMTR") ? QStringLiteral("D") : QStringLiteral("Y");
  app.SectionCode = QStringLiteral("EY");
  app.DeptRevenueID = QStringLiteral("EY");
}

}  // namespace core
