/*
 * Looks a patient up by name among the in-patients or the out-patients, copies what was found into
 * one common record, and then tests the stay against the edition's rule. A load answers true only
 * when both steps pass. After a failed search the record still holds the patient before it, so
 * found() must be asked before patient() is used.
 */
#include "receivables/wardpatient.h"

#include "core/appstate.h"
#include "lookup/clsoutpatientsearch.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "receivables/wardstayopen.h"
#include "core/staysaveguard.h"

namespace receivables {

namespace {

// The given and middle names are two words: "MENDOZA, CARLOS AQUINO", never
// "CARLOSAQUINO". A patient without a middle name ends at the given name.
QString inPatientName(const QString& last, const QString& first, const QString& middle) {
  QString name = last + QStringLiteral(", ") + first;
  // The trim only decides whether there is a middle name; a blank one adds nothing, not even the
  // space.
  if (!middle.trimmed().isEmpty()) name += QLatin1Char(' ') + middle;
  return name;
}

}  // namespace

WardPatientSearch::WardPatientSearch(core::AppState& app, lookup::PickLists& lists, const WardEdition& edition)
    : m_app(app), m_lists(lists), m_edition(edition) {}

// True means the patient is turned away and the user has already been told why, so the loads
// return its opposite.
bool WardPatientSearch::refused(const QString& idNum) {
  const auto refusal = wardStayRefusal(m_edition, core::readStay(m_app.db(), idNum, wardStayColumns()));
  if (!refusal) return false;
  m_app.ui->msgBox(refusal->text, refusal->style, refusal->title);
  return true;
}

bool WardPatientSearch::Load_InPatient(const QString& Name) {
  m_found = false;
  if (!m_app.RadiologySearch || !m_app.RadiologySearch->PatientListing(Name, Velkor::clsVelkor::kInPatients, true)) return false;
  const Velkor::clsInpatientRecord& in = m_app.RadiologySearch->Inpatient();
  m_patient = {in.HospitalNumber, in.IdNumber, inPatientName(in.LastName, in.FirstName, in.MiddleName), in.RoomClassID};
  // Set before the stay is tested, so that a refused patient still counts as found.
  m_found = true;
  return !refused(in.IdNumber);
}

bool WardPatientSearch::Load_OutPatient(const QString& Name) {
  m_found = false;
  lookup::clsOutPatientSearch search(m_app.db(), m_lists);
  if (!search.ValidatePatient(Name)) return false;
  m_found = true;
  m_patient = {search.HospitalNumber(), search.IdNumber(),
               search.LastName() + QStringLiteral(" , ") + search.FirstName() + QLatin1Char(' ') + search.MiddleName(),
               QStringLiteral("OPD")};
  return !refused(search.IdNumber());
}

// True when the visit exists and its trimmed status is anything but "R"; both "R" and a missing
// visit give false.
bool WardPatientSearch::Check_OPDRevoked(const QString& IdNum) {
  const auto r = m_app.db().first(QStringLiteral("SELECT OPDStatus FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {vb::Trim(IdNum)});
  return r && vb::Trim(r->text(QStringLiteral("OPDStatus"))) != QLatin1String("R");
}

}  // namespace receivables
