#pragma once
// The suite's nurse-activity requests ("Caspen.clsRequest"): a stay's
// requests to the other departments, as the nursing station's log book keeps
// them, one list per mode. Every list has the same ten fields.

#include "platform/sql/connection.h"

namespace Caspen {

class clsRequest {
public:
  // The fields of every list, by name.
  static const QStringList& fieldNames();
  static inline const QString kProcessed = QStringLiteral("1");
  static inline const QString kPending = QStringLiteral("2");
  static inline const QString kWithResults = QStringLiteral("3");
  // The stay's vital signs, oldest first, under their own six fields.
  static inline const QString kVitalSigns = QStringLiteral("4");
  static const QStringList& vitalSignFieldNames();

  explicit clsRequest(sql::Connection* shared) : m_shared(shared) {}

  // The stay's requests of a mode, oldest first: "1" those the departments
  // processed or were paid, "2" those still pending in the departments, "3"
  // those with results. ConnectionString names the shared connection; another
  // text, or a mode not kept, fails the call.
  sql::Rows GetRequests(const QString& ConnectionString, const QString& AdmissionNumber, const QString& Mode);

private:
  sql::Rows vitalSigns(const QString& AdmissionNumber);

  sql::Connection* m_shared;
};

}  // namespace Caspen
