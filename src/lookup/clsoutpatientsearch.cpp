/*
 * Looks the typed text up as a visit and falls back to the pick list unless exactly one row comes
 * back; both routes end in the same copy of person and visit fields.
 */
#include "lookup/clsoutpatientsearch.h"

namespace lookup {

bool clsOutPatientSearch::ValidatePatient(QString text) {
  const QString procedure = QStringLiteral("CLINICAL_AREA..spGlobal_RegisteredOPD");
  sql::Rows rows = m_c.call(procedure, {QStringLiteral("0"), QStringLiteral("1"), text});
  // No match and several matches are treated alike: the clerk decides in the list.
  if (rows.size() != 1) {
    const PickResult picked = m_lists.registeredOpd(text);
    if (!picked.Valid) return false;
    // The picked visit is fetched whatever its discharge state: the list may
    // have shown past visits too.
    rows = m_c.call(procedure, {QStringLiteral("1"), QStringLiteral("1"), picked.ResultCode});
    if (rows.empty()) return false;
  }
  const sql::Record& r = rows.front();
  m_f = personFields(r);
  m_id = sql::fieldText(r, QStringLiteral("IDNum"));
  m_accountNum = sql::fieldText(r, QStringLiteral("AccountNum"));
  m_company = sql::fieldText(r, QStringLiteral("Company"));
  // The AdmDate column feeds both the date and the time property, as DcrDate does below.
  m_admDate = dateText(r, QStringLiteral("AdmDate"));
  m_admTime = timeText(r, QStringLiteral("AdmDate"));
  m_dcrDate = dateText(r, QStringLiteral("DcrDate"));
  m_dcrTime = timeText(r, QStringLiteral("DcrDate"));
  m_billingDate = dateText(r, QStringLiteral("BillingDate"));
  return true;
}

}  // namespace lookup
