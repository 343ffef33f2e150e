#pragma once
// A locked entry (a disabled box, picker or option) keeps its text in the
// normal text colour, on the read-only background: the style's pale grey on
// grey cannot be read, and a locked result is there to be read. Buttons keep
// their disabled look, so what cannot be pressed still shows it.

class QWidget;

namespace ui {

// For the widget and every child that has no colours of its own.
void keepLockedTextReadable(QWidget& widget);

}  // namespace ui
