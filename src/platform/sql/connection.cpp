#include "platform/sql/connection.h"

#include "platform/sql/connection_internal.h"
#include "platform/sql/holderwatch.h"
#include "platform/sql/pgopener.h"
#include "platform/sql/pgrows.h"
#include "platform/sql/pgsession.h"
#include "platform/sql/save.h"
#include "platform/sql/serversession.h"
#include "platform/sql/statementcache.h"

#include "platform/vb/controlcharacters.h"
#include "platform/vb/money.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QThread>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlDriver>
#include <QSqlResult>
#include <atomic>
#include <cstring>
#include <libpq-fe.h>
#include <optional>
#include <poll.h>
#include <sqlite3.h>
#include <string>

namespace sql {

namespace {

std::atomic<int> g_connectionSerial{0};

// What the user reads of the embedded database's failures that are the
// machine's, not the statement's: the driver's words name nothing a clerk
// can act on.
std::optional<QString> sqliteMessage(int code) {
  switch (code & 0xff) {
    // Another workstation held the database past the busy timeout. Every
    // statement of a save runs in one transaction that rolls back on this
    // answer, so the clerk's entry is still whole on the screen to save again.
    case SQLITE_BUSY: return kBusyMessage;
    case SQLITE_FULL: return QStringLiteral("The disk that holds the database is full; nothing was saved.");
    case SQLITE_READONLY: return QStringLiteral("This workstation may not write to the database; nothing was saved.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return QStringLiteral("The database file is damaged.");
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL: return QStringLiteral("The database files could not be read or written.");
    default: return std::nullopt;
  }
}

}  // namespace

QString errorMessage(const QSqlError& e, Backend backend) {
  if (backend == Backend::SQLite) {
    bool number = false;
    const int code = e.nativeErrorCode().toInt(&number);
    if (number)
      if (auto ours = sqliteMessage(code)) return *ours;
  }
  // The server's own words for a full disk or memory ("could not extend
  // file ...: No space left on device") name its files, nothing a clerk can
  // act on.
  const QString code = e.nativeErrorCode();
  if (backend == Backend::PostgreSQL && (code == QLatin1String("53100") || code == QLatin1String("53200") || code == QLatin1String("53000")))
    return QStringLiteral("The server has no room to store this; nothing was saved. Tell the administrator.");
  // The server's own words for a text longer than its column name neither
  // the field nor anything a clerk can act on.
  if (code == QLatin1String("22001")) {
    static const QRegularExpression length(QStringLiteral("\\((\\d+)\\)"));
    const auto m = length.match(e.databaseText());
    if (m.hasMatch()) return QStringLiteral("A value is too long for its field: it holds at most %1 characters.").arg(m.captured(1));
  }
  QString m = e.databaseText().trimmed();
  if (m.isEmpty()) m = e.driverText().trimmed();
  if (m.isEmpty()) m = e.text().trimmed();
  return m;
}

namespace {

// "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss" written digit by digit: a save binds
// its time on nearly every row, and QDateTime::toString reads its format
// through the locale each time. Years outside 1-9999 take the long way.
QString stampText(QDate date, const QTime* time) {
  const int year = date.year();
  if (year < 1 || year > 9999) {
    return time ? QDateTime(date, *time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : date.toString(QStringLiteral("yyyy-MM-dd"));
  }
  char16_t out[19];
  const auto put = [&out](int at, int value, int digits) {
    for (int i = digits - 1; i >= 0; --i, value /= 10) out[at + i] = char16_t(u'0' + value % 10);
  };
  put(0, year, 4);
  out[4] = u'-';
  put(5, date.month(), 2);
  out[7] = u'-';
  put(8, date.day(), 2);
  if (!time) return QString(reinterpret_cast<const QChar*>(out), 10);
  out[10] = u' ';
  put(11, time->hour(), 2);
  out[13] = u':';
  put(14, time->minute(), 2);
  out[16] = u':';
  put(17, time->second(), 2);
  return QString(reinterpret_cast<const QChar*>(out), 19);
}

}  // namespace

// Values are bound in the forms both backends read the same way: dates as
// text, Booleans as 0/1, money as exact decimal text.
QVariant bindable(const QVariant& v) {
  if (v.isNull()) return v;
  switch (v.typeId()) {
    case QMetaType::QDateTime: {
      const QDateTime at = v.toDateTime();
      if (!at.isValid()) return QString();
      const QTime time = at.time();
      return stampText(at.date(), &time);
    }
    case QMetaType::QDate: {
      const QDate day = v.toDate();
      return day.isValid() ? stampText(day, nullptr) : QString();
    }
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    default: break;
  }
  if (v.metaType() == QMetaType::fromType<vb::Money>()) return v.value<vb::Money>().toString();
  return v;
}

namespace {

// Whether a value bound again would reach the database as the one bound
// already: of one type (1 and 1.0 compare equal, but are stored apart) and
// equal, and for a text or bytes also both NULL or both not (an empty text
// equals a NULL one, but is stored as "").
bool sameBinding(const QVariant& bound, const QVariant& next) {
  const int type = next.typeId();
  if (bound.typeId() != type || bound.isNull() != next.isNull()) return false;
  switch (type) {
    case QMetaType::QString: {
      const QString* a = static_cast<const QString*>(bound.constData());
      const QString* b = static_cast<const QString*>(next.constData());
      return a->isNull() == b->isNull() && *a == *b;
    }
    case QMetaType::QByteArray: {
      const QByteArray* a = static_cast<const QByteArray*>(bound.constData());
      const QByteArray* b = static_cast<const QByteArray*>(next.constData());
      return a->isNull() == b->isNull() && *a == *b;
    }
    case QMetaType::Int: return bound.toInt() == next.toInt();
    case QMetaType::LongLong: return bound.toLongLong() == next.toLongLong();
    case QMetaType::Double: {
      // Bit for bit: -0.0 and 0.0 compare equal with ==, but are stored apart.
      const double a = bound.toDouble(), b = next.toDouble();
      return std::memcmp(&a, &b, sizeof a) == 0;
    }
    // An empty QVariant is also what a place never bound reads as: bound
    // each time.
    default: return false;
  }
}

// UPPER as PostgreSQL has it, for every letter and not only ASCII, so that a
// name typed "peña" finds "PEÑA". Deterministic, so the name indexes can be
// built on it.
void unicodeUpper(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const int size = sqlite3_value_bytes(argv[0]);
  // The lists sort thousands of names through this: nearly all are ASCII,
  // which is upper-cased in place without a detour through QString.
  std::string ascii(text, size_t(size));
  for (char& ch : ascii) {
    if (static_cast<unsigned char>(ch) >= 0x80) {
      const QByteArray upper = QString::fromUtf8(text, size).toUpper().toUtf8();
      sqlite3_result_text(ctx, upper.constData(), int(upper.size()), SQLITE_TRANSIENT);
      return;
    }
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  }
  sqlite3_result_text(ctx, ascii.data(), int(ascii.size()), SQLITE_TRANSIENT);
}

}  // namespace

sqlite3* sqliteHandle(const QString& connectionName) {
  const QVariant handle = QSqlDatabase::database(connectionName, false).driver()->handle();
  return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(handle.constData()) : nullptr;
}

bool addSqliteFunctions(const QString& connectionName) {
  sqlite3* handle = sqliteHandle(connectionName);
  return handle && sqlite3_create_function_v2(handle, Dialect::kUnicodeUpper, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                              nullptr, unicodeUpper, nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString controlCharacterMessage() {
  return QStringLiteral("A text holds a control character (such as NUL) that cannot be stored or searched for.");
}

Connection::Connection(const ConnectionInfo& info, const QString& name)
    : m_info(info),
      m_dialect(info.backend),
      m_name(name),
      m_statements(std::make_unique<StatementCache>(name)) {}

namespace {

WaitListener* g_windowListener = nullptr;

}  // namespace

void Connection::setWindowListener(WaitListener* listener) { g_windowListener = listener; }

void Connection::setSilenceBound(std::chrono::milliseconds bound) {
  m_silenceBound = bound;
  if (m_server) m_server->setSilenceBound(bound);
}

WaitListener* Connection::listener() const { return m_notice ? m_notice : g_windowListener; }

std::unique_ptr<Connection> Connection::open(const ConnectionInfo& info) {
  const QString name = QStringLiteral("endo-%1").arg(++g_connectionSerial);
  std::unique_ptr<Connection> c(new Connection(info, name));
  if (info.backend == Backend::PostgreSQL) {
    // The server's session is libpq's alone: Qt's driver never sees it.
    c->m_name.clear();
    c->m_statements.reset();
    if (!info.invalid().isEmpty()) throw SqlError(info.invalid());
    c->m_opener = std::make_unique<PgOpener>(info);
    c->openServerSession(QString());
    c->prepareSession();
    return c;
  }
  {
    if (!QDir(info.folder).exists()) throw SqlError(QStringLiteral("The database folder %1 does not exist.").arg(info.folder));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QDir(info.folder).filePath(Dialect::defaultDatabase() + QLatin1String(".db")));
    const auto forget = [&] {
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(name);
      c->m_name.clear();
    };
    if (!db.isValid()) {
      forget();
      throw SqlError(QStringLiteral("The database driver is not installed."));
    }
    if (!db.open()) {
      const QString msg = errorMessage(db.lastError(), info.backend);
      forget();
      throw SqlError(msg.isEmpty() ? QStringLiteral("Cannot open the database.") : msg);
    }
  }
  c->prepareSession();
  return c;
}

Connection::~Connection() {
  // The server's session goes with its opener; a save still open there ends
  // with it, rolled back by the server.
  m_server.reset();
  m_opener.reset();
  if (m_name.isEmpty()) {
    if (m_save) m_save->detach();
    return;
  }
  m_statements->release();
  {
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen()) {
      if (m_save && !m_save->rolledBack()) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("ROLLBACK"));
      }
      db.close();
    }
    // A save still open goes with its session: nothing of it is left to end.
    if (m_save) m_save->detach();
  }
  QSqlDatabase::removeDatabase(m_name);
}

void Connection::prepareSession() {
  if (backend() == Backend::SQLite) {
    sqlite3* handle = sqliteHandle(m_name);
    // A second workstation waits for the lock instead of failing at once.
    if (handle) sqlite3_busy_handler(handle, &Connection::busy, this);
    // The failures of a recovery another workstation runs at the same time
    // (a journal it deleted a moment before) are told apart by their
    // extended codes (connection_waits.cpp).
    if (handle) sqlite3_extended_result_codes(handle, 1);
    if (!handle || !addSqliteFunctions(m_name))
      throw SqlError(QStringLiteral("The database driver cannot compare names."));
    execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    // DELETE journals keep a transaction that spans attached files atomic.
    // The lists a screen opens with look thousands of patients up by number:
    // read through a mapping and a larger page cache, a look-up costs no
    // system call once the pages have been read.
    const auto tune = [this](const QString& db) {
      const QString prefix = QStringLiteral("PRAGMA ") + db + QLatin1Char('.');
      query(prefix + QStringLiteral("journal_mode = DELETE"));
      query(prefix + QStringLiteral("cache_size = -32768"));
      query(prefix + QStringLiteral("mmap_size = 268435456"));
    };
    tune(QStringLiteral("main"));  // the default database's own file
    for (const QString& db : Dialect::databases()) {
      if (db == Dialect::defaultDatabase()) continue;
      execute(QStringLiteral("ATTACH DATABASE ? AS ") + db, {QDir(m_info.folder).filePath(db + QLatin1String(".db"))});
      tune(db);
    }
    // The folder its files were opened in: a save reads its journals
    // through it (filesSafeToWrite). Taken for another, a save finds the
    // files not the folder's and opens them anew.
    noteFilesOpened();
  } else {
    // The session's settings were given as it opened (pgopen.cpp). The name
    // it opened with (the string's, PGAPPNAME's or the workstation's) is
    // the server's to tell: the user's ID is added to it, on this session
    // and every later one.
    if (m_applicationName.isEmpty() && m_server) m_applicationName = m_server->applicationName();
    // Whether the schema has the saves' marks yet (a new database is given
    // its schema on this session).
    const std::optional<Record> marks = first(QStringLiteral("SELECT CAST(to_regclass('clinical_area.tbsavemark') AS text) AS Marks"));
    m_marks = marks && !marks->text(QStringLiteral("Marks")).isEmpty();
    nameSession();
  }
}

void Connection::setSessionSetup(SessionSetup setup) {
  m_sessionSetup = std::move(setup);
  if (m_sessionSetup) m_sessionSetup(*this);
}

void Connection::reconnect() {
  refuseWhileReading(QString());
  if (m_save) throw SqlError(QStringLiteral("The connection cannot be renewed while a transaction is open."));
  reopen(QString());
}

QString Connection::serverName() const {
  if (backend() == Backend::SQLite) return QStringLiteral("(local)");
  // What the string leaves out is what libpq chose: the host of the open
  // session (a socket folder, say), the port PGPORT or libpq gives.
  const QString host = m_server ? m_server->host() : QString();
  QString port = QStringLiteral("5432");
  if (PQconninfoOption* defaults = PQconndefaults()) {
    for (const PQconninfoOption* o = defaults; o->keyword; ++o)
      if (qstrcmp(o->keyword, "port") == 0 && o->val) port = QString::fromUtf8(o->val);
    PQconninfoFree(defaults);
  }
  return m_info.servers(host, port);
}

int Connection::serverProcess() const { return m_server ? m_server->serverProcess() : 0; }

std::vector<std::pair<QString, QString>> Connection::sessionOptions() const {
  return m_server ? m_server->options() : std::vector<std::pair<QString, QString>>();
}

bool Connection::sessionStands() const {
  if (backend() == Backend::SQLite) return true;
  return m_server && m_server->good() && !m_sessionGone;
}

quint64 Connection::sessionOpeningsAsked() const { return m_opener ? m_opener->askedNow() : 0; }

bool Connection::ready() {
  if (backend() == Backend::SQLite) return !m_cursorOpen;
  if (m_cursorOpen || (m_server && m_server->busy())) return false;
  if (m_server && m_server->good() && !m_sessionGone) return true;
  // A session the background opened is taken, and set up, now; none there,
  // the background goes on opening one.
  if (m_opener->hasOpened()) {
    try {
      reopen(QString());
    } catch (const SqlError&) {
      return false;
    }
    return true;
  }
  m_sessionGone = true;
  m_opener->openInBackground();
  return false;
}

void Connection::setSessionUser(const QString& userId) {
  m_sessionUser = userId.trimmed();
  nameSession();
}

QString Connection::namedSession() const {
  if (m_sessionUser.isEmpty()) return m_applicationName;
  return m_applicationName + QStringLiteral(" (") + m_sessionUser + QLatin1Char(')');
}

void Connection::nameSession() {
  if (backend() != Backend::PostgreSQL || m_sessionUser.isEmpty()) return;
  const QString named = namedSession();
  // Every later session opens under this name, and the holder watch's
  // session goes by it too.
  m_opener->setApplicationName(named);
  if (m_holders) m_holders->setApplicationName(named);
  query(QStringLiteral("SELECT set_config('application_name', ?, false)"), {QVariant(named)});
}

namespace {

// Lets the database go of a statement's rows once they are read: a SQLite
// statement left mid-way holds its read lock, a server result its memory.
struct Finished {
  QSqlQuery& q;
  ~Finished() { q.finish(); }
};

}  // namespace

void Connection::refuseWhileReading(const QString& text) const {
  if (m_cursorOpen) throw SqlError(QStringLiteral("A statement cannot run while the rows of another are being read."), text);
}

Connection::Ran Connection::run(const QString& text, const Params& params, std::optional<QSqlQuery>& once) {
  if (m_observer) m_observer(text, params);
  // The server's driver cuts a bound text at a NUL and then fails on the
  // statement it made of it; SQLite would keep what nobody can see or find.
  for (const QVariant& v : params)
    if (v.typeId() == QMetaType::QString && vb::holdsControlCharacter(v.toString(), vb::TextLines::Many))
      throw SqlError(controlCharacterMessage(), text);
  Ran ran;
  if (backend() == Backend::PostgreSQL) {
    runTries(
        text, [&](QSqlError& error) { return runOnServer(text, params, ran.rows, error); }, [] {});
    return ran;
  }
  runTries(
      text, [&](QSqlError& error) { return (ran.query = runOnce(text, params, once, error)) != nullptr; },
      // Made on the session that went: let go before the new one opens.
      [&] { once.reset(); });
  return ran;
}

template <typename Once, typename Went>
void Connection::runTries(const QString& text, Once once, Went went) {
  refuseWhileReading(text);
  refuseInRolledBackSave(text);
  const StatementEnd end(*this);
  // A statement runs on a new session at most once: one that finds the new
  // session gone too, or that cannot open it, is told so.
  bool reopened = false;
  if (m_sessionGone && !m_reopening) {
    reopenFor(text);
    reopened = true;
  }
  restoreLockLimit();
  for (int tries = 1;; ++tries) {
    QSqlError error;
    if (once(error)) return;
    if (sessionLost(error)) {
      went();
      if (reopened) {
        m_sessionGone = true;
        throw lostSessionError(text);
      }
      reopenFor(text);
      reopened = true;
      continue;
    }
    failed(error, text, tries);
  }
}

bool Connection::runOnServer(const QString& text, const Params& params, std::shared_ptr<PgRows>& rows, QSqlError& error) {
  if (!m_server || !m_server->good()) {
    error = QSqlError(QString(), QStringLiteral("no connection to the server"), QSqlError::ConnectionError);
    return false;
  }
  // A statement asked while another waits for its answer on this session
  // (something the window ran meanwhile): the session answers one at a
  // time, and this one cannot wait for the other below it.
  if (m_server->busy()) throw SqlError(QStringLiteral("The workstation is still waiting for the database server. Try again when it has answered."), text);
  PgStatement s{serverText(text), {}, StatementCache::keeps(text) && !text.contains(QLatin1String(kPlannedForItsValues))};
  s.params.reserve(params.size());
  for (const QVariant& v : params) s.params.append(bindable(v));
  std::vector<PgResult> answers;
  try {
    if (text == QLatin1String("COMMIT")) {
      CommitWatch watch(*this);
      answers = m_server->run({s}, Silence::Commit, listener(), &watch);
    } else {
      answers = m_server->run({s}, Silence::Answer, listener());
    }
  } catch (const PgRoundTripLost& lost) {
    if (lost.why == PgRoundTripLost::Why::Gone) {
      error = QSqlError(QString(), QStringLiteral("no connection to the server"), QSqlError::ConnectionError);
      return false;
    }
    roundTripLost(int(lost.why), text);
  }
  PGresult* answer = answers.front().get();
  const ExecStatusType status = PQresultStatus(answer);
  if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK || status == PGRES_EMPTY_QUERY) {
    rows = std::make_shared<PgRows>(std::move(answers.front()));
    return true;
  }
  const QString code = PgSession::errorCode(answer);
  error = QSqlError(QString(), PgSession::errorText(answer), m_server->good() ? QSqlError::StatementError : QSqlError::ConnectionError, code);
  return false;
}

