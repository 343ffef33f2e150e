// Cash assessments. A 20-line assessment saved through the program on a
// logged-in cashier's workstation, beside the same statements by hand
// (prepared once on a session of their own, handsession.h, with the values
// the program binds), the two alternating round after round; it
// should stay within 1.1 times them. Before the rounds, one save of each
// side is read back: both must have stored the same lines and user-log rows.
// Then the assessment status list over 100,000 assessment lines (empty
// search: the newest 500 assessments; a name prefix; an admission number)
// beside the same query by hand, each list query's plan printed first, to
// show it reads an index. Run: bench_assessment; ENDO_BENCH_PG=postgresql://...
// adds a PostgreSQL run in the same run; ENDO_BENCH_SQLITE=<folder> keeps
// the SQLite files there (a memory file system, say); ENDO_BENCH_ROUNDS sets
// the rounds (default 40).
#include "billing/assessmentsave.h"
#include "core/appstate.h"
#include "platform/sql/transaction.h"
#include "platform/vb/runtime.h"
#include "requests/requestgrid.h"
#include "server/passwordhash.h"

#include "batchinsert.h"
#include "benchenvironment.h"
#include "benchrun.h"
#include "handbackend.h"
#include "handquery.h"
#include "loggedin.h"
#include "recordedstatements.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <random>

namespace {

constexpr int kLines = 100000;  // about 33,000 assessments of three lines
constexpr int kSaveLines = 20;
const QString kCashier = QStringLiteral("7003");

const char* kSurnames[] = {"SANTOS",   "REYES",  "CRUZ",       "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES",  "TOMAS",   "ANDRADA",
                           "CASTILLO", "FLORES", "VILLANUEVA", "RAMOS",    "CASTRO", "RIVERA", "AQUINO",  "NAVARRO", "SALAZAR", "MERCADO"};

void fillLines(sql::Connection& c) {
  if (c.first(QStringLiteral("SELECT AssessID FROM BILLING..tbCashAssessment WHERE RefNum = 'EY1' LIMIT 1"))) return;
  std::mt19937 rnd(11);
  const auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
  const QDateTime base(QDate(2024, 1, 1), QTime(8, 0));
  const char* statuses[] = {"", "1", "R", ""};
  sql::Transaction tx(c);
  int assessment = 0, patient = 0, status = 0;
  QString name;
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, AssessDate, RequestNum, Code, Amount,"
                     " UserID, RefNum, RevenueId, SectionID, RequestDoctorID, Quantity, RequestDoctor, RecordStatus) VALUES "),
      15, kLines, [&](int i) {
        if (i % 3 == 0) {
          ++assessment;
          patient = assessment % 20000;
          status = pick(4);
          name = QString::fromLatin1(kSurnames[patient % std::size(kSurnames)]) + QLatin1Char(char('A' + patient % 26)) +
                 QStringLiteral(", ANA");
        }
        const QString id = patient % 2 ? QString::number(26000000 + patient) : QStringLiteral("%1B").arg(26000000 + patient);
        return QVariantList{QStringLiteral("P%1").arg(patient),
                            id,
                            name,
                            base.addSecs(qint64(i) * 60),
                            QStringLiteral("EY%1").arg(i + 1),
                            QStringLiteral("E%1").arg(i % 40, 3, 10, QLatin1Char('0')),
                            4500,
                            QStringLiteral("1001"),
                            QStringLiteral("EY%1").arg(assessment),
                            QStringLiteral("EY"),
                            QStringLiteral("EY"),
                            QStringLiteral("D01"),
                            1,
                            QStringLiteral("DR. JOSE RIZAL"),
                            QString::fromLatin1(statuses[status])};
      });
  c.execute(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET assessmentnum = ?, RequestNum = ?"), {assessment, kLines});
  tx.commit();
  bench::refreshStatistics(c, {"billing.tbcashassessment"});
}

void fill(sql::Connection& c) {
  fillLines(c);
  if (c.first(QStringLiteral("SELECT UserID FROM PASSWORD..tbUsers WHERE UserID = 'CASHIER'"))) return;
  const server::PasswordHash h = server::hashPassword(QStringLiteral("pw"));
  c.execute(
      QStringLiteral("INSERT INTO PASSWORD..tbUsers (UserID, EmployeeCode, EmployeeName, PasswordSalt, PasswordHash, PasswordIterations,"
                     " Supervisor, Active) VALUES ('CASHIER', ?, 'SANTOS, MARIA', ?, ?, ?, 0, 1)"),
      {kCashier, h.salt, h.hash, h.iterations});
}

using Backend = bench::HandBackend;
std::unique_ptr<Backend> g_backends[2];

