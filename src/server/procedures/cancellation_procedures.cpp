// Procedures of the billing follow-up's request list and cancellation: the
// department's charge slips by patient, a slip's items for result entry and
// for cancellation, what is still charged for an item, the laboratory's
// account gates, the freeing of a paid line's charged mark and the reprint's
// slip lines.
#include "server/procedures/item_names.h"
#include "server/procedures/lookup_age.h"
#include "server/procedures/name_search.h"
#include "server/procedures/procedure_args.h"
#include "server/registry.h"

#include "platform/sql/procedures.h"

#include <QRegularExpression>

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

const QString kRequestMaster = QStringLiteral("sp_Endo_RequestMaster");
const QString kGetRequest = QStringLiteral("sp_Endo_getRequest");
const QString kCancelRequest = QStringLiteral("sp_Endo_CancelRequest");
const QString kVerifyCharges = QStringLiteral("spEndo_VerifyCharges");
const QString kCashUpdate = QStringLiteral("spGlobal_CashUpdate");
const QString kChargesBySlip = QStringLiteral("sp_Endo_ChargesbySlip");

// A request still charged: neither revoked nor taken back.
const QString kLive = QStringLiteral("COALESCE(E.RequestStatus, '') <> 'R'");

// One row per charge slip of the patients found: hospital number, admission
// number, last, first and middle name, slip (the six columns the list reads),
// then the day of its newest request, its live items and their amount. The
// names come from the person's row P.
const QString kSlipColumns = QStringLiteral(
    "SELECT E.HospNum, E.IdNum, P.LastName, P.FirstName, P.MiddleName, E.RefNum, MAX(E.RequestDate) AS RequestDate,"
    " COUNT(*) AS Items, SUM(E.Amount) AS Amount");
const QString kSlipGrouping = QStringLiteral(" GROUP BY E.HospNum, E.IdNum, P.LastName, P.FirstName, P.MiddleName, E.RefNum");

// The requests with their patient, of the master file or else a walk-in, as
// P; a WHERE follows. Two joins on the key, so a handful of requests reads a
// handful of patients.
const QString kRequestsWithPatient = QStringLiteral(
    "SELECT E.HospNum, E.IdNum, COALESCE(M.LastName, W.LastName) AS LastName, COALESCE(M.FirstName, W.FirstName) AS FirstName,"
    " COALESCE(M.MiddleName, W.MiddleName) AS MiddleName, E.RefNum, MAX(E.RequestDate) AS RequestDate, COUNT(*) AS Items,"
    " SUM(E.Amount) AS Amount FROM CLINICAL_AREA..tbEndoMaster E LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = E.HospNum"
    " LEFT JOIN PATIENT_DATA..tbCashPatient W ON W.HospNum = E.HospNum WHERE ");
const QString kRequestsGrouping = QStringLiteral(
    " GROUP BY E.HospNum, E.IdNum, COALESCE(M.LastName, W.LastName), COALESCE(M.FirstName, W.FirstName),"
    " COALESCE(M.MiddleName, W.MiddleName), E.RefNum");

