#pragma once
// The suite's patient and admission component ("Orvelle.clsPatient"). Its
// admission object answers whether an admission exists and its billing date.

#include "platform/sql/connection.h"

#include <QDateTime>

namespace Orvelle {

class clsAdmission {
public:
  explicit clsAdmission(sql::Connection* c) : m_c(c) {}
  // True when the admission exists; then IdNum and BillingDate describe it.
  bool OpenAdmission(const QString& idNum);
  QString IdNum() const { return m_idNum; }
  // Invalid while the account is open.
  QDateTime BillingDate() const { return m_billingDate; }

private:
  sql::Connection* m_c;
  QString m_idNum;
  QDateTime m_billingDate;
};

class clsPatient {
public:
  // The suite's components share the session's connection.
  explicit clsPatient(sql::Connection* shared) : m_shared(shared), m_admission(shared) {}
  // True when the text names the shared connection, which is then used.
  bool OpenConnection(const QString& connectionString);
  Orvelle::clsAdmission* clsAdmission() { return m_open ? &m_admission : nullptr; }

private:
  sql::Connection* m_shared;
  Orvelle::clsAdmission m_admission;
  bool m_open = false;
};

}  // namespace Orvelle
