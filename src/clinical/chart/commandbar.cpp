/*
 * Decides what a button or function key leads to and returns it as a value, leaving the opening of
 * screens and the showing of boxes to the caller. The checks run in a fixed order and the first
 * that fails gives the refusal, so the order settles which message the nurse sees.
 */
#include "clinical/chart/commandbar.h"

#include "clinical/chart/accountchecks.h"
#include "clinical/chart/dischargeorder.h"
#include "core/staysaveguard.h"
#include "core/appstate.h"
#include "platform/vb/messages.h"

namespace chart {

namespace {

using vb::kMessage;

BarDecision refuse(const QString& text, int style = vb::vbOKOnly | vb::vbExclamation, const QString& title = kMessage) {
  return {BarStep::Refused, text, style, title};
}

BarDecision rightRefused() { return refuse(kAccessDenied, vb::vbCritical, QString()); }

}  // namespace

// With nobody signed in there is no right, and the access check is not asked.
bool CommandBar::hasRight(const QString& right) {
  return m_app.CurrentUser && m_app.CheckAccess().WithRights(m_app.CurrentUser->EmployeeCode(), right);
}

BarDecision CommandBar::wardEntry(bool pharmacy, const Stay& stay) {
  if (pharmacy && !hasRight(kPharmacyRight)) return rightRefused();
  // The closed test comes before the cash-basis test, so a closed account is told as closed even
  // when its charges are held back too.
  if (Check_AccountClosed(m_app.db(), stay)) return refuse(kClosedAccountMessage);
  // A visit's charges are never held back by the flag.
  if (!stay.inPatient || ChargeAllowed(m_app.db(), stay, pharmacy ? QStringLiteral("OkeyPH") : QStringLiteral("okeycs")))
    return BarDecision::open(pharmacy ? BarStep::PharmacyEntry : BarStep::CentralSupplyEntry);
  return refuse(kCashBasisMessage);
}

BarDecision CommandBar::cmdNextPatient_Click(int index, const Stay& stay) {
  switch (index) {
    case bar::Pharmacy: return wardEntry(true, stay);
    case bar::CentralSupply: return wardEntry(false, stay);
    case bar::ProcessingSheet:
      // An in-patient is refused before the right is looked at, so the message names the kind of
      // stay even to a user without the right.
      if (stay.inPatient) return refuse(kInPatientOrderMessage);
      if (!hasRight(kDischargeOrderRight)) return refuse(kOrderRightMessage);
      // The account is read afresh at each click, after the tests that need no reading of the
      // stay.
      if (const auto closed = dischargeOrderStayRefusal(core::readStay(m_app.db(), stay.idNum, {})))
        return refuse(closed->text, closed->style, closed->title);
      return BarDecision::open(BarStep::DischargeOrder);
    default: return {};
  }
}

BarDecision CommandBar::Form_KeyDown(int keyCode, const Stay&) {
  switch (keyCode) {
    case key::F5: return BarDecision::open(BarStep::ReloadHeader);
    case key::F6: return hasRight(kPharmacyRight) ? BarDecision::open(BarStep::PharmacyEntry) : rightRefused();
    case key::F7: return BarDecision::open(BarStep::CentralSupplyEntry);
    case key::F9: return hasRight(kDischargeOrderRight) ? BarDecision::open(BarStep::DischargeOrder) : refuse(kOrderRightMessage);
    case key::F11: return BarDecision::open(BarStep::StatementOfAccount);
    default: return {};
  }
}

}  // namespace chart
