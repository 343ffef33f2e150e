/*
 * Reads and writes the data of the rights editor through one connection. The rights of a user
 * travel as a list of numbers and are turned to and from their single stored text by
 * UserRightsText. Reading and saving both normalize the employee code and test its form before
 * they go to the database, so they address the same row however the code was typed.
 */
#include "core/userrightsstore.h"

#include "core/userrightstext.h"
#include "platform/sql/save.h"
#include "platform/vb/runtime.h"

namespace core {

std::vector<RightItem> UserRightsStore::catalogue() {
  std::vector<RightItem> items;
  // ItemID sorts as text, so length comes first: otherwise "10" would stand before "2".
  const sql::Rows rows =
      m_c.query(QStringLiteral("SELECT ItemID, Description FROM CLINICAL_AREA..tbEndoUserSettings"
                               " WHERE Status = 'A' ORDER BY LENGTH(ItemID), ItemID"));
  for (const sql::Record& r : rows) items.push_back({vb::Trim(r.text(QStringLiteral("ItemID"))), r.text(QStringLiteral("Description"))});
  return items;
}

std::vector<DepartmentUser> UserRightsStore::searchUsers(const QString& revenueId, const QString& text) {
  std::vector<DepartmentUser> users;
  const sql::Rows rows = m_c.call(QStringLiteral("CLINICAL_AREA..spEndo_SearchEndoUsers"), {vb::Trim(revenueId), text});
  for (const sql::Record& r : rows)
    users.push_back({r.value(0).toString(), r.value(1).toString(), r.count() > 2 ? r.value(2).toString() : QString()});
  return users;
}

QStringList UserRightsStore::savedRights(const QString& employeeId) {
  const QString code = normalizedCode(employeeId);
  // A malformed code gives the same empty list as a user without a row, and no query is sent.
  if (!isEmployeeCode(code)) return {};
  const auto row = m_c.first(QStringLiteral("SELECT EmployeeRights FROM CLINICAL_AREA..tbEndoUserRights WHERE EmployeeID = ?"), {code});
  return row ? UserRightsText::parse(row->text(QStringLiteral("EmployeeRights"))) : QStringList();
}

void UserRightsStore::save(const QString& employeeId, const QStringList& rights, const QString& savedBy) {
  const QString code = normalizedCode(employeeId);
  // Saving throws where reading returns an empty list, so the caller cannot take a skipped save
  // for a finished one. Only the form of the code is tested here.
  if (!isEmployeeCode(code)) throw sql::SqlError(QStringLiteral("There is no user with this employee code; the rights were not saved."));
  // Both calls belong to one save, so a failure in the log entry also undoes the change of rights.
  sql::runSave(m_c, [&](sql::Save& s) {
    // The text is built from the whole list, so a right left out of it is taken away: "1", "2" and
    // "13" are sent as "|1|2|13".
    s.call(QStringLiteral("CLINICAL_AREA..spEndo_SaveUserRights"), {code, UserRightsText::build(rights), savedBy, s.now()});
    s.call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
           {savedBy, QStringLiteral("User Rights"), QString(QStringLiteral("SAVE/EDIT USER RIGHTS; EmployeeCode:") + code), s.now()});
  });
}

QString UserRightsStore::normalizedCode(const QString& code) { return vb::Trim(code).toUpper(); }

// Expects a code already normalized, since surrounding blanks would count towards the limit; 20
// characters pass and 21 do not.
bool UserRightsStore::isEmployeeCode(const QString& normalized) { return !normalized.isEmpty() && normalized.size() <= kMaxCodeLength; }

}  // namespace core
