// Results the other departments keep and the nurse reads on the clinical
// screen: the laboratory's results (one row per exam result, with the
// request, charge-slip and official-receipt numbers it came under, the stay,
// the section, the normal values and who signed it), the heart station's
// results with their measurements, and the results of rehabilitation
// medicine, nuclear medicine and pulmonary.
#include "server/schema.h"

namespace server {

QStringList step030ResultReview() {
  return {
      QStringLiteral("CREATE TABLE LABORATORY..tbLabResult ("
                     " ResultID {IDENTITY}, RequestNum VARCHAR(20), ChargeSlip VARCHAR(20), ORNum VARCHAR(20),"
                     " HospNum VARCHAR(20), IdNum VARCHAR(20), SectionName VARCHAR(60), LabExamID VARCHAR(20), LabExam VARCHAR(100),"
                     " NormalValue VARCHAR(200), Result VARCHAR(100), Unit VARCHAR(30), RequestDate TIMESTAMP, ResultDate TIMESTAMP,"
                     " SignedBy VARCHAR(100), SignerTitle VARCHAR(60))"),
      // The result list and the matrix read a stay's results in order.
      QStringLiteral("CREATE INDEX ix_tbLabResult_Stay ON LABORATORY..tbLabResult (IdNum, ResultDate, ResultID)"),
      QStringLiteral("CREATE INDEX ix_tbLabResult_StaySection ON LABORATORY..tbLabResult (IdNum, SectionName, LabExam, ResultDate)"),
      QStringLiteral("CREATE INDEX ix_tbLabResult_Request ON LABORATORY..tbLabResult (IdNum, RequestNum)"),

      // One row per heart station exam; Form picks its report: "A" 2D echo,
      // "B" venous duplex (lower), "C" cerebro, "D" ECG.
      QStringLiteral("CREATE TABLE STATION..tbNurseHeartResult ("
                     " RequestNum VARCHAR(20) PRIMARY KEY, HospNum VARCHAR(20), IdNum VARCHAR(20), ExamID VARCHAR(20),"
                     " ExamName VARCHAR(100), Form VARCHAR(1), TransDate TIMESTAMP, ResultDate TIMESTAMP, AttnDoctor VARCHAR(20),"
                     " Cardiologist VARCHAR(20), Findings VARCHAR(4000), Interpretation VARCHAR(4000))"),
      QStringLiteral("CREATE INDEX ix_tbNurseHeartResult_Stay ON STATION..tbNurseHeartResult (IdNum, TransDate)"),
      QStringLiteral("CREATE TABLE STATION..tbNurseHeartMeasure ("
                     " RequestNum VARCHAR(20) NOT NULL, LineNo INTEGER NOT NULL, Measure VARCHAR(60), Value VARCHAR(60),"
                     " NormalValue VARCHAR(60), PRIMARY KEY (RequestNum, LineNo))"),
      // What a heart station report prints, as its command gathers it, per
      // workstation: two nurses printing at once each read their own rows.
      QStringLiteral("CREATE TABLE STATION..tbNurseHeartPrint ("
                     " PrintKey VARCHAR(40) NOT NULL, LineNo INTEGER NOT NULL, RequestNum VARCHAR(20), Measure VARCHAR(60),"
                     " Value VARCHAR(60), NormalValue VARCHAR(60), PatientName VARCHAR(150), Age VARCHAR(10), Sex VARCHAR(10),"
                     " CivilStatus VARCHAR(30), Room VARCHAR(20), Address VARCHAR(300), PRIMARY KEY (PrintKey, LineNo))"),

      // Rehabilitation medicine ("PT"), nuclear medicine ("NU") and pulmonary
      // ("PA") results, one row per exam.
      QStringLiteral("CREATE TABLE STATION..tbNurseDeptResult ("
                     " ResultID {IDENTITY}, DeptCode VARCHAR(2) NOT NULL, RefNum VARCHAR(20), RequestNum VARCHAR(20),"
                     " HospNum VARCHAR(20), IdNum VARCHAR(20), ExamName VARCHAR(100), TransDate TIMESTAMP, ResultDate TIMESTAMP,"
                     " DoctorID VARCHAR(20), Result VARCHAR(4000), InitialEvaluation VARCHAR(4000), Endorsement VARCHAR(4000),"
                     " Interpretation VARCHAR(4000))"),
      QStringLiteral("CREATE INDEX ix_tbNurseDeptResult_Stay ON STATION..tbNurseDeptResult (IdNum, DeptCode, ResultDate, ResultID)"),
  };
}

}  // namespace server
