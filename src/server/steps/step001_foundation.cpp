// The ground every screen stands on: hospital settings, the department's
// counters and user log, patients and their stays, price-file heads, stock
// locations, the nursing station's log book and the checks the shared helpers
// ask, and the users who log in.
#include "server/schema.h"

namespace server {

QStringList step001Foundation() {
  return {
      // Settings of the whole hospital; the program reads the first row.
      QStringLiteral("CREATE TABLE PATIENT_DATA..tbHospitalInfo ("
                     " Company VARCHAR(100), Address1 VARCHAR(200), Title VARCHAR(100), TinNo VARCHAR(30),"
                     " ClientName VARCHAR(20), PhoneNum VARCHAR(50), ByGeneric INTEGER, scdgetipdprice INTEGER)"),
      QStringLiteral("CREATE TABLE CLINICAL_AREA..tbHospitalInfo ("
                     " IsInterNationalRate INTEGER, AllowZeroOnHand INTEGER, isAllowHMORate INTEGER,"
                     " IsAllowAssessmentRateG INTEGER, EnableEndoDLLResultEntry INTEGER,"
                     " IsAllowHMOPriceToAllPatients INTEGER, ActivatePNF INTEGER)"),

      // The department's one counter row: the next charge slip and request number.
      QStringLiteral("CREATE TABLE CLINICAL_AREA..tbEndoSlip (chargeslip INTEGER NOT NULL, requestnum INTEGER NOT NULL)"),
      QStringLiteral("CREATE TABLE CLINICAL_AREA..tbUserLogs ("
                     " LogID {IDENTITY}, Module VARCHAR(20), UserID VARCHAR(20), LogText VARCHAR(4000),"
                     " LogDate TIMESTAMP NOT NULL)"),

      // Patients, admissions ("I") and out-patient visits ("O").
      QStringLiteral("CREATE TABLE PATIENT_DATA..tbMaster ("
                     " HospNum VARCHAR(20) PRIMARY KEY, LastName VARCHAR(60), FirstName VARCHAR(60),"
                     " MiddleName VARCHAR(60), Sex VARCHAR(1), BirthDate TIMESTAMP, CivilStatus INTEGER,"
                     " HouseStreet VARCHAR(100), Barangay VARCHAR(60), Town VARCHAR(60), Province VARCHAR(60),"
                     " SeniorCitizen INTEGER)"),
      QStringLiteral("CREATE TABLE PATIENT_DATA..tbPatient ("
                     " IdNum VARCHAR(20) PRIMARY KEY, HospNum VARCHAR(20) NOT NULL, AccountNum VARCHAR(20),"
                     " AdmDate TIMESTAMP, DcrDate TIMESTAMP, BillingDate TIMESTAMP, RoomID VARCHAR(20),"
                     " AttendingDr VARCHAR(20))"),
      QStringLiteral("CREATE TABLE PATIENT_DATA..tbOutPatient ("
                     " IdNum VARCHAR(20) PRIMARY KEY, HospNum VARCHAR(20) NOT NULL, AccountNum VARCHAR(20),"
                     " AdmDate TIMESTAMP, DcrDate TIMESTAMP, BillingDate TIMESTAMP, DoctorID VARCHAR(20))"),

      // Price-file heads: revenue codes (sections) and paying companies.
      QStringLiteral("CREATE TABLE BUILD_FILE..tbCoRevenueCode ("
                     " RevenueID VARCHAR(10) PRIMARY KEY, ItemName VARCHAR(100), EndoActive VARCHAR(1),"
                     " RecordStatus VARCHAR(1), LocationID VARCHAR(10), StockcardRevenueid VARCHAR(10))"),
      QStringLiteral("CREATE TABLE BUILD_FILE..tbCoCompany ("
                     " AccountNum VARCHAR(20) PRIMARY KEY, Company VARCHAR(100), MarkupIn NUMERIC(19,4),"
                     " MarkupOut NUMERIC(19,4), InterNational VARCHAR(1), HMO VARCHAR(1))"),

      QStringLiteral("CREATE TABLE INVENTORY..tbInvLocation ("
                     " LocationID VARCHAR(10) PRIMARY KEY, LocationName VARCHAR(100), InventoryType VARCHAR(10))"),

      // The nursing station's log book: one line per item requested by a ward
      // or posted by a department. RecordStatus "R" awaits the department,
      // "X" was processed, "C" was cancelled.
      QStringLiteral("CREATE TABLE STATION..tbNurseLogBook ("
                     " LogID {IDENTITY}, HospNum VARCHAR(20), IdNum VARCHAR(20), PatientType VARCHAR(1),"
                     " RevenueID VARCHAR(10), ItemID VARCHAR(20), Description VARCHAR(200), Quantity NUMERIC(19,4),"
                     " Amount NUMERIC(19,4), RequestNum VARCHAR(20), RequestBy VARCHAR(20), RequestDate TIMESTAMP,"
                     " RecordStatus VARCHAR(1), referencenum VARCHAR(20), processby VARCHAR(20), processdate TIMESTAMP,"
                     " DepartmentID VARCHAR(10))"),
      QStringLiteral("CREATE TABLE STATION..tbNurseDeptClearance ("
                     " IdNum VARCHAR(20) NOT NULL, DepartmentID VARCHAR(10) NOT NULL, ClearDate TIMESTAMP,"
                     " ClearRemarks VARCHAR(200), ClearedBy VARCHAR(20), PRIMARY KEY (IdNum, DepartmentID))"),
      // Drugs on the hospital's formulary (PNF) list, and admissions of valid
      // PhilHealth (PHIC) members.
      QStringLiteral("CREATE TABLE STATION..tbPNFList (DrugCode VARCHAR(20) PRIMARY KEY)"),
      QStringLiteral("CREATE TABLE STATION..tbPHICPatient (IdNum VARCHAR(20) PRIMARY KEY, PHICNum VARCHAR(30))"),
      // Drugs under the hemodialysis classification check.
      QStringLiteral("CREATE TABLE HEMODIALYSIS..tbClassificationDrug (DrugCode VARCHAR(20) PRIMARY KEY)"),

      // Users of the suite's log-in. Passwords only as salted PBKDF2 hashes.
      QStringLiteral("CREATE TABLE PASSWORD..tbUsers ("
                     " UserID VARCHAR(20) PRIMARY KEY, EmployeeCode VARCHAR(20) NOT NULL, EmployeeName VARCHAR(100),"
                     " PasswordSalt VARCHAR(64), PasswordHash VARCHAR(128), PasswordIterations INTEGER,"
                     " Supervisor INTEGER NOT NULL DEFAULT 0, Active INTEGER NOT NULL DEFAULT 1, BirthDate TIMESTAMP)"),
  };
}

}  // namespace server
