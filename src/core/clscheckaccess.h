#pragma once
// The rights test every guarded action asks: does this user hold this
// numbered right? It reads the user's saved rights afresh each time, so a
// right saved in the rights editor counts at the very next check.
#include "platform/sql/connection.h"

namespace core {

// A rights check that could not run (the database could not be reached,
// the user's rights could not be read) is no refusal: it is thrown with the
// program's words for it, which every road shows as they are, never as
// "Access denied".
class RightsUnchecked : public sql::SqlError {
public:
  using sql::SqlError::SqlError;
};

class clsCheckAccess {
public:
  explicit clsCheckAccess(sql::Connection& c) : m_c(c) {}

  // True when the user holds the right, false when he does not; throws
  // RightsUnchecked when that cannot be told. Blanks around either text do
  // not matter; a code that cannot name a user holds nothing.
  bool WithRights(const QString& EmployeeID, const QString& RightsID);

private:
  sql::Connection& m_c;
};

}  // namespace core
