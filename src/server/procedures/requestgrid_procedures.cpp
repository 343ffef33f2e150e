// Procedures of the department request grid: the member exams of a
// laboratory profile, with the names of the exam and of the profile.
#include "server/procedures/procedure_args.h"
#include "server/registry.h"

namespace server {

namespace {

sql::Rows labProfileList(sql::Connection& c, const sql::Params& a) {
  return c.query(QStringLiteral("SELECT P.LabExamID AS ExamID, E.LabExam AS ExamName, P.ProfileID AS ProfileID, F.LabExam AS ProfileName"
                                " FROM STATION..tbNurseLabProfile P"
                                " LEFT JOIN BUILD_FILE..tbCoLabExam E ON E.LabExamID = P.LabExamID"
                                " LEFT JOIN BUILD_FILE..tbCoLabExam F ON F.LabExamID = P.ProfileID"
                                " WHERE P.ProfileID = ? ORDER BY P.LabExamID"),
                 {argText(a, 0).toUpper()});
}

}  // namespace

void registerRequestGridProcedures(sql::ProcedureRegistry& r) { r.add(QStringLiteral("STATION..sp_Nurse_Get_ProfileList"), labProfileList); }

}  // namespace server
