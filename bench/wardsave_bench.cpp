// A ward's 20-line pharmacy request saved for an open admission of the
// hospital of fakehospital.h (400,000 log-book lines): the stay held and
// read again, the pending test of its items, the lines and the user log in
// one transaction. It runs through the program on a logged-in workstation,
// beside the same statements by hand (prepared once on a session of their
// own, handsession.h), the two alternating round after round, each round
// asking items no round before asked; it should stay within 1.1 times them.
// Before the rounds, one save of each side is read back: both must have
// stored the same lines.
// Run: bench_wardsave; ENDO_BENCH_PG=postgresql://... adds a PostgreSQL run
// in the same run.
#include "core/appstate.h"
#include "platform/sql/transaction.h"
#include "receivables/warditemgrid.h"
#include "receivables/wardsave.h"
#include "server/passwordhash.h"
#include "server/procedures/nurselogbook.h"

#include "benchenvironment.h"
#include "benchrun.h"
#include "fakehospital.h"
#include "handbackend.h"
#include "handquery.h"
#include "loggedin.h"
#include "recordedstatements.h"

#include <QCoreApplication>

namespace {

constexpr int kLines = 20;
// An open admission of the fake hospital, charged by nobody else.
const QString kStay = fake::admissionNumber(fake::kAdmissions - 200);

void fill(sql::Connection& c) {
  fake::fillHospital(c);
  if (c.first(QStringLiteral("SELECT UserID FROM PASSWORD..tbUsers WHERE UserID = 'WARDNURSE'"))) return;
  sql::Transaction tx(c);
  const server::PasswordHash h = server::hashPassword(QStringLiteral("pw"));
  c.execute(
      QStringLiteral("INSERT INTO PASSWORD..tbUsers (UserID, EmployeeCode, EmployeeName, PasswordSalt, PasswordHash, PasswordIterations,"
                     " Supervisor, Active) VALUES ('WARDNURSE', '7002', 'REYES, CORAZON', ?, ?, ?, 0, 1)"),
      {h.salt, h.hash, h.iterations});
  c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = NULL, BillingDate = NULL WHERE IdNum = ?"), {kStay});
  tx.commit();
}

using Backend = bench::HandBackend;
std::unique_ptr<Backend> g_backends[2];

Backend& backend(bool pg) {
  const bool made = g_backends[pg ? 1 : 0] != nullptr;
  Backend& b = bench::handBackend(g_backends[pg ? 1 : 0], pg, fill, pg ? QStringLiteral("ward-pg") : QStringLiteral("ward-lite"),
                                  {QStringLiteral("PATIENT_DATA"), QStringLiteral("BUILD_FILE"), QStringLiteral("STATION"),
                                   QStringLiteral("INVENTORY"), QStringLiteral("PASSWORD")});
  if (!made) bench::addSessionTriggers(b);
  return b;
}

struct Workstation : bench::LoggedIn {
  explicit Workstation(const sql::ConnectionInfo& info) : LoggedIn(info, QStringLiteral("WARDNURSE")) {}
};
std::unique_ptr<Workstation> g_workstations[2];

Workstation& workstation(bool pg) {
  auto& w = g_workstations[pg ? 1 : 0];
  if (!w) w = std::make_unique<Workstation>(backend(pg).conn->info());
  return *w;
}

// The items of a round of one side: none asked by an earlier round, or by
// an earlier run of the benchmark (its saves stay on the server).
QString itemOf(char side, int round, int line) {
  static const QString run = QString::number(QDateTime::currentSecsSinceEpoch() % 1000000, 36).toUpper();
  return QStringLiteral("%1%2_%3_%4").arg(QLatin1Char(side)).arg(run).arg(round).arg(line);
}

// The pharmacy items a round of one side asks.
std::vector<server::AskedItem> asked(int round, char side) {
  std::vector<server::AskedItem> out;
  for (int line = 1; line <= kLines; ++line) out.push_back({itemOf(side, round, line), QStringLiteral("PH")});
  return out;
}

// The screen's lines of each round of ours, typed before the rounds are
// timed: the benchmark times the save. By generic name, so no stock is read.
std::vector<std::unique_ptr<receivables::WardItemGrid>> typedRequests(int rounds) {
  std::vector<std::unique_ptr<receivables::WardItemGrid>> out;
  for (int round = 0; round < rounds; ++round) {
    auto lines = std::make_unique<receivables::WardItemGrid>(receivables::pharmacyEdition());
    lines->Form_Load(11000);
    lines->grid().setRows(kLines + 1);
    for (int row = 1; row <= kLines; ++row) {
      const QString cells[] = {itemOf('O', round, row), QStringLiteral("AMOXICILLIN"), QStringLiteral("TID"), QStringLiteral("2"),
                               QStringLiteral("37"),    QString(),                     QStringLiteral("1"),   QStringLiteral("18.5")};
      for (int col = 0; col < 8; ++col) lines->setCell(row, col + 1, cells[col]);
    }
    out.push_back(std::move(lines));
  }
  return out;
}

class SaveOurs {
public:
  SaveOurs(bool pg, int rounds) : m_pg(pg), m_requests(typedRequests(rounds)) {}
  size_t operator()() {
    if (m_next >= m_requests.size()) qFatal("more rounds than requests typed");
    try {
      receivables::WardSave(workstation(m_pg).app, *m_requests[m_next++])
          .save({fake::hospitalNumber(1), kStay, QStringLiteral("D01"), false});
    } catch (const receivables::WardSaveRefused& r) {
      qFatal("the save was refused: %s", qPrintable(r.text));
    }
    return kLines;
  }

private:
  bool m_pg;
  std::vector<std::unique_ptr<receivables::WardItemGrid>> m_requests;
  size_t m_next = 0;
};

// The same save by hand, begun as the program begins a save: the stay held
// and read again with its charge row, the pending test of the items, the
// save's time, each line with its
// number, the user log, one transaction; each value as the program stores
// it (NULL for the four flags the station's procedure is sent and does
// not store).
class SaveByHand {
public:
  explicit SaveByHand(Backend& b)
      : m_b(b),
        m_save(b),
        m_hold(b, QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET IdNum = IdNum WHERE IdNum = ?")),
        m_stay(b, QStringLiteral("SELECT S.DcrDate, S.BillingDate, NULL AS OPDStatus, C.IdNum AS ChargeRow, C.Askcashbasis AS Askcashbasis,"
                                 " C.OkeyPH AS OkeyPH FROM PATIENT_DATA..tbPatient S"
                                 " LEFT JOIN PATIENT_DATA..tbPatient2 C ON C.IdNum = S.IdNum WHERE S.IdNum = ?")),
        m_pending(b, server::pendingLinesQuery(b.conn->dialect(), kStay, asked(0, 'H')).statement),
        m_counter(b, QStringLiteral("UPDATE STATION..tbNurseRequestCounter SET requestnum = COALESCE(requestnum, 0) + 1"
                                    " RETURNING requestnum - 1 AS taken")),
        m_line(b, QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, DosageID,"
                                 " RequestDate, RevenueID, DepartmentID, DoctorID, RequestBy, Remarks, Description, RequestDeptID,"
                                 " ByGeneric, RequestNum, RecordStatus, StatFlag, SectionID, TransplantID, DialysisID, HemoPatientType)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?)")),
        m_log(b, QStringLiteral("INSERT INTO BUILD_FILE..tbLogUserUpdate (EmployeeCode, Area, Action, LogDate) VALUES (?, ?, ?, ?)")) {}

