#include "core/clscheckaccess.h"

#include "core/userrightsstore.h"
#include "platform/vb/runtime.h"

namespace core {

bool clsCheckAccess::WithRights(const QString& EmployeeID, const QString& RightsID) {
  const QString employee = UserRightsStore::normalizedCode(EmployeeID);
  const QString right = vb::Trim(RightsID);
  if (!UserRightsStore::isEmployeeCode(employee) || right.isEmpty()) return false;
  m_c.call(QStringLiteral("CLINICAL_AREA..spEndo_GetSavedUserRights"), {employee});
  return m_c
      .first(QStringLiteral("SELECT RightsID FROM CLINICAL_AREA..tbEndoDumpUserRights WHERE RightsID = ? AND EmployeeID = ?"),
             {right, employee})
      .has_value();
}

}  // namespace core
