#include "platform/ui/pickingstep.h"

#include "platform/ui/afterwait.h"
#include "platform/ui/asksnothing.h"
#include "platform/ui/answerhold.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QSet>
#include <QThread>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>
#include <boost/context/fiber.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace ui {

namespace {

namespace context = boost::context;

// Thrown where a step waited, once its screen has gone: not a
// std::exception, so no step's guard takes it for a failure to tell.
struct Abandoned {};

#if defined(__SANITIZE_ADDRESS__)
// Debian's Boost.Context switches stacks in assembly and tells
// AddressSanitizer nothing; Boost tells it only from a library built on
// ucontext, which Debian's is not. Untold, the sanitizer takes an exception
// thrown on a step's stack for one thrown on the program's, leaves the frames
// it unwound poisoned and later reports memory that is fine. So this build
// tells it of each switch, and clears a stack that served another step.
void switching(void** fakeStack, const void* bottom, size_t size) { __sanitizer_start_switch_fiber(fakeStack, bottom, size); }
void switched(void* fakeStack, const void** bottomOld, size_t* sizeOld) { __sanitizer_finish_switch_fiber(fakeStack, bottomOld, sizeOld); }
// A stack's frames leave its shadow poisoned; cleared when the stack serves
// another step, and before it goes back to the system, whose next mapping
// there (a database file SQLite maps, another thread's stack) would
// otherwise be reported for reads that are fine.
void cleared(const context::stack_context& stack) { ASAN_UNPOISON_MEMORY_REGION(static_cast<char*>(stack.sp) - stack.size, stack.size); }
#else
void switching(void**, const void*, size_t) {}
void switched(void*, const void**, size_t*) {}
void cleared(const context::stack_context&) {}
#endif

// The stacks steps run on: Boost's, each with a guard page below it that
// stops an overflow rather than letting it run into other memory. The last
// one given back is kept for the next step: a step runs on most Enters, and
// handing a stack back to the system costs about a tenth of a millisecond.
class StepStacks {
public:
  static constexpr size_t kSize = 2 * 1024 * 1024;

  context::stack_context allocate() {
    context::stack_context& kept = spare();
    if (!kept.sp) return context::protected_fixedsize_stack(kSize).allocate();
    cleared(kept);
    return std::exchange(kept, {});
  }
  void deallocate(context::stack_context& stack) noexcept {
    context::stack_context& kept = spare();
    if (kept.sp) {
      cleared(stack);
      context::protected_fixedsize_stack(kSize).deallocate(stack);
    } else {
      kept = stack;
    }
  }

private:
  static context::stack_context& spare() {
    static context::stack_context kept;
    return kept;
  }
};

// The step's own stack: the step runs on it as far as it can, and waits on
// it for a list while the program goes back to its event loop; the key that
// answers the list runs the step on from where it waited. The step is
// written as if the list were a modal dialog and runs exactly as it would
// with one, but for the keys: none is read while it runs.
class Fiber : public std::enable_shared_from_this<Fiber> {
public:
  Fiber(QWidget* host, std::function<void()> step)
      : host(host),
        m_step(std::move(step)),
        m_stack(StepStacks().allocate()),
        m_own(std::allocator_arg, context::preallocated(m_stack.sp, m_stack.size, m_stack), StepStacks(),
              [this](context::fiber&& caller) { return entry(std::move(caller)); }) {}
  // A step still waiting is unwound first: its stack holds what its
  // destructors give back.
  ~Fiber() {
    if (!m_own) return;
    abandoned = true;
    run();
  }
  Fiber(const Fiber&) = delete;
  Fiber& operator=(const Fiber&) = delete;

  // On the stack that runs it: the step, from its start or from where it
  // waited, until it ends or waits again.
  void run() {
    Fiber* outer = s_current;
    s_current = this;
    loopLevel = QThread::currentThread()->loopLevel();
    inHandBeforeRun = std::current_exception();
    void* fakeStack = nullptr;
    switching(&fakeStack, static_cast<char*>(m_stack.sp) - m_stack.size, m_stack.size);
    m_own = std::move(m_own).resume();
    switched(fakeStack, nullptr, nullptr);
    inHandBeforeRun = nullptr;
    s_current = outer;
  }

