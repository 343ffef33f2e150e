// The list screens' searches at a hospital of 200,000 patients, 300,000
// admissions and visits, 100,000 requests, 100,000 assessment lines and
// 60,000 pharmacy lines the department asked for: result editing's patient
// list, the request master list, the assessment status, the pharmacy status
// and the cash payments list, each by one letter, a common surname, a full
// name and a number (and unfiltered where the list opens so). Each runs
// through our procedure on our connection, as the screen asks (one row more
// than it shows), beside the best statements written by hand for the same
// rows, prepared once (handsession.h) on the same session on SQLite, on one
// of their own on the server. Then the plan of every statement each side
// runs.
//
// Then two list screens a clerk opens most, result editing's patient list
// and the request master, filled with their 500 rows by a one-letter search
// and painted offscreen, each beside its statements by hand (within 1.5x).
//
// Run: build/bench/bench_search. ENDO_BENCH_PG=postgresql://user@host:port/db
// adds a PostgreSQL run; ENDO_BENCH_SQLITE=folder keeps (and reuses) the
// filled SQLite files; ENDO_BENCH_ROUNDS sets the rounds (default 15);
// ENDO_BENCH_ONLY=text runs the cases whose name holds the text.
// ENDO_BENCH_DEMO=1 with ENDO_BENCH_SQLITE fills the folder, adds the demo
// hospital's users and settings and stops: the client opens the folder (as
// --database, or as its own data folder) to be tried at hospital scale.
#include "benchenvironment.h"
#include "benchfill.h"
#include "benchrun.h"
#include "fakehospital.h"
#include "handsession.h"
#include "painted.h"
#include "platform/sql/transaction.h"
#include "searchhospital.h"

#include "billing/forms/frmrequestmaster.h"
#include "core/appstate.h"
#include "platform/vb/messages.h"
#include "results/forms/frmresultmaster.h"
#include "server/database.h"
#include "server/demodata.h"
#include "server/procedures/lookup_age.h"
#include "server/procedures/name_search.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <QElapsedTimer>
#include <QSet>
#include <cstdio>
#include <memory>