namespace {

// What a save's run reads at its start, with BEGIN: its time, its server
// process and its transaction's start (save.cpp).
QString startColumns(const Dialect& d) {
  return d.serverNowText() + QStringLiteral(" AS Tdate, pg_backend_pid() AS Pid, CAST(transaction_timestamp() AS text) AS Began");
}

}  // namespace

std::optional<Record> Connection::beginOnServer(const QString& mark) {
  const QString begin = m_dialect.beginStatement();
  static const QString started = QStringLiteral("SELECT ") + startColumns(m_dialect);
  static const QString marked = QStringLiteral("INSERT INTO CLINICAL_AREA..tbSaveMark (MarkKey, MarkedAt) VALUES (?, LOCALTIMESTAMP(0)) RETURNING ") +
                                startColumns(m_dialect);
  // Behind a pooler the session's settings are the transaction's own.
  static const QString pooledSettings = [] {
    const Dialect server(Backend::PostgreSQL);
    QStringList schemas;
    for (const QString& db : Dialect::databases()) schemas << server.schemaOf(db);
    return QStringLiteral("SET LOCAL lock_timeout = %1; SET LOCAL search_path TO %2, public")
        .arg(kWaitNoticeAfter.count())
        .arg(schemas.join(QLatin1Char(',')));
  }();
  const QString& start = mark.isEmpty() ? started : marked;
  const Params values = mark.isEmpty() ? Params{} : Params{mark};
  if (m_observer) {
    m_observer(begin, {});
    m_observer(start, values);
  }
  std::optional<Record> row;
  runTries(
      begin,
      [&](QSqlError& error) {
        if (!m_server || !m_server->good()) {
          error = QSqlError(QString(), QStringLiteral("no connection to the server"), QSqlError::ConnectionError);
          return false;
        }
        if (m_server->busy()) throw SqlError(QStringLiteral("The workstation is still waiting for the database server. Try again when it has answered."), begin);
        std::vector<PgStatement> statements{{begin, {}, false}};
        if (m_server->pooled())
          for (const QString& setting : pooledSettings.split(QStringLiteral("; "))) statements.push_back({setting, {}, false});
        statements.push_back({serverText(start), values, true});
        std::vector<PgResult> answers;
        try {
          answers = m_server->run(statements, Silence::Answer, listener());
        } catch (const PgRoundTripLost& lost) {
          if (lost.why == PgRoundTripLost::Why::Gone) {
            error = QSqlError(QString(), QStringLiteral("no connection to the server"), QSqlError::ConnectionError);
            return false;
          }
          roundTripLost(int(lost.why), begin);
        }
        for (const PgResult& a : answers) {
          if (PQresultStatus(a.get()) != PGRES_FATAL_ERROR) continue;
          error = QSqlError(QStringLiteral("Unable to start a transaction"), PgSession::errorText(a.get()),
                            m_server->good() ? QSqlError::TransactionError : QSqlError::ConnectionError, PgSession::errorCode(a.get()));
          // BEGIN ran and what came after it failed: the transaction it
          // opened goes with it.
          if (m_server->good()) {
            try {
              m_server->run({PgStatement{QStringLiteral("ROLLBACK"), {}, false}}, Silence::Answer, listener());
            } catch (const PgRoundTripLost&) {
              m_sessionGone = true;
            }
          }
          return false;
        }
        PgRows rows(std::move(answers.back()));
        if (rows.rows() > 0) {
          QVariantList values;
          for (int i = 0; i < rows.columns(); ++i) values << rows.value(0, i);
          row.emplace(rows.names(), std::move(values));
        }
        // Behind a pooler, the server's process of this transaction. A save
        // run again after a wait may be on another than its last run was:
        // who holds what it waits for is asked of this one's.
        if (row) {
          const int pid = int(row->integer(QStringLiteral("Pid")));
          m_server->setServerProcess(pid);
          if (m_holders && m_runningAgain) m_holders->watch(pid);
        }
        return true;
      },
      [] {});
  return row;
}

