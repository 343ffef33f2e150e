#pragma once
// Whether a stay may take a ward item request: the one rule the patient's
// loading applies and the save applies again under its hold, so a stay
// closed at another desk after the screen opened is refused in the words
// its opening would have used.
//   An admission: closed once billed; refused under cash basis
//   (Askcashbasis 1); the pharmacy refuses a closed pharmacy account
//   (OkeyPH 0). NULL passes both; no charge row passes.
//   A visit: closed once billed; refused once discharged (the patient search
//   lists only visits not yet discharged); under cash basis unless a charge
//   row records 0 (NULL counts as cash basis); central supply refuses a
//   revoked registration.

#include "core/refusal.h"
#include "receivables/wardedition.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace core {
struct StayState;
}

namespace receivables {

// The refusal as the nurse is shown it.
using WardStayRefusal = core::Refusal;

// The charge row's columns the rule reads.
const QStringList& wardStayColumns();
std::optional<WardStayRefusal> wardStayRefusal(const WardEdition& edition, const core::StayState& stay);

}  // namespace receivables
