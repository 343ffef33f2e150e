#pragma once
// The suite's code picker ("Tamsul.clsCodeSearch"). The listings by kind are
// added with the screens that pick codes.

#include "platform/sql/connection.h"

namespace Tamsul {

class clsCodeSearch {
public:
  QString MTS_Server;
  QString CompanyName;
  bool SearchMode = false;

  void Initialize_Classes();
  void setConnection(sql::Connection* c) { m_connection = c; }
  sql::Connection* Connection() const { return m_connection; }
  bool Initialized() const { return m_initialized; }

private:
  sql::Connection* m_connection = nullptr;
  bool m_initialized = false;
};

}  // namespace Tamsul
