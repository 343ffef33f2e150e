// Procedures of the billing follow-up's request list and cancellation: the
// department's charge slips by patient, a slip's items for result entry and
// for cancellation, what is still charged for an item, the laboratory's
// account gates, the freeing of a paid line's charged mark and the reprint's
// slip lines.
#include "server/procedures/item_names.h"
#include "server/procedures/list_walk.h"
#include "server/procedures/lookup_age.h"
#include "server/procedures/name_search.h"
#include "server/procedures/procedure_args.h"
#include "server/registry.h"
#include "platform/sql/save.h"

#include "platform/sql/procedures.h"
#include "platform/vb/runtime.h"

#include <QSet>
#include <algorithm>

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

// The list's order: the slip of the newest live request first; slips of the
// same moment by number, then patient and stay.
const QString kSlipOrder = QStringLiteral(" ORDER BY RequestDate DESC, RefNum DESC, HospNum DESC, IdNum DESC");

// One row per charge slip of the requests E that `fromWhere` reads ("FROM
// ... WHERE ..."), in the list's order, the first `limit` (" LIMIT n") or
// all: hospital number, admission number, last, first and middle name (of
// the master file, else of a walk-in), slip (the six columns the list
// reads), then the time of its newest request, its items and their amount.
// The slips are grouped first and each slip's patient looked up by key, so
// the names are read once a slip, not once a request.
QString slipsWithNames(Connection& c, const QString& fromWhere, const QString& limit) {
  const auto& d = c.dialect();
  return QStringLiteral(
             "SELECT S.HospNum AS HospNum, S.IdNum AS IdNum, COALESCE(M.LastName, W.LastName) AS LastName,"
             " COALESCE(M.FirstName, W.FirstName) AS FirstName, COALESCE(M.MiddleName, W.MiddleName) AS MiddleName, S.RefNum AS RefNum,"
             " S.RequestDate AS RequestDate, S.Items AS Items, S.Amount AS Amount FROM (SELECT E.HospNum AS HospNum, E.IdNum AS IdNum,"
             " E.RefNum AS RefNum, MAX(E.RequestDate) AS RequestDate, COUNT(*) AS Items, SUM(E.Amount) AS Amount ") +
         fromWhere + QStringLiteral(" GROUP BY E.HospNum, E.IdNum, E.RefNum") + kSlipOrder + limit + QStringLiteral(") S") +
         d.orderedLeftJoin(QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("M"), QStringLiteral("M.HospNum = S.HospNum")) +
         // A walk-in's names only where the master file lacks one.
         d.orderedLeftJoin(
             QStringLiteral("PATIENT_DATA..tbCashPatient"), QStringLiteral("W"),
             QStringLiteral("(M.LastName IS NULL OR M.FirstName IS NULL OR M.MiddleName IS NULL) AND W.HospNum = S.HospNum")) +
         kSlipOrder;
}

// A slip as the list tells slips apart (a NULL is not an empty text), its
// columns found by name in the first row and read by place in every row of
// the same statement.
class SlipOf {
public:
  QString operator()(const sql::Record& r) {
    if (m_columns.empty())
      for (const char* column : {"HospNum", "IdNum", "RefNum"})
        for (int i = 0; i < r.count(); ++i)
          if (r.name(i).compare(QLatin1String(column), Qt::CaseInsensitive) == 0) m_columns.push_back(i);
    QString key;
    for (int i : m_columns) {
      const QVariant v = r.value(i);
      key += v.isNull() ? QStringLiteral("\x01|") : vb::CStr(v) + QLatin1Char('|');
    }
    return key;
  }

private:
  std::vector<int> m_columns;
};

