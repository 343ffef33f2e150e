/*
 * Decides whether a request screen may charge a stay, and lets a posting repeat that decision
 * inside its own save. holdRequestStay holds the stay, reads its state afresh and hands it to
 * requestStayRefusal, which works from its arguments alone and picks the refusal for the opening.
 * An empty result means the charges may go on.
 */
#include "core/requeststay.h"

#include "core/staysaveguard.h"
#include "platform/sql/save.h"
#include "platform/vb/messages.h"
#include "server/procedures/nurselogbook.h"

namespace core {

namespace {

Refusal message(const QString& text, int style = vb::vbOKOnly) { return {text, style, vb::kMessage}; }

}  // namespace

std::optional<Refusal> requestStayRefusal(RequestOpening opening, const RequestStay& stay) {
  switch (opening) {
    case RequestOpening::WardRequestOrReceipt: return std::nullopt;
    case RequestOpening::ChargeEntry:
      if (!stay.billed) return std::nullopt;
      return Refusal{QStringLiteral("Cannot post charges because the patient's account has already been closed. \n"
                                    "Please contact BILLING DEPARTMENT for further instructions."),
                     vb::vbExclamation, QStringLiteral("Closed Bill")};
    case RequestOpening::InPatientList:
      // Billed is tested before cash basis, so an admission with both marks is refused with the
      // closed-account text.
      if (stay.billed)
        return message(
            QStringLiteral("Patient`s account has already been closed.\n"
                           "If you have charges to make, pls. notify the billing for further instructions."));
      if (stay.cashBasis)
        return message(
            QStringLiteral("Patient`s account has been placed under cash basis.\n"
                           "Pls. refer to Credit and Collection Dept. for further instructions."));
      return std::nullopt;
    case RequestOpening::BilledList:
      // The reverse of the other tests: here a set billing date lets the charges through and a
      // missing one refuses them.
      if (stay.billed) return std::nullopt;
      return message(QStringLiteral("Nothing was saved: the Billing Department has opened this admission's bill again, so its charges"
                                    " are no longer receivables. Please enter them on In-Patient Request Entry."),
                     vb::vbExclamation);
  }
  return std::nullopt;
}

std::optional<Refusal> holdRequestStay(sql::Save& s, const QString& idNum, RequestOpening opening) {
  // Leaves before the hold and the read, so on this path the number is not even looked up.
  if (opening == RequestOpening::WardRequestOrReceipt) return std::nullopt;
  const QString id = idNum.trimmed();
  // The hold must come before the read: a state read first could change while the hold is still
  // being waited for.
  server::holdStay(s, id);
  // The in-patient list's cash basis is the admission's own mark, on the row
  // the hold holds, not a flag of its charge row: read with the rest.
  const bool inPatientList = opening == RequestOpening::InPatientList;
  // The column list is empty because the rule needs nothing from the charge row.
  const StayState now = readStay(s.connection(), id, {}, inPatientList);
  return requestStayRefusal(opening, RequestStay{now.billed, inPatientList && now.cashBasis});
}

}  // namespace core
