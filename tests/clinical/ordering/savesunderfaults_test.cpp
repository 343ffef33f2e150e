// Four workstations at their everyday saves (a charge entry's and an
// in-patient request's posting, a ward's pharmacy request, the clinical
// screen's orders) while their server is restarted under them, cleanly and
// as after a crash, directly and through a connection pooler, and once
// while a primary with a synchronous standby is failed over. Each desk is one logged-in workstation for the whole trial,
// driving the classes its screens call. Whatever a desk was told is what the
// server holds: told saved, its rows are there once, whole, with the
// numbers it was handed; told nothing was saved, nothing of it is there and
// it took no number; told it may or may not have been saved, it is there
// once or not at all. No counter gave a number twice, each counter moved
// by what is stored, every word a desk was shown is the program's own, and
// after the server is back each desk's first save lands within a second.
//
// Each save is found by a mark of its own in its item codes ("3.17/A": desk
// 3's 17th save), which every row it writes for them carries; a posting's
// other rows by the slip those rows name.
//
// ENDO_TRIAL_RESTARTS sets the restarts (4), ENDO_TRIAL_POOLED_RESTARTS those
// behind a pooler, in each of its modes (2), ENDO_TRIAL_FAILOVER_LOAD_MS how
// long the desks save before and after the failover (1000), and
// ENDO_TRIAL_FIRST_SAVE_MS the bound on each desk's first save after a
// return (5000: the suites share a loaded machine, where a thread may wait
// its turn longer than the save takes; it catches a desk that does not come
// back). scripts/fault-trial.sh runs longer trials, alone, and holds the
// first save to one second.
#include "orderingfixture.h"

#include "clinical/ordering/ordersave.h"
#include "platform/ui/screenstep.h"
#include "receivables/wardedition.h"
#include "receivables/warditemgrid.h"
#include "receivables/wardsave.h"
#include "requests/requestgrid.h"
#include "requests/requestposting.h"
#include "support/failoverrig.h"
#include "support/faulttrial.h"
#include "support/pooler.h"
#include "support/privateserver.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <set>

using faulttrial::Answer;
using faulttrial::Told;

namespace {

enum Kind { OutPatient, InPatient, WardRequest, ClinicalSend, kKinds };
const QStringList kKindNames{QStringLiteral("out-patient posting"), QStringLiteral("in-patient posting"), QStringLiteral("ward request"),
                             QStringLiteral("clinical send")};

// The patient every desk saves for: visit 2600007B, admission 2600007.
const QString kHospNum = QStringLiteral("H100");
const QString kVisit = QStringLiteral("2600007B");
const QString kAdmission = QStringLiteral("2600007");

// The items a save of each kind marks with its mark: "<mark>/<letter>".
const QStringList kMarked[kKinds] = {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("X")},
                                     {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("X")},
                                     {QStringLiteral("W1"), QStringLiteral("W2")},
                                     {QStringLiteral("L"), QStringLiteral("R")}};

QString marked(const QString& mark, const QString& letter) { return mark + QLatin1Char('/') + letter; }

void fillHospital(testsupport::TestDb& db) {
  db.addSettings();
  db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("pw"));
  postingtest::addPostingMasterFiles(db.conn());
  // Stock for every posting of the longest trial.
  db.exec(QStringLiteral("UPDATE INVENTORY..tbinvent SET OnHand = 1000000"));
}

// A request screen's grid: two of the department's own exams and an x-ray
// exam, marked, and a supply from the pharmacy's stock.
void typeRequest(requests::RequestGrid& g, requests::Screen screen, const QString& mark) {
  struct Cells {
    QString dept, code, description, price, quantity, amount, location;
  };
  const Cells lines[] = {{QStringLiteral("EY"), marked(mark, QStringLiteral("A")), QStringLiteral("EGD"), QStringLiteral("1500"),
                          QStringLiteral("1"), QStringLiteral("1500"), QString()},
                         {QStringLiteral("EY"), marked(mark, QStringLiteral("B")), QStringLiteral("BIOPSY"), QStringLiteral("800"),
                          QStringLiteral("1"), QStringLiteral("800"), QString()},
                         {QStringLiteral("PH"), QStringLiteral("SYR5"), QStringLiteral("SYRINGE 5CC"), QStringLiteral("12.50"),
                          QStringLiteral("2"), QStringLiteral("25"), QStringLiteral("PH01")},
                         {QStringLiteral("XR"), marked(mark, QStringLiteral("X")), QStringLiteral("CHEST PA"), QStringLiteral("450"),
                          QStringLiteral("1"), QStringLiteral("450"), QString()}};
  g.Initialize_PackageGrid(screen);
  g.setRows(int(std::size(lines)) + 2);
  int row = 1;
  for (const Cells& l : lines) {
    g.setTextMatrix(row, requests::col::Department, l.dept);
    g.setTextMatrix(row, requests::col::Code, l.code);
    g.setTextMatrix(row, requests::col::Particular, l.description);
    g.setTextMatrix(row, requests::col::Price, l.price);
    g.setTextMatrix(row, requests::col::Quantity, l.quantity);
    g.setTextMatrix(row, requests::col::Amount, l.amount);
    g.setTextMatrix(row, requests::col::Location, l.location);
    ++row;
  }
}

