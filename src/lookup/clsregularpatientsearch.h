#pragma once
// Fixes one patient of the patient master from a typed hospital number; any
// other text opens the pick list (when asked for) to find the patient by name.

#include "lookup/personlookup.h"

namespace lookup {

class clsRegularPatientSearch : public PersonLookup {
public:
  clsRegularPatientSearch(sql::Connection& session, PickLists& lists) : PersonLookup(session, lists) {}

  // True when one patient was fixed, at once or in the list; False (properties
  // untouched) when the list was closed or not allowed.
  bool ValidatePatient(QString text, bool showList);
};

}  // namespace lookup
