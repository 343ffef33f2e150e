#pragma once
// The arguments of every statement a posting runs, worked out from the
// posting's input, its header values and one line. Nothing here touches the
// database: RequestPosting runs these in order inside its transaction, and
// the tests and the benchmark read them to know what a posting sends.

#include "requests/requestposting.h"

#include "components/clsdrug.h"
#include "platform/sql/record.h"

namespace sql {
struct SameSave;
}

namespace requests {

// Procedure and statement names of the posting.
namespace stmt {
inline const QString IncRefNum = QStringLiteral("CLINICAL_AREA..sp_Endo_IncRefNum");
inline const QString IncRequestNum = QStringLiteral("CLINICAL_AREA..sp_Endo_IncRequestNum");
inline const QString AddRequest = QStringLiteral("CLINICAL_AREA..sp_Endo_AddRequest");
inline const QString CheckNurseCommunication = QStringLiteral("CLINICAL_AREA..spGlobal_CheckNurseCommunicationFile");
inline const QString CheckNurseLogBook = QStringLiteral("CLINICAL_AREA..spGlobal_CheckNurseLogBook");
inline const QString AddNurseLogBook = QStringLiteral("CLINICAL_AREA..spGlobal_AddNurseLogBook");
inline const QString AddBill = QStringLiteral("CLINICAL_AREA..spGlobal_AddBill");
inline const QString UpdateCash = QStringLiteral("CLINICAL_AREA..spGlobal_UpdateCash");
// A ward row is settled only while it is still as the check found it (the
// checks answer pending rows only): one settled or revoked meanwhile by another
// workstation changes nothing, and the posting is refused.
inline const QString MarkCommunication = QStringLiteral(
    "UPDATE STATION..tbNurseCommunicationFile SET referencenum = ?, RecordStatus = 'X'"
    " WHERE CommID = ? AND COALESCE(RecordStatus, '') = COALESCE(?, '')");
inline const QString MarkLogBook = QStringLiteral(
    "UPDATE STATION..tbNurseLogBook SET referencenum = ?, RecordStatus = 'X', processby = ?, processdate = ?"
    " WHERE LogID = ? AND COALESCE(RecordStatus, '') = COALESCE(?, '')");
inline const QString MarkPackage =
    QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET PackageID = ? WHERE ItemID = ? AND RefNum = ? AND Idnum = ?");
}  // namespace stmt

// The department whose lines the in-patient screen bills in their own form
// and records in the nurse's log book like the department's own.
inline const QString kE3 = QStringLiteral("E3");
// A doctor's fee line.
inline const QString kDoctorFee = QStringLiteral("MD");

// What the whole posting shares, fixed before the first line.
struct PostingHeader {
  PostingInput in;
  QString sectionCode;    // SectionCode
  QString deptRevenueId;  // DeptRevenueID
  QString employeeCode;   // CurrentUser.EmployeeCode
  QString packageId;      // PackageID as the package picker left it
  QString reference;      // the slip number, or the official receipt in cash mode
  QDateTime postingDate;  // the server's clock, read once

  bool inPatient() const { return in.patientClass == QLatin1String("I"); }
  bool cash() const { return in.mode == PostingMode::Cash; }
  bool nurseCommunication() const { return in.mode == PostingMode::NurseCommunication; }
};

// One grid line as the statements use it.
struct PostingLine {
  PostedLine posted;
  QString nurseRequestNum;  // column 8 of a ward request's line, else the screen's number
  bool fromWard = false;    // loaded from a ward request: it carries its own number

  const QString& department() const { return posted.department; }
  const QString& code() const { return posted.code; }
  // A doctor's fee: "P" and flag "1"; everything else "D" and "0".
  bool doctorFee(const PostingHeader& h) const { return department() != h.sectionCode && department() == kDoctorFee; }
};

// Reads a grid row (columns by requests::col); the location is column 11
// unless the caller replaces it. Empty quantity reads 1, empty amount 0.
PostingLine readLine(const RequestGrid& grid, int row, const PostingHeader& h);

// What makes a posting the same posting (sql::SameSave): the screen's
// patient class and kind, mode, opening, header and kept values, the
// department, clerk and package, and every coded line as readLine reads
// it. A posting whose answer was lost is told saved with its numbers only
// to a posting of all of these again.
sql::SameSave samePosting(const PostingHeader& h, const RequestGrid& grid);

// "C" + counter + suffix.
QString chargeSlipNumber(qint64 counter, const QString& suffix);
// A number the way the statements write it: no grouping, no trailing zeros.
QString plainNumber(double value);
QString plainNumber(const vb::Money& value);

enum class BillForm { OwnSection, E3, OtherDepartment };
enum class Charges { Bill, StockCard, Cash };

// Whether the line gets nurse records, and of which kind.
enum class NurseRecords { None, MarkWardRequest, NewLogBookLine };
NurseRecords nurseRecordsFor(const PostingHeader& h, const PostingLine& line);
// What the line is charged through, and the bill's form when it is a bill.
Charges chargesFor(const PostingHeader& h, const PostingLine& line);
BillForm billFormFor(const PostingHeader& h, const PostingLine& line);

sql::Params addRequestArgs(const PostingHeader& h, const PostingLine& line);
sql::Params checkNurseCommunicationArgs(const PostingHeader& h, const PostingLine& line);
sql::Params checkNurseLogBookArgs(const PostingHeader& h, const PostingLine& line);
sql::Params addNurseLogBookArgs(const PostingHeader& h, const PostingLine& line);
sql::Params addBillArgs(const PostingHeader& h, const PostingLine& line);
sql::Params updateCashArgs(const PostingHeader& h, const PostingLine& line);
// The stock card of a supply taken from the line's location; inventoryType is
// GetInventoryType of that location ("C": central supply).
Pelgrin::StockCardLine stockCardLine(const PostingHeader& h, const PostingLine& line, const QString& inventoryType);
sql::Params markPackageArgs(const PostingHeader& h, const PostingLine& line);
QString auditText(const PostingHeader& h, const PostingLine& line);

}  // namespace requests