requests::PostingInput requestHeader(bool inPatient) {
  requests::PostingInput in = postingtest::postingInput(inPatient);
  // Opened from the charge entry and the in-patient list, for no ward
  // request and no receipt.
  in.opening = inPatient ? core::RequestOpening::InPatientList : core::RequestOpening::ChargeEntry;
  in.nurseRequestNum.clear();
  in.cashOrNum.clear();
  in.keptChargeSlipNo.clear();
  return in;
}

struct NurseApproves : core::CancelApproval {
  QString approve() override { return QStringLiteral("1001"); }
};

int sessionProcess(sql::Connection& c) { return int(c.first(QStringLiteral("SELECT pg_backend_pid() AS P"))->integer(QStringLiteral("P"))); }

// One workstation, logged in as ENDO, making the kinds of save as its
// screens make them.
class ProgramDesk : public faulttrial::Desk {
public:
  explicit ProgramDesk(const sql::ConnectionInfo& info) : m_ws(info), m_conn(m_ws.app.conEndo), m_firstProcess(sessionProcess(*m_conn)) {}

  Answer save(int kind, const QString& mark) override {
    switch (kind) {
      case OutPatient:
      case InPatient: return post(kind == InPatient, mark);
      case WardRequest: return wardRequest(mark);
      default: return send(mark);
    }
  }

  QString checkSameWorkstation() override {
    if (m_ws.app.conEndo != m_conn) return QStringLiteral("its connection was replaced");
    // Its session was renewed by the connection itself: the faults reached it.
    try {
      if (sessionProcess(*m_conn) == m_firstProcess) return QStringLiteral("its first session is still open: no fault reached it");
    } catch (const sql::SqlError& e) {
      return QStringLiteral("it cannot read after the trial: ") + e.message();
    }
    return QString();
  }

private:
  Answer post(bool inPatient, const QString& mark) {
    requests::RequestGrid grid;
    typeRequest(grid, inPatient ? requests::Screen::InPatient : requests::Screen::OutPatient, mark);
    try {
      const requests::PostingResult r = requests::RequestPosting(m_ws.app, requestHeader(inPatient)).post(grid);
      return {Told::Saved, QString(), {r.chargeSlipNo}};
    } catch (const requests::PostingRefused& e) {
      return {Told::NotSaved, e.message(), {}};
    } catch (const sql::SqlError& e) {
      return faulttrial::answerOf(e);
    }
  }

  Answer wardRequest(const QString& mark) {
    receivables::WardItemGrid lines(receivables::pharmacyEdition());
    lines.Form_Load(11000);
    lines.grid().setRows(3);
    const QStringList rows[] = {{marked(mark, QStringLiteral("W1")), QStringLiteral("AMOXICILLIN"), QStringLiteral("TID"),
                                 QStringLiteral("2"), QStringLiteral("37"), QString(), QStringLiteral("1"), QStringLiteral("18.5")},
                                {marked(mark, QStringLiteral("W2")), QStringLiteral("PARACETAMOL"), QStringLiteral("TID"),
                                 QStringLiteral("3"), QStringLiteral("13.5"), QString(), QStringLiteral("1"), QStringLiteral("4.5")}};
    for (int row = 1; row <= 2; ++row)
      for (int col = 1; col <= 8; ++col) lines.setCell(row, col, rows[row - 1][col - 1]);
    try {
      return {Told::Saved, QString(), receivables::WardSave(m_ws.app, lines).save({kHospNum, kAdmission, QStringLiteral("D01"), false})};
    } catch (const receivables::WardSaveRefused& e) {
      return {Told::NotSaved, e.text, {}};
    } catch (const sql::SqlError& e) {
      return faulttrial::answerOf(e);
    }
  }