// The search text: an admission or visit number when it holds a digit, else
// the beginning of the last name (patients of the master file and walk-ins);
// nothing: the newest slips. Newest slips first, at most a list's worth.
Rows requestMaster(Connection& c, const Params& a) {
  requireArgCount(kRequestMaster, a, {1});
  const QString text = argText(a, 0).trimmed().toUpper();
  const QString order = QStringLiteral(" ORDER BY RequestDate DESC, RefNum DESC") + listLimit();
  if (text.contains(QRegularExpression(QStringLiteral("[0-9]"))))
    return c.query(kRequestsWithPatient + QStringLiteral("E.IdNum = ? AND ") + kLive + kRequestsGrouping + order, {text});
  if (text.isEmpty()) {
    // The newest slips: those of the newest requests, read through the date index.
    const auto oldest = c.first(QStringLiteral("SELECT RequestDate FROM CLINICAL_AREA..tbEndoMaster ORDER BY RequestDate DESC LIMIT 1 OFFSET ?"),
                                {kListLimit * 3 - 1});
    Params p;
    QString since = QStringLiteral("1 = 1");
    if (oldest) {
      since = QStringLiteral("E.RequestDate >= ?");
      p << oldest->value(QStringLiteral("RequestDate"));
    }
    return c.query(kRequestsWithPatient + since + QStringLiteral(" AND ") + kLive + kRequestsGrouping + order, p);
  }
  Params p;
  const QString master = beginsWith(c, QStringLiteral("LastName"), text, p);
  const QString walkIn = beginsWith(c, QStringLiteral("LastName"), text, p);
  return c.query(kSlipColumns +
                     QStringLiteral(" FROM (SELECT HospNum, LastName, FirstName, MiddleName FROM PATIENT_DATA..tbMaster WHERE ") + master +
                     QStringLiteral(" UNION ALL SELECT HospNum, LastName, FirstName, MiddleName FROM PATIENT_DATA..tbCashPatient WHERE ") +
                     walkIn + QStringLiteral(") P JOIN CLINICAL_AREA..tbEndoMaster E ON E.HospNum = P.HospNum WHERE ") + kLive +
                     kSlipGrouping + order,
                 p);
}

// Hospital number, slip: the slip's live exams in the columns of the result
// selector's list (request, exam date, code, exam, result date, file number).
Rows getRequest(Connection& c, const Params& a) {
  requireArgCount(kGetRequest, a, {2});
  return c.query(QStringLiteral(
                     "SELECT E.RequestNum, E.RequestDate AS ExamDate, E.ItemID AS Code, COALESCE(X.OtherRevenue, E.ItemID) AS Exam,"
                     " COALESCE(R.ResultDate, R.SaveDate) AS ResultDate, E.IdNum AS FileNumber FROM CLINICAL_AREA..tbEndoMaster E"
                     " LEFT JOIN BUILD_FILE..tbCoOtherRevenue X ON X.OtherSectionID = E.RevenueID AND X.OtherRevenueID = E.ItemID"
                     " LEFT JOIN CLINICAL_AREA..tbEndoResult R ON R.RequestNum = E.RequestNum"
                     " WHERE E.HospNum = ? AND E.RefNum = ? AND COALESCE(NULLIF(E.Department, ''), E.RevenueID) = E.RevenueID"
                     " AND COALESCE(E.RequestStatus, '') NOT IN ('R', 'X') ORDER BY E.RequestDate, E.RequestNum"),
                 {argText(a, 0).trimmed().toUpper(), argText(a, 1).trimmed()});
}

// Department, admission number, slip: the slip's items still charged, in the
// columns the cancellation reads: code, name, quantity, amount, the item's
// section, request number, ward request number, then the location and room
// of the stock card the posting wrote for the item (empty when it was billed),
// and whether a result is saved.
Rows cancelRequest(Connection& c, const Params& a) {
  requireArgCount(kCancelRequest, a, {3});
  const QString stockCard = QStringLiteral(
      " FROM INVENTORY..tbInvStockCard S WHERE S.ItemID = E.ItemID AND S.RefNum = E.RefNum AND S.Idnum = E.IdNum AND S.Quantity > 0");
  return c.query(QStringLiteral("SELECT E.ItemID, ") + itemNameColumn(QStringLiteral("E.ItemID")) +
                     QStringLiteral(" AS Description, E.Quantity, E.Amount, COALESCE(NULLIF(E.Department, ''), E.RevenueID) AS RevenueID,"
                                    " E.RequestNum, E.NurseRequestNum, (SELECT MIN(S.LocationID)") +
                     stockCard + QStringLiteral(") AS LocationID, (SELECT MIN(S.Room)") + stockCard +
                     QStringLiteral(") AS Room, CASE WHEN E.RequestStatus = 'W' THEN 'WITH RESULT' ELSE '' END AS Status"
                                    " FROM CLINICAL_AREA..tbEndoMaster E") +
                     itemNameJoins(QStringLiteral("E.ItemID"), QStringLiteral("COALESCE(NULLIF(E.Department, ''), E.RevenueID)")) +
                     QStringLiteral(" WHERE E.IdNum = ? AND E.RefNum = ? AND E.RevenueID = ? AND ") + kLive +
                     QStringLiteral(" ORDER BY E.RequestDate, E.RequestNum"),
                 {argText(a, 1).trimmed(), argText(a, 2).trimmed(), argText(a, 0).trimmed()});
}

