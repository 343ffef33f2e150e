// The department's paid receipt lines that no request has charged yet, which
// the cash payments list offers for posting in cash mode.
#include "server/procedures/lookup_age.h"
#include "server/procedures/name_search.h"
#include "server/registry.h"

namespace server {

namespace {

// Department, search text: every line, or those whose receipt number is the
// text, or whose patient's name (last name first) begins with it; newest
// payment first. A prefix is compared as text, so a typed % or _ is a letter;
// the department's paid lines not yet charged are few, and read newest first
// on their own index.
sql::Rows cashLink(sql::Connection& c, const sql::Params& a) {
  const QString dept = argText(a, 0), search = argText(a, 1).toUpper();
  sql::Params params{dept};
  QString filter;
  if (!search.isEmpty()) {
    params << search;
    filter = QStringLiteral(" AND (UPPER(A.ORNumber) = ? OR ") + startsWith(c, QStringLiteral("A.PatientName"), search, params) +
             QLatin1Char(')');
  }
  return c.query(QStringLiteral("SELECT '' AS dumm, A.ORNumber AS OrNumber, A.PatientName,"
                                " COALESCE(X.OtherRevenue, I.ItemName, A.Code) AS Exam, A.PaidDate AS TransDate, A.Amount, A.UserID,"
                                " A.RequestDoctorID AS DoctorID, A.RequestDoctor"
                                " FROM BILLING..tbCashAssessment A"
                                " LEFT JOIN BUILD_FILE..tbCoOtherRevenue X ON X.OtherSectionID = A.RevenueId AND X.OtherRevenueID = A.Code"
                                " LEFT JOIN INVENTORY..tbInvMaster I ON I.ItemID = A.Code"
                                " WHERE A.SectionID = ? AND A.Charged = 0 AND A.RecordStatus = '1'") +
                     filter + QStringLiteral(" ORDER BY A.PaidDate DESC, A.AssessID DESC LIMIT %1").arg(kListLimit),
                 params);
}

}  // namespace

void registerCashLinkProcedures(sql::ProcedureRegistry& r) { r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_CashLink"), cashLink); }

}  // namespace server
