// A stay's saves cost the same however long the stay: the ward's 20-line
// pharmacy request and the clinical screen's 15-exam send, each through the
// program on an open admission of the hospital of fakehospital.h that holds
// 10,000 log-book lines (eight in ten the pharmacy's, the rest the
// laboratory's and x-ray's, half of them waiting), beside the same save on
// an admission that holds none of its own, the two alternating round after
// round; and a pick's pending test of one item on each. Each save asks
// items no round asked before, so every save is stored. A save that read
// the long stay's lines of its department, or its waiting lines, to test
// its items would cost more on the long stay, the more the longer; the
// ratio should stay near 1. Each run starts from the same stays: the lines
// earlier runs saved are removed first.
// Run: bench_longstay; ENDO_BENCH_PG=postgresql://... adds a PostgreSQL run
// in the same run; ENDO_BENCH_ROUNDS sets the rounds.
#include "clinical/chart/clinicalcontext.h"
#include "clinical/ordering/ordersave.h"
#include "components/clsrequest.h"
#include "core/appstate.h"
#include "core/userapproval.h"
#include "platform/sql/transaction.h"
#include "receivables/warditemgrid.h"
#include "receivables/wardsave.h"
#include "server/passwordhash.h"

#include "batchinsert.h"
#include "benchenvironment.h"
#include "benchrun.h"
#include "fakehospital.h"
#include "handbackend.h"
#include "loggedin.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

constexpr int kStayLines = 10000;
const QString kLongStay = fake::admissionNumber(fake::kAdmissions - 1);
// The stays with no line of their own: each round's is another open admission.
QString emptyStay(int n) { return fake::admissionNumber(fake::kAdmissions - 2 - n); }
// What the saves ask: items of this benchmark's own, removed before a run.
const QString kItemPrefix = QStringLiteral("LS");

void fill(sql::Connection& c) {
  fake::fillHospital(c);
  if (!c.first(QStringLiteral("SELECT UserID FROM PASSWORD..tbUsers WHERE UserID = 'WARDNURSE'"))) {
    sql::Transaction tx(c);
    const server::PasswordHash h = server::hashPassword(QStringLiteral("pw"));
    c.execute(QStringLiteral("INSERT INTO PASSWORD..tbUsers (UserID, EmployeeCode, EmployeeName, PasswordSalt, PasswordHash,"
                             " PasswordIterations, Supervisor, Active) VALUES ('WARDNURSE', '7002', 'REYES, CORAZON', ?, ?, ?, 0, 1)"),
              {h.salt, h.hash, h.iterations});
    tx.commit();
  }
  if (c.first(QStringLiteral("SELECT IdNum FROM STATION..tbNurseLogBook WHERE IdNum = ? AND RequestNum = 'LONG0'"), {kLongStay})) return;
  sql::Transaction tx(c);
  const QDateTime start(QDate(2025, 6, 1), QTime(8, 0));
  bench::insertBatched(
      c,
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, DepartmentID, ItemID, Description,"
                     " Quantity, Amount, RequestNum, RequestBy, RequestDate, RecordStatus) VALUES "),
      13, kStayLines, [&](int i) {
        const QString dept = i % 10 == 0 ? QStringLiteral("LB") : i % 10 == 1 ? QStringLiteral("XR") : QStringLiteral("PH");
        return QVariantList{fake::hospitalNumber(1),
                            kLongStay,
                            QStringLiteral("I"),
                            dept,
                            dept,
                            QStringLiteral("IT%1").arg(i % 400),
                            QStringLiteral("ITEM"),
                            1,
                            100,
                            QStringLiteral("LONG%1").arg(i),
                            QStringLiteral("NURSE"),
                            start.addSecs(qint64(i) * 600),
                            i % 4 < 2 ? QVariant() : QVariant(QStringLiteral("X"))};
      });
  tx.commit();
  bench::refreshStatistics(c, {"station.tbNurseLogBook"});
}

// Every run from the same stays: the lines and numbers' rows earlier runs
// saved go.
void removeEarlierRuns(sql::Connection& c) {
  sql::Transaction tx(c);
  c.execute(QStringLiteral("DELETE FROM STATION..tbNurseLogBook WHERE ItemID LIKE ?"), {QString(kItemPrefix + QLatin1Char('%'))});
  tx.commit();
}

bench::FilledBackends g_filled(fill);

struct Workstation : bench::LoggedIn {
  explicit Workstation(const sql::ConnectionInfo& info) : LoggedIn(info, QStringLiteral("WARDNURSE")) {
    app.NurseRequests = std::make_unique<Caspen::clsRequest>(app.conEndo);
  }
};

QString itemOf(const char* road, char side, int round, int line) {
  return kItemPrefix + QStringLiteral("%1%2%3_%4").arg(QLatin1String(road)).arg(QLatin1Char(side)).arg(round).arg(line);
}

