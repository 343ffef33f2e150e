#pragma once
// The command line's --create-supervisor CODE: a new database, which has no
// users, is given its first supervisor so that someone can log in. The
// password is read from the file named by ENDO_SUPERVISOR_PASSWORD_FILE, or
// asked twice without echo; only its salted hash is stored.

#include "server/database.h"

#include <functional>
#include <optional>

namespace core {

inline constexpr char kSupervisorPasswordFileVariable[] = "ENDO_SUPERVISOR_PASSWORD_FILE";

// Asks one line without showing what is typed; nothing at the end of input.
using HiddenPrompt = std::function<std::optional<QString>(const QString& prompt)>;

// What the command tells its user, and the program's exit status.
struct CommandOutcome {
  int exitCode = 0;
  QString message;
};

// info: the database (a server password asked through ask is kept there).
CommandOutcome createSupervisorCommand(sql::ConnectionInfo info, const server::OpenOptions& open, const QString& code,
                                       const HiddenPrompt& ask);

// The terminal's prompt: echo off while the line is typed.
std::optional<QString> readHiddenLine(const QString& prompt);

}  // namespace core
