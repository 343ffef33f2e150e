// Demo discharge notices, one of each kind the department meets: open ones
// (2600002, and 2600001, whose ward request still awaits the department, so
// its clearance is refused), one cleared (2600007), one revoked by Billing
// (2600005) and one only saved on the ward (2600004); the last two are not
// listed.
#include "server/demodata.h"
#include "platform/sql/save.h"

#include <QDateTime>

namespace server {

void loadNoticesDemo(sql::Save& s) {
  const QDateTime& now = s.now();
  const QVariant null;
  // The main window's demo has the notice of 2600002 as older wards wrote it.
  s.exec(QStringLiteral("DELETE FROM STATION..tbDischargeNotice WHERE IDNum = '2600002'"));
  struct Notice {
    const char* id;
    const char* status;
    int minutesAgo;
    const char* remarks;
    const char* diagnosis;
  };
  const Notice notices[] = {{"2600002", "F", 30, "FOR HOME, FOLLOW-UP AFTER 1 WEEK", "PEPTIC ULCER DISEASE"},
                            {"2600001", "F", 20, "MAY GO HOME", "UPPER GI BLEEDING, RESOLVED"},
                            {"2600007", "F", 240, "TRANSFER TO ANOTHER HOSPITAL", "CHOLELITHIASIS"},
                            {"2600005", "R", 600, "SENT BY MISTAKE", "PNEUMONIA"},
                            {"2600004", "S", 10, "DRAFT", "HYPERTENSION"}};
  for (const Notice& n : notices) {
    const QDateTime when = now.addSecs(-60 * n.minutesAgo);
    s.exec(QStringLiteral("INSERT INTO STATION..tbDischargeNotice (IDNum, DischargeNurse, NoticeDate, RecordStatus, BillUpTo, OrderedDate,"
                          " Procedures, MedicalFees, Remarks, FinalDiagnosis, SenderID, PatientName, PatientType)"
                          " SELECT P.IdNum, 'BAUTISTA, ROSALIE', ?, ?, ?, ?, 'NONE', '', ?, ?, '1002',"
                          " TRIM(COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '')), 'I'"
                          " FROM PATIENT_DATA..tbPatient P LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum WHERE P.IdNum = ?"),
           {QString::fromLatin1(n.status) == QLatin1String("S") ? null : QVariant(when), QString::fromLatin1(n.status), when.addDays(1),
            when.addSecs(-1800), QString::fromLatin1(n.remarks), QString::fromLatin1(n.diagnosis), QString::fromLatin1(n.id)});
  }
  s.exec(QStringLiteral("UPDATE STATION..tbDischargeNotice SET RevokedBy = '9001', RevokeReason = 'WRONG ADMISSION', RevokedDate = ?"
                        " WHERE RecordStatus = 'R'"),
         {now.addSecs(-300 * 60)});
  s.exec(QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IdNum, DepartmentID, ClearDate, ClearRemarks, ClearedBy)"
                        " VALUES ('2600007', 'EY', ?, 'NO PENDING EXAMS', '1001')"),
         {now.addSecs(-180 * 60)});
}

}  // namespace server
