// The searches the look-up screens run, at a hospital of 200,000 patients
// with 300,000 admissions, 300,000 out-patient visits, 20,000 walk-ins and
// 400,000 processed nurse log-book lines: each through our procedure on our
// connection, beside the same statement written by hand, prepared once
// (handsession.h) on the same session on SQLite, on a session of its own on
// the server. Then the plan of each statement.
//
// Run: build/bench/bench_lookup. ENDO_BENCH_PG=postgresql://user@host:port/db
// adds a PostgreSQL run; ENDO_BENCH_SQLITE=folder keeps (and reuses) the
// filled SQLite files; ENDO_BENCH_ROUNDS sets the rounds (default 15).
#include "benchenvironment.h"
#include "benchrun.h"
#include "benchserver.h"
#include "fakehospital.h"
#include "handsession.h"
#include "statementplan.h"

#include "lookup/procedurecall.h"
#include "server/database.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

// A statement written by hand: prepared once, values bound, every value of
// every row read, the age worked out where the list shows one.
class HandQuery {
public:
  HandQuery(bench::HandSession& s, const sql::Connection& c, const QString& text) : m_q(s, c.dialect(), text) {}
  // Runs the prepared statement with one set of values and returns the number of rows read. The
  // values must come in the order of the statement's question marks. An empty list suits a
  // statement with none, such as the open visits without a name.
  std::size_t run(const QVariantList& params) {
    m_q.exec(params);
    const int n = m_q.columns();
    // The column is looked up once per run, not per row. The stays and browser statements select
    // no birth date, so the age step is skipped for them by the test for a negative index.
    const int birth = m_q.indexOf(QStringLiteral("birthdate"));
    const QDate today = QDate::currentDate();
    std::size_t rows = 0;
    while (m_q.next()) {
      QVariantList values;
      values.reserve(n);
      for (int i = 0; i < n; ++i) values << m_q.value(i);
      if (birth >= 0) {
        // The first 19 characters hold the date and time to the second, as in 1980-05-17T00:00:00,
        // so any fraction after them is dropped before parsing. A null birth date gives empty
        // text, hence an invalid date, and the age is set to 0.
        const QDate b = QDateTime::fromString(values.at(birth).toString().left(19), Qt::ISODate).date();
        m_ages = b.isValid() ? today.year() - b.year() : 0;
      }
      ++rows;
    }
    // The statement is kept for the next round, so each run ends its own read here before the next
    // one executes it again.
    m_q.finish();
    return rows;
  }

private:
  bench::HandQuery m_q;
  // Nothing reads this value. Being volatile, its writes must be carried out, so the compiler
  // can't drop the age computation from the timed work.
  volatile int m_ages = 0;
};

// One search asked two ways: the procedure call and the hand statement must look for the same
// rows, or the two times can't be compared. A new search needs both sides changed together.
struct Search {
  const char* name;
  lookup::ProcedureCall call;
  // The statement by hand: %U(x) is x in upper case as the name indexes hold it.
  QString hand;
  // One value for each question mark of the statement, in order. A name range takes two, its start
  // and its end, so a search by last and first name takes four.
  QVariantList handParams;
};

// The text stops after WHERE, so each search must append a condition. The company is a left join,
// which keeps a visit whose account number has no company.
const QString kOpd = QStringLiteral(
    "SELECT O.IdNum AS IDNum, M.LastName, M.FirstName, M.MiddleName, O.AdmDate, O.HospNum, O.AccountNum, K.Company, O.DcrDate,"
    " O.BillingDate, M.CivilStatus, M.Sex, M.BirthDate, M.HouseStreet, M.Barangay, M.Town, M.Province"
    " FROM PATIENT_DATA..tbOutPatient O %J LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = O.AccountNum WHERE ");
// %J: the master file joined, in order from the open visits when only they are listed.
const QString kOpdOpen = QString(kOpd).replace(QStringLiteral("%J"), QStringLiteral("%ORDERED"));
// With closed visits listed too, the name range is on the master file's own columns, so a plain
// join is used and the database chooses which table to read first.
const QString kOpdAll =
    QString(kOpd).replace(QStringLiteral("%J"), QStringLiteral("JOIN PATIENT_DATA..tbMaster M ON M.HospNum = O.HospNum"));
const QString kMaster = QStringLiteral(
    "SELECT M.HospNum, M.LastName, M.FirstName, M.MiddleName, M.CivilStatus, M.Sex, M.BirthDate, M.HouseStreet, M.Barangay, M.Town,"
    " M.Province, M.ZipCode FROM PATIENT_DATA..tbMaster M WHERE ");
