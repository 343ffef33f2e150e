#include "receivables/receivableslip.h"

#include "core/appstate.h"
#include "core/reporthelpers.h"
#include "platform/reports/report.h"
#include "platform/vb/runtime.h"
#include "requests/chargeslip.h"

namespace receivables {

QVariantList receivableSlipParameters(core::AppState& app, const ReceivableSlipHeader& header, const QString& slipNo,
                                      const QDateTime& printedAt) {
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
  requests::fillChargeSlipBuffer(app, input, result, requests::SlipAudit::OnePerLine);
  if (!core::LoadReport(app, core::ReportPath(kReceivableSlipReport), QStringLiteral("CLINICAL_AREA"),
                        receivableSlipParameters(app, header, result.reference, QDateTime::currentDateTime())))
    return false;
  app.Report->setParameterValue(kSlipKeyParameter, app.WorkstationKey);
  return true;
}

}  // namespace receivables