namespace {

// What the screens ask for: one row more than they show.
constexpr int kAsked = server::kListLimit + 1;

// A statement written by hand: prepared once, values bound, every value of
// every row read.
class Hand {
public:
  Hand(bench::HandSession& s, const sql::Connection& c, const QString& text) : m_text(text), m_q(s, c.dialect(), text) {}
  // Each row's values.
  std::vector<QVariantList> rows(const QVariantList& params) {
    m_q.exec(params);
    const int n = m_q.columns();
    std::vector<QVariantList> out;
    while (m_q.next()) {
      QVariantList values;
      values.reserve(n);
      for (int i = 0; i < n; ++i) values << m_q.value(i);
      out.push_back(std::move(values));
    }
    m_q.finish();
    return out;
  }
  const QString& text() const { return m_text; }

private:
  QString m_text;
  bench::HandQuery m_q;
};

// Statement texts: "DB..table" rewritten, %U(x) the upper case the name
// indexes hold, %OJ(table|alias|on) and %OLJ(...) the backend's ordered join
// and ordered left join.
QString written(sql::Connection& c, QString text) {
  const QString binary = c.backend() == sql::Backend::PostgreSQL ? QStringLiteral(" COLLATE \"C\"") : QString();
  for (const QString& mark : {QStringLiteral("%OLJ("), QStringLiteral("%OJ("), QStringLiteral("%U(")}) {
    for (qsizetype at = text.indexOf(mark); at >= 0; at = text.indexOf(mark)) {
      qsizetype end = at + mark.size();
      for (int depth = 1; depth > 0; ++end) depth += text[end] == QLatin1Char('(') ? 1 : text[end] == QLatin1Char(')') ? -1 : 0;
      const QString inner = text.mid(at + mark.size(), end - 1 - at - mark.size());
      const QStringList part = inner.split(QLatin1Char('|'));
      const QString by = mark == QLatin1String("%U(")    ? c.dialect().upper(inner) + binary
                         : mark == QLatin1String("%OJ(") ? c.dialect().orderedJoin(part[0], part[1], part[2])
                                                         : c.dialect().orderedLeftJoin(part[0], part[1], part[2]);
      text.replace(at, end - at, by);
    }
  }
  return c.dialect().rewrite(text);
}

QString after(const QString& prefix) {
  QString end = prefix;
  end.back() = QChar(end.back().unicode() + 1);
  return end;
}

// ---- The statements by hand -------------------------------------------------------

// Result editing: each file in name order, limited, merged; the newest
// request of the rows kept.
QString resultMasterHand(bool byNumber, bool firstName) {
  // A number may be a hospital, admission, visit or request number.
  QString where =
      byNumber ? QStringLiteral(
                     "M.HospNum IN (SELECT CAST(? AS VARCHAR(20)) UNION ALL SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IdNum = ?"
                     " UNION ALL SELECT HospNum FROM PATIENT_DATA..tbOutPatient WHERE IdNum = ?"
                     " UNION ALL SELECT HospNum FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = ?)")
               : QStringLiteral("%U(M.LastName) >= ? AND %U(M.LastName) < ?");
  if (firstName) where += QStringLiteral(" AND %U(M.FirstName) >= ? AND %U(M.FirstName) < ?");
  const QString branch =
      QStringLiteral(
          "SELECT * FROM (SELECT M.HospNum, M.LastName, M.FirstName, M.MiddleName, %U(M.LastName) AS L, %U(M.FirstName) AS F FROM %1 M"
          " WHERE ") +
      where +
      QStringLiteral(
          " AND EXISTS (SELECT 1 FROM CLINICAL_AREA..tbEndoMaster E WHERE E.HospNum = M.HospNum AND E.RevenueID = 'EY')"
          " ORDER BY %U(M.LastName), %U(M.FirstName), M.HospNum LIMIT 501) X");
  return QStringLiteral(
             "SELECT K.HospNum, K.LastName, K.FirstName, K.MiddleName, (SELECT MAX(E.RequestNum) FROM CLINICAL_AREA..tbEndoMaster E"
             " WHERE E.HospNum = K.HospNum AND E.RevenueID = 'EY') AS RequestNum FROM (") +
         branch.arg(QStringLiteral("PATIENT_DATA..tbMaster")) + QStringLiteral(" UNION ALL ") +
         branch.arg(QStringLiteral("PATIENT_DATA..tbCashPatient")) + QStringLiteral(") K ORDER BY K.L, K.F, K.HospNum LIMIT 501");
}

// The rows of a table of up to kAsked keys, each looked up on its index, as
// each backend reads it best: an IN list on SQLite (a join from VALUES makes
// it read the table whole into a Bloom filter first), one array value on
// PostgreSQL (a list of hundreds of values costs more to plan than to read).
// The keys' values come after `also`'s.
struct Keyed {
  QString from, where;
};

Keyed keyed(bool lite, const QString& table, const QString& alias, const QString& column, const QString& type, const QString& also) {
  const QString key = also + QStringLiteral(" AND ") + alias + QLatin1Char('.') + column;
  if (lite)
    return {table + QLatin1Char(' ') + alias,
            key + QStringLiteral(" IN (") + QStringList(kAsked, QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')')};
  return {table + QLatin1Char(' ') + alias, key + QStringLiteral(" = ANY(CAST(? AS ") + type + QStringLiteral("[]))")};
}

QVariantList keyedParams(bool lite, const QStringList& keys, const QVariantList& also) {
  if (!lite) return also + QVariantList{server::arrayLiteral(QVariantList(keys.begin(), keys.end()))};
  QVariantList values;
  for (int i = 0; i < kAsked; ++i) values << (i < keys.size() ? QVariant(keys[i]) : QVariant());
  return also + values;
}

const QString kSlips = QStringLiteral(
    "SELECT E.HospNum AS HospNum, E.IdNum AS IdNum, COALESCE(M.LastName, W.LastName) AS LastName, COALESCE(M.FirstName, W.FirstName) AS "
    "FirstName,"
    " COALESCE(M.MiddleName, W.MiddleName) AS MiddleName, E.RefNum AS RefNum, MAX(E.RequestDate) AS RequestDate, COUNT(*) AS Items,"
    " SUM(E.Amount) AS Amount FROM CLINICAL_AREA..tbEndoMaster E LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = E.HospNum"
    " LEFT JOIN PATIENT_DATA..tbCashPatient W ON W.HospNum = E.HospNum WHERE COALESCE(E.RequestStatus, '') <> 'R' AND ");
const QString kSlipGroups = QStringLiteral(
    " GROUP BY E.HospNum, E.IdNum, COALESCE(M.LastName, W.LastName), COALESCE(M.FirstName, W.FirstName), COALESCE(M.MiddleName, "
    "W.MiddleName),"
    " E.RefNum ORDER BY RequestDate DESC, RefNum DESC, HospNum DESC, IdNum DESC");

// The request master list for a rarer name: the requests on the name index
// beside them, grouped by slip, the names by key of the slips kept.
const QString kSlipsOfFew = QStringLiteral(
    "SELECT S.HospNum AS HospNum, S.IdNum AS IdNum, COALESCE(M.LastName, W.LastName) AS LastName, COALESCE(M.FirstName, W.FirstName)"
    " AS FirstName, COALESCE(M.MiddleName, W.MiddleName) AS MiddleName, S.RefNum AS RefNum, S.RequestDate AS RequestDate,"
    " S.Items AS Items, S.Amount AS Amount FROM (SELECT E.HospNum AS HospNum, E.IdNum AS IdNum, E.RefNum AS RefNum,"
    " MAX(E.RequestDate) AS RequestDate, COUNT(*) AS Items, SUM(E.Amount) AS Amount FROM CLINICAL_AREA..tbEndoMaster E"
    " WHERE %U(E.PatientLastName) >= ? AND %U(E.PatientLastName) < ? AND COALESCE(E.RequestStatus, '') <> 'R'"
    " GROUP BY E.HospNum, E.IdNum, E.RefNum ORDER BY RequestDate DESC, RefNum DESC, HospNum DESC, IdNum DESC LIMIT 501) S"
    " LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = S.HospNum LEFT JOIN PATIENT_DATA..tbCashPatient W ON W.HospNum = S.HospNum"
    " ORDER BY RequestDate DESC, RefNum DESC, HospNum DESC, IdNum DESC");

// The request master list for a common name in one statement: the newest
// live requests of the name, read backward along the newest-first index with
// the name as a filter (a range the planner can size), as many as the list's slips take (four to a slip);
// grouped by slip; each slip totalled from its patient's requests on the
// covering index (a lateral aggregate on the server, two looked-up sums on
// SQLite); the names by key.
QString slipsOfMany(bool lite) {
  const QString same = QStringLiteral(
      " FROM CLINICAL_AREA..tbEndoMaster X WHERE X.HospNum = S.HospNum AND X.IdNum = S.IdNum AND X.RefNum = S.RefNum"
      " AND COALESCE(X.RequestStatus, '') <> 'R'");
  const QString totals = lite ? QStringLiteral("(SELECT COUNT(*)") + same + QStringLiteral(") AS Items, (SELECT SUM(X.Amount)") + same +
                                    QStringLiteral(") AS Amount")
                              : QStringLiteral("T.Items AS Items, T.Amount AS Amount");
  return QStringLiteral(
             "SELECT S.HospNum AS HospNum, S.IdNum AS IdNum, COALESCE(M.LastName, W.LastName) AS LastName, COALESCE(M.FirstName, "
             "W.FirstName)"
             " AS FirstName, COALESCE(M.MiddleName, W.MiddleName) AS MiddleName, S.RefNum AS RefNum, S.RequestDate AS RequestDate, ") +
         totals +
         QStringLiteral(
             " FROM (SELECT R.HospNum AS HospNum, R.IdNum AS IdNum, R.RefNum AS RefNum, MAX(R.RequestDate) AS RequestDate FROM"
             " (SELECT E.HospNum AS HospNum, E.IdNum AS IdNum, E.RefNum AS RefNum, E.RequestDate AS RequestDate"
             " FROM CLINICAL_AREA..tbEndoMaster E WHERE %U(E.PatientLastName) >= ? AND %U(E.PatientLastName) < ? AND "
             "COALESCE(E.RequestStatus, '') <> 'R'"
             " ORDER BY E.RequestDate DESC, E.RequestNum DESC LIMIT 2004) R GROUP BY R.HospNum, R.IdNum, R.RefNum"
             " ORDER BY RequestDate DESC, RefNum DESC, HospNum DESC, IdNum DESC LIMIT 501) S") +
         (lite ? QString()
               : QStringLiteral(" CROSS JOIN LATERAL (SELECT COUNT(*) AS Items, SUM(X.Amount) AS Amount") + same + QStringLiteral(") T")) +
         QStringLiteral(
             " %OLJ(PATIENT_DATA..tbMaster|M|M.HospNum = S.HospNum) %OLJ(PATIENT_DATA..tbCashPatient|W|W.HospNum = S.HospNum)"
             " ORDER BY RequestDate DESC, RefNum DESC, HospNum DESC, IdNum DESC");
}

const QString kStatusColumnsOf = QStringLiteral(
    "SELECT A.PatientName, A.Code, COALESCE(X.OtherRevenue, I.ItemName, '(PF) DR. ' || D.LastName || ', ' || D.FirstName, A.Code) AS Exam,"
    " A.Quantity, A.RefNum, A.Amount, CASE WHEN A.RecordStatus = '1' THEN COALESCE(NULLIF(A.ORNumber, ''), 'PAID')"
    " WHEN A.RecordStatus IN ('R', 'X') THEN 'REVOKED' ELSE 'PENDING' END AS Status, A.RecordStatus, A.AssessID, A.IDNum,"
    " A.RevenueId, A.RequestDoctor FROM %1"
    " LEFT JOIN BUILD_FILE..tbCoOtherRevenue X ON X.OtherSectionID = A.RevenueId AND X.OtherRevenueID = A.Code"
    " LEFT JOIN INVENTORY..tbInvMaster I ON I.ItemID = A.Code LEFT JOIN BUILD_FILE..tbCoDoctor D ON A.RevenueId = 'MD' AND D.DoctorID = "
    "A.Code");
const QString kStatusColumns = kStatusColumnsOf.arg(QStringLiteral("BILLING..tbCashAssessment A"));

const QString kPHColumns = QStringLiteral(
    "SELECT COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '') AS PatientName,"
    " L.RequestDate, L.ItemID, L.Description AS ItemName, D.Dosage AS ItemDesc, L.Quantity, L.Amount, L.Remarks, L.RequestNum,"
    " L.referencenum, L.RecordStatus, L.IdNum AS IDNum, L.HospNum, L.LogID FROM STATION..tbNurseLogBook L"
    " %OLJ(PATIENT_DATA..tbMaster|M|M.HospNum = L.HospNum) LEFT JOIN BUILD_FILE..tbCoDosage D ON D.DosageID = L.DosageID"
    " WHERE L.RequestDeptID = 'EY' AND L.RevenueID = 'PH'");

// A list newest first, walked by hand a page of 2,000 index rows at a time:
// where the page ends, then the page's rows the filter keeps (their group in
// the first column), until enough groups; then the rows of those groups.
// The cursor is the last row's order values, bound as read.
struct HandWalk {
  Hand *end, *page, *rows;
  QVariantList fixed, filter;
  QVariantList newest, oldest;  // cursors before the newest and after the oldest row
  std::function<QVariantList(const QVariantList& row)> cursorOf;
  std::function<QVariantList(const QStringList& groups)> rowParams;

