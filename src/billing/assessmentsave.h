#pragma once
// Saving a cash assessment: every coded line of the screen's grid becomes, in
// one transaction, an assessment line of BILLING..tbCashAssessment under one
// new assessment number ("EY" + n), each with its own new request number
// ("EY" + m), and one user-log line. Both numbers come from the one row of
// BILLING..tbAssessmentNum, advanced in the transaction, so two workstations
// never share a number and a failed save gives its numbers back.
//
// The screen shows nothing here: save() answers after the commit; a refusal
// (requests::PostingRefused) or a failed statement (sql::SqlError) comes
// back as an exception with nothing written and the grid untouched.

#include "platform/vb/money.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <vector>

namespace core {
struct AppState;
}
namespace requests {
class RequestGrid;
}

namespace billing {

// The screen's header as shown.
struct AssessmentInput {
  QString hospNum;     // txtHospnum
  QString idNum;       // txtIdnum
  QString lastName;    // txtSname (an apostrophe typed there is a backtick)
  QString firstName;   // txtFname
  QString middleName;  // txtMname
  QString doctorId;    // txtDoctorID
  QString doctorName;  // txtDoctor

  // Last name, ", ", first name, " ", middle name: what is saved and printed.
  QString patientName() const;
};

// One coded line of the grid as it is saved and printed.
struct AssessmentLine {
  int row = 0;
  QString department;   // column 1: the line's revenue code ("MD" a doctor's fee)
  QString code;         // column 2, trimmed
  QString description;  // column 3
  qint64 quantity = 1;  // column 6 rounded to a whole number; 1 when empty
  vb::Money amount;     // column 7; the price (0 when none) when column 7 is empty
  QString requestNum;   // given by the save
};

struct AssessmentResult {
  QString assessmentNum;              // "EY" + n
  QDateTime assessDate;               // the server's clock, read once in the transaction
  std::vector<AssessmentLine> lines;  // in grid order, every line with a code
};

// Texts of the refusals, so screens and tests name them once.
QString noAssessmentLineText();
QString duplicateLineText(int row, const QString& department, const QString& code);
QString lineAlreadySavedText(int row, const QString& code, const QString& assessmentNum);
// "Data Successfully Saved. Assessment No. EY12": the number is what the
// cashier is asked for, so the user must see it before the screen clears.
QString savedText(const QString& assessmentNum);

// Every row with a code, in grid order, read as the save reads it.
std::vector<AssessmentLine> assessmentLines(const requests::RequestGrid& grid);

// The fourteen arguments of CLINICAL_AREA..spGlobal_AddCashAsses for a line.
QVariantList addCashAssesArgs(const AssessmentInput& in, const AssessmentLine& line, const QDateTime& assessDate,
                              const QString& assessmentNum, const QString& employeeCode, const QString& sectionCode);
// The three arguments of CLINICAL_AREA..sp_Global_CheckCashAsses: the
// section ("MD" for a doctor's fee, else the department's), code, assessment number.
QVariantList checkCashAssesArgs(const AssessmentLine& line, const QString& assessmentNum, const QString& sectionCode);
// The user-log texts of a saved line and of a printed assessment.
QString lineLogText(const AssessmentInput& in, const AssessmentLine& line);
QString printLogText(const AssessmentInput& in);

class AssessmentSave {
public:
  AssessmentSave(core::AppState& app, AssessmentInput input);

  // Why the grid cannot be saved, decided before anything is written: no line
  // with a code, two lines of one department and code, or the first line that
  // cannot be saved as shown. Empty when it can be saved.
  QString refusal(const requests::RequestGrid& grid) const;

  // Saves every coded line (rows without a code are skipped) and answers
  // after the commit. Throws requests::PostingRefused (see refusal(), or a
  // line the existing-line check finds) or sql::SqlError; either way nothing
  // is committed and neither counter moved.
  AssessmentResult save(const requests::RequestGrid& grid);

private:
  AssessmentResult saveInTransaction(const std::vector<AssessmentLine>& lines);

  core::AppState& m_app;
  AssessmentInput m_input;
};

}  // namespace billing