  // As the clinical screen's Save button runs it: its step shows what the
  // save could not help.
  Answer send(const QString& mark) {
    ordering::OrdersGrid grid;
    grid.layout(13000);
    for (const auto& [dept, letter] : {std::pair{"LB", "L"}, std::pair{"XR", "R"}}) {
      ordering::Order o;
      o.dept = QString::fromLatin1(dept);
      o.code = marked(mark, QString::fromLatin1(letter));
      o.description = QStringLiteral("EXAM ") + o.code;
      o.amount = vb::Money::fromInt(300);
      o.stat = QStringLiteral("N");
      grid.write(o);
    }
    chart::ClinicalContext ctx;
    ctx.open({kAdmission, kHospNum, true});
    ctx.header.txtPatient = QStringLiteral("DELA CRUZ ,JUAN");
    ctx.header.txtRoom = QStringLiteral("R201");
    ctx.DoctorID1 = QStringLiteral("D01");
    NurseApproves nurse;
    ordering::OrderSave save(m_ws.app, nurse);
    ordering::SaveOutcome outcome = ordering::SaveOutcome::Failed;
    m_ws.messages.clear();
    const bool ran = ui::runStep(m_ws.messages, QStringLiteral("Message"), [&] { outcome = save.cmdSave_Click(grid, ctx); });
    if (ran && outcome == ordering::SaveOutcome::Saved) return {Told::Saved, QString(), save.sentRequests()};
    // The box's words after the screen's own lead-in.
    QString shown = m_ws.messages.shown().empty() ? QString() : m_ws.messages.last().prompt;
    if (shown.startsWith(ordering::kSaveErrorPrefix)) shown = shown.mid(ordering::kSaveErrorPrefix.size());
    return {shown == sql::kCommitInDoubtMessage ? Told::InDoubt : Told::NotSaved, shown, {}};
  }

  postingtest::Workstation m_ws;
  sql::Connection* m_conn;
  int m_firstProcess;
};

// What the server holds of each mark, and of the counters.
struct Held {
  // Per mark: its marked rows (tbEndoMaster for a posting, the log book for
  // the others), their numbers, and for a posting the slips they name.
  struct Save {
    int rows = 0;
    std::set<QString> slips;
    QStringList numbers;  // request numbers of the marked rows
    int auditLines = 0;   // a clinical send's audit lines
  };
  std::map<QString, Save> byMark;
  // A slip's rows in each table a posting writes.
  std::map<QString, std::vector<qint64>> slipRows;
  qint64 chargeSlip = 0, requestNum = 0, stationNum = 0;
  qint64 wardLogLines = 0;
  QStringList twice;  // numbers stored twice
};

const char* const kSlipTables[][2] = {{"CLINICAL_AREA..tbEndoMaster", "RefNum"},
                                      {"BILLING..tbBillDetail", "RefNum"},
                                      {"INVENTORY..tbInvStockCard", "RefNum"},
                                      {"STATION..tbNurseLogBook", "referencenum"}};

QString markOf(const QString& item) {
  const qsizetype slash = item.lastIndexOf(QLatin1Char('/'));
  return slash > 0 ? item.left(slash) : QString();
}

