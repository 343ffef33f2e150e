// The clinical screen's ordering at the hospital of fakehospital.h with 3,000
// catalogue items and 1,000,000 log-book lines: laying out the orders grid
// and its ten lists, the pending test of one exam, the three tracking lists
// of one stay, a 15-row save and a cancellation, each through the program
// beside the same statements by hand, prepared once (handsession.h), the two
// alternating round after round (benchrun.h) so that the machine's busy
// moments fall on both alike. Both sides write the same rows with the same
// values and must find what they look for. The look-ups should each stay
// under 20 ms on an index; laying out the lists, the save and the
// cancellation within 1.5 times their statements by hand.
// Run: bench_ordering; ENDO_BENCH_PG=postgresql://... adds a PostgreSQL run
// in the same run (filled once, reused); ENDO_BENCH_SQLITE=folder keeps (and
// reuses) the SQLite files; ENDO_BENCH_ROUNDS sets the rounds.
#include "clinical/chart/clinicalcontext.h"
#include "clinical/ordering/ordersave.h"
#include "clinical/ordering/sendrequests.h"
#include "components/clsrequest.h"
#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "core/userapproval.h"
#include "platform/sql/transaction.h"
#include "platform/vb/runtime.h"
#include "server/database.h"
#include "server/procedures/nurselogbook.h"

#include "batchinsert.h"
#include "benchenvironment.h"
#include "benchrun.h"
#include "fakehospital.h"
#include "handbackend.h"
#include "handquery.h"
#include "recordedstatements.h"
#include "statementplan.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

constexpr int kCatalogue = 3000;  // 300 of each of the ten lists' catalogues
constexpr int kNewLines = 1000000 - fake::kProcessedLogBookLines;

const char* const kMasters[][3] = {{"tbCoLabExam", "LabExamID", "LabExam"},       {"tbCoXrayExam", "XrayExamID", "XrayExam"},
                                   {"tbCoUltraExam", "UltraExamID", "UltraExam"}, {"tbCoPTExam", "PTExamID", "PTExam"},
                                   {"tbCoCTExam", "CTExamID", "CTExam"},          {"tbCoRTSExam", "RTSExamID", "RTSExam"},
                                   {"tbCoAudioExam", "AudioExamID", "AudioExam"}, {"tbCoHSExam", "HSExamID", "HSExam"},
                                   {"tbCoNucExam", "NucExamID", "NucExam"}};

void fill(sql::Connection& c) {
  fake::fillHospital(c);
  if (c.first(QStringLiteral("SELECT LabExamID FROM BUILD_FILE..tbCoLabExam WHERE LabExamID = 'B0'"))) return;
  sql::Transaction tx(c);
  const int each = kCatalogue / 10;
  for (const auto& m : kMasters) {
    const QString table = QLatin1String(m[0]);
    const bool common =
        table == QLatin1String("tbCoLabExam") || table == QLatin1String("tbCoXrayExam") || table == QLatin1String("tbCoUltraExam");
    const QString cols = QStringLiteral("%1, %2, RateC, Status").arg(QLatin1String(m[1]), QLatin1String(m[2])) +
                         (common ? QStringLiteral(", Common") : QString());
    bench::insertBatched(c, QStringLiteral("INSERT INTO BUILD_FILE..%1 (%2) VALUES ").arg(table, cols), common ? 5 : 4, each, [&](int i) {
      QVariantList v{QStringLiteral("B%1").arg(i), QStringLiteral("EXAM %1 OF %2").arg(i).arg(table), 100 + i,
                     i % 10 ? QStringLiteral("A") : QStringLiteral("I")};
      if (common) v << (i % 3 ? QStringLiteral("Y") : QStringLiteral("N"));
      return v;
    });
  }
  bench::insertBatched(c, QStringLiteral("INSERT INTO STATION..tbNurseOtherExams (RevenueID, ItemName) VALUES "), 2, each, [](int i) {
    return QVariantList{QStringLiteral("O%1").arg(i), QStringLiteral("OTHER SECTION %1").arg(i)};
  });
  // The ward orders of the stays: a tenth still pending, a fifth resulted.
  const QDateTime start(QDate(2025, 1, 1), QTime(8, 0));
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity,"
                     " Amount, RequestNum, RequestBy, RequestDate, RecordStatus, ResultDate) VALUES "),
      13, kNewLines, [&](int i) {
        const int stay = fake::kAdmissions - 1 - i / 4;
        const QString status = i % 10 == 0 ? QString() : i % 7 == 0 ? QStringLiteral("R") : QStringLiteral("X");
        return QVariantList{QString(),
                            fake::admissionNumber(stay),
                            QStringLiteral("I"),
                            i % 2 ? QStringLiteral("LB") : QStringLiteral("XR"),
                            QStringLiteral("B%1").arg(i % 300),
                            QStringLiteral("EXAM"),
                            1,
                            100,
                            QStringLiteral("N%1").arg(i),
                            QStringLiteral("NURSE"),
                            start.addSecs(i),
                            status.isEmpty() ? QVariant() : QVariant(status),
                            i % 5 == 0 && status == QLatin1String("X") ? QVariant(start.addSecs(i + 3600)) : QVariant()};
      });
  tx.commit();
  bench::refreshStatistics(c, {"station.tbNurseLogBook", "build_file.tbCoLabExam", "patient_data.tbPatient"});
}

