// The endoscopy department client.
#include "app/clientscreens.h"
#include "core/commandline.h"
#include "core/createsupervisor.h"
#include "core/forms/frmmainmenu.h"
#include "core/forms/main.h"
#include "platform/ui/application.h"
#include "platform/ui/buttonkeys.h"
#include "platform/ui/controlcharacterguard.h"
#include "platform/ui/dialogmessages.h"
#include "platform/ui/paintprobe.h"
#include "platform/ui/waitnotice.h"
#include "platform/ui/logindialog.h"
#include "server/database.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QInputDialog>
#include <QStatusBar>
#include <cstdio>

namespace {

struct CommandLine {
  QCommandLineParser parser;
  QCommandLineOption database{QStringLiteral("database"),
                              QStringLiteral("The hospital's databases: a folder (embedded), or a PostgreSQL connection string, a URI"
                                             " (postgresql://user@host1:5432,host2:5432/database?target_session_attrs=read-write)"
                                             " or keywords (\"host=host1,host2 dbname=database sslmode=verify-full\")."
                                             " The server's password comes from PGPASSWORD, the password file (~/.pgpass) or a prompt."),
                              QStringLiteral("location")};
  QCommandLineOption demo{QStringLiteral("demo"), QStringLiteral("Fill a new, empty database with the demo hospital.")};
  QCommandLineOption createSupervisor{
      QStringLiteral("create-supervisor"),
      QStringLiteral("Give a database without users its first supervisor and exit. The password is asked twice, or read from the file"
                     " named by ENDO_SUPERVISOR_PASSWORD_FILE."),
      QStringLiteral("code")};

  CommandLine() {
    parser.setApplicationDescription(QStringLiteral("Endoscopy department client"));
    parser.addHelpOption();
    parser.addOptions({database, demo, createSupervisor});
  }

  sql::ConnectionInfo where() const {
    QString w = parser.value(database);
    if (w.isEmpty()) w = qEnvironmentVariable("ENDO_DATABASE");
    if (w.isEmpty()) w = server::defaultEmbeddedFolder();
    return sql::ConnectionInfo::parse(w);
  }
  QString refusal() const { return core::commandLineDatabaseRefusal(parser.value(database)); }
  server::OpenOptions open() const { return {.demoDataWhenNew = parser.isSet(demo)}; }
};

void nameApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("Endoscopy"));
  QCoreApplication::setOrganizationName(QStringLiteral("Halvex"));
}

// --create-supervisor works on a terminal, without a display.
bool wantsCreateSupervisor(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (QByteArray(argv[i]).startsWith("--create-supervisor")) return true;
  return false;
}

int createSupervisor(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  nameApplication();
  CommandLine cl;
  cl.parser.process(app);
  if (const QString refused = cl.refusal(); !refused.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(refused));
    return 2;
  }
  const core::CommandOutcome out =
      core::createSupervisorCommand(cl.where(), cl.open(), cl.parser.value(cl.createSupervisor), core::readHiddenLine);
  std::fprintf(out.exitCode == 0 ? stdout : stderr, "%s\n", qPrintable(out.message));
  return out.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  // Without TZ, the C library reads the zone file again at every local-time
  // conversion, which makes reading dates from the database slow.
  if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
  if (wantsCreateSupervisor(argc, argv)) return createSupervisor(argc, argv);

  ui::Application app(argc, argv);
  nameApplication();
  CommandLine cl;
  cl.parser.process(app);
  // ENDO_PAINT_PROBE=file: how long the windows went without painting,
  // written there at exit.
  const std::unique_ptr<ui::PaintProbe> paintProbe = ui::PaintProbe::fromEnvironment();

  ui::DialogMessages messages;
  if (const QString refused = cl.refusal(); !refused.isEmpty()) {
    messages.msgBox(refused, vb::vbCritical);
    return 2;
  }
  // Outlives the connection it is installed on, which the state holds.
  ui::WaitNotice waitNotice;
  // Every connection of the window's thread tells it of its waits, from the
  // opening of the log-in's on: a server that does not answer is shown,
  // and may be left, while the window goes on.
  sql::Connection::setWindowListener(&waitNotice);
  struct Unset {
    ~Unset() { sql::Connection::setWindowListener(nullptr); }
  } unset;
  core::AppState state;
  state.ui = &messages;
  // Every text box of every screen, the log-in's included.
  ui::ControlCharacterGuard controlCharacters(messages);
  app.installEventFilter(&controlCharacters);
  // Enter on a focused button presses it, and a button's letter presses it
  // at once, on every screen.
  ui::ButtonKeys buttonKeys;
  app.installEventFilter(&buttonKeys);

  core::StartupOptions options;
  options.database = cl.where();
  options.open = cl.open();
  options.prompt = [](const QString& serverText, const QString& error, const QString& lastUser) -> std::optional<Halvex_User::Credentials> {
    const auto answer = ui::LoginDialog::ask(serverText, error, lastUser);
    if (!answer) return std::nullopt;
    return Halvex_User::Credentials{answer->first, answer->second};
  };
  options.serverPassword = [](const QString& serverText) -> std::optional<QString> {
    bool ok = false;
    const QString password =
        QInputDialog::getText(nullptr, QStringLiteral("Database server"),
                              QStringLiteral("Password of the database server %1:").arg(serverText), QLineEdit::Password, QString(), &ok);
    if (!ok) return std::nullopt;
    return password;
  };
  client::Screens screens(state);
  screens.addTo(options.screens);
  core::frmMainMenu* mainWindow = core::Main(state, std::move(options));
  if (!mainWindow) return 0;
  // Every save of the program runs on this connection: one that waits for
  // another workstation says so.
  waitNotice.setMainWindow(mainWindow);
  if (paintProbe) paintProbe->showIn(*mainWindow->statusBar());
  return QApplication::exec();
}