// Admission number, code, slip, section: what the slip still charges for the
// item, its bill lines and its stock-card lines netted (a reversal's negative
// line takes it to zero).
Rows verifyCharges(Connection& c, const Params& a) {
  requireArgCount(kVerifyCharges, a, {4});
  const QString idNum = argText(a, 0).trimmed(), code = argText(a, 1).trimmed(), slip = argText(a, 2).trimmed();
  const auto sum = [&](const QString& select, const Params& p) {
    const auto r = c.first(select, p);
    return r ? r->money(QStringLiteral("Amount")) : vb::Money();
  };
  const vb::Money billed = sum(QStringLiteral("SELECT SUM(Amount) AS Amount FROM BILLING..tbBillDetail"
                                              " WHERE IdNum = ? AND RefNum = ? AND ItemID = ? AND RevenueID = ?"),
                               {idNum, slip, code, argText(a, 3).trimmed()});
  const vb::Money stocked = sum(QStringLiteral("SELECT SUM(Amount) AS Amount FROM INVENTORY..tbInvStockCard"
                                               " WHERE Idnum = ? AND RefNum = ? AND ItemID = ?"),
                                {idNum, slip, code});
  return {sql::makeRecord({QStringLiteral("Amount")}, {(billed + stocked).toString()})};
}

// Slip (receipt), section, code, "": frees the newest charged mark of a paid
// line of that receipt and code, so the paid line can be charged again; a
// receipt without such a line changes nothing.
Rows cashUpdate(Connection& c, const Params& a) {
  requireArgCount(kCashUpdate, a, {4});
  const QString charged = QStringLiteral("ORNumber = ? AND Code = ? AND RecordStatus = '1' AND Charged = 1");
  const QString receipt = argText(a, 0).trimmed(), code = argText(a, 2).trimmed();
  c.execute(QStringLiteral("UPDATE BILLING..tbCashAssessment SET Charged = 0, ChargedDate = NULL WHERE ") + charged +
                QStringLiteral(" AND AssessID = (SELECT MAX(AssessID) FROM BILLING..tbCashAssessment WHERE ") + charged +
                QStringLiteral(")"),
            {receipt, code, receipt, code});
  return {};
}

// The laboratory's answer whether charges may be posted to (and taken off)
// the stay: "Y" while its account is open or the number names no stay, "N"
// once it is billed.
Rows labCanPost(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("fn_LabCanPost"), a, {1});
  const QString idNum = argText(a, 0).trimmed();
  const auto billed = c.first(QStringLiteral("SELECT BillingDate FROM PATIENT_DATA..tbPatient WHERE IdNum = ? AND BillingDate IS NOT NULL"
                                             " UNION ALL SELECT BillingDate FROM PATIENT_DATA..tbOutPatient"
                                             " WHERE IdNum = ? AND BillingDate IS NOT NULL"),
                              {idNum, idNum});
  return {sql::makeRecord({QStringLiteral("CanPost")}, {billed ? QStringLiteral("N") : QStringLiteral("Y")})};
}

