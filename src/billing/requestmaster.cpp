/*
 * Reads the department's charged requests through stored procedures and turns a row into the item
 * that a cancellation posts. A search gives the slips, and a slip's numbers then lead to its exams
 * or its chargeable items. Only the answer about further matches is kept between calls; the rows
 * go to the caller.
 */
#include "billing/requestmaster.h"

#include "core/appstate.h"
#include "core/listrows.h"
#include "platform/vb/runtime.h"

namespace billing {

QString noRecordsFoundText() { return QStringLiteral("No Records Found."); }
QString selectPatientToCancelText() { return QStringLiteral("Please select a patient to cancel."); }
QString paidSlipText() { return QStringLiteral("Cannot cancel request with payment. please issue credit memo."); }

// The test minds the case and looks at the first two letters alone: "OR1001" and "CC1001" are
// paid, "C1001" is not, nor is an empty slip.
bool isPaidSlip(const QString& chargeSlip) {
  const QString prefix = chargeSlip.left(2);
  return prefix == QLatin1String("OR") || prefix == QLatin1String("CC");
}

// The row supplies the item's own values; the patient's numbers and the slip come from the caller,
// so they must belong to the slip the row was read for.
requests::ChargedItem chargedItemOf(const sql::Record& r, const QString& hospNum, const QString& idNum, const QString& chargeSlip) {
  requests::ChargedItem item;
  item.hospNum = hospNum;
  item.idNum = idNum;
  item.chargeSlip = chargeSlip;
  item.code = r.text(QStringLiteral("ItemID"));
  item.description = r.text(QStringLiteral("Description"));
  item.quantity = r.money(QStringLiteral("Quantity")).toDouble();
  item.amount = r.money(QStringLiteral("Amount"));
  item.revenueId = r.text(QStringLiteral("RevenueID"));
  item.requestNum = r.text(QStringLiteral("RequestNum"));
  item.nurseRequestNum = r.text(QStringLiteral("NurseRequestNum"));
  item.location = r.text(QStringLiteral("LocationID"));
  item.stockRoom = r.text(QStringLiteral("Room"));
  return item;
}

sql::Rows RequestMaster::search(const QString& text) {
  // The search text is trimmed first, so blanks typed around it do not count.
  sql::Rows rows = m_app.db().call(QStringLiteral("CLINICAL_aREA..sp_Endo_RequestMaster"), {vb::Trim(text), core::kListRowsAsked});
  // The answer is stored for moreMatched, which therefore speaks of the latest search only.
  m_more = core::keepListRows(rows);
  return rows;
}

sql::Rows RequestMaster::slipRequests(const QString& hospNum, const QString& chargeSlip) {
  return m_app.db().call(QStringLiteral("CLINICAL_AREA..sp_Endo_getRequest"), {vb::Trim(hospNum), vb::Trim(chargeSlip)});
}

// The department's revenue ID goes first, and the two numbers are passed as given, without the
// trimming slipRequests does.
sql::Rows RequestMaster::slipItems(const QString& idNum, const QString& chargeSlip) {
  return m_app.db().call(QStringLiteral("CLINICAL_AREA..sp_Endo_CancelRequest"), {m_app.DeptRevenueID, idNum, chargeSlip});
}

}  // namespace billing
