// Billing follow-up: the discharge notice as both sides keep it (the ward's
// order and the department's list read one row per admission), the printed
// mark of a paid receipt's request form, and the indexes the reprint, the
// request transactions, the slip check and the ledger read by.
#include "server/schema.h"

namespace server {

QStringList step021BillingFollowUp() {
  return {
      // The ward's discharge order of one admission. RecordStatus: "S" saved on
      // the ward and not sent, "F" sent to Billing, "P" taken by Billing, "R"
      // revoked by Billing (who, why, when), blank or other letters: sent.
      // SenderID is the nurse who validated the order; DischargeNurse her name.
      QStringLiteral("ALTER TABLE STATION..tbDischargeNotice ADD COLUMN RecordStatus VARCHAR(1)"),
      QStringLiteral("ALTER TABLE STATION..tbDischargeNotice ADD COLUMN BillUpTo TIMESTAMP"),
      QStringLiteral("ALTER TABLE STATION..tbDischargeNotice ADD COLUMN OperationDate TIMESTAMP"),
      QStringLiteral("ALTER TABLE STATION..tbDischargeNotice ADD COLUMN Procedures VARCHAR(1000)"),
      QStringLiteral("ALTER TABLE STATION..tbDischargeNotice ADD COLUMN OrderedDate TIMESTAMP"),
      QStringLiteral("ALTER TABLE STATION..tbDischargeNotice ADD COLUMN MedicalFees VARCHAR(4000)"),
      QStringLiteral("ALTER TABLE STATION..tbDischargeNotice ADD COLUMN Remarks VARCHAR(1000)"),
      QStringLiteral("ALTER TABLE STATION..tbDischargeNotice ADD COLUMN FinalDiagnosis VARCHAR(1000)"),
      QStringLiteral("ALTER TABLE STATION..tbDischargeNotice ADD COLUMN SenderID VARCHAR(20)"),
      QStringLiteral("ALTER TABLE STATION..tbDischargeNotice ADD COLUMN PatientName VARCHAR(200)"),
      QStringLiteral("ALTER TABLE STATION..tbDischargeNotice ADD COLUMN PatientType VARCHAR(1)"),
      QStringLiteral("ALTER TABLE STATION..tbDischargeNotice ADD COLUMN RevokedBy VARCHAR(20)"),
      QStringLiteral("ALTER TABLE STATION..tbDischargeNotice ADD COLUMN RevokeReason VARCHAR(500)"),
      QStringLiteral("ALTER TABLE STATION..tbDischargeNotice ADD COLUMN RevokedDate TIMESTAMP"),
      // One notice per admission: a second send updates it, never adds one.
      QStringLiteral("CREATE UNIQUE INDEX ux_tbDischargeNotice_IDNum ON STATION..tbDischargeNotice (IDNum)"),

      // "Y" once a receipt's request form was printed.
      QStringLiteral("ALTER TABLE BILLING..tbCashAssessment ADD COLUMN Printed VARCHAR(1)"),

      // A slip's lines (reprint, request form, printed mark, slip check) and
      // a stay's stock cards (reprint list, ledger); a stay's requests are
      // found through the index on their stay and slip.
      QStringLiteral("CREATE INDEX ix_tbEndoMaster_RefNum ON CLINICAL_AREA..tbEndoMaster (RefNum)"),
      QStringLiteral("CREATE INDEX ix_tbInvStockCard_Idnum ON INVENTORY..tbInvStockCard (Idnum)"),
  };
}

}  // namespace server
