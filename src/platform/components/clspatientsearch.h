#pragma once
// The suite's patient master search ("Quindar.clsPatientSearch"). Look-ups
// of admissions, visits and patient records are added with the screens that
// use them.

#include "platform/sql/connection.h"

namespace Quindar {

class clsPatientSearch {
public:
  explicit clsPatientSearch(sql::Connection* shared) : m_shared(shared) {}
  // True when the text names the shared connection and the patient master
  // answers on it; otherwise False with the reason in error.
  bool InitConnection(const QString& connectionString, QString& error);
  bool Connected() const { return m_connected; }

private:
  sql::Connection* m_shared;
  bool m_connected = false;
};

}  // namespace Quindar
