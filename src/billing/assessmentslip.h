#pragma once
// The charge slip of a cash assessment, first printed after "P&rint" saved it
// ("ORIGINAL COPY") and again from the assessment status list ("REPRINT
// COPY"): the slip's lines go into this workstation's rows of the print
// buffer, then "Chargeslip.RPT" opens over them with the slip's thirteen
// parameters, the buffer's key by name. The screen then shows it with
// core::ShowReport(app, false, "Charge Slip Printing", false).

#include "billing/assessmentsave.h"
#include "requests/chargeslip.h"

#include <QDateTime>
#include <QVariantList>
#include <vector>

namespace core {
struct AppState;
}

namespace billing {

inline const QString kAssessmentSlipReport = QStringLiteral("Chargeslip.RPT");
inline const QString kOriginalCopy = QStringLiteral("ORIGINAL COPY");
inline const QString kReprintCopy = QStringLiteral("REPRINT COPY");

// What the slip's header names.
struct AssessmentSlip {
  QString assessmentNum;
  QString patientName;
  QString idNum;
  QString doctorName;
  QString copyLabel = kOriginalCopy;
  std::vector<requests::SlipLine> lines;
  // The user log line the printing writes with its buffer (printLogText);
  // none for a reprint.
  QString printLog;
};

// A line of another section than the department's prints between "** " and " **".
QString slipDescription(const QString& description, const QString& department, const QString& sectionCode);

// The saved lines as the first print shows them: a doctor's fee at its
// amount as unit price; any other line at its price, or its amount when it
// has no price; the amount saved; quantity as saved.
std::vector<requests::SlipLine> savedSlipLines(const std::vector<AssessmentLine>& lines, const QString& sectionCode);

// The report's parameters in order: the title ("ENDOSCOPY COST CENTER SLIP "
// and the number), the patient, "", the admission number, the issuer, "",
// the date and time printed, the doctor, the number, the hospital's name and
// address, "", the copy label.
QVariantList assessmentSlipParameters(core::AppState& app, const AssessmentSlip& slip, const QDateTime& printedAt);

// Fills the buffer and writes the print's log line (one save) and opens the
// report on "CLINICAL_AREA", printed at printedAt (the save's time when not
// given). Answers whether app.Report is open. Throws sql::SqlError when the
// buffer cannot be filled, nothing written.
bool printAssessmentSlip(core::AppState& app, const AssessmentSlip& slip, const QDateTime& printedAt = QDateTime());

}  // namespace billing
