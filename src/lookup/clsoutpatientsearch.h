#pragma once
// Fixes one registered out-patient visit from a typed visit number; any other
// text opens the registered out-patient list.

#include "lookup/personlookup.h"

namespace lookup {

class clsOutPatientSearch : public PersonLookup {
public:
  clsOutPatientSearch(sql::Connection& conEndo, PickLists& lists) : PersonLookup(conEndo, lists) {}

  // True when one visit was fixed, at once or in the list; False (properties
  // untouched) when the list was closed.
  bool ValidatePatient(QString text);

  QString IdNumber() const { return m_id; }
  QString AccountNum() const { return m_accountNum; }
  QString Company() const { return m_company; }
  QString AdmDate() const { return m_admDate; }
  QString AdmTime() const { return m_admTime; }
  QString DcrDate() const { return m_dcrDate; }
  QString DcrTime() const { return m_dcrTime; }
  // Not empty when the visit's account is closed.
  QString BillingDate() const { return m_billingDate; }

private:
  QString m_id, m_accountNum, m_company, m_admDate, m_admTime, m_dcrDate, m_dcrTime, m_billingDate;
};

}  // namespace lookup
