#include "receivables/wardpatient.h"

#include "core/appstate.h"
#include "lookup/clsoutpatientsearch.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

namespace receivables {

namespace {

using vb::kMessage;

// A column's value compared as a number; NULL and text that is not a number
// give nothing.
std::optional<double> flag(const sql::Record& r, const QString& column) {
  const QVariant v = r.value(column);
  if (v.isNull()) return std::nullopt;
  bool ok = false;
  const double d = v.toString().trimmed().toDouble(&ok);
  return ok ? std::optional<double>(d) : std::nullopt;
}

}  // namespace

WardPatientSearch::WardPatientSearch(core::AppState& app, lookup::PickLists& lists, const WardEdition& edition)
    : m_app(app), m_lists(lists), m_edition(edition) {}

bool WardPatientSearch::Load_InPatient(const QString& Name) {
  m_found = false;
  if (!m_app.RadiologySearch || !m_app.RadiologySearch->PatientListing(Name, Velkor::clsVelkor::kInPatients, true)) return false;
  const Velkor::clsInpatientRecord& in = m_app.RadiologySearch->Inpatient();
  m_patient = {in.HospitalNumber, in.IdNumber, in.LastName + QStringLiteral(", ") + in.FirstName + in.MiddleName, in.RoomClassID};
  m_found = true;
  const auto r = m_app.db().first(QStringLiteral("SELECT Askcashbasis, OkeyPH FROM PATIENT_DATA..tbPatient2 WHERE IdNum = ?"),
                                  {vb::Trim(in.IdNumber)});
  if (!r) return true;
  if (flag(*r, QStringLiteral("Askcashbasis")) == 1.0) {
    m_app.ui->msgBox(QStringLiteral("Patient's account has been placed under cash basis."), vb::vbOKOnly | vb::vbInformation, kMessage);
    return false;
  }
  if (m_edition.refuseClosedPharmacyAccount && flag(*r, QStringLiteral("OkeyPH")) == 0.0) {
    m_app.ui->msgBox(QStringLiteral("Patient's account has already been closed."), vb::vbOKOnly | vb::vbInformation, kMessage);
    return false;
  }
  return true;
}

bool WardPatientSearch::Load_OutPatient(const QString& Name) {
  m_found = false;
  lookup::clsOutPatientSearch search(m_app.db(), m_lists);
  if (!search.ValidatePatient(Name)) return false;
  m_found = true;
  if (!search.BillingDate().isEmpty()) {
    m_app.ui->msgBox(QStringLiteral("Cannot post charges because the patient's account has already been closed. \r\n"
                                    "Please contact BILLING DEPARTMENT for further instructions."),
                     vb::vbOKOnly | vb::vbExclamation, QStringLiteral("Closed Bill"));
    return false;
  }
  m_patient = {search.HospitalNumber(), search.IdNumber(),
               search.LastName() + QStringLiteral(" , ") + search.FirstName() + QLatin1Char(' ') + search.MiddleName(),
               QStringLiteral("OPD")};
  const auto r =
      m_app.db().first(QStringLiteral("SELECT AskCashbasis FROM PATIENT_DATA..tbPatient2 WHERE IdNum = ?"), {vb::Trim(m_patient.idNum)});
  // A NULL counts as cash basis: only a recorded 0 lets the account be charged.
  if (r && flag(*r, QStringLiteral("AskCashbasis")) != 0.0) {
    m_app.ui->msgBox(QStringLiteral("Cannot post charges because the patient's account has been made under cash basis. "),
                     vb::vbOKOnly | vb::vbInformation, kMessage);
    return false;
  }
  if (m_edition.checkOpdRevoked && !Check_OPDRevoked(search.IdNumber())) {
    m_app.ui->msgBox(QStringLiteral("Patient's Registration is Revoked."), vb::vbOKOnly | vb::vbInformation, kMessage);
    return false;
  }
  return true;
}

bool WardPatientSearch::Check_OPDRevoked(const QString& IdNum) {
  const auto r = m_app.db().first(QStringLiteral("SELECT OPDStatus FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {vb::Trim(IdNum)});
  return r && vb::Trim(r->text(QStringLiteral("OPDStatus"))) != QLatin1String("R");
}

}  // namespace receivables
