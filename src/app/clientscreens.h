#pragma once
// Every subsystem's screens, made once for the run and wired to one another
// and to the main window's openers: the whole set the main window opens. The
// program starts with it, and a test walks every screen it opens, so a
// screen wired here is one the walk reaches.

#include <memory>

namespace core {
struct AppState;
struct MainMenuScreens;
}  // namespace core

namespace client {

class Screens {
public:
  explicit Screens(core::AppState& state);
  ~Screens();
  Screens(const Screens&) = delete;
  Screens& operator=(const Screens&) = delete;

  // Fills the main window's openers with every subsystem's screens.
  void addTo(core::MainMenuScreens& screens);

private:
  struct Subsystems;
  std::unique_ptr<Subsystems> m;
};

}  // namespace client
