/*
 * Runs connection attempts one after another on a detached thread and keeps the outcome until the
 * owner collects it. Callers change the shared State under its mutex and notify the condition
 * variable; run() wakes, opens with the mutex released, then stores a session or a failure and
 * makes the eventfd readable. The owner polls that descriptor, clears it and takes the session.
 * Opener and thread each hold a reference to State, so destroying the opener does not wait for an
 * attempt to end.
 */
#include "platform/sql/pgopener.h"

#include <chrono>
#include <condition_variable>
#include <libpq-fe.h>
#include <mutex>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace sql {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kFirstRetry{1};
constexpr std::chrono::seconds kLongestRetry{30};

}  // namespace

// Shared with the thread, which may outlive the opener by an attempt.
struct PgOpener::State {
  // Guards the fields below except stop, which is atomic, and event, which is set before the
  // thread starts.
  std::mutex mutex;
  std::condition_variable changed;
  ConnectionInfo info;
  QString applicationName;
  bool now = false;            // an attempt is asked for at once
  bool background = false;     // attempts go on until one opens
  Clock::time_point due;       // the next background attempt
  std::chrono::seconds retry = kFirstRetry;
  bool attempting = false;
  std::optional<PgOpened> opened;
  PgOpenFailure failure;
  // Equal to ended between attempts, one ahead while an attempt runs.
  quint64 begun = 0;
  quint64 ended = 0;
  quint64 askedNow = 0;
  bool ending = false;
  // The attempt under way ends at its next moment: the opener goes, or an
  // attempt of the user's takes its place.
  std::atomic<bool> stop{false};
  int event = -1;

  // Runs when the last holder lets go, so the descriptor stays valid for a thread that outlives
  // the opener.
  ~State() {
    if (opened && opened->conn) PQfinish(opened->conn);
    if (event >= 0) ::close(event);
  }

  void tell() const {
    const quint64 one = 1;
    [[maybe_unused]] const ssize_t n = ::write(event, &one, sizeof one);
  }

  void run() {
    std::unique_lock lock(mutex);
    for (;;) {
      if (ending) return;
      const bool dueNow = now || (background && Clock::now() >= due);
      // While an opened session waits to be taken, no further attempt starts.
      if (!dueNow || opened) {
        if (background && !opened)
          changed.wait_until(lock, due);
        else
          changed.wait(lock);
        continue;
      }
      now = false;
      attempting = true;
      ++begun;
      stop = false;
      // Copied under the lock, since setInfo() and setApplicationName() may write the originals
      // during the attempt.
      const ConnectionInfo what = info;
      const QString name = applicationName;
      lock.unlock();
      PgOpened got = openPgSession(what, name, stop);
      lock.lock();
      attempting = false;
      ++ended;
      if (got.conn) {
        if (ending) {
          PQfinish(got.conn);
          return;
        }
        opened = got;
        background = false;
        retry = kFirstRetry;
        failure = {};
      } else {
        failure = got.failure;
        if (background) {
          // Counted from the attempt's end. The first wait of 1 second is set by
          // openInBackground(); failures then give 2, 4, 8, 16, and 30 in place of 32.
          due = Clock::now() + retry;
          retry = std::min(retry * 2, kLongestRetry);
        }
      }
      tell();
    }
  }
};

PgOpener::PgOpener(ConnectionInfo info) : m_state(std::make_shared<State>()) {
  m_state->info = std::move(info);
  m_state->event = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  std::thread([state = m_state] { state->run(); }).detach();
}

PgOpener::~PgOpener() {
  {
    const std::lock_guard lock(m_state->mutex);
    m_state->ending = true;
  }
  // Set after ending: run() clears stop only under the mutex with ending still false, so it cannot
  // wipe out this request.
  m_state->stop = true;
  m_state->changed.notify_all();
}

void PgOpener::setApplicationName(const QString& name) {
  const std::lock_guard lock(m_state->mutex);
  m_state->applicationName = name;
}

void PgOpener::setInfo(const ConnectionInfo& info) {
  const std::lock_guard lock(m_state->mutex);
  m_state->info = info;
}

quint64 PgOpener::openNow() {
  quint64 attempt = 0;
  {
    const std::lock_guard lock(m_state->mutex);
    ++m_state->askedNow;
    m_state->retry = kFirstRetry;
    if (m_state->opened) return m_state->begun;
    // An attempt of the background's that waits may wait for a network that
    // was out when it began: its first packet lost, its next try seconds
    // away. The user's action does not wait for it.
    if (m_state->attempting) m_state->stop = true;
    m_state->now = true;
    // With attempt 3 under way begun is 3, so the caller gets 4; two calls before the thread wakes
    // get the same number.
    attempt = m_state->begun + 1;
  }
  m_state->changed.notify_all();
  return attempt;
}

void PgOpener::openInBackground() {
  {
    const std::lock_guard lock(m_state->mutex);
    // A repeated call neither postpones the due time nor lengthens the wait.
    if (m_state->background || m_state->opened) return;
    m_state->background = true;
    m_state->due = Clock::now() + m_state->retry;
    m_state->retry = std::min(m_state->retry * 2, kLongestRetry);
  }
  m_state->changed.notify_all();
}

std::optional<PgOpened> PgOpener::take() {
  const std::lock_guard lock(m_state->mutex);
  // Emptying the slot hands the session to the caller; otherwise ~State would close it too.
  return std::exchange(m_state->opened, std::nullopt);
}

bool PgOpener::hasOpened() const {
  const std::lock_guard lock(m_state->mutex);
  return m_state->opened.has_value();
}

quint64 PgOpener::attemptsEnded() const {
  const std::lock_guard lock(m_state->mutex);
  return m_state->ended;
}

quint64 PgOpener::askedNow() const {
  const std::lock_guard lock(m_state->mutex);
  return m_state->askedNow;
}

PgOpenFailure PgOpener::lastFailure() const {
  const std::lock_guard lock(m_state->mutex);
  return m_state->failure;
}

bool PgOpener::opening() const {
  const std::lock_guard lock(m_state->mutex);
  return m_state->attempting || m_state->now || m_state->background;
}

int PgOpener::signal() const { return m_state->event; }

void PgOpener::clearSignal() const {
  // One read resets the counter however many attempts it counted; on an empty one it returns at
  // once, the descriptor being non-blocking.
  quint64 count = 0;
  [[maybe_unused]] const ssize_t n = ::read(m_state->event, &count, sizeof count);
}

}  // namespace sql
