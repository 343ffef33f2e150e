#pragma once
// Side-by-side timing for the benchmarks: each case runs our way and by hand,
// the two alternating round after round so that a busy moment of the machine
// falls on both alike; per case the median of each, their ratio and the rows
// each answered.

#include <QString>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Case {
  std::string name;
  std::function<std::size_t()> ours;    // answers how many rows it saw
  std::function<std::size_t()> byHand;  // empty: no baseline, only our time
  double targetMs = 0;                  // 0: no target printed
  // Run untimed before each run of its side, when given: what the side
  // needs in place (a trigger on or off).
  std::function<void()> beforeOurs = {}, beforeHand = {};
};

// What the two sides are called in the table's head.
struct Sides {
  std::string ours = "ours", hand = "hand";
};

// Runs `rounds` rounds of every case (after one warm-up round) and prints a
// table to standard output.
void runSideBySide(const std::string& title, const std::vector<Case>& cases, int rounds, const Sides& sides = {});

// Rounds from ENDO_BENCH_ROUNDS, else the given default.
int roundsFromEnvironment(int fallback);

}  // namespace bench