// The program's session of each backend. On SQLite the statements by hand
// run on the same session, so both sides read through one page cache and
// neither finds it emptied by the other's writes, as a second session's
// would be; on the server, whose session is libpq's alone, on one of their
// own.
bench::FilledBackends g_filled(fill);
std::unique_ptr<bench::HandSession> g_hand[2];

struct Backend {
  sql::Connection* conn;
  bench::HandSession* byHand;
};

Backend backend(bool pg) {
  sql::Connection& c = g_filled.get(pg);
  auto& hand = g_hand[pg ? 1 : 0];
  if (!hand)
    hand = pg ? std::make_unique<bench::HandSession>(c.info())
              : std::make_unique<bench::HandSession>(QSqlDatabase::database(c.sessionName(), false));
  return {&c, hand.get()};
}

using bench::HandQuery;
using bench::stamp;

struct Workstation {
  core::AppState app;
  explicit Workstation(sql::Connection& c) {
    app.conEndo = &c;
    app.NurseRequests = std::make_unique<Caspen::clsRequest>(&c);
  }
};

// The stay looked at: one with an exam still pending (the last of the fill's
// lines that are), and processed lines beside it.
constexpr int kPendingLine = kNewLines - 10;
const QString kStay = fake::admissionNumber(fake::kAdmissions - 1 - kPendingLine / 4);
const QString kPendingItem = QStringLiteral("B%1").arg(kPendingLine % 300);
const QString kPendingDept = kPendingLine % 2 ? QStringLiteral("LB") : QStringLiteral("XR");

const QString kMode = QStringLiteral(
    "SELECT L.Description, L.Quantity, L.RevenueID, L.RequestDate, L.ItemID, L.RequestBy, L.processdate, L.processby, L.ResultDate, "
    "L.ResultBy"
    " FROM STATION..tbNurseLogBook L WHERE L.IdNum = ? AND %1 ORDER BY L.RequestDate, L.LogID");
// A pick's pending test of the stay's pending exam, as the program writes it.
server::WardLinesQuery pendingTest(const sql::Connection& c) {
  return server::pendingLinesQuery(c.dialect(), kStay, {{kPendingItem, kPendingDept}});
}
const QString kModeProcessed = kMode.arg(QStringLiteral("L.RecordStatus IN ('X', '1')"));
const QString kModePending = kMode.arg(QStringLiteral("(L.RecordStatus IS NULL OR L.RecordStatus = '')"));
const QString kModeResults = kMode.arg(QStringLiteral("L.ResultDate IS NOT NULL"));

// The catalogue reads of the lists: the exams each list shows (active, and
// common for the screen's own three), with the columns the lists are built
// from.
struct CatalogueRead {
  QString text;
  QVariantList shown;
};

