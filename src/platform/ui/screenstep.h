#pragma once
// What every screen's event handlers share: the wait cursor of a long step,
// and the guard that keeps a failing step from reaching the event loop.

#include "platform/sql/sqlerror.h"
#include "platform/vb/messages.h"

#include <QApplication>
#include <QTimer>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace ui {

// The hourglass while a step runs.
class WaitCursor {
public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// The hourglass while a screen loads: it goes as soon as the event loop runs
// again, which is when the screen (or a pick list before it) is up and waits
// for the user, so it never shows over a user's typing in a modal screen.
class LoadingCursor {
public:
  LoadingCursor() : m_on(std::make_shared<bool>(true)) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTimer::singleShot(0, [on = m_on] { release(*on); });
  }
  ~LoadingCursor() { release(*m_on); }
  LoadingCursor(const LoadingCursor&) = delete;
  LoadingCursor& operator=(const LoadingCursor&) = delete;

private:
  static void release(bool& on) {
    if (!on) return;
    on = false;
    QApplication::restoreOverrideCursor();
  }
  std::shared_ptr<bool> m_on;
};

// Runs one step of a screen and answers why it failed (the database's error,
// an amount out of range), or nothing when it ran through. For a screen that
// gathers the failures of several steps into one message.
template <typename Step>
std::optional<QString> failureOf(Step&& step) {
  try {
    step();
    return std::nullopt;
  } catch (const sql::SqlError& e) {
    return e.message();
  } catch (const std::exception& e) {
    // A box with nothing in it tells the user nothing: a failure without
    // words says so (a database error always has words, see sqlerror.h).
    const QString why = QString::fromLocal8Bit(e.what());
    return why.trimmed().isEmpty() ? QStringLiteral("The step failed without saying why. Try again.") : why;
  }
}

// A save the user ended while it waited for another workstation or for a
// server that did not answer, or a reading so ended, failed in nothing: it
// is told as what it is (sql::isCancellation()), with the
// information icon, never under a screen's words for a failure. Answers
// whether reason was such an end, and told.
inline bool toldAsCancelled(vb::Messages& messages, const QString& reason, const QString& title) {
  if (!sql::isCancellation(reason)) return false;
  messages.msgBox(reason, vb::vbInformation, title);
  return true;
}

// A save whose answer was lost, where the server cannot yet tell whether
// it was stored, failed in nothing either: its words (sql::doubtMessage)
// say what the program will do, alone, with a warning. The same for a
// cancelled save (toldAsCancelled). Answers whether reason was either, and
// told.
inline bool toldAsItself(vb::Messages& messages, const QString& reason, const QString& title) {
  if (toldAsCancelled(messages, reason, title)) return true;
  if (!sql::doubtMessage(reason)) return false;
  messages.msgBox(reason, vb::vbExclamation, title);
  return true;
}

// Runs one step of a screen. A failure ends the step with its reason in a
// critical box titled title, after "what: " when what is given; nothing
// reaches the event loop, which would end the program with the user's work
// on the screen. A save the user cancelled, or left in doubt, is told as
// itself. Answers whether the step ran through. A rule class lets such a
// save through to the step of its screen (sql::toldAsItself), which tells
// it.
template <typename Step>
bool runStep(vb::Messages& messages, const QString& title, Step&& step, const QString& what = QString()) {
  const std::optional<QString> reason = failureOf(std::forward<Step>(step));
  if (!reason) return true;
  if (toldAsItself(messages, *reason, title)) return false;
  messages.msgBox(what.isEmpty() ? *reason : what + QStringLiteral(": ") + *reason, vb::vbCritical, title);
  return false;
}

// A screen's own reading when its window becomes active again, which no key
// or click asked for. The window comes back active whenever a box over it
// closes: a failure told in a box would be read again, and told again, at
// every OK, and the user could neither work nor leave. The database out of
// reach is told by the main window's status line and here by nothing;
// another failure once, until a reading runs through again. What the screen
// showed stays as it was read last.
class ActivationRefresh {
public:
  template <typename Step>
  bool run(vb::Messages& messages, const QString& title, Step&& step) {
    bool outOfReach = false;
    const std::optional<QString> reason = failureOf([&] {
      try {
        step();
      } catch (const sql::SqlError& e) {
        outOfReach = e.unreachable();
        throw;
      }
    });
    if (!reason) {
      m_told = false;
      return true;
    }
    if (!outOfReach && !m_told) {
      m_told = true;
      messages.msgBox(*reason, vb::vbCritical, title);
    }
    return false;
  }

private:
  bool m_told = false;
};

}  // namespace ui
