// Procedures the main window polls and opens the day with: pending ward
// requests, discharge notices, prepaid requests, the saying of the day and the
// start-up clean-up. Each poll answers one small row; the timers call them
// every few seconds.
#include "server/procedures/department.h"
#include "server/procedures/ward_requests.h"
#include "server/nursestatus.h"
#include "server/registry.h"

#include "platform/sql/connection.h"

#include <QDate>

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

// Ward requests the department has not yet taken: as many as the list shows.
Rows checkPending(Connection& c, const Params&) {
  return {sql::makeRecord({QStringLiteral("TotalPending")}, {pendingWardRequestCount(c, kDepartment)})};
}

// One row per pending ward request, in the column order the list relies on.
Rows endoCommunication(Connection& c, const Params&) {
  static const std::shared_ptr<const QStringList> names =
      sql::recordNames({QStringLiteral("IdNum"), QStringLiteral("PatientName"), QStringLiteral("HospNum"), QStringLiteral("RoomID"),
                        QStringLiteral("Items"), QStringLiteral("RequestDate"), QStringLiteral("Remarks"), QStringLiteral("RequestBy"),
                        QStringLiteral("PatientType"), QStringLiteral("DoctorID"), QStringLiteral("RequestNum"),
                        QStringLiteral("DoctorName"), QStringLiteral("Printed"), QStringLiteral("Highlight")});
  Rows out;
  for (const WardRequest& r : pendingWardRequests(c, kDepartment)) {
    const WardRequestLine& l = r.first;
    out.push_back(sql::makeRecord(names, {l.IdNum, l.PatientName, l.HospNum, l.RoomID, r.items.join(QStringLiteral(", ")),
                                          l.RequestDate.isValid() ? QVariant(l.RequestDate) : QVariant(), l.Remarks, l.RequestBy,
                                          l.PatientType, l.DoctorID, l.RequestNum, l.DoctorName, l.Printed, r.highlight}));
  }
  return out;
}

// One row per prepaid request of the section still to be processed.
Rows prepaidCheckRequest(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT PrepaidID, HospNum, IdNum, ItemID, RequestDate FROM CLINICAL_AREA..tbPrepaidRequest"
                                " WHERE RevenueID = ? AND ") +
                     kPrepaidPending + QStringLiteral(" ORDER BY PrepaidID"),
                 {argText(a, 0)});
}

// The saying and verse of the day, taken in turn by the day's number, and the
// names of the users whose birthday is today.
Rows sayingOfTheDay(Connection& c, const Params&) {
  const QDate today = c.serverNow().date();
  const Rows sayings = c.query(QStringLiteral("SELECT Saying, Verse FROM BUILD_FILE..tbSayingOfTheDay ORDER BY SayingID"));
  QStringList names;
  for (const sql::Record& u : c.query(QStringLiteral("SELECT EmployeeName, BirthDate FROM PASSWORD..tbUsers"
                                                     " WHERE Active = 1 AND BirthDate IS NOT NULL ORDER BY EmployeeName"))) {
    const QDate born = u.dateTime(QStringLiteral("BirthDate")).date();
    if (born.isValid() && born.month() == today.month() && born.day() == today.day()) names.append(u.text(QStringLiteral("EmployeeName")));
  }
  if (sayings.empty() && names.isEmpty()) return {};
  QVariant saying, verse;
  if (!sayings.empty()) {
    const sql::Record& s = sayings.at(size_t(today.toJulianDay() % qint64(sayings.size())));
    saying = s.value(QStringLiteral("Saying"));
    verse = s.value(QStringLiteral("Verse"));
  }
  const QVariant bpipol = names.isEmpty() ? QVariant() : QVariant(names.join(QStringLiteral(", ")));
  return {sql::makeRecord({QStringLiteral("SAYING"), QStringLiteral("verse"), QStringLiteral("Bpipol")}, {saying, verse, bpipol})};
}

// Revoked requests and assessments stay: the ledger, the cancellation history
// and the period reports read them. Nothing else the department keeps is
// "revoked", so the start-up clean-up removes nothing.
Rows deleteRevokedData(Connection&, const Params&) { return {}; }

}  // namespace

void registerMainWindowProcedures(sql::ProcedureRegistry& r) {
  r.add(QStringLiteral("CLINICAL_AREA..sp_EndoCheckPending"), checkPending);
  r.add(QStringLiteral("CLINICAL_AREA..sp_EndoCommunication"), endoCommunication);
  r.add(QStringLiteral("CLINICAL_AREA..spGlobal_PrepaidCheckRequest"), prepaidCheckRequest);
  r.add(QStringLiteral("BUILD_FILE..sp_GetSayingOfTheDay"), sayingOfTheDay);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_DeleteRevokedData"), deleteRevokedData);
}

}  // namespace server