void Connection::roundTripLost(int why, const QString& text) {
  // Closed at this end already (pgsession.cpp): what it ran is the server's
  // to end, and a new session is opened in the background.
  m_sessionGone = true;
  m_lostToSilence = true;
  m_server.reset();
  m_opener->openInBackground();
  if (text == QLatin1String("COMMIT")) throw SqlError(kCommitInDoubtMessage, text, SqlError::Cause::CommitInDoubt);
  if (PgRoundTripLost::Why(why) == PgRoundTripLost::Why::Cancelled)
    throw SqlError(serverWaitCancelledMessage(m_save || m_opening), text, SqlError::Cause::Cancelled);
  throw SqlError(unreachableMessage(backend(), m_save || m_opening), text, SqlError::Cause::Unreachable);
}

void Connection::openServerSession(const QString& text) {
  if (std::optional<PgOpened> opened = m_opener->take()) {
    m_server = std::make_unique<PgSession>(*opened);
    m_server->setSilenceBound(m_silenceBound);
    m_serverSeen = true;
    return;
  }
  const quint64 attempt = m_opener->openNow();
  const auto start = std::chrono::steady_clock::now();
  WaitListener* told = listener();
  const QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) told = nullptr;
  bool silent = false;
  struct Over {
    WaitListener* listener;
    bool& silent;
    ~Over() {
      if (silent) listener->silenceOver();
    }
  } over{told, silent};
  const auto failedWith = [&](const SqlError& e) {
    // A new session goes on being opened in the background, but for a
    // password: that is the user's to give.
    if (e.cause() != SqlError::Cause::NeedsPassword) m_opener->openInBackground();
    throw e;
  };
  for (;;) {
    // Read before the look for a session: an attempt that opened one between
    // the two would otherwise count as ended with no session and no failure.
    const quint64 ended = m_opener->attemptsEnded();
    if (std::optional<PgOpened> opened = m_opener->take()) {
      m_server = std::make_unique<PgSession>(*opened);
      m_server->setSilenceBound(m_silenceBound);
      m_serverSeen = true;
      return;
    }
    if (ended >= attempt) {
      const PgOpenFailure f = m_opener->lastFailure();
      QString words = openFailureMessage(f, serverName());
      // Once the program has worked with the server, its going is told as
      // every other statement that meets it tells it; at the log-in, with
      // the servers the string names.
      using K = PgOpenFailure::Kind;
      const bool passing = f.kind == K::Unreachable || f.kind == K::None || f.kind == K::ReadOnly || f.kind == K::Starting;
      if (passing && m_serverSeen)
        words = unreachableMessage(backend(), m_save || m_opening);
      else if (m_save || m_opening)
        words += QStringLiteral(" Nothing was saved; what you entered is kept.");
      // For the administrator, once for each way it fails: the first line of
      // libpq's words.
      if (f.kind != m_lastOpenFailure && !f.detail.isEmpty())
        qWarning("The database server's session could not be opened: %s", qPrintable(f.detail.section(QLatin1Char('\n'), 0, 0)));
      m_lastOpenFailure = f.kind;
      failedWith(SqlError(words, text,
                          f.kind == PgOpenFailure::Kind::NeedsPassword ? SqlError::Cause::NeedsPassword : SqlError::Cause::Unreachable));
    }
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (waited >= m_silenceBound)
      failedWith(SqlError(m_serverSeen ? unreachableMessage(backend(), m_save || m_opening) : openFailureMessage({}, serverName()), text,
                          SqlError::Cause::Unreachable));
    if (told && waited >= std::chrono::milliseconds(30)) {
      silent = true;
      if (!told->silent(SilentWait{Silence::Opening, waited, m_opener->signal(), std::chrono::milliseconds(40)}))
        failedWith(SqlError(serverWaitCancelledMessage(m_save || m_opening), text, SqlError::Cause::Cancelled));
    } else {
      pollfd watched{m_opener->signal(), POLLIN, 0};
      ::poll(&watched, 1, 30);
    }
    m_opener->clearSignal();
  }
}