// The rows of the slips a walk found, in the list's order: the patients'
// requests read on their numbers, the names of the patient's file, the slips
// found kept.
Rows slipsFound(Connection& c, const Rows& found, int wanted) {
  if (found.empty()) return {};
  QSet<QString> slips, seen;
  QVariantList patients;
  SlipOf foundSlip, listedSlip;
  for (const sql::Record& r : found) {
    slips.insert(foundSlip(r));
    const QString hospNum = r.text(QStringLiteral("HospNum"));
    if (seen.contains(hospNum)) continue;
    seen.insert(hospNum);
    patients << hospNum;
  }
  // The walk stops after the moment of the last slip wanted; the slips of
  // that moment may be a few more.
  Params p;
  const KeyedRows requests = keyedRows(c, QStringLiteral("CLINICAL_AREA..tbEndoMaster"), QStringLiteral("E"), QStringLiteral("HospNum"),
                                       QStringLiteral("VARCHAR(20)"), patients, std::max(wanted, int(patients.size())), kLive, {}, p);
  Rows out;
  for (sql::Record& r :
       c.query(slipsWithNames(c, QStringLiteral("FROM ") + requests.from + QStringLiteral(" WHERE ") + requests.where, QString()), p))
    if (slips.contains(listedSlip(r)) && int(out.size()) < wanted) out.push_back(std::move(r));
  return out;
}

// The slips of the newest live requests, walked newest first.
Rows newestSlips(Connection& c, int wanted) {
  NewestWalk w;
  w.table = QStringLiteral("CLINICAL_AREA..tbEndoMaster E");
  w.rows = QStringLiteral("1 = 1");
  w.newest = QStringLiteral("E.RequestDate");
  w.key = QStringLiteral("E.RequestNum");
  w.filter = kLive;
  w.columns = QStringLiteral("E.RequestDate, E.HospNum, E.IdNum, E.RefNum");
  return slipsFound(c, walkNewest(c, w, wanted, SlipOf()), wanted);
}

