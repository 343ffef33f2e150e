// What the nurse's clinical screen asks of the other modules' databases: the
// account a stay is charged to, and the stay's hospital bill by section.
#include "server/patientnumbers.h"
#include "server/procedures/procedure_args.h"
#include "server/registry.h"

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

// Admission or visit number: the company the stay is charged to
// (AccountName) and its account number; no row for a number of no stay.
Rows kidneyGetAccountName(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("spKidney_GetAccountName"), a, {1});
  const QString idNum = argText(a, 0);
  const QString stays = isAdmissionNumber(idNum) ? QStringLiteral("PATIENT_DATA..tbPatient") : QStringLiteral("PATIENT_DATA..tbOutPatient");
  return c.query(QStringLiteral("SELECT K.Company AS AccountName, S.AccountNum FROM ") + stays +
                     QStringLiteral(" S LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = S.AccountNum WHERE S.IdNum = ?"),
                 {idNum});
}

// Admission or visit number: the stay's hospital bill (every bill line but
// the doctors' fees), one row per section with its total, in section order.
Rows computeHospitalBillSummarized(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("sp_pars_computehospitalbillsummarized"), a, {1});
  return c.query(QStringLiteral("SELECT B.RevenueID, COALESCE(R.ItemName, B.RevenueID) AS Section, SUM(B.Amount) AS Amount"
                                " FROM BILLING..tbBillDetail B"
                                " LEFT JOIN BUILD_FILE..tbCoRevenueCode R ON R.RevenueID = B.RevenueID"
                                " WHERE B.IdNum = ? AND COALESCE(B.RevenueID, '') <> 'MD'"
                                " GROUP BY B.RevenueID, R.ItemName ORDER BY B.RevenueID"),
                 {argText(a, 0)});
}

}  // namespace

void registerClinicalProcedures(sql::ProcedureRegistry& r) {
  r.add(QStringLiteral("HEMODIALYSIS..spKidney_GetAccountName"), kidneyGetAccountName);
  r.add(QStringLiteral("BILLING..sp_pars_computehospitalbillsummarized"), computeHospitalBillSummarized);
}

}  // namespace server
