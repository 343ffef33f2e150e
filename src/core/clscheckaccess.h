#pragma once
// Placeholder: the rights test; built with the user rights.
#include "platform/sql/connection.h"

namespace core {

class clsCheckAccess {
public:
  explicit clsCheckAccess(sql::Connection& c) : m_c(c) {}

private:
  sql::Connection& m_c;
};

}  // namespace core