QSqlQuery* Connection::runOnce(const QString& text, const Params& params, std::optional<QSqlQuery>& once, QSqlError& error) {
  // The server plans a kept statement for no value in particular after its
  // fifth run; one marked to be planned for its values is prepared afresh
  // after four (statementcache.h).
  QSqlQuery* q = nullptr;
  const bool kept = StatementCache::keeps(text);
  if (kept) {
    q = m_statements->prepared(text, m_dialect, error);
    if (!q) return nullptr;
  } else {
    q = &once.emplace(m_statements->fresh());
    const QString backendText = m_dialect.rewrite(text);
    if (params.isEmpty()) {
      if (q->exec(backendText)) return q;
      error = q->lastError();
      return nullptr;
    }
    if (!q->prepare(backendText)) {
      error = q->lastError();
      return nullptr;
    }
  }
  for (int i = 0; i < params.size(); ++i) {
    QVariant v = bindable(params.at(i));
    // A kept statement still holds the values of its last run: one the same
    // (the stay, the slip, the save's time on every line of a save) stays
    // bound, as QSqlQuery's own binding of it costs more than the compare.
    if (kept && sameBinding(q->boundValue(i), v)) continue;
    q->bindValue(i, std::move(v));
  }
  if (q->exec()) return q;
  error = q->lastError();
  q->finish();
  return nullptr;
}