Held readHeld(sql::Connection& c) {
  Held h;
  std::set<QString> requestNumbers;
  for (const sql::Record& r : c.query(QStringLiteral("SELECT ItemID, RefNum, RequestNum FROM CLINICAL_AREA..tbEndoMaster"))) {
    const QString number = r.text(QStringLiteral("RequestNum"));
    if (!requestNumbers.insert(number).second) h.twice << QStringLiteral("request ") + number;
    const QString mark = markOf(r.text(QStringLiteral("ItemID")));
    if (mark.isEmpty()) continue;
    Held::Save& s = h.byMark[mark];
    ++s.rows;
    s.slips.insert(r.text(QStringLiteral("RefNum")));
  }
  std::set<QString> stationNumbers;
  for (const sql::Record& r : c.query(QStringLiteral("SELECT ItemID, RequestNum FROM STATION..tbNurseLogBook WHERE referencenum IS NULL"))) {
    const QString number = r.text(QStringLiteral("RequestNum"));
    if (!stationNumbers.insert(number).second) h.twice << QStringLiteral("station request ") + number;
    const QString mark = markOf(r.text(QStringLiteral("ItemID")));
    if (mark.isEmpty()) continue;
    Held::Save& s = h.byMark[mark];
    ++s.rows;
    s.numbers << number;
  }
  static const QRegularExpression exam(QStringLiteral(" - (\\S+/[LR]) \\) $"));
  for (const sql::Record& r : c.query(QStringLiteral("SELECT LogText FROM CLINICAL_AREA..tbUserLogs WHERE LogText LIKE 'Request Exam%'")))
    if (const auto m = exam.match(r.text(QStringLiteral("LogText"))); m.hasMatch()) ++h.byMark[markOf(m.captured(1))].auditLines;
  for (int t = 0; t < 4; ++t)
    for (const sql::Record& r : c.query(QStringLiteral("SELECT %1 AS Slip, COUNT(*) AS N FROM %2 WHERE %1 IS NOT NULL GROUP BY %1")
                                            .arg(QString::fromLatin1(kSlipTables[t][1]), QString::fromLatin1(kSlipTables[t][0])))) {
      auto& rows = h.slipRows[r.text(QStringLiteral("Slip"))];
      rows.resize(4);
      rows[size_t(t)] = r.integer(QStringLiteral("N"));
    }
  const auto slip = c.first(QStringLiteral("SELECT chargeslip, requestnum FROM CLINICAL_AREA..tbEndoSlip"));
  h.chargeSlip = slip->integer(QStringLiteral("chargeslip"));
  h.requestNum = slip->integer(QStringLiteral("requestnum"));
  h.stationNum = c.first(QStringLiteral("SELECT requestnum FROM STATION..tbNurseRequestCounter"))->integer(QStringLiteral("requestnum"));
  h.wardLogLines = c.first(QStringLiteral("SELECT COUNT(*) AS N FROM BUILD_FILE..tbLogUserUpdate WHERE Action LIKE 'SAVE PHARMACY REQUEST%'"))
                       ->integer(QStringLiteral("N"));
  return h;
}

// A database of the trial's own on the server the test names (ENDO_TEST_PG
// as OnServer leaves it), filled, with one save of each kind made before
// the faults: what a whole save of each kind writes, and where the
// counters stand.
struct TrialHospital {
  testsupport::TestDb db;
  std::vector<qint64> wholePosting[2];  // out, in: a slip's rows per table
  Held before;

  TrialHospital() {
    fillHospital(db);
    ProgramDesk first(db.info());
    for (int kind = 0; kind < kKinds; ++kind) {
      const Answer a = first.save(kind, QStringLiteral("0.%1").arg(kind));
      if (a.told != Told::Saved) throw std::runtime_error("a save before the trial failed: " + a.message.toStdString());
      if (kind == OutPatient || kind == InPatient) wholePosting[kind] = readHeld(db.conn()).slipRows[a.numbers.value(0)];
    }
    before = readHeld(db.conn());
  }
};

