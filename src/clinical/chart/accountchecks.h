#pragma once
// The account checks of the clinical screen's command bar, on the screen's
// own stay: is the account closed (the stay has a billing date), and may the
// pharmacy's or central supply's charges still be posted to it (the stay's
// flag in PATIENT_DATA..tbPatient2; not under cash basis for that
// department); and the messages the ordering refusals share. The ordering
// paths ask one rule of their own (ordering/orderstayopen.h), which reads a
// flag as flagAllows does.

#include "clinical/chart/clinicalopening.h"

#include <QVariant>

namespace sql {
class Connection;
}

namespace chart {

inline const QString kClosedAccountMessage = QStringLiteral("The patient's account has already been closed . ") +
                                             QStringLiteral("If you have charges to make, notify the Billing staff") +
                                             QStringLiteral(" immediateley for further instructions.....");
inline const QString kCashBasisMessage = QStringLiteral("The patient's account has been placed under cash basis ") +
                                         QStringLiteral("by the Billing Officer. ") +
                                         QStringLiteral("Please refer to Billing Department for further instructions.");

// True when the stay (an admission in tbPatient, a visit in tbOutPatient)
// has a billing date; a stay not on file counts as open.
bool Check_AccountClosed(sql::Connection& c, const Stay& stay);

// Whether a department's flag on the stay's charge row lets its charges be
// posted: set and true; NULL or 0 is cash basis.
bool flagAllows(const QVariant& flag);

// The stay's flag for a department's charges, read now: no tbPatient2 row
// puts no restriction (true); a row whose flag is NULL or 0 is under cash
// basis (false). column: "OkeyPH", "okeycs", ...; a name of the program.
bool ChargeAllowed(sql::Connection& c, const Stay& stay, const QString& column);

}  // namespace chart
