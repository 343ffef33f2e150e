#include "benchrun.h"

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

double timeMs(const std::function<std::size_t()>& f, std::size_t& rows) {
  const auto start = std::chrono::steady_clock::now();
  rows = f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int roundsFromEnvironment(int fallback) {
  const int n = qEnvironmentVariableIntValue("ENDO_BENCH_ROUNDS");
  return n > 0 ? n : fallback;
}

void runSideBySide(const std::string& title, const std::vector<Case>& cases, int rounds, const Sides& sides) {
  // An even number of rounds, so each side of every case goes first as often
  // as second: with one more first run, a case of a tenth of a millisecond
  // takes its median from the side's runs after another case (its caches
  // cold) against the other side's runs right after it.
  rounds += rounds % 2;
  std::vector<std::vector<double>> ours(cases.size()), hand(cases.size());
  std::vector<std::size_t> oursRows(cases.size()), handRows(cases.size());
  for (int round = -1; round < rounds; ++round) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
      // Which side goes first alternates, so neither always finds the cache warm.
      const bool handFirst = (round + int(i)) % 2 != 0;
      for (int side = 0; side < 2; ++side) {
        const bool byHand = (side == 0) == handFirst;
        if (byHand && !cases[i].byHand) continue;
        if (const auto& before = byHand ? cases[i].beforeHand : cases[i].beforeOurs) before();
        const double ms = timeMs(byHand ? cases[i].byHand : cases[i].ours, byHand ? handRows[i] : oursRows[i]);
        if (round >= 0) (byHand ? hand : ours)[i].push_back(ms);
      }
    }
  }
  std::printf("\n%s (median of %d interleaved rounds)\n", title.c_str(), rounds);
  std::printf("%-46s %10s %10s %7s %7s %7s %9s\n", "case", (sides.ours + " ms").c_str(), (sides.hand + " ms").c_str(), "ratio", "rows",
              sides.hand.substr(0, 7).c_str(), "target");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const double o = median(ours[i]);
    char handText[32] = "-", ratioText[32] = "-", handRowsText[32] = "-", target[32] = "";
    if (cases[i].byHand) {
      const double h = median(hand[i]);
      std::snprintf(handText, sizeof handText, "%.2f", h);
      std::snprintf(ratioText, sizeof ratioText, "%.2fx", h > 0 ? o / h : 0.0);
      std::snprintf(handRowsText, sizeof handRowsText, "%zu", handRows[i]);
    }
    if (cases[i].targetMs > 0) std::snprintf(target, sizeof target, "%s<%g", o < cases[i].targetMs ? "ok " : "NO ", cases[i].targetMs);
    std::printf("%-46s %10.2f %10s %7s %7zu %7s %9s\n", cases[i].name.c_str(), o, handText, ratioText, oursRows[i], handRowsText, target);
  }
  std::fflush(stdout);
}

}  // namespace bench
