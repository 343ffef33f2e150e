#pragma once
#include "core/appstate.h"

#include <memory>

namespace core {

class frmMainMenu;

struct StartupOptions {
  sql::ConnectionInfo database;
  Halvex_User::LoginPrompt prompt;  // the log-in window; tests script it
};

// Start-up: logs the user in, reads the hospital's settings, creates the
// suite's components and shows the main window without waiting. Answers the
// main window, or nothing when start-up ended quietly (log-in cancelled or
// refused, no patient search) or after telling the user why it cannot go on.
frmMainMenu* Main(AppState& app, StartupOptions options);

}  // namespace core
