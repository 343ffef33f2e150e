#pragma once
// Workstations saving while their server goes away under them: each desk a
// thread of its own with one workstation (its connection, its log-in) for
// the whole trial, saving back to back, each save with a mark of its own
// that its rows carry, while the test restarts or fails the server over on
// its own thread. What each desk was told is written down, with when; the
// test then reads what the server holds and holds the two side by side.
//
// A desk told nothing was saved pauses as a clerk reading the message would,
// then saves again. After the last fault every desk saves a few times more.
//
// The first action after the server is back is measured per desk: from the
// moment a fault's end returned (the server takes connections again) to the
// end of that desk's first save told saved. When the next fault begins
// within the bound before a desk saved, that desk's return is not measured.

#include "platform/sql/sqlerror.h"
#include "support/privateserver.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace faulttrial {

using Clock = std::chrono::steady_clock;

// What a save's desk was told.
enum class Told { Saved, NotSaved, InDoubt };

// What one save answered its desk: told saved, with the numbers it handed
// back; or the words the desk was shown.
struct Answer {
  Told told = Told::Saved;
  QString message;
  QStringList numbers;
};

// The answer of a save that ended with a database error.
inline Answer answerOf(const sql::SqlError& e) {
  return {e.cause() == sql::SqlError::Cause::CommitInDoubt ? Told::InDoubt : Told::NotSaved, e.message(), {}};
}

// The program's own words for a database that went away or a save that lost
// to another workstation: the only words a desk may be shown in a trial.
inline QSet<QString> programWords() {
  return {sql::unreachableMessage(sql::Backend::PostgreSQL, true), sql::unreachableMessage(sql::Backend::PostgreSQL, false),
          sql::kCommitInDoubtMessage, sql::kBusyMessage,         sql::kStillInDoubtMessage,
          sql::kStoredAfterAllMessage};
}

// One save as its desk saw it.
struct Outcome {
  int desk = 0;
  int kind = 0;
  int save = 0;  // the desk's count, from 1
  QString mark;  // unique in the trial: what its rows carry
  Answer answer;
  Clock::time_point started, ended;
};

// A fault the server went through: when it began, and when the server took
// connections again.
struct Fault {
  QString how;
  Clock::time_point began, back;
};

// A workstation of a trial, made on its desk's thread and kept for the
// whole trial. save() makes one save of the kind with the mark; a save the
// program refused or failed is an Answer too, never an exception (an
// exception ends the desk, which the trial reports).
class Desk {
public:
  virtual ~Desk() = default;
  virtual Answer save(int kind, const QString& mark) = 0;
  // Checked once the trial is over: the desk still works on the connection
  // it started with, never made anew. Empty when so, else what went wrong.
  virtual QString checkSameWorkstation() { return QString(); }
};

struct Result {
  std::vector<Outcome> outcomes;
  std::vector<Fault> faults;
  QStringList deskFailures;  // a desk ended by an exception, or replaced
};

struct Options {
  int desks = 4;
  int kinds = 1;
  // Saves each desk makes once the faults are over.
  int savesAfter = 3;
  // How long a clerk told nothing was saved reads the message.
  std::chrono::milliseconds clerkPause{50};
};

// Runs the desks (desk d, from 1, made by makeDesk(d) on its own thread,
// saving the kinds in turn from kind d - 1) while faults() runs here and
// answers the faults it made.
inline Result run(const Options& options, const std::function<std::unique_ptr<Desk>(int)>& makeDesk,
                  const std::function<std::vector<Fault>()>& faults) {
  Result result;
  std::mutex lock;
  std::atomic<bool> faulting{true};
  std::atomic<int> ready{0};
  std::vector<std::thread> desks;
  for (int d = 1; d <= options.desks; ++d)
    desks.emplace_back([&, d] {
      std::vector<Outcome> mine;
      try {
        const std::unique_ptr<Desk> desk = makeDesk(d);
        ++ready;
        int after = 0;
        for (int save = 1; faulting || after++ < options.savesAfter; ++save) {
          Outcome o;
          o.desk = d;
          o.save = save;
          o.kind = (d - 1 + save - 1) % options.kinds;
          o.mark = QStringLiteral("%1.%2").arg(d).arg(save);
          o.started = Clock::now();
          o.answer = desk->save(o.kind, o.mark);
          o.ended = Clock::now();
          mine.push_back(o);
          if (o.answer.told != Told::Saved) std::this_thread::sleep_for(options.clerkPause);
        }
        if (const QString wrong = desk->checkSameWorkstation(); !wrong.isEmpty()) {
          std::lock_guard<std::mutex> hold(lock);
          result.deskFailures << QStringLiteral("desk %1: %2").arg(d).arg(wrong);
        }
      } catch (const std::exception& e) {
        ++ready;
        std::lock_guard<std::mutex> hold(lock);
        result.deskFailures << QStringLiteral("desk %1 ended: %2").arg(d).arg(QString::fromUtf8(e.what()));
      }
      std::lock_guard<std::mutex> hold(lock);
      result.outcomes.insert(result.outcomes.end(), mine.begin(), mine.end());
    });
  // The faults begin once every desk has logged in.
  while (ready < options.desks) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  result.faults = faults();
  faulting = false;
  for (std::thread& t : desks) t.join();
  std::sort(result.outcomes.begin(), result.outcomes.end(),
            [](const Outcome& a, const Outcome& b) { return a.desk != b.desk ? a.desk < b.desk : a.save < b.save; });
  return result;
}

