#pragma once
// Fixes one walk-in (cash) patient from a typed text. Even a text that
// matches one walk-in opens the pick list, so the clerk sees whom she takes
// and can register a new walk-in from it.

#include "lookup/patientfields.h"
#include "lookup/picklists.h"
#include "platform/sql/connection.h"

namespace lookup {

class clsCashPatientSearch {
public:
  clsCashPatientSearch(sql::Connection& session, PickLists& lists) : m_c(session), m_lists(lists) {}

  // True when a walk-in was picked; every property then holds that row.
  // False (properties untouched) when nothing matched, the list was closed,
  // or showList is False (a walk-in is only ever fixed in the list).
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