  size_t operator()() {
    const int round = m_round++;
    m_save.begin();
    m_hold.run({kStay});
    if (m_stay.run({kStay}) != 1) qFatal("by hand: the stay %s is not on file", qPrintable(kStay));
    if (m_pending.run(server::pendingLinesQuery(m_b.conn->dialect(), kStay, asked(round, 'H')).params) != 0)
      qFatal("by hand: an item is pending");
    const QString now = m_save.now();
    for (int line = 1; line <= kLines; ++line) {
      const QString number = m_counter.single().toString();
      m_line.run({fake::hospitalNumber(1), kStay, QStringLiteral("I"), itemOf('H', round, line), QStringLiteral("37"), QStringLiteral("2"),
                  QStringLiteral("TID"), now, QStringLiteral("PH"), QStringLiteral("PH"), QStringLiteral("D01"), QStringLiteral("7002"),
                  QString(), QStringLiteral("AMOXICILLIN"), QStringLiteral("EY"), QStringLiteral("1"), number, QVariant(), QVariant(),
                  QVariant(), QVariant(), QVariant()});
    }
    m_log.run({QStringLiteral("7002"), QStringLiteral("EY"), QString(QStringLiteral("SAVE PHARMACY REQUEST ") + kStay), now});
    m_save.commit();
    return kLines;
  }

private:
  Backend& m_b;
  int m_round = 0;
  bench::HandSave m_save;
  bench::HandQuery m_hold, m_stay, m_pending, m_counter, m_line, m_log;
};

// What a round of one side stored, but for what sets it apart (its items,
// numbers, keys and time): its lines, in order.
QStringList stored(sql::Connection& c, char side, int round) {
  QStringList out;
  const QString items = itemOf(side, round, 0).chopped(1) + QLatin1Char('%');
  for (const sql::Record& r :
       c.query(QStringLiteral("SELECT * FROM STATION..tbNurseLogBook WHERE IdNum = ? AND ItemID LIKE ? ORDER BY LogID"), {kStay, items})) {
    QStringList cells;
    for (int i = 0; i < r.count(); ++i)
      if (!QStringList{"logid", "itemid", "requestnum", "requestdate"}.contains(r.name(i)))
        cells << r.name(i) + QLatin1Char('=') + (r.value(i).isNull() ? QStringLiteral("NULL") : r.value(i).toString());
    out << cells.join(QLatin1Char('|'));
  }
  return out;
}

// One save of each side, seen and read back: both must run the same
// statements and store the same lines.
void sameStored(bool pg, SaveOurs& ours, SaveByHand& hand) {
  bench::sameStatements(
      *workstation(pg).app.conEndo, *backend(pg).byHand, [&ours] { ours(); }, [&hand] { hand(); }, "the ward's save");
  const QStringList a = stored(*backend(pg).conn, 'O', 0), b = stored(*backend(pg).conn, 'H', 0);
  if (a.size() != kLines || a != b)
    qFatal("the program and the hand side stored different lines:\n%s\n--\n%s", qPrintable(a.join(QLatin1Char('\n'))),
           qPrintable(b.join(QLatin1Char('\n'))));
}

}  // namespace

int main(int argc, char** argv) {
  bench::zoneFromSystem();
  QCoreApplication app(argc, argv);
  const std::vector<bool> backends = bench::backendsFromEnvironment();
  const int rounds = bench::roundsFromEnvironment(40);
  for (bool pg : backends) {
    SaveByHand hand(backend(pg));
    // A round read back and a warm-up round besides the timed ones, which
    // are made even.
    auto ours = std::make_shared<SaveOurs>(pg, rounds + 3);
    sameStored(pg, *ours, hand);
    bench::runSideBySide(std::string(pg ? "PostgreSQL" : "SQLite") + ": a ward's 20-line request (within 1.1x by hand)",
                         {{"WardSave20", [ours] { return (*ours)(); }, [&hand] { return hand(); }}}, rounds);
  }
  g_workstations[0].reset();
  g_workstations[1].reset();
  for (auto& b : g_backends) bench::releaseHandBackend(b);
  return 0;
}
