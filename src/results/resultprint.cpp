/*
 * Loads a result report into app.Report and, for an export, writes it out as RTF. LoadResultReport
 * leaves the report open for its caller; ExportResultRtf closes it once the writing has ended.
 */
#include "results/resultprint.h"

#include "core/reporthelpers.h"
#include "platform/reports/reporterror.h"
#include "platform/reports/rtfwriter.h"
#include "platform/vb/runtime.h"

namespace results {

bool LoadResultReport(core::AppState& app, const QString& fileName, const QVariantList& params, const QString& RequestNum) {
  if (!core::LoadReport(app, core::ReportPath(fileName), QStringLiteral("CLINICAL_AREA"), params)) return false;
  const QVariantList request{vb::Trim(RequestNum)};
  // The names come from the report just loaded, so the main report must be loaded first.
  for (const QString& name : app.Report->subreportNames())
    if (!core::LoadSubreport(app, name, request)) return false;
  return true;
}

// Another extension is kept: "a.txt" becomes "a.txt.rtf", while "a.RTF" stays.
QString rtfFileName(const QString& chosen) {
  return chosen.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".rtf");
}

QString ExportResultRtf(core::AppState& app, const QString& fileName, const QVariantList& params, const QString& RequestNum,
                        const QString& chosen) {
  if (!LoadResultReport(app, fileName, params, RequestNum))
    throw reports::ReportError(QStringLiteral("The report %1 cannot be opened.").arg(fileName));
  const QString target = rtfFileName(chosen);
  try {
    reports::writeRtf(*app.Report, target);
  } catch (...) {
    // Closed here too, so a failed write leaves no report open; the same error then goes on.
    app.Report.reset();
    throw;
  }
  app.Report.reset();
  return target;
}

}  // namespace results