  std::size_t run() const {
    QStringList groups;
    QSet<QString> seen;
    QVariantList cursor = newest;
    for (;;) {
      const auto boundary = end->rows(fixed + cursor + QVariantList{1999});
      const QVariantList lower = boundary.empty() ? oldest : cursorOf(boundary.front());
      for (const QVariantList& h : page->rows(fixed + filter + cursor + lower)) {
        const QString g = h.at(0).toString();
        if (seen.contains(g)) continue;
        seen.insert(g);
        groups << g;
        if (groups.size() == kAsked) return rows->rows(rowParams(groups)).size();
      }
      if (boundary.empty()) return groups.isEmpty() ? 0 : rows->rows(rowParams(groups)).size();
      cursor = cursorOf(boundary.front());
    }
  }
};

// ---- The cases -----------------------------------------------------------------------

struct Sample {
  bool lite = true;
  QString rareSurname, hospNum, slipStay, assessedStay, pharmacyStay, receipt;
};

QString firstText(sql::Connection& c, const QString& statement) {
  const auto r = c.first(statement);
  if (!r) qFatal("no sample for: %s", qPrintable(statement));
  return r->value(0).toString();
}

Sample samples(sql::Connection& c) {
  Sample s;
  s.lite = c.backend() == sql::Backend::SQLite;
  // A full surname a few patients carry.
  s.rareSurname = firstText(c, QStringLiteral("SELECT LastName FROM PATIENT_DATA..tbMaster WHERE LastName LIKE 'SA%' GROUP BY LastName"
                                              " HAVING COUNT(*) BETWEEN 20 AND 60 ORDER BY LastName LIMIT 1"));
  const QString middle = QStringLiteral("SELECT %1 FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = '") +
                         fake::requestNumber(fake::kRequests / 2) + QLatin1Char('\'');
  s.hospNum = firstText(c, middle.arg(QStringLiteral("HospNum")));
  s.slipStay = firstText(c, middle.arg(QStringLiteral("IdNum")));
  s.assessedStay = firstText(
      c, QStringLiteral(
             "SELECT IDNum FROM BILLING..tbCashAssessment WHERE SectionID = 'EY' AND IDNum <> '' ORDER BY AssessID LIMIT 1 OFFSET 50000"));
  s.pharmacyStay = firstText(
      c, QStringLiteral("SELECT IdNum FROM STATION..tbNurseLogBook WHERE RequestDeptID = 'EY' ORDER BY LogID DESC LIMIT 1 OFFSET 2000"));
  s.receipt = firstText(
      c, QStringLiteral("SELECT ORNumber FROM BILLING..tbCashAssessment WHERE SectionID = 'EY' AND Charged = 0 AND RecordStatus = '1'"
                        " ORDER BY AssessID DESC LIMIT 1 OFFSET 100"));
  return s;
}

struct Search {
  std::string name;
  QString procedure;
  QVariantList args;
  std::function<std::size_t()> hand;
  std::vector<Hand*> handStatements;  // for the plans
  std::vector<QVariantList> handParams;
};

class Searches {
public:
  explicit Searches(sql::Connection& c) : m_c(c), m_session(bench::handSessionBeside(c)) {}
  std::vector<Search> list;

