// Ward item requests: the pharmacy and central-supply lines the department
// sends to the nursing station's log book, the patients' account flags those
// requests are refused on, dosages and generic names, and the prepaid requests'
// request forms.
#include "server/schema.h"

namespace server {

QStringList step012WardRequests() {
  return {
      // Per admission or visit: placed under cash basis (Askcashbasis 1), and
      // whether the pharmacy (OkeyPH 0: closed) and central supply may still
      // charge it.
      QStringLiteral("CREATE TABLE PATIENT_DATA..tbPatient2 ("
                     " IdNum VARCHAR(20) PRIMARY KEY, Askcashbasis INTEGER, OkeyPH INTEGER, okeycs INTEGER)"),
      // "R": the out-patient registration was revoked.
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbOutPatient ADD COLUMN OPDStatus VARCHAR(1)"),

      // Dosages (Frequency: doses a day) and the generic names items are asked by.
      QStringLiteral("CREATE TABLE BUILD_FILE..tbCoDosage ("
                     " DosageID VARCHAR(10) PRIMARY KEY, Dosage VARCHAR(60), Frequency INTEGER, Status VARCHAR(1))"),
      QStringLiteral("CREATE INDEX ix_tbCoDosage_Name ON BUILD_FILE..tbCoDosage (UPPER(Dosage){BINARY})"),
      QStringLiteral("CREATE TABLE INVENTORY..tbInvGeneric ("
                     " GenericID VARCHAR(20) PRIMARY KEY, GenericName VARCHAR(200), ClassificationName VARCHAR(100))"),

      // A ward item line keeps the department that asked (RequestDeptID)
      // apart from the one asked (RevenueID), with its dosage, remarks,
      // requesting doctor and whether it was asked by generic name.
      QStringLiteral("ALTER TABLE STATION..tbNurseLogBook ADD COLUMN RequestDeptID VARCHAR(10)"),
      QStringLiteral("ALTER TABLE STATION..tbNurseLogBook ADD COLUMN DosageID VARCHAR(10)"),
      QStringLiteral("ALTER TABLE STATION..tbNurseLogBook ADD COLUMN Remarks VARCHAR(500)"),
      QStringLiteral("ALTER TABLE STATION..tbNurseLogBook ADD COLUMN DoctorID VARCHAR(20)"),
      QStringLiteral("ALTER TABLE STATION..tbNurseLogBook ADD COLUMN ByGeneric VARCHAR(1)"),
      QStringLiteral("CREATE INDEX ix_tbNurseLogBook_Asked ON STATION..tbNurseLogBook (RequestDeptID, RevenueID, IdNum)"),
      QStringLiteral("CREATE INDEX ix_tbNurseLogBook_Hosp ON STATION..tbNurseLogBook (HospNum)"),
      QStringLiteral("CREATE INDEX ix_tbNurseLogBook_Request ON STATION..tbNurseLogBook (IdNum, RequestNum)"),
      // The nursing station's own request numbers, one per ward item line.
      QStringLiteral("CREATE TABLE STATION..tbNurseRequestCounter (requestnum INTEGER NOT NULL)"),
      QStringLiteral("INSERT INTO STATION..tbNurseRequestCounter (requestnum) VALUES (1)"),

      // A prepaid request belongs to a receipt (RefNum) and a requesting
      // doctor; PrintDate marks its request form printed.
      QStringLiteral("ALTER TABLE CLINICAL_AREA..tbPrepaidRequest ADD COLUMN RefNum VARCHAR(20)"),
      QStringLiteral("ALTER TABLE CLINICAL_AREA..tbPrepaidRequest ADD COLUMN DoctorID VARCHAR(20)"),
      QStringLiteral("ALTER TABLE CLINICAL_AREA..tbPrepaidRequest ADD COLUMN Quantity NUMERIC(19,4)"),
      QStringLiteral("ALTER TABLE CLINICAL_AREA..tbPrepaidRequest ADD COLUMN Amount NUMERIC(19,4)"),
      QStringLiteral("ALTER TABLE CLINICAL_AREA..tbPrepaidRequest ADD COLUMN PrintDate TIMESTAMP"),
      QStringLiteral("CREATE INDEX ix_tbPrepaidRequest_Ref ON CLINICAL_AREA..tbPrepaidRequest (RefNum, RevenueID)"),
  };
}

}  // namespace server
