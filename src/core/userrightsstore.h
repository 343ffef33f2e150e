#pragma once
// The rights editor's data: the catalogue of rights it offers, the
// department's users it lists, and one user's saved rights, read and written.
#include "platform/sql/connection.h"

#include <vector>

namespace core {

struct RightItem {
  QString id;           // the right number, "1" to "23"
  QString description;  // what the user sees
};

struct DepartmentUser {
  QString code;
  QString name;
  QString position;
};

class UserRightsStore {
public:
  static constexpr int kMaxCodeLength = 20;

  explicit UserRightsStore(sql::Connection& c) : m_c(c) {}

  // The rights offered (status 'A'), in right-number order.
  std::vector<RightItem> catalogue();
  // The department's users whose code or name holds the text (any case).
  std::vector<DepartmentUser> searchUsers(const QString& revenueId, const QString& text);
  // The user's saved right numbers; none when the user has no row.
  QStringList savedRights(const QString& employeeId);
  // Saves the user's whole rights and logs who did it, together or not at
  // all. Throws sql::SqlError (with a message for the user) when the code
  // names no user.
  void save(const QString& employeeId, const QStringList& rights, const QString& savedBy);

  // Codes are kept upper case without surrounding blanks.
  static QString normalizedCode(const QString& code);
  // Could the text be an employee code at all (not empty, not too long)?
  static bool isEmployeeCode(const QString& normalized);

private:
  sql::Connection& m_c;
};

}  // namespace core