Cursor Connection::cursor(const QString& statement, const Params& params) {
  refuseTooLongWrites(statement, params);
  if (backend() == Backend::PostgreSQL) return serverCursor(statement, params);
  std::optional<QSqlQuery> once;
  Ran ran = run(statement, params, once);
  Cursor c(*this, statement);
  if (once && ran.query == &*once) {
    // One run once is the cursor's own.
    c.m_once = std::move(once);
    c.m_q = &*c.m_once;
  } else {
    // A kept statement stays the cache's (nothing else runs until the
    // cursor goes).
    c.m_q = ran.query;
    c.m_columns = &m_statements->lastColumns();
  }
  c.readColumns();
  return c;
}

Cursor Connection::serverCursor(const QString& statement, const Params& params) {
  if (m_observer) m_observer(statement, params);
  for (const QVariant& v : params)
    if (v.typeId() == QMetaType::QString && vb::holdsControlCharacter(v.toString(), vb::TextLines::Many))
      throw SqlError(controlCharacterMessage(), statement);
  PgResult first;
  runTries(
      statement,
      [&](QSqlError& error) {
        if (!m_server || !m_server->good()) {
          error = QSqlError(QString(), QStringLiteral("no connection to the server"), QSqlError::ConnectionError);
          return false;
        }
        if (m_server->busy()) throw SqlError(QStringLiteral("The workstation is still waiting for the database server. Try again when it has answered."), statement);
        PgStatement s{serverText(statement), {}, StatementCache::keeps(statement) && !statement.contains(QLatin1String(kPlannedForItsValues))};
        s.params.reserve(params.size());
        for (const QVariant& v : params) s.params.append(bindable(v));
        try {
          first = m_server->startRows(s, listener());
          if (PQresultStatus(first.get()) != PGRES_FATAL_ERROR) return true;
          error = QSqlError(QString(), PgSession::errorText(first.get()), QSqlError::StatementError, PgSession::errorCode(first.get()));
          m_server->endRows(listener());
          if (!m_server->good()) error = QSqlError(QString(), error.databaseText(), QSqlError::ConnectionError, error.nativeErrorCode());
          return false;
        } catch (const PgRoundTripLost& lost) {
          if (lost.why == PgRoundTripLost::Why::Gone) {
            error = QSqlError(QString(), QStringLiteral("no connection to the server"), QSqlError::ConnectionError);
            return false;
          }
          roundTripLost(int(lost.why), statement);
        }
      },
      [] {});
  Cursor c(*this, statement);
  c.m_rows = std::make_shared<PgRows>(std::move(first));
  c.m_streaming = true;
  c.m_done = false;
  return c;
}

