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

#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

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
// waits on a list (it goes on once the list is answered; a failure that
// escapes it then is logged). A failure that escapes it before it waits
// reaches the caller. A picking step run inside another is part of it. A
// step whose screen goes while it waits is unwound from where it waited.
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

// Inside a picking step: the list opened for the step's screen and its answer
// once given (the step waits for it). Outside one, or from an event loop the
// step started itself (a message box's): the list opened for host and waited
// for there, as a modal list is; the keys typed after its pick then go where
// the focus happens to be as they are read, so a road that asks a list so is
// a fault unless it is marked as one no typing follows (below).
PickAnswer pickAnswer(const ListOpener& open, QWidget* host = nullptr);

// Marks the road that makes it as one no typing can follow: a list opened
// before any screen, from the side menu. While it lives, a list asked outside
// a picking step from the event loop it was made in is waited for where it
// is asked, as pickAnswer says; a screen the road then opens runs a loop of
// its own, and its lists are not covered.
class NoTypingFollows {
public:
  explicit NoTypingFollows(const char* road);
  ~NoTypingFollows();
  NoTypingFollows(const NoTypingFollows&) = delete;
  NoTypingFollows& operator=(const NoTypingFollows&) = delete;

private:
  int m_outer;
};

// What a list asked outside a picking step on an unmarked road does: with the
// check on, the program stops, naming the road (the list, the window worked
// in, the widget that had the focus); with it off, the road is logged once.
// On in debug builds and wherever ENDO_CHECK_PICKING_STEPS is 1 in the
// environment (the test programs and the typing check's client set it).
// Answers the setting it replaces.
bool setPickingStepCheck(bool on);

}  // namespace ui
