#pragma once
// Fixes one registered out-patient visit from a typed visit number; any other
// text opens the registered out-patient list.

#include "lookup/patientfields.h"
#include "lookup/picklists.h"
#include "platform/sql/connection.h"

namespace lookup {

class clsOutPatientSearch {
public:
  clsOutPatientSearch(sql::Connection& conEndo, PickLists& lists) : m_c(conEndo), m_lists(lists) {}

  // True when one visit was fixed, at once or in the list; False (properties
  // untouched) when the list was closed.
  bool ValidatePatient(QString text);

  QString IdNumber() const { return m_id; }
  QString HospitalNumber() const { return m_f.HospitalNumber; }
  QString LastName() const { return m_f.LastName; }
  QString FirstName() const { return m_f.FirstName; }
  QString MiddleName() const { return m_f.MiddleName; }
  QString AccountNum() const { return m_accountNum; }
  QString Company() const { return m_company; }
  QString AdmDate() const { return m_admDate; }
  QString AdmTime() const { return m_admTime; }
  QString DcrDate() const { return m_dcrDate; }
  QString DcrTime() const { return m_dcrTime; }
  // Not empty when the visit's account is closed.
  QString BillingDate() const { return m_billingDate; }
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
  QString m_id, m_accountNum, m_company, m_admDate, m_admTime, m_dcrDate, m_dcrTime, m_billingDate;
};

}  // namespace lookup