// The town and province come from the address table by zip code. The left join keeps a walk-in
// whose zip code is empty or has no address there.
const QString kWalkIn = QStringLiteral(
    "SELECT C.HospNum, C.LastName, C.FirstName, C.MiddleName, C.Civilstatusid, C.Sex, C.BirthDate, C.Age, C.HouseStreet, C.Barangay,"
    " A.Town, A.Province, C.ZipCode FROM PATIENT_DATA..tbCashPatient C LEFT JOIN BUILD_FILE..tbCoAddress A ON A.ZipCode = C.ZipCode "
    "WHERE ");
// Joining text with a null gives null in SQL, so each name part falls back to empty text;
// otherwise a patient without a middle name would lose the whole name. A null CashBasis fails the
// test for 1 and shows as Okey.
const QString kStays = QStringLiteral(
    "SELECT P.HospNum, P.IdNum, COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '')"
    " AS PatientName, P.BillingDate, P.DcrDate, CASE WHEN P.CashBasis = 1 THEN 'Not Okey' ELSE 'Okey' END AS CreditStatus, K.Company"
    " FROM PATIENT_DATA..tbPatient P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum"
    " LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = P.AccountNum WHERE ");
// This one ends in AND, since the billing date test is already in place. A search must add a
// condition here and can't go straight to ORDER BY.
const QString kBilled = QStringLiteral(
    "SELECT P.HospNum, P.IdNum, M.LastName, M.FirstName, M.MiddleName, P.RoomID, P.AdmDate, P.DcrDate, M.Sex, M.CivilStatus,"
    " P.AccountNum, M.BirthDate, COALESCE(P.Age, 0) AS Age, M.HouseStreet, M.Barangay, M.Town, M.Province, K.Company, P.BillingDate"
    " FROM PATIENT_DATA..tbPatient P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum"
    " LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = P.AccountNum WHERE P.BillingDate IS NOT NULL AND ");
// The %1 is filled with the table name, tbOutPatient or tbPatient, when a search is built. Both
// are read under the alias P with the same columns.
const QString kBrowser = QStringLiteral(
    "SELECT P.HospNum, P.IdNum, COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '')"
    " AS PatientName, P.AdmDate, P.DcrDate, P.BillingDate FROM PATIENT_DATA..%1 P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum "
    "WHERE ");
// Names starting with a prefix are asked for as a half-open range, which an index in name order
// can serve: for SAN, from SAN up to but not including SAO.
const QString kPrefix = QStringLiteral("%U(M.LastName) >= ? AND %U(M.LastName) < ?");
const QString kByName = QStringLiteral(" ORDER BY %U(M.LastName), %U(M.FirstName) LIMIT 500");
// The open visits keep their patients' names in name order beside them.
const QString kOpenPrefix = QStringLiteral("%U(O.PatientLastName) >= ? AND %U(O.PatientLastName) < ?");
const QString kOpenByName = QStringLiteral(" ORDER BY %U(O.PatientLastName), %U(O.PatientFirstName) LIMIT 500");

// Gives the end of a prefix's range by raising its last character by one code: DELA CRUZ becomes
// DELA CRU[ because [ follows Z, and PEÑ becomes PEÒ. The prefix must not be empty, as it has to
// have a last character.
QString after(const QString& prefix) {
  QString end = prefix;
  end.back() = QChar(end.back().unicode() + 1);
  return end;
}

