#include "clinical/chart/stayhold.h"

#include "clinical/chart/clinicalopening.h"
#include "platform/sql/connection.h"

namespace chart {

void holdStay(sql::Connection& c, const Stay& stay) {
  c.execute(stay.inPatient ? QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET IdNum = IdNum WHERE IdNum = ?")
                           : QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET IdNum = IdNum WHERE IdNum = ?"),
            {stay.idNum.trimmed()});
}

}  // namespace chart
