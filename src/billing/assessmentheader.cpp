/*
 * Fills the header boxes of a cash assessment from the out-patient search, the in-patient listing
 * or the doctor listing. A look-up writes to the caller's struct only after its search has
 * succeeded, so a false answer leaves the boxes as they were. Both patient look-ups end by working
 * out the senior flag from the hospital number they have just stored, so that number must be set
 * first.
 */
#include "billing/assessmentheader.h"

#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "lookup/clsoutpatientsearch.h"
#include "platform/vb/runtime.h"
#include "server/doctornames.h"

namespace billing {

// A blank hospital number answers false without a look-up, which clears the flag left by the
// patient before.
bool AssessmentHeader::seniorCitizen(const QString& hospNum) {
  return !vb::Trim(hospNum).isEmpty() && core::IsSeniorCitizen(m_app, vb::Trim(hospNum));
}

bool AssessmentHeader::Search_OutPatient(const QString& text, AssessmentPatient& patient) {
  lookup::clsOutPatientSearch search(m_app.db(), m_lists);
  if (!search.ValidatePatient(vb::Trim(text))) return false;
  patient.hospNum = search.HospitalNumber();
  patient.idNum = search.IdNumber();
  patient.lastName = search.LastName();
  patient.firstName = search.FirstName();
  patient.middleName = search.MiddleName();
  patient.accountNum = search.AccountNum();
  patient.senior = seniorCitizen(patient.hospNum);
  return true;
}

bool AssessmentHeader::Search_InPatient(const QString& text, AssessmentPatient& patient) {
  // The null test must come first; without a search object the answer is false, the same as when
  // no patient is picked.
  if (!m_app.RadiologySearch || !m_app.RadiologySearch->PatientListing(vb::Trim(text), Velkor::clsVelkor::kInPatients, true)) return false;
  const Velkor::clsInpatientRecord& p = m_app.RadiologySearch->Inpatient();
  patient.hospNum = p.HospitalNumber;
  patient.idNum = p.IdNumber;
  patient.lastName = p.LastName;
  patient.firstName = p.FirstName;
  patient.middleName = p.MiddleName;
  patient.roomClassId = p.RoomClassID;
  patient.accountNum = p.AccountNum;
  patient.senior = seniorCitizen(patient.hospNum);
  return true;
}

bool AssessmentHeader::txtDoctorID_Enter(AssessmentDoctor& doctor) {
  if (!m_app.CodeSearch) return false;
  m_app.CodeSearch->SearchMode = true;
  if (!m_app.CodeSearch->SearchListing(doctor.code, Tamsul::clsCodeSearch::kDoctors)) return false;
  const Tamsul::clsDoctorRecord& d = m_app.CodeSearch->DoctorRecord();
  doctor.name = server::doctorShortName(d.FirstName, d.LastName);
  // The code box takes the code of the doctor picked, which may differ from what was typed when
  // the choice was made from a list.
  doctor.code = d.ResultCode;
  return true;
}

bool AssessmentHeader::cmdDoctor_Search(AssessmentDoctor& doctor) {
  if (!m_app.CodeSearch) return false;
  if (!m_app.CodeSearch->SearchListing(doctor.name, Tamsul::clsCodeSearch::kDoctors)) return false;
  const Tamsul::clsDoctorRecord& d = m_app.CodeSearch->DoctorRecord();
  doctor.name = QStringLiteral("DR. ") + server::doctorFiledName(d.FirstName, d.MiddleName, d.LastName);
  doctor.code = d.ResultCode;
  return true;
}

}  // namespace billing
