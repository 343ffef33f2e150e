/*
 * Turns posted lines into rows of a print buffer and opens the slip report over them. The buffer
 * must be filled before the report is loaded, because the report finds its rows by the workstation
 * key, which is both written into each row and passed as a parameter. The refill and its audit
 * lines run in a single save, so they are kept or lost together.
 */
#include "requests/chargeslip.h"

#include "platform/sql/save.h"
#include "requests/postingstatements.h"

#include "core/appstate.h"
#include "core/reporthelpers.h"
#include "platform/reports/report.h"
#include "platform/vb/runtime.h"

namespace requests {

namespace {

const QString kClearBuffer = QStringLiteral("DELETE FROM CLINICAL_AREA..tbEndoChargeSlip WHERE SlipKey = ?");
const QString kDumpChargeSlip = QStringLiteral("CLINICAL_AREA..sp_Endo_DumpChargeSlip");

// Gives an empty code when no user is signed in, so the buffer rows and audit line are still
// written, with a blank user.
QString employeeCode(core::AppState& app) { return app.CurrentUser ? app.CurrentUser->EmployeeCode() : QString(); }

void auditPrint(sql::Save& s, core::AppState& app, const QString& user, const PostingInput& input, const PostingResult& result,
                const QString& code) {
  app.Globals().SaveAuditTrail_UserLogFile(s, QStringLiteral("EY"), user,
                                           QStringLiteral("Save / Print Charges for Patient: ") + input.lastName + QLatin1Char(',') +
                                               input.firstName + QStringLiteral(" ( ") + result.reference + QStringLiteral(" - ") + code +
                                               QStringLiteral(" ) "));
}

}  // namespace

void fillSlipBuffer(sql::Save& s, core::AppState& app, const std::vector<SlipLine>& lines) {
  const QString user = employeeCode(app);
  // Clearing comes first, otherwise the rows of this workstation's previous slip would print along
  // with the new ones.
  s.exec(kClearBuffer, {app.WorkstationKey});
  for (const SlipLine& line : lines)
    s.call(kDumpChargeSlip, {line.code, line.description, line.quantity.toString(), plainNumber(vb::unitPrice(line.amount, line.quantity)),
                             plainNumber(line.amount), user, line.department, app.WorkstationKey});
}

// The lines are copied out before the save starts, so the transaction covers only the database
// writes. With no posted lines the buffer is just emptied; OnePerSlip then still writes one audit
// line, with an empty code, and OnePerLine writes none.
void fillChargeSlipBuffer(core::AppState& app, const PostingInput& input, const PostingResult& result, SlipAudit audit) {
  sql::Connection& db = app.db();
  const QString user = employeeCode(app);
  std::vector<SlipLine> lines;
  for (const PostedLine& l : result.lines) lines.push_back({l.code, l.description, l.quantity, l.amount, l.department});
  sql::runSave(db, [&](sql::Save& s) {
    fillSlipBuffer(s, app, lines);
    if (audit == SlipAudit::OnePerLine)
      for (const PostedLine& line : result.lines) auditPrint(s, app, user, input, result, line.code);
    else
      auditPrint(s, app, user, input, result, result.lines.empty() ? QString() : result.lines.back().code);
  });
}

bool loadBufferedSlip(core::AppState& app, const QString& fileName, const QVariantList& params) {
  // The parameter below is set on app.Report, so a failed load has to leave before it.
  if (!core::LoadReport(app, core::ReportPath(fileName), QStringLiteral("CLINICAL_AREA"), params)) return false;
  app.Report->setParameterValue(kSlipKeyParameter, app.WorkstationKey);
  return true;
}

QVariantList chargeSlipParameters(core::AppState& app, const PostingInput& input, const PostingResult& result) {
  // The comma is added only when there is a first name: " Last " and " First " give "Last, First",
  // and a blank first name gives "Last".
  QString patient = vb::Trim(input.lastName);
  if (!vb::Trim(input.firstName).isEmpty()) patient += QStringLiteral(", ") + vb::Trim(input.firstName);
  // The report takes these by position, so an entry may not be moved or dropped; the empty one
  // holds its place for the ones after it.
  return {result.reference,
          input.idNum,
          app.CurrentUser ? app.CurrentUser->employeename() : QString(),
          app.HospitalName,
          app.Address1,
          QString(),
          QStringLiteral("ORIGINAL COPY"),
          app.WorkstationKey,
          vb::Trim(input.hospNum),
          patient,
          vb::FormatDate(result.postingDate, QStringLiteral("mm/dd/yyyy hh:mm AM/PM")),
          vb::Trim(input.room),
          vb::Trim(input.doctorName)};
}

bool Print_ChargeSlip(core::AppState& app, const PostingInput& input, const PostingResult& result) {
  fillChargeSlipBuffer(app, input, result);
  return core::LoadReport(app, core::ReportPath(kChargeSlipReport), QStringLiteral("CLINICAL_AREA"),
                          chargeSlipParameters(app, input, result));
}

}  // namespace requests
