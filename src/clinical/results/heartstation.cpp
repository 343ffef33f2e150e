/*
 * Takes a picked heart station row as far as an opened report. The row's form code selects an
 * entry of a fixed table, which names the stored procedure and the report file, and the same code
 * then shapes both argument lists. Printing runs the procedure first, with the workstation's key,
 * then loads the report and gives it that same key. The row reader and the doctor lookup supply
 * the values that go into a print.
 */
#include "clinical/results/heartstation.h"

#include "clinical/results/resultlist.h"
#include "core/appstate.h"
#include "core/reporthelpers.h"
#include "platform/sql/save.h"

namespace resultreview {

const std::vector<HeartForm>& heartForms() {
  static const std::vector<HeartForm> forms{
      {QStringLiteral("A"), QStringLiteral("STATION..sp_Nurse_Get_2dechoResults"), QStringLiteral("2decho1.RPT"),
       QStringLiteral("View 2decho Result")},
      {QStringLiteral("B"), QStringLiteral("STATION..sp_Nurse_GetVenousDuplexResult"), QStringLiteral("rptVenousLower.RPT"),
       QStringLiteral("View Venous Duplex Lower Result")},
      {QStringLiteral("C"), QStringLiteral("STATION..sp_Nurse_GetCerebroResult"), QStringLiteral("rptcerebro.RPT"),
       QStringLiteral("View Cerebro Result")},
      {QStringLiteral("D"), QStringLiteral("STATION..sp_Nurse_GetECGResult"), QStringLiteral("rptECG.RPT"),
       QStringLiteral("View ECG Result")},
  };
  return forms;
}

const HeartForm* heartForm(const QString& code) {
  // The match is exact, so "a" or "A " finds no form. The pointer stays valid after the call
  // because the table is static.
  for (const HeartForm& f : heartForms())
    if (f.code == code) return &f;
  return nullptr;
}

QVariantList heartReportParameters(const HeartForm& form, const HeartPrint& p) {
  // Holds the place of a value that some forms leave blank; without it every later value would
  // move up by one.
  const QString none;
  if (form.code == QLatin1String("A"))
    return {p.requestNum, p.employeeName, p.patientName,  p.age,     p.sex,    p.civilStatus,
            p.room,       p.doctor2,      p.cardiologist, p.address, p.hospNum};
  if (form.code == QLatin1String("B"))
    return {p.requestNum, p.employeeName, p.patientName, p.age, p.sex, none, p.doctor2, p.room, p.cardiologist, p.address};
  if (form.code == QLatin1String("C"))
    return {p.requestNum, p.employeeName, p.patientName, p.age, p.sex, none, p.doctor2, p.room, p.cardiologist, p.address, p.hospNum};
  // Any code other than A, B or C ends here. The hospital number stands third in this list but
  // last in those of A and C.
  return {p.requestNum, p.employeeName, p.hospNum, p.patientName, p.age, p.sex, p.room, none, p.cardiologist, p.address};
}

QVariantList heartCommandArguments(const HeartForm& form, const HeartPrint& p, const QString& workstationKey) {
  if (form.code == QLatin1String("A"))
    return {p.requestNum, p.cardiologist, p.patientName, p.age, p.sex, p.civilStatus, p.room, p.address, workstationKey};
  return {p.requestNum, workstationKey};
}

bool openHeartReport(core::AppState& app, const HeartForm& form, const HeartPrint& p) {
  // The workstation's earlier lines go and the exam's come, or neither.
  sql::runSave(app.db(), [&](sql::Save& s) { s.call(form.command, heartCommandArguments(form, p, app.WorkstationKey)); });
  // By now the procedure has run, so false says only that the report did not open.
  if (!core::LoadReport(app, core::ReportPath(form.report), QStringLiteral("STATION"), heartReportParameters(form, p))) return false;
  app.Report->setParameterValue(QStringLiteral("PrintKey"), app.WorkstationKey);
  return true;
}

// The initialiser follows HeartRow's member order, not the list's, so column 5 is read before
// column 1.
std::optional<HeartRow> heartRow(const ResultList& list, int row) {
  if (!list.holdsResult(row)) return std::nullopt;
  // Request No., Form, Attn. Doctor and Cardiologist: columns 1, 5, 6 and 7.
  return HeartRow{list.value(row, 5), list.value(row, 1), list.value(row, 6), list.value(row, 7)};
}

QString heartDoctorName(core::AppState& app, const QString& code) {
  const QString c = code.trimmed();
  // The tests run left to right: a blank code or a missing search object ends the lookup early,
  // and the doctor record is read only after a successful search.
  if (c.isEmpty() || !app.RadiologySearch || !app.RadiologySearch->SearchListing(c, Velkor::clsVelkor::kDoctors)) return QString();
  const Tamsul::clsDoctorRecord& d = app.RadiologySearch->DoctorRecord();
  return QStringLiteral("DR. ") + d.FirstName + QLatin1Char(' ') + d.LastName;
}

}  // namespace resultreview
