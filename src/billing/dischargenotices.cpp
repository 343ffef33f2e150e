/*
 * Reads the wards' discharge notices and records the department's clearance of a patient. load
 * fills the list, clearance reads one admission for the screen, and clear writes the clearance
 * with its log line. In all of them a notice counts as cleared by what the database holds, not by
 * what a screen showed earlier. clear does not test for pending requests itself, so a caller has
 * to ask hasPendingRequests beforehand.
 */
#include "billing/dischargenotices.h"

#include "core/appstate.h"
#include "platform/sql/save.h"
#include "platform/vb/runtime.h"

namespace billing {

QString pendingRequestsText() {
  return QStringLiteral("The patient still have pending requests. ") +
         QStringLiteral("Please process the requests before clearing the patient for discharge.");
}
QString clearedText() { return QStringLiteral("Patient has been cleared for discharge."); }
QString alreadyClearedText() { return QStringLiteral("The patient was already cleared for discharge. Nothing was changed."); }
QString clearLogText(const QString& admissionNo) { return QStringLiteral("DISCHARGE NOTICE(CLEAR PATIENT) ") + admissionNo; }

QString generalDate(const QDateTime& value) {
  return value.isValid() ? vb::FormatDate(value, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")) : QString();
}

namespace {
QString employeeCode(core::AppState& app) { return app.CurrentUser ? app.CurrentUser->EmployeeCode() : QString(); }
}  // namespace

std::vector<NoticeRow> DischargeNotices::load() {
  std::vector<NoticeRow> out;
  for (const sql::Record& r : m_app.db().call(QStringLiteral("CLINICAL_AREA..sp_Endo_LoadDischargeNotice")))
    out.push_back({r.text(QStringLiteral("PatientName")), r.text(QStringLiteral("RoomID")), r.text(QStringLiteral("IDNum")),
                   r.text(QStringLiteral("DischargeNurse")), generalDate(r.dateTime(QStringLiteral("NoticeDate"))),
                   !r.isNull(QStringLiteral("ClearDate"))});
  return out;
}

// A single returned row is enough to count as pending.
bool DischargeNotices::hasPendingRequests(const QString& idNum) {
  return !m_app.db().call(QStringLiteral("RADIOLOGY..spRadio_PendingRequestPatient"), {idNum, m_app.DeptRevenueID}).empty();
}

std::optional<ClearanceView> DischargeNotices::clearance(const QString& idNum) {
  const sql::Rows rows = m_app.db().call(QStringLiteral("CLINICAL_AREA..sp_Endo_LoadDischargeNoticePatient"), {idNum});
  if (rows.empty()) return std::nullopt;
  const sql::Record& r = rows.front();
  auto t = [&](const char* c) { return r.text(QString::fromLatin1(c)); };
  auto d = [&](const char* c) { return generalDate(r.dateTime(QString::fromLatin1(c))); };
  // Filled by position, so this order must follow the fields of ClearanceView. UserID lands in
  // ClearedBy; the two empty texts and false hold the places of ClearDate, ClearRemarks and
  // cleared, set below.
  ClearanceView v{t("LastName"),   t("FirstName"),   t("MiddleName"),     t("HospNum"), t("IDNum"),  d("AdmDate"), t("Doctor"), t("RoomID"),
                  d("NoticeDate"), d("OrderedDate"), t("DischargeNurse"), t("Remarks"), t("UserID"), QString(),    QString(),   false};
  v.cleared = !r.isNull(QStringLiteral("ClearDate"));
  // With no user stored on the notice, the box shows who is signed in, as "(code) name".
  if (r.isNull(QStringLiteral("UserID")) && m_app.CurrentUser)
    v.ClearedBy = QStringLiteral("(") + m_app.CurrentUser->EmployeeCode() + QStringLiteral(") ") + m_app.CurrentUser->employeename();
  // An open notice shows "For clearing" where the date would stand.
  v.ClearDate = v.cleared ? d("ClearDate") : QStringLiteral("For clearing");
  if (v.cleared) v.ClearRemarks = t("ClearRemarks");
  return v;
}

ClearOutcome DischargeNotices::clear(const QString& admissionNo, const QString& remarks) {
  sql::Connection& db = m_app.db();
  const QString user = employeeCode(m_app);
  QString text = remarks.left(30);
  // One character replaces one, so the text stays within the 30 kept above: "can't" becomes
  // "can`t".
  text.replace(QLatin1Char('\''), QLatin1Char('`'));
  return sql::runSave(db, [&](sql::Save& s) {
    const sql::Rows r = s.call(QStringLiteral("CLINICAL_AREA..sp_Endo_ClearPatientForDischarge"), {admissionNo, user, text, s.now()});
    // No row back is treated like a Cleared of 0. Returning here skips the log call, so a repeated
    // clearance adds no second line.
    if (r.empty() || r.front().integer(QStringLiteral("Cleared")) == 0) return ClearOutcome::AlreadyCleared;
    s.call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"), {user, m_app.DeptRevenueID, clearLogText(admissionNo), s.now()});
    return ClearOutcome::Cleared;
  });
}

}  // namespace billing
