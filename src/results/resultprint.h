#pragma once
// Opening a result report: the report file with its parameters, and the
// patient block and signature lines every result report shares as
// subreports, run for the same request.

#include <QString>
#include <QVariantList>

namespace core {
struct AppState;
}

namespace results {

// LoadReport on "CLINICAL_AREA" with the report's parameters, then the two
// shared subreports for RequestNum. Answers whether the report is open (a
// missing file has been told).
bool LoadResultReport(core::AppState& app, const QString& fileName, const QVariantList& params, const QString& RequestNum);
// The file an export writes for the name chosen: ".rtf" added only when missing.
QString rtfFileName(const QString& chosen);
// Opens the report and writes it as RTF to the chosen name. Answers the file
// written; throws the report's error when it cannot run or be written.
QString ExportResultRtf(core::AppState& app, const QString& fileName, const QVariantList& params, const QString& RequestNum,
                        const QString& chosen);

}  // namespace results
