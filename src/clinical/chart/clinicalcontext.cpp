/*
 * Fills the clinical screen's context with the patient and the stay, from the patient search
 * component and from direct queries. The context must have been opened for the stay first, since
 * its kind and the numbers in its header boxes steer the reads. Load_PatientHeader branches by
 * kind, and both branches share showPerson. Get_AccountName is a separate call that also writes
 * the account number and the company, so where both supply a value the later call's stands.
 */
#include "clinical/chart/clinicalcontext.h"

#include "core/appstate.h"
#include "platform/vb/runtime.h"

namespace chart {

namespace {

const QString kDayFormat = QStringLiteral("mm/dd/yyyy");

// An invalid date, such as that of a stay not yet discharged, shows as an empty box.
QString day(const QDateTime& d) { return d.isValid() ? vb::FormatDate(d, kDayFormat) : QString(); }

// The boxes of the person, as both kinds of stay show them.
void showPerson(HeaderBoxes& h, const Quindar::clsPatientRecord& p) {
  h.txtPatient = PatientHeader::patientName(p.LastName, p.FirstName, p.MiddleName);
  h.txtSex = p.Sex;
  h.txtStatus = p.CivilStatus.Description;
  h.txtDob = day(p.BirthDate);
}

}  // namespace

// Trailing blanks are cut from each part before joining: "CRUZ  ", "ANA" and "B" give "CRUZ ,ANA
// B".
QString PatientHeader::patientName(const QString& last, const QString& first, const QString& middle) {
  return vb::RTrim(last) + QStringLiteral(" ,") + vb::RTrim(first) + QLatin1Char(' ') + vb::RTrim(middle);
}

// Only the first row counts. The name goes both to the header box and to the paying company, so
// the two agree after this call.
void PatientHeader::Get_AccountName(ClinicalContext& ctx, const QString& IdNum) {
  const sql::Rows rows = m_app.db().call(QStringLiteral("HemoDialysis..spKidney_GetAccountName"), {IdNum});
  if (rows.empty()) return;
  ctx.header.txtPxAccount = rows.front().text(QStringLiteral("AccountName"));
  ctx.AccountCompany = ctx.header.txtPxAccount;
  ctx.PatientAccountNum = rows.front().text(QStringLiteral("AccountNum"));
}

void PatientHeader::Load_PatientHeader(ClinicalContext& ctx) {
  // The requesting doctor of a visit; an admission's first attending doctor replaces it.
  if (const auto visit =
          m_app.db().first(QStringLiteral("SELECT DoctorID FROM PATIENT_DATA..tbOutPatient WHERE IdNum = ?"), {ctx.header.txtId}))
    ctx.DoctorID1 = visit->text(QStringLiteral("DoctorID"));
  // The doctor read above stays for a visit, as loadVisit does not set DoctorID1.
  if (ctx.stay.inPatient)
    loadAdmission(ctx);
  else
    loadVisit(ctx);
}

void PatientHeader::loadAdmission(ClinicalContext& ctx) {
  Quindar::clsPatientSearch& search = *m_app.PatientSearch;
  // Leaving here keeps the boxes as they were, before any of them is half filled with another
  // stay.
  if (!search.ValidateAdmission(ctx.header.txtId)) return;
  Quindar::clsAdmission& a = search.Admission();
  HeaderBoxes& h = ctx.header;
  showPerson(h, a.Patient);
  h.txtBloodType = a.Patient.BloodType;
  h.txtDiagnosis = a.History.AdmittingDiagnosis;
  h.txtADMDiagnosis = a.History.AdmittingDiagnosis;
  h.txtChiefComplaints = a.History.ChiefComplaint;
  h.txtImpression = a.History.AdmittingImpression;
  ctx.PatientAccountNum = a.Patient.Account.AccountNumber;
  ctx.AccountCompany = a.Account.Company;
  h.txtAge = QString::number(a.Age);
  h.txtPno = a.HospitalNumber;
  // The record's own numbers replace the ones the stay was opened with, and the patient master and
  // diet reads below use these.
  h.txtId = a.IdNumber;
  h.txtRoom = a.Room.RoomID;
  ctx.RoomClass = a.Room.RoomClassID;
  ctx.RoomClassID = a.Room.RoomClassID;
  h.txtDateAdmitted = day(a.AdmissionDate);
  h.txtDateDischarged = day(a.dischargeDate);
  h.txtMannerOfAdmission = a.HowAdmitted.Description;
  // Replaces the visit's doctor even when the admission has no first attending doctor on record.
  ctx.DoctorID1 = a.AttendingDoctor1.DoctorID;
  h.txtDoctor2 = a.AttendingDoctor2.CompleteName;
  h.txtDoctor1 = a.AttendingDoctor1.CompleteName;
  // Our patient master keeps no account of its own (an account belongs to a
  // stay), so the stay's account number stands; the record gives the address.
  if (search.PatientMaster().LoadPatient(h.txtPno)) ctx.CompleteAddress = search.PatientMaster().Address.CompleteAddress();
  // The outer join keeps the stay's row when its DietID matches no diet. With no row at all the
  // box is emptied, so no earlier diet stays in view.
  const auto diet =
      m_app.db().first(QStringLiteral("SELECT tbCoDiet.Diet, tbpatient2.DietID FROM PATIENT_DATA..tbpatient2 AS tbpatient2"
                                      " LEFT OUTER JOIN BUILD_FILE..tbCoDiet AS tbCoDiet ON tbpatient2.DietID = tbCoDiet.DietID"
                                      " WHERE tbpatient2.IdNum = ?"),
                       {h.txtId});
  h.txtAdiet = diet ? diet->text(QStringLiteral("Diet")) : QString();
}

// Fills less than an admission does: the blood type, the diagnoses, the diet, RoomClassID and the
// paying company are left as they stand.
void PatientHeader::loadVisit(ClinicalContext& ctx) {
  Quindar::clsOutPatient& v = m_app.PatientSearch->PatientClass().clsOutPatient;
  HeaderBoxes& h = ctx.header;
  // Both numbers are needed to open the visit, and they are not replaced by the record's as an
  // admission's are.
  if (!v.OpenOutPatient(h.txtId, h.txtPno)) return;
  ctx.RoomClass = QStringLiteral("A");
  // These two keep the time of day for printing, while the header boxes below show the same dates
  // by day only.
  ctx.AdmissionDate = v.AdmissionDate.isValid() ? vb::FormatDate(v.AdmissionDate, kStampFormat) : QString();
  ctx.DischargeDate = v.dischargeDate.isValid() ? vb::FormatDate(v.dischargeDate, kStampFormat) : QString();
  // If the patient's record does not load, the person, age, room, account, address and doctors
  // stay as they were. The history and the dates below belong to the visit itself and are filled
  // either way.
  if (v.Patient.LoadPatient(h.txtPno)) {
    showPerson(h, v.Patient);
    h.txtAge = QString::number(v.Patient.Age);
    h.txtRoom = QStringLiteral("OPD");
    ctx.PatientAccountNum = v.Patient.Account.AccountNumber;
    // A visit's papers (the statement, the heart station's reports) carry
    // the patient's address as an admission's do.
    ctx.CompleteAddress = v.Patient.Address.CompleteAddress();
    h.txtDoctor1 = v.doctor1.CompleteName;
    h.txtDoctor2 = v.doctor2.CompleteName;
    h.txtDoctor3 = v.doctor3.CompleteName;
  }
  h.txtChiefComplaints = v.OPDHistory.ChiefComplaint;
  h.txtMannerOfAdmission = v.OPDHistory.HowAdmitted.Description;
  h.txtWt = v.OPDHistory.Weight;
  h.txtDateAdmitted = day(v.AdmissionDate);
  h.txtDateDischarged = day(v.dischargeDate);
}

}  // namespace chart
