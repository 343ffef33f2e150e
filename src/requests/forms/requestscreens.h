#pragma once
// The request-entry screens the main window and the look-up lists open, each
// one instance for the run, made at first use.

#include "core/forms/mainmenuscreens.h"

namespace requests::forms {

class RequestScreens {
public:
  explicit RequestScreens(core::AppState& app);
  ~RequestScreens();

  // Fills the main window's openers of the screens this subsystem builds.
  void addTo(core::MainMenuScreens& screens);

private:
  core::AppState& m_app;
};

}  // namespace requests::forms
