/*
 * Three stored-procedure calls that trim the typed argument before sending it. Only the patient
 * search leaves state behind, the flag moreMatched reads, and the next search replaces it.
 */
#include "results/resultselection.h"

#include "core/appstate.h"
#include "core/listrows.h"
#include "platform/vb/runtime.h"

namespace results {

sql::Rows ResultSelection::searchPatients(const QString& text) {
  sql::Rows rows = m_app.db().call(QStringLiteral("sp_Endo_ResultMaster"), {vb::Trim(text), core::kListRowsAsked});
  m_more = core::keepListRows(rows);
  return rows;
}

sql::Rows ResultSelection::patientRequests(const QString& hospitalNumber) {
  return m_app.db().call(QStringLiteral("sp_endo_GetResult"), {vb::Trim(hospitalNumber)});
}

QString ResultSelection::GetFormType(const QString& RequestNum) {
  const sql::Rows rows = m_app.db().call(QStringLiteral("CLINICAL_AREA..sp_Endo_GetFormType"), {vb::Trim(RequestNum)});
  // An unknown request gives no row, so front() is reached only when there is one.
  return rows.empty() ? QString() : rows.front().text(QStringLiteral("FormType"));
}

}  // namespace results
