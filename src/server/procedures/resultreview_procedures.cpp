// What the clinical screen's result pages ask of the other departments'
// databases: a patient's radiology results, a stay's laboratory results by
// date (the matrix) with their normal values, its heart station,
// rehabilitation, nuclear and pulmonary results, and the commands that
// gather a heart station report's lines for the workstation that prints it.
#include "server/procedures/procedure_args.h"
#include "server/registry.h"
#include "platform/sql/save.h"

#include <utility>

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

// Admission or visit number: the stay's result period, one row (maxcol, the
// number of days from the first result's day to the last's; StartDate, the
// first day), none when the stay has no dated result. The clinical screen's
// matrix takes the same period from the results it reads; this stays for
// the laboratory's other readers.
Rows labResultMaxCol(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("sp_Nurse_GetPatient_LabResult_MaxCol"), a, {1});
  const auto r = c.first(QStringLiteral("SELECT MIN(ResultDate) AS FirstDate, MAX(ResultDate) AS LastDate FROM LABORATORY..tbLabResult"
                                        " WHERE IdNum = ? AND ResultDate IS NOT NULL"),
                         {argText(a, 0)});
  if (!r || r->isNull(QStringLiteral("FirstDate"))) return {};
  const QDate first = r->dateTime(QStringLiteral("FirstDate")).date();
  const QDate last = r->dateTime(QStringLiteral("LastDate")).date();
  return {sql::makeRecord({QStringLiteral("maxcol"), QStringLiteral("StartDate")},
                          {int(first.daysTo(last)) + 1, QDateTime(first, QTime(0, 0))})};
}

// Admission or visit number: every laboratory result of the stay, a
// section's rows together and within it an exam's, oldest first. One
// statement, so that the matrix of a long stay reads it a row at a time.
sql::BoundStatement labResultNormalValues(const Params& a) {
  requireArgCount(QStringLiteral("sp_Nurse_GetPatient_LabResult_NormalValues"), a, {1});
  return {QStringLiteral("SELECT SectionName AS Section, LabExam AS Exam, NormalValue, ResultDate, Result AS result, LabExamID"
                         " FROM LABORATORY..tbLabResult WHERE IdNum = ?"
                         " ORDER BY SectionName, LabExam, ResultDate, ResultID"),
          {argText(a, 0)}};
}

// Hospital number: the patient's read results of one radiology section
// ("XR", "US" or "CT"), oldest first, with the reader's names.
Rows radiologyResults(Connection& c, const QString& name, const QString& section, const Params& a) {
  requireArgCount(name, a, {1});
  return c.query(QStringLiteral("SELECT R.RequestNum AS \"TRANS. NO\", R.ExamName AS \"EXAM. NAME\", R.RequestDate AS \"TRANS. DATE\","
                                " R.ResultDate AS \"RESULT DATE\", D.LastName AS \"DR. LASTNAME\", D.FirstName AS \"DR. FIRSTNAME\","
                                " D.MiddleName AS \"Dr. MiddleName\", R.Interpretation, R.IdNum AS \"IDNum\""
                                " FROM RADIOLOGY..tbRadioResult R LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = R.RadiologistID"
                                " WHERE R.HospNum = ? AND R.DepartmentID = ? ORDER BY R.ResultDate, R.RequestNum"),
                 {argText(a, 0), section});
}

// Admission or visit number: the stay's heart station exams.
Rows nurseGetHrt(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("Nurse_GetHrt"), a, {1});
  return c.query(QStringLiteral("SELECT RequestNum AS \"REQUEST NO.\", ExamName AS \"EXAMINATION NAME\", TransDate AS \"TRANS. DATE\","
                                " ResultDate AS \"RESULT DATE\", Form AS \"Form\", AttnDoctor AS \"ATTN. DOCTOR\","
                                " Cardiologist AS \"CARDIOLOGIST\""
                                " FROM STATION..tbNurseHeartResult WHERE IdNum = ? ORDER BY TransDate, RequestNum"),
                 {argText(a, 0)});
}

// The lines of a heart station report for one workstation: its earlier
// lines go, the exam's measurements come, with the patient values given.
void gatherHeartLines(sql::Save& s, const QString& printKey, const QString& requestNum, const QVariantList& patient) {
  if (printKey.isEmpty()) throw sql::SqlError(QStringLiteral("A heart station report needs the workstation that prints it."));
  s.exec(QStringLiteral("DELETE FROM STATION..tbNurseHeartPrint WHERE PrintKey = ?"), {printKey});
  QVariantList values{printKey};
  values << patient;
  values << requestNum;
  s.exec(QStringLiteral("INSERT INTO STATION..tbNurseHeartPrint (PrintKey, LineNo, RequestNum, Measure, Value, NormalValue, PatientName,"
                        " Age, Sex, CivilStatus, Room, Address)"
                        " SELECT ?, M.LineNo, M.RequestNum, M.Measure, M.Value, M.NormalValue, ?, ?, ?, ?, ?, ?"
                        " FROM STATION..tbNurseHeartMeasure M WHERE M.RequestNum = ?"),
         values);
}