Backend& backend(bool pg) {
  return bench::handBackend(
      g_backends[pg ? 1 : 0], pg, fill, pg ? QStringLiteral("assess-pg") : QStringLiteral("assess-lite"),
      {QStringLiteral("BILLING"), QStringLiteral("BUILD_FILE"), QStringLiteral("INVENTORY"), QStringLiteral("PASSWORD")});
}

std::unique_ptr<bench::LoggedIn> g_workstations[2];

core::AppState& workstation(bool pg) {
  auto& w = g_workstations[pg ? 1 : 0];
  if (!w) w = std::make_unique<bench::LoggedIn>(backend(pg).conn->info(), QStringLiteral("CASHIER"));
  return w->app;
}

// The line of a row: an exam of the department, now and then a supply.
QString departmentOf(int row) { return row % 4 ? QStringLiteral("EY") : QStringLiteral("PH"); }
QString codeOf(int row) { return QStringLiteral("C%1").arg(row); }

// Typed once: the save reads the grid and leaves it as it is.
const requests::RequestGrid& twentyLines() {
  static requests::RequestGrid grid;
  if (grid.Rows() <= kSaveLines) {
    grid.Initialize_PackageGrid(requests::Screen::Assessment);
    grid.setRows(kSaveLines + 1);
    for (int r = 1; r <= kSaveLines; ++r) {
      grid.setTextMatrix(r, requests::col::Department, departmentOf(r));
      grid.setTextMatrix(r, requests::col::Code, codeOf(r));
      grid.setTextMatrix(r, requests::col::Price, QStringLiteral("1500.00"));
      grid.setTextMatrix(r, requests::col::Quantity, QStringLiteral("2"));
      grid.setTextMatrix(r, requests::col::Amount, QStringLiteral("3000.00"));
    }
  }
  return grid;
}

billing::AssessmentInput patient() {
  return {QStringLiteral("P1"),  QStringLiteral("26000001"),      QStringLiteral("SANTOS"), QStringLiteral("ANA"), QString(),
          QStringLiteral("D01"), QStringLiteral("DR. JOSE RIZAL")};
}

// The program's save; answers its assessment number.
QString saveOurs(bool pg) { return billing::AssessmentSave(workstation(pg), patient()).save(twentyLines()).assessmentNum; }

// The same save by hand: begun as the program begins a save, the assessment
// number and the save's time, then for each line the existing-line check,
// its request number, the line and its user-log row, in one transaction;
// the values bound as the program binds them (a text without the blanks at
// its ends, an amount as its decimal text to four places, a date as its
// stamp).
class SaveByHand {
public:
  explicit SaveByHand(Backend& b)
      : m_save(b),
        m_assessmentNum(b, QStringLiteral("UPDATE BILLING..tbAssessmentNum SET assessmentnum = COALESCE(assessmentnum, 0) + 1"
                                          " RETURNING assessmentnum - 1 AS taken")),
        m_check(b, QStringLiteral("SELECT AssessID FROM BILLING..tbCashAssessment"
                                  " WHERE RefNum = ? AND Code = ? AND (RevenueId = ? OR SectionID = ?) LIMIT 1")),
        m_requestNum(b, QStringLiteral("UPDATE BILLING..tbAssessmentNum SET RequestNum = COALESCE(RequestNum, 0) + 1"
                                       " RETURNING RequestNum - 1 AS taken")),
        m_line(b, QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, AssessDate, RequestNum, Code, Amount,"
                                 " UserID, RefNum, RevenueId, SectionID, RequestDoctorID, Quantity, RequestDoctor, RecordStatus)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')")),
        m_log(b, QStringLiteral("INSERT INTO CLINICAL_AREA..tbUserLogs (Module, UserID, LogText, LogDate) VALUES (?, ?, ?, ?)")) {}

  // Answers the assessment number.
  QString operator()() {
    const billing::AssessmentInput in = patient();
    const QString section = QStringLiteral("EY"), name = vb::Trim(in.patientName()), amount = vb::Money::fromInt(3000).toString(),
                  quantity = vb::Money::fromInt(2).toString();
    m_save.begin();
    const QString ref = section + QString::number(m_assessmentNum.single().toLongLong() + 1);
    const QString now = m_save.now();
    for (int r = 1; r <= kSaveLines; ++r) {
      const QString code = codeOf(r);
      if (m_check.run({ref, code, section, section}) != 0) qFatal("by hand: line %d is on %s already", r, qPrintable(ref));
      const QString request = section + QString::number(m_requestNum.single().toLongLong() + 1);
      m_line.run({in.hospNum, in.idNum, name, now, request, code, amount, kCashier, ref, departmentOf(r), section, in.doctorId, quantity,
                  in.doctorName});
      m_log.run(
          {QStringLiteral("EY"), kCashier,
           QString(QStringLiteral("Save Assessment for Patient: ") + in.lastName + QStringLiteral("(  - ") + code + QStringLiteral(" ) ")),
           now});
    }
    m_save.commit();
    return ref;
  }

