/*
 * Tells a patient's kind from the form of the trimmed numbers alone, without a database lookup.
 */
#include "server/patientnumbers.h"

#include "platform/vb/runtime.h"

namespace server {

bool isAdmissionNumber(const QString& idNum) {
  const QString t = idNum.trimmed();
  return !t.isEmpty() && vb::IsNumeric(t);
}

bool isVisitNumber(const QString& idNum) {
  const QString t = idNum.trimmed();
  return t.endsWith(QLatin1Char('B'), Qt::CaseInsensitive) && !vb::IsNumeric(t);
}

bool isCashHospitalNumber(const QString& hospNum) { return hospNum.trimmed().contains(QLatin1Char('T'), Qt::CaseInsensitive); }

// The admission test comes first, so a numeric idNum gives In even if hospNum holds a "T". An
// empty idNum falls through to Cash or Out.
PatientKind patientKind(const QString& idNum, const QString& hospNum) {
  if (isAdmissionNumber(idNum)) return PatientKind::In;
  return isCashHospitalNumber(hospNum) ? PatientKind::Cash : PatientKind::Out;
}

}  // namespace server