  Hand* hand(const QString& text) {
    m_hands.push_back(std::make_unique<Hand>(*m_session, m_c, written(m_c, text)));
    return m_hands.back().get();
  }
  void single(std::string name, QString procedure, QVariantList args, const QString& text, QVariantList params) {
    Hand* h = hand(text);
    list.push_back({std::move(name), std::move(procedure), std::move(args), [h, params] { return h->rows(params).size(); }, {h}, {params}});
  }
  void walk(std::string name, QString procedure, QVariantList args, HandWalk w) {
    m_walks.push_back(std::make_unique<HandWalk>(std::move(w)));
    const HandWalk* p = m_walks.back().get();
    QVariantList pageParams = p->fixed + p->filter + p->newest + p->oldest;
    list.push_back({std::move(name),
                    std::move(procedure),
                    std::move(args),
                    [p] { return p->run(); },
                    {p->end, p->page, p->rows},
                    {p->fixed + p->newest + QVariantList{1999}, pageParams, p->rowParams({})}});
  }

private:
  sql::Connection& m_c;
  std::unique_ptr<bench::HandSession> m_session;
  std::vector<std::unique_ptr<Hand>> m_hands;
  std::vector<std::unique_ptr<HandWalk>> m_walks;
};

// Result editing's patient list.
void resultMaster(Searches& s, const Sample& k) {
  const QString proc = QStringLiteral("CLINICAL_AREA..sp_Endo_ResultMaster");
  for (const char* text : {"S", "SANTOS", "MENDOZA"})
    s.single(std::string("ResultEditing: ") + text, proc, {QString::fromLatin1(text), kAsked}, resultMasterHand(false, false),
             {QString::fromLatin1(text), after(QString::fromLatin1(text)), QString::fromLatin1(text), after(QString::fromLatin1(text))});
  s.single("ResultEditing: SANTOS, JOSE", proc, {QStringLiteral("SANTOS, JOSE"), kAsked}, resultMasterHand(false, true),
           {QStringLiteral("SANTOS"), QStringLiteral("SANTOT"), QStringLiteral("JOSE"), QStringLiteral("JOSF"), QStringLiteral("SANTOS"),
            QStringLiteral("SANTOT"), QStringLiteral("JOSE"), QStringLiteral("JOSF")});
  // By hospital number (the hand statement knows it is one).
  QVariantList four;
  for (int i = 0; i < 8; ++i) four << k.hospNum;
  s.single("ResultEditing/hospital number", proc, {k.hospNum, kAsked}, resultMasterHand(true, false), four);
}

// The request master list: slips newest first.
HandWalk slipWalk(Searches& s, bool lite, const QString& prefix) {
  const QString older = QStringLiteral(" E.RequestDate <= ? AND (E.RequestDate < ? OR E.RequestNum < ?)");
  const QString atOrNewer = QStringLiteral(" AND E.RequestDate >= ? AND (E.RequestDate > ? OR E.RequestNum >= ?)");
  HandWalk w;
  w.end = s.hand(QStringLiteral("SELECT E.RequestDate, E.RequestNum FROM CLINICAL_AREA..tbEndoMaster E WHERE") + older +
                 QStringLiteral(" ORDER BY E.RequestDate DESC, E.RequestNum DESC LIMIT 1 OFFSET ?"));
  QString page = QStringLiteral(
      "SELECT E.HospNum || '|' || COALESCE(E.IdNum, '') || '|' || COALESCE(E.RefNum, '') FROM CLINICAL_AREA..tbEndoMaster E");
  if (prefix.isEmpty()) {
    page += QStringLiteral(" WHERE");
  } else {
    // The patient's last name kept beside each request, on the index walked.
    page += QStringLiteral(" WHERE SUBSTR(%U(E.PatientLastName), 1, ?) = ? AND");
    w.filter = {int(prefix.size()), prefix};
  }
  w.page = s.hand(page + QStringLiteral(" COALESCE(E.RequestStatus, '') <> 'R' AND") + older + atOrNewer +
                  QStringLiteral(" ORDER BY E.RequestDate DESC, E.RequestNum DESC"));
  const Keyed rows = keyed(lite, QStringLiteral("CLINICAL_AREA..tbEndoMaster"), QStringLiteral("E"), QStringLiteral("HospNum"),
                           QStringLiteral("VARCHAR(20)"), QStringLiteral("COALESCE(E.RequestStatus, '') <> 'R'"));
  w.rows =
      s.hand(QStringLiteral(
                 "SELECT E.HospNum AS HospNum, E.IdNum AS IdNum, COALESCE(M.LastName, W.LastName) AS LastName,"
                 " COALESCE(M.FirstName, W.FirstName) AS FirstName, COALESCE(M.MiddleName, W.MiddleName) AS MiddleName, E.RefNum AS RefNum,"
                 " MAX(E.RequestDate) AS RequestDate, COUNT(*) AS Items, SUM(E.Amount) AS Amount FROM ") +
             rows.from +
             QStringLiteral(
                 " %OLJ(PATIENT_DATA..tbMaster|M|M.HospNum = E.HospNum) %OLJ(PATIENT_DATA..tbCashPatient|W|W.HospNum = E.HospNum) WHERE ") +
             rows.where + kSlipGroups);
  const QVariant future = QStringLiteral("9999-12-31 00:00:00"), past = QStringLiteral("1900-01-01 00:00:00");
  w.newest = {future, future, QString()};
  w.oldest = {past, past, QString()};
  w.cursorOf = [](const QVariantList& b) { return QVariantList{b[0], b[0], b[1]}; };
  w.rowParams = [lite](const QStringList& groups) {
    QStringList patients;
    for (const QString& g : groups)
      if (!patients.contains(g.section(QLatin1Char('|'), 0, 0))) patients << g.section(QLatin1Char('|'), 0, 0);
    return keyedParams(lite, patients, {});
  };
  return w;
}

void requestMaster(Searches& s, const Sample& k) {
  const QString proc = QStringLiteral("CLINICAL_AREA..sp_Endo_RequestMaster");
  s.walk("RequestMaster/newest", proc, {QString(), kAsked}, slipWalk(s, k.lite, QString()));
  for (const QString& text : {QStringLiteral("S"), QStringLiteral("SANTOS")})
    s.single("RequestMaster: " + text.toStdString(), proc, {text, kAsked}, slipsOfMany(k.lite), {text, after(text)});
  for (const QString& text : {QStringLiteral("MENDOZA"), k.rareSurname})
    s.single("RequestMaster: " + text.toStdString(), proc, {text, kAsked}, kSlipsOfFew, {text, after(text)});
  s.single("RequestMaster/admission number", proc, {k.slipStay, kAsked},
           kSlips + QStringLiteral("E.IdNum = ?") + kSlipGroups + QStringLiteral(" LIMIT 501"), {k.slipStay});
}

// The assessment status: the newest assessments, every line of each.
HandWalk assessmentWalk(Searches& s, bool lite, const QString& prefix) {
  HandWalk w;
  w.end =
      s.hand(QStringLiteral("SELECT A.AssessID FROM BILLING..tbCashAssessment A WHERE A.SectionID = ? AND A.AssessID < ?"
                            " ORDER BY A.AssessID DESC LIMIT 1 OFFSET ?"));
  QString page = QStringLiteral("SELECT A.RefNum FROM BILLING..tbCashAssessment A WHERE A.SectionID = ?");
  if (!prefix.isEmpty()) {
    page += QStringLiteral(" AND SUBSTR(%U(A.PatientName), 1, ?) = ?");
    w.filter = {int(prefix.size()), prefix};
  }
  w.page = s.hand(page + QStringLiteral(" AND A.AssessID < ? AND A.AssessID >= ? ORDER BY A.AssessID DESC"));
  const Keyed rows = keyed(lite, QStringLiteral("BILLING..tbCashAssessment"), QStringLiteral("A"), QStringLiteral("RefNum"),
                           QStringLiteral("VARCHAR(20)"), QStringLiteral("A.SectionID = 'EY'"));
  w.rows = s.hand(kStatusColumnsOf.arg(rows.from) + QStringLiteral(" WHERE ") + rows.where + QStringLiteral(" ORDER BY A.AssessID"));
  w.fixed = {QStringLiteral("EY")};
  w.newest = {std::numeric_limits<int>::max()};
  w.oldest = {0};
  w.cursorOf = [](const QVariantList& b) { return QVariantList{b[0]}; };
  w.rowParams = [lite](const QStringList& groups) { return keyedParams(lite, groups, {}); };
  return w;
}

void assessmentStatus(Searches& s, const Sample& k) {
  const QString proc = QStringLiteral("CLINICAL_AREA..sp_Endo_AssessmentStatus");
  const QString ey = QStringLiteral("EY");
  s.walk("AssessmentStatus/newest", proc, {ey, QString(), kAsked}, assessmentWalk(s, k.lite, QString()));
  // A common name in one statement: the section's lines newest first with
  // the name as a filter, as many as the list's assessments take, grouped by
  // assessment, the newest ones' lines by number.
  const QString many = kStatusColumnsOf.arg(QStringLiteral(
                           "(SELECT G.RefNum, G.Newest FROM (SELECT W.RefNum, MAX(W.AssessID) AS Newest FROM (SELECT A.RefNum, A.AssessID"
                           " FROM BILLING..tbCashAssessment A WHERE A.SectionID = 'EY' AND %U(A.PatientName) >= ? AND %U(A.PatientName) < ?"
                           " ORDER BY A.AssessID DESC LIMIT 2004) W GROUP BY W.RefNum) G ORDER BY G.Newest DESC LIMIT 501) N"
                           " %OJ(BILLING..tbCashAssessment|A|A.SectionID = 'EY' AND A.RefNum = N.RefNum)")) +
                       QStringLiteral(" ORDER BY N.Newest DESC, A.AssessID");
  for (const QString& text : {QStringLiteral("S"), QStringLiteral("SANTOS")})
    s.single("AssessmentStatus: " + text.toStdString(), proc, {ey, text, kAsked}, many, {text, after(text)});
  const QString few =
      kStatusColumnsOf.arg(QStringLiteral(
          "(SELECT RefNum, MAX(AssessID) AS Newest FROM BILLING..tbCashAssessment WHERE %U(PatientName) >= ? AND %U(PatientName) < ?"
          " AND SectionID = 'EY' GROUP BY RefNum ORDER BY Newest DESC LIMIT 501) N"
          " %OJ(BILLING..tbCashAssessment|A|A.SectionID = 'EY' AND A.RefNum = N.RefNum)")) +
      QStringLiteral(" ORDER BY N.Newest DESC, A.AssessID");
  for (const QString& text : {QStringLiteral("MENDOZA"), QStringLiteral("SANTOS, JOSE"), k.rareSurname})
    s.single("AssessmentStatus: " + text.toStdString(), proc, {ey, text, kAsked}, few, {text, after(text)});
  s.single("AssessmentStatus/admission number", proc, {ey, k.assessedStay, kAsked},
           kStatusColumns + QStringLiteral(" WHERE A.IDNum = ? AND A.SectionID = 'EY' ORDER BY A.AssessID"), {k.assessedStay});
}

// The pharmacy status: lines newest first.
HandWalk pharmacyWalk(Searches& s, bool lite, const QString& prefix) {
  HandWalk w;
  w.end =
      s.hand(QStringLiteral("SELECT L.LogID FROM STATION..tbNurseLogBook L WHERE L.RequestDeptID = ? AND L.RevenueID = 'PH' AND L.LogID < ?"
                            " ORDER BY L.LogID DESC LIMIT 1 OFFSET ?"));
  w.page =
      s.hand(QStringLiteral("SELECT L.LogID FROM STATION..tbNurseLogBook L"
                            " WHERE L.RequestDeptID = ? AND L.RevenueID = 'PH' AND SUBSTR(%U(L.PatientLastName), 1, ?) = ?"
                            " AND L.LogID < ? AND L.LogID >= ? ORDER BY L.LogID DESC"));
  const Keyed rows = keyed(lite, QStringLiteral("STATION..tbNurseLogBook"), QStringLiteral("L"), QStringLiteral("LogID"),
                           QStringLiteral("INTEGER"), QStringLiteral("L.RequestDeptID = 'EY' AND L.RevenueID = 'PH'"));
  w.rows =
      s.hand(QString(kPHColumns)
                 .replace(QStringLiteral("FROM STATION..tbNurseLogBook L"), QStringLiteral("FROM ") + rows.from)
                 .replace(QStringLiteral("WHERE L.RequestDeptID = 'EY' AND L.RevenueID = 'PH'"), QStringLiteral("WHERE ") + rows.where) +
             QStringLiteral(" ORDER BY L.LogID DESC"));
  w.fixed = {QStringLiteral("EY")};
  w.filter = {int(prefix.size()), prefix};
  w.newest = {std::numeric_limits<int>::max()};
  w.oldest = {0};
  w.cursorOf = [](const QVariantList& b) { return QVariantList{b[0]}; };
  w.rowParams = [lite](const QStringList& groups) { return keyedParams(lite, groups, {}); };
  return w;
}

void pharmacyStatus(Searches& s, const Sample& k) {
  const QString proc = QStringLiteral("CLINICAL_AREA..spEndo_PHStatus");
  const QString ey = QStringLiteral("EY");
  s.single("PharmacyStatus/newest", proc, {QString(), ey, kAsked}, kPHColumns + QStringLiteral(" ORDER BY L.LogID DESC LIMIT 501"), {});
  s.walk("PharmacyStatus: S", proc, {QStringLiteral("S"), ey, kAsked}, pharmacyWalk(s, k.lite, QStringLiteral("S")));
  s.walk("PharmacyStatus: SANTOS", proc, {QStringLiteral("SANTOS"), ey, kAsked}, pharmacyWalk(s, k.lite, QStringLiteral("SANTOS")));
  for (const QString& text : {QStringLiteral("MENDOZA"), k.rareSurname})
    s.single("PharmacyStatus: " + text.toStdString(), proc, {text, ey, kAsked},
             kPHColumns + QStringLiteral(" AND %U(L.PatientLastName) >= ? AND %U(L.PatientLastName) < ? ORDER BY L.LogID DESC LIMIT 501"),
             {text, after(text)});
  s.single("PharmacyStatus/admission number", proc, {k.pharmacyStay, ey, kAsked},
           kPHColumns + QStringLiteral(" AND L.IdNum = ? ORDER BY L.LogID DESC LIMIT 501"), {k.pharmacyStay});
}

// The cash payments not yet charged.
void cashLink(Searches& s, const Sample& k) {
  const QString proc = QStringLiteral("CLINICAL_AREA..sp_Endo_CashLink");
  const QString ey = QStringLiteral("EY");
  const QString head = QStringLiteral(
      "SELECT '' AS dumm, A.ORNumber AS OrNumber, A.PatientName, COALESCE(X.OtherRevenue, I.ItemName, A.Code) AS Exam, A.PaidDate AS "
      "TransDate,"
      " A.Amount, A.UserID, A.RequestDoctorID AS DoctorID, A.RequestDoctor FROM BILLING..tbCashAssessment A"
      " LEFT JOIN BUILD_FILE..tbCoOtherRevenue X ON X.OtherSectionID = A.RevenueId AND X.OtherRevenueID = A.Code"
      " LEFT JOIN INVENTORY..tbInvMaster I ON I.ItemID = A.Code WHERE A.SectionID = 'EY' AND A.Charged = 0 AND A.RecordStatus = '1'");
  const QString tail = QStringLiteral(" ORDER BY A.PaidDate DESC, A.AssessID DESC LIMIT 500");
  s.single("CashLink/all", proc, {ey, QString()}, head + tail, {});
  for (const char* text : {"S", "SANTOS"})
    s.single(std::string("CashLink: ") + text, proc, {ey, QString::fromLatin1(text)},
             head + QStringLiteral(" AND (UPPER(A.ORNumber) = ? OR SUBSTR(%U(A.PatientName), 1, ?) = ?)") + tail,
             {QString::fromLatin1(text), int(qstrlen(text)), QString::fromLatin1(text)});
  s.single("CashLink/receipt number", proc, {ey, k.receipt}, head + QStringLiteral(" AND UPPER(A.ORNumber) = ?") + tail, {k.receipt});
}

// ---- Plans ---------------------------------------------------------------------------

// A value written into a statement for its plan (the bench's own values; the
// server cannot prepare an EXPLAIN).
QString literal(const QVariant& v) {
  if (v.isNull()) return QStringLiteral("NULL");
  if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) return v.toString();
  QString t = v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : v.toString();
  return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The plan of a statement in one line: what it reads, and through which index.
QString plan(sql::Connection& c, const QString& text, const QVariantList& params) {
  const bool lite = c.backend() == sql::Backend::SQLite;
  QString statement = text;
  QVariantList values = params;
  if (!lite) {
    qsizetype at = 0;
    for (const QVariant& v : params) {
      at = statement.indexOf(QLatin1Char('?'), at);
      if (at < 0) break;
      const QString l = literal(v);
      statement.replace(at, 1, l);
      at += l.size();
    }
    values.clear();
  }
  sql::Rows explained;
  try {
    explained = c.query((lite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + statement, values);
  } catch (const sql::SqlError& e) {
    return e.message();
  }
  QStringList steps;
  for (const sql::Record& r : explained) {
    const QString step = r.value(r.count() - 1).toString().trimmed();
    if (lite || step.contains(QLatin1String("Scan")) || step.contains(QLatin1String("Sort")) || step.contains(QLatin1String("Limit")) ||
        step.contains(QLatin1String("Join")) || step.contains(QLatin1String("Loop")) || step.contains(QLatin1String("Append")) ||
        step.startsWith(QLatin1String("JIT")))
      steps << step.section(QLatin1String("  (cost"), 0, 0).remove(QLatin1String("->")).simplified();
  }
  return steps.join(QStringLiteral(" | "));
}

void printPlans(sql::Connection& c, const std::vector<Search>& all) {
  QSet<QString> texts;
  for (const Search& s : all) {
    std::printf("\n%s\n", s.name.c_str());
    // Each statement with the time from its start to the next one's (or to
    // the procedure's end): where a slow search spends its time.
    struct Run {
      QString text;
      QVariantList params;
      qint64 startedNs;
    };
    std::vector<Run> ours;
    QElapsedTimer clock;
    c.call(s.procedure, s.args);  // prepared, as in the rounds
    clock.start();
    c.setStatementObserver([&](const QString& text, const sql::Params& p) { ours.push_back({text, p, clock.nsecsElapsed()}); });
    c.call(s.procedure, s.args);
    const qint64 endedNs = clock.nsecsElapsed();
    c.setStatementObserver({});
    for (std::size_t i = 0; i < ours.size(); ++i) {
      texts.insert(ours[i].text);
      const qint64 tookNs = (i + 1 < ours.size() ? ours[i + 1].startedNs : endedNs) - ours[i].startedNs;
      std::printf("  ours %.2f ms: %s\n", double(tookNs) / 1e6, qPrintable(plan(c, c.dialect().rewrite(ours[i].text), ours[i].params)));
    }
    for (std::size_t i = 0; i < s.handStatements.size(); ++i)
      std::printf("  hand: %s\n", qPrintable(plan(c, s.handStatements[i]->text(), s.handParams.at(i))));
  }
  // A connection keeps its prepared statements up to a number; a round that
  // runs more than it keeps prepares every one again.
  std::printf("\nour statements: %lld different texts in one round\n", qlonglong(texts.size()));
  std::fflush(stdout);
}

// The demo hospital's users, settings, build file and few patients beside the
// filled one, once: the filled rows whose keys the demo's take (the cash
// company, three walk-ins) give way.
void addDemoHospital(sql::Connection& c) {
  if (c.first(QStringLiteral("SELECT UserID FROM PASSWORD..tbUsers LIMIT 1"))) return;
  sql::Transaction tx(c);
  c.execute(QStringLiteral("DELETE FROM BUILD_FILE..tbCoCompany WHERE AccountNum = 'CASH'"));
  c.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbCashPatient WHERE HospNum IN ('T121', 'T122', 'T123')"));
  tx.commit();
  server::loadDemoData(c);
  std::printf("The demo hospital's users and settings are in %s.\n", qPrintable(c.info().folder));
}

// The list screens filled by a search and painted, the window shown
// offscreen at its size. What the clerk waits for from Enter to the list.
class ListScreens {
public:
  explicit ListScreens(sql::Connection& c)
      : m_results(app(c), [](QWidget*, const QString&, const QString&, const QString&, const sql::Rows&) {}),
        m_requests(m_app, [](QWidget*, const QString&, const QString&, const QString&, const sql::Rows&) {}) {
    for (QDialog* d : {static_cast<QDialog*>(&m_results), static_cast<QDialog*>(&m_requests)}) {
      d->setModal(false);
      d->show();
    }
    m_results.Form_Load();
    m_requests.Form_Load();
    QCoreApplication::processEvents();
  }
  std::size_t resultMaster(const QString& text) {
    return filled(m_results, text, [this] { m_results.txtSearch_Enter(); });
  }
  std::size_t requestMaster(const QString& text) {
    return filled(m_requests, text, [this] { m_requests.txtSearch_Enter(); });
  }

private:
  core::AppState& app(sql::Connection& c) {
    m_app.conEndo = &c;
    m_app.ui = &m_messages;
    m_app.DeptRevenueID = QStringLiteral("EY");
    return m_app;
  }
  // The search box and the list by the names every list screen gives them.
  static std::size_t filled(QWidget& screen, const QString& text, const std::function<void()>& enter) {
    auto* search = screen.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    auto* grid = screen.findChild<QTableView*>(QStringLiteral("grdTable"));
    if (!search || !grid) qFatal("%s has no search box or list", qPrintable(screen.objectName()));
    search->setText(text);
    enter();
    bench::paintedOnce(screen);
    return std::size_t(grid->model()->rowCount());
  }

  core::AppState m_app;
  vb::ScriptedMessages m_messages;
  results::forms::frmResultMaster m_results;
  billing::forms::frmRequestMaster m_requests;
};

void benchmarkOn(bool pg) {
  sql::Connection& c = bench::database(pg, &fake::fillSearchHospital);
  if (!pg && !qEnvironmentVariableIsEmpty("ENDO_BENCH_DEMO")) {
    addDemoHospital(c);
    return;
  }
  const std::string backend = pg ? "PostgreSQL" : "SQLite";
  const Sample k = samples(c);
  {
    Searches s(c);
    resultMaster(s, k);
    requestMaster(s, k);
    assessmentStatus(s, k);
    pharmacyStatus(s, k);
    cashLink(s, k);
    const QString only = qEnvironmentVariable("ENDO_BENCH_ONLY");
    std::vector<bench::Case> cases;
    std::vector<Search> chosen;
    for (const Search& x : s.list) {
      if (!only.isEmpty() && !QString::fromStdString(x.name).contains(only)) continue;
      chosen.push_back(x);
      cases.push_back({x.name, [&c, proc = x.procedure, args = x.args] { return c.call(proc, args).size(); }, x.hand, 20});
    }
    // On the server, each search on the tables just loaded, then vacuumed.
    const auto tables = {"clinical_area.tbEndoMaster", "billing.tbCashAssessment", "station.tbNurseLogBook", "patient_data.tbMaster",
                         "patient_data.tbCashPatient"};
    for (const bool vacuumed : pg ? std::vector<bool>{false, true} : std::vector<bool>{true}) {
      std::string state;
      if (pg) {
        const QString visible = bench::tablesIn(c, tables, vacuumed);
        state = vacuumed ? ", tables vacuumed" : ", tables just loaded";
        std::printf("\n%s%s: %s\n", backend.c_str(), state.c_str(), qPrintable(visible));
      }
      bench::runSideBySide(backend + state + ": list searches at 200,000 patients", cases, bench::roundsFromEnvironment(15));
      std::printf("\n%s%s: plans, each statement our procedure runs and each written by hand\n", backend.c_str(), state.c_str());
      printPlans(c, chosen);
    }

    // The screens, each beside the statements by hand of its search.
    ListScreens screens(c);
    const auto handOf = [&](const std::string& name) {
      for (const Search& x : s.list)
        if (x.name == name) return x.hand;
      qFatal("no search %s", name.c_str());
    };
    std::vector<bench::Case> shown{
        {"Screen/ResultEditing: S", [&] { return screens.resultMaster(QStringLiteral("S")); }, handOf("ResultEditing: S")},
        {"Screen/RequestMaster: S", [&] { return screens.requestMaster(QStringLiteral("S")); }, handOf("RequestMaster: S")},
    };
    bench::runSideBySide(backend + ": list screens filled with 500 rows and painted (within 1.5x)", shown,
                         bench::roundsFromEnvironment(15));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The client's own time setting (see src/app/main.cpp).
  bench::zoneFromSystem();
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmarkOn(false);
  if (!qEnvironmentVariableIsEmpty("ENDO_BENCH_PG")) benchmarkOn(true);
  bench::closeDatabases();
  return 0;
}
