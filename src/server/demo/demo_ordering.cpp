// Demo rows of the clinical screen's ordering: laboratory, x-ray and
// ultrasound exams (common ones on the screen's lists), the other
// departments' exams, the specimens of the laboratory exams (one, none or
// several), a STAT-only and a routine-only laboratory exam, an executive
// package and a VIP tag on admission 2600001, a station transfer of
// admission 2600004 to room 305 that its record has not followed, and for
// 2600001 a processed x-ray and a resulted laboratory exam from yesterday.
#include "server/demodata.h"
#include "platform/sql/save.h"

#include <QDateTime>

namespace server {

// Runs a fixed series of INSERT and UPDATE statements through the save object, exam prices first
// and the rows of single admissions towards the end. Statements with several rows go to insertRows
// with one list of bound values per row, single ones to s.exec. The UPDATEs change only rows that
// already exist, so the ultrasound and nuclear exams, the rooms, admission 2600001 and the request
// counter must be loaded beforehand. Order dates are derived from s.now(), which keeps them on the
// previous calendar day whenever the rows are loaded.
void loadOrderingDemo(sql::Save& s) {
  const QDateTime& now = s.now();
  // A default-built QVariant is bound as SQL NULL, which an empty string would not be.
  const QVariant null;
  // The last value is the Stat flag: null leaves an exam open to both kinds of request, while L04
  // has "N" and L05 "Y". L08 is off the common list and L09 has status "I", so both cases can be
  // tried.
  insertRows(
      s,
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, SectionCode, RateA, RateB, RateC, RateD, RateE, RateF,"
                     " RateG, RateH, Status, Common, Stat) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {{"L01", "COMPLETE BLOOD COUNT", "HE", "350", "400", "450", "500", "550", "350", "300", "400", "A", "Y", null},
       {"L02", "FASTING BLOOD SUGAR", "CH", "180", "200", "220", "240", "260", "180", "160", "200", "A", "Y", null},
       {"L03", "URINALYSIS", "CM", "120", "130", "150", "170", "190", "120", "110", "130", "A", "Y", null},
       {"L04", "LIPID PROFILE", "CH", "900", "950", "1000", "1100", "1200", "900", "850", "950", "A", "Y", "N"},
       {"L05", "BLOOD CULTURE AND SENSITIVITY", "MB", "1500", "1600", "1700", "1800", "1900", "1500", "1400", "1600", "A", "Y", "Y"},
       {"L06", "PROTHROMBIN TIME", "HE", "550", "600", "650", "700", "750", "550", "500", "600", "A", "Y", null},
       {"L07", "SERUM CREATININE", "CH", "250", "270", "290", "310", "330", "250", "230", "270", "A", "Y", null},
       {"L08", "HBA1C", "CH", "850", "900", "950", "1000", "1050", "850", "800", "900", "A", "N", null},
       {"L09", "STOOL EXAM", "CM", "100", "110", "120", "130", "140", "100", "90", "110", "I", "Y", null}});
  // One row per exam and specimen: L05 has two, L04, L08 and L09 have none. S02 serves both L02
  // and L07, so a specimen code alone does not identify a row.
  insertRows(s, QStringLiteral("INSERT INTO STATION..tbNurseLabSpecimen (LabExamID, SpecimenCode, Description) VALUES (?, ?, ?)"),
             {{"L01", "S01", "WHOLE BLOOD (EDTA)"},
              {"L02", "S02", "SERUM"},
              {"L03", "S03", "URINE, MIDSTREAM"},
              {"L05", "S04", "BLOOD, AEROBIC BOTTLE"},
              {"L05", "S05", "BLOOD, ANAEROBIC BOTTLE"},
              {"L06", "S06", "PLASMA (CITRATE)"},
              {"L07", "S02", "SERUM"}});
  insertRows(s,
             QStringLiteral("INSERT INTO BUILD_FILE..tbCoXrayExam (XrayExamID, XrayExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG,"
                            " RateH, Status, Common) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {{"X01", "CHEST PA", "450", "500", "550", "600", "650", "450", "400", "500", "A", "Y"},
              {"X02", "CHEST PA AND LATERAL", "650", "700", "750", "800", "850", "650", "600", "700", "A", "Y"},
              {"X03", "PLAIN ABDOMEN", "500", "550", "600", "650", "700", "500", "450", "550", "A", "Y"},
              {"X04", "SKULL APL", "700", "750", "800", "850", "900", "700", "650", "750", "A", "N"}});
  // The values follow the placeholders, so the exam code comes last in each row. RateG and RateH
  // are not set here and keep what they had.
  insertRows(s,
             QStringLiteral("UPDATE BUILD_FILE..tbCoUltraExam SET RateA = ?, RateB = ?, RateC = ?, RateD = ?, RateE = ?, RateF = ?,"
                            " Status = 'A', Common = ? WHERE UltraExamID = ?"),
             {{"1800", "2000", "2200", "2400", "2600", "1800", "Y", "US001"},
              {"1500", "1600", "1800", "2000", "2200", "1500", "Y", "US002"},
              {"1200", "1300", "1400", "1500", "1600", "1200", "Y", "US003"},
              {"1300", "1400", "1500", "1600", "1700", "1300", "N", "US004"}});
  for (const char* t : {"PT", "CT", "RTS", "Audio", "HS"}) {
    const QString table = QLatin1String(t);
    // Identifiers cannot be bound as parameters, so arg() puts the table name in at all three %1
    // markers and leaves the question marks for binding. "Audio" gives tbCoAudioExam with code
    // "AU01" and name "AUDIO EXAMINATION"; "RTS" gives code "RT01".
    s.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCo%1Exam (%1ExamID, %1Exam, RateA, RateB, RateC, RateD, RateE, RateF, Status)"
                          " VALUES (?, ?, 900, 1000, 1100, 1200, 1300, 900, 'A')")
               .arg(table),
           {QString(table.left(2).toUpper() + QStringLiteral("01")), QString(table.toUpper() + QStringLiteral(" EXAMINATION"))});
  }
  s.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoNucExam SET Status = 'A'"));
  insertRows(s, QStringLiteral("INSERT INTO STATION..tbNurseOtherExams (RevenueID, ItemName) VALUES (?, ?)"),
             {{"CT", "CT SCAN"},
              {"PT", "PHYSICAL THERAPY"},
              {"PA", "PULMONARY"},
              {"AU", "AUDIOMETRY"},
              {"HS", "HEART STATION"},
              {"NU", "NUCLEAR MEDICINE"}});

  insertRows(s, QStringLiteral("INSERT INTO BUILD_FILE..tbCoAdmPackage (PackageID, Package) VALUES (?, ?)"),
             {{"EXA", "EXECUTIVE CHECK-UP A"}, {"MAT", "MATERNITY PACKAGE"}});
  s.exec(
      QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET PackageID = 'EXA', VIP = 1, TransplantID = '0', DialysisID = '0'"
                     " WHERE IdNum = '2600001'"));
  // RoomID is compared as text: '305' gives NS3 and '501' gives NS4, but a four-digit '1010' would
  // also sort below '400'. Rooms inserted after this statement get no station from it.
  s.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET StationID = CASE WHEN RoomID < '400' THEN 'NS3' ELSE 'NS4' END"));
  // The time is fixed at 08:15, so the transfer below falls at 11:15 whatever the hour of loading.
  const QDateTime yesterday(now.date().addDays(-1), QTime(8, 15, 0));
  s.exec(QStringLiteral("INSERT INTO STATION..tbNurseRoomTransfer (IdNum, RoomID, TransferDate) VALUES ('2600004', '305', ?)"),
         {yesterday.addSecs(3 * 3600)});
  s.exec(QStringLiteral("INSERT INTO HEMODIALYSIS..tbHemoMaster (IDNum, HospNum, PatientType) VALUES ('2600001', '000101', 'I')"));

  // Yesterday's orders of 2600001: a chest x-ray the department processed and
  // a blood count with its result.
  const QString line = QStringLiteral(
      "INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, DepartmentID, ItemID, Description, Quantity, Amount,"
      " RequestNum, RequestBy, RequestDate, RecordStatus, processby, processdate, RequestDeptID, StatFlag, TransplantID, DialysisID,"
      " ResultDate, ResultBy) VALUES ('000101', '2600001', 'I', ?, ?, ?, ?, 1, ?, ?, '1002', ?, 'X', '3001', ?, 'NS', 'N', '0', '0', ?, "
      "?)");
  // Requested at 08:15 and processed at 10:15; the two nulls leave ResultDate and ResultBy open.
  // The amount equals RateC of X01 above.
  s.exec(line, {"XR", "XR", "X01", "CHEST PA", "550", "90001", yesterday, yesterday.addSecs(2 * 3600), null, null});
  // Processed at 09:15 with a result at 12:15; the amount is RateC of L01.
  s.exec(line, {"LB", "LB", "L01", "COMPLETE BLOOD COUNT", "450", "90002", yesterday, yesterday.addSecs(3600), yesterday.addSecs(4 * 3600),
                "3002"});
  // Moves the counter past the two numbers just used; the condition keeps a counter that is
  // already higher from being set back.
  s.exec(QStringLiteral("UPDATE STATION..tbNurseRequestCounter SET requestnum = 90003 WHERE requestnum < 90003"));
}

}  // namespace server
