// Procedures of the cash assessments: the existing-line check and the line
// insert the assessment save runs inside its transaction, the status list of
// the department's assessments and their revocation.
#include "platform/sql/connection.h"
#include "platform/sql/save.h"
#include "server/procedures/item_names.h"
#include "server/procedures/list_walk.h"
#include "server/procedures/lookup_age.h"
#include "server/procedures/name_search.h"
#include "server/procedures/procedure_args.h"
#include "server/registry.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

const QString kCheck = QStringLiteral("sp_Global_CheckCashAsses");
const QString kAdd = QStringLiteral("spGlobal_AddCashAsses");
const QString kStatus = QStringLiteral("sp_Endo_AssessmentStatus");
const QString kRevoke = QStringLiteral("sp_Endo_RevokeAssessment");

// Section ("MD" for a doctor's fee, else the department's section), code,
// assessment number: a row when such a line is already stored.
Rows checkCashAsses(Connection& c, const Params& a) {
  requireArgCount(kCheck, a, {3});
  return c.query(QStringLiteral("SELECT AssessID FROM BILLING..tbCashAssessment"
                                " WHERE RefNum = ? AND Code = ? AND (RevenueId = ? OR SectionID = ?) LIMIT 1"),
                 {argText(a, 2), argText(a, 1), argText(a, 0), argText(a, 0)});
}

// Hospital number, admission or visit number, patient name, date and time,
// request number, code, amount, user, assessment number, department (revenue
// code), section, requesting doctor's code, quantity, requesting doctor's
// name: one assessment line, waiting for payment.
Rows addCashAsses(sql::Save& s, const Params& a) {
  requireArgCount(kAdd, a, {14});
  const QString requestNum = argText(a, 4), code = argText(a, 5), ref = argText(a, 8);
  if (requestNum.isEmpty() || code.isEmpty() || ref.isEmpty())
    throw sql::SqlError(QStringLiteral("An assessment line needs its request number, item code and assessment number."));
  s.exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, AssessDate, RequestNum, Code, Amount,"
                        " UserID, RefNum, RevenueId, SectionID, RequestDoctorID, Quantity, RequestDoctor, RecordStatus)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
         {argText(a, 0), argText(a, 1), argText(a, 2), dateTimeArg(kAdd, a, 3), requestNum, code,
          QVariant::fromValue(decimalArg(kAdd, a, 6)), argText(a, 7), ref, argText(a, 9), argText(a, 10), argText(a, 11),
          QVariant::fromValue(decimalArg(kAdd, a, 12, vb::Money::fromInt(1))), argText(a, 13)});
  return {};
}

// The columns of a status row. Status: a paid line's receipt number (or
// "PAID" without one), "REVOKED", else "PENDING".
const QString kStatusColumns = QStringLiteral("SELECT A.PatientName, A.Code, ") + itemNameColumn(QStringLiteral("A.Code")) +
                               QStringLiteral(
                                   " AS Exam,"
                                   " A.Quantity, A.RefNum, A.Amount,"
                                   " CASE WHEN A.RecordStatus = '1' THEN COALESCE(NULLIF(A.ORNumber, ''), 'PAID')"
                                   " WHEN A.RecordStatus IN ('R', 'X') THEN 'REVOKED' ELSE 'PENDING' END AS Status,"
                                   " A.RecordStatus, A.AssessID, A.IDNum, A.RevenueId, A.RequestDoctor");
const QString kStatusJoins = itemNameJoins(QStringLiteral("A.Code"), QStringLiteral("A.RevenueId"));

// Rows in AssessID order, regrouped so each assessment's lines stay together
// in their own order, the newest assessment first.
Rows newestAssessmentFirst(Rows rows) {
  QHash<QString, qint64> newest;
  std::vector<QString> refs;
  refs.reserve(rows.size());
  for (const sql::Record& r : rows) {
    refs.push_back(r.text(QStringLiteral("RefNum")));
    qint64& n = newest[refs.back()];
    n = std::max(n, r.integer(QStringLiteral("AssessID")));
  }
  std::vector<std::pair<qint64, size_t>> order;
  order.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) order.emplace_back(newest.value(refs[i]), i);
  std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
  Rows out;
  out.reserve(rows.size());
  for (const auto& [key, i] : order) out.push_back(std::move(rows[i]));
  return out;
}

