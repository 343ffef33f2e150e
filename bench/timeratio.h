#pragma once
// A console reporter that, after the usual table, prints each case's two
// times side by side (the client's work and its baseline) and their ratio.
// Cases are named ".../<case>/<side>"; the baseline side is given by name.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchsupport {

class TimeRatioReporter : public benchmark::ConsoleReporter {
public:
  TimeRatioReporter(std::string client, std::string baseline) : m_client(std::move(client)), m_baseline(std::move(baseline)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0 || run.error_occurred) continue;
      const std::string name = run.run_name.function_name;  // without "/iterations:N"
      const auto slash = name.rfind('/');
      if (slash == std::string::npos) continue;
      const std::string side = name.substr(slash + 1);
      const std::string caseName = name.substr(0, slash);
      if (side != m_client && side != m_baseline) continue;
      if (!m_times.count(caseName)) m_order.push_back(caseName);
      m_times[caseName][side] = run.GetAdjustedRealTime() * multiplier(run.time_unit) * 1000.0;  // ms
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-44s %14s %14s %8s\n", "case", (m_client + " ms").c_str(), (m_baseline + " ms").c_str(), "ratio");
    for (const std::string& c : m_order) {
      auto& t = m_times[c];
      if (!t.count(m_client) || !t.count(m_baseline)) continue;
      std::printf("%-44s %14.2f %14.2f %7.2fx\n", c.c_str(), t[m_client], t[m_baseline], t[m_client] / t[m_baseline]);
    }
    std::fflush(stdout);
  }

  // The client's time of a case in milliseconds, or a negative number.
  double clientMs(const std::string& caseName) const {
    const auto it = m_times.find(caseName);
    if (it == m_times.end()) return -1;
    const auto side = it->second.find(m_client);
    return side == it->second.end() ? -1 : side->second;
  }
  // The baseline's time of a case in milliseconds, or a negative number.
  double baselineMs(const std::string& caseName) const {
    const auto it = m_times.find(caseName);
    if (it == m_times.end()) return -1;
    const auto side = it->second.find(m_baseline);
    return side == it->second.end() ? -1 : side->second;
  }

private:
  static double multiplier(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond: return 1e-9;
      case benchmark::kMicrosecond: return 1e-6;
      case benchmark::kMillisecond: return 1e-3;
      case benchmark::kSecond: return 1.0;
    }
    return 1.0;
  }

  std::string m_client, m_baseline;
  std::vector<std::string> m_order;
  std::map<std::string, std::map<std::string, double>> m_times;
};

}  // namespace benchsupport
