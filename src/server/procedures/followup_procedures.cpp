// Billing follow-up: a stay's charges for the reprint, the request
// transactions whose request forms are printed, and the charge-slip check.
#include "server/procedures/procedure_args.h"
#include "server/registry.h"

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

// Department, admission or visit number: the department's requests of the
// stay that stand (a revoked line is off its slip), in posting order, with
// what a slip line shows and the requesting doctor.
Rows chargesByPatient(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("sp_Endo_ChargesbyPatient"), a, {2});
  return c.query(
      QStringLiteral(
          "SELECT X.RefNum, X.RequestDate AS TransDate, X.ItemID,"
          " COALESCE(E.OtherRevenue, I.ItemName,"
          " CASE WHEN D.DoctorID IS NULL THEN NULL ELSE 'DR. ' || COALESCE(D.FirstName, '') || ' ' || COALESCE(D.LastName, '') END)"
          " AS Description, X.Quantity, X.Amount, X.UserID, X.Department AS RevenueID, X.RequestNum,"
          " CASE WHEN R.DoctorID IS NULL THEN NULL ELSE 'DR. ' || COALESCE(R.FirstName, '') || ' ' || COALESCE(R.LastName, '') END"
          " AS RequestDoctor"
          " FROM CLINICAL_AREA..tbEndoMaster X"
          " LEFT JOIN BUILD_FILE..tbCoOtherRevenue E ON E.OtherSectionID = X.Department AND E.OtherRevenueID = X.ItemID"
          " LEFT JOIN INVENTORY..tbInvMaster I ON E.OtherRevenueID IS NULL AND I.ItemID = X.ItemID"
          " LEFT JOIN BUILD_FILE..tbCoDoctor D ON X.Department = 'MD' AND D.DoctorID = X.ItemID"
          " LEFT JOIN BUILD_FILE..tbCoDoctor R ON R.DoctorID = X.DoctorID"
          " WHERE X.IdNum = ? AND X.RevenueID = ? AND COALESCE(X.RequestStatus, '') <> 'R'"
          " ORDER BY X.RequestDate, X.RequestNum"),
      {argText(a, 1), argText(a, 0)});
}

// Department: the newest 500 request transactions, each a paid receipt
// (BILLING..tbCashAssessment) or a charge slip (CLINICAL_AREA..tbEndoMaster),
// one row per patient and number. The screen reads the columns by position:
// 2 the hospital number, 9 the receipt or slip, 10 the printed mark.
Rows requestTransaction(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("spEndo_RequestTransaction"), a, {1});
  const QString dept = argText(a, 0);
  // A walk-in patient is in the cash patients' file, not the patient master.
  const QString name = QStringLiteral(
      "CASE WHEN M.HospNum IS NOT NULL THEN TRIM(COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || "
      "COALESCE(M.MiddleName, ''))"
      " WHEN W.HospNum IS NOT NULL THEN TRIM(COALESCE(W.LastName, '') || ', ' || COALESCE(W.FirstName, '') || ' ' || "
      "COALESCE(W.MiddleName, ''))"
      " ELSE T.AssessedName END");
  return c.query(
      QStringLiteral("SELECT T.TransKey, T.HospNum, T.IdNum, ") + name +
          QStringLiteral(
              " AS PatientName, T.PatientType, T.Doctor, T.Kind, T.TransDate, T.RefNum, T.Printed, T.Amount FROM ("
              " SELECT 'OR' AS Kind, 'OR' || A.ORNumber AS TransKey, A.HospNum, MAX(A.IDNum) AS IdNum,"
              " MAX(CASE WHEN A.HospNum LIKE '%T%' THEN 'W' WHEN A.IDNum LIKE '%B' THEN 'O' ELSE 'I' END) AS PatientType, "
              "MAX(A.RequestDoctor) AS Doctor,"
              " MAX(A.PaidDate) AS TransDate, A.ORNumber AS RefNum, MAX(COALESCE(A.Printed, '')) AS Printed, SUM(A.Amount) AS Amount,"
              " MAX(A.PatientName) AS AssessedName"
              " FROM BILLING..tbCashAssessment A"
              " WHERE A.SectionID = ? AND A.RecordStatus = '1' AND A.ORNumber IS NOT NULL AND A.ORNumber <> ''"
              " GROUP BY A.HospNum, A.ORNumber"
              " UNION ALL"
              " SELECT 'CS', 'CS' || X.RefNum, X.HospNum, MAX(X.IdNum), MAX(X.PatientType),"
              " MAX(CASE WHEN D.DoctorID IS NULL THEN '' ELSE 'DR. ' || COALESCE(D.FirstName, '') || ' ' || COALESCE(D.LastName, '') END),"
              " MAX(X.RequestDate), X.RefNum, MAX(COALESCE(X.Printed, '')), SUM(X.Amount), ''"
              " FROM CLINICAL_AREA..tbEndoMaster X LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = X.DoctorID"
              " WHERE X.RevenueID = ? AND X.CashBasis = 0 AND COALESCE(X.RequestStatus, '') <> 'R' AND X.RefNum IS NOT NULL"
              " GROUP BY X.HospNum, X.RefNum"
              " ) T LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = T.HospNum LEFT JOIN PATIENT_DATA..tbCashPatient W ON W.HospNum = "
              "T.HospNum"
              " ORDER BY T.TransDate DESC, T.RefNum DESC LIMIT 500"),
      {dept, dept});
}

// Slip number: a row when a department request carries it.
Rows verifyChargeslip(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT RefNum FROM CLINICAL_AREA..tbEndoMaster WHERE RefNum = ? LIMIT 1"), {argText(a, 0).toUpper()});
}

}  // namespace

void registerFollowUpProcedures(sql::ProcedureRegistry& r) {
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_ChargesbyPatient"), chargesByPatient);
  r.add(QStringLiteral("CLINICAL_AREA..spEndo_RequestTransaction"), requestTransaction);
  r.add(QStringLiteral("LABORATORY..Verifiy_Chargeslip"), verifyChargeslip);
}

}  // namespace server
