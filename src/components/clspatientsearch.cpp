/*
 * Fills patient, admission and out-patient visit records from the hospital tables over one shared
 * connection. Each look-up trims and upper-cases its numbers, reads a single row, and returns
 * false before changing a member when there is none. An admission or a visit then resolves its
 * doctors and loads the patient master record by the hospital number just read, so one call runs
 * several queries. Details that belong to the stay, such as the blood type, are copied onto the
 * patient record last.
 */
#include "components/clspatientsearch.h"

#include "server/civilstatus.h"
#include "server/doctornames.h"
#include "server/procedures/lookup_age.h"

namespace Quindar {

namespace {

// The id is kept even when no doctor row matches, so a caller can still show the code beside an
// empty name. An empty id skips the query.
clsDoctor doctor(sql::Connection& c, const QString& id) {
  clsDoctor d;
  d.DoctorID = id;
  if (id.isEmpty()) return d;
  const auto r = c.first(QStringLiteral("SELECT FirstName, MiddleName, LastName FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"), {id});
  if (!r) return d;
  d.CompleteName = server::doctorFullName(r->text(QStringLiteral("FirstName")), r->text(QStringLiteral("MiddleName")),
                                          r->text(QStringLiteral("LastName")));
  return d;
}

}  // namespace

bool clsPatientRecord::LoadPatient(const QString& hospNum) {
  if (!m_c) return false;
  const auto r = m_c->first(QStringLiteral("SELECT HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet,"
                                           " Barangay, Town, Province, ZipCode FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
                            {hospNum.trimmed().toUpper()});
  if (!r) return false;
  HospitalNumber = r->text(QStringLiteral("HospNum"));
  LastName = r->text(QStringLiteral("LastName"));
  FirstName = r->text(QStringLiteral("FirstName"));
  MiddleName = r->text(QStringLiteral("MiddleName"));
  Sex = r->text(QStringLiteral("Sex"));
  BirthDate = r->dateTime(QStringLiteral("BirthDate"));
  // Counted up to the date serverNow gives, not the workstation's clock.
  Age = server::ageInYears(BirthDate.date(), m_c->serverNow().date());
  CivilStatus.Code = r->text(QStringLiteral("CivilStatus"));
  CivilStatus.Description = server::civilstatus::nameOf(CivilStatus.Code);
  Address = {r->text(QStringLiteral("HouseStreet")), r->text(QStringLiteral("Barangay")), r->text(QStringLiteral("Town")),
             r->text(QStringLiteral("Province")), r->text(QStringLiteral("ZipCode"))};
  return true;
}

bool clsAdmission::Open(const QString& idNum) {
  if (!m_c) return false;
  // The left joins let an admission open without a room, a company or a history row; inner joins
  // would make such an admission look missing.
  const auto r = m_c->first(QStringLiteral("SELECT P.IdNum, P.HospNum, P.AdmDate, P.DcrDate, P.BillingDate, P.Age, P.RoomID,"
                                           " R.RoomClassID, P.AccountNum, K.Company, P.AttendingDr, P.AttendingDr2, P.AdmittingDr,"
                                           " H.AdmittingDiagnosis, H.ChiefComplaint, H.FinalDiagnosis, H.Procedures,"
                                           " H.AdmittingImpression, H.HowAdmitted, H.BloodType"
                                           " FROM PATIENT_DATA..tbPatient P"
                                           " LEFT JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID"
                                           " LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = P.AccountNum"
                                           " LEFT JOIN PATIENT_DATA..tbPatientHistory H ON H.IdNum = P.IdNum"
                                           " WHERE P.IdNum = ?"),
                            {idNum.trimmed().toUpper()});
  if (!r) return false;
  // Refresh passes this very member as idNum, so the parameter changes here too. The query took
  // its own trimmed copy above, and idNum must not be relied on as the caller's text from here on.
  IdNumber = r->text(QStringLiteral("IdNum"));
  HospitalNumber = r->text(QStringLiteral("HospNum"));
  AdmissionDate = r->dateTime(QStringLiteral("AdmDate"));
  dischargeDate = r->dateTime(QStringLiteral("DcrDate"));
  BillingDate = r->dateTime(QStringLiteral("BillingDate"));
  Room = {r->text(QStringLiteral("RoomID")), r->text(QStringLiteral("RoomClassID"))};
  Account = {r->text(QStringLiteral("AccountNum")), r->text(QStringLiteral("Company"))};
  AttendingDoctor1 = doctor(*m_c, r->text(QStringLiteral("AttendingDr")));
  AttendingDoctor2 = doctor(*m_c, r->text(QStringLiteral("AttendingDr2")));
  AdmittingDoctor = doctor(*m_c, r->text(QStringLiteral("AdmittingDr")));
  History = {r->text(QStringLiteral("AdmittingDiagnosis")), r->text(QStringLiteral("ChiefComplaint")),
             r->text(QStringLiteral("FinalDiagnosis")), r->text(QStringLiteral("Procedures")),
             r->text(QStringLiteral("AdmittingImpression"))};
  HowAdmitted.Description = r->text(QStringLiteral("HowAdmitted"));
  // Starts from a blank record because the result of LoadPatient is not checked: without a master
  // row the patient stays empty instead of showing the one loaded before.
  Patient = clsPatientRecord(m_c);
  Patient.LoadPatient(HospitalNumber);
  // Set after the load, since replacing the record above blanks both fields and LoadPatient does
  // not read them.
  Patient.BloodType = r->text(QStringLiteral("BloodType"));
  Patient.Account = Account;
  // An age recorded with the admission wins over the computed one: recorded 41 gives 41 even if
  // Patient.Age is now 42, while recorded 0 gives 42. Patient.Age keeps the computed value either
  // way.
  const qint64 recorded = r->integer(QStringLiteral("Age"));
  Age = recorded > 0 ? int(recorded) : Patient.Age;
  return true;
}

bool clsOutPatient::OpenOutPatient(const QString& idNum, const QString& hospNum) {
  if (!m_c) return false;
  // Both numbers must be on the same row, so a valid visit number given with another patient's
  // hospital number finds nothing.
  const auto r = m_c->first(
      QStringLiteral("SELECT O.IdNum, O.HospNum, O.AdmDate, O.DcrDate, O.DoctorID, O.AccountNum, H.ChiefComplaint, H.HowAdmitted,"
                     " H.Weight, H.Height, H.BloodType FROM PATIENT_DATA..tbOutPatient O"
                     " LEFT JOIN PATIENT_DATA..tbOutPatientHistory H ON H.IdNum = O.IdNum"
                     " WHERE O.IdNum = ? AND O.HospNum = ?"),
      {idNum.trimmed().toUpper(), hospNum.trimmed().toUpper()});
  if (!r) return false;
  IdNumber = r->text(QStringLiteral("IdNum"));
  HospitalNumber = r->text(QStringLiteral("HospNum"));
  AdmissionDate = r->dateTime(QStringLiteral("AdmDate"));
  dischargeDate = r->dateTime(QStringLiteral("DcrDate"));
  doctor1 = doctor(*m_c, r->text(QStringLiteral("DoctorID")));
  OPDHistory.ChiefComplaint = r->text(QStringLiteral("ChiefComplaint"));
  OPDHistory.HowAdmitted.Description = r->text(QStringLiteral("HowAdmitted"));
  OPDHistory.Weight = r->text(QStringLiteral("Weight"));
  OPDHistory.Height = r->text(QStringLiteral("Height"));
  OPDHistory.BloodType = r->text(QStringLiteral("BloodType"));
  // Replaced for the same reason as in clsAdmission::Open: a failed load must not leave the
  // previous visit's patient here.
  Patient = clsPatientRecord(m_c);
  Patient.LoadPatient(HospitalNumber);
  Patient.BloodType = OPDHistory.BloodType;
  // Only the number is filled; the query does not join the company table, so Company stays empty
  // for a visit.
  Patient.Account.AccountNumber = r->text(QStringLiteral("AccountNum"));
  return true;
}

bool clsPatientSearch::InitConnection(const QString& connectionString, QString& error) {
  // Dropped first, so each failing return below leaves the component unconnected, even after an
  // earlier success.
  m_connected = false;
  if (!m_shared || connectionString.isEmpty() || connectionString != m_shared->connectionString()) {
    error = QStringLiteral("No connection to the patient master.");
    return false;
  }
  try {
    // The rows are ignored: the statement runs only to learn whether the table can be read, and
    // finding no patient still counts as connected.
    m_shared->query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {QString()});
  } catch (const sql::SqlError& e) {
    error = e.message();
    return false;
  }
  m_connected = true;
  return true;
}

bool clsPatientSearch::ValidateAdmission(const QString& idNum) { return m_admission.Open(idNum); }

}  // namespace Quindar
