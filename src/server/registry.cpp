/*
 * Builds the program's table of procedures on first use: each group adds its own entries to a
 * local registry, which is then kept for the life of the process and handed out read-only. The two
 * argument readers let a procedure read past the end of a short argument list and get a null
 * value.
 */
#include "server/registry.h"

namespace server {

const sql::ProcedureRegistry& procedures() {
  static const sql::ProcedureRegistry registry = [] {
    sql::ProcedureRegistry r;
    registerFoundationProcedures(r);
    registerRightsProcedures(r);
    registerValidationProcedures(r);
    registerLookupProcedures(r);
    registerMainWindowProcedures(r);
    registerPostingProcedures(r);
    registerRequestProcedures(r);
    registerMarkupProcedures(r);
    registerWardItemProcedures(r);
    registerResultProcedures(r);
    registerAssessmentProcedures(r);
    registerBuildFileProcedures(r);
    registerCashLinkProcedures(r);
    registerCancellationProcedures(r);
    registerDischargeProcedures(r);
    registerFollowUpProcedures(r);
    registerClinicalProcedures(r);
    registerChartProcedures(r);
    registerOrderingProcedures(r);
    registerResultReviewProcedures(r);
    registerRequestGridProcedures(r);
    registerPickListProcedures(r);
    registerResultInquiryProcedures(r);
    return r;
  }();
  return registry;
}

QVariant arg(const sql::Params& args, int i) { return i < args.size() ? args.at(i) : QVariant(); }

QString argText(const sql::Params& args, int i) {
  const QVariant v = arg(args, i);
  if (v.isNull()) return QString();
  QString s = v.toString();
  // Only the space character is cut, tabs stay: "  PH " gives b = 2, e = 4 and so "PH".
  qsizetype b = 0, e = s.size();
  while (b < e && s.at(b) == QLatin1Char(' ')) ++b;
  while (e > b && s.at(e - 1) == QLatin1Char(' ')) --e;
  return s.mid(b, e - b);
}

}  // namespace server
