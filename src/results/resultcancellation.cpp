#include "results/resultcancellation.h"

#include "core/appstate.h"
#include "core/clsglobal.h"
#include "platform/sql/connection.h"
#include "platform/sql/save.h"

namespace results {

std::optional<CancelDetails> ResultCancellation::retrieve(const QString& number) {
  sql::Connection& c = m_app.db();
  const auto r = c.first(QStringLiteral("SELECT A.RequestNum, B.HospNum, B.IdNum, B.RevenueID, B.RefNum, B.ItemID, C.OtherRevenue AS Exam"
                                        " FROM CLINICAL_AREA..tbEndoResult A"
                                        " INNER JOIN CLINICAL_AREA..tbEndoMaster B ON A.RequestNum = B.RequestNum"
                                        " INNER JOIN BUILD_FILE..tbCoOtherRevenue C ON B.ItemID = C.OtherRevenueID"
                                        " WHERE A.RequestNum = ?"),
                         {number});
  if (!r) return std::nullopt;
  CancelDetails d;
  d.RequestNum = r->text(QStringLiteral("RequestNum"));
  d.HospNum = r->text(QStringLiteral("HospNum"));
  d.RefNum = r->text(QStringLiteral("RefNum"));
  d.Exam = r->text(QStringLiteral("Exam"));
  d.IDNum = r->text(QStringLiteral("IdNum"));
  d.RevenueId = r->text(QStringLiteral("RevenueID"));
  d.ItemID = r->text(QStringLiteral("ItemID"));
  const sql::Rows name = c.call(QStringLiteral("PATIENT_DATA.dbo.fn_GetPatientName"), {d.HospNum});
  if (!name.empty()) d.PatientName = name.front().text(QStringLiteral("PatientName"));
  return d;
}

QString ResultCancellation::auditText(const CancelDetails& d) {
  return QStringLiteral("Cancel Result : ") + d.PatientName + QStringLiteral("( ") + d.Exam + QStringLiteral(" - ") + d.RequestNum +
         QStringLiteral(" ) ");
}

void ResultCancellation::cancel(const CancelDetails& d, const QString& reason, const QString& approvedBy) {
  sql::Connection& c = m_app.db();
  sql::runSave(c, [&](sql::Save& s) {
    // The request's row first, as a result save takes it: a save under way
    // is waited for and its result cancelled whole, a later one finds the
    // request cancelled; and no two of them wait on each other's rows.
    s.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoMaster SET RequestStatus = 'X' WHERE RequestNum = ?"), {d.RequestNum});
    // Of two workstations cancelling the same result only the one that
    // removed the row goes on to write.
    if (s.exec(QStringLiteral("DELETE FROM CLINICAL_AREA..tbEndoResult WHERE RequestNum = ?"), {d.RequestNum}) == 0)
      throw CancelRefused(kNoDataFound);
    s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLINICALCancelledResults (HospNum, IdNum, PatientName, RequestNum, RevenueID,"
                          " RefNum, ItemCode, Itemname, CancelledBy, CancelledDate, ReasonOfCancellation)"
                          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {d.HospNum, d.IDNum, d.PatientName, d.RequestNum, d.RevenueId, d.RefNum, d.ItemID, d.Exam, approvedBy, s.now(), reason});
    core::clsGlobal().SaveAuditTrail_UserLogFile(s, QStringLiteral("EY"), approvedBy, auditText(d));
  });
}

}  // namespace results
