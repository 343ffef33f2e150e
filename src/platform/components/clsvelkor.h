#pragma once
// The suite's patient listing and exam-rate component ("Velkor.clsVelkor").
// Its listings are added with the screens that open them.

#include "platform/sql/connection.h"

namespace Velkor {

class clsVelkor {
public:
  QString Hospital;
  QString RevenueId;

  void Initialize_Classes();
  void InitConnection(sql::Connection* c) { m_connection = c; }
  sql::Connection* Connection() const { return m_connection; }
  bool Initialized() const { return m_initialized; }

private:
  sql::Connection* m_connection = nullptr;
  bool m_initialized = false;
};

}  // namespace Velkor
