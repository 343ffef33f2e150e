// Procedures of the clinical screen's department pick lists: the patient's
// type mark and the room's class that choose the rate letter.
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

}  // namespace

void registerPickListProcedures(sql::ProcedureRegistry& r) {
  r.add(QStringLiteral("STATION..sp_Nurse_Get_PatientType"), getPatientType);
  r.add(QStringLiteral("STATION..sp_Nurse_Get_RoomClassification"), getRoomClassification);
}

}  // namespace server
