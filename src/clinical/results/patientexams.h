#pragma once
// The exam lists the result inquiry opens for one patient: the radiology
// exams with results of the department chosen (by hospital number) and the
// laboratory exams with results of the stay. Each list is laid out as the
// result pages' lists are; a view shows the picked exam's result report or
// hands the exam, or its whole charge slip, to the result viewer.

#include "clinical/results/resultlist.h"
#include "clinical/results/resultpage.h"

#include <QVariantList>
#include <optional>

namespace core {
struct AppState;
}

namespace resultinquiry {

enum class ExamList { Xray, Lab };

// The list's grid (mshflexLab): headers, widths and the fields of columns
// 1 to 7, and the procedure its rows come from.
const resultreview::ResultPage& examListPage(ExamList list);
QString examListCaption(ExamList list);
// The heading of the lab list, and of the x-ray list until a department sets it.
QString designHeading(ExamList list);
// The x-ray list's heading for the department ("XR", "CT", "US", blanks
// ignored); any other code leaves the heading as it was.
std::optional<QString> xrayHeading(const QString& revenueId);

// What the window was opened with.
struct ExamListOpening {
  QString IdNumber;
  QString HospNum;    // the x-ray list's
  QString RevenueId;  // the x-ray list's
};
// The list's rows: the radiology exams of the department in ResultType for
// the hospital number, or the stay's laboratory exams.
sql::Rows loadExamList(core::AppState& app, ExamList list, const ExamListOpening& opening);

// The numbers a view reads from the current row's record: the fields of
// column 7 (request) and column 6 (charge slip), and on the x-ray list of
// column 5, the exam's own stay (the list holds every stay of the patient;
// the lab list is of one stay and leaves it empty). None while the list
// shows no exam.
struct ExamPick {
  QString requestNum;
  QString chargeSlip;
  QString stay;
};
std::optional<ExamPick> examPick(const resultreview::ResultList& list, int row, ExamList kind);

enum class ViewMode { PerExam, PerChargeSlip };

// What a view does with the pick: the result report with its values, or the
// result viewer with its members in the order they are set.
struct ExamView {
  bool report = false;
  QVariantList reportValues;
  QString IdNumber, UserID, RequestNum;
  bool AutoPrint = false;
  QString CSNumber;
};
// The viewer is given the exam's stay when the row names one, else the
// window's stay (idNumber).
ExamView examView(const core::AppState& app, ExamList list, ViewMode mode, const QString& idNumber, const ExamPick& pick);

inline const QString kRadioResultReport = QStringLiteral("RadioResultNew.rpt");
// Opens the result report into app.Report; answers whether it is open.
bool openExamReport(core::AppState& app, const ExamView& view);
// Sets the viewer's members and shows the results. The stay's patient goes
// with them, so the viewer never shows the patient another screen left.
void showInViewer(core::AppState& app, const ExamView& view);

}  // namespace resultinquiry
