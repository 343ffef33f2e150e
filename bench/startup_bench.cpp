// From starting the program to its log-in window on the screen, against a
// program that only shows a bare Qt dialog of the same size. Each run is a new
// process of this same binary, so both sides pay the same process and library
// start; what differs is the program's own start-up (opening the database,
// building the screens' openers, the log-in window). Run:
// bench_startup [--benchmark_filter=...]; set
// ENDO_BENCH_PG=postgresql://user@host:port/db to add a PostgreSQL run. Without a
// display the runs use Qt's offscreen platform.
#include "benchenvironment.h"
#include "benchserver.h"
#include "core/forms/main.h"
#include "lookup/forms/lookupscreens.h"
#include "platform/ui/dialogmessages.h"
#include "platform/ui/logindialog.h"
#include "requests/forms/requestscreens.h"
#include "server/database.h"
#include "timeratio.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtWidgets/qtestsupport_widgets.h>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace {

// The program's own start, as main() runs it, up to the log-in window.
int childLogin(int argc, char** argv, const QString& where) {
  bench::zoneFromSystem();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Endoscopy"));
  QApplication::setOrganizationName(QStringLiteral("Halvex"));
  ui::DialogMessages messages;
  core::AppState state;
  state.ui = &messages;
  core::StartupOptions options;
  options.database = sql::ConnectionInfo::parse(where);
  options.prompt = [](const QString& serverText, const QString& error, const QString& lastUser) -> std::optional<Halvex_User::Credentials> {
    ui::LoginDialog dialog;
    dialog.setServerText(serverText);
    dialog.setMessage(error);
    dialog.setUserId(lastUser);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) std::exit(2);
    return std::nullopt;  // as if closed: the program ends
  };
  lookup::forms::LookupScreens lookupScreens(state);
  lookupScreens.addTo(options.screens);
  requests::forms::RequestScreens requestScreens(state);
  requestScreens.addTo(options.screens);
  lookupScreens.setInPatientRequestOpener(requestScreens.inPatientRequestOpener());
  return core::Main(state, std::move(options)) ? 3 : 0;
}

// What any Qt program pays for a dialog with two boxes.
int childBare(int argc, char** argv) {
  QApplication app(argc, argv);
  QDialog dialog;
  auto* form = new QFormLayout(&dialog);
  form->addRow(QStringLiteral("User ID"), new QLineEdit(&dialog));
  form->addRow(QStringLiteral("Password"), new QLineEdit(&dialog));
  form->addRow(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog));
  dialog.show();
  return QTest::qWaitForWindowExposed(&dialog) ? 0 : 2;
}

QString g_self;
QString g_lite;

void runChild(benchmark::State& state, QStringList args) {
  for (auto _ : state) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(g_self, args);
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
      state.SkipWithError("the child did not reach its window");
      break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--child-bare") == 0) return childBare(argc, argv);
  if (argc >= 3 && std::strcmp(argv[1], "--child-login") == 0) return childLogin(argc, argv, QString::fromLocal8Bit(argv[2]));
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication app(argc, argv);
  g_self = QCoreApplication::applicationFilePath();
  // The hospital as it is after its first start: schema and demo data made.
  QTemporaryDir lite;
  g_lite = lite.path();
  server::openHospital(sql::ConnectionInfo::parse(g_lite));
  const QString pg = qEnvironmentVariableIsEmpty("ENDO_BENCH_PG") ? QString() : bench::ownServerText();
  if (!pg.isEmpty()) server::openHospital(sql::ConnectionInfo::parse(pg));

  std::vector<std::pair<std::string, QString>> databases{{"SQLite", g_lite}};
  if (!pg.isEmpty()) databases.push_back({"PostgreSQL", pg});
  for (const auto& [name, where] : databases) {
    benchmark::RegisterBenchmark(("StartUp/" + name + "/login_window").c_str(), runChild,
                                 QStringList{QStringLiteral("--child-login"), where})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark(("StartUp/" + name + "/bare_dialog").c_str(), runChild, QStringList{QStringLiteral("--child-bare")})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
  }
  benchmark::Initialize(&argc, argv);
  benchsupport::TimeRatioReporter reporter("login_window", "bare_dialog");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
