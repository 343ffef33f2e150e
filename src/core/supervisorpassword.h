#pragma once
// The supervisor password that guards the rights editor: the hospital's
// client code followed by a secret the server keeps only as a hash. The
// server answers yes or no; the secret never comes to the workstation.
#include "platform/sql/connection.h"

namespace core {

class SupervisorPassword {
public:
  // Case and blanks count.
  static bool check(sql::Connection& c, const QString& typed);
};

}  // namespace core
