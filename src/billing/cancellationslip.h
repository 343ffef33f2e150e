#pragma once
// The reprint of a slip from the cancellation screen: the slip's live lines
// of each item code go into this workstation's rows of the print buffer
// (emptied first) through sp_Endo_ChargesbySlip, then "Chargeslip.RPT" opens
// over them with the cost-center slip's thirteen parameters, the buffer's
// key by name. The screen shows it with core::ShowReport(app, false, "Charge
// Slip Printing", false).

#include <QDateTime>
#include <QStringList>
#include <QVariantList>

namespace core {
struct AppState;
}

namespace billing {

struct CancellationSlip {
  QString lastName, firstName, middleName;  // txtSname, txtFname, txtMname
  QString idNum;                            // txtAdmNo
  QString chargeSlip;                       // txtCSlip
  QStringList itemCodes;                    // column 1 of the item rows, in order
};

// By the department: the radiotherapy sections' own titles, this
// department's "ENDOSCOPY COST CENTER SLIP " and the slip; else empty.
QString cancellationSlipTitle(const QString& deptRevenueId, const QString& chargeSlip);

// Title, patient line, "", admission number, issuer, "", printed at (the
// general date form), "", slip, the hospital's name and address, "",
// "REPRINT COPY".
QVariantList cancellationSlipParameters(core::AppState& app, const CancellationSlip& slip, const QDateTime& printedAt);

// Fills the buffer in one transaction and opens the report on
// "CLINICAL_AREA". Answers whether app.Report is open. Throws sql::SqlError
// when the buffer cannot be filled.
bool Print_CancelChargeSlip(core::AppState& app, const CancellationSlip& slip, const QDateTime& printedAt = QDateTime::currentDateTime());

}  // namespace billing
