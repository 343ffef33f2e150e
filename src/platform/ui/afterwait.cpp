#include "platform/ui/afterwait.h"

#include <QPointer>
#include <QTimer>
#include <utility>
#include <vector>

namespace ui {

namespace {

int g_reading = 0;

struct PutOff {
  QPointer<QObject> context;
  std::function<void()> call;
};

std::vector<PutOff>& putOff() {
  static std::vector<PutOff> calls;
  return calls;
}

void post(QObject* context, std::function<void()> call) {
  QTimer::singleShot(0, context, [context = QPointer<QObject>(context), call = std::move(call)]() mutable {
    if (g_reading > 0) {
      putOff().push_back({context, std::move(call)});
      return;
    }
    call();
  });
}

}  // namespace

void later(QObject* context, std::function<void()> call) { post(context, std::move(call)); }

WaitReading::WaitReading() { ++g_reading; }

WaitReading::~WaitReading() {
  if (--g_reading > 0 || putOff().empty()) return;
  // Posted again in their order: a wait that reads on (its next slice) puts
  // them off once more, and the event loop runs them once it is over.
  std::vector<PutOff> calls = std::exchange(putOff(), {});
  for (PutOff& c : calls)
    if (c.context) post(c.context, std::move(c.call));
}

}  // namespace ui