private:
  bench::HandSave m_save;
  bench::HandQuery m_assessmentNum, m_check, m_requestNum, m_line, m_log;
};

// What a save stored, but for what sets it apart (its numbers, its rows'
// keys, its time): its lines.
QStringList stored(sql::Connection& c, const QString& ref) {
  QStringList out;
  for (const sql::Record& r :
       c.query(QStringLiteral("SELECT * FROM BILLING..tbCashAssessment WHERE RefNum = ? ORDER BY AssessID"), {ref})) {
    QStringList cells;
    for (int i = 0; i < r.count(); ++i)
      if (!QStringList{"assessid", "refnum", "requestnum", "assessdate"}.contains(r.name(i)))
        cells << r.name(i) + QLatin1Char('=') + (r.value(i).isNull() ? QStringLiteral("NULL") : r.value(i).toString());
    out << cells.join(QLatin1Char('|'));
  }
  return out;
}

// The newest save's user-log rows, but for their keys and time.
QStringList newestLogs(sql::Connection& c) {
  QStringList out;
  for (const sql::Record& r :
       c.query(QStringLiteral("SELECT Module, UserID, LogText FROM CLINICAL_AREA..tbUserLogs ORDER BY LogID DESC LIMIT ?"), {kSaveLines}))
    out << r.text(QStringLiteral("Module")) + QLatin1Char('|') + r.text(QStringLiteral("UserID")) + QLatin1Char('|') +
               r.text(QStringLiteral("LogText"));
  return out;
}

// One save of each side, read back: both must store the same.
void sameStored(bool pg, SaveByHand& hand) {
  sql::Connection& c = *backend(pg).conn;
  const QString ours = saveOurs(pg);
  const QStringList a = stored(c, ours) + newestLogs(c);
  const QString byHand = hand();
  const QStringList b = stored(c, byHand) + newestLogs(c);
  if (a.size() != 2 * kSaveLines || a != b)
    qFatal("the program and the hand side stored different rows:\n%s\n--\n%s", qPrintable(a.join(QLatin1Char('\n'))),
           qPrintable(b.join(QLatin1Char('\n'))));
}

void benchmarkSave(bool pg) {
  SaveByHand hand(backend(pg));
  bench::sameStatements(
      workstation(pg).db(), *backend(pg).byHand, [pg] { saveOurs(pg); }, [&hand] { hand(); }, "the cash assessment's save");
  sameStored(pg, hand);
  bench::runSideBySide(std::string(pg ? "PostgreSQL" : "SQLite") + ": a 20-line cash assessment (within 1.1x by hand)",
                       {{"Save20Lines", [pg] { return saveOurs(pg).isEmpty() ? 0 : size_t(kSaveLines); },
                         [&hand] { return hand().isEmpty() ? 0 : size_t(kSaveLines); }}},
                       bench::roundsFromEnvironment(40));
}

// The list by hand: the same columns and joins, written out per search.
const QString kColumns = QStringLiteral(
    "SELECT A.PatientName, A.Code, COALESCE(X.OtherRevenue, M.ItemName, '(PF) DR. ' || D.LastName || ', ' || D.FirstName, A.Code) AS Exam,"
    " A.Quantity, A.RefNum, A.Amount, CASE WHEN A.RecordStatus = '1' THEN COALESCE(NULLIF(A.ORNumber, ''), 'PAID')"
    " WHEN A.RecordStatus IN ('R', 'X') THEN 'REVOKED' ELSE 'PENDING' END AS Status, A.RecordStatus, A.AssessID, A.IDNum,"
    " A.RevenueId, A.RequestDoctor");
const QString kJoins = QStringLiteral(
    " LEFT JOIN BUILD_FILE..tbCoOtherRevenue X ON X.OtherSectionID = A.RevenueId AND X.OtherRevenueID = A.Code"
    " LEFT JOIN INVENTORY..tbInvMaster M ON M.ItemID = A.Code LEFT JOIN BUILD_FILE..tbCoDoctor D ON A.RevenueId = 'MD' AND D.DoctorID = "
    "A.Code");

struct ListCase {
  const char* name;
  const char* search;
  QString hand;
  QVariantList params;
};

