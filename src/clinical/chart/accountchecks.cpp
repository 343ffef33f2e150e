/*
 * Answers from the database, at each call, whether a stay's account is closed and whether a
 * department may still charge to it. A missing row never blocks: it reads as open and as allowed.
 */
#include "clinical/chart/accountchecks.h"

#include "platform/sql/connection.h"
#include "platform/vb/runtime.h"

namespace chart {

bool Check_AccountClosed(sql::Connection& c, const Stay& stay) {
  const QString table = stay.inPatient ? QStringLiteral("Patient_data..tbpatient") : QStringLiteral("Patient_data..tbOutpatient");
  const auto r = c.first(QStringLiteral("SELECT BillingDate FROM ") + table + QStringLiteral(" WHERE IdNum = ?"), {stay.idNum.trimmed()});
  return r && !r->isNull(QStringLiteral("BillingDate"));
}

bool flagAllows(const QVariant& flag) { return !flag.isNull() && vb::CBool(flag); }

// A column name cannot be a bound parameter, so it is joined into the statement; the alias Flag
// lets one read serve whichever column is asked.
bool ChargeAllowed(sql::Connection& c, const Stay& stay, const QString& column) {
  const auto r = c.first(QStringLiteral("SELECT ") + column + QStringLiteral(" AS Flag FROM PATIENT_DATA..tbPatient2 WHERE IdNum = ?"),
                         {stay.idNum.trimmed()});
  return !r || flagAllows(r->value(QStringLiteral("Flag")));
}

}  // namespace chart