// Builds the list in the order it is timed and printed. Hand values are written in upper case
// because they are compared with upper-case names and nothing converts them, while the procedure
// may be given peñ as typed.
std::vector<Search> searches() {
  using L = QStringList;
  // The visit number is taken near the end of the 300,000 because its statement also asks for a
  // visit not yet discharged, and the latest visits are the open ones.
  const QString opd = fake::visitNumber(299000), stay = fake::admissionNumber(200000), hosp = fake::hospitalNumber(123456);
  const QString walkIn = fake::walkInNumber(1234);
  return {
      // Charge Entry: the registered out-patients, "Current Registration Only" ticked.
      {"ChargeEntry/open: current, empty", {"spGlobal_RegisteredOPD", L{"0", "0", ""}}, kOpdOpen + "O.DcrDate IS NULL" + kOpenByName, {}},
      {"ChargeEntry/current, 'S'",
       {"spGlobal_RegisteredOPD", L{"0", "0", "S"}},
       kOpdOpen + kOpenPrefix + " AND O.DcrDate IS NULL" + kOpenByName,
       {"S", "T"}},
      {"ChargeEntry/current, 'SA'",
       {"spGlobal_RegisteredOPD", L{"0", "0", "SA"}},
       kOpdOpen + kOpenPrefix + " AND O.DcrDate IS NULL" + kOpenByName,
       {"SA", "SB"}},
      {"ChargeEntry/current, 'DEL'",
       {"spGlobal_RegisteredOPD", L{"0", "0", "DEL"}},
       kOpdOpen + kOpenPrefix + " AND O.DcrDate IS NULL" + kOpenByName,
       {"DEL", "DEM"}},
      {"ChargeEntry/current, 'DELA CRUZ'",
       {"spGlobal_RegisteredOPD", L{"0", "0", "DELA CRUZ"}},
       kOpdOpen + kOpenPrefix + " AND O.DcrDate IS NULL" + kOpenByName,
       {"DELA CRUZ", after("DELA CRUZ")}},
      {"ChargeEntry/all, 'SAN'", {"spGlobal_RegisteredOPD", L{"1", "0", "SAN"}}, kOpdAll + kPrefix + kByName, {"SAN", "SAO"}},
      {"ChargeEntry/all, 'PEÑ'", {"spGlobal_RegisteredOPD", L{"1", "0", "peñ"}}, kOpdAll + kPrefix + kByName, {"PEÑ", after("PEÑ")}},
      {"ChargeEntry/visit number", {"spGlobal_RegisteredOPD", L{"0", "1", opd}}, kOpdOpen + "O.IdNum = ? AND O.DcrDate IS NULL", {opd}},
      // Regular patients of the master file.
      {"Regular/'R'", {"spGlobal_RegularPatients", L{"1", "0", "R"}}, kMaster + kPrefix + kByName, {"R", "S"}},
      {"Regular/'REY'", {"spGlobal_RegularPatients", L{"1", "0", "REY"}}, kMaster + kPrefix + kByName, {"REY", "REZ"}},
      {"Regular/'REYES'", {"spGlobal_RegularPatients", L{"1", "0", "REYES"}}, kMaster + kPrefix + kByName, {"REYES", "REYET"}},
      {"Regular/hospital number", {"spGlobal_RegularPatients", L{"", "1", hosp}}, kMaster + "M.HospNum = ?", {hosp}},
      // Walk-ins.
      {"WalkIn/empty", {"spGlobal_CashPatient", L{"0", ""}}, kWalkIn + "1 = 1 ORDER BY %U(C.LastName) LIMIT 500", {}},
      {"WalkIn/'S'",
       {"spGlobal_CashPatient", L{"0", "S"}},
       kWalkIn + "%U(C.LastName) >= ? AND %U(C.LastName) < ? ORDER BY %U(C.LastName) LIMIT 500",
       {"S", "T"}},
      {"WalkIn/'SAN'",
       {"spGlobal_CashPatient", L{"0", "SAN"}},
       kWalkIn + "%U(C.LastName) >= ? AND %U(C.LastName) < ? ORDER BY %U(C.LastName) LIMIT 500",
       {"SAN", "SAO"}},
      {"WalkIn/number", {"spGlobal_CashPatient", L{"1", walkIn}}, kWalkIn + "C.HospNum = ?", {walkIn}},
      // In-patient request entry: the admissions.
      {"InPatient/empty", {"sp_Endo_getpatientbylastname", L{"I", ""}}, kStays + "1 = 1" + kByName, {}},
      {"InPatient/'T'", {"sp_Endo_getpatientbylastname", L{"I", "T"}}, kStays + kPrefix + kByName, {"T", "U"}},
      {"InPatient/'TOR'", {"sp_Endo_getpatientbylastname", L{"I", "TOR"}}, kStays + kPrefix + kByName, {"TOR", "TOS"}},
      {"InPatient/'TORRES,MA'",
       {"sp_Endo_getpatientbyfirstname", L{"I", "TORRES", "MA"}},
       kStays + kPrefix + " AND %U(M.FirstName) >= ? AND %U(M.FirstName) < ?" + kByName,
       {"TORRES", "TORRET", "MA", "MB"}},
      {"InPatient/admission number", {"sp_Endo_getpatientbyidnum", L{"I", stay}}, kStays + "P.IdNum = ? LIMIT 500", {stay}},
      {"InPatient/hospital number",
       {"sp_Endo_getpatientbyhospnum", L{"I", hosp}},
       kStays + "P.HospNum = ? ORDER BY P.AdmDate DESC LIMIT 500",
       {hosp}},
      // Billed patients and the patient browser.
      {"Billed/'GAR'", {"Radiology..spGlobal_BilledPatients", L{"GAR"}}, kBilled + kPrefix + kByName, {"GAR", "GAS"}},
      {"Browser/out-patients, latest",
       {"Clinical_Area..spEndo_GetPatient", L{"O", "", "", ""}},
       kBrowser.arg("tbOutPatient") + "1 = 1 ORDER BY P.AdmDate DESC LIMIT 500",
       {}},
      {"Browser/in-patients, 'MEN'",
       {"Clinical_Area..spEndo_GetPatient", L{"I", "MEN", "", ""}},
       kBrowser.arg("tbPatient") + kPrefix + kByName,
       {"MEN", "MEO"}},
  };
}