std::vector<ListCase> listCases(bool pg) {
  const QString upper = pg ? QStringLiteral("UPPER(A.PatientName) COLLATE \"C\"") : QStringLiteral("unicode_upper(A.PatientName)");
  return {
      {"StatusNewest",
       "",
       kColumns +
           QStringLiteral(" FROM (SELECT RefNum, MAX(AssessID) AS Newest FROM BILLING..tbCashAssessment WHERE SectionID = ?"
                          " GROUP BY RefNum ORDER BY Newest DESC LIMIT 500) N JOIN BILLING..tbCashAssessment A ON A.SectionID = ?"
                          " AND A.RefNum = N.RefNum") +
           kJoins + QStringLiteral(" ORDER BY N.Newest DESC, A.AssessID"),
       {QStringLiteral("EY"), QStringLiteral("EY")}},
      {"StatusNamePrefix",
       "GARCIAF",
       kColumns + QStringLiteral(" FROM BILLING..tbCashAssessment A") + kJoins + QStringLiteral(" WHERE ") + upper +
           QStringLiteral(" >= ? AND ") + upper + QStringLiteral(" < ? AND A.SectionID = ? ORDER BY A.AssessID"),
       {QStringLiteral("GARCIAF"), QStringLiteral("GARCIAG"), QStringLiteral("EY")}},
      {"StatusAdmissionNumber",
       "26000125",
       kColumns + QStringLiteral(" FROM BILLING..tbCashAssessment A") + kJoins +
           QStringLiteral(" WHERE A.IDNum = ? AND A.SectionID = ? ORDER BY A.AssessID"),
       {QStringLiteral("26000125"), QStringLiteral("EY")}},
  };
}

// The bench's own constants written into the text, for the plan (PostgreSQL
// does not prepare an EXPLAIN); never input.
QString withLiterals(QString text, const QVariantList& params) {
  for (const QVariant& v : params) text.replace(text.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + v.toString() + QLatin1Char('\''));
  return text;
}

void printPlans(bool pg) {
  sql::Connection& c = *backend(pg).conn;
  std::vector<ListCase> plans = listCases(pg);
  // The list's own two steps for the newest assessments (by hand: one GROUP BY).
  plans[0] = {"StatusNewest (page of newest lines)",
              "",
              QStringLiteral("SELECT RefNum, AssessID FROM BILLING..tbCashAssessment WHERE SectionID = ? AND AssessID < ?"
                             " ORDER BY SectionID DESC, AssessID DESC LIMIT 2000"),
              {QStringLiteral("EY"), QStringLiteral("90000")}};
  plans.push_back({"StatusNewest (lines of the numbers)",
                   "",
                   kColumns + QStringLiteral(" FROM BILLING..tbCashAssessment A") + kJoins +
                       QStringLiteral(" WHERE A.SectionID = ? AND A.RefNum IN (?, ?, ?) ORDER BY A.AssessID"),
                   {QStringLiteral("EY"), QStringLiteral("EY100"), QStringLiteral("EY101"), QStringLiteral("EY102")}});
  for (const ListCase& k : plans) {
    std::printf("%s plan of %s:\n", pg ? "PostgreSQL" : "SQLite", k.name);
    const QString explain = pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ");
    for (const sql::Record& r : c.query(explain + withLiterals(k.hand, k.params)))
      std::printf("  %s\n", qPrintable(r.value(r.count() - 1).toString()));
  }
  std::fflush(stdout);
}

void benchmarkLists(bool pg) {
  std::vector<bench::Case> cases;
  std::vector<std::shared_ptr<bench::HandQuery>> hand;
  for (const ListCase& k : listCases(pg)) {
    auto h = std::make_shared<bench::HandQuery>(backend(pg), k.hand);
    const QVariantList params = k.params;
    const QString search = QString::fromLatin1(k.search);
    cases.push_back({k.name,
                     [pg, search] {
                       return workstation(pg)
                           .db()
                           .call(QStringLiteral("CLINICAL_AREA..sp_Endo_AssessmentStatus"), {QStringLiteral("EY"), search})
                           .size();
                     },
                     [h, params] { return h->run(params); }});
  }
  bench::runSideBySide(std::string(pg ? "PostgreSQL" : "SQLite") + ": the assessment status list over 100,000 lines", cases,
                       bench::roundsFromEnvironment(40));
}

}  // namespace

int main(int argc, char** argv) {
  bench::zoneFromSystem();
  QCoreApplication app(argc, argv);
  const std::vector<bool> backends = bench::backendsFromEnvironment();
  for (bool pg : backends) printPlans(pg);
  for (bool pg : backends) {
    benchmarkSave(pg);
    benchmarkLists(pg);
  }
  g_workstations[0].reset();
  g_workstations[1].reset();
  for (auto& b : g_backends) bench::releaseHandBackend(b);
  return 0;
}
