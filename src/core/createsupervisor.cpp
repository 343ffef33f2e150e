/*
 * Carries out the command that creates a first supervisor, and reads hidden lines from the
 * terminal. A named password file is read before the database is opened, so an unreadable or empty
 * one ends the command early. Otherwise the password is asked twice, once the database is known to
 * have no users. Failures come back as exit code 1 with a message.
 */
#include "core/createsupervisor.h"

#include "components/useraccounts.h"

#include <QFile>
#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace core {

namespace {

CommandOutcome failed(const QString& message) { return {1, message}; }

// The password file's first line, without its line end.
std::optional<QString> passwordFromFile(const QString& path, QString& error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("Cannot read the password file named by %1: %2")
                .arg(QLatin1String(kSupervisorPasswordFileVariable), f.errorString());
    return std::nullopt;
  }
  // readLine keeps the line end, which the loop below strips: "secret\r\n" becomes "secret", while
  // blanks stay part of the password.
  QString line = QString::fromUtf8(f.readLine());
  while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
  return line;
}

}  // namespace

CommandOutcome createSupervisorCommand(sql::ConnectionInfo info, const server::OpenOptions& open, const QString& code,
                                       const HiddenPrompt& ask) {
  const QString noPassword = QStringLiteral("No password given; no supervisor was created.");
  std::optional<QString> password;
  const QString file = qEnvironmentVariable(kSupervisorPasswordFileVariable);
  if (!file.isEmpty()) {
    QString error;
    password = passwordFromFile(file, error);
    if (!password) return failed(error);
    if (password->isEmpty()) return failed(noPassword);
  }
  try {
    auto c = server::openHospitalAsking(info, open, [&ask](const QString& server) -> std::optional<QString> {
      if (!ask) return std::nullopt;
      return ask(QStringLiteral("Password of the database server %1: ").arg(server));
    });
    // Refused before anyone types a password for nothing.
    if (components::anyUser(*c)) return failed(components::kHasUsersMessage);
    if (!password) {
      // Calling an empty std::function would throw, so a missing prompt counts as no password, and
      // the next line returns before ask is used again.
      const auto first = ask ? ask(QStringLiteral("Password for %1: ").arg(code.trimmed().toUpper())) : std::nullopt;
      if (!first || first->isEmpty()) return failed(noPassword);
      const auto again = ask(QStringLiteral("The same password again: "));
      if (!again || *again != *first) return failed(QStringLiteral("The two passwords differ; no supervisor was created."));
      password = first;
    }
    // This tests for users once more within its own save, since one may have been added while the
    // prompts waited.
    components::createFirstSupervisor(*c, code, *password);
  } catch (const sql::SqlError& e) {
    return failed(e.message());
  }
  return {0, QStringLiteral("Supervisor %1 created in %2; log in as %1.").arg(code.trimmed().toUpper(), info.display())};
}

std::optional<QString> readHiddenLine(const QString& prompt) {
  std::fputs(prompt.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
#ifdef Q_OS_UNIX
  termios saved{};
  // Echo is changed only when the current settings could be read, because they are what is
  // restored afterwards; piped input skips this.
  const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
#endif
  std::string line;
  const bool ended = !std::getline(std::cin, line);
#ifdef Q_OS_UNIX
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The user's Enter was not echoed, so the cursor is moved to a new line here.
    std::fputs("\n", stderr);
  }
#endif
  // A last line without a line end still counts as input; getline fails only when nothing was left
  // to read.
  if (ended) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}

}  // namespace core
