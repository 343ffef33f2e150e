#pragma once
// The assessment status list's rules: the department's assessment lines for a
// search (sp_Endo_AssessmentStatus), their state icons, the revocation of an
// unpaid assessment (sp_Endo_RevokeAssessment) and the lines of a reprint.
// The screen shows the lines and the texts these give; it decides nothing.

#include "billing/assessmentslip.h"
#include "platform/vb/money.h"
#include "platform/vb/quantity.h"

#include <QString>
#include <optional>
#include <vector>

namespace core {
struct AppState;
}

namespace billing {

// One line of the list, its columns 0 to 11 as shown.
struct StatusLine {
  QString PatientName, Code, Exam, RefNum, Status, RecordStatus, AssessID, IDNum, RevenueId, RequestDoctor;
  vb::Quantity Quantity = vb::Quantity::fromInt(1);  // a line listed without one is one
  std::optional<vb::Money> Amount;
  // The list's texts: the quantity as a plain number, the amount as every amount shows.
  QString quantityText() const { return Quantity.toString(); }
  QString amountText() const { return Amount ? vb::amountText(*Amount) : QString(); }
  // The small icon: "revoke" for "R" and "X", "paid" for "1", else "pending".
  QString iconKey() const;
};

QString statusIconKey(const QString& recordStatus);

// The texts of the screen, named once.
QString alreadyPaidText();     // "Entry is already Paid."
QString alreadyRevokedText();  // "Entry is already Revoked."
QString revokedText();         // "Data is Successfully Revoked."
QString slipRevokedText();     // "Assessment Slip is revoked."

// Why a line whose Status text is this may not be revoked (a receipt number,
// which holds "OR", or "PAID": already paid; "REVOKED"); empty when it may.
QString revokeRefusal(const QString& statusText);
// Asked before the line's assessment is revoked: every line of it goes.
QString revokeQuestion(const StatusLine& line);

class AssessmentStatus {
public:
  explicit AssessmentStatus(core::AppState& app) : m_app(app) {}

  // The lines for the search text (upper case; empty: the newest
  // assessments): every line of at most core::kListRows assessments.
  std::vector<StatusLine> load(const QString& searchText);
  // Whether more assessments matched the last load than it answered.
  bool moreMatched() const { return m_more; }

  // Revokes the assessment of the line unless its Status refuses it. Answers
  // the text to show: revokedText() when the server revoked it, otherwise why
  // not (also when a cashier took or another workstation revoked it after
  // the list was read: the server changed nothing). Throws sql::SqlError when
  // the assessment is not on file.
  QString revoke(const StatusLine& line);

  // The reprint of the line's assessment: refused (slipRevokedText()) when a
  // listed line of the same number, both trimmed, is revoked ("R"); else the
  // slip of every listed line with exactly that number, in list order.
  static QString reprintRefusal(const std::vector<StatusLine>& lines, const StatusLine& selected);
  static AssessmentSlip reprintSlip(const std::vector<StatusLine>& lines, const StatusLine& selected, const QString& sectionCode);

private:
  core::AppState& m_app;
  bool m_more = false;
};

}  // namespace billing
