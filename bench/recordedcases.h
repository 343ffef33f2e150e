#pragma once
// A benchmark program of cases that each run a piece of the program beside
// the very statements it ran, by hand (recordedstatements.h), on SQLite and,
// with ENDO_BENCH_PG, PostgreSQL in one run: the plans first, then Google
// Benchmark's table and the ratio table, then one line a case with both
// times, the ratio, whether every plan is on an index and the case's target.

#include "batchinsert.h"
#include "handbackend.h"
#include "recordedstatements.h"
#include "timeratio.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct RecordedCase {
  std::string name;
  std::function<size_t(bool pg)> ours;  // one run of the program's side; the rows it gave
  double targetMs = 0;                  // a read's bound, or 0
  double targetRatio = 0;               // the bound against by hand, or 0
};

// ours(pg) gives the connection the program's side runs on; hand(pg) the
// backend whose plain session runs the statements by hand. Each case runs
// once before its statements are seen, so what a connection reads once and
// keeps (column lengths) is not counted.
inline void runRecordedCases(int argc, char** argv, const std::vector<RecordedCase>& cases,
                             const std::function<sql::Connection&(bool)>& ours, const std::function<HandBackend&(bool)>& hand) {
  std::vector<bool> backends{false};
  if (!qEnvironmentVariableIsEmpty("ENDO_BENCH_PG")) backends.push_back(true);
  struct Seen {
    std::vector<SeenStatement> statements;
    bool onIndex = true;
  };
  std::map<std::pair<bool, size_t>, Seen> seen;
  for (bool pg : backends)
    for (size_t i = 0; i < cases.size(); ++i) {
      sql::Connection& c = ours(pg);
      cases[i].ours(pg);
      Seen s;
      s.statements = statementsOf(c, [&] { cases[i].ours(pg); });
      s.onIndex = printPlans(c, cases[i].name.c_str(), s.statements);
      seen.emplace(std::make_pair(pg, i), std::move(s));
    }
  for (bool pg : backends) {
    const std::string side = pg ? "PostgreSQL/" : "SQLite/";
    for (size_t i = 0; i < cases.size(); ++i) {
      const RecordedCase& k = cases[i];
      benchmark::RegisterBenchmark((side + k.name + "/ours").c_str(), [&k, pg](benchmark::State& state) {
        size_t rows = 0;
        for (auto _ : state) rows = k.ours(pg);
        state.counters["rows"] = double(rows);
      })->Unit(benchmark::kMillisecond);
      const std::vector<SeenStatement>& statements = seen[{pg, i}].statements;
      benchmark::RegisterBenchmark((side + k.name + "/by_hand").c_str(), [&hand, &statements, pg](benchmark::State& state) {
        HandBackend& b = hand(pg);
        HandStatements byHand(*b.byHand, b.conn->dialect(), statements);
        size_t rows = 0;
        for (auto _ : state) rows = byHand.run();
        state.counters["rows"] = double(rows);
      })->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchsupport::TimeRatioReporter reporter("ours", "by_hand");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\n%-20s %-10s %10s %10s %7s %6s  %s\n", "case", "backend", "ours ms", "hand ms", "ratio", "index", "target");
  for (bool pg : backends)
    for (size_t i = 0; i < cases.size(); ++i) {
      const RecordedCase& k = cases[i];
      const std::string name = (pg ? "PostgreSQL/" : "SQLite/") + k.name;
      const double o = reporter.clientMs(name), h = reporter.baselineMs(name);
      if (o < 0 || h <= 0) continue;
      const bool met = (k.targetMs <= 0 || o < k.targetMs) && (k.targetRatio <= 0 || o / h <= k.targetRatio);
      const QString target =
          k.targetMs > 0 ? QStringLiteral("under %1 ms").arg(k.targetMs) : QStringLiteral("within %1x").arg(k.targetRatio);
      std::printf("%-20s %-10s %10.3f %10.3f %6.2fx %6s  %s %s\n", k.name.c_str(), pg ? "PostgreSQL" : "SQLite", o, h, o / h,
                  seen[{pg, i}].onIndex ? "yes" : "no", qPrintable(target), met ? "met" : "MISSED");
    }
  std::fflush(stdout);
}

}  // namespace bench