// Whether a billed stay's charges may still be cancelled by a user with the
// special right: "Y" while the billed patient has not left, "N" once
// discharged, NULL when the stay is not billed.
Rows labCanCancelBilled(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("fn_LabCanCancelBilled"), a, {1});
  const QString idNum = argText(a, 0).trimmed();
  const auto r = c.first(QStringLiteral("SELECT DcrDate FROM PATIENT_DATA..tbPatient WHERE IdNum = ? AND BillingDate IS NOT NULL"
                                        " UNION ALL SELECT DcrDate FROM PATIENT_DATA..tbOutPatient WHERE IdNum = ? AND BillingDate IS NOT NULL"),
                         {idNum, idNum});
  QVariant answer;
  if (r) answer = r->isNull(QStringLiteral("DcrDate")) ? QStringLiteral("Y") : QStringLiteral("N");
  return {sql::makeRecord({QStringLiteral("CancelBilled")}, {answer})};
}

// Department, slip, code, user, the workstation's slip key: the slip's live
// lines of that code into the workstation's rows of the print buffer, at the
// amount charged; a doctor's fee or a line of quantity zero at its amount as
// unit price. Lines of another section print between "** " and " **".
Rows chargesBySlip(Connection& c, const Params& a) {
  requireArgCount(kChargesBySlip, a, {5});
  const QString key = argText(a, 4);
  if (key.isEmpty()) throw sql::SqlError(QStringLiteral("A charge-slip line needs the workstation's slip key."));
  const QString section = QStringLiteral("COALESCE(NULLIF(E.Department, ''), E.RevenueID)");
  const Rows lines = c.query(QStringLiteral("SELECT E.ItemID, ") + itemNameColumn(QStringLiteral("E.ItemID")) + QStringLiteral(" AS Name, ") +
                                 section + QStringLiteral(" AS Section, E.RevenueID, E.Quantity, E.Amount FROM CLINICAL_AREA..tbEndoMaster E") +
                                 itemNameJoins(QStringLiteral("E.ItemID"), section) +
                                 QStringLiteral(" WHERE E.RevenueID = ? AND E.RefNum = ? AND E.ItemID = ? AND ") + kLive +
                                 QStringLiteral(" ORDER BY E.RequestDate, E.RequestNum"),
                             {argText(a, 0).trimmed(), argText(a, 1).trimmed(), argText(a, 2).trimmed()});
  for (const sql::Record& r : lines) {
    const QString sectionOf = r.text(QStringLiteral("Section"));
    const vb::Money amount = r.money(QStringLiteral("Amount"));
    const vb::Quantity quantity = vb::Quantity::fromVariant(r.value(QStringLiteral("Quantity")));
    // A doctor's fee is priced as a whole, whatever its quantity.
    const vb::Money price = sectionOf == QLatin1String("MD") ? amount : vb::unitPrice(amount, quantity);
    QString name = r.text(QStringLiteral("Name"));
    if (sectionOf != r.text(QStringLiteral("RevenueID"))) name = QStringLiteral("** ") + name + QStringLiteral(" **");
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoChargeSlip (SlipKey, ItemID, Description, Quantity, Price, Amount, UserID,"
                             " RevenueID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {key, r.value(QStringLiteral("ItemID")), name, quantity.toString(), QVariant::fromValue(price),
               QVariant::fromValue(amount), argText(a, 3), sectionOf});
  }
  return {};
}

}  // namespace

void registerCancellationProcedures(sql::ProcedureRegistry& r) {
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_RequestMaster"), requestMaster);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_getRequest"), getRequest);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_CancelRequest"), cancelRequest);
  r.add(QStringLiteral("CLINICAL_AREA..spEndo_VerifyCharges"), verifyCharges);
  r.add(QStringLiteral("RADIOLOGY..spGlobal_CashUpdate"), cashUpdate);
  r.add(QStringLiteral("LABORATORY..fn_LabCanPost"), labCanPost);
  r.add(QStringLiteral("LABORATORY..fn_LabCanCancelBilled"), labCanCancelBilled);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_ChargesbySlip"), chargesBySlip);
}

}  // namespace server
