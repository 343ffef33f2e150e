#pragma once
// The patient's statement of account (F11 on the clinical screen): the
// report file, its thirteen parameters in order, its two subreports (the
// hospital bill by section, the doctors' fees with the amount due), and the
// hospital bill's total the screen reads when it opens.

#include "clinical/chart/clinicalcontext.h"
#include "platform/vb/money.h"

#include <QVariantList>

namespace sql {
class Connection;
}

namespace chart {

inline const QString kStatementReport = QStringLiteral("StatementOfAccountPatientsLedger.rpt");
inline const QString kStatementTitle = QStringLiteral("StatementOfAccountPatientsLedger");

// The stay's hospital bill: the sections' totals of
// BILLING..sp_pars_computehospitalbillsummarized added up.
vb::Money HospitalBillTotal(sql::Connection& c, const QString& idNum);

// 0 the stay's number, 1 the hospital's address, 2 the patient, 3 the
// patient's address, 4 the account number, 5 the company, 6 the hospital
// number, 7 and 8 a visit's admission and discharge dates, 9 the room,
// 10 to 12 empty.
QVariantList statementParameters(const QString& hospitalAddress, const ClinicalContext& ctx);

// Opens the statement and its subreports into app.Report; false (after a
// message) when a file cannot be opened.
bool openStatementOfAccount(core::AppState& app, const ClinicalContext& ctx, const vb::Money& hospitalBillTotal);

}  // namespace chart
