/*
 * Prints one row of a radiology list. radiologyPick gathers the page's department and the row's
 * values, radiologyParameters lays them out by position, and openRadiologyReport loads the report
 * and then sets two further parameters by name.
 */
#include "clinical/results/radiologyprint.h"

#include "clinical/results/resultlist.h"
#include "core/appstate.h"
#include "core/reporthelpers.h"

namespace resultreview {

std::optional<RadiologyPick> radiologyPick(const ResultList& list, int row) {
  if (!list.record(row)) return std::nullopt;
  // Trans. No., Result Date and the stay: columns 1, 4 and 9.
  return RadiologyPick{list.page().deptCode, list.value(row, 1), list.shown(row, 4), list.value(row, 9)};
}

// Case and surrounding blanks are ignored, and any code but "UL" gets the general title.
QString signerTitle(const QString& deptCode) {
  return deptCode.trimmed().toUpper() == QLatin1String("UL") ? QStringLiteral("Ultrasonologist") : QStringLiteral("Radiologist");
}

QString sectionName(const QString& deptCode) {
  const QString d = deptCode.trimmed().toUpper();
  if (d == QLatin1String("UL")) return QStringLiteral("ULTRASOUND SECTION");
  if (d == QLatin1String("CT")) return QStringLiteral("CT-SCAN SECTION");
  return QStringLiteral("RADIOLOGY SECTION");
}

// The report takes these by position, and some repeat: the user is 3rd and 5th, the transaction
// number 4th and 10th, the result date 7th and 12th.
QVariantList radiologyParameters(const core::AppState& app, const RadiologyPick& pick) {
  const QString user = app.CurrentUser ? app.CurrentUser->EmployeeCode() : QString();
  return {app.HospitalName, app.Address1,  user,         pick.transNo,          user,           signerTitle(pick.deptCode), pick.resultDate,
          pick.idNum,       pick.deptCode, pick.transNo, kRadiologyReportTitle, pick.resultDate};
}

bool openRadiologyReport(core::AppState& app, const RadiologyPick& pick) {
  // Loading must come first, because the named parameters are set on the app.Report it opens; on
  // failure app.Report is not touched here.
  if (!core::LoadReport(app, core::ReportPath(kRadiologyReport), QStringLiteral("RADIOLOGY"), radiologyParameters(app, pick))) return false;
  app.Report->setParameterValue(QStringLiteral("SectionName"), sectionName(pick.deptCode));
  // The radiology module files ultrasound as "US".
  const QString d = pick.deptCode.trimmed().toUpper();
  // "UL" is sent as "US" while "xr" becomes "XR". The ninth positional value still carries the
  // page's own code.
  app.Report->setParameterValue(QStringLiteral("Department"), d == QLatin1String("UL") ? QStringLiteral("US") : d);
  return true;
}

}  // namespace resultreview
