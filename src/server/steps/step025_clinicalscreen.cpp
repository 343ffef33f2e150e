// The nurse's clinical screen and its discharge order: what the patient
// header shows of an admission's history (impression, how the patient came,
// blood type), the attending doctors after the first, the diet, the defaults
// a discharge order starts from, whether discharge instructions must be
// complete before the order goes, and the instructions themselves.
#include "server/schema.h"

namespace server {

QStringList step025ClinicalScreen() {
  QStringList s{
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatientHistory ADD COLUMN AdmittingImpression VARCHAR(1000)"),
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatientHistory ADD COLUMN HowAdmitted VARCHAR(60)"),
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatientHistory ADD COLUMN BloodType VARCHAR(10)"),
      // What the ward last noted for the discharge order: the doctors' fees
      // text, and when the operation was.
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatientHistory ADD COLUMN HBPSMEdicalFees VARCHAR(4000)"),
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatientHistory ADD COLUMN HBPSOperationDate TIMESTAMP"),

      QStringLiteral("CREATE TABLE BUILD_FILE..tbCoDiet (DietID VARCHAR(10) PRIMARY KEY, Diet VARCHAR(100))"),
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatient2 ADD COLUMN DietID VARCHAR(10)"),

      // The nursing station's settings; the program reads the first row.
      QStringLiteral("CREATE TABLE STATION..tbnursing_settings (RequireDcrInstructionsBeforeClearance INTEGER NOT NULL DEFAULT 0)"),
      // One row per admission or visit.
      QStringLiteral("CREATE TABLE STATION..tbNurseDischargeInstructions ("
                     " IDNum VARCHAR(20) PRIMARY KEY, Instructions VARCHAR(4000), Medications VARCHAR(4000))"),
  };
  // Attending doctor 1 is AttendingDr; the others beside it.
  for (int k = 2; k <= 15; ++k) s << QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN AttendingDr%1 VARCHAR(20)").arg(k);
  return s;
}

}  // namespace server
