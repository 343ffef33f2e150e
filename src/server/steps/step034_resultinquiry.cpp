// The result inquiry searches the laboratory's results by the patient's
// hospital number and by charge slip, and the radiology results by charge
// slip; by admission number and the radiology results by hospital number
// they already have their indexes.
#include "server/schema.h"

namespace server {

QStringList step034ResultInquiry() {
  return {
      QStringLiteral("CREATE INDEX ix_tbLabResult_Patient ON LABORATORY..tbLabResult (HospNum, IdNum)"),
      QStringLiteral("CREATE INDEX ix_tbLabResult_ChargeSlip ON LABORATORY..tbLabResult (ChargeSlip)"),
      QStringLiteral("CREATE INDEX ix_tbRadioResult_ChargeSlip ON RADIOLOGY..tbRadioResult (RefNum, DepartmentID)"),
  };
}

}  // namespace server