std::vector<CatalogueRead> catalogueStatements() {
  std::vector<CatalogueRead> out;
  for (const auto& m : kMasters) {
    const QString table = QLatin1String(m[0]);
    const bool lab = table == QLatin1String("tbCoLabExam");
    const bool common = lab || table == QLatin1String("tbCoXrayExam") || table == QLatin1String("tbCoUltraExam");
    out.push_back({QStringLiteral("SELECT %1 AS Code, %2 AS Description%3 FROM BUILD_FILE..%4 WHERE TRIM(Status) = ?%5 ORDER BY %2, %1")
                       .arg(QLatin1String(m[1]), QLatin1String(m[2]), lab ? QStringLiteral(", SectionCode") : QString(), table,
                            common ? QStringLiteral(" AND TRIM(Common) = ?") : QString()),
                   common ? QVariantList{QStringLiteral("A"), QStringLiteral("Y")} : QVariantList{QStringLiteral("A")}});
  }
  out.push_back({QStringLiteral("SELECT ItemName, RevenueID FROM STATION..tbNurseOtherExams ORDER BY ItemName, RevenueID"), {}});
  return out;
}

// ---- The look-ups ------------------------------------------------------------

void addLookups(Backend& b, std::vector<bench::Case>& cases, const std::string& side) {
  auto ws = std::make_shared<Workstation>(*b.conn);
  auto send = std::make_shared<ordering::SendRequests>();
  auto hand = std::make_shared<std::map<QString, std::unique_ptr<HandQuery>>>();
  const auto handQuery = [&b, hand](const QString& text) -> HandQuery& {
    auto& q = (*hand)[text];
    if (!q) q = std::make_unique<HandQuery>(b, text);
    return *q;
  };
  for (const CatalogueRead& read : catalogueStatements()) handQuery(read.text);
  const server::WardLinesQuery pick = pendingTest(*b.conn);
  for (const QString& text : {pick.statement, kModeProcessed, kModePending, kModeResults}) handQuery(text);
  sql::Connection* c = b.conn;
  const std::vector<CatalogueRead> catalogues = catalogueStatements();
  cases.push_back({side + "FormInitialize",
                   [c, send] {
                     send->Form_Initialize(*c, 13000);
                     return size_t(send->list(QStringLiteral("lstListLaboratory")).count());
                   },
                   [handQuery, catalogues] {
                     size_t rows = 0;
                     for (const CatalogueRead& read : catalogues) rows += handQuery(read.text).run(read.shown);
                     return rows;
                   },
                   20});
  cases.push_back({side + "PendingTest",
                   [ws] { return size_t(core::PendingExamRequestDate(ws->app, kStay, kPendingItem, kPendingDept) ? 1 : 0); },
                   [handQuery, pick] { return handQuery(pick.statement).run(pick.params); }, 20});
  const std::pair<const char*, const QString*> modes[] = {{"1", &kModeProcessed}, {"2", &kModePending}, {"3", &kModeResults}};
  const char* names[] = {"Mode1Processed", "Mode2Pending", "Mode3Results"};
  for (int i = 0; i < 3; ++i) {
    const QString mode = QLatin1String(modes[i].first);
    const QString text = *modes[i].second;
    cases.push_back({side + names[i],
                     [ws, c, mode] { return ws->app.NurseRequests->GetRequests(c->connectionString(), kStay, mode).size(); },
                     [handQuery, text] { return handQuery(text).run({kStay}); }, 20});
  }
}

// ---- A 15-row save -------------------------------------------------------------

// Each round for another open stay, each with exams of its own ("S<row>R<round>").
// Only the fill's latest admissions are open: a save for a billed one is
// refused, so the rounds go round those, each round's exams its own.
int g_round = 0;

std::vector<ordering::Order> saveRows(int round) {
  std::vector<ordering::Order> rows;
  for (int i = 0; i < 15; ++i) {
    ordering::Order r;
    r.dept = i % 2 ? QStringLiteral("LB") : QStringLiteral("XR");
    r.code = QStringLiteral("S%1R%2").arg(i).arg(round);
    r.description = QStringLiteral("EXAM %1").arg(i);
    r.amount = vb::Money::fromInt(100 + i);
    r.stat = QStringLiteral("N");
    rows.push_back(r);
  }
  return rows;
}

// What a save's pending test asks of its rows.
std::vector<server::AskedItem> asked(const std::vector<ordering::Order>& rows) {
  std::vector<server::AskedItem> out;
  for (const ordering::Order& r : rows) out.push_back({r.code, r.dept});
  return out;
}

