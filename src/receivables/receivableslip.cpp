/*
 * Prints a posted receivable charge as a cost-center slip: the posted lines go into the print
 * buffer, then the report is opened over them with its parameters. The posting result's reference
 * serves as the slip number.
 */
#include "receivables/receivableslip.h"

#include "core/appstate.h"
#include "platform/vb/runtime.h"
#include "requests/chargeslip.h"

namespace receivables {

QVariantList receivableSlipParameters(core::AppState& app, const ReceivableSlipHeader& header, const QString& slipNo,
                                      const QDateTime& printedAt) {
  // The report reads these nine values by position. The name's separators are fixed, so an empty
  // middle name leaves a space at the end.
  return {QString(QStringLiteral("Endoscopy Cost Center Slip ") + slipNo),
          QString(header.lastName + QStringLiteral(", ") + header.firstName + QStringLiteral(" ") + header.middleName),
          header.company,
          header.idNum,
          app.CurrentUser ? app.CurrentUser->employeename() : QString(),
          header.nursingRemarks,
          vb::CStr(QVariant(printedAt)),
          header.doctorName,
          slipNo};
}

bool Print_ChargeSlip(core::AppState& app, const requests::PostingInput& input, const requests::PostingResult& result,
                      const ReceivableSlipHeader& header) {
  // The buffer must be filled before the report is loaded, since the report shows the rows found
  // there.
  requests::fillChargeSlipBuffer(app, input, result, requests::SlipAudit::OnePerLine);
  return requests::loadBufferedSlip(app, kReceivableSlipReport,
                                    receivableSlipParameters(app, header, result.reference, QDateTime::currentDateTime()));
}

}  // namespace receivables
