// The endoscopy department client.
#include "billing/forms/cashrequestopeners.h"
#include "billing/forms/supervisorscreens.h"
#include "clinical/screen/clinicalscreens.h"
#include "clinical/results/forms/inquiryscreens.h"
#include "core/createsupervisor.h"
#include "core/forms/frmmainmenu.h"
#include "core/forms/main.h"
#include "lookup/forms/frmpatients.h"
#include "lookup/forms/lookupscreens.h"
#include "platform/ui/application.h"
#include "platform/ui/buttonkeys.h"
#include "platform/ui/controlcharacterguard.h"
#include "platform/ui/dialogmessages.h"
#include "platform/ui/paintprobe.h"
#include "platform/ui/pickingstep.h"
#include "platform/ui/waitnotice.h"
#include "requests/forms/requestscreens.h"
#include "results/forms/resultscreens.h"
#include "platform/ui/logindialog.h"
#include "receivables/forms/receivablescreens.h"
#include "billing/forms/billingscreens.h"
#include "billing/forms/followupscreens.h"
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
  lookup::forms::LookupScreens lookupScreens(state);
  clinicalscreen::ClinicalScreens clinicalScreens(state);
  // The patient browser is offered once its pick opens the clinical screen.
  lookupScreens.setClinicalScreenOpener([&](const lookup::ClinicalScreenOpening& picked) {
    clinicalScreens.open({picked.HospNum, picked.IdNum, picked.PatientType});
  });
  receivables::forms::ReceivableScreens receivableScreens(state);
  // The billed patients' list is offered once its pick opens something.
  lookupScreens.setReceivableEntryOpener(receivableScreens.receivableEntryOpener());
  lookupScreens.addTo(options.screens);
  requests::forms::RequestScreens requestScreens(state);
  requestScreens.addTo(options.screens);
  lookupScreens.setInPatientRequestOpener(requestScreens.inPatientRequestOpener());
  receivableScreens.addTo(options.screens);
  clinicalScreens.setWardEntryOpeners(receivableScreens.wardEntryOver(true), receivableScreens.wardEntryOver(false));
  results::forms::ResultScreens resultScreens(state);
  resultScreens.addTo(options.screens);
  resultinquiry::forms::InquiryScreens inquiryScreens(state);
  inquiryScreens.addTo(options.screens);
  billing::forms::BillingScreens billingScreens(state);
  billingScreens.setResultEntryOpener(resultScreens.resultEntryOpener());
  billingScreens.addTo(options.screens);
  billing::forms::FollowUpScreens followUpScreens(state);
  followUpScreens.addTo(options.screens);
  billing::forms::SupervisorScreens supervisorScreens(state);
  supervisorScreens.setCashRequestOpeners(billing::forms::cashRequestOpeners(requestScreens));
  supervisorScreens.addTo(options.screens);
  core::frmMainMenu* mainWindow = core::Main(state, std::move(options));
  if (!mainWindow) return 0;
  // Every save of the program runs on this connection: one that waits for
  // another workstation says so.
  waitNotice.setMainWindow(mainWindow);
  if (paintProbe) paintProbe->showIn(*mainWindow->statusBar());
  return QApplication::exec();
}
