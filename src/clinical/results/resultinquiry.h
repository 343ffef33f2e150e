#pragma once
// The result inquiry by patient: the four departments a user may look up,
// the log-book call of a search (which procedure, its arguments in its
// order), the screen's own state that survives its closing (the patient
// type code, the patient last opened), the kind of each log-book line, the
// header arrows of the sorted list and the clamps of the pane splitter.

#include "lookup/patientbrowser.h"
#include "platform/sql/record.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace sql {
class Connection;
}

namespace resultinquiry {

// A department button of the department dialog, by its index.
struct Department {
  QString button;   // the button's caption
  QString code;     // ResultType and DeptMode
  QString caption;  // the inquiry screen's caption
};
inline constexpr int kDepartments = 4;
const std::array<Department, kDepartments>& departments();
// Button indexes from the top of the dialog down.
const std::array<int, kDepartments>& buttonsFromTop();
inline const QString kLaboratory = QStringLiteral("LB");

// The five search boxes by their index: 0 last name, 1 hospital number,
// 2 admission number, 3 charge slip, 4 official receipt (never shown).
inline constexpr int kLastNameBox = 0, kHospNumBox = 1, kAdmissionBox = 2, kChargeSlipBox = 3, kORBox = 4, kBoxes = 5;
using Criteria = std::array<QString, kBoxes>;
// Whether every box is empty as typed (a box of blanks counts as filled).
bool noCriterion(const Criteria& boxes);

// Every value goes to the procedure bound, in the procedure's order.
struct LogBookCall {
  QString procedure;
  sql::Params args;
};
// The log book of the department (laboratory for "LB", else radiology) and
// search type ("A": the laboratory's whole log book), with the criteria
// trimmed and the patient type code as its digit.
LogBookCall logBookCall(const QString& deptMode, const QString& searchType, int patientTypeCode, const Criteria& boxes);

// The patient type code sent with a search: the chosen option's index, or 3
// after Enter in the charge-slip box, which stays in force (also across
// closing and reopening the screen) until a patient type is clicked.
inline constexpr int kAnyPatientType = 3;

// What the inquiry screen keeps for the whole session.
struct InquiryState {
  QString DeptMode;
  QString SearchType;
  int PatientTypeCode = 0;
  QString AdmissionNumber;
  QString HospNum;
  bool Valid = false;

  // A patient type clicked: its code, and no patient picked.
  void patientTypeChosen(int index);
  // Enter in a search box: no patient picked; the charge-slip box asks for
  // every patient type.
  void enterInBox(int index);
  // A search starts with the option now selected.
  void searchStarts(int selectedOption);
  // The exam list of a line is opened.
  void examsOpened(const QString& admissionNumber, const QString& hospNum);
  // The screen is closed.
  void closed() { SearchType.clear(); }
};

// The icon key of a line's kind: "In" (an admission number), "Cash" (a
// walk-in's hospital number) or "Out".
QString kindKey(const QString& admissionNumber, const QString& hospNum);

// One line of the log book as the list shows it: the values as text, not
// trimmed, NULL as "".
struct LogBookLine {
  QString admissionNumber, hospNum, lastName, firstName, middleName;
  QString kind;
};
inline constexpr int kListColumns = 5;
QStringList lineTexts(const LogBookLine& line);
// Runs the call and reads every row before the list is touched: a failure
// throws and nothing is shown.
std::vector<LogBookLine> loadLogBook(sql::Connection& c, const LogBookCall& call);

// What a key or a paste leaves in a search box: upper case. An apostrophe
// stays (every value is bound): the log books find "O'BRIEN" by it, stored
// with an apostrophe or with the back-quote the walk-in boxes type for one.
QString searchText(const QString& typed);

// The header icons of the list: the sort column's arrow, "Blank" elsewhere.
QStringList headerIcons(const lookup::BrowserSort& sort, int columns);

// The pane splitter, in twips: the grey bar stops 500 from either edge of
// the window; the layout keeps each pane at least 750 wide.
inline constexpr int kSplitLimit = 500, kMinPane = 750;
int splitterBarLeft(int position, int windowWidth);
struct PaneLayout {
  int x;                                         // the splitter, after the clamps
  int bannerWidth;                               // Frame2 and Frame3
  int legendWidth, boxWidth;                     // fraLegend and the last-name, hospital and admission boxes
  int panelWidth, handleLeft;                    // Picture1 and imgSplitter
  int listFrameLeft, listFrameWidth, listWidth;  // Frame5 and lvwLookUp
};
PaneLayout sizeControls(int x, int windowWidth);

// The screen's texts.
inline const QString kFillIn = QStringLiteral("Please fill in one of the Search Categories first!");
inline const QString kNoRecords = QStringLiteral("No records found!\r\nSorry you can't proceed!");
inline const QString kExitQuestion = QStringLiteral("Are you sure you want to exit?");

}  // namespace resultinquiry
