#pragma once
// A modal window that asks the user nothing and waits for no answer in an
// event loop of its own: the notice a save or a round trip to the server
// shows while it waits, and what stands modal while the input made during a
// wait is read and dropped. Such a window marks itself with a dynamic
// property. The picking step check does not take it for a question asked
// outside a step (pickingstep.h), and a box asked while it stands is asked
// over the window it stands over, never over it (dialogmessages.h): the box
// then stands over the screen that asked, above the notice.

#include <QWidget>

namespace ui {

inline constexpr char kAsksNothing[] = "endoAsksNothing";

inline void markAsksNothing(QWidget& window) { window.setProperty(kAsksNothing, true); }
inline bool asksNothing(const QWidget& window) { return window.property(kAsksNothing).toBool(); }

}  // namespace ui
