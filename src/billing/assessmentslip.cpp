/*
 * Turns an assessment's lines into a printed charge slip. Lines come from a fresh save through
 * savedSlipLines or from a caller that built them itself; printAssessmentSlip stores them in the
 * print buffer and then opens the report over that buffer.
 */
#include "billing/assessmentslip.h"

#include "core/appstate.h"
#include "platform/sql/save.h"
#include "platform/vb/runtime.h"

namespace billing {

// With section "EY", an "MD" line described as "FEE" becomes "** FEE **", while an "EY" line stays
// "FEE". The codes are compared exactly, spaces and case included.
QString slipDescription(const QString& description, const QString& department, const QString& sectionCode) {
  return department == sectionCode ? description : QStringLiteral("** ") + description + QStringLiteral(" **");
}

std::vector<requests::SlipLine> savedSlipLines(const std::vector<AssessmentLine>& lines, const QString& sectionCode) {
  std::vector<requests::SlipLine> out;
  for (const AssessmentLine& l : lines) {
    out.push_back(
        {l.code, slipDescription(l.description, l.department, sectionCode), vb::Quantity::fromInt(l.quantity), l.amount, l.department});
  }
  return out;
}

// The report takes these by position, so the empty strings must stay to keep the later values in
// place.
QVariantList assessmentSlipParameters(core::AppState& app, const AssessmentSlip& slip, const QDateTime& printedAt) {
  return {QString(QStringLiteral("ENDOSCOPY COST CENTER SLIP ") + slip.assessmentNum),
          slip.patientName,
          QString(),
          slip.idNum,
          app.CurrentUser ? app.CurrentUser->employeename() : QString(),
          QString(),
          vb::FormatDate(printedAt, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")),
          slip.doctorName,
          slip.assessmentNum,
          app.HospitalName,
          app.Address1,
          QString(),
          slip.copyLabel};
}

bool printAssessmentSlip(core::AppState& app, const AssessmentSlip& slip, const QDateTime& printedAt) {
  const QString user = app.CurrentUser ? app.CurrentUser->EmployeeCode() : QString();
  // The save must finish before the report opens, because the report reads the rows written here.
  // Its clock reading is kept for a caller that gave no print time.
  const QDateTime filled = sql::runSave(app.db(), [&](sql::Save& s) {
    requests::fillSlipBuffer(s, app, slip.lines);
    if (!slip.printLog.isEmpty()) app.Globals().SaveAuditTrail_UserLogFile(s, QStringLiteral("EY"), user, slip.printLog);
    return s.now();
  });
  return requests::loadBufferedSlip(app, kAssessmentSlipReport, assessmentSlipParameters(app, slip, printedAt.isValid() ? printedAt : filled));
}

}  // namespace billing
