/*
 * Tries the typed text as a direct match and otherwise, if allowed, has the clerk pick from a list
 * and fetches the picked patient.
 */
#include "lookup/clsregularpatientsearch.h"

namespace lookup {

bool clsRegularPatientSearch::ValidatePatient(QString text, bool showList) {
  sql::Rows rows = m_c.call(QStringLiteral("spGlobal_RegularPatients"), {QString(), QStringLiteral("1"), text});
  // No match and several matches both lead to the list; without showList either one ends the
  // search as a failure.
  if (rows.size() != 1) {
    if (!showList) return false;
    PatientListInputs in;
    in.ListCaption = QStringLiteral("Regular Patients");
    in.CurrentCaption = QString();
    in.PatientRecord = text;
    in.PatientQuery = QStringLiteral("spGlobal_RegularPatients '#1','#2','#3'");
    in.EnableAddPatient = false;
    const PickResult picked = m_lists.patientList(in);
    if (!picked.Valid) return false;
    rows = m_c.call(QStringLiteral("spGlobal_RegularPatients"), {QStringLiteral("0"), QStringLiteral("1"), picked.ResultCode});
    if (rows.empty()) return false;
  }
  m_f = personFields(rows.front());
  return true;
}

}  // namespace lookup
