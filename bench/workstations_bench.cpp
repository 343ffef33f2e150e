// Workstations posting at the same time on one database: each a thread with
// its own connection, posting 20-line requests (out-patient, in-patient and
// receivable in turn) back to back, far busier than any clerk, and between
// two postings reading as its main window and a look-up do (the pending-
// request poll and a patient found by number). Counts the postings refused
// because another workstation held the database past the busy timeout, times
// each posting and each read (median, 99th percentile, longest), and proves
// nothing partial: every slip number the counter handed out is a posting that
// landed whole, with the rows its kind writes, and a refused posting left no
// row and took no number.
//
// Run: build/bench/bench_workstations. SQLite in a new temporary folder per
// run; ENDO_BENCH_PG=postgresql://user@host:port/db adds PostgreSQL (the
// postings pile up there). ENDO_BENCH_WORKSTATIONS lists the workstation
// counts (default "1,2,4,8"), ENDO_BENCH_POSTINGS the postings of each
// workstation (default 300).
#include "benchenvironment.h"
#include "benchserver.h"
#include "postingrequest.h"

#include "server/database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

namespace {

using namespace benchposting;

const QString kBusy = QStringLiteral("The database is busy at another workstation; nothing was saved. Try again.");

// The rows one posting writes, by table, keyed by its slip number.
struct Footprint {
  qint64 requests = 0, bills = 0, stockCards = 0, logBook = 0;
  bool operator==(const Footprint&) const = default;
};

const struct {
  const char* table;
  const char* key;
  qint64 Footprint::*count;
} kTables[] = {{"CLINICAL_AREA..tbEndoMaster", "RefNum", &Footprint::requests},
               {"BILLING..tbBillDetail", "RefNum", &Footprint::bills},
               {"INVENTORY..tbInvStockCard", "RefNum", &Footprint::stockCards},
               {"STATION..tbNurseLogBook", "referencenum", &Footprint::logBook}};

std::map<QString, Footprint> footprints(sql::Connection& c) {
  std::map<QString, Footprint> out;
  for (const auto& t : kTables)
    for (const sql::Record& r : c.query(QStringLiteral("SELECT %1 AS Slip, COUNT(*) AS n FROM %2 WHERE %1 LIKE 'C%' GROUP BY %1")
                                            .arg(QString::fromLatin1(t.key), QString::fromLatin1(t.table))))
      out[r.text(QStringLiteral("Slip"))].*t.count = r.integer(QStringLiteral("n"));
  return out;
}

qint64 nextSlip(sql::Connection& c) {
  return c.first(QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA..tbEndoSlip"))->integer(QStringLiteral("chargeslip"));
}

struct Outcome {
  Kind kind;
  QString slip;  // empty: refused
  double ms = 0;
  double readMs = 0;  // the reads after it
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

// One run: n workstations, each posting `postings` requests back to back.
void run(const sql::ConnectionInfo& info, int n, int postings, const char* backend) {
  auto db = server::openHospital(info, {.demoDataWhenNew = false});
  addMasterFiles(*db);
  // One posting of each kind first: what a whole posting of that kind writes.
  std::map<Kind, Footprint> whole;
  {
    auto app = workstation(*db);
    for (Kind kind : {Out, In, Receivable}) {
      const QString slip = requests::RequestPosting(*app, input(kind)).post(*gridOf(kind)).chargeSlipNo;
      whole[kind] = footprints(*db)[slip];
    }
  }
  const std::map<QString, Footprint> before = footprints(*db);
  const qint64 firstSlip = nextSlip(*db);

  std::mutex lock;
  std::vector<Outcome> outcomes;
  QStringList failures;
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> threads;
  for (int w = 0; w < n; ++w)
    threads.emplace_back([&, w] {
      std::vector<Outcome> mine;
      try {
        // Each workstation opens its own connection in its own thread.
        auto conn = server::connect(info);
        auto app = workstation(*conn);
        for (int i = 0; i < postings; ++i) {
          const Kind kind = Kind((i + w) % 3);
          const auto grid = gridOf(kind);
          Outcome o{kind, QString()};
          const auto t0 = std::chrono::steady_clock::now();
          try {
            o.slip = requests::RequestPosting(*app, input(kind)).post(*grid).chargeSlipNo;
          } catch (const sql::SqlError& e) {
            if (e.message() != kBusy) throw;
          }
          const auto t1 = std::chrono::steady_clock::now();
          o.ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
          conn->call(QStringLiteral("Clinical_area..sp_EndoCheckPending"));
          conn->call(QStringLiteral("CLINICAL_AREA..spGlobal_RegularPatients"), {QString(), QStringLiteral("1"), QStringLiteral("BH1")});
          o.readMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count();
          mine.push_back(o);
        }
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> g(lock);
        failures << QString::fromUtf8(e.what());
      }
      std::lock_guard<std::mutex> g(lock);
      outcomes.insert(outcomes.end(), mine.begin(), mine.end());
    });
  for (std::thread& t : threads) t.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // Nothing partial: the counter moved once per posting that landed; each of
  // those slips holds exactly what a whole posting of its kind writes; no
  // other slip gained a row.
  std::vector<double> times, reads;
  int refused = 0, landed = 0, broken = 0;
  std::map<QString, Kind> kindOf;
  for (const Outcome& o : outcomes) {
    times.push_back(o.ms);
    reads.push_back(o.readMs);
    if (o.slip.isEmpty()) {
      ++refused;
    } else {
      ++landed;
      kindOf[o.slip] = o.kind;
    }
  }
  const std::map<QString, Footprint> after = footprints(*db);
  for (const auto& [slip, rows] : after) {
    const auto was = before.find(slip);
    if (was != before.end()) {
      broken += rows == was->second ? 0 : 1;
      continue;
    }
    const auto k = kindOf.find(slip);
    broken += k != kindOf.end() && rows == whole[k->second] ? 0 : 1;
  }
  for (const auto& [slip, kind] : kindOf) broken += after.count(slip) ? 0 : 1;
  const qint64 numbers = nextSlip(*db) - firstSlip;
  std::printf("%-10s %4d %9d %7d %7d %9.1f %9.1f %9.1f %9.1f %9.1f %8.1f  %s\n", backend, n, n * postings, landed, refused,
              percentile(times, 0.5), percentile(times, 0.99), percentile(times, 1.0), percentile(reads, 0.99), seconds, landed / seconds,
              failures.isEmpty() && broken == 0 && numbers == landed
                  ? "whole or absent"
                  : qPrintable(QStringLiteral("PARTIAL: %1 slips wrong, %2 numbers for %3 postings; %4")
                                   .arg(broken)
                                   .arg(numbers)
                                   .arg(landed)
                                   .arg(failures.join(QStringLiteral("; ")))));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  bench::zoneFromSystem();
  QCoreApplication app(argc, argv);
  QList<int> counts;
  for (const QString& n : qEnvironmentVariable("ENDO_BENCH_WORKSTATIONS", QStringLiteral("1,2,4,8")).split(QLatin1Char(',')))
    if (n.toInt() > 0) counts << n.toInt();
  const int postings = qEnvironmentVariableIntValue("ENDO_BENCH_POSTINGS") > 0 ? qEnvironmentVariableIntValue("ENDO_BENCH_POSTINGS") : 300;
  std::printf(
      "Workstations posting %d-line requests back to back, %d each (SQLite: journal DELETE, busy timeout 10 s; a refusal is\n"
      "\"%s\")\n\n",
      kLines, postings, qPrintable(kBusy));
  std::printf("%-10s %4s %9s %7s %7s %9s %9s %9s %9s %9s %8s  %s\n", "backend", "ws", "postings", "landed", "refused", "median ms",
              "p99 ms", "max ms", "reads p99", "seconds", "per s", "every posting");
  for (int n : counts) {
    QTemporaryDir dir;
    run(sql::ConnectionInfo::parse(dir.path()), n, postings, "SQLite");
  }
  if (!qEnvironmentVariableIsEmpty("ENDO_BENCH_PG"))
    for (int n : counts) run(bench::ownServer(), n, postings, "PostgreSQL");
  return 0;
}