  // On the step's stack: back to the stack that ran it, until run() again.
  void wait() {
    waiting = true;
    switching(&m_fakeStack, m_callerBottom, m_callerSize);
    m_caller = std::move(m_caller).resume();
    switched(m_fakeStack, &m_callerBottom, &m_callerSize);
    waiting = false;
  }

  // The step running on the current stack, if any.
  static Fiber* current() { return s_current; }

  QPointer<QWidget> host;
  bool waiting = false;
  bool ended = false;
  // Its screen went while it waited, or the program ends: it is run on only
  // to unwind.
  bool abandoned = false;
  // The event loop level the step runs in: a list asked from a loop the step
  // itself started (a message box's) is not the step's to wait on here.
  int loopLevel = 0;
  // The exception the stack that runs the step had in hand (in a catch
  // block) when it ran it: another one in hand at a pick is the step's own.
  std::exception_ptr inHandBeforeRun;
  std::exception_ptr failure;

private:
  context::fiber entry(context::fiber&& caller) {
    m_caller = std::move(caller);
    switched(nullptr, &m_callerBottom, &m_callerSize);
    try {
      m_step();
    } catch (const Abandoned&) {
      // Its screen has gone: unwound, its locals given back, and no more.
    } catch (...) {
      failure = std::current_exception();
    }
    ended = true;
    // This stack is done with: the sanitizer forgets it.
    switching(nullptr, m_callerBottom, m_callerSize);
    return std::move(m_caller);
  }

  static inline Fiber* s_current = nullptr;
  std::function<void()> m_step;
  context::stack_context m_stack;
  // The step's side while it does not run, and the side that runs it while it
  // does; each switch hands over the other.
  context::fiber m_own;
  context::fiber m_caller;
  void* m_fakeStack = nullptr;
  const void* m_callerBottom = nullptr;
  size_t m_callerSize = 0;
};

// The rule of pickingstep.h a pick made now inside step would break; none
// when it keeps them all.
const char* brokenRule(const Fiber& step) {
  if (std::uncaught_exceptions() > 0 || std::current_exception() != step.inHandBeforeRun)
    return "inside a catch block or a destructor an exception runs";
  if (OpenTransactionCheck::transactionOpen()) return "with a transaction open";
  return nullptr;
}

// Steps waiting on a list, kept until they end.
std::vector<std::shared_ptr<Fiber>>& waitingSteps() {
  static std::vector<std::shared_ptr<Fiber>> steps;
  return steps;
}

void forget(const Fiber* fiber) {
  auto& steps = waitingSteps();
  steps.erase(std::remove_if(steps.begin(), steps.end(), [fiber](const auto& f) { return f.get() == fiber; }), steps.end());
}

void goOn(const std::shared_ptr<Fiber>& fiber);

// The program ends: every step still waiting is unwound from where it
// waited, its destructors run while its screen and what it ran on stand.
void unwindWaitingSteps() {
  const std::vector<std::shared_ptr<Fiber>> steps = waitingSteps();  // each forgets itself as it ends
  for (const auto& fiber : steps) {
    if (!fiber->waiting) continue;
    fiber->abandoned = true;
    goOn(fiber);
  }
}

void keepWaiting(const std::shared_ptr<Fiber>& fiber) {
  // The program's end is its event loop's end, where every screen still
  // stands; a program that ends without one ends with its application object.
  static const bool unwoundAtTheEnd = [] {
    if (!qApp) return false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &unwindWaitingSteps);
    qAddPostRoutine(&unwindWaitingSteps);
    return true;
  }();
  Q_UNUSED(unwoundAtTheEnd);
  auto& steps = waitingSteps();
  if (std::find(steps.begin(), steps.end(), fiber) == steps.end()) steps.push_back(fiber);
}

// Steps answered by the key or click another step handles. Each goes on
// once that step has run as far as it goes, from where the event loop
// handed the input over, before the next key is read: not from inside the
// list's or window's own handling of its answer. A step's stack holds Qt's
// own frames (a click's delivery, a signal's call of its handler), which
// keep a chain through the objects they call into; the step may go on only
// where every such frame that came after its wait has ended, or the chain
// is left pointing into a stack that is gone.
std::vector<std::weak_ptr<Fiber>>& answeredSteps() {
  static std::vector<std::weak_ptr<Fiber>> steps;
  return steps;
}

void goOnAnswered();

