#pragma once
// A step that may need the user to pick from a list (a code typed that fixes
// no one row, an item looked up by its first letters).
//
// The list opens as a panel in the window the user types in (ui::InWindow).
// The step is written as for a modal list (it asks, it gets the answer, it
// goes on), but it runs on a stack of its own: where it asks, it waits there
// while the program goes back to its event loop, and the key or click that
// answers the list runs it on from there, to its end, before the next key is
// read. So every key typed on as the list opens is the list's, in order, and
// every key typed after the Enter that picks finds the cursor where the step
// put it. A question the step asks takes only the keys typed after it shows.
//
// What a step may hold across a pick (a pickAnswer that waits):
// - A widget of the screen, in whatever a destructor run across the wait
//   touches (a guard, a lambda's capture), only through QPointer, checked
//   before use. The screen may go while the step waits (its window closed,
//   the program ended); the step is then unwound from where it waited and
//   those destructors run with the screen gone, where a plain pointer (the
//   form's `this` included) reads freed memory. The code after the wait runs
//   only while the step's screen stands.
// - No open transaction. The user may take minutes to choose: every row the
//   transaction holds stays locked for other workstations as long, and what
//   the program runs meanwhile on the connection joins it (its commit saves
//   nothing; the step's rollback undoes it). Choose first, then save.
// - No pick inside a catch block or in a destructor an exception runs: the
//   exception in hand belongs to the thread, not to the step's stack, and
//   the program's own stack would take it for its own while the step waits.
// A pick that breaks either of the last two is answered with nothing and
// logged (a debug build stops there). And a step lets pass what it does not
// know: a catch (...) that does not throw on would take the unwinding of a
// step whose screen has gone for a failure, and run on without the screen.

#include "platform/vb/transactioncheck.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QObject;
class QWidget;

namespace ui {

// The row chosen (its cells, its key first); nothing when the list was left
// without a choice.
using PickAnswer = std::optional<QStringList>;
using PickAnswered = std::function<void(const PickAnswer&)>;
// Shows a list for host (a panel in host's window, or a window of its own
// when host has none shown) and calls answered once, with the choice or
// with nothing; answers the list's object, which may be destroyed unanswered
// (its window gone).
using ListOpener = std::function<QObject*(QWidget* host, PickAnswered answered)>;

// Runs step for host's window; true when it ran to its end now, false when it
// waits on a list or a question (it goes on once that is answered; a failure
// that escapes it then is logged). A failure that escapes it before it waits
// reaches the caller. A picking step run inside another is part of it. A
// step whose screen goes while it waits is unwound from where it waited, and
// so is a step still waiting when the program ends, before its screens go.
bool runPickingStep(QWidget* host, std::function<void()> step);

// Whether a picking step is running.
bool inPickingStep();

// While one lives, a list a step would open is answered with nothing at once:
// a Save that settles the open cell goes on or stops there, and never leaves
// a list open behind its back.
class NoListsWhileSaving {
public:
  NoListsWhileSaving();
  ~NoListsWhileSaving();
  NoListsWhileSaving(const NoListsWhileSaving&) = delete;
  NoListsWhileSaving& operator=(const NoListsWhileSaving&) = delete;

private:
  bool m_outer;
};

// A pick inside a step asks it whether the program holds a transaction open
// (see above).
using OpenTransactionCheck = vb::OpenTransactionCheck;

// Inside a picking step: the list opened for the step's screen and its answer
// once given (the step waits for it). Outside one, or from an event loop the
// step started itself (a dialog's exec): the list opened for host and waited
// for there, as a modal list is; the keys typed after its pick then go where
// the focus happens to be as they are read, so a road that asks a list so is
// a fault unless it is marked as one no typing follows (below).
PickAnswer pickAnswer(const ListOpener& open, QWidget* host = nullptr);

// Marks the road that makes it as one no typing can follow: a list a road no
// key or click runs (a timer's, a test's) opens before any screen. It
// excuses the first list asked under it outside a picking step, from the
// event loop it was made in, and no other: that one is waited for where it
// is asked, as pickAnswer says. What the road asks after it (a second list,
// the lists of the screen it opens, whose load asks them before it shows) is
// asked as the program's other roads ask, in a picking step.
class NoTypingFollows {
public:
  explicit NoTypingFollows(const char* road);
  ~NoTypingFollows();
  NoTypingFollows(const NoTypingFollows&) = delete;
  NoTypingFollows& operator=(const NoTypingFollows&) = delete;
};

// A window that waits for its answer in an event loop of its own (a
// dialog's exec, a message box, an input box, a file dialog) as it shows.
// Every key, click and shortcut runs in a picking step of its own (the
// program's application object, ui::Application, sees to it), so one shown
// outside a step is no input's (the program's start, a timer): it keeps only
// the rule against an open transaction, which holds the rows for as long as
// the user takes; broken, it is told as a list is (below), naming the
// window and the window it stands over. The application object calls it for
// every modal window. A window of its own that a list stands in (a list
// asked with no window shown) is the list's, and told as the list.
void modalWindowShown(const QWidget& window);

// A question (a message box, an input box) asked with real modality, and its
// answer (the window's result). Inside a picking step the step waits for it
// as for a list, and goes on from the key or click that answers it, once
// that has been handled and before the next key is read: the keys typed on
// after the answer find what the step does with it done. The keys typed
// before it shows were the window's behind it, which it blocks, and are
// never its own; nor are those of the same typing that reach it as it shows
// (ui::AnswerHold). Outside a step, or where a step may not wait (see above),
// it is waited for where it is asked, in its own loop (QDialog::exec).
// Closing the window answers it, as Esc does; should it be destroyed
// unanswered, the step goes on without an answer (or is unwound, when its
// own screen went with it).
int questionAnswer(QDialog& question);

// What a list asked outside a picking step on an unmarked road, or a list or
// window asked with a transaction open, does: with the check on, the program stops,
// naming the road (the list or window, the window worked in, the widget that
// had the focus); with it off, the road is logged once.
// On in debug builds and wherever ENDO_CHECK_PICKING_STEPS is 1 in the
// environment (the test programs and the typing check's client set it).
// Answers the setting it replaces.
bool setPickingStepCheck(bool on);

}  // namespace ui
