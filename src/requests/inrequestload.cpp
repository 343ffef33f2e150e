/*
 * Fills the header of a request session from an admission, an out-patient visit or a walk-in
 * record, chosen by a one-letter patient kind. Each loader returns before writing anything when
 * its patient is not found, so the session then keeps its earlier header values and headerFound is
 * what tells the two cases apart. The room class and the nurse's lines are fetched by separate
 * calls.
 */
#include "requests/inrequestload.h"

#include "components/clspatientsearch.h"
#include "core/appstate.h"
#include "platform/sql/connection.h"
#include "platform/sql/record.h"
#include "platform/vb/runtime.h"

namespace requests {

bool InRequestLoad::loadHeader(const QString& patientType, const QString& patIdNum, RequestSession& session, const QDate& today) {
  bool found = false;
  // Any other kind runs no query and counts as not found.
  if (patientType == QLatin1String("I"))
    found = loadAdmission(patIdNum, session);
  else if (patientType == QLatin1String("O"))
    found = loadVisit(patIdNum, session);
  else if (patientType == QLatin1String("W"))
    found = loadWalkIn(patIdNum, session, today);
  session.headerFound = found;
  return found;
}

bool InRequestLoad::loadAdmission(const QString& patIdNum, RequestSession& session) {
  Quindar::clsAdmission admission(&m_app.db());
  if (!admission.Open(patIdNum)) return false;
  RequestHeader& h = session.header;
  h.LastName = admission.Patient.LastName;
  h.FirstName = admission.Patient.FirstName;
  h.MiddleName = admission.Patient.MiddleName;
  h.Age = QString::number(admission.Age);
  h.BirthDate = dateBoxText(admission.Patient.BirthDate);
  h.Sex = admission.Patient.Sex;
  h.HospNum = admission.HospitalNumber;
  h.IdNum = patIdNum;
  h.AdmDate = dateBoxText(admission.AdmissionDate);
  h.Room = admission.Room.RoomID;
  // The attending doctor is the requesting one until the user picks another.
  session.requestingDoctorId = admission.AttendingDoctor1.DoctorID;
  h.DoctorID = session.requestingDoctorId;
  h.Doctor = admission.AttendingDoctor1.CompleteName;
  // With neither account nor company the joined text is exactly " - ", which the Company line
  // below tests for to show "Personal". The session keeps the bare " - ", and an account "1001"
  // without a company stays "1001 - ".
  session.accountNum = admission.Account.AccountNumber + QStringLiteral(" - ") + admission.Account.Company;
  // Only an admission sets this; the other two loaders leave the field as it came in.
  session.admissionRoomClass = admission.Room.RoomClassID;
  h.Company = session.accountNum == QLatin1String(" - ") ? QStringLiteral("Personal") : session.accountNum;
  return true;
}

bool InRequestLoad::loadVisit(const QString& patIdNum, RequestSession& session) {
  sql::Connection& db = m_app.db();
  const sql::Rows rows = db.call(QStringLiteral("CLINICAL_AREA..spNuclearsearchoutpatient"), {patIdNum});
  if (rows.empty()) return false;
  const sql::Record& r = rows.front();
  RequestHeader& h = session.header;
  h.IdNum = patIdNum;
  h.HospNum = r.text(QStringLiteral("HospNum"));
  h.AdmDate = dateBoxText(r.dateTime(QStringLiteral("AdmDate")));
  session.requestingDoctorId = r.text(QStringLiteral("doctorid1"));
  session.accountNum = r.text(QStringLiteral("AccountNum"));
  h.DoctorID = session.requestingDoctorId;
  // The account number is shown as it is, without the "Personal" an admission puts in place of an
  // empty account.
  h.Company = session.accountNum;
  loadVisitPerson(db, patIdNum, h);
  return true;
}

bool InRequestLoad::loadWalkIn(const QString& patIdNum, RequestSession& session, const QDate& today) {
  const sql::Rows rows = m_app.db().call(QStringLiteral("CLINICAL_AREA..spNuclearsearchcashpatient"), {patIdNum});
  if (rows.empty()) return false;
  const sql::Record& r = rows.front();
  // No doctor or account is set for a walk-in, so those session fields keep whatever they held
  // before the call.
  RequestHeader& h = session.header;
  h.IdNum = patIdNum;
  h.HospNum = r.text(QStringLiteral("HospNum"));
  // The caller's date stands in for an admission date, which is not read from the walk-in row.
  h.AdmDate = vb::FormatDate(today, QStringLiteral("mm/dd/yyyy"));
  h.LastName = r.text(QStringLiteral("LastName"));
  h.FirstName = r.text(QStringLiteral("FirstName"));
  h.MiddleName = r.text(QStringLiteral("MiddleName"));
  h.Age = sql::fieldText(r, QStringLiteral("Age"));
  h.Sex = r.text(QStringLiteral("Sex"));
  h.BirthDate = dateBoxText(r.dateTime(QStringLiteral("BirthDate")));
  h.Room = QStringLiteral("OPD");
  return true;
}

QString InRequestLoad::roomClass(const QString& room) {
  const auto r = m_app.db().first(QStringLiteral("SELECT RoomClassID FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?"), {room});
  // The fallback covers a room that is not in the table; a room listed with an empty class returns
  // that empty text.
  return r ? r->text(QStringLiteral("RoomClassID")) : QStringLiteral("OPD");
}

int InRequestLoad::loadNurseLines(const QString& patIdNum, RequestGrid& grid, RequestSession& session) {
  // The namespace has to be spelled out, because inside this class the plain name finds the member
  // function first.
  const int n = requests::loadNurseLines(m_app.db(), QStringLiteral("CLINICAL_AREA..sp_Endo_commsearchexam"), patIdNum, grid,
                                         session.nurseRequestNum);
  // With no lines the flag is left alone rather than cleared, so an earlier reason to ask on exit
  // survives.
  if (n > 0) session.askOnExit = true;
  return n;
}

}  // namespace requests
