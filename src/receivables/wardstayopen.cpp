/*
 * Decides whether a ward charge may go on a stay, from the stay's state and up to two columns of
 * its charge row. The admission and visit branches each return the first refusal that applies, so
 * the order of the tests decides which message is shown; an empty result means the stay is open.
 * The column names are shared, so the list of columns to read and the rule that reads them stay in
 * step.
 */
#include "receivables/wardstayopen.h"

#include "platform/vb/messages.h"
#include "core/staysaveguard.h"

namespace receivables {

namespace {

using vb::kMessage;

// A column's value compared as a number; NULL and text that is not a number
// give nothing.
std::optional<double> flag(const core::StayState& stay, const QString& column) {
  const QVariant v = stay.charge(column);
  if (v.isNull()) return std::nullopt;
  bool ok = false;
  // An empty or blank text fails the conversion and gives nothing, just like NULL, while "1", " 1
  // " and "1.00" all give 1.
  const double d = v.toString().trimmed().toDouble(&ok);
  return ok ? std::optional<double>(d) : std::nullopt;
}

const QString kCashBasis = QStringLiteral("Askcashbasis");
const QString kPharmacy = QStringLiteral("OkeyPH");

WardStayRefusal information(const char* text) { return {QLatin1String(text), vb::vbOKOnly | vb::vbInformation, kMessage}; }

}  // namespace

// A further column read by the rule must be added to this list as well.
const QStringList& wardStayColumns() {
  static const QStringList columns{kCashBasis, kPharmacy};
  return columns;
}

std::optional<WardStayRefusal> wardStayRefusal(const WardEdition& edition, const core::StayState& stay) {
  if (stay.admission) {
    // A billed admission takes no more charges, whatever its flags say.
    if (stay.billed) return information("Patient's account has already been closed.");
    // An empty optional never equals a number, so a NULL flag passes this test and the next; the
    // visit's test below uses != 0.0, which an empty optional satisfies, so there NULL refuses.
    if (flag(stay, kCashBasis) == 1.0) return information("Patient's account has been placed under cash basis.");
    if (edition.refuseClosedPharmacyAccount && flag(stay, kPharmacy) == 0.0)
      return information("Patient's account has already been closed.");
    return std::nullopt;
  }
  if (stay.billed)
    return WardStayRefusal{QStringLiteral("Cannot post charges because the patient's account has already been closed. \r\n"
                                          "Please contact BILLING DEPARTMENT for further instructions."),
                           vb::vbOKOnly | vb::vbExclamation, QStringLiteral("Closed Bill")};
  // Tested after billed, so a visit that is both billed and discharged gets the billing message.
  if (stay.discharged)
    return WardStayRefusal{QStringLiteral("Cannot post charges because the patient's visit has already been discharged. \r\n"
                                          "Please contact BILLING DEPARTMENT for further instructions."),
                           vb::vbOKOnly | vb::vbExclamation, QStringLiteral("Closed Bill")};
  // Only a recorded 0 lets a visit's account be charged.
  if (stay.charges && flag(stay, kCashBasis) != 0.0)
    return information("Cannot post charges because the patient's account has been made under cash basis. ");
  if (edition.checkOpdRevoked && stay.opdStatus == QLatin1String("R")) return information("Patient's Registration is Revoked.");
  return std::nullopt;
}

}  // namespace receivables
