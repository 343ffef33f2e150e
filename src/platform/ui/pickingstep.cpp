#include "platform/ui/pickingstep.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>
#include <exception>
#include <memory>
#include <sys/mman.h>
#include <ucontext.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
extern "C" {
void __sanitizer_start_switch_fiber(void** fakeStackSave, const void* bottom, size_t size);
void __sanitizer_finish_switch_fiber(void* fakeStackSave, const void** bottomOld, size_t* sizeOld);
}
#endif

namespace ui {

namespace {

// Thrown where a step waited, once its screen has gone: not a
// std::exception, so no step's guard takes it for a failure to tell.
struct Abandoned {};

// The step's own stack: the step runs on it as far as it can, and waits on
// it for a list while the program goes back to its event loop; the key that
// answers the list runs the step on from where it waited. The step is
// written as if the list were a modal dialog and runs exactly as it would
// with one, but for the keys: none is read while it runs.
class Fiber : public std::enable_shared_from_this<Fiber> {
public:
  Fiber(QWidget* host, std::function<void()> step) : host(host), m_step(std::move(step)) {
    m_stack = mmap(nullptr, kStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (m_stack == MAP_FAILED) qFatal("No memory for a step's stack");
    // An overflow faults on the lowest page rather than running into memory.
    mprotect(m_stack, kGuardSize, PROT_NONE);
    getcontext(&m_own);
    m_own.uc_stack.ss_sp = m_stack;
    m_own.uc_stack.ss_size = kStackSize;
    m_own.uc_link = &m_caller;
    const auto self = reinterpret_cast<quintptr>(this);
    makecontext(&m_own, reinterpret_cast<void (*)()>(&Fiber::entry), 2, unsigned(self & 0xffffffffu), unsigned(quint64(self) >> 32));
  }
  ~Fiber() { munmap(m_stack, kStackSize); }
  Fiber(const Fiber&) = delete;
  Fiber& operator=(const Fiber&) = delete;

  // On the stack that runs it: the step, from its start or from where it
  // waited, until it ends or waits again.
  void run() {
    Fiber* outer = s_current;
    s_current = this;
    loopLevel = QThread::currentThread()->loopLevel();
#if defined(__SANITIZE_ADDRESS__)
    void* fake = nullptr;
    __sanitizer_start_switch_fiber(&fake, m_stack, kStackSize);
#endif
    swapcontext(&m_caller, &m_own);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#endif
    s_current = outer;
  }

  // On the step's stack: back to the stack that ran it, until run() again.
  void wait() {
    waiting = true;
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_start_switch_fiber(&m_fake, m_callerBottom, m_callerSize);
#endif
    swapcontext(&m_own, &m_caller);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_finish_switch_fiber(m_fake, &m_callerBottom, &m_callerSize);
#endif
    waiting = false;
  }

  // The step running on the current stack, if any.
  static Fiber* current() { return s_current; }

  QPointer<QWidget> host;
  bool waiting = false;
  bool ended = false;
  // Its screen went while it waited: it is run on only to unwind.
  bool abandoned = false;
  // The event loop level the step runs in: a list asked from a loop the step
  // itself started (a message box's) is not the step's to wait on here.
  int loopLevel = 0;
  std::exception_ptr failure;

private:
  static constexpr size_t kStackSize = 2 * 1024 * 1024;
  static constexpr size_t kGuardSize = 4096;

  static void entry(unsigned low, unsigned high) {
    auto* self = reinterpret_cast<Fiber*>(quintptr(quint64(low) | (quint64(high) << 32)));
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_finish_switch_fiber(nullptr, &self->m_callerBottom, &self->m_callerSize);
#endif
    try {
      self->m_step();
    } catch (const Abandoned&) {
      // Its screen has gone: unwound, its locals given back, and no more.
    } catch (...) {
      self->failure = std::current_exception();
    }
    self->ended = true;
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_start_switch_fiber(nullptr, self->m_callerBottom, self->m_callerSize);
#endif
    // Returning resumes uc_link: the stack that ran the step last.
  }

  static inline Fiber* s_current = nullptr;
  std::function<void()> m_step;
  ucontext_t m_own{}, m_caller{};
  void* m_stack = nullptr;
  void* m_fake = nullptr;
  const void* m_callerBottom = nullptr;
  size_t m_callerSize = 0;
};

// Steps waiting on a list, kept until they end.
std::vector<std::shared_ptr<Fiber>>& waitingSteps() {
  static std::vector<std::shared_ptr<Fiber>> steps;
  return steps;
}

void forget(const Fiber* fiber) {
  auto& steps = waitingSteps();
  steps.erase(std::remove_if(steps.begin(), steps.end(), [fiber](const auto& f) { return f.get() == fiber; }), steps.end());
}

// Runs the step on (from its start or from its wait) and forgets it once it
// has ended. A failure that escaped the step reaches the caller.
bool runOn(const std::shared_ptr<Fiber>& fiber) {
  fiber->run();
  if (!fiber->ended) {
    if (std::find(waitingSteps().begin(), waitingSteps().end(), fiber) == waitingSteps().end()) waitingSteps().push_back(fiber);
    return false;
  }
  const std::exception_ptr failure = fiber->failure;
  forget(fiber.get());
  if (failure) std::rethrow_exception(failure);
  return true;
}

// The step goes on from a list's key or click: what escapes it cannot go
// back through the event loop.
void goOn(const std::shared_ptr<Fiber>& fiber) {
  try {
    runOn(fiber);
  } catch (const std::exception& e) {
    qCritical("A step failed after its list: %s", e.what());
  } catch (...) {
    qCritical("A step failed after its list.");
  }
}


bool s_noLists = false;

// The event loop level of the innermost road marked as one no typing follows.
int s_noTypingAt = -1;
std::optional<bool> s_stepCheck;

bool stepCheckOn() {
  if (!s_stepCheck) {
#ifdef NDEBUG
    s_stepCheck = qEnvironmentVariableIntValue("ENDO_CHECK_PICKING_STEPS") == 1;
#else
    s_stepCheck = true;
#endif
  }
  return *s_stepCheck;
}

// A widget by the names from its window down to it, so a road can be found.
QString pathOf(const QWidget* w) {
  QStringList names;
  for (const QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget())
    if (!p->objectName().isEmpty()) names.prepend(p->objectName());
  QString path = names.join(QLatin1Char('/'));
  if (w) path += QStringLiteral(" (%1)").arg(QString::fromLatin1(w->metaObject()->className()));
  return path;
}

QString titled(const QObject* o) {
  if (!o) return QStringLiteral("none");
  const QString name = o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
  const auto* w = qobject_cast<const QWidget*>(o);
  return w ? QStringLiteral("%1 \"%2\"").arg(name, w->windowTitle()) : name;
}

// A list asked outside a picking step: the keys typed after its pick go
// wherever the focus is as they are read, not where the road puts it.
void listOutsideStep(const QWidget* host, const QWidget* from, const QObject* list) {
  if (s_noTypingAt == QThread::currentThread()->loopLevel()) return;
  const QString road = QStringLiteral("the list %1 in the window %2, from %3")
                           .arg(titled(list), titled(host ? host->window() : nullptr),
                                from ? pathOf(from) : QStringLiteral("no widget"));
  if (stepCheckOn())
    qFatal("A list was asked outside a picking step, so the keys typed after its pick are lost: %s. Run the key or click that"
           " opens it with ui::runPickingStep, or mark the road with ui::NoTypingFollows if no typing can follow it.",
           qPrintable(road));
  static QSet<QString> told;
  if (!told.contains(road)) {
    told.insert(road);
    qWarning("A list was asked outside a picking step: %s", qPrintable(road));
  }
}

}  // namespace

NoListsWhileSaving::NoListsWhileSaving() : m_outer(s_noLists) { s_noLists = true; }
NoListsWhileSaving::~NoListsWhileSaving() { s_noLists = m_outer; }

NoTypingFollows::NoTypingFollows(const char*) : m_outer(s_noTypingAt) { s_noTypingAt = QThread::currentThread()->loopLevel(); }
NoTypingFollows::~NoTypingFollows() { s_noTypingAt = m_outer; }

bool setPickingStepCheck(bool on) {
  const bool was = stepCheckOn();
  s_stepCheck = on;
  return was;
}

bool runPickingStep(QWidget* host, std::function<void()> step) {
  // Called from the step itself: part of it.
  if (Fiber* running = Fiber::current(); running && running->loopLevel == QThread::currentThread()->loopLevel()) {
    step();
    return true;
  }
  return runOn(std::make_shared<Fiber>(host, std::move(step)));
}

bool inPickingStep() {
  const Fiber* running = Fiber::current();
  return running && running->loopLevel == QThread::currentThread()->loopLevel();
}

PickAnswer pickAnswer(const ListOpener& open, QWidget* host) {
  if (s_noLists) return std::nullopt;
  Fiber* running = Fiber::current();
  if (running && running->host && running->loopLevel == QThread::currentThread()->loopLevel()) {
    // The list's answer runs the step on from here.
    struct Waiting {
      std::optional<PickAnswer> answer;
    };
    auto wait = std::make_shared<Waiting>();
    const std::weak_ptr<Fiber> step = running->weak_from_this();
    // Given an answer, the step goes on, if it has waited and its screen is
    // still there; a step whose screen has gone goes with it (it would run on
    // a screen that is no more).
    const auto answer = [wait, step](const PickAnswer& given) {
      if (wait->answer) return;
      wait->answer = given;
      const std::shared_ptr<Fiber> fiber = step.lock();
      if (!fiber || !fiber->waiting) return;  // answered as it opened: the step has not waited
      fiber->abandoned = !fiber->host;
      goOn(fiber);
    };
    QPointer<QObject> list = open(running->host, answer);
    // A list gone unanswered (hidden or destroyed with its window) answers
    // nothing, once the going is over: only then does its screen tell
    // whether it went too.
    if (!wait->answer && list)
      QObject::connect(list, &QObject::destroyed, qApp, [answer] { QTimer::singleShot(0, qApp, [answer] { answer(PickAnswer()); }); });
    if (!wait->answer) running->wait();
    if (running->abandoned) throw Abandoned{};
    return wait->answer.value_or(PickAnswer());
  }
  // No step to go on with: the list is waited for where it was asked.
  const QPointer<QWidget> from = QApplication::focusWidget();
  QEventLoop loop;
  std::optional<PickAnswer> got;
  QObject* list = open(host, [&](const PickAnswer& answer) {
    got = answer;
    loop.quit();
  });
  listOutsideStep(host, from, list);
  if (!got && list) {
    QObject::connect(list, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return got.value_or(PickAnswer());
}

}  // namespace ui
