#pragma once
// The requests wards have sent to the department and it has not yet taken.
// A ward writes each requested line into its communication file and its log
// book; a request written only into the log book (as older ward programs
// did) still counts, so the list, the pending count and the lines a request
// screen loads always agree.

#include "platform/sql/connection.h"

#include <vector>

namespace server {

// The letters of RecordStatus are in server/nursestatus.h.
// The condition "the line is still pending", for a statement's WHERE. The
// partial indexes on the pending lines carry this very condition, so every
// statement that uses it reads only what is pending, however long the
// history. alias: the table's alias in the statement, or none.
QString pendingStatus(const QString& alias = QString());

struct WardRequestLine {
  QString IdNum, HospNum, PatientType, RevenueID, ItemID, Description, ItemType;
  QVariant Price, Quantity, Amount;
  QString RequestNum, RequestBy, Remarks, DoctorID, Printed, Highlight;
  QDateTime RequestDate;
  // Patient and stay, for the list.
  QString PatientName, RoomID, DoctorName;
  // The line's key in its file (CommID or LogID): the order a ward wrote a
  // request's lines in.
  qint64 LineID = 0;
};

// The two statements behind pendingWardLines, with their arguments: the
// communication file's lines, and the log book's lines of requests the
// communication file does not hold. Each reads the department's entries of
// the pending lines' indexes led by the department, and the lines without a
// department that ride with a request; other sections' waiting work is not
// read. They read the lines alone: the names shown beside them are read
// after, by the lines' keys. They leave the order to the caller: an ORDER BY on the table's key
// would tempt SQLite to read the whole history in key order rather than the
// pending lines through their index.
struct WardLinesQuery {
  QString statement;
  sql::Params params;
};
WardLinesQuery pendingCommunicationLines(const QString& department, const QString& idNum = QString(),
                                         const QString& patientType = QString());
WardLinesQuery pendingLogBookLines(const QString& department, const QString& idNum = QString(), const QString& patientType = QString());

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
// How many there are, without reading them, and the one statement that
// counts them.
qint64 pendingWardRequestCount(sql::Connection& c, const QString& department);
WardLinesQuery pendingWardRequestCountQuery(const QString& department);

}  // namespace server
