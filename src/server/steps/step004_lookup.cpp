// Patient and code look-ups: walk-in patients and their counter, the master
// files the pickers list (addresses, doctors, other sections' items, exam
// catalogues), what the patient lists show of a stay, and the indexes every
// search walks.
#include "server/schema.h"

namespace server {

QStringList step004Lookup() {
  return {
      // Walk-in (cash) patients: a hospital number of the walk-in series and
      // no admission. Civilstatusid 0 "Child" to 5 "Divorced".
      QStringLiteral("CREATE TABLE PATIENT_DATA..tbCashPatient ("
                     " HospNum VARCHAR(20) PRIMARY KEY, LastName VARCHAR(60), FirstName VARCHAR(60), MiddleName VARCHAR(60),"
                     " HouseStreet VARCHAR(100), Barangay VARCHAR(60), ZipCode VARCHAR(10), Sex VARCHAR(1), BirthDate TIMESTAMP,"
                     " Civilstatusid INTEGER, Age VARCHAR(10), RegisterDate TIMESTAMP)"),
      // The one walk-in counter row: the last number given and its digits.
      QStringLiteral("CREATE TABLE PATIENT_DATA..tbLastWalkInNum (lastopd VARCHAR(20) NOT NULL, transnum VARCHAR(20))"),

      // What the lists show of a stay: the age at admission (0 or NULL when
      // not recorded) and whether credit and collection put the account on
      // cash basis.
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN Age INTEGER"),
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN CashBasis INTEGER NOT NULL DEFAULT 0"),
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN ZipCode VARCHAR(10)"),

      // Revenue codes: whether lines carry items, whether the items are looked
      // up in the inventory, and the inventory code.
      QStringLiteral("ALTER TABLE BUILD_FILE..tbCoRevenueCode ADD COLUMN WithItems VARCHAR(1)"),
      QStringLiteral("ALTER TABLE BUILD_FILE..tbCoRevenueCode ADD COLUMN SearchInventory INTEGER NOT NULL DEFAULT 0"),
      QStringLiteral("ALTER TABLE BUILD_FILE..tbCoRevenueCode ADD COLUMN InvCode VARCHAR(10)"),

      // Master files of the code picker.
      QStringLiteral("CREATE TABLE BUILD_FILE..tbCoAddress ("
                     " ZipCode VARCHAR(10) PRIMARY KEY, Town VARCHAR(60), Province VARCHAR(60))"),
      QStringLiteral("CREATE TABLE BUILD_FILE..tbCoDoctor ("
                     " DoctorID VARCHAR(20) PRIMARY KEY, LastName VARCHAR(60), FirstName VARCHAR(60), MiddleName VARCHAR(60),"
                     " Specialization VARCHAR(60), Status VARCHAR(1))"),
      // Items of the other sections (and this department's exams, section
      // "EY"), with their rate columns.
      QStringLiteral("CREATE TABLE BUILD_FILE..tbCoOtherRevenue ("
                     " OtherRevenueID VARCHAR(20) NOT NULL, OtherSectionID VARCHAR(10) NOT NULL, OtherRevenue VARCHAR(150),"
                     " RateA NUMERIC(19,4), RateB NUMERIC(19,4), RateC NUMERIC(19,4), RateD NUMERIC(19,4),"
                     " RateE NUMERIC(19,4), RateF NUMERIC(19,4), RateG NUMERIC(19,4), RateH NUMERIC(19,4),"
                     " HMORateA NUMERIC(19,4), HMORateB NUMERIC(19,4), HMORateC NUMERIC(19,4), HMORateD NUMERIC(19,4),"
                     " HMORateE NUMERIC(19,4), HMORateF NUMERIC(19,4), HMORateG NUMERIC(19,4), HMORateH NUMERIC(19,4),"
                     " HMORateI NUMERIC(19,4), HMORateJ NUMERIC(19,4), HMOICURATE NUMERIC(19,4),"
                     " Fixrate VARCHAR(1), Outpatient VARCHAR(1), Common VARCHAR(1), Status VARCHAR(1),"
                     " PRIMARY KEY (OtherSectionID, OtherRevenueID))"),
      // Exam catalogues read by the exam loader and the ultrasound look-up.
      QStringLiteral("CREATE TABLE BUILD_FILE..tbCoNucExam ("
                     " NucExamID VARCHAR(20) PRIMARY KEY, NucExam VARCHAR(150), NucSectionID VARCHAR(10),"
                     " RateA NUMERIC(19,4), RateB NUMERIC(19,4), RateC NUMERIC(19,4), RateD NUMERIC(19,4),"
                     " RateE NUMERIC(19,4), RateF NUMERIC(19,4), Status VARCHAR(1), Classification VARCHAR(1))"),
      QStringLiteral("CREATE TABLE BUILD_FILE..tbCoUltraExam (UltraExamID VARCHAR(20) PRIMARY KEY, UltraExam VARCHAR(150))"),
      // Rooms and their rate class ("A" to "F").
      QStringLiteral("CREATE TABLE BUILD_FILE..tbCoRoom (RoomID VARCHAR(20) PRIMARY KEY, RoomClassID VARCHAR(2), Description VARCHAR(60))"),

      // What the admission and visit records of the patient master search
      // describe besides the stay itself.
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN AdmittingDr VARCHAR(20)"),
      QStringLiteral("CREATE TABLE PATIENT_DATA..tbPatientHistory ("
                     " IdNum VARCHAR(20) PRIMARY KEY, AdmittingDiagnosis VARCHAR(1000), ChiefComplaint VARCHAR(1000),"
                     " FinalDiagnosis VARCHAR(1000), Procedures VARCHAR(1000))"),
      QStringLiteral("CREATE TABLE PATIENT_DATA..tbOutPatientHistory ("
                     " IdNum VARCHAR(20) PRIMARY KEY, ChiefComplaint VARCHAR(1000), HowAdmitted VARCHAR(60),"
                     " Weight VARCHAR(20), Height VARCHAR(20), BloodType VARCHAR(10))"),

      // Every search of the look-ups walks one of these: names by prefix of
      // the upper-cased text, stays by their patient and by date.
      QStringLiteral("CREATE INDEX ix_tbMaster_LastName ON PATIENT_DATA..tbMaster (UPPER(LastName){BINARY}, UPPER(FirstName){BINARY})"),
      QStringLiteral("CREATE INDEX ix_tbCashPatient_LastName ON PATIENT_DATA..tbCashPatient (UPPER(LastName){BINARY})"),
      QStringLiteral("CREATE INDEX ix_tbPatient_HospNum ON PATIENT_DATA..tbPatient (HospNum)"),
      QStringLiteral("CREATE INDEX ix_tbPatient_AdmDate ON PATIENT_DATA..tbPatient (AdmDate)"),
      QStringLiteral("CREATE INDEX ix_tbPatient_BillingDate ON PATIENT_DATA..tbPatient (BillingDate)"),
      QStringLiteral("CREATE INDEX ix_tbOutPatient_HospNum ON PATIENT_DATA..tbOutPatient (HospNum)"),
      QStringLiteral("CREATE INDEX ix_tbOutPatient_AdmDate ON PATIENT_DATA..tbOutPatient (AdmDate)"),
      QStringLiteral("CREATE INDEX ix_tbCoDoctor_LastName ON BUILD_FILE..tbCoDoctor (UPPER(LastName){BINARY})"),
      QStringLiteral("CREATE INDEX ix_tbCoOtherRevenue_Name ON BUILD_FILE..tbCoOtherRevenue (OtherSectionID, UPPER(OtherRevenue){BINARY})"),
  };
}

}  // namespace server
