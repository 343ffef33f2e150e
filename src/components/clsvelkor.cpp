/*
 * Finds an in-patient, an out-patient or a doctor code and keeps what it found for the caller.
 * PatientListing first tries the typed text as an exact number through fix; failing that, and if a
 * list is allowed, it opens the picker, which searches through candidates, and the chosen number
 * goes back through fix. In-patient and out-patient records are held apart, so fixing one kind
 * leaves the other as it was.
 */
#include "components/clsvelkor.h"

#include "components/likepattern.h"
#include "platform/vb/runtime.h"
#include "server/procedures/lookup_age.h"

namespace Velkor {

void clsVelkor::Initialize_Classes() { m_initialized = true; }

bool clsVelkor::SearchListing(const QString& code, int kind) {
  if (kind != kDoctors || !m_connection || code.trimmed().isEmpty()) return false;
  // Handed over on each search, so the code search works on the connection this object holds now.
  m_codes.setConnection(m_connection);
  m_codes.Initialize_Classes();
  return m_codes.SearchListing(code, Tamsul::clsCodeSearch::kDoctors);
}

bool clsVelkor::PatientListing(const QString& text, int kind, bool showList) {
  if (!m_connection || (kind != kInPatients && kind != kOutPatients)) return false;
  const QString typed = text.trimmed().toUpper();
  // An exact number is taken without showing a list. Other text, such as a last name, falls
  // through and is passed to the picker.
  if (!typed.isEmpty() && fix(kind, typed)) return true;
  if (!showList || !m_picker) return false;
  components::PickRequest request;
  request.title = kind == kInPatients ? QStringLiteral("In-Patients") : QStringLiteral("Out-Patients");
  request.headers = {kind == kInPatients ? QStringLiteral("Adm. #") : QStringLiteral("OPD #"), QStringLiteral("Hosp. #"),
                     QStringLiteral("Patient Name"), QStringLiteral("Adm. Date")};
  request.text = typed;
  // Upper-cased because candidates compares the text with UPPER(M.LastName).
  request.search = [this, kind](const QString& t) { return candidates(kind, t.trimmed().toUpper()); };
  const auto chosen = m_picker->pick(request);
  // The first column of a candidate row is its IdNum, which fix needs. Choosing nothing returns
  // false and keeps the current record.
  return chosen && !chosen->isEmpty() && fix(kind, chosen->front());
}

std::vector<QStringList> clsVelkor::candidates(int kind, const QString& text) {
  // A table name cannot be bound as a parameter, so it is joined into the statement; it is one of
  // these two literals, while the typed text is bound.
  const QString table = kind == kInPatients ? QStringLiteral("PATIENT_DATA..tbPatient") : QStringLiteral("PATIENT_DATA..tbOutPatient");
  // COALESCE is needed because joining a null with || makes the whole name null. The list stops at
  // 500 rows in name order, so names beyond that are reached by typing more of the last name.
  const auto rows = m_connection->query(
      QStringLiteral("SELECT P.IdNum, P.HospNum, COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' ||"
                     " COALESCE(M.MiddleName, '') AS PatientName, P.AdmDate FROM ") +
          table +
          QStringLiteral(" P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum WHERE UPPER(M.LastName) LIKE ? ESCAPE '!'"
                         " ORDER BY M.LastName, M.FirstName, P.AdmDate DESC LIMIT 500"),
      {components::likePrefix(text)});
  std::vector<QStringList> out;
  // The order of the columns must match request.headers in PatientListing.
  for (const auto& r : rows)
    out.push_back({r.text(QStringLiteral("IdNum")), r.text(QStringLiteral("HospNum")), r.text(QStringLiteral("PatientName")),
                   vb::FormatDate(r.dateTime(QStringLiteral("AdmDate")), QStringLiteral("mm/dd/yyyy"))});
  return out;
}

bool clsVelkor::fix(int kind, const QString& idNum) {
  if (kind == kOutPatients) {
    // The patient master is an inner join, so a visit without a master row is not found; a missing
    // company does not prevent a match.
    const auto r = m_connection->first(QStringLiteral("SELECT O.IdNum, O.HospNum, M.LastName, M.FirstName, M.MiddleName, K.Company"
                                                      " FROM PATIENT_DATA..tbOutPatient O"
                                                      " JOIN PATIENT_DATA..tbMaster M ON M.HospNum = O.HospNum"
                                                      " LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = O.AccountNum"
                                                      " WHERE O.IdNum = ?"),
                                       {idNum});
    if (!r) return false;
    // Filled by position, so the values must follow the order of the record's fields.
    m_outpatient = {r->text(QStringLiteral("IdNum")),     r->text(QStringLiteral("HospNum")),    r->text(QStringLiteral("LastName")),
                    r->text(QStringLiteral("FirstName")), r->text(QStringLiteral("MiddleName")), r->text(QStringLiteral("Company"))};
    return true;
  }
  const auto r = m_connection->first(QStringLiteral("SELECT P.IdNum, P.HospNum, M.LastName, M.FirstName, M.MiddleName, R.RoomClassID,"
                                                    " P.AccountNum, K.Company, P.RoomID, P.AttendingDr, P.Age, M.BirthDate, M.Sex"
                                                    " FROM PATIENT_DATA..tbPatient P"
                                                    " JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum"
                                                    " LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = P.AccountNum"
                                                    " LEFT JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID"
                                                    " WHERE P.IdNum = ?"),
                                     {idNum});
  if (!r) return false;
  // Built aside and assigned whole at the end, so an error thrown on the way leaves the former
  // in-patient intact.
  clsInpatientRecord p;
  p.IdNumber = r->text(QStringLiteral("IdNum"));
  p.HospitalNumber = r->text(QStringLiteral("HospNum"));
  p.LastName = r->text(QStringLiteral("LastName"));
  p.FirstName = r->text(QStringLiteral("FirstName"));
  p.MiddleName = r->text(QStringLiteral("MiddleName"));
  p.RoomClassID = r->text(QStringLiteral("RoomClassID"));
  p.AccountNum = r->text(QStringLiteral("AccountNum"));
  p.Company = r->text(QStringLiteral("Company"));
  p.RoomID = r->text(QStringLiteral("RoomID"));
  p.AttendingDr = r->text(QStringLiteral("AttendingDr"));
  p.BirthDate = r->dateTime(QStringLiteral("BirthDate"));
  p.Sex = r->text(QStringLiteral("Sex"));
  const qint64 age = r->integer(QStringLiteral("Age"));
  // A recorded age above zero is used as it stands; otherwise, as with 0, the age is counted from
  // the birth date to the server's date.
  p.Age = QString::number(age > 0 ? int(age) : server::ageInYears(p.BirthDate.date(), m_connection->serverNow().date()));
  m_inpatient = p;
  return true;
}

}  // namespace Velkor
