#pragma once
// Which stays a request screen may charge: decided by the screen's opening
// and decided again by its posting, under the stay's hold, with the same
// rule, so a stay closed at another desk while the clerk types is refused in
// the words its opening would have used, and nothing is posted.
//   Charge Entry (the main window's out-patient request): a billed visit.
//   The in-patient list: a billed admission, then one under cash basis (the
//   admission's own mark, PATIENT_DATA..tbPatient.CashBasis 1).
//   Receivable entry (the billed-patient list): it charges billed admissions
//   on purpose, so it refuses one whose bill was opened again.
//   A ward nurse's request and a paid receipt open the screens whatever the
//   stay: nothing is refused, and their postings hold nothing.

#include "core/refusal.h"

#include <QString>
#include <optional>

namespace sql {
class Save;
}

namespace core {

enum class RequestOpening { WardRequestOrReceipt, ChargeEntry, InPatientList, BilledList };

// What the openings read of a stay.
struct RequestStay {
  bool billed = false;     // a billing date is set
  bool cashBasis = false;  // an admission's own cash-basis mark
};

std::optional<Refusal> requestStayRefusal(RequestOpening opening, const RequestStay& stay);

// Inside the caller's save, before anything is written or numbered:
// holds the stay (server::holdStay), reads it again under the hold and
// answers its opening's refusal of it as it is now. An opening that refuses
// no stay holds and reads nothing. Throws SqlError when the stay is not on
// file.
std::optional<Refusal> holdRequestStay(sql::Save& s, const QString& idNum, RequestOpening opening);

}  // namespace core