// A ward's 20 pharmacy lines, typed before the rounds are timed, by generic
// name (no stock read).
std::vector<std::unique_ptr<receivables::WardItemGrid>> typedRequests(char side, int rounds) {
  std::vector<std::unique_ptr<receivables::WardItemGrid>> out;
  for (int round = 0; round < rounds; ++round) {
    auto lines = std::make_unique<receivables::WardItemGrid>(receivables::pharmacyEdition());
    lines->Form_Load(11000);
    lines->grid().setRows(21);
    for (int row = 1; row <= 20; ++row) {
      const QString cells[] = {itemOf("W", side, round, row), QStringLiteral("AMOXICILLIN"), QStringLiteral("TID"),
                               QStringLiteral("2"),           QStringLiteral("37"),          QString(),
                               QStringLiteral("1"),           QStringLiteral("18.5")};
      for (int col = 0; col < 8; ++col) lines->setCell(row, col + 1, cells[col]);
    }
    out.push_back(std::move(lines));
  }
  return out;
}

class WardSaves {
public:
  WardSaves(Workstation& ws, char side, int rounds) : m_ws(ws), m_side(side), m_requests(typedRequests(side, rounds)) {}
  size_t operator()() {
    if (m_next >= m_requests.size()) qFatal("more rounds than requests typed");
    const int round = int(m_next);
    const QString stay = m_side == 'L' ? kLongStay : emptyStay(2 * round);
    try {
      receivables::WardSave(m_ws.app, *m_requests[m_next++]).save({fake::hospitalNumber(1), stay, QStringLiteral("D01"), false});
    } catch (const std::exception& e) {
      qFatal("the ward save for %s was refused: %s", qPrintable(stay), e.what());
    }
    return 20;
  }

private:
  Workstation& m_ws;
  char m_side;
  std::vector<std::unique_ptr<receivables::WardItemGrid>> m_requests;
  size_t m_next = 0;
};

struct Approved : core::CancelApproval {
  QString approve() override { return QStringLiteral("NURSE"); }
};

class Sends {
public:
  Sends(Workstation& ws, char side) : m_ws(ws), m_side(side) {}
  size_t operator()() {
    const int round = m_round++;
    const QString stay = m_side == 'L' ? kLongStay : emptyStay(2 * round + 1);
    std::vector<ordering::Order> rows;
    for (int i = 0; i < 15; ++i) {
      ordering::Order r;
      r.dept = i % 2 ? QStringLiteral("LB") : QStringLiteral("XR");
      r.code = itemOf("S", m_side, round, i);
      r.description = QStringLiteral("EXAM %1").arg(i);
      r.amount = vb::Money::fromInt(100 + i);
      r.stat = QStringLiteral("N");
      rows.push_back(r);
    }
    chart::ClinicalContext ctx;
    ctx.open({stay, fake::hospitalNumber(1), true});
    ctx.header.txtPatient = QStringLiteral("PATIENT");
    Approved approved;
    try {
      ordering::OrderSave(m_ws.app, approved).Save_Requests(rows, ctx, QStringLiteral("NURSE"));
    } catch (const std::exception& e) {
      qFatal("the send for %s was refused: %s", qPrintable(stay), e.what());
    }
    return rows.size();
  }

private:
  Workstation& m_ws;
  char m_side;
  int m_round = 0;
};

// A pick's pending test of one exam, the statement every save's test
// shares, alone.
size_t pick(Workstation& ws, const QString& stay) {
  return ws.app.conEndo->call(QStringLiteral("STATION..Nurse_CheckExamStatus"), {stay, QStringLiteral("LSPICK"), QStringLiteral("PH")})
      .size();
}

}  // namespace

int main(int argc, char** argv) {
  bench::zoneFromSystem();
  QCoreApplication app(argc, argv);
  const std::vector<bool> backends = bench::backendsFromEnvironment();
  const int rounds = bench::roundsFromEnvironment(40);
  for (bool pg : backends) {
    sql::Connection& c = g_filled.get(pg);
    removeEarlierRuns(c);
    {
      Workstation ws(c.info());
      // A warm-up round besides the timed ones, which are made even.
      auto wardLong = std::make_shared<WardSaves>(ws, 'L', rounds + 2), wardEmpty = std::make_shared<WardSaves>(ws, 'E', rounds + 2);
      auto sendLong = std::make_shared<Sends>(ws, 'L'), sendEmpty = std::make_shared<Sends>(ws, 'E');
      bench::runSideBySide(std::string(pg ? "PostgreSQL" : "SQLite") + ": each save on a stay of 10,000 lines beside one on a stay of none",
                           {{"WardSave20", [wardLong] { return (*wardLong)(); }, [wardEmpty] { return (*wardEmpty)(); }},
                            {"ClinicalSend15", [sendLong] { return (*sendLong)(); }, [sendEmpty] { return (*sendEmpty)(); }},
                            {"PendingTest1", [&ws] { return pick(ws, kLongStay); }, [&ws] { return pick(ws, emptyStay(0)); }}},
                           rounds, {"long", "empty"});
    }
    const auto lines = c.first(QStringLiteral("SELECT COUNT(*) AS n FROM STATION..tbNurseLogBook WHERE IdNum = ?"), {kLongStay});
    std::printf("  the long stay holds %lld lines after the rounds\n", lines ? lines->integer(QStringLiteral("n")) : -1LL);
  }
  g_filled.reset();
  return 0;
}
