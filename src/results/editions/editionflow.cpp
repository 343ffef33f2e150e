/*
 * Takes a result from a button to its save through a row of gates: checks of the request and the
 * entries, the user's right, and the approval of another user. Refusals by the request or the
 * record throw ResultRefused; the other refusals return an outcome with saved false. Joral and
 * VBNX drafts go straight to the save. The outcome tells the caller what comes next, such as a
 * report to open.
 */
#include "results/editions/editionflow.h"

#include "core/appstate.h"
#include "platform/sql/save.h"
#include "platform/vb/runtime.h"

namespace results::editions {

// m_record refers to the object m_ownRecord holds, so m_ownRecord must stay declared before it in
// the class: members are built in declaration order, whatever this list says.
EditionFlow::EditionFlow(core::AppState& app, const ResultFormDescription& description, UserApproval& approval)
    : m_app(app),
      m_d(description),
      m_approval(approval),
      m_ownRecord(std::make_unique<ResultRecord>(app, description)),
      m_record(*m_ownRecord) {}

// m_ownRecord stays null here, and the caller's record must outlive this flow.
EditionFlow::EditionFlow(core::AppState& app, ResultRecord& record, UserApproval& approval)
    : m_app(app), m_d(record.description()), m_approval(approval), m_record(record) {}

bool EditionFlow::allowed(const QString& right) {
  const QString user = m_app.CurrentUser ? m_app.CurrentUser->EmployeeCode() : QString();
  if (m_app.CheckAccess().WithRights(user, right)) return true;
  m_app.ui->msgBox(kAccessDenied, vb::vbCritical);
  return false;
}

QString EditionFlow::auditText(const AuditNames& n) {
  return QStringLiteral("Save Result for Patient: ") + n.lastName + QStringLiteral(",") + n.firstName + QStringLiteral(" ( ") +
         n.requestShown + QStringLiteral("); ");
}

FlowOutcome EditionFlow::saved(const QString& RequestNum, const ResultEntries& entries, const QString& approver, const QString& reportTitle,
                               const AuditNames* audit) {
  // Stays an empty function when there is no audit. Otherwise the audit line is written through
  // the sql::Save that the record hands over.
  std::function<void(sql::Save&)> alsoWrite;
  if (audit)
    alsoWrite = [&](sql::Save& s) { core::clsGlobal().SaveAuditTrail_UserLogFile(s, QStringLiteral("EY"), approver, auditText(*audit)); };
  m_record.save(RequestNum, entries, approver, alsoWrite);
  m_app.ui->msgBox(m_d.savedMessage, m_d.savedStyle, m_d.savedTitle);
  FlowOutcome out;
  out.saved = true;
  // A draft and a KOVA save pass an empty title and so open no report.
  if (!reportTitle.isEmpty()) out.report = ReportRequest{m_d.reportFile, reportTitle};
  return out;
}

void EditionFlow::requireLiveRequest(const QString& RequestNum) {
  if (const QString why = ResultRefusal(m_app, RequestNum); !why.isEmpty()) throw ResultRefused(why);
}

void EditionFlow::requireSavable(const QString& RequestNum, const ResultEntries& entries) {
  if (const QString why = m_record.refusal(vb::Trim(RequestNum), entries); !why.isEmpty()) throw ResultRefused(why);
}

QString endBeforeStartText(const QDateTime& start, const QDateTime& end) {
  const QString format = QStringLiteral("hh:mm AM/PM");
  return QStringLiteral("The end time (%1) is before the start time (%2). Result not successfully SAVED.")
      .arg(vb::FormatDate(end, format), vb::FormatDate(start, format));
}

FlowOutcome EditionFlow::save(const QString& RequestNum, const ResultEntries& entries, const AuditNames& names) {
  // Only KOVA goes past this line. The others save with an empty approver and without an audit
  // line, so names is not used for them.
  if (m_d.edition != Edition::Kova) return saved(RequestNum, entries, QString(), QString(), nullptr);
  // Before anyone is asked to approve a result that cannot be stored.
  requireLiveRequest(RequestNum);
  if (!allowed(kSaveRight)) return {};
  // Only the code counts: a name without a code names nobody the server
  // knows, and blanks are no code.
  if (vb::Trim(entries.doctors.value(0).code).isEmpty()) {
    m_app.ui->msgBox(kNoEndoscopist, vb::vbInformation, QStringLiteral("Message"));
    FlowOutcome out;
    out.focusEndoscopist = true;
    return out;
  }
  // An exam cannot end before it starts; such a result would be printed as
  // typed. The end is stored on the start's day, so the times are compared.
  if (entries.examDate.isValid() && entries.examEnd.isValid() && entries.examEnd.time() < entries.examDate.time()) {
    // With a start of 10:30 AM, an end of 9:15 AM comes here. Equal times pass, and so does an
    // exam with either time missing.
    m_app.ui->msgBox(endBeforeStartText(entries.examDate, entries.examEnd), vb::vbInformation, QStringLiteral("Message"));
    return {};
  }
  requireSavable(RequestNum, entries);
  m_approved = m_approval.approve();
  if (m_approved.isEmpty()) {
    m_app.ui->msgBox(kNotSaved, vb::vbInformation, QStringLiteral("Message"));
    return {};
  }
  return saved(RequestNum, entries, m_approved, QString(), &names);
}

FlowOutcome EditionFlow::savePrint(const QString& RequestNum, const ResultEntries& entries) {
  requireSavable(RequestNum, entries);
  if (!allowed(kVerifyRight)) return {};
  m_approved = m_approval.approve();
  if (m_d.edition == Edition::Joral) {
    while (m_approved.isEmpty()) {
      if (m_app.ui->msgBox(kVerifyAgain, vb::vbYesNo + vb::vbInformation, QStringLiteral("Confirmation")) != vb::vbYes) return {};
      m_approved = m_approval.approve();
    }
  } else if (m_approved.isEmpty()) {
    m_app.ui->msgBox(kNotSaved, vb::vbInformation, QStringLiteral("Message"));
    return {};
  }
  // m_approved cannot be empty here: Joral leaves its loop only with an approver, and a refusal in
  // the other editions has returned above.
  return saved(RequestNum, entries, m_approved, m_d.reportTitle, nullptr);
}

FlowOutcome EditionFlow::rePrint() {
  if (!allowed(kVerifyRight)) return {};
  FlowOutcome out;
  // The Joral frame sets no re-print title, so for it the first title would serve.
  out.report = ReportRequest{m_d.reportFile, m_d.rePrintTitle.isEmpty() ? m_d.reportTitle : m_d.rePrintTitle};
  return out;
}

std::optional<ResultEntries::Doctor> DefaultEndoscopist(sql::Connection& c) {
  // Only one row is taken, so the order by code settles which doctor it is when several are
  // marked.
  const std::optional<sql::Record> r =
      c.first(QStringLiteral("SELECT DoctorID, Doctor FROM Clinical_Area..tbEndoscopist WHERE Active = ? AND isDefault = ?"
                             " ORDER BY DoctorID"),
              {1, 1});
  if (!r) return std::nullopt;
  return ResultEntries::Doctor{r->text(QStringLiteral("DoctorID")), r->text(QStringLiteral("Doctor"))};
}

}  // namespace results::editions
