/*
 * Builds the radiology and laboratory exam lists of one patient and turns a chosen row into
 * something to display. examListPage gives the layout and procedure, loadExamList fetches the
 * rows, and examPick reads a row's numbers from its record. examView joins that pick with the user
 * and the view mode, and its report flag tells whether the result is meant for openExamReport or
 * showInViewer. The session state, such as the department in ResultType, the user and the shared
 * viewer, comes from AppState.
 */
#include "clinical/results/patientexams.h"

#include "core/appstate.h"
#include "core/reporthelpers.h"

namespace resultinquiry {

namespace {

using resultreview::ListColumn;
using resultreview::ResultPage;

// Both lists share one shape and differ in the fields of columns 3, 4 and 5. examPick reads
// columns 5 to 7 by number, so a reordering here must be matched in the constants below.
ResultPage examPage(const QString& formatString, const QString& code, const QString& exam, const QString& fifth, const QString& procedure) {
  ResultPage p;
  p.caption = QString();
  p.grid = QStringLiteral("mshflexLab");
  p.formatString = formatString;
  p.columns = {{QStringLiteral("RequestNum"), 1000}, {QStringLiteral("ResultDate"), 2000}, {code, 1000}, {exam, 4000}, {fifth, 2000},
               {QStringLiteral("RefNum"), 1000},     {QStringLiteral("RequestNum"), 1000}};
  p.procedure = procedure;
  return p;
}

// Grid columns count from 1, after the narrow column 0. Column 5 is IDNum on the x-ray page but
// SectionName on the laboratory page, which is why examPick reads it as a stay for x-ray only.
constexpr int kStayColumn = 5;
constexpr int kChargeSlipColumn = 6;
constexpr int kRequestColumn = 7;

}  // namespace

// The pages are static because ResultList::reset keeps a pointer to the page it is given.
const ResultPage& examListPage(ExamList list) {
  static const ResultPage xray = examPage(
      QStringLiteral(" |<Request No.|<Result Date/Time  |<Exam. Code  |<Exam. Name             |<Adm. Num               |<CS No.      "
                     "|<RequestNum  "),
      QStringLiteral("Code"), QStringLiteral("Exam"), QStringLiteral("IDNum"), QStringLiteral("RADIOLOGY..spRadio_GetResultByPatient"));
  static const ResultPage lab = examPage(
      QStringLiteral(" |<Request No.|<Result Date/Time  |<Exam. Code  |<Exam. Name             |<Section Name               |<CS No.      "
                     "|<RequestNum  "),
      QStringLiteral("LabExamID"), QStringLiteral("LabExam"), QStringLiteral("SectionName"),
      QStringLiteral("PATIENT_DATA..sp_AOPD_ViewLabExams"));
  return list == ExamList::Xray ? xray : lab;
}

QString examListCaption(ExamList list) {
  return list == ExamList::Xray ? QStringLiteral("Xray Exams With Result") : QStringLiteral("Laboratory Exams With Result");
}

QString designHeading(ExamList list) {
  return list == ExamList::Xray ? QStringLiteral("List of Patient's Xray Exams") : QStringLiteral("List of Patient's Laboratory Exams");
}

std::optional<QString> xrayHeading(const QString& revenueId) {
  const QString d = revenueId.trimmed();
  // The comparison is case-sensitive after trimming: " CT " matches, "ct" gives no heading.
  if (d == QLatin1String("XR")) return QStringLiteral("List of Patient's Xray Exams");
  if (d == QLatin1String("CT")) return QStringLiteral("List of Patient's CT Scan Exams");
  if (d == QLatin1String("US")) return QStringLiteral("List of Patient's Ultrasound Exams");
  return std::nullopt;
}

sql::Rows loadExamList(core::AppState& app, ExamList list, const ExamListOpening& opening) {
  const ResultPage& page = examListPage(list);
  // The department is taken from app.ResultType, so that must be set before the x-ray list is
  // loaded.
  if (list == ExamList::Xray) return app.db().call(page.procedure, {app.ResultType.trimmed(), opening.HospNum});
  return app.db().call(page.procedure, {opening.IdNumber});
}

std::optional<ExamPick> examPick(const resultreview::ResultList& list, int row, ExamList kind) {
  if (!list.holdsResult(row)) return std::nullopt;
  // The stay is trimmed so that a blank one becomes empty, which makes examView fall back to the
  // window's stay.
  return ExamPick{list.value(row, kRequestColumn), list.value(row, kChargeSlipColumn),
                  kind == ExamList::Xray ? list.value(row, kStayColumn).trimmed() : QString()};
}

// Only an x-ray exam viewed singly becomes a report, and then reportValues alone is filled. The
// other combinations fill the viewer's members; a charge-slip view leaves RequestNum empty and
// AutoPrint false.
ExamView examView(const core::AppState& app, ExamList list, ViewMode mode, const QString& idNumber, const ExamPick& pick) {
  const QString user = app.CurrentUser ? app.CurrentUser->EmployeeCode() : QString();
  ExamView v;
  if (list == ExamList::Xray && mode == ViewMode::PerExam) {
    v.report = true;
    // These values are passed by position, so their order must stay that of the report's
    // parameters.
    v.reportValues = {pick.requestNum, app.ResultType.trimmed(), user, app.HospitalName, app.Address1};
    return v;
  }
  // The viewer reads the slip's results of the stay it is given: an exam of
  // the patient's other stay is found under that stay only.
  v.IdNumber = pick.stay.isEmpty() ? idNumber : pick.stay;
  v.UserID = user;
  if (mode == ViewMode::PerExam) {
    v.RequestNum = pick.requestNum;
    v.AutoPrint = true;
  }
  v.CSNumber = pick.chargeSlip;
  return v;
}

bool openExamReport(core::AppState& app, const ExamView& view) {
  return core::LoadReport(app, core::ReportPath(kRadioResultReport), QStringLiteral("RADIOLOGY"), view.reportValues);
}

// The viewer is one object shared through app and must already exist. Every member set here is
// overwritten, empty values included, so that a charge-slip view does not inherit the request
// number or AutoPrint of an earlier single exam. Show_Results comes last because it works from
// these members.
void showInViewer(core::AppState& app, const ExamView& view) {
  Drumlin::labresultviewer& v = *app.LabResultViewer;
  v.IdNumber = view.IdNumber;
  v.UserID = view.UserID;
  v.RequestNum = view.RequestNum;
  v.AutoPrint = view.AutoPrint;
  v.CSNumber = view.CSNumber;
  v.SQLConnection = &app.db();
  v.Recordset = nullptr;
  // The patient of the stay, from the admission, the visit or the walk-in file.
  const auto who = app.db().first(
      QStringLiteral(
          "SELECT S.HospNum, S.Room, COALESCE(M.LastName, W.LastName) AS LastName, COALESCE(M.FirstName, W.FirstName) AS FirstName,"
          " COALESCE(M.MiddleName, W.MiddleName) AS MiddleName, COALESCE(M.Sex, W.Sex) AS Sex FROM ("
          "SELECT HospNum, RoomID AS Room FROM PATIENT_DATA..tbPatient WHERE IdNum = ?"
          " UNION ALL SELECT HospNum, 'OPD' FROM PATIENT_DATA..tbOutPatient WHERE IdNum = ?"
          " UNION ALL SELECT HospNum, '' FROM PATIENT_DATA..tbCashPatient WHERE HospNum = ?) S"
          " LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = S.HospNum"
          " LEFT JOIN PATIENT_DATA..tbCashPatient W ON W.HospNum = S.HospNum"),
      {view.IdNumber.trimmed(), view.IdNumber.trimmed(), view.IdNumber.trimmed()});
  // Gives an empty text when no patient was found, so the fields below are blanked instead of
  // keeping the former patient's.
  const auto text = [&](const char* column) { return who ? sql::fieldText(*who, QString::fromLatin1(column)).trimmed() : QString(); };
  v.HospitalNumber = text("HospNum");
  v.RoomNumber = text("Room");
  // "Cruz", "Ana" and an empty middle name give "Cruz, Ana " and, trimmed, "Cruz, Ana". Without a
  // row the name is empty, not a lone comma.
  v.PatientName = who ? QStringLiteral("%1, %2 %3").arg(text("LastName"), text("FirstName"), text("MiddleName")).trimmed() : QString();
  v.Sex = text("Sex");
  // The query supplies neither value, so both are cleared of what an earlier patient left.
  v.Age.clear();
  v.Status.clear();
  v.Show_Results();
}

}  // namespace resultinquiry
