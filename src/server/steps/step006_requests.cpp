// Request entry and posting: the ward requests the department receives, the
// packages the wards offer, the bill lines and stock cards a posting writes,
// the charge-slip print buffer and the department's markups.
#include "server/schema.h"

namespace server {

QStringList step006Requests() {
  return {
      // Requests the wards send to a department, one row per requested line.
      // DepartmentID is the department asked (the line's own RevenueID when
      // empty). RecordStatus "R" pending, "X" taken (referencenum holds the
      // charge slip), "C" revoked. Printed "P" once the request form was
      // printed; Highlight "Y" for a STAT request.
      QStringLiteral("CREATE TABLE STATION..tbNurseCommunicationFile ("
                     " CommID {IDENTITY}, IdNum VARCHAR(20) NOT NULL, HospNum VARCHAR(20), PatientType VARCHAR(1),"
                     " DepartmentID VARCHAR(10), RevenueID VARCHAR(10), ItemID VARCHAR(20), Description VARCHAR(200),"
                     " ItemType VARCHAR(10), Price NUMERIC(19,4), Quantity NUMERIC(19,4), Amount NUMERIC(19,4),"
                     " RequestNum VARCHAR(20), RequestBy VARCHAR(100), RequestDate TIMESTAMP, Remarks VARCHAR(500),"
                     " DoctorID VARCHAR(20), RecordStatus VARCHAR(1), referencenum VARCHAR(20), Printed VARCHAR(1),"
                     " Highlight VARCHAR(1))"),
      QStringLiteral("CREATE INDEX ix_tbNurseCommunicationFile_Pending ON STATION..tbNurseCommunicationFile (RecordStatus, IdNum)"),
      QStringLiteral("CREATE INDEX ix_tbNurseLogBook_Pending ON STATION..tbNurseLogBook (IdNum, ItemID, RecordStatus)"),

      // Packages the nursing station offers (ModuleID: the module a package is
      // offered to) and their items. Item Status "1" used, "2" left out.
      QStringLiteral("CREATE TABLE STATION..tbPackage ("
                     " PackageCode VARCHAR(20) PRIMARY KEY, Description VARCHAR(200), Gross NUMERIC(19,4), ModuleID INTEGER,"
                     " Status VARCHAR(1))"),
      QStringLiteral("CREATE TABLE STATION..tbPackageItems ("
                     " PackageItemID {IDENTITY}, PackageCode VARCHAR(20) NOT NULL, ItemID VARCHAR(20) NOT NULL,"
                     " RevenueID VARCHAR(10), Description VARCHAR(200), Quantity NUMERIC(19,4), Amount NUMERIC(19,4),"
                     " LocationID VARCHAR(10), Status VARCHAR(1))"),
      QStringLiteral("CREATE INDEX ix_tbPackageItems_Package ON STATION..tbPackageItems (PackageCode)"),

      // The patient's bill: one line per charge posted by a department.
      QStringLiteral("CREATE TABLE BILLING..tbBillDetail ("
                     " BillID {IDENTITY}, PatientType VARCHAR(1), IdNum VARCHAR(20) NOT NULL, TransDate TIMESTAMP NOT NULL,"
                     " RefNum VARCHAR(20), ItemID VARCHAR(20), Amount NUMERIC(19,4), RevenueID VARCHAR(10), UserID VARCHAR(20),"
                     " Quantity NUMERIC(19,4), RequestingSection VARCHAR(10), ChargeType VARCHAR(1), RoomID VARCHAR(20),"
                     " DoctorID VARCHAR(20), DoctorName VARCHAR(200), Markup NUMERIC(19,4), PackageID VARCHAR(20))"),
      QStringLiteral("CREATE INDEX ix_tbBillDetail_IdNum ON BILLING..tbBillDetail (IdNum, RefNum)"),

      // Stock movements: an issue to a patient lowers tbinvent.OnHand.
      QStringLiteral("CREATE TABLE INVENTORY..tbInvStockCard ("
                     " StockCardID {IDENTITY}, ItemID VARCHAR(20) NOT NULL, RefNum VARCHAR(20), Idnum VARCHAR(20),"
                     " HospNum VARCHAR(20), TransDate TIMESTAMP NOT NULL, Quantity NUMERIC(19,4), Amount NUMERIC(19,4),"
                     " UserID VARCHAR(20), LocationID VARCHAR(10), Room VARCHAR(20), InventoryType VARCHAR(10),"
                     " RevenueID VARCHAR(10), ChargeType VARCHAR(1), PackageID VARCHAR(20))"),
      QStringLiteral("CREATE INDEX ix_tbInvStockCard_Ref ON INVENTORY..tbInvStockCard (ItemID, RefNum, Idnum)"),
      QStringLiteral("ALTER TABLE INVENTORY..tbInvMaster ADD COLUMN SellingPriceIn NUMERIC(19,4)"),
      QStringLiteral("ALTER TABLE INVENTORY..tbInvMaster ADD COLUMN SellingPriceOut NUMERIC(19,4)"),
      QStringLiteral("ALTER TABLE INVENTORY..tbInvMaster ADD COLUMN GenericName VARCHAR(200)"),
      QStringLiteral("ALTER TABLE INVENTORY..tbInvMaster ADD COLUMN Status VARCHAR(1)"),

      // Paid assessment lines a department has charged (posted as a request).
      QStringLiteral("ALTER TABLE BILLING..tbCashAssessment ADD COLUMN Charged INTEGER NOT NULL DEFAULT 0"),
      QStringLiteral("ALTER TABLE BILLING..tbCashAssessment ADD COLUMN ChargedDate TIMESTAMP"),
      QStringLiteral("CREATE INDEX ix_tbCashAssessment_OR ON BILLING..tbCashAssessment (ORNumber, Code)"),

      // The charge-slip print buffer. Each workstation keeps its own rows under
      // its SlipKey, so two prints at the same moment never mix; LineID keeps
      // the order the lines were written in.
      QStringLiteral("CREATE TABLE CLINICAL_AREA..tbEndoChargeSlip ("
                     " LineID {IDENTITY}, SlipKey VARCHAR(64) NOT NULL, ItemID VARCHAR(20), Description VARCHAR(200),"
                     " Quantity NUMERIC(19,4), Price NUMERIC(19,4), Amount NUMERIC(19,4), UserID VARCHAR(20),"
                     " RevenueID VARCHAR(10))"),
      QStringLiteral("CREATE INDEX ix_tbEndoChargeSlip_Key ON CLINICAL_AREA..tbEndoChargeSlip (SlipKey)"),

      // Markups the request screens offer: a percentage ("*") or an amount
      // added ("+"); Status "A" offered, "I" not. Readers select every column
      // and rely on this order.
      QStringLiteral("CREATE TABLE CLINICAL_AREA..tbEndoMarkupsettings ("
                     " MarkupID INTEGER PRIMARY KEY, Markup NUMERIC(19,4), Description VARCHAR(100), Status VARCHAR(1),"
                     " Operation VARCHAR(1))"),

      // The department's requests by patient and day (daily-charges check).
      QStringLiteral("CREATE INDEX ix_tbEndoMaster_Hosp ON CLINICAL_AREA..tbEndoMaster (HospNum, ItemID, RequestDate)"),
  };
}

}  // namespace server