// Turns a search's text into one for this backend: first the ordered join, then each %U(x) into
// the dialect's upper-case expression. The pattern stops at the first closing bracket, so x must
// be a plain column name without brackets of its own.
QString handText(sql::Connection& c, QString text) {
  static const QRegularExpression upper(QStringLiteral("%U\\(([^)]*)\\)"));
  // The C collation compares by character code, which the prefix ranges rely on: a language's own
  // sort order could place names differently around an end such as DELA CRU[. It follows the
  // upper-case expression in both conditions and ORDER BY.
  const QString binary = c.backend() == sql::Backend::PostgreSQL ? QStringLiteral(" COLLATE \"C\"") : QString();
  text.replace(QStringLiteral("%ORDERED"), c.dialect().orderedJoin(QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("M"),
                                                                   QStringLiteral("M.HospNum = O.HospNum")));
  QString out;
  qsizetype last = 0;
  // Copies the text between matches unchanged and puts the new expression in place of each match;
  // last marks where the copied part ends in the original text, so replacements never shift the
  // positions.
  for (auto it = upper.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    out += text.mid(last, m.capturedStart() - last) + c.dialect().upper(m.captured(1)) + binary;
    last = m.capturedEnd();
  }
  // Adds what follows the last match. A text with no %U, such as a search by number, comes back
  // whole from here.
  return out + text.mid(last);
}

// The order of the members matters: they are destroyed in reverse, so the connection closes its
// files before the temporary folder is removed.
struct Run {
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<sql::Connection> conn;
};

// Opens and fills one backend, times every search on both sides, then prints the plans. Everything
// it opens is released on return, so two backends are never open together.
void benchmarkOn(bool pg) {
  Run run;
  if (pg) {
    run.conn = server::openHospital(bench::ownServer(), {.demoDataWhenNew = false});
  } else {
    // Without a folder from the environment a temporary one is made, and the filled files go with
    // it at the end.
    QString folder = qEnvironmentVariable("ENDO_BENCH_SQLITE");
    if (folder.isEmpty()) {
      run.dir = std::make_unique<QTemporaryDir>();
      folder = run.dir->path();
    }
    run.conn = server::openHospital(sql::ConnectionInfo::parse(folder), {.demoDataWhenNew = false});
  }
  sql::Connection& c = *run.conn;
  fake::fillHospital(c);
  const std::string backend = pg ? "PostgreSQL" : "SQLite";
  {
    // Declared before the hand queries that use it, so it outlives them, and in an inner block, so
    // it is gone before the connection closes.
    const std::unique_ptr<bench::HandSession> session = bench::handSessionBeside(c);
    const std::vector<Search> all = searches();
    // Each query is held by pointer because the cases keep its address: growing the vector moves
    // the pointers, not the queries.
    std::vector<std::unique_ptr<HandQuery>> hand;
    std::vector<bench::Case> cases;
    for (const Search& s : all) {
      const QString text = handText(c, s.hand);
      hand.push_back(std::make_unique<HandQuery>(*session, c, text));
      HandQuery* h = hand.back().get();
      cases.push_back({s.name, [&c, call = s.call] { return call.run(c).size(); }, [h, p = s.handParams] { return h->run(p); }, 20});
    }
    // The main window asks every second for the ward requests awaiting the department.
    cases.push_back(
        {"Poll/pending ward requests", [&c] { return c.call(QStringLiteral("Clinical_area..sp_EndoCheckPending")).size(); }, {}, 2});
    bench::runSideBySide(backend + ": look-ups at 200,000 patients", cases, bench::roundsFromEnvironment(15));
    std::printf("\n%s: plans of the statements written by hand\n", backend.c_str());
    // The poll has no hand statement and isn't in this list, so it gets no plan. Each text is
    // expanded again as it was for timing, with the same values, so the plan shown is for the
    // statement that was timed.
    for (const Search& s : all)
      std::printf("%-36s %s\n", s.name, qPrintable(bench::plan(c, c.dialect().rewrite(handText(c, s.hand)), s.handParams)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The client's own time setting (see src/app/main.cpp).
  bench::zoneFromSystem();
  QCoreApplication app(argc, argv);
  benchmarkOn(false);
  // A variable that is set but empty counts as not set, and only SQLite runs.
  if (!qEnvironmentVariableIsEmpty("ENDO_BENCH_PG")) benchmarkOn(true);
  return 0;
}
