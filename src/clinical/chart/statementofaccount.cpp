/*
 * Adds up a stay's hospital bill and opens the statement of account report with its two
 * subreports.
 */
#include "clinical/chart/statementofaccount.h"

#include "core/appstate.h"
#include "core/reporthelpers.h"

namespace chart {

vb::Money HospitalBillTotal(sql::Connection& c, const QString& idNum) {
  vb::Money total;
  for (const sql::Record& section : c.call(QStringLiteral("BILLING..sp_pars_computehospitalbillsummarized"), {idNum}))
    total += section.money(QStringLiteral("Amount"));
  return total;
}

// The report takes these by position, so the three empty strings at the end must stay to keep the
// count at thirteen.
QVariantList statementParameters(const QString& hospitalAddress, const ClinicalContext& ctx) {
  const HeaderBoxes& h = ctx.header;
  return {h.txtId,
          hospitalAddress,
          h.txtPatient,
          ctx.CompleteAddress,
          ctx.PatientAccountNum,
          ctx.AccountCompany,
          h.txtPno,
          ctx.AdmissionDate,
          ctx.DischargeDate,
          h.txtRoom,
          QString(),
          QString(),
          QString()};
}

// The && chain stops at the first failure, so the subreports are tried only once the main report
// has loaded. The bill's total comes from the caller and is passed on as text, not computed again.
bool openStatementOfAccount(core::AppState& app, const ClinicalContext& ctx, const vb::Money& hospitalBillTotal) {
  return core::LoadBillingReport(app, core::ReportPath(kStatementReport), statementParameters(app.Address1, ctx)) &&
         core::LoadSubreport(app, QStringLiteral("HospitalBill"), {ctx.header.txtId}) &&
         core::LoadSubreport(app, QStringLiteral("MedicalFee"), {ctx.header.txtId, hospitalBillTotal.toString()});
}

}  // namespace chart
