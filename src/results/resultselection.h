#pragma once
// From a search text to a patient, from the patient to the requests, from a
// request to its form-type letter.

#include "platform/sql/record.h"

namespace core {
struct AppState;
}

namespace results {

class ResultSelection {
public:
  explicit ResultSelection(core::AppState& app) : m_app(app) {}

  // Patients by name or number: hospital number, last, first and middle name,
  // a request number; at most core::kListRows of them.
  sql::Rows searchPatients(const QString& text);
  // Whether more patients matched the last search than it answered.
  bool moreMatched() const { return m_more; }
  // The patient's requests: request number, exam date, code, exam, result date, file number.
  sql::Rows patientRequests(const QString& hospitalNumber);
  // The request's form-type letter; "" when the request is unknown or has none.
  QString GetFormType(const QString& RequestNum);

private:
  core::AppState& m_app;
  bool m_more = false;
};

}  // namespace results
