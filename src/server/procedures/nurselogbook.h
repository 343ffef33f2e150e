#pragma once
// The one insert of a requested line into the nursing station's log book,
// shared by the ward item requests and the clinical screen's orders: each
// line takes its own request number from the station's counter, inside the
// caller's transaction, and starts pending.

#include "platform/sql/connection.h"
#include "platform/vb/money.h"

#include <QDateTime>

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

// Writes the line and answers its request number.
QString appendNurseLogLine(sql::Connection& c, const NurseLogLine& line);

}  // namespace server