// Every line of the section's assessments of these numbers, in the list's
// order; the numbers are at most `wanted`.
Rows linesOf(Connection& c, const QString& section, const QStringList& refs, int wanted) {
  if (refs.isEmpty()) return {};
  Params p;
  const KeyedRows lines = keyedRows(c, QStringLiteral("BILLING..tbCashAssessment"), QStringLiteral("A"), QStringLiteral("RefNum"),
                                    QStringLiteral("VARCHAR(20)"), QVariantList(refs.begin(), refs.end()), wanted,
                                    QStringLiteral("A.SectionID = ?"), {section}, p);
  // The item names joined to a list of assessments read every item file
  // whole on a plan made for no list in particular.
  return newestAssessmentFirst(c.query(kStatusColumns + QStringLiteral(" FROM ") + lines.from + kStatusJoins + QStringLiteral(" WHERE ") +
                                           lines.where + QStringLiteral(" ORDER BY A.AssessID ") +
                                           QLatin1String(sql::Connection::kPlannedForItsValues),
                                       p));
}

// The section's newest assessments, read newest first along the section's
// index until there are enough.
Rows newestAssessments(Connection& c, const QString& section, int wanted) {
  NewestWalk w;
  w.table = QStringLiteral("BILLING..tbCashAssessment A");
  w.rows = QStringLiteral("A.SectionID = ?");
  w.rowParams = {section};
  w.newest = QStringLiteral("A.AssessID");
  w.filter = QStringLiteral("1 = 1");
  w.columns = QStringLiteral("A.AssessID, A.RefNum");
  QStringList refs;
  for (const sql::Record& r : walkNewest(c, w, wanted, [](const sql::Record& r) { return r.text(QStringLiteral("RefNum")); }))
    refs << r.text(QStringLiteral("RefNum"));
  return linesOf(c, section, refs, wanted);
}

// The section's newest `wanted` assessments with a line of a patient whose
// name begins with the text, every line of each, for a name many lines
// match, in one statement: the section's lines are read backward along its
// newest-first index (which carries the name) with the name as a filter, at
// most `walk` of them, grouped by assessment (each line's number is its own,
// so the walk meets every assessment at its newest matching line and the
// order of those it found is final), and the lines of the newest ones read by
// assessment number. Fewer assessments than wanted from a walk that did not
// read every match: read again, longer.
Rows commonNameAssessments(Connection& c, const QString& section, const QString& text, int wanted) {
  Params name;
  const QString filter = walkedName(c, QStringLiteral("A.PatientName"), text, name);
  const QString statement =
      kStatusColumns +
      QStringLiteral(
          " FROM (SELECT G.RefNum AS RefNum FROM (SELECT W.RefNum AS RefNum, MAX(W.AssessID) AS Newest FROM (SELECT A.RefNum AS"
          " RefNum, A.AssessID AS AssessID FROM BILLING..tbCashAssessment A WHERE A.SectionID = ? AND ") +
      filter + QStringLiteral(" ORDER BY A.AssessID DESC LIMIT ?) W GROUP BY W.RefNum) G ORDER BY G.Newest DESC LIMIT ?) N") +
      c.dialect().orderedJoin(QStringLiteral("BILLING..tbCashAssessment"), QStringLiteral("A"),
                              QStringLiteral("A.SectionID = ? AND A.RefNum = N.RefNum")) +
      kStatusJoins + QStringLiteral(" ORDER BY A.AssessID");
  return walkLonger(
      c, wanted,
      [&](qint64 walk) {
        Rows lines = newestAssessmentFirst(c.query(statement, Params{section} + name + Params{walk, wanted, section}));
        QSet<QString> found;
        for (const sql::Record& r : lines) found.insert(r.text(QStringLiteral("RefNum")));
        const int assessments = int(found.size());
        return std::pair{std::move(lines), assessments};
      },
      QStringLiteral("SELECT 1 FROM BILLING..tbCashAssessment A WHERE A.SectionID = ? AND ") + filter, Params{section} + name);
}

// The lines of the first `wanted` assessments of rows in the list's order.
Rows firstAssessments(Rows rows, int wanted) {
  QSet<QString> refs;
  Rows out;
  for (sql::Record& r : rows) {
    const QString ref = r.text(QStringLiteral("RefNum"));
    if (!refs.contains(ref)) {
      if (int(refs.size()) == wanted) break;
      refs.insert(ref);
    }
    out.push_back(std::move(r));
  }
  return out;
}

