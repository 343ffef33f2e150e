// The clinical screen's chart: vital signs (one row per reading, so two
// nurses' readings never overwrite each other), the nursing profile of a
// stay, the patient's allergies (the allergy row and the five codes of the
// patient master), and the radiology results.
//
// Radiology results: one row per x-ray, ultrasound or CT request that the
// radiology module has read, whatever the section (DepartmentID "XR", "US" or
// "CT"). The clinical summary lists a stay's results, the result pages and the
// result inquiry a patient's; RadiologistID names the reader (the sonologist
// for ultrasound) in BUILD_FILE..tbCoDoctor.
#include "server/schema.h"

namespace server {

QStringList step028ClinicalChart() {
  return {
      QStringLiteral("CREATE TABLE RADIOLOGY..tbRadioResult ("
                     " DepartmentID VARCHAR(2) NOT NULL, RequestNum VARCHAR(20) NOT NULL,"
                     " HospNum VARCHAR(20) NOT NULL, IdNum VARCHAR(20) NOT NULL,"
                     " ExamCode VARCHAR(20), ExamName VARCHAR(150), RefNum VARCHAR(20), ORNumber VARCHAR(20),"
                     " RequestDate TIMESTAMP, ExamDate TIMESTAMP, ResultDate TIMESTAMP,"
                     " Interpretation VARCHAR(8000), RadiologistID VARCHAR(20),"
                     " PRIMARY KEY (DepartmentID, RequestNum))"),
      // A stay's results of one section in the order they were taken, and a
      // patient's results of one section newest first.
      QStringLiteral("CREATE INDEX ix_tbRadioResult_Stay ON RADIOLOGY..tbRadioResult (IdNum, DepartmentID, ExamDate)"),
      QStringLiteral("CREATE INDEX ix_tbRadioResult_Patient ON RADIOLOGY..tbRadioResult (HospNum, DepartmentID, ResultDate)"),

      QStringLiteral("CREATE TABLE STATION..tbNurseVitalSigns ("
                     " VitalID {IDENTITY}, IdNum VARCHAR(20) NOT NULL, VitalDate TIMESTAMP NOT NULL,"
                     " BloodPressure VARCHAR(7), Temperature VARCHAR(5), PulseRate VARCHAR(10), RespiratoryRate VARCHAR(10),"
                     " Encoder VARCHAR(20))"),
      QStringLiteral("CREATE INDEX ix_tbNurseVitalSigns_Stay ON STATION..tbNurseVitalSigns (IdNum, VitalDate, VitalID)"),

      // Past history PH, family history FH, personal and social history PSH
      // hold the code of one ticked box each.
      QStringLiteral("CREATE TABLE STATION..tbNurseProfile ("
                     " Hospnum VARCHAR(20) NOT NULL, IDNum VARCHAR(20) NOT NULL,"
                     " PH1 VARCHAR(2), PH2 VARCHAR(2), PH3 VARCHAR(2), PH4 VARCHAR(2),"
                     " FH1 VARCHAR(2), FH2 VARCHAR(2), FH3 VARCHAR(2), FH4 VARCHAR(2),"
                     " PSH1 VARCHAR(2), PSH2 VARCHAR(2), PSH3 VARCHAR(2),"
                     " briefhistory VARCHAR(1000), PEskin VARCHAR(1000), PEheadneck VARCHAR(1000), PEthorax VARCHAR(1000),"
                     " PEabdomen VARCHAR(1000), PEextremeties VARCHAR(1000), PElympnodes VARCHAR(1000), PEgenitalia VARCHAR(1000),"
                     " PErectal VARCHAR(1000), PEneurological VARCHAR(1000),"
                     " ProfileDate TIMESTAMP, UserID VARCHAR(20), FMOthers VARCHAR(1000), OtherPE VARCHAR(1000),"
                     " PRIMARY KEY (Hospnum, IDNum))"),
      QStringLiteral("CREATE TABLE PATIENT_DATA..tbMasterAllergies ("
                     " Hospnum VARCHAR(20) PRIMARY KEY,"
                     " AllergyID1 VARCHAR(2), AllergyID2 VARCHAR(2), AllergyID3 VARCHAR(2), AllergyID4 VARCHAR(2),"
                     " AllergyID5 VARCHAR(2), AllergyID6 VARCHAR(2), AllergyID7 VARCHAR(2), AllergyID8 VARCHAR(2),"
                     " AllergyID9 VARCHAR(2), AllergyID10 VARCHAR(2), AllergyID11 VARCHAR(2), AllergyID12 VARCHAR(2),"
                     " Others VARCHAR(1000))"),
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN Allergy1 VARCHAR(2)"),
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN Allergy2 VARCHAR(2)"),
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN Allergy3 VARCHAR(2)"),
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN Allergy4 VARCHAR(2)"),
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN Allergy5 VARCHAR(2)"),
      // What the chart shows of the person besides the master's name and
      // address.
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN BirthPlace VARCHAR(100)"),
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN Religion VARCHAR(60)"),
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN SpouseName VARCHAR(100)"),
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN FatherName VARCHAR(100)"),
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN MotherName VARCHAR(100)"),
      // A stay's pharmacy lines in the order they were asked.
      QStringLiteral("CREATE INDEX ix_tbNurseLogBook_StayItems ON STATION..tbNurseLogBook (IdNum, RevenueID, RequestDate)"),
  };
}

}  // namespace server
