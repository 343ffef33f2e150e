/*
 * Holds the rules of the patient search, apart from its widgets. The screen's events update
 * InquiryState, whose patient type code goes with the search boxes into logBookCall; loadLogBook
 * runs that call and gives each line its kind. The remaining functions work out header icons and
 * pane sizes from their arguments alone.
 */
#include "clinical/results/resultinquiry.h"

#include "platform/sql/connection.h"
#include "server/patientnumbers.h"

#include <algorithm>

namespace resultinquiry {

const std::array<Department, kDepartments>& departments() {
  static const std::array<Department, kDepartments> all{{
      {QStringLiteral("&Xray Results"), QStringLiteral("XR"), QStringLiteral("Xray Result Viewing")},
      {QStringLiteral("C&T Scan Results"), QStringLiteral("CT"), QStringLiteral("CT Scan Result Viewing")},
      {QStringLiteral("&Ultrasound Results"), QStringLiteral("US"), QStringLiteral("Ultrasound Result Viewing")},
      {QStringLiteral("&Laboratory Results"), kLaboratory, QStringLiteral("Laboratory Result Viewing")},
  }};
  return all;
}

// These are indexes into departments(): 3, 0, 1, 2 puts Laboratory at the top, then X-ray, CT and
// Ultrasound. Reordering either array changes what the other means.
const std::array<int, kDepartments>& buttonsFromTop() {
  static const std::array<int, kDepartments> order{3, 0, 1, 2};
  return order;
}

bool noCriterion(const Criteria& boxes) {
  return std::all_of(boxes.begin(), boxes.end(), [](const QString& b) { return b.isEmpty(); });
}

// The three procedures take their arguments in different orders, and the one for a laboratory
// search other than "A" takes no official receipt. For "LB", "A", code 3 and only the last name
// "CRUZ", the arguments are "", "", "CRUZ", "", "", "3".
LogBookCall logBookCall(const QString& deptMode, const QString& searchType, int patientTypeCode, const Criteria& boxes) {
  const auto box = [&](int i) { return QVariant(boxes[size_t(i)].trimmed()); };
  const QVariant type(QString::number(patientTypeCode));
  if (deptMode != kLaboratory)
    return {QStringLiteral("RADIOLOGY..spRadio_LoadPatientsLogBook"),
            {box(kChargeSlipBox), box(kORBox), box(kLastNameBox), box(kHospNumBox), box(kAdmissionBox), type, deptMode}};
  // An empty search type, as closed() leaves it, also takes this branch.
  if (searchType != QLatin1String("A"))
    return {QStringLiteral("LABORATORY..sp_LabLoadPatients_WithExam2"),
            {box(kLastNameBox), box(kHospNumBox), box(kAdmissionBox), type, box(kChargeSlipBox)}};
  return {QStringLiteral("LABORATORY..sp_LabLoadPatients_Logbook"),
          {box(kChargeSlipBox), box(kORBox), box(kLastNameBox), box(kHospNumBox), box(kAdmissionBox), type}};
}

void InquiryState::patientTypeChosen(int index) {
  AdmissionNumber.clear();
  HospNum.clear();
  PatientTypeCode = index;
}

void InquiryState::enterInBox(int index) {
  AdmissionNumber.clear();
  HospNum.clear();
  if (index == kChargeSlipBox) PatientTypeCode = kAnyPatientType;
}

// Code 3 is kept whatever option is selected. After Enter in the charge-slip box, searchStarts(1)
// leaves 3; once patientTypeChosen(1) has set 1, searchStarts(2) gives 2.
void InquiryState::searchStarts(int selectedOption) {
  if (PatientTypeCode != kAnyPatientType) PatientTypeCode = selectedOption;
}

void InquiryState::examsOpened(const QString& admissionNumber, const QString& hospNum) {
  HospNum = hospNum;
  AdmissionNumber = admissionNumber;
  Valid = true;
}

// Out leaves the switch by break, so the final return serves it and any value the cases do not
// name.
QString kindKey(const QString& admissionNumber, const QString& hospNum) {
  switch (server::patientKind(admissionNumber, hospNum)) {
    case server::PatientKind::In: return QStringLiteral("In");
    case server::PatientKind::Cash: return QStringLiteral("Cash");
    case server::PatientKind::Out: break;
  }
  return QStringLiteral("Out");
}

QStringList lineTexts(const LogBookLine& line) {
  return {line.admissionNumber, line.hospNum, line.lastName, line.firstName, line.middleName};
}

std::vector<LogBookLine> loadLogBook(sql::Connection& c, const LogBookCall& call) {
  const sql::Rows rows = c.call(call.procedure, call.args);
  std::vector<LogBookLine> lines;
  lines.reserve(rows.size());
  for (const sql::Record& r : rows) {
    LogBookLine l{sql::fieldText(r, QStringLiteral("Adm. #")),      sql::fieldText(r, QStringLiteral("Hosp. #")),
                  sql::fieldText(r, QStringLiteral("Last Name")),   sql::fieldText(r, QStringLiteral("First Name")),
                  sql::fieldText(r, QStringLiteral("Middle Name")), QString()};
    // The kind is worked out from the numbers as read, once both are in the line.
    l.kind = kindKey(l.admissionNumber, l.hospNum);
    lines.push_back(std::move(l));
  }
  return lines;
}

QString searchText(const QString& typed) { return typed.toUpper(); }

QStringList headerIcons(const lookup::BrowserSort& sort, int columns) {
  QStringList icons;
  // With three columns and an ascending sort on key 1 the icons are Blank, ArrowUp, Blank. A key
  // outside the columns gives no arrow.
  for (int c = 0; c < columns; ++c)
    icons << (c != sort.key ? QStringLiteral("Blank") : sort.descending ? QStringLiteral("ArrowDown") : QStringLiteral("ArrowUp"));
  return icons;
}

// In a window 10000 wide, 200 becomes 500 and 9800 becomes 9500.
int splitterBarLeft(int position, int windowWidth) {
  if (position < kSplitLimit) return kSplitLimit;
  if (position > windowWidth - kSplitLimit) return windowWidth - kSplitLimit;
  return position;
}

// In a window 12000 wide, x = 4000 gives a banner of 3940, a legend and boxes of 3250, a list
// frame at 4080 that is 7760 wide, and a list of 7610. At x = 750 the legend and box widths come
// to exactly 0, so a smaller minimum would make them negative.
PaneLayout sizeControls(int x, int windowWidth) {
  if (x < kMinPane) x = kMinPane;
  if (x > windowWidth - kMinPane) x = windowWidth - kMinPane;
  PaneLayout l{};
  l.x = x;
  l.bannerWidth = x - 60;
  l.legendWidth = x - 750;
  l.boxWidth = x - 750;
  l.panelWidth = x;
  l.handleLeft = x;
  l.listFrameLeft = x + 80;
  l.listFrameWidth = windowWidth - (l.panelWidth + 240);
  l.listWidth = l.listFrameWidth - 150;
  return l;
}

}  // namespace resultinquiry
