#include "core/clscheckaccess.h"

#include "core/userrightsstore.h"
#include "platform/sql/save.h"
#include "platform/vb/runtime.h"

namespace core {

bool clsCheckAccess::WithRights(const QString& EmployeeID, const QString& RightsID) {
  const QString employee = UserRightsStore::normalizedCode(EmployeeID);
  const QString right = vb::Trim(RightsID);
  if (!UserRightsStore::isEmployeeCode(employee) || right.isEmpty()) return false;
  try {
    sql::runSave(m_c, [&](sql::Save& s) { s.call(QStringLiteral("CLINICAL_AREA..spEndo_GetSavedUserRights"), {employee}); });
    return m_c
        .first(QStringLiteral("SELECT RightsID FROM CLINICAL_AREA..tbEndoDumpUserRights WHERE RightsID = ? AND EmployeeID = ?"),
               {right, employee})
        .has_value();
  } catch (const sql::SqlError& e) {
    // The refill of the user's rows is a save, but a check stores nothing
    // the user typed: out of reach, or ended by the user, it says so as a
    // read does.
    if (e.cancelled()) throw RightsUnchecked(sql::serverWaitCancelledMessage(false), e.statement(), e.cause());
    const QString why = e.unreachable() ? sql::unreachableMessage(m_c.backend(), false) : e.message();
    throw RightsUnchecked(QStringLiteral("Cannot check the user's rights: ") + why, e.statement(), e.cause());
  }
}

}  // namespace core
