#pragma once
// Fixes one walk-in (cash) patient from a typed text. Even a text that
// matches one walk-in opens the pick list, so the clerk sees whom she takes
// and can register a new walk-in from it.

#include "lookup/personlookup.h"

namespace lookup {

class clsCashPatientSearch : public PersonLookup {
public:
  clsCashPatientSearch(sql::Connection& session, PickLists& lists) : PersonLookup(session, lists) {}

  // True when a walk-in was picked; every property then holds that row.
  // False (properties untouched) when nothing matched, the list was closed,
  // or showList is False (a walk-in is only ever fixed in the list).
  bool ValidatePatient(QString text, bool showList);
};

}  // namespace lookup
