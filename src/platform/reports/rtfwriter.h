#pragma once
// The report as a rich-text (RTF) document that word processors open: the
// same paragraphs, tables and pictures as the preview, page header first.

#include <QString>

namespace reports {

class Report;
struct Document;

QByteArray toRtf(const Document& doc);
// Runs the report if it has not run yet and writes it; throws ReportError
// when the file cannot be written.
void writeRtf(Report& report, const QString& fileName);

}  // namespace reports
