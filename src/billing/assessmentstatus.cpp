/*
 * Lists cash assessments line by line, revokes a whole assessment and prepares its reprint. The
 * lines that load() returns are what the other calls work from: revoke() takes one of them, and
 * the reprint calls take the list with the selected line. A revocation is judged twice, first by
 * the status the list shows and then by the server, whose answer decides. A reprint is put
 * together from the loaded lines alone.
 */
#include "billing/assessmentstatus.h"

#include "core/appstate.h"
#include "core/listrows.h"
#include "platform/sql/save.h"
#include "platform/sql/sqlerror.h"
#include "platform/vb/runtime.h"
#include "requests/postingstatements.h"

#include <QSet>

namespace billing {

namespace {

const QString kStatusList = QStringLiteral("CLINICAL_AREA..sp_Endo_AssessmentStatus");
const QString kRevoke = QStringLiteral("CLINICAL_AREA..sp_Endo_RevokeAssessment");

// Tells a missing number from a zero: a null or blank column leaves the line's field unset instead
// of being converted.
bool hasNumber(const sql::Record& r, const QString& column) { return !r.isNull(column) && !vb::Trim(r.text(column)).isEmpty(); }

}  // namespace

// Any status other than "R", "X" or "1", an empty one included, counts as pending. The match is
// exact, so a padded value is pending too.
QString statusIconKey(const QString& recordStatus) {
  if (recordStatus == QStringLiteral("R") || recordStatus == QStringLiteral("X")) return QStringLiteral("revoke");
  if (recordStatus == QStringLiteral("1")) return QStringLiteral("paid");
  return QStringLiteral("pending");
}

QString StatusLine::iconKey() const { return statusIconKey(RecordStatus); }

QString alreadyPaidText() { return QStringLiteral("Entry is already Paid."); }
QString alreadyRevokedText() { return QStringLiteral("Entry is already Revoked."); }
QString revokedText() { return QStringLiteral("Data is Successfully Revoked."); }
QString slipRevokedText() { return QStringLiteral("Assessment Slip is revoked."); }

// Judges the status text, not the record status code. "OR" anywhere in the text means paid, so "OR
// 123" is refused as "PAID" is; "REVOKED" does not contain "OR" and reaches its own test. An empty
// answer means that nothing stands against revoking. revoke() also passes the server's reason
// through here.
QString revokeRefusal(const QString& statusText) {
  if (statusText.contains(QStringLiteral("OR")) || statusText == QStringLiteral("PAID")) return alreadyPaidText();
  if (statusText == QStringLiteral("REVOKED")) return alreadyRevokedText();
  return QString();
}

QString revokeQuestion(const StatusLine& line) {
  return QStringLiteral("Revoke every line of assessment %1 of %2?").arg(vb::Trim(line.RefNum), vb::Trim(line.PatientName));
}

std::vector<StatusLine> AssessmentStatus::load(const QString& searchText) {
  std::vector<StatusLine> out;
  // The server answers every line of one assessment more than the list
  // shows when more matched; its lines come last.
  QSet<QString> assessments;
  // Cleared before the call, so a longer list read earlier does not leave its mark on this one.
  m_more = false;
  for (const sql::Record& r : m_app.db().call(kStatusList, {m_app.DeptRevenueID, searchText, core::kListRowsAsked})) {
    const QString ref = r.text(QStringLiteral("RefNum"));
    if (!assessments.contains(ref)) {
      // The limit counts assessments, not lines, so none is cut in the middle. If the limit were 2
      // and the references came as A, A, B, C, both A lines and the B line would be kept, and C
      // would set m_more and end the loop.
      if (assessments.size() == core::kListRows) {
        m_more = true;
        break;
      }
      assessments.insert(ref);
    }
    StatusLine l;
    l.PatientName = r.text(QStringLiteral("PatientName"));
    l.Code = r.text(QStringLiteral("Code"));
    l.Exam = r.text(QStringLiteral("Exam"));
    if (hasNumber(r, QStringLiteral("Quantity"))) l.Quantity = vb::Quantity::fromVariant(r.value(QStringLiteral("Quantity")));
    l.RefNum = r.text(QStringLiteral("RefNum"));
    if (hasNumber(r, QStringLiteral("Amount"))) l.Amount = r.money(QStringLiteral("Amount"));
    l.Status = r.text(QStringLiteral("Status"));
    l.RecordStatus = r.text(QStringLiteral("RecordStatus"));
    l.AssessID = r.text(QStringLiteral("AssessID"));
    l.IDNum = r.text(QStringLiteral("IDNum"));
    l.RevenueId = r.text(QStringLiteral("RevenueId"));
    l.RequestDoctor = r.text(QStringLiteral("RequestDoctor"));
    out.push_back(l);
  }
  return out;
}

// Answers with the text to show, for success and refusal alike, and throws when the server gives
// no row or an answer that fits neither.
QString AssessmentStatus::revoke(const StatusLine& line) {
  // A line already shown as paid or revoked is refused without going to the server.
  if (const QString why = revokeRefusal(line.Status); !why.isEmpty()) return why;
  const auto rows = sql::runSave(m_app.db(), [&](sql::Save& s) { return s.call(kRevoke, {m_app.DeptRevenueID, line.RefNum}); });
  if (rows.empty()) throw sql::SqlError(QStringLiteral("The server did not answer the revocation of assessment %1.").arg(line.RefNum));
  const sql::Record& answer = rows.front();
  if (answer.integer(QStringLiteral("Revoked")) > 0) return revokedText();
  // The server judged the lines as they are now: a cashier or another
  // workstation may have taken the assessment since the list was read.
  if (const QString why = revokeRefusal(answer.text(QStringLiteral("Refused"))); !why.isEmpty()) return why;
  // Reached when no line was revoked and the server's reason reads as neither paid nor revoked,
  // for example when it is empty.
  throw sql::SqlError(QStringLiteral("Assessment %1 is not on file.").arg(vb::Trim(line.RefNum)));
}

// One line marked "R" is enough to refuse the whole assessment, even if the selected line is not
// the one marked.
QString AssessmentStatus::reprintRefusal(const std::vector<StatusLine>& lines, const StatusLine& selected) {
  const QString ref = vb::Trim(selected.RefNum);
  for (const StatusLine& l : lines)
    if (vb::Trim(l.RefNum) == ref && vb::Trim(l.RecordStatus) == QStringLiteral("R")) return slipRevokedText();
  return QString();
}

// The header comes from the selected line and the items from every line with its reference, so the
// caller must pass the full list and not only the selection. printLog stays empty, which makes
// printAssessmentSlip skip the user log.
AssessmentSlip AssessmentStatus::reprintSlip(const std::vector<StatusLine>& lines, const StatusLine& selected, const QString& sectionCode) {
  AssessmentSlip slip;
  slip.assessmentNum = selected.RefNum;
  slip.patientName = selected.PatientName;
  slip.idNum = selected.IDNum;
  slip.doctorName = selected.RequestDoctor;
  slip.copyLabel = kReprintCopy;
  for (const StatusLine& l : lines) {
    if (l.RefNum != selected.RefNum) continue;
    // An amount left unset by load() prints as the default Money, since the slip needs a value.
    slip.lines.push_back(
        {l.Code, slipDescription(l.Exam, l.RevenueId, sectionCode), l.Quantity, l.Amount.value_or(vb::Money()), l.RevenueId});
  }
  return slip;
}

}  // namespace billing
