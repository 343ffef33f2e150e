/*
 * Turns the browser's picked row into a stay; the number's form decides the kind only when the
 * type is blank.
 */
#include "clinical/chart/clinicalopening.h"

#include "server/patientnumbers.h"

namespace chart {

Stay stayOf(const ClinicalOpening& opening) {
  Stay s{opening.IdNum, opening.HospNum, false};
  const QString type = opening.PatientType.trimmed();
  s.inPatient = type.isEmpty() ? server::isAdmissionNumber(opening.IdNum) : type == QLatin1String("I");
  return s;
}

}  // namespace chart