QString Connection::serverText(const QString& text) {
  if (!StatementCache::keeps(text)) return m_dialect.numberedPlaces(m_dialect.rewrite(text));
  auto it = m_serverTexts.constFind(text);
  if (it == m_serverTexts.constEnd()) {
    if (m_serverTexts.size() >= 2000) m_serverTexts.clear();
    it = m_serverTexts.insert(text, m_dialect.numberedPlaces(m_dialect.rewrite(text)));
  }
  return it.value();
}

Rows Connection::query(const QString& statement, const Params& params) {
  if (backend() == Backend::PostgreSQL) {
    // Read whole, in one answer: every row is kept anyway.
    refuseTooLongWrites(statement, params);
    std::optional<QSqlQuery> once;
    const Ran ran = run(statement, params, once);
    const PgRows& answer = *ran.rows;
    Rows rows;
    rows.reserve(size_t(answer.rows()));
    for (int i = 0; i < answer.rows(); ++i) {
      QVariantList values;
      values.reserve(answer.columns());
      for (int j = 0; j < answer.columns(); ++j) values << answer.value(i, j);
      rows.emplace_back(answer.names(), std::move(values));
    }
    return rows;
  }
  Cursor c = cursor(statement, params);
  Rows rows;
  while (c.next()) rows.emplace_back(c.names(), c.values());
  return rows;
}

