/*
 * Searches walk-ins by the typed text, has the clerk pick one from a list, then reads the picked
 * row again by its code.
 */
#include "lookup/clscashpatientsearch.h"

namespace lookup {

bool clsCashPatientSearch::ValidatePatient(QString text, bool showList) {
  const sql::Rows found = m_c.call(QStringLiteral("CLINICAL_AREA..spGlobal_CashPatient"), {QStringLiteral("0"), text});
  // The first search only decides whether the list opens; its rows are not used to fill the
  // properties.
  if (found.empty() || !showList) return false;
  PatientListInputs in;
  in.ListCaption = QStringLiteral("Walk In Patients");
  in.CurrentCaption = QString();
  in.PatientRecord = text;
  in.PatientQuery = QStringLiteral("spGlobal_CashPatient '#2','#3'");
  in.EnableAddPatient = true;
  const PickResult picked = m_lists.patientList(in);
  if (!picked.Valid) return false;
  const sql::Rows rows = m_c.call(QStringLiteral("spGlobal_CashPatient"), {QStringLiteral("1"), picked.ResultCode});
  if (rows.empty()) return false;
  m_f = personFields(rows.front());
  return true;
}

}  // namespace lookup
