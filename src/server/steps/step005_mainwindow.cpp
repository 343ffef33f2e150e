// What the main window polls and what the department's period reports read:
// the department's requests, the cash assessments, stock on hand, discharge
// notices, prepaid requests and the sayings of the day.
// Tables that other areas share are created only when no earlier step made
// them; the exams are BUILD_FILE..tbCoOtherRevenue of the look-ups.
#include "server/schema.h"

namespace server {

QStringList step005MainWindow() {
  return {
      // One row per requested item, written by sp_Endo_AddRequest. RequestStatus:
      // "W" a result is saved, "R" revoked, "X" its result was cancelled, else
      // pending. CashBasis 1: paid at the cashier before the service (RefNum then
      // holds the official receipt number instead of a charge slip).
      QStringLiteral("CREATE TABLE IF NOT EXISTS CLINICAL_AREA..tbEndoMaster ("
                     " RequestNum VARCHAR(20) PRIMARY KEY, RevenueID VARCHAR(10), HospNum VARCHAR(20), IdNum VARCHAR(20),"
                     " ItemID VARCHAR(20), Amount NUMERIC(19,4), Quantity NUMERIC(19,4), DoctorID VARCHAR(20),"
                     " PatientType VARCHAR(1), RefNum VARCHAR(20), UserID VARCHAR(20), NurseRequestNum VARCHAR(20),"
                     " DoctorLineFlag VARCHAR(1), Department VARCHAR(10), RequestDate TIMESTAMP NOT NULL,"
                     " CashBasis INTEGER NOT NULL DEFAULT 0, RequestStatus VARCHAR(1), Printed VARCHAR(1))"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS ixEndoMasterDate ON CLINICAL_AREA..tbEndoMaster (RequestDate)"),

      // Lines of cash assessments. RecordStatus "1" paid, "R" or "X" revoked,
      // anything else pending payment.
      QStringLiteral("CREATE TABLE IF NOT EXISTS BILLING..tbCashAssessment ("
                     " AssessID {IDENTITY}, HospNum VARCHAR(20), IDNum VARCHAR(20), PatientName VARCHAR(200),"
                     " AssessDate TIMESTAMP NOT NULL, RequestNum VARCHAR(20), Code VARCHAR(20), Amount NUMERIC(19,4),"
                     " UserID VARCHAR(20), RefNum VARCHAR(20), RevenueId VARCHAR(10), SectionID VARCHAR(10),"
                     " RequestDoctorID VARCHAR(20), Quantity NUMERIC(19,4), RequestDoctor VARCHAR(200),"
                     " RecordStatus VARCHAR(1), ORNumber VARCHAR(20), PaidDate TIMESTAMP)"),

      // Stock on hand per item and location, and the items' names.
      QStringLiteral("CREATE TABLE IF NOT EXISTS INVENTORY..tbInvMaster (ItemID VARCHAR(20) PRIMARY KEY, ItemName VARCHAR(200))"),
      QStringLiteral("CREATE TABLE IF NOT EXISTS INVENTORY..tbinvent ("
                     " ItemID VARCHAR(20) NOT NULL, LocationID VARCHAR(10) NOT NULL, OnHand NUMERIC(19,4),"
                     " PRIMARY KEY (ItemID, LocationID))"),

      // Discharge notices the wards send; a department answers one by clearing
      // the admission (STATION..tbNurseDeptClearance).
      QStringLiteral("CREATE TABLE IF NOT EXISTS STATION..tbDischargeNotice ("
                     " NoticeID {IDENTITY}, IDNum VARCHAR(20) NOT NULL, DischargeNurse VARCHAR(100), NoticeDate TIMESTAMP)"),

      // Requests paid in advance that the department has still to process.
      QStringLiteral("CREATE TABLE IF NOT EXISTS CLINICAL_AREA..tbPrepaidRequest ("
                     " PrepaidID {IDENTITY}, RevenueID VARCHAR(10) NOT NULL, HospNum VARCHAR(20), IdNum VARCHAR(20),"
                     " ItemID VARCHAR(20), RequestDate TIMESTAMP, Processed INTEGER NOT NULL DEFAULT 0)"),

      // The sayings and verses the main window shows, one per day in turn.
      QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE..tbSayingOfTheDay ("
                     " SayingID {IDENTITY}, Saying VARCHAR(500), Verse VARCHAR(500))"),
  };
}

}  // namespace server
