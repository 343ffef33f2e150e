// Procedures of the clinical screen's department pick lists: the patient's
// type mark and the room's class that choose the rate letter, and whether
// the billing office has put a department without a charge flag of its own
// under cash basis for the stay.
#include "server/registry.h"

#include "platform/sql/connection.h"

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

Rows getPatientType(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT isSpecial FROM STATION..tbNursePatientType WHERE IdNum = ? AND PatientClass = ?"),
                 {argText(a, 0).toUpper(), argText(a, 1).toUpper()});
}

Rows getRoomClassification(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT RoomClassID FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?"), {argText(a, 0).toUpper()});
}

// One row for a department of the others list: its name, and whether the
// stay is under cash basis for it. No row for a code the list does not hold.
Rows checkOtherDeptCashBasis(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT O.ItemName AS Department, COALESCE(B.CashBasis, 0) AS CashBasis"
                                " FROM STATION..tbNurseOtherExams O"
                                " LEFT JOIN STATION..tbNurseDeptCashBasis B ON B.RevenueID = O.RevenueID AND B.IdNum = ?"
                                " WHERE O.RevenueID = ?"),
                 {argText(a, 0).toUpper(), argText(a, 1).toUpper()});
}

}  // namespace

void registerPickListProcedures(sql::ProcedureRegistry& r) {
  r.add(QStringLiteral("STATION..sp_Nurse_Get_PatientType"), getPatientType);
  r.add(QStringLiteral("STATION..sp_Nurse_Get_RoomClassification"), getRoomClassification);
  r.add(QStringLiteral("STATION..sp_Nurse_Check_OtherDept_If_CashBasis"), checkOtherDeptCashBasis);
}

}  // namespace server
