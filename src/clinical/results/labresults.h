#pragma once
// The laboratory page's own rules: the section tints of its list, the result
// viewer it hands a picked result to, and the graph of one exam.

#include <QString>
#include <optional>

namespace core {
struct AppState;
}
namespace chart {
struct ClinicalContext;
}

namespace resultreview {

class ResultList;

// The tint of a section (0x00BBGGRR), its name trimmed and compared exactly.
// The laboratory writes its microbiology section "MICBIOLOGY".
std::optional<quint32> sectionTint(const QString& sectionName);
// Tints cells 1 to 6 of every list row by its record's section.
void tintLabList(ResultList& list);

// The picked result: its request number and charge slip, from the record of
// the list's row at the moment View is pressed.
struct PickedLabResult {
  QString requestNum;
  QString chargeSlip;
};
std::optional<PickedLabResult> pickedLabResult(const ResultList& list, int row);

// Sets the viewer's members for the picked result and, when the stay has
// results, shows them. Answers whether the viewer was shown.
bool viewLabResult(core::AppState& app, const chart::ClinicalContext& ctx, const PickedLabResult& picked);

// The graph of one exam of the stay, opened into app.Report; answers whether
// it is open.
bool openLabGraph(core::AppState& app, const QString& labExamId, const QString& idNum);
inline const QString kLabGraphReport = QStringLiteral("LaboratoryResult_InTabularFormat_Graph.rpt");

}  // namespace resultreview
