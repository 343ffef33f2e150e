#pragma once
// Fixes one patient of the patient master from a typed hospital number; any
// other text opens the pick list (when asked for) to find the patient by name.

#include "lookup/patientfields.h"
#include "lookup/picklists.h"
#include "platform/sql/connection.h"

namespace lookup {

class clsRegularPatientSearch {
public:
  clsRegularPatientSearch(sql::Connection& session, PickLists& lists) : m_c(session), m_lists(lists) {}

  // True when one patient was fixed, at once or in the list; False (properties
  // untouched) when the list was closed or not allowed.
  bool ValidatePatient(QString text, bool showList);

  QString HospitalNumber() const { return m_f.HospitalNumber; }
  QString LastName() const { return m_f.LastName; }
  QString FirstName() const { return m_f.FirstName; }
  QString MiddleName() const { return m_f.MiddleName; }
  QString Sex() const { return m_f.Sex; }
  QString BirthDate() const { return m_f.BirthDate; }
  QString Age() const { return m_f.Age; }
  QString HouseStreet() const { return m_f.HouseStreet; }
  QString Barangay() const { return m_f.Barangay; }
  QString Town() const { return m_f.Town; }
  QString Province() const { return m_f.Province; }
  QString CivilStatus() const { return m_f.CivilStatus; }

private:
  sql::Connection& m_c;
  PickLists& m_lists;
  PersonFields m_f;
};

}  // namespace lookup
