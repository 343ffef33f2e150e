// What the stay holds' triggers cost the billing office on the server: one
// UPDATE of 10,000 stays' charge rows (PATIENT_DATA..tbPatient2) in the
// hospital of fakehospital.h, each stay with its charge row, as the office
// writes it from a plain session of its own. The triggers take each row's
// stay (its admission's or visit's row, by key) before the row is written.
// The UPDATE with the triggers as they run now, beside the same UPDATE with
// the function as schema step 39 made it (its planner setting saved, set
// and restored around every row), and beside it with the triggers off; the
// sides alternating round after round. After the rounds, the stay tables'
// reads of one UPDATE as the server counted them: one read by key per stay
// table and row, none of a whole table.
// Run: ENDO_BENCH_PG=postgresql://... bench_stayholds (the server only: the
// embedded database lets one writer in at a time and has no such triggers);
// ENDO_BENCH_ROUNDS sets the rounds.
#include "batchinsert.h"
#include "benchenvironment.h"
#include "benchrun.h"
#include "fakehospital.h"
#include "handbackend.h"
#include "handquery.h"
#include "platform/sql/transaction.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

constexpr int kRows = 10000;
// 10,000 admissions in a row: their numbers are seven digits each, so the
// range of the texts holds exactly them.
constexpr int kFirstStay = 100000;

void fill(sql::Connection& c) {
  fake::fillHospital(c);
  if (c.first(QStringLiteral("SELECT IdNum FROM PATIENT_DATA..tbPatient2 WHERE IdNum = ?"), {fake::admissionNumber(fake::kAdmissions - 1)}))
    return;
  sql::Transaction tx(c);
  for (const bool admissions : {true, false})
    bench::insertBatched(c, QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IdNum, Askcashbasis, OkeyPH, okeycs) VALUES "), 4,
                         admissions ? fake::kAdmissions : fake::kVisits, [admissions](int i) {
                           return QVariantList{admissions ? fake::admissionNumber(i) : fake::visitNumber(i), 0, 1, 1};
                         });
  tx.commit();
  bench::refreshStatistics(c, {"patient_data.tbPatient2"});
}

std::unique_ptr<bench::HandBackend> g_backend;

// The office's statements, on its own session.
class Office {
public:
  explicit Office(bench::HandBackend& b)
      : m_b(b),
        m_update(b, QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyPH = ? WHERE IdNum >= ? AND IdNum < ?")),
        m_reads(b, QStringLiteral("SELECT relname, seq_scan, idx_scan FROM pg_stat_xact_user_tables"
                                  " WHERE schemaname = 'patient_data' AND relname IN ('tbpatient', 'tboutpatient') ORDER BY relname")) {}

  // Each round writes the other value, so every row changes.
  size_t update() {
    m_value = 1 - m_value;
    const int changed = m_update.changed({m_value, fake::admissionNumber(kFirstStay), fake::admissionNumber(kFirstStay + kRows)});
    if (changed != kRows) qFatal("the office's update changed %d rows, not %d", changed, kRows);
    return size_t(changed);
  }

  void run(const QString& statement) { bench::handTx(m_b, m_b.conn->dialect().rewrite(statement)); }
  void triggers(bool on) {
    run(QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatient2 %1 TRIGGER tr_tbPatient2_HoldsStay").arg(on ? "ENABLE" : "DISABLE"));
  }
  // The function as step 39 made it, or as it runs now.
  void plannerSetting(bool set) {
    run(QStringLiteral("ALTER FUNCTION PATIENT_DATA..fn_HoldStayOfRow() ") +
        (set ? QStringLiteral("SET enable_seqscan = off") : QStringLiteral("RESET enable_seqscan")));
  }

  // The stay tables' reads by key and whole, in one UPDATE with the
  // triggers as they run now.
  void printReads() {
    triggers(true);
    plannerSetting(false);
    bench::handTx(m_b, m_b.conn->dialect().beginStatement());
    const auto counts = [this] {
      std::vector<std::pair<qint64, qint64>> out;
      m_reads.exec();
      while (m_reads.next()) out.push_back({m_reads.value(1).toLongLong(), m_reads.value(2).toLongLong()});
      m_reads.finish();
      return out;
    };
    const auto before = counts();
    update();
    const auto after = counts();
    bench::handTx(m_b, QStringLiteral("COMMIT"));
    const char* names[] = {"tbOutPatient", "tbPatient"};
    for (size_t i = 0; i < after.size() && i < before.size() && i < 2; ++i)
      std::printf("  %-13s read by key %lld times, whole %lld times, in one UPDATE of %d charge rows\n", names[i],
                  after[i].second - before[i].second, after[i].first - before[i].first, kRows);
  }

private:
  bench::HandBackend& m_b;
  bench::HandQuery m_update, m_reads;
  int m_value = 1;
};

}  // namespace

int main(int argc, char** argv) {
  bench::zoneFromSystem();
  QCoreApplication app(argc, argv);
  if (qEnvironmentVariableIsEmpty("ENDO_BENCH_PG")) {
    std::printf("bench_stayholds runs on the server only: set ENDO_BENCH_PG=postgresql://...\n");
    return 0;
  }
  const int rounds = bench::roundsFromEnvironment(20);
  {
    Office office(bench::handBackend(g_backend, true, fill, QStringLiteral("stayholds"), {}));
    const auto update = [&office] { return office.update(); };
    const auto now = [&office] {
      office.triggers(true);
      office.plannerSetting(false);
    };
    const auto first = [&office] {
      office.triggers(true);
      office.plannerSetting(true);
    };
    const auto off = [&office] { office.triggers(false); };
    bench::runSideBySide("PostgreSQL: one UPDATE of 10,000 charge rows, each holding its stay, with the triggers as they run now",
                         {{"Update10000 beside step 39's function", update, update, 0, now, first},
                          {"Update10000 beside the triggers off", update, update, 0, now, off}},
                         rounds, {"now", "beside"});
    office.printReads();
  }
  bench::releaseHandBackend(g_backend);
  return 0;
}
