// The endoscopy department client.
#include "core/forms/frmmainmenu.h"
#include "core/forms/main.h"
#include "lookup/forms/lookupscreens.h"
#include "platform/ui/dialogmessages.h"
#include "requests/forms/requestscreens.h"
#include "platform/ui/logindialog.h"
#include "receivables/forms/receivablescreens.h"
#include "server/database.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv) {
  // Without TZ, the C library reads the zone file again at every local-time
  // conversion, which makes reading dates from the database slow.
  if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Endoscopy"));
  QApplication::setOrganizationName(QStringLiteral("Halvex"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Endoscopy department client"));
  parser.addHelpOption();
  const QCommandLineOption databaseOption(
      QStringLiteral("database"),
      QStringLiteral("The hospital's databases: a folder (embedded) or postgresql://user@host:port/database."),
      QStringLiteral("location"));
  parser.addOption(databaseOption);
  parser.process(app);

  QString where = parser.value(databaseOption);
  if (where.isEmpty()) where = qEnvironmentVariable("ENDO_DATABASE");
  if (where.isEmpty()) where = server::defaultEmbeddedFolder();

  ui::DialogMessages messages;
  core::AppState state;
  state.ui = &messages;

  core::StartupOptions options;
  options.database = sql::ConnectionInfo::parse(where);
  options.prompt = [](const QString& serverText, const QString& error, const QString& lastUser) -> std::optional<Halvex_User::Credentials> {
    const auto answer = ui::LoginDialog::ask(serverText, error, lastUser);
    if (!answer) return std::nullopt;
    return Halvex_User::Credentials{answer->first, answer->second};
  };
  lookup::forms::LookupScreens lookupScreens(state);
  lookupScreens.addTo(options.screens);
  requests::forms::RequestScreens requestScreens(state);
  requestScreens.addTo(options.screens);
  lookupScreens.setInPatientRequestOpener(requestScreens.inPatientRequestOpener());
  receivables::forms::ReceivableScreens receivableScreens(state);
  receivableScreens.addTo(options.screens);
  if (!core::Main(state, std::move(options))) return 0;
  return QApplication::exec();
}
