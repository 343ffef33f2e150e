/*
 * Finds the log-book line of a laboratory request and prints its request form again.
 * findLabRequest returns the marks kept on that line; Print_LabRequestForm passes them with the
 * clinical context to labRequestFormParameters and hands the resulting list to core::LoadReport.
 * The line's own marks come first, and the stay's fill in where a mark is empty.
 */
#include "clinical/ordering/labrequestform.h"

#include "clinical/chart/clinicalcontext.h"
#include "clinical/ordering/requestdetails.h"
#include "core/appstate.h"
#include "core/reporthelpers.h"
#include "platform/sql/connection.h"

namespace ordering {

std::optional<LabRequestLine> findLabRequest(core::AppState& app, const QString& idNum, const QString& code, const QDateTime& requested) {
  // Cut to the whole second: a request at 10:15:30.400 is sought from 10:15:30.000 up to, not
  // including, 10:15:31.000, so a stored time with another fraction still matches.
  const QDateTime from = requested.addMSecs(-requested.time().msec());
  // If several lines fall in that second, the lowest LogID wins. COALESCE makes a null mark empty,
  // which the form's parameters treat as not written.
  const auto r =
      app.db().first(QStringLiteral("SELECT RequestNum, COALESCE(StatFlag, '') AS StatFlag, COALESCE(TransplantID, '') AS TransplantID,"
                                    " COALESCE(DialysisID, '') AS DialysisID, COALESCE(PatientType, '') AS PatientType"
                                    " FROM STATION..tbNurseLogBook WHERE IdNum = ? AND ItemID = ? AND RevenueID = 'LB'"
                                    " AND RequestDate >= ? AND RequestDate < ? ORDER BY LogID LIMIT 1"),
                     {idNum.trimmed(), code.trimmed(), from, from.addSecs(1)});
  if (!r) return std::nullopt;
  return LabRequestLine{r->text(QStringLiteral("RequestNum")).trimmed(), r->text(QStringLiteral("StatFlag")).trimmed(),
                        r->text(QStringLiteral("TransplantID")).trimmed(), r->text(QStringLiteral("DialysisID")).trimmed(),
                        r->text(QStringLiteral("PatientType")).trimmed()};
}

QVariantList labRequestFormParameters(core::AppState& app, const chart::ClinicalContext& ctx, const LabRequestLine& line) {
  const chart::HeaderBoxes& h = ctx.header;
  QString accommodation;
  // The stay, not the line's mark, decides whether the room's description is looked up; otherwise,
  // or with no room found, it stays empty.
  if (ctx.stay.inPatient) {
    if (const auto room = app.db().first(QStringLiteral("SELECT R.Description FROM PATIENT_DATA..tbPatient P"
                                                        " JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID WHERE P.IdNum = ?"),
                                         {ctx.stay.idNum.trimmed()}))
      accommodation = room->text(QStringLiteral("Description"));
  }
  // "I" on the line means in-patient and other text out-patient; only an empty mark falls back to
  // the stay.
  const bool inPatient = line.patientType.isEmpty() ? ctx.stay.inPatient : line.patientType == QLatin1String("I");
  // A line written without the marks (by the ward's append, or before they
  // were kept) prints the stay's own state, never blanks.
  QString transplant = line.transplantId, dialysis = line.dialysisId;
  // Each mark is filled by itself: a line with a transplant mark but no dialysis mark keeps the
  // first and takes only the second from the stay.
  if (transplant.isEmpty() || dialysis.isEmpty()) {
    const PackageInfo stay = LoadPatientPackageInfo(app.db(), ctx.stay.idNum).value_or(PackageInfo());
    if (transplant.isEmpty()) transplant = stay.TransplantID;
    if (dialysis.isEmpty()) dialysis = stay.DialysisID;
  }
  // The values go by position, so the empty strings must stay to hold their places.
  return {app.Address1,
          app.PhoneNum,
          h.txtPno,
          h.txtId,
          h.txtPatient,
          h.txtAge,
          h.txtSex,
          h.txtRoom,
          accommodation,
          QString(),
          QString(),
          line.statFlag == QLatin1String("Y") ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"),
          transplantText(transplant),
          dialysisText(dialysis),
          h.txtDoctor1,
          inPatient ? QStringLiteral("IN-PATIENT") : QStringLiteral("OUT-PATIENT"),
          line.requestNum,
          QStringLiteral("KS")};
}

bool Print_LabRequestForm(core::AppState& app, const chart::ClinicalContext& ctx, const LabRequestLine& line) {
  return core::LoadReport(app, core::ReportPath(kLabRequestFormFile), app.HospitalName, labRequestFormParameters(app, ctx, line));
}

}  // namespace ordering
