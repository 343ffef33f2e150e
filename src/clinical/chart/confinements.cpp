/*
 * Reads the personal details and the list of confinements for the stay it is given, using look-up
 * objects local to each call, so no current patient held elsewhere is changed. Only the component
 * that lists the confinements is shared through the application state. The list gives raw records,
 * which are turned first into values and then into the texts shown.
 */
#include "clinical/chart/confinements.h"

#include "components/clsconfinement.h"
#include "core/appstate.h"
#include "platform/vb/runtime.h"
#include "server/civilstatus.h"

namespace chart {

PersonalInfo Confinements::personalInfo(const Stay& stay) {
  Quindar::clsPatientRecord patient(&m_app.db());
  PersonalInfo info;
  // An unknown patient gives eight empty texts, which blank the labels.
  if (!patient.LoadPatient(stay.hospNum)) return info;
  const auto r = m_app.db().first(QStringLiteral("SELECT BirthPlace, Nationality, Religion, SpouseName, FatherName, MotherName"
                                                 " FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
                                  {stay.hospNum.trimmed().toUpper()});
  // The address and civil status come from the patient record, the other six from the row read
  // directly; without that row those six stay empty.
  info.values[0] = patient.Address.CompleteAddress().trimmed();
  info.values[4] = patient.CivilStatus.Description;
  if (r) {
    info.values[1] = r->text(QStringLiteral("BirthPlace"));
    info.values[2] = r->text(QStringLiteral("Nationality"));
    info.values[3] = r->text(QStringLiteral("Religion"));
    info.values[5] = r->text(QStringLiteral("SpouseName"));
    info.values[6] = r->text(QStringLiteral("FatherName"));
    info.values[7] = r->text(QStringLiteral("MotherName"));
  }
  return info;
}

sql::Rows Confinements::list(const Stay& stay) {
  // Stays invalid when the stay cannot be opened, and is handed to the component like that.
  QDateTime admitted;
  if (stay.inPatient) {
    Quindar::clsAdmission own(&m_app.db());
    if (own.Open(stay.idNum)) admitted = own.AdmissionDate;
  } else {
    Quindar::clsOutPatient own(&m_app.db());
    if (own.OpenOutPatient(stay.idNum, stay.hospNum)) admitted = own.AdmissionDate;
  }
  if (!m_app.Confinement) m_app.Confinement = std::make_unique<Caspen::clsConfinement>(&m_app.db());
  return m_app.Confinement->GetConfinementPeriod(m_app.db().connectionString(), stay.hospNum, admitted);
}

ConfinementRow Confinements::row(const sql::Record& r) {
  // The component's columns, in its order: key, admitted, discharged, room.
  return {r.value(0).toString(), sql::toDateTime(r.value(1)), sql::toDateTime(r.value(2)), r.value(3).toString()};
}

QStringList Confinements::shownTexts(const ConfinementRow& row) {
  // A date alone when its time is midnight; no date, no text.
  return {row.key, vb::CStr(QVariant(row.admitted)), vb::CStr(QVariant(row.discharged)), row.room};
}

}  // namespace chart
