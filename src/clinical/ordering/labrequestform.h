#pragma once
// The laboratory request form of a pending request, printed again from the
// clinical screen: the hospital, the patient and room, STAT or routine, the
// transplant and dialysis state and the kind of stay, each as the request
// printed carries it (a request without them, the stay's own), the doctor
// and the request's exams.

#include <QDateTime>
#include <QVariantList>
#include <optional>

namespace core {
struct AppState;
}
namespace chart {
struct ClinicalContext;
}

namespace ordering {

inline const QString kLabRequestFormFile = QStringLiteral("LabRequestForm.RPT");
inline const QString kLabRequestFormTitle = QStringLiteral("LABORATORY REQUEST FORM");

// The request's own marks, from its log-book line.
struct LabRequestLine {
  QString requestNum, statFlag, transplantId, dialysisId, patientType;
};
std::optional<LabRequestLine> findLabRequest(core::AppState& app, const QString& idNum, const QString& code, const QDateTime& requested);

// The form's 18 parameters.
QVariantList labRequestFormParameters(core::AppState& app, const chart::ClinicalContext& ctx, const LabRequestLine& line);

// Opens the form into app.Report; false (after a message) when it cannot.
bool Print_LabRequestForm(core::AppState& app, const chart::ClinicalContext& ctx, const LabRequestLine& line);

}  // namespace ordering
