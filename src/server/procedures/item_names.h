#pragma once
// The name of a charged item of any section, for lists and slips: an exam of
// a section's price file, a drug or supply of the inventory, a doctor's fee
// by the doctor's name, else the code itself. The joins take the item's code
// and section columns of the statement (names of the program, never input)
// and add the aliases X, M and D.

#include <QString>

namespace server {

inline QString itemNameJoins(const QString& code, const QString& section) {
  return QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoOtherRevenue X ON X.OtherSectionID = ") + section +
         QStringLiteral(" AND X.OtherRevenueID = ") + code + QStringLiteral(" LEFT JOIN INVENTORY..tbInvMaster M ON M.ItemID = ") + code +
         QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoDoctor D ON ") + section + QStringLiteral(" = 'MD' AND D.DoctorID = ") + code;
}

inline QString itemNameColumn(const QString& code) {
  return QStringLiteral("COALESCE(X.OtherRevenue, M.ItemName, '(PF) DR. ' || D.LastName || ', ' || D.FirstName, ") + code +
         QStringLiteral(")");
}

}  // namespace server
