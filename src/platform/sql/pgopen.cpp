#include "platform/sql/pgopen.h"

#include "platform/sql/dialect.h"
#include "platform/sql/serversession.h"
#include "platform/sql/waitlistener.h"

#include <QRegularExpression>
#include <QStringList>
#include <chrono>
#include <libpq-fe.h>
#include <memory>
#include <poll.h>
#include <vector>

namespace sql {

namespace {

using Clock = std::chrono::steady_clock;
using Setting = ConnectionInfo::Setting;

// The server's notices (a WARNING the program's statements draw) are not the
// clerk's, nor standard error's.
void quiet(void*, const char*) {}

// Waits for the socket to be ready as `events` says, up to `deadline`, in
// short slices so that `stop` is seen; false when the time is out, stopped,
// or the socket is gone.
bool waitSocket(PGconn* c, short events, Clock::time_point deadline, const std::atomic<bool>& stop) {
  for (;;) {
    if (stop.load()) return false;
    const int socket = PQsocket(c);
    if (socket < 0) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd watched{socket, events, 0};
    const int ready = ::poll(&watched, 1, int(std::min<long long>(left.count(), 50)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// The SQLSTATE the server gave for a refused session, from libpq's verbose
// words, which put the host first on the line ("connection to server at
// "db1", port 5432 failed: FATAL:  53300: sorry, too many clients
// already"); libpq keeps no result of a failed opening to ask instead. The
// severity is in the server's language, and libpq writes two spaces after
// it, one after the code. Under sslmode=prefer the refusal is told twice,
// with TLS and without: the first says it.
QString refusalCode(const QString& words) {
  static const QRegularExpression code(QStringLiteral("[^\\s:]+:  ([0-9A-Z]{5}): "));
  const auto m = code.match(words);
  return m.hasMatch() ? m.captured(1) : QString();
}

PgOpenFailure failureOf(PGconn* c, const QString& fallbackWhy = QString()) {
  PgOpenFailure f;
  f.detail = c ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : fallbackWhy;
  if (f.detail.isEmpty()) f.detail = fallbackWhy;
  f.code = refusalCode(f.detail);
  using K = PgOpenFailure::Kind;
  if (c && PQconnectionNeedsPassword(c)) {
    f.kind = K::NeedsPassword;
  } else if (f.code == QLatin1String("53300")) {
    f.kind = K::TooMany;
  } else if (f.code == QLatin1String("3D000")) {
    f.kind = K::NoDatabase;
  } else if (f.code == QLatin1String("57P03")) {
    f.kind = K::Starting;
  } else if (f.code == QLatin1String("28000")) {
    f.kind = K::Refused;
  } else if (f.code == QLatin1String("28P01")) {
    f.kind = K::Password;
  } else if (!f.code.isEmpty()) {
    f.kind = K::Other;
  } else if (f.detail.contains(QLatin1String("read-only"), Qt::CaseInsensitive) ||
             f.detail.contains(QLatin1String("hot standby"), Qt::CaseInsensitive) ||
             f.detail.contains(QLatin1String("is in recovery"), Qt::CaseInsensitive)) {
    f.kind = K::ReadOnly;
  } else if (f.detail.contains(QLatin1String("SSL"), Qt::CaseInsensitive) ||
             f.detail.contains(QLatin1String("certificate"), Qt::CaseInsensitive) ||
             f.detail.contains(QLatin1String("GSSAPI"), Qt::CaseInsensitive)) {
    f.kind = K::Tls;
  } else {
    f.kind = K::Unreachable;
  }
  return f;
}

// Whether the next host is tried after this one refused: a refusal of this
// host's own, not of the user's credentials.
bool passesOver(const PgOpenFailure& f) {
  using K = PgOpenFailure::Kind;
  switch (f.kind) {
    case K::Unreachable:
    case K::TooMany:
    case K::NoDatabase:
    case K::Starting:
    case K::Refused:
    case K::Tls:
    case K::ReadOnly: return true;
    default: return false;
  }
}

// The host's own time, as libpq counts connect_timeout (at least two
// seconds, none meaning no limit: the program's own bound then).
std::chrono::milliseconds hostTime(const std::vector<Setting>& settings) {
  for (const Setting& s : settings) {
    if (s.keyword != QLatin1String("connect_timeout")) continue;
    bool number = false;
    const int seconds = s.value.trimmed().toInt(&number);
    if (!number || seconds <= 0) return kSilenceGivenUpAfter;
    return std::chrono::seconds(std::max(seconds, 2));
  }
  return kSilenceGivenUpAfter;
}

// One host's settings: the string's, with its lists of hosts, addresses and
// ports cut to the host's own.
struct Host {
  QString host, hostaddr, port;
};

QStringList listOf(const std::vector<Setting>& settings, const char* keyword) {
  for (const Setting& s : settings)
    if (s.keyword == QLatin1String(keyword)) return s.value.split(QLatin1Char(','));
  return {};
}

// The hosts in the order the string (or PGHOST, PGHOSTADDR and PGPORT) names
// them; one empty host when libpq is left to find it (a service, its
// defaults).
std::vector<Host> hostsOf(const std::vector<Setting>& settings) {
  for (const Setting& s : settings)
    if (s.keyword == QLatin1String("service")) return {Host{}};
  QStringList hosts = listOf(settings, "host"), addrs = listOf(settings, "hostaddr"), ports = listOf(settings, "port");
  if (hosts.isEmpty() && addrs.isEmpty()) {
    // libpq's environment names them: split as it would.
    std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> defaults{PQconndefaults(), PQconninfoFree};
    for (const PQconninfoOption* o = defaults.get(); o && o->keyword; ++o) {
      if (!o->val) continue;
      if (qstrcmp(o->keyword, "host") == 0) hosts = QString::fromUtf8(o->val).split(QLatin1Char(','));
      if (qstrcmp(o->keyword, "hostaddr") == 0) addrs = QString::fromUtf8(o->val).split(QLatin1Char(','));
      if (ports.isEmpty() && qstrcmp(o->keyword, "port") == 0) ports = QString::fromUtf8(o->val).split(QLatin1Char(','));
    }
  }
  const qsizetype n = std::max(hosts.size(), addrs.size());
  if (n <= 1) return {Host{hosts.value(0), addrs.value(0), ports.size() == 1 ? ports.value(0) : ports.value(0)}};
  std::vector<Host> out;
  for (qsizetype i = 0; i < n; ++i)
    out.push_back({hosts.value(i), addrs.value(i), ports.size() == 1 ? ports.value(0) : ports.value(i)});
  return out;
}

// Runs `text` (the program's own statements, no values) and answers its last
// result, within `deadline`; null when the time ran out or it failed.
struct ResultFree {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Owned = std::unique_ptr<PGresult, ResultFree>;

Owned exchange(PGconn* c, const char* text, Clock::time_point deadline, const std::atomic<bool>& stop) {
  if (!PQsendQuery(c, text)) return nullptr;
  for (;;) {
    const int flushed = PQflush(c);
    if (flushed < 0) return nullptr;
    if (flushed == 0) break;
    if (!waitSocket(c, POLLIN | POLLOUT, deadline, stop)) return nullptr;
    if (!PQconsumeInput(c)) return nullptr;
  }
  Owned last;
  bool failed = false;
  for (;;) {
    while (PQisBusy(c)) {
      if (!waitSocket(c, POLLIN, deadline, stop) || !PQconsumeInput(c)) return nullptr;
    }
    PGresult* r = PQgetResult(c);
    if (!r) break;
    const ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) failed = true;
    last.reset(r);
  }
  return failed ? nullptr : std::move(last);
}

// After libpq opened the session: whether a pooler stands between (it hands
// the program its own process key, not the server's: pgbouncer a random
// one), and the program's settings on a session that is the server's own.
// Behind a pooler the next transaction may run on another server session,
// and a setting made on this one would stay behind for whoever runs there
// next: nothing is set on it but the form dates come back in, which the
// pooler keeps for this workstation and sets on each server session it
// hands it (pgbouncer does so for DateStyle as for client_encoding and
// application_name), whatever the server's own default.
bool setUp(PGconn* c, PgOpened& opened, const std::atomic<bool>& stop) {
  const auto deadline = Clock::now() + kSilenceGivenUpAfter;
  // Where the hospital's schema is not yet made (a database being created)
  // there are no marks to clear, and no statement is sent that the server
  // would log as failed.
  const Owned pid = exchange(c, "SELECT pg_backend_pid(), to_regclass('clinical_area.tbsavemark') IS NOT NULL", deadline, stop);
  if (!pid || PQntuples(pid.get()) != 1) return false;
  opened.serverProcess = QByteArray(PQgetvalue(pid.get(), 0, 0)).toInt();
  opened.pooled = opened.serverProcess != PQbackendPID(c);
  const bool marks = *PQgetvalue(pid.get(), 0, 1) == 't';
  // Marks older than a day are no save's any more: each one is settled
  // within seconds of its save.
  static const QByteArray clearMarks = QByteArrayLiteral(
      "DELETE FROM clinical_area.tbSaveMark WHERE MarkedAt < LOCALTIMESTAMP - interval '1 day'");
  if (opened.pooled) {
    opened.serverProcess = 0;
    if (!exchange(c, "SET DateStyle TO ISO", deadline, stop)) return false;
    if (marks) exchange(c, clearMarks.constData(), deadline, stop);
    return true;
  }
  static const QByteArray settings = [] {
    QStringList schemas;
    const Dialect server(Backend::PostgreSQL);
    for (const QString& db : Dialect::databases()) schemas << server.schemaOf(db);
    // The client's statements read a few thousand rows at most: a plan the
    // server guesses costly would be compiled first (jit), or start helper
    // processes, either of which takes longer than running it. A statement
    // that waits this long for another workstation's lock is given up, told,
    // and its save run again (connection_waits.cpp, save.h). Dates come back
    // in the one form the program reads.
    return (QStringLiteral("SET client_min_messages TO WARNING; SET jit = off; SET max_parallel_workers_per_gather = 0;"
                           " SET DateStyle TO ISO; SET lock_timeout = %1; SET search_path TO %2, public")
                .arg(kWaitNoticeAfter.count())
                .arg(schemas.join(QLatin1Char(','))))
        .toUtf8();
  }();
  if (!exchange(c, settings.constData(), deadline, stop)) return false;
  if (marks) exchange(c, clearMarks.constData(), deadline, stop);
  return true;
}

}  // namespace

QString openFailureMessage(const PgOpenFailure& f, const QString& servers) {
  using K = PgOpenFailure::Kind;
  const QString at = servers.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(servers);
  switch (f.kind) {
    case K::None:
    case K::Unreachable: return QStringLiteral("The database server cannot be reached%1. Try again.").arg(at);
    case K::TooMany:
      return QStringLiteral("The database server%1 has no room for another workstation now. Try again in a moment; if it goes on, tell the"
                            " administrator.")
          .arg(at);
    case K::NoDatabase: return QStringLiteral("The hospital's database is not on the database server%1. Tell the administrator.").arg(at);
    case K::Starting: return QStringLiteral("The database server%1 is starting or stopping. Try again in a moment.").arg(at);
    case K::Refused:
      return QStringLiteral("The database server%1 does not let this user in from this workstation. Tell the administrator.").arg(at);
    case K::Password: return QStringLiteral("The database server%1 refused the password.").arg(at);
    case K::NeedsPassword: return QStringLiteral("The database server%1 wants a password.").arg(at);
    case K::Tls: return QStringLiteral("A secure connection to the database server%1 could not be made. Tell the administrator.").arg(at);
    case K::ReadOnly: return QStringLiteral("No database server%1 takes changes now. Tell the administrator.").arg(at);
    case K::Other: break;
  }
  return QStringLiteral("The database server%1 refused the connection (%2). Tell the administrator.").arg(at, f.code);
}

PgOpened openPgSession(const ConnectionInfo& info, const QString& applicationName, const std::atomic<bool>& stop) {
  PgOpened opened;
  std::vector<Setting> settings = sessionSettings(info);
  // Texts and names in UTF-8, whatever the server's or the system's default.
  settings.push_back({QStringLiteral("client_encoding"), QStringLiteral("UTF8"), false});
  if (!applicationName.isEmpty()) {
    std::erase_if(settings, [](const Setting& s) { return s.keyword == QLatin1String("application_name"); });
    settings.push_back({QStringLiteral("application_name"), applicationName, false});
  }
  const std::chrono::milliseconds perHost = hostTime(settings);
  std::optional<PgOpenFailure> told;  // the first refusal that is not silence
  PgOpenFailure last;
  for (const Host& host : hostsOf(settings)) {
    if (stop.load()) break;
    std::vector<QByteArray> text;
    text.reserve(settings.size() * 2);
    std::vector<const char*> keywords, values;
    for (const Setting& s : settings) {
      QString value = s.value;
      if (s.keyword == QLatin1String("host")) value = host.host;
      if (s.keyword == QLatin1String("hostaddr")) value = host.hostaddr;
      if (s.keyword == QLatin1String("port")) value = host.port;
      if (value.isEmpty() && (s.keyword == QLatin1String("host") || s.keyword == QLatin1String("hostaddr") ||
                              s.keyword == QLatin1String("port")))
        continue;
      text.push_back(s.keyword.toUtf8());
      keywords.push_back(text.back().constData());
      text.push_back(value.toUtf8());
      values.push_back(text.back().constData());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* c = PQconnectStartParams(keywords.data(), values.data(), 0);
    if (!c) {
      last = PgOpenFailure{PgOpenFailure::Kind::Other, QString(), QStringLiteral("out of memory")};
      break;
    }
    // The server's refusal comes with its SQLSTATE, which decides whether the
    // next host is tried.
    PQsetErrorVerbosity(c, PQERRORS_VERBOSE);
    PQsetNoticeProcessor(c, &quiet, nullptr);
    const auto deadline = Clock::now() + perHost;
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    bool timedOut = false;
    while (PQstatus(c) != CONNECTION_BAD && state != PGRES_POLLING_OK && state != PGRES_POLLING_FAILED) {
      if (!waitSocket(c, state == PGRES_POLLING_READING ? POLLIN : POLLOUT, deadline, stop)) {
        timedOut = true;
        break;
      }
      state = PQconnectPoll(c);
    }
    if (!timedOut && PQstatus(c) == CONNECTION_OK) {
      PQsetErrorVerbosity(c, PQERRORS_DEFAULT);
      if (PQsetnonblocking(c, 1) == 0 && setUp(c, opened, stop)) {
        opened.conn = c;
        return opened;
      }
      last = failureOf(nullptr, QStringLiteral("the session could not be set up in time"));
      last.kind = PgOpenFailure::Kind::Unreachable;
      PQfinish(c);
      continue;
    }
    last = timedOut ? PgOpenFailure{PgOpenFailure::Kind::Unreachable, QString(), QStringLiteral("no answer in time")} : failureOf(c);
    PQfinish(c);
    if (!passesOver(last)) break;
    if (last.kind != PgOpenFailure::Kind::Unreachable && !told) told = last;
  }
  opened.failure = passesOver(last) && told ? *told : last;
  if (stop.load() && opened.failure.kind == PgOpenFailure::Kind::None) opened.failure.kind = PgOpenFailure::Kind::Unreachable;
  return opened;
}

}  // namespace sql
