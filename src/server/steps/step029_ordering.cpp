// Ordering exams on the nurse's clinical screen: the laboratory and x-ray
// exam masters and what the ultrasound master lacks to be listed and priced,
// the other departments' exam masters the pick lists read, the laboratory
// specimens, admission packages, the stay's transplant, dialysis, package
// and VIP marks and one charge flag per department, the rooms' stations and the station's room transfers,
// the hemodialysis master's patient types, the user's STAT-request rows,
// and what a log-book line keeps of an order (its STAT choice, the stay's
// transplant and dialysis state, the hemodialysis patient type, its result).
#include "server/schema.h"

namespace server {

namespace {

const QString kRates = QStringLiteral(
    " RateA NUMERIC(19,4), RateB NUMERIC(19,4), RateC NUMERIC(19,4), RateD NUMERIC(19,4),"
    " RateE NUMERIC(19,4), RateF NUMERIC(19,4), RateG NUMERIC(19,4), RateH NUMERIC(19,4)");

}  // namespace

QStringList step029Ordering() {
  QStringList s{
      // Stat: "Y" always STAT, "N" always routine, else by the time of day.
      QStringLiteral("CREATE TABLE BUILD_FILE..tbCoLabExam ("
                     " LabExamID VARCHAR(20) PRIMARY KEY, LabExam VARCHAR(150), SectionCode VARCHAR(10),") +
          kRates + QStringLiteral(", Status VARCHAR(1), Common VARCHAR(1), Stat VARCHAR(1))"),
      QStringLiteral("CREATE TABLE BUILD_FILE..tbCoXrayExam (XrayExamID VARCHAR(20) PRIMARY KEY, XrayExam VARCHAR(150),") + kRates +
          QStringLiteral(", Status VARCHAR(1), Common VARCHAR(1))"),
  };
  for (const char* rate : {"RateA", "RateB", "RateC", "RateD", "RateE", "RateF", "RateG", "RateH"})
    s << QStringLiteral("ALTER TABLE BUILD_FILE..tbCoUltraExam ADD COLUMN %1 NUMERIC(19,4)").arg(QLatin1String(rate));
  s << QStringLiteral("ALTER TABLE BUILD_FILE..tbCoUltraExam ADD COLUMN Status VARCHAR(1)")
    << QStringLiteral("ALTER TABLE BUILD_FILE..tbCoUltraExam ADD COLUMN Common VARCHAR(1)");
  // The other departments' exams, listed by the clinical screen's pick lists.
  for (const char* t : {"PT", "CT", "RTS", "Audio", "HS"})
    s << QStringLiteral("CREATE TABLE BUILD_FILE..tbCo%1Exam (%1ExamID VARCHAR(20) PRIMARY KEY, %1Exam VARCHAR(150),")
                 .arg(QLatin1String(t)) +
             kRates + QStringLiteral(", Status VARCHAR(1))");
  s << QStringLiteral("ALTER TABLE BUILD_FILE..tbCoNucExam ADD COLUMN RateG NUMERIC(19,4)")
    << QStringLiteral("ALTER TABLE BUILD_FILE..tbCoNucExam ADD COLUMN RateH NUMERIC(19,4)")
    // The others list: one line per department or section a ward may ask.
    << QStringLiteral("CREATE TABLE STATION..tbNurseOtherExams (RevenueID VARCHAR(10) PRIMARY KEY, ItemName VARCHAR(100))")
    // The specimens a laboratory exam can be taken from.
    << QStringLiteral(
           "CREATE TABLE STATION..tbNurseLabSpecimen ("
           " LabExamID VARCHAR(20) NOT NULL, SpecimenCode VARCHAR(10) NOT NULL, Description VARCHAR(100),"
           " PRIMARY KEY (LabExamID, SpecimenCode))")
    << QStringLiteral("CREATE TABLE BUILD_FILE..tbCoAdmPackage (PackageID VARCHAR(10) PRIMARY KEY, Package VARCHAR(100))")
    // The stay's marks; a charge flag on file before this step allows the charges.
    << QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatient2 ADD COLUMN TransplantID VARCHAR(1)")
    << QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatient2 ADD COLUMN DialysisID VARCHAR(1)")
    << QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatient2 ADD COLUMN PackageID VARCHAR(10)")
    << QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatient2 ADD COLUMN VIP INTEGER");
  for (const char* flag :
       {"Okeylab", "Okeyxray", "Okeyultra", "OkeyPT", "OkeyCT", "OkeyRTS", "OkeyAU", "OkeyNU", "OkeyHS", "okeymri", "OKEYWC"})
    s << QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatient2 ADD COLUMN %1 INTEGER DEFAULT 1").arg(QLatin1String(flag));
  s << QStringLiteral("ALTER TABLE BUILD_FILE..tbCoRoom ADD COLUMN StationID VARCHAR(10)")
    // A move the nursing station has made and the admission record has not
    // followed yet.
    << QStringLiteral(
           "CREATE TABLE STATION..tbNurseRoomTransfer (IdNum VARCHAR(20) PRIMARY KEY, RoomID VARCHAR(20), TransferDate TIMESTAMP)")
    << QStringLiteral(
           "CREATE TABLE HEMODIALYSIS..tbHemoMaster (IDNum VARCHAR(20) PRIMARY KEY, HospNum VARCHAR(20), PatientType VARCHAR(10))")
    << QStringLiteral(
           "CREATE TABLE STATION..tbNurse_StatRequest ("
           " StatID {IDENTITY}, UserID VARCHAR(20), IdNum VARCHAR(20), ItemID VARCHAR(20), RevenueID VARCHAR(10),"
           " RequestDate TIMESTAMP)")
    << QStringLiteral("CREATE INDEX ix_tbNurse_StatRequest_User ON STATION..tbNurse_StatRequest (UserID)")
    << QStringLiteral("ALTER TABLE STATION..tbNurseLogBook ADD COLUMN StatFlag VARCHAR(1)")
    << QStringLiteral("ALTER TABLE STATION..tbNurseLogBook ADD COLUMN SectionID VARCHAR(10)")
    << QStringLiteral("ALTER TABLE STATION..tbNurseLogBook ADD COLUMN TransplantID VARCHAR(1)")
    << QStringLiteral("ALTER TABLE STATION..tbNurseLogBook ADD COLUMN DialysisID VARCHAR(1)")
    << QStringLiteral("ALTER TABLE STATION..tbNurseLogBook ADD COLUMN HemoPatientType VARCHAR(10)")
    << QStringLiteral("ALTER TABLE STATION..tbNurseLogBook ADD COLUMN ResultDate TIMESTAMP")
    << QStringLiteral("ALTER TABLE STATION..tbNurseLogBook ADD COLUMN ResultBy VARCHAR(20)")
    // A stay's lines by status: the tracking lists read one stay's processed
    // and resulted lines.
    << QStringLiteral("CREATE INDEX ix_tbNurseLogBook_StayStatus ON STATION..tbNurseLogBook (IdNum, RecordStatus, LogID)");
  return s;
}

}  // namespace server
