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
  return c;
}

std::unique_ptr<sql::Connection> openHospital(const sql::ConnectionInfo& info, const OpenOptions& options) {
  if (info.backend == sql::Backend::SQLite && options.createFolder) QDir().mkpath(info.folder);
  auto c = connect(info);
  const int before = upgradeSchema(*c);
  if (before == 0 && options.demoDataWhenNew) loadDemoData(*c);
  return c;
}

QString defaultEmbeddedFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  return QDir(base.isEmpty() ? QDir::homePath() + QStringLiteral("/.endoscopy") : base).filePath(QStringLiteral("hospital"));
}

}  // namespace server