// Runs the step on (from its start or from its wait) and forgets it once it
// has ended. A failure that escaped the step reaches the caller, after the
// steps whose question it answered have gone on.
bool runOn(const std::shared_ptr<Fiber>& fiber) {
  fiber->run();
  // Back where the step was run from: from the event loop's own hand-over
  // when no step of this loop runs.
  if (!inPickingStep()) goOnAnswered();
  if (!fiber->ended) {
    keepWaiting(fiber);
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

// An answer given to a waiting step: it goes on once the input that gave it
// has been handled (above); given by no input (a test, the list's window
// closing), at once, or from the event loop when what answered still has to
// run on (a window's own handling of its answer).
void goOnWhenAnswered(const std::shared_ptr<Fiber>& fiber, bool fromTheLoop) {
  if (inPickingStep()) {
    answeredSteps().push_back(fiber);
    return;
  }
  if (!fromTheLoop) {
    fiber->abandoned = !fiber->host;
    goOn(fiber);
    return;
  }
  ui::later(qApp, [step = std::weak_ptr<Fiber>(fiber)] {
    answeredSteps().push_back(step);
    goOnAnswered();
  });
}

void goOnAnswered() {
  auto& steps = answeredSteps();
  while (!steps.empty()) {
    const std::shared_ptr<Fiber> fiber = steps.front().lock();
    steps.erase(steps.begin());
    if (!fiber || !fiber->waiting) continue;
    fiber->abandoned = !fiber->host;
    goOn(fiber);
  }
}

bool s_noLists = false;

// The roads marked as ones no typing follows, the innermost last: each
// excuses the first list or window asked under it, from its event loop.
struct Mark {
  const char* road;
  int loopLevel;
  bool used = false;
};
std::vector<Mark>& marks() {
  static std::vector<Mark> living;
  return living;
}

// Whether the innermost mark excuses what is asked now, which uses it up.
// The road it named, when it excused another before.
bool excusedByMark(const char** usedBy) {
  std::vector<Mark>& living = marks();
  if (living.empty() || living.back().loopLevel != QThread::currentThread()->loopLevel()) return false;
  Mark& mark = living.back();
  if (mark.used) {
    *usedBy = mark.road;
    return false;
  }
  mark.used = true;
  return true;
}

// A list the program opens as a window of its own while pickAnswer waits for
// it outside a step: pickAnswer tells its road, the watch leaves it.
int s_listsBeingAsked = 0;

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

// What is asked: a list (its pick) or a window (its answer).
struct Asked {
  const char* kind;    // "list", "window"
  const char* answer;  // "pick", "answer"
};
constexpr Asked kList{"list", "pick"};
constexpr Asked kWindow{"window", "answer"};

// One rule for every road that asks the user while typing goes on, a list
// or a window: asked with a transaction open, or outside a picking step on
// a road not marked as one no typing follows, the road is told.
void askedNow(const Asked& what, const QObject* asked, const QWidget* over, const QWidget* from) {
  QString fault;
  if (OpenTransactionCheck::transactionOpen()) {
    fault = QStringLiteral("A %1 was asked with a transaction open, so the rows the save holds stay locked while the user answers")
                .arg(QLatin1String(what.kind));
  } else {
    if (inPickingStep()) return;
    const char* usedBy = nullptr;
    if (excusedByMark(&usedBy)) return;
    fault = QStringLiteral("A %1 was asked outside a picking step, so the keys typed after its %2 are lost")
                .arg(QLatin1String(what.kind), QLatin1String(what.answer));
    if (usedBy)
      fault += QStringLiteral(" (the road \"%1\" excuses only the first list or window it asks)").arg(QString::fromLatin1(usedBy));
  }
  const QString road = QStringLiteral("the %1 %2 in the window %3, from %4")
                           .arg(QLatin1String(what.kind), titled(asked), titled(over ? over->window() : nullptr),
                                from ? pathOf(from) : QStringLiteral("no widget"));
  if (stepCheckOn())
    qFatal("%s: %s. Run the key or click that opens it with ui::runPickingStep, or mark the road with ui::NoTypingFollows if no"
           " typing can follow it; ask nothing inside a save.",
           qPrintable(fault), qPrintable(road));
  static QSet<QString> told;
  if (const QString said = fault + QStringLiteral(": ") + road; !told.contains(said)) {
    told.insert(said);
    qWarning("%s", qPrintable(said));
  }
}

}  // namespace

NoListsWhileSaving::NoListsWhileSaving() : m_outer(s_noLists) { s_noLists = true; }
NoListsWhileSaving::~NoListsWhileSaving() { s_noLists = m_outer; }

NoTypingFollows::NoTypingFollows(const char* road) { marks().push_back({road, QThread::currentThread()->loopLevel()}); }
NoTypingFollows::~NoTypingFollows() { marks().pop_back(); }

void modalWindowShown(const QWidget& window) {
  if (s_listsBeingAsked > 0 || asksNothing(window)) return;
  // Outside a step it is no input's (the program's start, a timer): what
  // is typed meanwhile is no road's.
  if (!OpenTransactionCheck::transactionOpen()) return;
  // It is not active yet: the active window is the one worked in, which
  // holds the focus the key or click came to.
  const QWidget* over = QApplication::activeWindow();
  if (over == &window) over = nullptr;
  askedNow(kWindow, &window, over ? over : window.parentWidget(), over ? over->focusWidget() : nullptr);
}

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
    if (const char* broken = brokenRule(*running)) {
      qCritical("A picking step asked for a list %s: it is answered with nothing.", broken);
      Q_ASSERT_X(false, "ui::pickAnswer", broken);
      return std::nullopt;
    }
    // Being unwound (a catch that took the unwinding for a failure asks
    // again): no list, the unwinding goes on.
    if (running->abandoned) throw Abandoned{};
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
      goOnWhenAnswered(fiber, false);
    };
    QPointer<QObject> list = open(running->host, answer);
    // A list gone unanswered (hidden or destroyed with its window) answers
    // nothing, once the going is over: only then does its screen tell
    // whether it went too.
    if (!wait->answer && list)
      QObject::connect(list, &QObject::destroyed, qApp, [answer] { ui::later(qApp, [answer] { answer(PickAnswer()); }); });
    if (!wait->answer) running->wait();
    if (running->abandoned) throw Abandoned{};
    return wait->answer.value_or(PickAnswer());
  }
  // No step to go on with: the list is waited for where it was asked.
  const QPointer<QWidget> from = QApplication::focusWidget();
  QEventLoop loop;
  std::optional<PickAnswer> got;
  QObject* list = nullptr;
  {
    struct Asking {
      Asking() { ++s_listsBeingAsked; }
      ~Asking() { --s_listsBeingAsked; }
    } asking;
    list = open(host, [&](const PickAnswer& answer) {
      got = answer;
      loop.quit();
    });
  }
  askedNow(kList, list, host, from);
  if (!got && list) {
    QObject::connect(list, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return got.value_or(PickAnswer());
}

int questionAnswer(QDialog& question) {
  Fiber* running = Fiber::current();
  if (!running || !running->host || running->loopLevel != QThread::currentThread()->loopLevel() || brokenRule(*running))
    return question.exec();
  if (running->abandoned) throw Abandoned{};
  struct Waiting {
    bool answered = false;
  };
  auto wait = std::make_shared<Waiting>();
  const std::weak_ptr<Fiber> step = running->weak_from_this();
  // Hidden (its answer given, or closed), or destroyed unanswered. The
  // window is the step's, and goes as the step goes on: the step waits for
  // the window's own handling of its answer to end.
  const auto answered = [wait, step] {
    if (std::exchange(wait->answered, true)) return;
    const std::shared_ptr<Fiber> fiber = step.lock();
    if (!fiber || !fiber->waiting) return;  // answered before it waited
    goOnWhenAnswered(fiber, true);
  };
  struct HideWatch : QObject {
    std::function<void()> hidden;
    bool eventFilter(QObject*, QEvent* event) override {
      // The window manager hides a window as it is minimized: not an answer.
      if (event->type() == QEvent::Hide && !event->spontaneous()) hidden();
      return false;
    }
  };
  auto* watch = new HideWatch;
  watch->hidden = answered;
  watch->setParent(&question);
  question.installEventFilter(watch);
  QObject::connect(&question, &QObject::destroyed, qApp, answered);
  question.setWindowModality(Qt::ApplicationModal);
  question.setResult(0);
  new AnswerHold(question);
  question.show();
  if (!wait->answered) running->wait();
  if (running->abandoned) throw Abandoned{};
  return question.result();
}

}  // namespace ui
