#pragma once
// A window a key opens while the user types on (a code's list, a request
// grid, a remarks box), shown as a panel inside the window the user types in.
//
// A window of its own takes the keyboard only once the window manager gives
// it the focus; every key typed before that goes to the window behind, which
// the new one blocks, and is lost. A panel stands in the same window as the
// keys' target, so Qt hands it each key in the order typed from the moment it
// shows, and hands the window its keys again the moment it hides.
//
// While a panel shows, it is the one part of its window that takes input:
// every other part of the window is disabled (no click, no shortcut reaches
// it; Tab stays in the panel), and the focus goes into the panel. Once it
// hides, those parts are enabled again (what was disabled before stays so)
// and the focus goes back where it was.
//
// A panel may open another over itself (a list asked from a box of the
// panel): each window keeps its panels as a stack, the last shown takes
// input, and each gives back what it took in reverse order, whichever of
// them goes first. The panels keep their place in the middle of the window
// as it is resized.
//
// The window's life decides theirs: closing the window closes its panels
// first, the last shown first, each as its own close box would (a list is
// left without a choice, a screen with unsaved work asks), and the window
// goes on closing only once they have gone. A window the program hides
// takes its panels with it, as it would dialogs of its own; a window the
// user minimizes keeps them, and their waiting steps, as they were.

#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

namespace ui {

class PanelFrame;

// Makes panel (a widget of its own or a dialog) a panel of host's window for
// as long as it is alive; it shows and hides as its owner says. A dialog keeps
// its own exec(), accept() and reject(); its title stands above it. The panel
// goes back to its own window when this goes, or when host's window is
// destroyed under it.
class InWindow {
public:
  InWindow(QWidget& panel, QWidget* host);
  ~InWindow();
  InWindow(const InWindow&) = delete;
  InWindow& operator=(const InWindow&) = delete;

  // False when there was no shown window to stand in: the panel stays a
  // window of its own.
  bool inWindow() const;

private:
  QPointer<PanelFrame> m_frame;
};

// The window a panel for host stands in: host's own, when it is shown.
QWidget* panelWindow(QWidget* host);

// The panel showing on top in window (the one that takes its input), if any.
QWidget* openPanel(QWidget* window);

}  // namespace ui