// The list's first `wanted` slips of the patients whose last name begins
// with the text, for a name many requests match, in one statement: the
// newest live requests are read backward along the newest-first index (which
// carries each request's patient name) with the name as a filter, at most
// `walk` of them; grouped by slip, whose newest request the walk meets first;
// the list's slips taken, then each one's items and amount totalled from the
// patient's requests on the covering index and the names looked up by key
// (for those slips alone, not every slip the walk met). A slip is certain
// once the walk has passed its moment: the requests of the walk's last moment
// may belong to slips it has not reached yet, which may sort before (by
// number), so those wait unless the walk read everything. Fewer certain slips
// than wanted: the walk is read again, longer.
Rows commonNameSlips(Connection& c, const QString& text, int wanted) {
  const auto& d = c.dialect();
  const bool pg = c.backend() == sql::Backend::PostgreSQL;
  const QString live = QString(kLive).replace(QLatin1String("E."), QLatin1String("X."));
  // Both totals in one read of the slip's requests where the server can
  // join a row to a statement that reads it; else one read each.
  const QString totals =
      pg ? QStringLiteral(
               " CROSS JOIN LATERAL (SELECT COUNT(*) AS Items, SUM(X.Amount) AS Amount FROM CLINICAL_AREA..tbEndoMaster X"
               " WHERE X.HospNum = S.HospNum AND X.IdNum IS NOT DISTINCT FROM S.IdNum AND X.RefNum IS NOT DISTINCT FROM S.RefNum"
               " AND ") +
               live + QStringLiteral(") T")
         : QString();
  const QString slipTotal =
      QStringLiteral(
          "(SELECT %1 FROM CLINICAL_AREA..tbEndoMaster X WHERE X.HospNum = S.HospNum AND (X.IdNum = S.IdNum OR"
          " (X.IdNum IS NULL AND S.IdNum IS NULL)) AND (X.RefNum = S.RefNum OR (X.RefNum IS NULL AND S.RefNum IS NULL))"
          " AND ") +
      live + QLatin1Char(')');
  const QString totalColumns = pg ? QStringLiteral("T.Items AS Items, T.Amount AS Amount")
                                  : slipTotal.arg(QStringLiteral("COUNT(*)")) + QStringLiteral(" AS Items, ") +
                                        slipTotal.arg(QStringLiteral("SUM(X.Amount)")) + QStringLiteral(" AS Amount");
  Params name;
  const QString filter = walkedName(c, QStringLiteral("E.PatientLastName"), text, name);
  const QString statement =
      QStringLiteral(
          "SELECT S.HospNum AS HospNum, S.IdNum AS IdNum, COALESCE(M.LastName, W.LastName) AS LastName,"
          " COALESCE(M.FirstName, W.FirstName) AS FirstName, COALESCE(M.MiddleName, W.MiddleName) AS MiddleName, S.RefNum AS RefNum,"
          " S.RequestDate AS RequestDate, ") +
      totalColumns +
      QStringLiteral(
          " FROM (SELECT G.HospNum AS HospNum, G.IdNum AS IdNum, G.RefNum AS RefNum, G.RequestDate AS RequestDate FROM"
          " (SELECT R.HospNum AS HospNum, R.IdNum AS IdNum, R.RefNum AS RefNum, MAX(R.RequestDate) AS RequestDate,"
          " SUM(COUNT(*)) OVER () AS Walked, MIN(MIN(R.RequestDate)) OVER () AS Oldest FROM (SELECT E.HospNum AS HospNum,"
          " E.IdNum AS IdNum, E.RefNum AS RefNum, E.RequestDate AS RequestDate FROM CLINICAL_AREA..tbEndoMaster E WHERE ") +
      kLive + QStringLiteral(" AND ") + filter +
      QStringLiteral(
          " ORDER BY E.RequestDate DESC, E.RequestNum DESC LIMIT ?) R GROUP BY R.HospNum, R.IdNum, R.RefNum) G"
          " WHERE G.RequestDate > G.Oldest OR G.Walked < ?") +
      kSlipOrder + QStringLiteral(" LIMIT ?) S") + totals +
      d.orderedLeftJoin(QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("M"), QStringLiteral("M.HospNum = S.HospNum")) +
      d.orderedLeftJoin(QStringLiteral("PATIENT_DATA..tbCashPatient"), QStringLiteral("W"),
                        QStringLiteral("(M.LastName IS NULL OR M.FirstName IS NULL OR M.MiddleName IS NULL) AND W.HospNum = S.HospNum")) +
      kSlipOrder;
  return walkLonger(
      c, wanted,
      [&](qint64 walk) {
        Rows slips = c.query(statement, name + Params{walk, walk, wanted});
        const int found = int(slips.size());
        return std::pair{std::move(slips), found};
      },
      QStringLiteral("SELECT 1 FROM CLINICAL_AREA..tbEndoMaster E WHERE ") + kLive + QStringLiteral(" AND ") + filter, name);
}