// The words a desk was shown that are not the program's own, each once.
inline QStringList foreignWords(const Result& r) {
  const QSet<QString> ours = programWords();
  QStringList out;
  for (const Outcome& o : r.outcomes)
    if (o.answer.told != Told::Saved && !ours.contains(o.answer.message) && !out.contains(o.answer.message)) out << o.answer.message;
  return out;
}

// A desk's first action after a fault's end.
struct Return {
  int fault = 0;  // from 1
  int desk = 0;
  std::optional<double> ms;  // to the end of its first save told saved
  bool measured = true;      // false: the next fault began first, within the bound
};

inline std::vector<Return> returns(const Result& r, int desks, std::chrono::milliseconds bound) {
  std::vector<Return> out;
  for (size_t f = 0; f < r.faults.size(); ++f) {
    const Clock::time_point back = r.faults[f].back;
    const Clock::time_point next = f + 1 < r.faults.size() ? r.faults[f + 1].began : Clock::time_point::max();
    for (int d = 1; d <= desks; ++d) {
      Return ret{int(f) + 1, d, std::nullopt, true};
      for (const Outcome& o : r.outcomes)
        if (o.desk == d && o.answer.told == Told::Saved && o.ended > back) {
          if (o.ended < next) ret.ms = std::chrono::duration<double, std::milli>(o.ended - back).count();
          break;
        }
      if (!ret.ms && next - back < bound) ret.measured = false;
      out.push_back(ret);
    }
  }
  return out;
}

// The tallies: per kind, saved / not saved / in doubt; per fault, each
// desk's first action after it.
inline void print(const Result& r, const QStringList& kindNames, const std::vector<Return>& rets) {
  for (int k = 0; k < kindNames.size(); ++k) {
    int told[3] = {0, 0, 0};
    for (const Outcome& o : r.outcomes)
      if (o.kind == k) ++told[int(o.answer.told)];
    std::printf("%-22s saved %5d   not saved %4d   in doubt %3d\n", qPrintable(kindNames[k]), told[0], told[1], told[2]);
  }
  for (size_t f = 0; f < r.faults.size(); ++f) {
    QStringList figures;
    for (const Return& ret : rets)
      if (ret.fault == int(f) + 1)
        figures << (ret.ms ? QString::number(*ret.ms, 'f', 0) + QStringLiteral(" ms") : ret.measured ? QStringLiteral("NONE") : QStringLiteral("-"));
    std::printf("fault %2d (%s): first save after it, by desk: %s\n", int(f) + 1, qPrintable(r.faults[f].how),
                qPrintable(figures.join(QStringLiteral(", "))));
  }
  std::fflush(stdout);
}

// Restarts of the private server, `count` of them, alternately clean
// (-m fast) and as after a crash (-m immediate), each after a pause drawn
// from [shortest, longest] ms.
inline std::vector<Fault> restarts(testsupport::PrivateServer& server, int count, unsigned seed, int shortest, int longest) {
  std::vector<Fault> out;
  std::uint32_t x = seed ? seed : 1;
  for (int i = 0; i < count; ++i) {
    // xorshift: the same pauses for the same seed on every machine.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    std::this_thread::sleep_for(std::chrono::milliseconds(shortest + int(x % std::uint32_t(longest - shortest + 1))));
    const bool crash = i % 2 == 1;
    Fault f{crash ? QStringLiteral("restart -m immediate") : QStringLiteral("restart -m fast"), Clock::now(), {}};
    server.restart(crash ? testsupport::PrivateServer::Stop::Immediate : testsupport::PrivateServer::Stop::Fast);
    f.back = Clock::now();
    out.push_back(f);
  }
  return out;
}

// A count a trial reads from the environment (the fault-trial script sets
// them for a longer run), else the suite's own.
inline int fromEnvironment(const char* name, int suiteDefault) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok && v > 0 ? v : suiteDefault;
}

}  // namespace faulttrial