QString roundStay(int round) { return fake::admissionNumber(fake::kAdmissions - 1 - round % fake::kOpenAdmissions); }

// Past the highest round an earlier run saved into a server database kept for
// reuse, whose exams are still pending there. The rounds go on from one
// backend to the next, so a count of the saved rows would not do: on a
// second run the server's count falls short of the rounds the first run
// numbered after the SQLite ones.
void skipSavedRounds(Backend& b) {
  int last = 0;
  for (const sql::Record& r :
       b.conn->query(QStringLiteral("SELECT DISTINCT ItemID FROM STATION..tbNurseLogBook WHERE ItemID LIKE ?"), {QStringLiteral("S0R%")}))
    last = std::max(last, r.text(QStringLiteral("ItemID")).mid(3).toInt());
  g_round = std::max(g_round, last);
}

struct Approved : core::CancelApproval {
  QString approve() override { return QStringLiteral("NURSE"); }
};

// The save's statements by hand, in one transaction begun as the program
// begins a save: the hold on the stay, the stay read again under it, one
// pending test of every exam, the hemodialysis type, the save's time, the
// STAT rows, and per row its number, the stay's marks, the line and the
// audit line.
class SaveByHand {
public:
  explicit SaveByHand(Backend& b)
      : m_b(b),
        m_save(*b.byHand, b.conn->dialect()),
        m_hemo(b, QStringLiteral("SELECT PatientType FROM HEMODIALYSIS..tbHemoMaster WHERE IDNum = ?")),
        m_lock(b, QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET IdNum = IdNum WHERE IdNum = ?")),
        m_state(b, QStringLiteral("SELECT S.DcrDate, S.BillingDate, NULL AS OPDStatus, C.IdNum AS ChargeRow, C.Okeyxray AS Okeyxray,"
                                  " C.Okeylab AS Okeylab FROM PATIENT_DATA..tbPatient S"
                                  " LEFT JOIN PATIENT_DATA..tbPatient2 C ON C.IdNum = S.IdNum WHERE S.IdNum = ?")),
        m_pending(b, server::pendingLinesQuery(b.conn->dialect(), QString(), asked(saveRows(0))).statement),
        m_stat(b, QStringLiteral("DELETE FROM STATION..tbNurse_StatRequest WHERE UserID = ?")),
        m_counter(b, QStringLiteral("UPDATE STATION..tbNurseRequestCounter SET requestnum = COALESCE(requestnum, 0) + 1"
                                    " RETURNING requestnum - 1 AS taken")),
        m_marks(
            b,
            QStringLiteral(
                "SELECT COALESCE(TransplantID, '0') AS T, COALESCE(DialysisID, '0') AS D FROM PATIENT_DATA..tbPatient2 WHERE IdNum = ?")),
        m_line(b,
               QStringLiteral(
                   "INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, DosageID, RequestDate, "
                   "RevenueID,"
                   " DepartmentID, DoctorID, RequestBy, Remarks, Description, RequestDeptID, ByGeneric, RequestNum, RecordStatus, StatFlag,"
                   " SectionID, TransplantID, DialysisID, HemoPatientType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                   "NULL, ?, ?, ?, ?, ?)")),
        m_audit(b, QStringLiteral("INSERT INTO CLINICAL_AREA..tbUserLogs (Module, UserID, LogText, LogDate) VALUES (?, ?, ?, ?)")) {}

  size_t operator()() {
    const int round = ++g_round;
    const QString id = roundStay(round);
    m_save.begin();
    m_lock.run({id});
    if (m_state.run({id}) != 1) qFatal("by hand: the stay %s is not on file", qPrintable(id));
    const std::vector<ordering::Order> rows = saveRows(round);
    if (m_pending.run(server::pendingLinesQuery(m_b.conn->dialect(), id, asked(rows)).params) != 0)
      qFatal("by hand: an exam of %s is pending", qPrintable(id));
    m_hemo.run({id});
    const QString at = m_save.now();
    m_stat.run({QString()});
    for (const ordering::Order& r : rows) {
      // The stay's marks, then the line's number, as the program takes them.
      m_marks.run({id});
      const QString number = m_counter.single().toString();
      m_line.run({fake::hospitalNumber(1),
                  id,
                  QStringLiteral("I"),
                  r.code,
                  r.amount->toString(),
                  QStringLiteral("1.0000"),
                  QString(),
                  at,
                  r.dept,
                  r.dept,
                  QString(),
                  QStringLiteral("NURSE"),
                  QString(),
                  r.description,
                  QStringLiteral("NS"),
                  QString(),
                  number,
                  QStringLiteral("N"),
                  QVariant(),
                  QStringLiteral("0"),
                  QStringLiteral("0"),
                  QVariant()});
      m_audit.run({QStringLiteral("EY"), QStringLiteral("NURSE"), ordering::OrderSave::auditText(QStringLiteral("PATIENT"), r), at});
    }
    m_save.commit();
    return rows.size();
  }

private:
  Backend& m_b;
  bench::HandSave m_save;
  HandQuery m_hemo, m_lock, m_state, m_pending, m_stat, m_counter, m_marks, m_line, m_audit;
};

void addSave(Backend& b, std::vector<bench::Case>& cases, const std::string& side) {
  skipSavedRounds(b);
  auto ws = std::make_shared<Workstation>(*b.conn);
  auto hand = std::make_shared<SaveByHand>(b);
  const auto ours = [ws] {
    const int round = ++g_round;
    chart::ClinicalContext ctx;
    ctx.open({roundStay(round), fake::hospitalNumber(1), true});
    ctx.header.txtPatient = QStringLiteral("PATIENT");
    const std::vector<ordering::Order> rows = saveRows(round);
    Approved approved;
    ordering::OrderSave(ws->app, approved).Save_Requests(rows, ctx, QStringLiteral("NURSE"));
    return rows.size();
  };
  bench::sameStatements(
      *b.conn, *b.byHand, [ours] { ours(); }, [hand] { (*hand)(); }, "the clinical screen's 15-row save");
  cases.push_back({side + "Save15", ours, [hand] { return (*hand)(); }});
}

// ---- A cancellation --------------------------------------------------------------

// Each round another of the fill's pending lines; both sides must cancel it.
struct PendingLine {
  QString id, item, dept;
  QDateTime asked;
};

std::shared_ptr<std::vector<PendingLine>> pendingLines(Backend& b) {
  auto out = std::make_shared<std::vector<PendingLine>>();
  for (const sql::Record& r :
       b.conn->query(QStringLiteral("SELECT IdNum, ItemID, RevenueID, RequestDate FROM STATION..tbNurseLogBook"
                                    " WHERE (RecordStatus IS NULL OR RecordStatus = '') AND RequestNum LIKE 'N%' AND IdNum <> ?"
                                    " LIMIT 20000"),
                     {kStay}))
    out->push_back({r.text(QStringLiteral("IdNum")), r.text(QStringLiteral("ItemID")), r.text(QStringLiteral("RevenueID")),
                    r.dateTime(QStringLiteral("RequestDate"))});
  return out;
}

// The cancellation's statements by hand: in one transaction begun as the
// program begins a save, the save's time, the pending line of the exam asked
// at that second, its change tested again as it is written, and its twin in
// the communication file.
class CancelByHand {
public:
  explicit CancelByHand(Backend& b)
      : m_save(*b.byHand, b.conn->dialect()),
        m_find(b, QStringLiteral(
                      "SELECT LogID, RequestNum FROM STATION..tbNurseLogBook WHERE IdNum = ? AND ItemID = ? AND RevenueID = ?"
                      " AND RequestDate >= ? AND RequestDate < ? AND (RecordStatus IS NULL OR RecordStatus = '') ORDER BY LogID LIMIT 1")),
        m_update(b, QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = ?, processby = ?, processdate = ?"
                                   " WHERE LogID = ? AND (RecordStatus IS NULL OR RecordStatus = '')")),
        m_twin(b, QStringLiteral(
                      "UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = ? WHERE IdNum = ? AND RequestNum = ? AND ItemID = ?"
                      " AND (RecordStatus IS NULL OR RecordStatus = '')")) {}

  void operator()(const PendingLine& l) {
    m_save.begin();
    const QString now = m_save.now();
    m_find.exec({l.id, l.item, l.dept, stamp(l.asked), stamp(l.asked.addSecs(1))});
    if (!m_find.next()) qFatal("by hand: the pending line of %s was not found", qPrintable(l.id));
    const QVariant logId = m_find.value(0), number = m_find.value(1);
    m_find.finish();
    if (m_update.changed({QStringLiteral("R"), QStringLiteral("NURSE"), now, logId}) != 1) qFatal("by hand: the line of %s was not cancelled", qPrintable(l.id));
    m_twin.run({QStringLiteral("R"), l.id, number, l.item});
    m_save.commit();
  }

private:
  bench::HandSave m_save;
  HandQuery m_find, m_update, m_twin;
};

void addCancel(Backend& b, std::vector<bench::Case>& cases, const std::string& side) {
  auto lines = pendingLines(b);
  auto next = std::make_shared<size_t>(0);
  auto hand = std::make_shared<CancelByHand>(b);
  sql::Connection* c = b.conn;
  const auto take = [lines, next]() -> const PendingLine& {
    if (*next >= lines->size()) qFatal("the bench ran out of pending lines to cancel");
    return (*lines)[(*next)++];
  };
  const auto ours = [c, take] {
    const PendingLine& l = take();
    // As the tracking list cancels: the save's one time, in its stamp's form.
    const sql::Rows answer = sql::runSave(*c, [&](sql::Save& s) {
      return s.call(QStringLiteral("STATION..Nurse_UpdateNurseLogBook"),
                    {QString(), l.id, l.item, l.dept, l.asked, QStringLiteral(" "), vb::FormatDate(s.now(), chart::kStampFormat),
                     QStringLiteral("NURSE")});
    });
    if (answer.empty() || answer.front().integer(QStringLiteral("Changed")) != 1)
      qFatal("ours: the line of %s was not cancelled", qPrintable(l.id));
    return size_t(1);
  };
  const auto byHand = [hand, take] {
    (*hand)(take());
    return size_t(1);
  };
  bench::sameStatements(
      *c, *b.byHand, [ours] { ours(); }, [byHand] { byHand(); }, "the tracking list's cancellation");
  cases.push_back({side + "Cancel", ours, byHand});
}

// Through which index each look-up reads.
void printPlans(Backend& b) {
  const std::pair<const char*, std::pair<QString, QVariantList>> statements[] = {
      {"pending test", {pendingTest(*b.conn).statement, pendingTest(*b.conn).params}},
      {"mode 1", {kModeProcessed, {kStay}}},
      {"mode 2", {kModePending, {kStay}}},
      {"mode 3", {kModeResults, {kStay}}},
      {"catalogue", {catalogueStatements().front().text, catalogueStatements().front().shown}},
  };
  for (const auto& [name, s] : statements) std::printf("  %-13s %s\n", name, qPrintable(bench::plan(*b.conn, s.first, s.second)));
}

}  // namespace