// The search text: an admission or visit number when it holds a digit, else
// the beginning of the last name (patients of the master file and walk-ins);
// nothing: the newest slips. Newest slips first, at most a list's worth (or
// the rows asked for).
Rows requestMaster(Connection& c, const Params& a) {
  requireArgCount(kRequestMaster, a, {1, 2});
  const QString text = argText(a, 0).trimmed().toUpper();
  const int wanted = rowsWanted(kRequestMaster, a, 1);
  const QString limit = QStringLiteral(" LIMIT %1").arg(wanted);
  // A loop, not a pattern: compiling one on every call cost more than the
  // look-up by number itself.
  if (std::any_of(text.cbegin(), text.cend(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
    return c.query(slipsWithNames(c, QStringLiteral("FROM CLINICAL_AREA..tbEndoMaster E WHERE E.IdNum = ? AND ") + kLive, limit), {text});
  if (text.isEmpty()) return newestSlips(c, wanted);
  // Each request keeps its patient's last name beside it (and on the
  // newest-first index), so neither way looks a patient up per request.
  Params p;
  const QString name = anyName(beginsWith(c, QStringLiteral("E.PatientLastName"), text, p));
  // Ordered as the name index is, so the count runs on it whatever the
  // table's state (a table not yet vacuumed tempted the planner to read it
  // whole).
  if (moreThan(c,
               QStringLiteral("SELECT E.HospNum FROM CLINICAL_AREA..tbEndoMaster E WHERE ") + name + QStringLiteral(" ORDER BY ") +
                   upperName(c, QStringLiteral("E.PatientLastName")),
               p, readWholeUpTo(wanted)))
    return commonNameSlips(c, text, wanted);
  // Few requests: their slips read on the name index.
  return c.query(
      slipsWithNames(c, QStringLiteral("FROM CLINICAL_AREA..tbEndoMaster E WHERE ") + name + QStringLiteral(" AND ") + kLive, limit), p);
}

// Hospital number, slip: the slip's live exams in the columns of the result
// selector's list (request, exam date, code, exam, result date, file number).
Rows getRequest(Connection& c, const Params& a) {
  requireArgCount(kGetRequest, a, {2});
  return c.query(
      QStringLiteral("SELECT E.RequestNum, E.RequestDate AS ExamDate, E.ItemID AS Code, COALESCE(X.OtherRevenue, E.ItemID) AS Exam,"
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
Rows cashUpdate(sql::Save& s, const Params& a) {
  requireArgCount(kCashUpdate, a, {4});
  const QString charged = QStringLiteral("ORNumber = ? AND Code = ? AND RecordStatus = '1' AND Charged = 1");
  const QString receipt = argText(a, 0).trimmed(), code = argText(a, 2).trimmed();
  s.exec(QStringLiteral("UPDATE BILLING..tbCashAssessment SET Charged = 0, ChargedDate = NULL WHERE ") + charged +
             QStringLiteral(" AND AssessID = (SELECT MAX(AssessID) FROM BILLING..tbCashAssessment WHERE ") + charged + QStringLiteral(")"),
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
  const auto r =
      c.first(QStringLiteral("SELECT DcrDate FROM PATIENT_DATA..tbPatient WHERE IdNum = ? AND BillingDate IS NOT NULL"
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
Rows chargesBySlip(sql::Save& s, const Params& a) {
  requireArgCount(kChargesBySlip, a, {5});
  const QString key = argText(a, 4);
  if (key.isEmpty()) throw sql::SqlError(QStringLiteral("A charge-slip line needs the workstation's slip key."));
  const QString section = QStringLiteral("COALESCE(NULLIF(E.Department, ''), E.RevenueID)");
  const Rows lines =
      s.query(QStringLiteral("SELECT E.ItemID, ") + itemNameColumn(QStringLiteral("E.ItemID")) + QStringLiteral(" AS Name, ") + section +
                  QStringLiteral(" AS Section, E.RevenueID, E.Quantity, E.Amount FROM CLINICAL_AREA..tbEndoMaster E") +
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
    s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoChargeSlip (SlipKey, ItemID, Description, Quantity, Price, Amount, UserID,"
                          " RevenueID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
           {key, r.value(QStringLiteral("ItemID")), name, quantity.toString(), QVariant::fromValue(price), QVariant::fromValue(amount),
            argText(a, 3), sectionOf});
  }
  return {};
}

}  // namespace

void registerCancellationProcedures(sql::ProcedureRegistry& r) {
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_RequestMaster"), requestMaster);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_getRequest"), getRequest);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_CancelRequest"), cancelRequest);
  r.add(QStringLiteral("CLINICAL_AREA..spEndo_VerifyCharges"), verifyCharges);
  r.addWriting(QStringLiteral("RADIOLOGY..spGlobal_CashUpdate"), cashUpdate);
  r.add(QStringLiteral("LABORATORY..fn_LabCanPost"), labCanPost);
  r.add(QStringLiteral("LABORATORY..fn_LabCanCancelBilled"), labCanCancelBilled);
  r.addWriting(QStringLiteral("CLINICAL_AREA..sp_Endo_ChargesbySlip"), chargesBySlip);
}

}  // namespace server
