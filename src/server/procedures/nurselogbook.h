#pragma once
// The one insert of a requested line into the nursing station's log book,
// shared by the ward item requests and the clinical screen's orders: each
// line holds its stay, takes its own request number from the station's
// counter, inside the caller's transaction, and starts pending.

#include "platform/sql/connection.h"
#include "platform/vb/money.h"
#include "server/procedures/ward_requests.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace server {

struct NurseLogLine {
  QString hospNum, idNum, patientType, itemId;
  vb::Money amount, quantity;
  QString dosageId;
  QDateTime requested;
  QString revenueId;  // the department asked
  QVariant doctorId;
  QString requestBy;
  QVariant remarks, description;
  QString requestDeptId;  // the department asking
  QString byGeneric;
  // What an order from the clinical screen keeps besides.
  QString statFlag, sectionId, transplantId, dialysisId, hemoPatientType;
};

// Holds the stay's own row (an admission's for a number of digits, a visit's
// for one ending in "B") until the caller's transaction ends: another
// workstation holding the same stay waits here, then reads what this one
// wrote. So a discharge order that holds the stay before it looks for pending
// lines sees every line being saved, by whatever road. A stay is held once
// per transaction; holding it again costs nothing. Refused (SqlError) when no
// such stay is on file, since nothing would then be held.
void holdStay(sql::Save& s, const QString& idNum);

// Holds the line's stay, writes the line and answers its request number.
QString appendNurseLogLine(sql::Save& s, const NurseLogLine& line);

// An item asked of a department: a log-book line's ItemID and RevenueID.
struct AskedItem {
  QString itemId, revenueId;
};

// For each item, its newest line still pending for the stay at the
// department it is asked of (ItemID, RevenueID, RequestDate), or nothing;
// every item tested in one statement, which reads only the waiting lines of
// the items asked, through their index (ix_tbNurseLogBook_PendingItems),
// however long the stay. The one
// pending test: a pick asks it of one exam (STATION..Nurse_CheckExamStatus),
// a save of all its items under its hold on the stay (core::StaySaveGuard).
std::vector<std::optional<sql::Record>> pendingLines(sql::Connection& c, const QString& idNum, const std::vector<AskedItem>& items);
// That statement, with its arguments, for items asked (at least one).
WardLinesQuery pendingLinesQuery(const sql::Dialect& dialect, const QString& idNum, const std::vector<AskedItem>& items);

}  // namespace server
