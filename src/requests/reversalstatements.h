#pragma once
// The statements that take back one posted line, worked out from what the
// posting wrote for it: the request row, the ward's rows it processed, the
// bill line or stock card it charged, the paid line it marked. Nothing here
// touches the database: billing::CancellationPosting runs these in its
// transaction, and the tests read them to know what a cancellation sends.

#include "components/clsdrug.h"
#include "platform/sql/record.h"
#include "platform/vb/money.h"

#include <QDateTime>
#include <QString>

namespace requests {

namespace stmt {
inline const QString VerifyCharges = QStringLiteral("Clinical_Area..spEndo_VerifyCharges");
inline const QString CashUpdate = QStringLiteral("radiology..spGlobal_CashUpdate");
inline const QString RequestOfSlip = QStringLiteral(
    "SELECT RequestStatus FROM Clinical_Area..tbEndoMaster WHERE Idnum = ? AND ItemID = ? AND Refnum = ? AND requestnum = ?");
// The request row is taken only while it is neither revoked nor resulted: of
// two workstations revoking one item, the second changes nothing and is
// refused, so the reversal is written once.
inline const QString RevokeRequest = QStringLiteral(
    "UPDATE CLINICAL_AREA..tbEndoMaster SET RequestStatus = 'R' WHERE requestnum = ? AND COALESCE(RequestStatus, '') NOT IN ('R', 'W')");
inline const QString RevokeCommunication =
    QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R' WHERE CommID = ? AND RecordStatus = 'X'");
inline const QString RevokeLogBook =
    QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = 'R' WHERE LogID = ? AND RecordStatus = 'X'");
// The patient kind the posting wrote on the request row: it wrote the same on
// the ward's rows of the line.
inline const QString KindOfRequest = QStringLiteral("SELECT PatientType FROM CLINICAL_AREA..tbEndoMaster WHERE requestnum = ?");
}  // namespace stmt

// One charged item of a slip as the cancellation list shows it.
struct ChargedItem {
  QString hospNum;          // txtHospNo
  QString idNum;            // txtAdmNo
  QString chargeSlip;       // txtCSlip
  QString code;             // column 1
  QString description;      // column 2
  double quantity = 1.0;    // column 3
  vb::Money amount;         // column 4
  QString revenueId;        // column 5: the item's own section
  QString requestNum;       // column 6
  QString nurseRequestNum;  // column 7
  QString location;         // column 8: the stock card's location ("" when the line was billed)
  QString stockRoom;        // column 9: the stock card's room
};

// Whether the stay is an admission the patient component knows.
enum class CancellationRoad { Admission, NoAdmission };

// What the whole cancellation shares.
struct ReversalHeader {
  QString sectionCode;    // SectionCode
  QString employeeCode;   // CurrentUser.EmployeeCode
  QDateTime postingDate;  // the server's clock, read once in the transaction
  QString room;           // the room the screen keeps for a stay without admission (txtRoomID)
  CancellationRoad road = CancellationRoad::Admission;
  QString postedKind;  // the request row's patient kind (stmt::KindOfRequest); empty when it has none
};

// "I" when the admission number is numeric, else "O".
QString cancellationKind(const QString& idNum);
// The kind the ward's rows of the item are found by: the one the posting
// wrote, which follows the screen and not the number (the receivable entry
// writes "I" for a visit too); cancellationKind for a request without one.
QString nurseKind(const ReversalHeader& h, const ChargedItem& item);

enum class Reversal { StockCard, Bill };
// The stock card's location says the posting issued the item from stock;
// every other charged line was billed.
Reversal reversalFor(const ChargedItem& item);

sql::Params verifyChargesArgs(const ChargedItem& item);
sql::Params requestOfSlipArgs(const ChargedItem& item);
// The "1" form: the rows the posting processed for the line, by nurseKind.
sql::Params revokeNurseCommunicationArgs(const ReversalHeader& h, const ChargedItem& item);
sql::Params revokeNurseLogBookArgs(const ReversalHeader& h, const ChargedItem& item);
// The twelve arguments of the reversing bill line: the amount negated, the
// quantity as posted; the own section's line names no section, a doctor's
// fee is charge type "P"; "OPD" on an admission, else the kept room.
sql::Params reversingBillArgs(const ReversalHeader& h, const ChargedItem& item);
// The stock card that puts the issue back: quantity and amount negated,
// marked as a reversal ("D") for the patient's kind.
Pelgrin::StockCardLine reversingStockCard(const ReversalHeader& h, const ChargedItem& item, const QString& inventoryType);
sql::Params cashUpdateArgs(const ChargedItem& item);

}  // namespace requests
