// Result entry: the one result row of each request (newer and older forms
// alike, with its photos), the cancelled results, the department's
// endoscopists and the result form each exam is entered on.
#include "server/schema.h"

namespace server {

QStringList step013Results() {
  return {
      // One row per request. The newer forms keep the exam's date and time in
      // ResultDate, the client editions the start and end in Examdate and
      // Examdate_Ended; VerifyDate is set once a verifier signs. The older
      // forms keep their own texts in the same row (Casenum to Others), so a
      // cancelled request loses every result it had. Photo to Photo2 hold a
      // picture file's bytes exactly as they were on disk.
      QStringLiteral(
          "CREATE TABLE CLINICAL_AREA..tbEndoResult ("
          " RequestNum VARCHAR(20) PRIMARY KEY, ResultDate TIMESTAMP, VerifyDate TIMESTAMP, Verifier VARCHAR(20),"
          " Examdate TIMESTAMP, Examdate_Ended TIMESTAMP, UserID VARCHAR(20), SaveDate TIMESTAMP,"
          " EndoscopistID VARCHAR(20), Endoscopist VARCHAR(200), AssistantID VARCHAR(20), Assistant VARCHAR(200),"
          " colonoscopistID VARCHAR(20), colonoscopist VARCHAR(200), AnesthesiologistID VARCHAR(20), Anesthesiologist VARCHAR(200),"
          " NurseID1 VARCHAR(20), Nurse1 VARCHAR(200), NurseID2 VARCHAR(20), Nurse2 VARCHAR(200),"
          " NurseID3 VARCHAR(20), Nurse3 VARCHAR(200), NurseID4 VARCHAR(20), Nurse4 VARCHAR(200),"
          " Medications VARCHAR(4000), Indication VARCHAR(4000), History VARCHAR(4000), instrument VARCHAR(4000),"
          " Anesthesia VARCHAR(4000), TECH VARCHAR(4000), RVUCode VARCHAR(50), Bowel VARCHAR(4000), ORNumber VARCHAR(50),"
          " Biopsy VARCHAR(1), rectal VARCHAR(1), sedation VARCHAR(1), pylori VARCHAR(10),"
          " PreDiagnosis VARCHAR(4000), PostDiagnosis VARCHAR(4000), Findings VARCHAR(4000), diagnosis VARCHAR(4000),"
          " Interpretation VARCHAR(4000), Remarks VARCHAR(4000), UpTo VARCHAR(4000),"
          " Result1 VARCHAR(4000), Result2 VARCHAR(4000), result3 VARCHAR(4000), result4 VARCHAR(4000), result5 VARCHAR(4000),"
          " result6 VARCHAR(4000), result7 VARCHAR(4000), result8 VARCHAR(4000), result9 VARCHAR(4000), result10 VARCHAR(4000),"
          " result11 VARCHAR(4000), result12 VARCHAR(4000), result13 VARCHAR(4000), result14 VARCHAR(4000),"
          " result15 VARCHAR(4000), result16 VARCHAR(4000), result17 VARCHAR(4000),"
          " Casenum VARCHAR(50), ProcedureName VARCHAR(200), Operativefindings VARCHAR(4000), Histopath VARCHAR(8000),"
          " Refby VARCHAR(200), reftelnum VARCHAR(50), PreImpression VARCHAR(4000), Impression VARCHAR(4000),"
          " Suggestion VARCHAR(4000), Others VARCHAR(4000), BiopsyText VARCHAR(4000), nurse VARCHAR(200),"
          " Photo {BLOB}, Photo1 {BLOB}, Photo2 {BLOB}, PhotoStat1 VARCHAR(1), PhotoStat2 VARCHAR(1))"),

      // One row per cancelled result, kept after the result row is deleted.
      QStringLiteral("CREATE TABLE CLINICAL_AREA..tbCLINICALCancelledResults ("
                     " CancelID {IDENTITY}, RequestNum VARCHAR(20) NOT NULL, HospNum VARCHAR(20), IdNum VARCHAR(20),"
                     " RevenueID VARCHAR(10), RefNum VARCHAR(20), ItemID VARCHAR(20), Exam VARCHAR(150), PatientName VARCHAR(200),"
                     " Reason VARCHAR(500), CancelledBy VARCHAR(20), CancelDate TIMESTAMP NOT NULL)"),

      // The department's endoscopists; isDefault marks the one a new result starts with.
      QStringLiteral("CREATE TABLE CLINICAL_AREA..tbEndoscopist ("
                     " DoctorID VARCHAR(20) PRIMARY KEY, Doctor VARCHAR(200), Active INTEGER NOT NULL DEFAULT 1,"
                     " isDefault INTEGER NOT NULL DEFAULT 0)"),

      // The result form an exam's result is entered on, "A" to "H".
      QStringLiteral("ALTER TABLE BUILD_FILE..tbCoOtherRevenue ADD COLUMN FormType VARCHAR(1)"),

  };
}

}  // namespace server
