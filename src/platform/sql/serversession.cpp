#include "platform/sql/serversession.h"

#include "platform/sql/sqlerror.h"

#include <QSysInfo>
#include <libpq-fe.h>
#include <memory>
#include <utility>

namespace sql {

namespace {

using Setting = ConnectionInfo::Setting;

// libpq's defaults as it would fill them in now: its environment variables,
// the service PGSERVICE names, its compiled-in values.
struct LibpqDefaults {
  std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> options{PQconndefaults(), PQconninfoFree};

  const PQconninfoOption* find(const char* keyword) const {
    for (const PQconninfoOption* o = options.get(); o && o->keyword; ++o)
      if (qstrcmp(o->keyword, keyword) == 0) return o;
    return nullptr;
  }
  bool gives(const char* keyword) const {
    const PQconninfoOption* o = find(keyword);
    return o && o->val;
  }
};

// The settings libpq hears of through the driver's own fields, which it
// quotes whole; every other one goes through the driver's connect options,
// in which it takes a semicolon for a separator.
bool throughField(const QString& keyword) {
  return keyword == QLatin1String("host") || keyword == QLatin1String("dbname") || keyword == QLatin1String("user") ||
         keyword == QLatin1String("password");
}

QString quoted(const QString& value) {
  QString q = value;
  q.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  q.replace(QLatin1Char('\''), QLatin1String("\\'"));
  return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// Environment variables set for the length of an open, and put back after.
class ScopedEnvironment {
public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    for (const Kept& k : m_kept) {
      if (k.wasSet)
        qputenv(k.name.constData(), k.before);
      else
        qunsetenv(k.name.constData());
    }
  }
  void set(const QByteArray& name, const QString& value) {
    m_kept.push_back({name, qgetenv(name.constData()), qEnvironmentVariableIsSet(name.constData())});
    qputenv(name.constData(), value.toUtf8());
  }

private:
  struct Kept {
    QByteArray name;
    QByteArray before;
    bool wasSet;
  };
  std::vector<Kept> m_kept;
};

}  // namespace

QString workstationName() {
  const QString host = QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0).toUpper();
  return host.isEmpty() ? QStringLiteral("ENDO") : QStringLiteral("ENDO-") + host;
}

std::vector<Setting> sessionSettings(const ConnectionInfo& info) {
  std::vector<Setting> out = info.settings();
  const LibpqDefaults libpq;
  const auto byDefault = [&](const char* keyword, const QString& value) {
    if (!info.has(QString::fromLatin1(keyword)) && !libpq.gives(keyword)) out.push_back({QString::fromLatin1(keyword), value, false});
  };
  if (!info.has(QStringLiteral("service"))) {
    byDefault("keepalives", QStringLiteral("1"));
    byDefault("keepalives_idle", QStringLiteral("5"));
    byDefault("keepalives_interval", QStringLiteral("2"));
    byDefault("keepalives_count", QStringLiteral("3"));
    byDefault("tcp_user_timeout", QStringLiteral("12000"));
    byDefault("connect_timeout", QStringLiteral("5"));
  }
  // libpq's own lowest rung: below application_name in the string, in
  // PGAPPNAME and in a service.
  if (!info.has(QStringLiteral("fallback_application_name")))
    out.push_back({QStringLiteral("fallback_application_name"), workstationName(), false});
  return out;
}

bool openServerSession(QSqlDatabase& db, const ConnectionInfo& info) {
  if (!info.invalid().isEmpty()) throw SqlError(info.invalid());
  const std::vector<Setting> settings = sessionSettings(info);
  db.setHostName(QString());
  db.setDatabaseName(QString());
  db.setUserName(QString());
  db.setPassword(QString());
  db.setPort(-1);
  ScopedEnvironment environment;
  std::unique_ptr<LibpqDefaults> libpq;
  QStringList options;
  for (const Setting& s : settings) {
    if (throughField(s.keyword) && !s.value.isEmpty()) {
      if (s.keyword == QLatin1String("host")) db.setHostName(s.value);
      if (s.keyword == QLatin1String("dbname")) db.setDatabaseName(s.value);
      if (s.keyword == QLatin1String("user")) db.setUserName(s.value);
      if (s.keyword == QLatin1String("password")) db.setPassword(s.value);
      continue;
    }
    if (s.value.contains(QLatin1Char(';'))) {
      // The driver would split the value at it; libpq reads the same
      // setting from its environment variable when the string leaves it out.
      if (!libpq) libpq = std::make_unique<LibpqDefaults>();
      const PQconninfoOption* o = libpq->find(s.keyword.toUtf8().constData());
      if (!o || !o->envvar) throw SqlError(QStringLiteral("The database setting %1 cannot hold a semicolon.").arg(s.keyword));
      environment.set(QByteArray(o->envvar), s.value);
      continue;
    }
    options << s.keyword + QLatin1Char('=') + quoted(s.value);
  }
  db.setConnectOptions(options.join(QLatin1Char(' ')));
  return db.open();
}

}  // namespace sql