// Every check of a trial, on what the desks were told and the server holds.
void checkTrial(const faulttrial::Result& r, TrialHospital& hospital, sql::Connection& now) {
  EXPECT_EQ(r.deskFailures, QStringList());
  EXPECT_EQ(faulttrial::foreignWords(r), QStringList()) << "words a desk was shown that are not the program's";

  const Held held = readHeld(now);
  EXPECT_EQ(held.twice, QStringList()) << "numbers a counter gave twice";
  int storedPostings = 0, storedPostingRows = 0, storedStationRows = 0, storedWard = 0, saved = 0;
  std::set<QString> trialMarks;
  for (const faulttrial::Outcome& o : r.outcomes) {
    SCOPED_TRACE(testing::Message() << kKindNames[o.kind].toStdString() << " " << o.mark.toStdString());
    trialMarks.insert(o.mark);
    const auto it = held.byMark.find(o.mark);
    const Held::Save s = it == held.byMark.end() ? Held::Save{} : it->second;
    const int lines = int(kMarked[o.kind].size());
    // Whole once, or nothing: no part of a save stands alone.
    const bool once = s.rows == lines;
    EXPECT_TRUE(s.rows == 0 || once) << s.rows << " of its " << lines << " marked rows are stored";
    if (o.kind == OutPatient || o.kind == InPatient) {
      if (once) {
        EXPECT_EQ(s.slips.size(), 1u) << "its lines name more than one slip";
        const QString slip = *s.slips.begin();
        EXPECT_EQ(held.slipRows.count(slip) ? held.slipRows.at(slip) : std::vector<qint64>(), hospital.wholePosting[o.kind])
            << "slip " << slip.toStdString() << " is not what a whole posting writes";
        ++storedPostings;
        storedPostingRows += int(held.slipRows.count(slip) ? held.slipRows.at(slip)[0] : 0);
        if (o.answer.told == Told::Saved) {
        EXPECT_EQ(o.answer.numbers, QStringList{slip}) << "the slip handed back";
      }
      }
    } else if (once) {
      storedStationRows += lines;
      if (o.kind == WardRequest) ++storedWard;
      if (o.kind == ClinicalSend) {
        EXPECT_EQ(s.auditLines, lines) << "its audit lines";
      }
      QStringList stored = s.numbers, handed = o.answer.numbers;
      stored.sort();
      handed.sort();
      if (o.answer.told == Told::Saved) {
        EXPECT_EQ(handed, stored) << "the request numbers handed back";
      }
    }
    if (o.kind == ClinicalSend && !once) {
        EXPECT_EQ(s.auditLines, 0) << "audit lines of a send not stored";
      }
    switch (o.answer.told) {
      case Told::Saved:
        ++saved;
        EXPECT_TRUE(once) << "told saved";
        break;
      case Told::NotSaved: EXPECT_EQ(s.rows, 0) << "told not saved: " << o.answer.message.toStdString(); break;
      case Told::InDoubt: break;  // once or not at all, as above
    }
  }
  // No row of a save nobody made: every marked row is a trial's or the
  // first saves'.
  for (const auto& [mark, s] : held.byMark)
    if (!trialMarks.count(mark)) {
        EXPECT_TRUE(hospital.before.byMark.count(mark)) << "rows of no save: " << mark.toStdString();
      }
  // Every slip is a whole posting's: the first saves' and those of the trial.
  EXPECT_EQ(held.slipRows.size(), hospital.before.slipRows.size() + size_t(storedPostings)) << "slips of no posting";
  // The counters moved by what is stored, each number taken once: a save
  // told nothing was saved took none.
  EXPECT_EQ(held.chargeSlip - hospital.before.chargeSlip, storedPostings);
  EXPECT_EQ(held.requestNum - hospital.before.requestNum, storedPostingRows);
  EXPECT_EQ(held.stationNum - hospital.before.stationNum, storedStationRows);
  EXPECT_EQ(held.wardLogLines - hospital.before.wardLogLines, storedWard) << "a ward request's log line without its lines";
  EXPECT_GT(saved, 4 * kKinds) << "the desks went on saving between the faults";

  // The first action after each return lands within the bound.
  const int boundMs = faulttrial::fromEnvironment("ENDO_TRIAL_FIRST_SAVE_MS", 5000);
  const std::vector<faulttrial::Return> rets = faulttrial::returns(r, 4, std::chrono::milliseconds(boundMs));
  faulttrial::print(r, kKindNames, rets);
  for (const faulttrial::Return& ret : rets) {
    if (!ret.measured) continue;
    EXPECT_TRUE(ret.ms && *ret.ms < boundMs) << "desk " << ret.desk << " after fault " << ret.fault << ": "
                                          << (ret.ms ? QString::number(*ret.ms).toStdString() + " ms" : std::string("no save"));
  }
}

std::unique_ptr<faulttrial::Desk> deskOn(const sql::ConnectionInfo& info) { return std::make_unique<ProgramDesk>(info); }

}  // namespace

