/*
 * Sends the typed password unchanged to a stored procedure; no row, or Granted other than 1,
 * refuses.
 */
#include "core/supervisorpassword.h"

namespace core {

bool SupervisorPassword::check(sql::Connection& c, const QString& typed) {
  const sql::Rows rows = c.call(QStringLiteral("PATIENT_DATA..sp_Check_OPDPassword"), {typed});
  return !rows.empty() && rows.front().integer(QStringLiteral("Granted")) == 1;
}

}  // namespace core
