#pragma once
// The hospital's staff users for the staff picker, found by the start of
// their employee code or of their last or first name.

#include "platform/sql/connection.h"

namespace core {

class StaffUserSearch {
public:
  static inline const QString kProcedure = QStringLiteral("Clinical_Area..sp_SearchStaffUsers");

  explicit StaffUserSearch(sql::Connection& c) : m_c(c) {}

  // Rows of EmployeeCode, EmployeeName and Position, in that order; the empty
  // text lists every active staff user. The text goes as typed.
  sql::Rows SearchStaffUsers(const QString& text) const { return m_c.call(kProcedure, {text}); }

private:
  sql::Connection& m_c;
};

}  // namespace core
