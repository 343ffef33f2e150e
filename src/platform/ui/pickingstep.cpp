#include "platform/ui/pickingstep.h"

#include <QEventLoop>
#include <QObject>
#include <QWidget>
#include <memory>
#include <vector>

namespace ui {

namespace {

// The answers a running step has been given, in the order it asks.
struct Run {
  QWidget* host = nullptr;
  std::vector<PickAnswer> answers;
  size_t next = 0;
};

Run* g_running = nullptr;

// Thrown through the step from the list it asks for to the run that opens
// it; not a std::exception, so no step's guard takes it for a failure.
struct ListWanted {
  ListOpener open;
};

using SharedStep = std::shared_ptr<std::function<void()>>;

bool run(const QPointer<QWidget>& host, const SharedStep& step, std::vector<PickAnswer> answers) {
  Run current{host.data(), std::move(answers)};
  g_running = &current;
  try {
    (*step)();
    g_running = nullptr;
    return true;
  } catch (const ListWanted& wanted) {
    g_running = nullptr;
    if (!host) return false;
    wanted.open(host, [host, step, given = std::move(current.answers)](const PickAnswer& answer) mutable {
      // A screen gone with its list takes the step with it.
      if (!host) return;
      given.push_back(answer);
      run(host, step, std::move(given));
    });
    return false;
  } catch (...) {
    g_running = nullptr;
    throw;
  }
}

}  // namespace

bool runPickingStep(QWidget* host, std::function<void()> step) {
  if (g_running) {
    step();
    return true;
  }
  return run(QPointer<QWidget>(host), std::make_shared<std::function<void()>>(std::move(step)), {});
}

bool inPickingStep() { return g_running != nullptr; }

PickAnswer pickAnswer(const ListOpener& open, QWidget* host) {
  if (Run* running = g_running) {
    if (running->next < running->answers.size()) return running->answers[running->next++];
    throw ListWanted{open};
  }
  // No step to run again: the list is waited for where it was asked.
  QEventLoop loop;
  std::optional<PickAnswer> got;
  QObject* list = open(host, [&](const PickAnswer& answer) {
    got = answer;
    loop.quit();
  });
  if (!got && list) {
    QObject::connect(list, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return got.value_or(PickAnswer());
}

}  // namespace ui