int main(int argc, char** argv) {
  bench::zoneFromSystem();
  QCoreApplication app(argc, argv);
  const std::vector<bool> backends = bench::backendsFromEnvironment();
  const int rounds = bench::roundsFromEnvironment(40);
  // ENDO_BENCH_ONLY=text runs the cases whose name holds the text ("SQLite/Save15", "Cancel").
  const std::string only = qEnvironmentVariable("ENDO_BENCH_ONLY").toStdString();
  const auto picked = [&](const std::string& name) { return name.find(only) != std::string::npos; };
  for (bool pg : backends) {
    const std::string side = pg ? "PostgreSQL/" : "SQLite/";
    bool any = false;
    for (const char* name : {"FormInitialize", "PendingTest", "Mode1Processed", "Mode2Pending", "Mode3Results", "Save15", "Cancel"})
      any = any || picked(side + name);
    if (!any) continue;
    Backend b = backend(pg);
    std::vector<bench::Case> cases;
    addLookups(b, cases, side);
    addSave(b, cases, side);
    addCancel(b, cases, side);
    std::erase_if(cases, [&](const bench::Case& c) { return !picked(c.name); });
    bench::runSideBySide(
        std::string(pg ? "PostgreSQL" : "SQLite") + ": ordering (look-ups under 20 ms; lists, save and cancellation within 1.5x by hand)",
        cases, rounds);
    printPlans(b);
  }
  g_filled.reset();
  return 0;
}
