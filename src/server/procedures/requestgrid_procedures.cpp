// Procedures of the department request grid: the member exams of a
// laboratory profile, with the names of the exam and of the profile.
#include "server/procedures/procedure_args.h"
#include "server/registry.h"

namespace server {

namespace {

sql::Rows labProfileList(sql::Connection& c, const sql::Params& a) {
  // Each member's name and the profile's looked up by key: a planner left to
  // itself would read the whole exam master into a hash for a handful of rows.
  const sql::Dialect& d = c.dialect();
  return c.query(
      QStringLiteral("SELECT P.LabExamID AS ExamID, E.LabExam AS ExamName, P.ProfileID AS ProfileID, F.LabExam AS ProfileName"
                     " FROM STATION..tbNurseLabProfile P") +
          d.orderedLeftJoin(QStringLiteral("BUILD_FILE..tbCoLabExam"), QStringLiteral("E"), QStringLiteral("E.LabExamID = P.LabExamID")) +
          d.orderedLeftJoin(QStringLiteral("BUILD_FILE..tbCoLabExam"), QStringLiteral("F"), QStringLiteral("F.LabExamID = P.ProfileID")) +
          QStringLiteral(" WHERE P.ProfileID = ? ORDER BY P.LabExamID"),
      {argText(a, 0).toUpper()});
}

}  // namespace

void registerRequestGridProcedures(sql::ProcedureRegistry& r) {
  r.add(QStringLiteral("STATION..sp_Nurse_Get_ProfileList"), labProfileList);
}

}  // namespace server
