/*
 * Lists the department's request transactions, opens the request form of one and marks it printed.
 * Opening does not mark, so the caller calls markPrinted itself once the form is printed. The
 * reference number alone decides whether a transaction is a receipt or a charge slip.
 */
#include "billing/requesttransactions.h"

#include "core/appstate.h"
#include "core/reporthelpers.h"

namespace billing {

QString noPatientFoundText() { return QStringLiteral("No Patient Found."); }
QString selectPatientText() { return QStringLiteral("Can't Print Request Form. Please Select Patient."); }

bool isReceipt(const QString& refNum) { return refNum.left(2) == QLatin1String("OR"); }

sql::Rows RequestTransactions::load() {
  return m_app.db().call(QStringLiteral("Clinical_Area..spEndo_RequestTransaction"), {QStringLiteral("EY")});
}

// The values carry no names, so their order is what ties them to the report. With no current user
// the issuer is empty.
QVariantList RequestTransactions::formParameters(const QString& hospNum, const QString& refNum) const {
  return {m_app.DeptRevenueID, hospNum, refNum, m_app.CurrentUser ? m_app.CurrentUser->employeename() : QString()};
}

bool RequestTransactions::openForm(const QString& hospNum, const QString& refNum) {
  return core::LoadReport(m_app, core::ReportPath(kRequestFormReport), QStringLiteral("Clinical_Area"), formParameters(hospNum, refNum));
}

// "OR1001" marks lines of the cash assessment, and other numbers lines of the request table.
// COALESCE lets NULL and an empty mark both count as unprinted, so a second call changes nothing.
void RequestTransactions::markPrinted(const QString& hospNum, const QString& refNum) {
  if (isReceipt(refNum))
    m_app.db().execute(QStringLiteral("UPDATE BILLING..tbCashAssessment SET Printed = 'Y'"
                                      " WHERE HospNum = ? AND ORNumber = ? AND COALESCE(Printed, '') = ''"),
                       {hospNum, refNum});
  else
    m_app.db().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoMaster SET Printed = 'Y'"
                                      " WHERE HospNum = ? AND RefNum = ? AND COALESCE(Printed, '') = ''"),
                       {hospNum, refNum});
}

}  // namespace billing