TEST(ProgramSavesUnderFaults, FourDesksThroughServerRestartsAreEachToldWhatTheServerHolds) {
  if (testsupport::TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the server's restarts are tried in the PostgreSQL run";
  QString why;
  testsupport::PrivateServer* server = testsupport::PrivateServer::get(&why);
  if (!server) GTEST_SKIP() << why.toStdString();
  const testsupport::OnServer on(*server);
  TrialHospital hospital;
  const sql::ConnectionInfo info = hospital.db.info();
  const int restarts = faulttrial::fromEnvironment("ENDO_TRIAL_RESTARTS", 4);
  const faulttrial::Result r = faulttrial::run(
      {.desks = 4, .kinds = kKinds}, [&](int) { return deskOn(info); },
      [&] { return faulttrial::restarts(*server, restarts, 20261218, 1000, 1800); });
  ASSERT_EQ(int(r.faults.size()), restarts);
  checkTrial(r, hospital, hospital.db.conn());
}

TEST(ProgramSavesUnderFaults, FourDesksThroughAFailoverToASynchronousStandbyFindEverySaveTheyWereToldOf) {
  if (testsupport::TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the failover is tried in the PostgreSQL run";
  testsupport::FailoverRig rig;
  const int started = rig.start();
  if (started == 3) GTEST_SKIP() << "PostgreSQL's server programs are not installed";
  ASSERT_EQ(started, 0) << rig.output().toStdString();
  // Both servers named, as a workstation's string names them: after the
  // failover libpq passes the stopped primary over for the promoted standby.
  const testsupport::OnServer on(sql::ConnectionInfo::parse(rig.servers()));
  TrialHospital hospital;
  const sql::ConnectionInfo info = hospital.db.info();
  const int loadMs = faulttrial::fromEnvironment("ENDO_TRIAL_FAILOVER_LOAD_MS", 1000);
  const faulttrial::Result r = faulttrial::run(
      {.desks = 4, .kinds = kKinds}, [&](int) { return deskOn(info); },
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(loadMs));
        faulttrial::Fault f{QStringLiteral("failover"), faulttrial::Clock::now(), {}};
        if (rig.failover() != 0) ADD_FAILURE() << rig.output().toStdString();
        f.back = faulttrial::Clock::now();
        // The desks go on saving on the new primary for as long again.
        std::this_thread::sleep_for(std::chrono::milliseconds(loadMs));
        return std::vector<faulttrial::Fault>{f};
      });
  // Read on the promoted standby, alone now.
  auto promoted = sql::Connection::open(hospital.db.info());
  ASSERT_EQ(promoted->first(QStringLiteral("SELECT inet_server_port() AS P"))->integer(QStringLiteral("P")), rig.standby());
  checkTrial(r, hospital, *promoted);
}

// The same desks through a connection pooler (pgbouncer) in front of the
// server, as a hospital of a few hundred workstations has it: handing out
// its server sessions per transaction, and per connection, while the server
// behind it is restarted (cleanly, then as after a crash) and the pooler
// stays. A desk's connection to the pooler outlives the restart unless a
// transaction of it was on the server then.
TEST(ProgramSavesUnderFaults, FourDesksThroughAPoolerWhileTheServerBehindItRestartsAreEachToldWhatItHolds) {
  if (testsupport::TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the server's restarts are tried in the PostgreSQL run";
  QString why;
  testsupport::PrivateServer* server = testsupport::PrivateServer::get(&why);
  if (!server) GTEST_SKIP() << why.toStdString();
  const testsupport::OnServer on(*server);
  const int restarts = faulttrial::fromEnvironment("ENDO_TRIAL_POOLED_RESTARTS", 2);
  for (const testsupport::Pooler::Mode mode : {testsupport::Pooler::Mode::Transaction, testsupport::Pooler::Mode::Session}) {
    SCOPED_TRACE(std::string("pool_mode = ") + testsupport::poolModeName(mode));
    std::printf("== pool_mode = %s\n", testsupport::poolModeName(mode));
    const std::unique_ptr<testsupport::Pooler> pooler = testsupport::Pooler::start(server->port(), {mode, 20}, &why);
    if (!pooler) GTEST_SKIP() << why.toStdString();
    TrialHospital hospital;
    const sql::ConnectionInfo info = pooler->through(hospital.db.info());
    const faulttrial::Result r = faulttrial::run(
        {.desks = 4, .kinds = kKinds}, [&](int) { return deskOn(info); },
        [&] { return faulttrial::restarts(*server, restarts, 20261219, 800, 1400); });
    ASSERT_EQ(int(r.faults.size()), restarts);
    checkTrial(r, hospital, hospital.db.conn());
    if (HasFailure()) std::printf("the pooler's last words:\n%s\n", qPrintable(pooler->log().right(6000)));
  }
}
