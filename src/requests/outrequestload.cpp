/*
 * Fills a request session when the out-patient screen opens. loadHeader comes first, since
 * loadSeniorCitizen reads the hospital number it leaves in the session. The nurse's lines go into
 * the grid separately and pass their request number back through the session.
 */
#include "requests/outrequestload.h"

#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "platform/sql/connection.h"
#include "server/doctornames.h"

namespace requests {

bool OutRequestLoad::loadHeader(const QString& idNumber, RequestSession& session) {
  sql::Connection& db = m_app.db();
  const sql::Rows rows = db.call(QStringLiteral("CLINICAL_AREA..sp_Endo_searchoutpatient"), {idNumber});
  if (rows.empty()) return false;
  const sql::Record& r = rows.front();
  RequestHeader& h = session.header;
  session.headerFound = true;
  h.IdNum = idNumber;
  h.HospNum = r.text(QStringLiteral("HospNum"));
  h.AdmDate = dateBoxText(r.dateTime(QStringLiteral("AdmDate")));

  // The visit's own doctor code is stored first, so it stays in place when the doctors' file has
  // no match or no code search is available.
  session.requestingDoctorId = r.text(QStringLiteral("doctorid1"));
  h.DoctorID = session.requestingDoctorId;
  if (!h.DoctorID.isEmpty() && m_app.CodeSearch) {
    Tamsul::clsCodeSearch& search = *m_app.CodeSearch;
    search.SearchMode = true;
    if (search.SearchListing(h.DoctorID, Tamsul::clsCodeSearch::kDoctors)) {
      const Tamsul::clsDoctorRecord& d = search.DoctorRecord();
      h.Doctor = server::doctorShortName(d.FirstName, d.LastName);
      h.DoctorID = d.ResultCode;
      // Header and session must both take the code found, or the two would name different doctors.
      session.requestingDoctorId = d.ResultCode;
    }
  }
  session.accountNum = r.text(QStringLiteral("AccountNum"));
  h.Company = r.text(QStringLiteral("Company"));

  loadVisitPerson(db, idNumber, h);
  return true;
}

void OutRequestLoad::loadSeniorCitizen(RequestSession& session) {
  session.seniorCitizen = core::IsSeniorCitizen(m_app, session.header.HospNum.trimmed());
}

int OutRequestLoad::loadNurseLines(const QString& idNumber, RequestGrid& grid, RequestSession& session) {
  const int n = requests::loadNurseLines(m_app.db(), QStringLiteral("CLINICAL_AREA..sp_Endo_commsearchexam_out"), idNumber, grid,
                                         session.nurseRequestNum);
  // The flag is only ever raised here; an opening without nurse lines leaves it as it was.
  if (n > 0) session.askOnExit = true;
  return n;
}

}  // namespace requests
