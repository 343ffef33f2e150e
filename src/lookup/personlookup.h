#pragma once
// What the patient look-up classes share: the connection and pick lists they
// search with, and the person properties of the row they fixed (left as they
// were when a look-up fixes nothing).

#include "lookup/patientfields.h"
#include "lookup/picklists.h"
#include "platform/sql/connection.h"

namespace lookup {

class PersonLookup {
public:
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

protected:
  PersonLookup(sql::Connection& c, PickLists& lists) : m_c(c), m_lists(lists) {}

  sql::Connection& m_c;
  PickLists& m_lists;
  PersonFields m_f;
};

}  // namespace lookup
