#pragma once
// The cost-center slip of a receivable charge: the posted lines go into this
// workstation's rows of the print buffer (one audit line per printed line),
// and "Chargeslip.RPT" opens over them with its nine parameters in order; the
// buffer key is given by name, apart from them. The screen then prints it
// directly: core::ShowReport(app, false, kReceivableSlipTitle, true).

#include "requests/requestposting.h"

#include <QDateTime>
#include <QVariantList>

namespace receivables {

// What the slip shows of the screen besides the posting.
struct ReceivableSlipHeader {
  QString lastName, firstName, middleName;  // txtLname, txtFname, txtMname
  QString company;                          // txtCompany
  QString idNum;                            // txtIdnum
  QString doctorName;                       // txtDoctor
  QString nursingRemarks;                   // NursingRemarks
};

// In order: "Endoscopy Cost Center Slip " and the slip number, the patient's
// name, the company, the admission number, the issuer, the remarks, the time
// of printing, the requesting doctor and the slip number.
QVariantList receivableSlipParameters(core::AppState& app, const ReceivableSlipHeader& header, const QString& slipNo,
                                      const QDateTime& printedAt);

// Fills the buffer, then opens the report into app.Report. Answers whether it
// is open (a missing file has shown its message). Throws sql::SqlError when
// the buffer cannot be filled.
bool Print_ChargeSlip(core::AppState& app, const requests::PostingInput& input, const requests::PostingResult& result,
                      const ReceivableSlipHeader& header);

inline const QString kReceivableSlipReport = QStringLiteral("Chargeslip.RPT");
inline const QString kReceivableSlipTitle = QStringLiteral("Charge Slip Printing");

}  // namespace receivables
