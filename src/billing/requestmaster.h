#pragma once
// The department's charged requests by patient and slip, for result entry
// and for cancellation: the list's search, the slip's exams handed to result
// entry, the slip's items offered for cancellation, and the refusal of a
// paid slip.

#include "platform/sql/record.h"
#include "requests/reversalstatements.h"

namespace core {
struct AppState;
}

namespace billing {

// The list's data columns (column 0 of the grid is its fixed column).
namespace mastercol {
constexpr int HospNum = 1, IdNum = 2, LastName = 3, FirstName = 4, MiddleName = 5, ChargeSlip = 6;
}

QString noRecordsFoundText();
QString selectPatientToCancelText();
QString paidSlipText();

// "OR" or "CC" begins the slip of a paid request.
bool isPaidSlip(const QString& chargeSlip);

// One row of sp_Endo_CancelRequest, of the slip shown, as the posting takes it.
requests::ChargedItem chargedItemOf(const sql::Record& row, const QString& hospNum, const QString& idNum, const QString& chargeSlip);

class RequestMaster {
public:
  explicit RequestMaster(core::AppState& app) : m_app(app) {}

  // The slips found by admission number or last name, newest first; at most
  // core::kListRows of them.
  sql::Rows search(const QString& text);
  // Whether more slips matched the last search than it answered.
  bool moreMatched() const { return m_more; }
  // The slip's live exams, in the result selector's columns.
  sql::Rows slipRequests(const QString& hospNum, const QString& chargeSlip);
  // The slip's items still charged, in the cancellation's columns.
  sql::Rows slipItems(const QString& idNum, const QString& chargeSlip);

private:
  core::AppState& m_app;
  bool m_more = false;
};

}  // namespace billing
