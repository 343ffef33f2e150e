#pragma once
#include "core/appstate.h"
#include "core/forms/mainmenuscreens.h"

#include <memory>

namespace core {

class frmMainMenu;

struct StartupOptions {
  StartupOptions() = default;
  StartupOptions(sql::ConnectionInfo database_, Halvex_User::LoginPrompt prompt_, MainMenuScreens screens_ = {})
      : database(std::move(database_)), prompt(std::move(prompt_)), screens(std::move(screens_)) {}

  sql::ConnectionInfo database;
  Halvex_User::LoginPrompt prompt;              // the log-in window; tests script it
  server::OpenOptions open;                     // --demo: a new database gets the demo hospital
  server::ServerPasswordPrompt serverPassword;  // asked when the server wants a password found nowhere else
  // The screens of other subsystems that the main window opens.
  MainMenuScreens screens;
};

// Start-up: logs the user in, reads the hospital's settings, creates the
// suite's components and shows the main window without waiting. Answers the
// main window, or nothing when start-up ended quietly (log-in cancelled or
// refused, no patient search) or after telling the user why it cannot go on.
frmMainMenu* Main(AppState& app, StartupOptions options);

}  // namespace core
