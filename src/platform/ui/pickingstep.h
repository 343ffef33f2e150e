#pragma once
// A step that may need the user to pick from a list (a code typed that fixes
// no one row, an item looked up by its first letters).
//
// The list opens as a panel in the window the user types in (ui::InWindow),
// and the step does not wait for it: it ends there, and runs again from its
// start within the key or click that answers the list, given the list's
// answer where it asked. So every key typed on as the list opens is the
// list's, in order, and every key typed after the Enter that picks finds the
// cursor where the step put it, since the step has run by then. A question
// the step asks takes only the keys typed after it shows.
//
// The step asks through pickAnswer(). Until the list is answered, the step
// unwinds from there: what it did before asking is done again when it runs
// again, so it may read, but must not change what the user sees, ask, or
// write before it asks for a list.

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
// waits on a list (and runs again once the list is answered) or failed (the
// failure reaches the caller). A picking step run inside another is part of
// it.
bool runPickingStep(QWidget* host, std::function<void()> step);

// Whether a picking step is running.
bool inPickingStep();

// Inside a picking step: the answer of the list the step asks for here (the
// first time, the list opens and the step unwinds). Outside one: the list
// opened for host and waited for, as a modal list is.
PickAnswer pickAnswer(const ListOpener& open, QWidget* host = nullptr);

}  // namespace ui
