#pragma once
// The suite's nurse-activity results ("Caspen.clsResults"): a stay's results
// from the other departments, one list per mode. Mode "4" is the
// laboratory's: one row per exam result, in the order they came out.

#include "platform/sql/connection.h"

namespace Caspen {

class clsResults {
public:
  static inline const QString kLaboratory = QStringLiteral("4");

  explicit clsResults(sql::Connection* shared = nullptr) : m_shared(shared) {}

  // Mode "4": RequestNum, ResultDate, LabExamID, LabExam, SectionName and
  // Reference (the charge slip the exam was charged on), oldest result first.
  // ConnectionString names the shared connection; another text, or a mode
  // not kept, fails the call.
  sql::Rows GetResults(const QString& ConnectionString, const QString& AdmissionNumber, const QString& Mode);

private:
  sql::Connection* m_shared;
};

}  // namespace Caspen
