#pragma once
// Printing a radiology result (x-ray, ultrasound, CT) on the radiology
// result report: its twelve values, in the order the report takes them, the
// signer's title by department, and the section the report heads itself with.

#include <QString>
#include <QVariantList>
#include <optional>

namespace core {
struct AppState;
}

namespace resultreview {

class ResultList;

inline const QString kRadiologyReport = QStringLiteral("radioresult.rpt");
inline const QString kRadiologyReportTitle = QStringLiteral("INTERPRETATION");
inline const QString kRadiologyViewerTitle = QStringLiteral("Radiology Test");

// What the picked row of a radiology page gives the print.
struct RadiologyPick {
  QString deptCode;    // "XR", "UL" or "CT"
  QString transNo;     // the Trans. No. label
  QString resultDate;  // the Result Date label
  QString idNum;       // the row's admission or visit number
};

// The pick of a row of a radiology page's list: its record's number, result
// date as the list shows it and stay, with the page's department. None while
// the row holds no record.
std::optional<RadiologyPick> radiologyPick(const ResultList& list, int row);

// "Ultrasonologist" for ultrasound, else "Radiologist".
QString signerTitle(const QString& deptCode);
// "RADIOLOGY SECTION", "ULTRASOUND SECTION" or "CT-SCAN SECTION".
QString sectionName(const QString& deptCode);
QVariantList radiologyParameters(const core::AppState& app, const RadiologyPick& pick);
// Opens the report for the pick into app.Report; answers whether it is open.
bool openRadiologyReport(core::AppState& app, const RadiologyPick& pick);

}  // namespace resultreview
