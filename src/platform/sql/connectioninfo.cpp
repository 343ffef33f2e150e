/*
 * Turns the text of the database setting into a ConnectionInfo and back into text that can be
 * shown. parse() tells a folder from a server string, lets libpq split the latter, and keeps the
 * keywords it gave in one list, which value(), has() and setValue() search by exact keyword.
 * display() and servers() build their text from that list each time, so a value set later shows up
 * in them. A string libpq refuses leaves the list empty and fills m_invalid, which display() tests
 * before it builds anything.
 */
#include "platform/sql/connectioninfo.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <libpq-fe.h>

namespace sql {

namespace {

bool isUri(const QString& text) {
  return text.startsWith(QLatin1String("postgresql://")) || text.startsWith(QLatin1String("postgres://"));
}

bool isKeywords(const QString& text) {
  static const QRegularExpression keyword(QStringLiteral("^[A-Za-z_]+\\s*="));
  return keyword.match(text).hasMatch();
}

// Whether a string libpq could not read may hold a password: its error
// messages quote the string, or the part of it they stumbled on.
bool mayHoldPassword(const QString& text, bool uri) {
  // Looked for anywhere in the text, so it covers sslpassword and a keyword in a URI's query as
  // well.
  if (text.contains(QLatin1String("password"), Qt::CaseInsensitive)) return true;
  if (!uri) return false;
  const qsizetype start = text.indexOf(QLatin1String("://")) + 3;
  qsizetype end = text.size();
  for (const QChar c : {QLatin1Char('/'), QLatin1Char('?')}) {
    const qsizetype at = text.indexOf(c, start);
    if (at >= 0 && at < end) end = at;
  }
  const QString authority = text.mid(start, end - start);
  const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
  return at >= 0 && authority.left(at).contains(QLatin1Char(':'));
}

// The keywords shown first, in this order; the rest follow in libpq's.
const QStringList& leadingKeywords() {
  static const QStringList lead{QStringLiteral("host"), QStringLiteral("hostaddr"), QStringLiteral("port"), QStringLiteral("dbname"),
                                QStringLiteral("user")};
  return lead;
}

QString quotedValue(const QString& value) {
  // An empty value does not match, so it is written as '' and the keyword is not left without a
  // value.
  static const QRegularExpression plain(QStringLiteral("^[^\\s'\\\\]+$"));
  if (plain.match(value).hasMatch()) return value;
  QString q = value;
  // Backslashes go first: done second, this would double the ones put before the quotes.
  q.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  q.replace(QLatin1Char('\''), QLatin1String("\\'"));
  return QLatin1Char('\'') + q + QLatin1Char('\'');
}

QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

QString uriHost(const QString& host) {
  // An IPv6 address goes in brackets, as written; anything else encoded
  // (a socket folder's slashes too).
  if (host.contains(QLatin1Char(':'))) return QLatin1Char('[') + host + QLatin1Char(']');
  return encoded(host);
}

}  // namespace

ConnectionInfo ConnectionInfo::parse(const QString& text) {
  ConnectionInfo info;
  const QString t = text.trimmed();
  const bool uri = isUri(t);
  if (!uri && !isKeywords(t)) {
    info.backend = Backend::SQLite;
    // A relative path is fixed against the working directory of this moment; an empty setting
    // gives that directory itself.
    info.folder = QDir::cleanPath(QDir(t).absolutePath());
    return info;
  }
  info.backend = Backend::PostgreSQL;
  info.m_uri = uri;
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(t.toUtf8().constData(), &error);
  if (!options) {
    QString why = error ? QString::fromUtf8(error).trimmed() : QString();
    if (error) PQfreemem(error);
    if (mayHoldPassword(t, uri)) why.clear();
    // Never empty, even with the reason cleared: an empty m_invalid is what says that libpq read
    // the string.
    info.m_invalid = QStringLiteral("The database setting is not a connection string PostgreSQL can read") +
                     (why.isEmpty() ? QStringLiteral(" (look at its quotes and its percent signs).") : QStringLiteral(": ") + why);
    info.m_unreadable = mayHoldPassword(t, uri) ? QStringLiteral("(an unreadable connection string)") : t;
    return info;
  }
  for (const PQconninfoOption* o = options; o->keyword; ++o) {
    // libpq lists every keyword it knows; a null value marks one the string did not give. One
    // given as empty is kept, and has() finds it.
    if (!o->val) continue;
    // libpq marks the fields to be hidden with "*". The strings are copied here, so the list can
    // be freed after the loop.
    info.m_settings.push_back({QString::fromUtf8(o->keyword), QString::fromUtf8(o->val), o->dispchar && o->dispchar[0] == '*'});
  }
  PQconninfoFree(options);
  return info;
}

QString ConnectionInfo::value(const QString& keyword) const {
  for (const Setting& s : m_settings)
    if (s.keyword == keyword) return s.value;
  // The same to a caller as a keyword given an empty value; has() tells them apart.
  return QString();
}

bool ConnectionInfo::has(const QString& keyword) const {
  for (const Setting& s : m_settings)
    if (s.keyword == keyword) return true;
  return false;
}

void ConnectionInfo::setValue(const QString& keyword, const QString& value) {
  for (Setting& s : m_settings)
    if (s.keyword == keyword) {
      // Replaced where it stands, so the keyword stays single and keeps its place and its secret
      // mark.
      s.value = value;
      return;
    }
  // No mark of libpq's comes with a keyword added here, and display() leaves out only what is
  // marked secret.
  const bool secret = keyword == QLatin1String("password") || keyword == QLatin1String("sslpassword");
  m_settings.push_back({keyword, value, secret});
}

QString ConnectionInfo::display() const {
  if (backend == Backend::SQLite) return folder;
  if (!m_invalid.isEmpty()) return m_unreadable;
  std::vector<const Setting*> shown;
  for (const QString& k : leadingKeywords())
    for (const Setting& s : m_settings)
      if (s.keyword == k) shown.push_back(&s);
  for (const Setting& s : m_settings)
    if (!s.secret && !leadingKeywords().contains(s.keyword)) shown.push_back(&s);

  if (!m_uri) {
    QStringList pairs;
    for (const Setting* s : shown) pairs << s->keyword + QLatin1Char('=') + quotedValue(s->value);
    return pairs.join(QLatin1Char(' '));
  }
  // The URI's parts where libpq reads them back the same; whatever has no
  // place of its own there goes in the query.
  const QStringList hosts = has(QStringLiteral("host")) ? value(QStringLiteral("host")).split(QLatin1Char(',')) : QStringList();
  const QStringList ports = has(QStringLiteral("port")) ? value(QStringLiteral("port")).split(QLatin1Char(',')) : QStringList();
  // One empty name, as in "db1,,db2", sends the whole list to the query.
  const bool hostsInPlace = !hosts.isEmpty() && !hosts.contains(QString());
  // "db1,db2" with the single port 5432 fails the count, so the port goes to the query as
  // port=5432, which libpq applies to both hosts.
  const bool portsInPlace = hostsInPlace && ports.size() == hosts.size() && !ports.contains(QString());
  QString authority;
  if (has(QStringLiteral("user"))) authority = encoded(value(QStringLiteral("user"))) + QLatin1Char('@');
  if (hostsInPlace) {
    QStringList where;
    for (qsizetype i = 0; i < hosts.size(); ++i) where << uriHost(hosts[i]) + (portsInPlace ? QLatin1Char(':') + ports[i] : QString());
    authority += where.join(QLatin1Char(','));
  }
  QString uri = QStringLiteral("postgresql://") + authority + QLatin1Char('/');
  if (has(QStringLiteral("dbname"))) uri += encoded(database());
  QStringList query;
  for (const Setting* s : shown) {
    if (s->keyword == QLatin1String("user") || s->keyword == QLatin1String("dbname")) continue;
    if (s->keyword == QLatin1String("host") && hostsInPlace) continue;
    if (s->keyword == QLatin1String("port") && portsInPlace) continue;
    // Encoded, so that an & or = within a value does not split the query.
    query << s->keyword + QLatin1Char('=') + encoded(s->value);
  }
  if (!query.isEmpty()) uri += QLatin1Char('?') + query.join(QLatin1Char('&'));
  return uri;
}

QString ConnectionInfo::servers(const QString& hostByDefault, const QString& portByDefault) const {
  QString hostList = value(QStringLiteral("host"));
  if (hostList.isEmpty()) hostList = value(QStringLiteral("hostaddr"));
  // Splitting an empty text gives one empty entry, so a string without hosts still shows one
  // server, made of the defaults.
  const QStringList hosts = hostList.split(QLatin1Char(','));
  const QStringList ports = value(QStringLiteral("port")).split(QLatin1Char(','));
  QStringList shown;
  for (qsizetype i = 0; i < hosts.size(); ++i) {
    QString host = hosts[i].trimmed();
    if (host.isEmpty()) host = hostByDefault;
    // One port serves every host; else each host has its own.
    QString port = ports.size() == hosts.size() ? ports[i] : ports.size() == 1 ? ports[0] : QString();
    port = port.trimmed();
    // Also reached when the ports are several but do not match the hosts in number.
    if (port.isEmpty()) port = portByDefault;
    // Keeps the address apart from the port: "::1" becomes "[::1]:5432".
    if (host.contains(QLatin1Char(':'))) host = QLatin1Char('[') + host + QLatin1Char(']');
    shown << host + QLatin1Char(':') + port;
  }
  return shown.join(QStringLiteral(", "));
}

}  // namespace sql
