// A picking step's own cost, without a list or a screen: a step that runs
// through without asking, and a step that waits on a list and is answered
// (a code typed that fixes no one row). The second is two stack switches more
// than the first. And what every key pays: a key press delivered through the
// application object, which runs it in a step of its own with a copy of the
// event, beside the same key delivered inside a step already running (as
// Qt's own nested deliveries are), which costs no step. Target: each well
// under a millisecond, so that a key that runs a step is never felt.
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_pickingstep.
#include "platform/ui/application.h"
#include "platform/ui/pickingstep.h"

#include <QApplication>
#include <QKeyEvent>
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

// A key typed into a screen's widget, which takes no keys: delivering it is
// all there is.
void deliverKey(QWidget* to) {
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(to, &key);
}

void KeyDeliveredAsAStep(benchmark::State& state) {
  QWidget* to = host();
  for (auto _ : state) deliverKey(to);
}
BENCHMARK(KeyDeliveredAsAStep);

void KeyDeliveredWithinAStep(benchmark::State& state) {
  QWidget* to = host();
  ui::runPickingStep(to, [&] {
    for (auto _ : state) deliverKey(to);
  });
}
BENCHMARK(KeyDeliveredWithinAStep);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ui::Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
