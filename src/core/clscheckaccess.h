#pragma once
// The rights test every guarded action asks: does this user hold this
// numbered right? It reads the user's saved rights afresh each time, so a
// right saved in the rights editor counts at the very next check.
#include "platform/sql/connection.h"

namespace core {

class clsCheckAccess {
public:
  explicit clsCheckAccess(sql::Connection& c) : m_c(c) {}

  // True when the user holds the right. Blanks around either text do not
  // matter; a code that cannot name a user holds nothing.
  bool WithRights(const QString& EmployeeID, const QString& RightsID);

private:
  sql::Connection& m_c;
};

}  // namespace core