// Department, search text (and how many assessments at most, else a list's
// worth): the lines of the department's assessments for an admission or
// visit number, else for patients whose name begins with the text; an empty
// text gives the newest assessments. Newest assessment first, every line of
// each.
Rows assessmentStatus(Connection& c, const Params& a) {
  requireArgCount(kStatus, a, {2, 3});
  const QString section = argText(a, 0), text = argText(a, 1).toUpper();
  const int wanted = rowsWanted(kStatus, a, 2);
  if (text.isEmpty()) return newestAssessments(c, section, wanted);
  Rows byNumber = c.query(kStatusColumns + QStringLiteral(" FROM BILLING..tbCashAssessment A") + kStatusJoins +
                              QStringLiteral(" WHERE A.IDNum = ? AND A.SectionID = ? ORDER BY A.AssessID"),
                          {text, section});
  if (!byNumber.empty()) return firstAssessments(newestAssessmentFirst(std::move(byNumber)), wanted);
  Params p{section};
  const QString name = anyName(beginsWith(c, QStringLiteral("A.PatientName"), text, p));
  const QString matching = QStringLiteral(" FROM BILLING..tbCashAssessment A WHERE A.SectionID = ? AND ") + name;
  // Ordered as the name index is, so the count runs on it whatever the
  // table's state.
  if (moreThan(c,
               QStringLiteral("SELECT A.RefNum") + matching + QStringLiteral(" ORDER BY ") + upperName(c, QStringLiteral("A.PatientName")),
               p, readWholeUpTo(wanted)))
    return commonNameAssessments(c, section, text, wanted);
  // Few lines match: their numbers, newest first, read on the name index.
  QStringList refs;
  for (const sql::Record& r : c.query(QStringLiteral("SELECT A.RefNum, MAX(A.AssessID) AS Newest") + matching +
                                          QStringLiteral(" GROUP BY A.RefNum ORDER BY Newest DESC LIMIT %1").arg(wanted),
                                      p))
    refs << r.text(QStringLiteral("RefNum"));
  return linesOf(c, section, refs, wanted);
}

// Department, assessment number: every line of the assessment becomes "R",
// only while none of its lines is paid ("1") or revoked ("R", "X"). The lines
// are held before they are judged, so a cashier's payment or another
// workstation's revocation of the same assessment has either finished and is
// seen here, or waits until this one has. Answers Revoked, the lines changed
// (0 when refused), and Refused: "PAID" when a line is paid, else "REVOKED"
// when one is revoked, else empty.
Rows revokeAssessment(sql::Save& s, const Params& a) {
  requireArgCount(kRevoke, a, {2});
  const QString section = argText(a, 0), ref = argText(a, 1);
  const Rows lines = s.query(QStringLiteral("SELECT RecordStatus FROM BILLING..tbCashAssessment WHERE SectionID = ? AND RefNum = ?") +
                                 s.connection().dialect().holdRowsSuffix(),
                             {section, ref});
  QString refused;
  for (const sql::Record& r : lines) {
    const QString status = r.text(QStringLiteral("RecordStatus"));
    if (status == QLatin1String("1")) refused = QStringLiteral("PAID");
    if (refused.isEmpty() && (status == QLatin1String("R") || status == QLatin1String("X"))) refused = QStringLiteral("REVOKED");
  }
  int changed = 0;
  if (refused.isEmpty() && !lines.empty()) {
    changed = s.exec(QStringLiteral("UPDATE BILLING..tbCashAssessment SET RecordStatus = 'R' WHERE SectionID = ? AND RefNum = ?"),
                     {section, ref});
    if (changed != int(lines.size()))
      throw sql::SqlError(QStringLiteral("Assessment %1 changed while it was being revoked; nothing was revoked.").arg(ref));
  }
  return Rows{sql::makeRecord({QStringLiteral("Revoked"), QStringLiteral("Refused")}, {changed, refused})};
}

}  // namespace

void registerAssessmentProcedures(sql::ProcedureRegistry& r) {
  r.add(QStringLiteral("CLINICAL_AREA..sp_Global_CheckCashAsses"), checkCashAsses);
  r.addWriting(QStringLiteral("CLINICAL_AREA..spGlobal_AddCashAsses"), addCashAsses);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_AssessmentStatus"), assessmentStatus);
  r.addWriting(QStringLiteral("CLINICAL_AREA..sp_Endo_RevokeAssessment"), revokeAssessment);
}

}  // namespace server
