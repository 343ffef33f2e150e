/*
 * Accepts a connection text only if it matches the shared connection, then checks that the patient
 * master answers a query.
 */
#include "platform/components/clspatientsearch.h"

namespace Quindar {

bool clsPatientSearch::InitConnection(const QString& connectionString, QString& error) {
  // Cleared first, so a failed retry leaves no earlier success standing.
  m_connected = false;
  if (!m_shared || connectionString.isEmpty() || connectionString != m_shared->connectionString()) {
    error = QStringLiteral("No connection to the patient master.");
    return false;
  }
  try {
    // Only an error matters here; the query's rows are ignored.
    m_shared->query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {QString()});
  } catch (const sql::SqlError& e) {
    error = e.message();
    return false;
  }
  m_connected = true;
  return true;
}

}  // namespace Quindar
