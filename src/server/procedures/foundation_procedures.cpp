// Procedures behind the shared helpers: counters, the user log and the
// look-ups that answer with rows or none.
#include "server/counters.h"
#include "server/procedures/nurselogbook.h"
#include "server/procedures/procedure_args.h"
#include "server/registry.h"

#include "platform/sql/connection.h"
#include "platform/sql/save.h"

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

// The answers' column names, made once: a posting takes a number a line.
Rows incRefNum(sql::Save& s, const Params&) {
  static const auto names = sql::recordNames({QStringLiteral("chargeslip")});
  const qint64 n = takeNext(s, QStringLiteral("CLINICAL_AREA..tbEndoSlip"), QStringLiteral("chargeslip"));
  return {sql::makeRecord(names, {n})};
}

Rows incRequestNum(sql::Save& s, const Params&) {
  static const auto names = sql::recordNames({QStringLiteral("requestnum")});
  const qint64 n = takeNext(s, QStringLiteral("CLINICAL_AREA..tbEndoSlip"), QStringLiteral("requestnum"));
  return {sql::makeRecord(names, {n})};
}

// Module, user, text, time: stamped with the time of the save it belongs to,
// as its other rows are.
Rows saveUserLogs(sql::Save& s, const Params& a) {
  const QString proc = QStringLiteral("spSaveUserLogs");
  requireArgCount(proc, a, {4});
  s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbUserLogs (Module, UserID, LogText, LogDate) VALUES (?, ?, ?, ?)"),
         {arg(a, 0).toString(), arg(a, 1).toString(), arg(a, 2).toString(), dateTimeArg(proc, a, 3)});
  return {};
}

// The exam's newest ward request still awaiting the department, if any.
Rows checkExamStatus(Connection& c, const Params& a) {
  const auto line = pendingLines(c, argText(a, 0), {{argText(a, 1), argText(a, 2)}}).front();
  return line ? Rows{*line} : Rows{};
}

// The exam processed for the patient today (by the server's clock).
Rows checkExamPosted(Connection& c, const Params& a) {
  const QDate today = c.serverNow().date();
  return c.query(QStringLiteral("SELECT processdate FROM STATION..tbNurseLogBook"
                                " WHERE IdNum = ? AND ItemID = ? AND RevenueID = ? AND RecordStatus = 'X'"
                                " AND processdate >= ? AND processdate < ? ORDER BY processdate DESC"),
                 {argText(a, 0), argText(a, 1), argText(a, 2), today.startOfDay(), today.addDays(1).startOfDay()});
}

// An admission or visit whose paying company is an HMO.
Rows checkIfHmo(Connection& c, const Params& a) {
  const QString id = argText(a, 0);
  return c.query(QStringLiteral("SELECT A.IdNum FROM PATIENT_DATA..tbPatient A"
                                " JOIN BUILD_FILE..tbCoCompany B ON A.AccountNum = B.AccountNum"
                                " WHERE A.IdNum = ? AND B.HMO = 'Y'"
                                " UNION ALL"
                                " SELECT A.IdNum FROM PATIENT_DATA..tbOutPatient A"
                                " JOIN BUILD_FILE..tbCoCompany B ON A.AccountNum = B.AccountNum"
                                " WHERE A.IdNum = ? AND B.HMO = 'Y'"),
                 {id, id});
}

Rows checkIfPnf(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT DrugCode FROM STATION..tbPNFList WHERE DrugCode = ?"), {argText(a, 0)});
}

Rows checkValidPhic(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT IdNum, PHICNum FROM STATION..tbPHICPatient WHERE IdNum = ?"), {argText(a, 0)});
}

Rows checkClassificationType(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT DrugCode FROM HEMODIALYSIS..tbClassificationDrug WHERE DrugCode = ?"), {argText(a, 0)});
}

Rows checkClearedDepartment(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT ClearDate, ClearRemarks FROM STATION..tbNurseDeptClearance"
                                " WHERE IdNum = ? AND DepartmentID = ?"),
                 {argText(a, 0), argText(a, 1)});
}

}  // namespace

void registerFoundationProcedures(sql::ProcedureRegistry& r) {
  r.addWriting(QStringLiteral("CLINICAL_AREA..sp_Endo_IncRefNum"), incRefNum);
  r.addWriting(QStringLiteral("CLINICAL_AREA..sp_Endo_IncRequestNum"), incRequestNum);
  r.addWriting(QStringLiteral("CLINICAL_AREA..spSaveUserLogs"), saveUserLogs);
  r.add(QStringLiteral("STATION..Nurse_CheckExamStatus"), checkExamStatus);
  r.add(QStringLiteral("STATION..Nurse_CheckExam_Posted"), checkExamPosted);
  r.add(QStringLiteral("CLINICAL_AREA..CheckIfHMO"), checkIfHmo);
  r.add(QStringLiteral("STATION..CheckIfPNF"), checkIfPnf);
  r.add(QStringLiteral("STATION..CheckIfValidPHICPatient"), checkValidPhic);
  r.add(QStringLiteral("HEMODIALYSIS..CheckClassificationType"), checkClassificationType);
  r.add(QStringLiteral("STATION..sp_Nurse_Check_ClearedDepartment"), checkClearedDepartment);
}

}  // namespace server
