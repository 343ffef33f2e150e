/*
 * Reads a department's pharmacy request lines, tells which may still be revoked, and revokes or
 * logs the print of one. Load_PHStatusList() fills each line with both the raw RecordStatus and
 * the word shown for it; revoke() then works from such a line, using its status for a first test
 * and its LogID, IDNum, RequestNum and ItemID to find the rows. The list may be out of date by
 * then, so the database has the last word on the status. message() turns the outcome into the text
 * for the user.
 */
#include "receivables/phstatus.h"

#include "core/appstate.h"
#include "core/listrows.h"
#include "platform/sql/save.h"
#include "platform/vb/money.h"
#include "platform/vb/runtime.h"
#include "platform/ui/resultcells.h"
#include "server/nursestatus.h"

namespace receivables {

namespace ns = server::nursestatus;

// Two stored values count as revoked and two as paid. Anything else, an empty or unknown status
// included, reads as pending. refusal() groups the same values, so a status added here must be
// added there too, or the icon and the revoke will disagree.
QString statusWord(const QString& s) {
  if (s == ns::kRevoked || s == ns::kShownRevoked) return QStringLiteral("revoke");
  if (s == ns::kPaid || s == ns::kProcessed) return QStringLiteral("paid");
  return QStringLiteral("pending");
}

PHStatusList::PHStatusList(core::AppState& app) : m_app(app) {}

std::vector<PHStatusLine> PHStatusList::Load_PHStatusList(const QString& Search) {
  std::vector<PHStatusLine> out;
  sql::Rows rows = m_app.db().call(QStringLiteral("CLINICAL_AREA..spEndo_PHStatus"), {Search, m_app.DeptRevenueID, core::kListRowsAsked});
  // keepListRows() works on the rows in place, so it must run before the loop; its answer is what
  // moreMatched() reports until the next load.
  m_more = core::keepListRows(rows);
  for (const sql::Record& r : rows) {
    PHStatusLine l;
    // A column the procedure does not return gives empty text here, so the columns read through
    // this helper may be absent from the result.
    const auto t = [&](const char* c) {
      const int i = r.indexOf(QLatin1String(c));
      return i < 0 ? QString() : ui::resultText(r, i);
    };
    l.PatientName = t("PatientName");
    l.RequestDate = vb::FormatDate(r.dateTime(QStringLiteral("RequestDate")), QStringLiteral("mm/dd/yyyy hh:mm AM/PM"));
    l.ItemID = t("ItemID");
    l.ItemName = t("ItemName");
    l.ItemDesc = t("ItemDesc");
    l.Quantity = t("Quantity");
    // A line without a quantity is listed as 1.
    if (l.Quantity.isEmpty()) l.Quantity = QStringLiteral("1");
    // Shown as every other screen shows money, from the value read.
    l.Amount = r.isNull(QStringLiteral("Amount")) ? QString() : vb::amountText(r.money(QStringLiteral("Amount")));
    l.Remarks = t("Remarks");
    l.RequestNum = t("RequestNum");
    l.referencenum = t("referencenum");
    // Read as plain text, not through the cell helper, because statusWord() and refusal() compare
    // it exactly.
    l.RecordStatus = r.text(QStringLiteral("RecordStatus"));
    l.IDNum = t("IDNum");
    l.HospNum = t("HospNum");
    l.logId = r.integer(QStringLiteral("LogID"));
    l.statusWord = statusWord(l.RecordStatus);
    out.push_back(std::move(l));
  }
  return out;
}

std::optional<PHStatusList::RevokeOutcome> PHStatusList::refusal(const QString& s) {
  if (s == ns::kRevoked || s == ns::kShownRevoked) return RevokeOutcome::AlreadyRevoked;
  if (s == ns::kPaid || s == ns::kProcessed) return RevokeOutcome::ProcessedOrPaid;
  return std::nullopt;
}

// The listed status is tested first, which spares a save for a line already known to be closed. A
// line that still looks pending goes on to the guarded update.
PHStatusList::RevokeOutcome PHStatusList::revoke(const PHStatusLine& line) {
  if (const auto refused = refusal(line.RecordStatus)) return *refused;
  return sql::runSave(m_app.db(), [&](sql::Save& s) {
    // The status is tested again in the statement: another workstation may
    // have taken the line since the list was read.
    const int changed = s.exec(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = ? WHERE LogID = ? AND ") +
                                   ns::pendingSql(QStringLiteral("RecordStatus")),
                               {ns::kRevoked, line.logId});
    // LogID names the line, so any count but 1 means that the pending test failed or the row is
    // gone. If the line was listed as pending and has been paid meanwhile, the update changes 0
    // rows, the status read back is kPaid and the answer is ProcessedOrPaid. A missing row, or a
    // status that refusal() lets through, gives NotRevoked.
    if (changed != 1) {
      // What the line has become since: the winner has committed by now.
      const auto now = s.first(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseLogBook WHERE LogID = ?"), {line.logId});
      const auto refused = now ? refusal(now->text(QStringLiteral("RecordStatus"))) : std::nullopt;
      return refused.value_or(RevokeOutcome::NotRevoked);
    }
    // This count is not tested: a request with no pending communication row is still revoked by
    // its log-book row alone. Both updates belong to one save, so a failure here must not leave
    // the first standing.
    s.exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = ? WHERE IdNum = ? AND RequestNum = ?"
                          " AND ItemID = ? AND ") +
               ns::pendingSql(QStringLiteral("RecordStatus")),
           {ns::kRevoked, line.IDNum, vb::Trim(line.RequestNum), line.ItemID});
    return RevokeOutcome::Revoked;
  });
}

QString PHStatusList::revokeQuestion(const PHStatusLine& line) {
  return QStringLiteral("Revoke %1 of request %2?").arg(vb::Trim(line.ItemName), vb::Trim(line.RequestNum));
}

QString PHStatusList::message(RevokeOutcome outcome) {
  switch (outcome) {
    case RevokeOutcome::Revoked: return QStringLiteral("Record Successfully Revoked");
    case RevokeOutcome::AlreadyRevoked: return QStringLiteral("Request was already revoked.");
    case RevokeOutcome::ProcessedOrPaid: return QStringLiteral("Cannot revoked processed or paid requests.");
    case RevokeOutcome::NotRevoked: break;
  }
  return QStringLiteral("Record Not Successfully Revoked");
}

// The log is written when the parameters are asked for, before the caller prints anything, so call
// this once for each print. Without a current user, the employee code and name are empty. The
// report takes the values by position: admission, department, hospital name, address, user name.
QVariantList PHStatusList::printParameters(const PHStatusLine& line) {
  const QString user = m_app.CurrentUser ? m_app.CurrentUser->EmployeeCode() : QString();
  // The log line is a save of its own, stamped with its time.
  sql::runSave(m_app.db(), [&](sql::Save& s) {
    s.call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
           {user, m_app.DeptRevenueID, QString(QStringLiteral("PRINT PHARMACY REQUEST ") + vb::Trim(line.IDNum)), s.now()});
  });
  return {line.IDNum, m_app.DeptRevenueID, m_app.HospitalName, m_app.Address1,
          m_app.CurrentUser ? m_app.CurrentUser->employeename() : QString()};
}

}  // namespace receivables
