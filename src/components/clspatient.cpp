/*
 * Looks up one admission by its number, and opens the component only for a text equal to the
 * shared connection's own.
 */
#include "components/clspatient.h"

namespace Orvelle {

bool clsAdmission::OpenAdmission(const QString& idNum) {
  // Cleared before the query, so a failed look-up leaves no earlier admission behind.
  m_idNum.clear();
  m_billingDate = QDateTime();
  if (!m_c) return false;
  const auto r = m_c->first(QStringLiteral("SELECT IdNum, BillingDate FROM PATIENT_DATA..tbPatient WHERE IdNum = ?"), {idNum.trimmed()});
  if (!r) return false;
  m_idNum = r->text(QStringLiteral("IdNum"));
  m_billingDate = r->dateTime(QStringLiteral("BillingDate"));
  return true;
}

bool clsPatient::OpenConnection(const QString& connectionString) {
  m_open = m_shared && !connectionString.isEmpty() && connectionString == m_shared->connectionString();
  return m_open;
}

}  // namespace Orvelle
