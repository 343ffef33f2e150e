// A picking step's own cost, without a list or a screen: a step that runs
// through without asking (every Enter in a code cell runs one), and a step
// that waits on a list and is answered (a code typed that fixes no one row).
// The second is two stack switches more than the first. Target: each well
// under a millisecond, so that a key that runs a step is never felt.
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_pickingstep.
#include "platform/ui/pickingstep.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

QWidget* host() {
  static QWidget screen;
  return &screen;
}

void StepThatRunsThrough(benchmark::State& state) {
  int ran = 0;
  for (auto _ : state) {
    const bool ended = ui::runPickingStep(host(), [&ran] { ++ran; });
    benchmark::DoNotOptimize(ended);
  }
  if (ran != state.iterations()) state.SkipWithError("a step did not run");
}
BENCHMARK(StepThatRunsThrough);

void StepThatWaitsAndIsAnswered(benchmark::State& state) {
  ui::PickAnswered answer;
  const ui::ListOpener open = [&answer](QWidget*, ui::PickAnswered answered) -> QObject* {
    answer = std::move(answered);
    return nullptr;
  };
  const QStringList row{QStringLiteral("EY003"), QStringLiteral("EYE EXAM")};
  int picked = 0;
  for (auto _ : state) {
    const bool ended = ui::runPickingStep(host(), [&] {
      if (ui::pickAnswer(open)) ++picked;
    });
    if (ended) state.SkipWithError("the step did not wait");
    answer(row);
  }
  if (picked != state.iterations()) state.SkipWithError("a step did not go on with its answer");
}
BENCHMARK(StepThatWaitsAndIsAnswered);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
