/*
 * Opens the database in layers: connect binds procedures and session setup, openHospital adds the
 * folder, the schema upgrade and optional demo data, and openHospitalAsking wraps that with one
 * password retry.
 */
#include "server/database.h"

#include "server/demodata.h"
#include "server/registry.h"
#include "server/schema.h"

#include <QDir>
#include <QStandardPaths>

namespace server {

std::unique_ptr<sql::Connection> connect(const sql::ConnectionInfo& info) {
  auto c = sql::Connection::open(info);
  c->setProcedures(&procedures());
  c->setSessionSetup(&createSessionTriggers);
  return c;
}

std::unique_ptr<sql::Connection> openHospital(const sql::ConnectionInfo& info, const OpenOptions& options) {
  if (info.backend == sql::Backend::SQLite && options.createFolder) QDir().mkpath(info.folder);
  auto c = connect(info);
  // A 0 here marks a new database, the only kind that may receive demo data; the tables must exist
  // before it is loaded.
  const int before = upgradeSchema(*c);
  if (before == 0 && options.demoDataWhenNew) loadDemoData(*c);
  return c;
}

std::unique_ptr<sql::Connection> openHospitalAsking(sql::ConnectionInfo& info, const OpenOptions& options,
                                                    const ServerPasswordPrompt& ask) {
  try {
    return openHospital(info, options);
  } catch (const sql::SqlError& e) {
    // Asked only when libpq says the server wants a password nothing gave:
    // a password the string holds that the server refused is told as it is.
    if (!ask || e.cause() != sql::SqlError::Cause::NeedsPassword || !info.password().isEmpty()) throw;
    const std::optional<QString> password = ask(info.display());
    if (!password || password->isEmpty()) throw;
    // Tried on a copy, so info takes the password only after the open succeeded. This second open
    // is outside the try block: its error goes straight to the caller and nobody is asked again.
    sql::ConnectionInfo withPassword = info;
    withPassword.setPassword(*password);
    auto c = openHospital(withPassword, options);
    info = withPassword;
    return c;
  }
}

QString defaultEmbeddedFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  return QDir(base.isEmpty() ? QDir::homePath() + QStringLiteral("/.endoscopy") : base).filePath(QStringLiteral("hospital"));
}

}  // namespace server