// Request number, cardiologist, patient name, age, sex, civil status, room,
// address, workstation.
Rows get2dEchoResults(sql::Save& s, const Params& a) {
  requireArgCount(QStringLiteral("sp_Nurse_Get_2dechoResults"), a, {9});
  gatherHeartLines(s, argText(a, 8), argText(a, 0),
                   {argText(a, 2), argText(a, 3), argText(a, 4), argText(a, 5), argText(a, 6), argText(a, 7)});
  return {};
}

// Request number, workstation.
Rows gatherByRequest(const QString& name, sql::Save& s, const Params& a) {
  requireArgCount(name, a, {2});
  gatherHeartLines(s, argText(a, 1), argText(a, 0), {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
  return {};
}

// Admission or visit number: the stay's results of one of the other
// departments, oldest first.
Rows deptResults(Connection& c, const QString& dept, const QString& idNum, const QString& columns) {
  return c.query(QStringLiteral("SELECT ") + columns +
                     QStringLiteral(" FROM STATION..tbNurseDeptResult R LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = R.DoctorID"
                                    " WHERE R.IdNum = ? AND R.DeptCode = ? ORDER BY R.ResultDate, R.ResultID"),
                 {idNum, dept});
}

const QString kReadingColumns = QStringLiteral(
    "R.RequestNum AS \"TRANS. NO.\", R.ExamName AS \"EXAM. NAME\", R.TransDate AS \"TRANS. DATE\", R.ResultDate AS \"RESULT DATE\","
    " D.LastName AS \"DR. LASTNAME\", D.FirstName AS \"DR. FIRSTNAME\", D.MiddleName AS \"Dr. MiddleName\", R.Interpretation");

Rows nurseGetPT(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("Nurse_GetPT"), a, {1});
  return deptResults(c, QStringLiteral("PT"), argText(a, 0),
                     QStringLiteral("R.RefNum AS \"REF. NO\", R.RequestNum AS \"REQ. NO\", R.ExamName AS \"EXAM. NAME\","
                                    " R.ResultDate AS \"RESULT DATE\", R.Result AS result, R.InitialEvaluation AS INITIALEVALUATION,"
                                    " R.Endorsement"));
}

Rows nurseGetNuclear(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("Nurse_GetNuclear"), a, {1});
  return deptResults(c, QStringLiteral("NU"), argText(a, 0), kReadingColumns);
}

Rows nurseGetPulmo(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("Nurse_GetPulmo"), a, {1});
  return deptResults(c, QStringLiteral("PA"), argText(a, 0), kReadingColumns);
}

}  // namespace

void registerResultReviewProcedures(sql::ProcedureRegistry& r) {
  r.add(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_MaxCol"), labResultMaxCol);
  r.addStatement(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_NormalValues"), labResultNormalValues);
  for (const auto& [name, section] :
       {std::pair{"spkidney_getxray", "XR"}, std::pair{"spkidney_getultra", "US"}, std::pair{"spKidney_GetCT", "CT"}}) {
    const QString n = QString::fromLatin1(name), d = QString::fromLatin1(section);
    r.add(QStringLiteral("HEMODIALYSIS..") + n, [n, d](Connection& c, const Params& a) { return radiologyResults(c, n, d, a); });
  }
  r.add(QStringLiteral("STATION..Nurse_GetHrt"), nurseGetHrt);
  r.addWriting(QStringLiteral("STATION..sp_Nurse_Get_2dechoResults"), get2dEchoResults);
  for (const char* name : {"sp_Nurse_GetVenousDuplexResult", "sp_Nurse_GetCerebroResult", "sp_Nurse_GetECGResult"}) {
    const QString n = QString::fromLatin1(name);
    r.addWriting(QStringLiteral("STATION..") + n, [n](sql::Save& s, const Params& a) { return gatherByRequest(n, s, a); });
  }
  r.add(QStringLiteral("STATION..Nurse_GetPT"), nurseGetPT);
  r.add(QStringLiteral("STATION..Nurse_GetNuclear"), nurseGetNuclear);
  r.add(QStringLiteral("STATION..Nurse_GetPulmo"), nurseGetPulmo);
}

}  // namespace server
