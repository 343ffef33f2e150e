#include "platform/sql/connectioninfo.h"

#include <QDir>
#include <QUrl>

namespace sql {

ConnectionInfo ConnectionInfo::parse(const QString& text) {
  ConnectionInfo info;
  const QString t = text.trimmed();
  if (t.startsWith(QLatin1String("postgresql://")) || t.startsWith(QLatin1String("postgres://"))) {
    const QUrl url(t);
    info.backend = Backend::PostgreSQL;
    info.host = url.host().isEmpty() ? QStringLiteral("127.0.0.1") : url.host();
    info.port = url.port(5432);
    info.user = url.userName();
    info.password = url.password();
    info.database = url.path().mid(1);
    if (info.database.isEmpty()) info.database = QStringLiteral("endoscopy");
    return info;
  }
  info.backend = Backend::SQLite;
  info.folder = QDir::cleanPath(QDir(t).absolutePath());
  return info;
}

QString ConnectionInfo::display() const {
  if (backend == Backend::SQLite) return folder;
  QString s = QStringLiteral("postgresql://");
  if (!user.isEmpty()) s += user + QLatin1Char('@');
  return s + host + QLatin1Char(':') + QString::number(port) + QLatin1Char('/') + database;
}

}  // namespace sql
