#include "lookup/patientbrowser.h"

namespace lookup {

ProcedureCall browserCall(bool inPatients, const QString& lastName, const QString& hospNum, const QString& idNum) {
  return {QStringLiteral("Clinical_Area..spEndo_GetPatient"),
          {inPatients ? QStringLiteral("I") : QStringLiteral("O"), lastName, hospNum, idNum}};
}

}  // namespace lookup
