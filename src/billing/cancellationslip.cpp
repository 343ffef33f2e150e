/*
 * Reprints a charge slip through the print buffer. The buffer is filled in one save, and only then
 * is the report opened over it with a positional parameter list. Buffer rows are tied to the
 * workstation's key, so the filling and the opening must use the same app state.
 */
#include "billing/cancellationslip.h"

#include "billing/assessmentslip.h"
#include "core/appstate.h"
#include "platform/sql/save.h"
#include "platform/vb/runtime.h"
#include "requests/chargeslip.h"

#include <QSet>

namespace billing {

QString cancellationSlipTitle(const QString& deptRevenueId, const QString& chargeSlip) {
  // Codes are compared exactly. "EY" with slip "123" gives "ENDOSCOPY COST CENTER SLIP 123"; an
  // unlisted code gives an empty title, and the slip still opens.
  if (deptRevenueId == QLatin1String("RL")) return QStringLiteral("LINAC AND SIMULATION COST CENTER SLIP");
  if (deptRevenueId == QLatin1String("TC")) return QStringLiteral("CHEMOTHERAPY COST CENTER SLIP");
  if (deptRevenueId == QLatin1String("BT")) return QStringLiteral("BRACHYTHERAPY COST CENTER SLIP");
  if (deptRevenueId == QLatin1String("3D")) return QStringLiteral("CONFORMAL RADIOGRAPHY COST CENTER SLIP");
  if (deptRevenueId == QLatin1String("EY")) return QStringLiteral("ENDOSCOPY COST CENTER SLIP ") + chargeSlip;
  return QString();
}

QVariantList cancellationSlipParameters(core::AppState& app, const CancellationSlip& slip, const QDateTime& printedAt) {
  // The report takes these by position, so the empty strings hold places and must not be dropped.
  return {cancellationSlipTitle(app.DeptRevenueID, slip.chargeSlip),
          QString(slip.lastName + QStringLiteral(", ") + slip.firstName + QStringLiteral(" ") + slip.middleName),
          QString(),
          slip.idNum,
          app.CurrentUser ? app.CurrentUser->employeename() : QString(),
          QString(),
          vb::CStr(QVariant(printedAt)),
          QString(),
          slip.chargeSlip,
          app.HospitalName,
          app.Address1,
          QString(),
          kReprintCopy};
}

bool Print_CancelChargeSlip(core::AppState& app, const CancellationSlip& slip, const QDateTime& printedAt) {
  {
    sql::Connection& db = app.db();
    const QString user = app.CurrentUser ? app.CurrentUser->EmployeeCode() : QString();
    sql::runSave(db, [&](sql::Save& s) {
      requests::fillSlipBuffer(app, {});
      // The procedure writes every live line of a code: a code twice on the
      // slip is asked once, or its lines would print twice.
      QSet<QString> asked;
      // The set of asked codes starts empty inside the save, so a repeated run asks every code
      // again. Codes "A", "", "A", "B" make two calls, for A and then B.
      for (const QString& code : slip.itemCodes) {
        if (code.isEmpty() || asked.contains(code)) continue;
        asked.insert(code);
        s.call(QStringLiteral("sp_Endo_ChargesbySlip"), {app.DeptRevenueID, slip.chargeSlip, code, user, app.WorkstationKey});
      }
    });
  }
  return requests::loadBufferedSlip(app, kAssessmentSlipReport, cancellationSlipParameters(app, slip, printedAt));
}

}  // namespace billing