std::optional<Record> Connection::first(const QString& statement, const Params& params) {
  Rows rows = query(statement, params);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

int Connection::execute(const QString& statement, const Params& params) {
  refuseTooLongWrites(statement, params);
  std::optional<QSqlQuery> once;
  Ran ran = run(statement, params, once);
  if (ran.rows) return ran.rows->changed();
  const Finished finished{*ran.query};
  return ran.query->numRowsAffected();
}

void Connection::executeDdl(const QString& statement) {
  const QString text = m_dialect.ddl(statement);
  if (text.isEmpty()) return;
  if (backend() == Backend::PostgreSQL) {
    if (m_observer) m_observer(text, {});
    // Schema text may hold several statements and function bodies: it goes
    // as a script, as it stands.
    runTries(
        text,
        [&](QSqlError& error) {
          if (!m_server || !m_server->good()) {
            error = QSqlError(QString(), QStringLiteral("no connection to the server"), QSqlError::ConnectionError);
            return false;
          }
          PgResult answer;
          try {
            answer = m_server->runScript(text, listener());
          } catch (const PgRoundTripLost& lost) {
            if (lost.why == PgRoundTripLost::Why::Gone) {
              error = QSqlError(QString(), QStringLiteral("no connection to the server"), QSqlError::ConnectionError);
              return false;
            }
            roundTripLost(int(lost.why), text);
          }
          const ExecStatusType status = answer ? PQresultStatus(answer.get()) : PGRES_EMPTY_QUERY;
          if (status == PGRES_FATAL_ERROR) {
            error = QSqlError(QString(), PgSession::errorText(answer.get()),
                              m_server->good() ? QSqlError::StatementError : QSqlError::ConnectionError, PgSession::errorCode(answer.get()));
            return false;
          }
          return true;
        },
        [] {});
    // The saves' marks are written once the schema has their table.
    if (!m_marks && text.contains(QLatin1String("tbSaveMark"), Qt::CaseInsensitive)) m_marks = true;
  } else {
    std::optional<QSqlQuery> once;
    run(text, {}, once);
  }
  // A table made or changed may hold other lengths than those read before.
  m_columnLengths.clear();
  m_boundedWrites.clear();
}

Cursor Connection::callCursor(const QString& procedure, const Params& args) {
  const StatementProcedure* p = m_procedures ? m_procedures->findStatement(procedure) : nullptr;
  if (!p) throw SqlError(QStringLiteral("Could not find stored procedure '%1' to read a row at a time.").arg(procedure));
  const BoundStatement s = (*p)(args);
  return cursor(s.text, s.params);
}

Connection::Found Connection::procedure(const QString& name) {
  if (!m_procedures) return {};
  if (m_procedureGeneration != m_procedures->generation()) {
    m_procedureByName.clear();
    m_procedureGeneration = m_procedures->generation();
  }
  if (const auto known = m_procedureByName.constFind(name); known != m_procedureByName.constEnd()) return known.value();
  const Found p{m_procedures->find(name), m_procedures->findWriting(name)};
  if (p.reads || p.writes) m_procedureByName.insert(name, p);
  return p;
}

Rows Connection::call(const QString& name, const Params& args) {
  const Found p = procedure(name);
  if (p.reads) return (*p.reads)(*this, args);
  // One that writes is handed a save's run whichever road reaches it: the
  // open one, or one of its own, so that its rows carry one time and land
  // whole or not at all. The program's saves call it through their run.
  if (p.writes) {
    if (m_save) return (*p.writes)(*m_save, args);
    return runSave(*this, [&](Save& s) { return (*p.writes)(s, args); });
  }
  throw SqlError(QStringLiteral("Could not find stored procedure '%1'.").arg(name));
}

namespace {

// -1 until first asked; saves run on several threads (a test's other desks).
std::atomic<int> g_clockCheck{-1};

bool clockCheckOn() {
  int on = g_clockCheck.load();
  if (on < 0) {
#ifdef NDEBUG
    on = qEnvironmentVariableIntValue("ENDO_CHECK_PICKING_STEPS") == 1 ? 1 : 0;
#else
    on = 1;
#endif
    int unset = -1;
    if (!g_clockCheck.compare_exchange_strong(unset, on)) on = unset;
  }
  return on == 1;
}

}  // namespace

bool setClockInSaveCheck(bool on) {
  const bool was = clockCheckOn();
  g_clockCheck = on ? 1 : 0;
  return was;
}

void Connection::clockReadInSave() {
  static const char* const fault =
      "The server's clock was read inside a save: every row a save writes carries the one time of its run, read at its start."
      " Hand sql::Save::now() to what writes the row, as an argument.";
  if (clockCheckOn()) qFatal("%s", fault);
  static std::atomic<bool> told{false};
  if (!told.exchange(true)) qWarning("%s", fault);
}

QDateTime Connection::serverNow() {
  if (m_save) {
    clockReadInSave();
    return m_save->now();
  }
  return readClock();
}

QDateTime Connection::readClock() {
  QDateTime now;
  if (m_clock) {
    now = m_clock();
  } else {
    const auto r = first(m_dialect.serverNowStatement());
    now = r ? r->dateTime(QStringLiteral("Tdate")) : QDateTime();
  }
  // To the second, cut and never rounded, on both backends: a save at
  // 23:59:59.6 belongs to the day it was made.
  if (now.isValid()) now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
  return now;
}

}  // namespace sql
