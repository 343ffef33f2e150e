#pragma once
// The requests wards have sent to the department and it has not yet taken.
// A ward writes each requested line into its communication file and its log
// book; a request written only into the log book (as older ward programs
// did) still counts, so the list, the pending count and the lines a request
// screen loads always agree.

#include "platform/sql/connection.h"

#include <vector>

namespace server {

// The one test of a ward row still waiting for the department.
inline const QString kWardRowPending = QStringLiteral("RecordStatus = 'R'");

struct WardRequestLine {
  QString IdNum, HospNum, PatientType, RevenueID, ItemID, Description, ItemType;
  QVariant Price, Quantity, Amount;
  QString RequestNum, RequestBy, Remarks, DoctorID, Printed, Highlight;
  QDateTime RequestDate;
  // Patient and stay, for the list.
  QString PatientName, RoomID, DoctorName;
};

// Pending lines for the department, ordered by request date, patient and
// request. An empty idNum takes every patient; an empty patientType every kind.
std::vector<WardRequestLine> pendingWardLines(sql::Connection& c, const QString& department, const QString& idNum = QString(),
                                              const QString& patientType = QString());

// One pending request: its first line's data, the descriptions of all its
// lines, and STAT ("Y") when any line is.
struct WardRequest {
  WardRequestLine first;
  QStringList items;
  QString highlight;
};

// The pending requests (IdNum and RequestNum) in the order of their first line.
std::vector<WardRequest> pendingWardRequests(sql::Connection& c, const QString& department);

}  // namespace server
