#include "platform/sql/connection.h"

#include "platform/sql/connection_internal.h"
#include "platform/sql/holderwatch.h"
#include "platform/sql/save.h"
#include "platform/sql/serversession.h"
#include "platform/sql/statementcache.h"

#include "platform/vb/controlcharacters.h"
#include "platform/vb/money.h"

#include <QDir>
#include <QRegularExpression>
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
  // The server's own words for a text longer than its column name neither
  // the field nor anything a clerk can act on.
  if (e.nativeErrorCode() == QLatin1String("22001")) {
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

PGconn* serverHandle(const QString& connectionName) {
  const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
  if (!db.isValid() || !db.driver()) return nullptr;
  const QVariant handle = db.driver()->handle();
  // Qt names the type by libpq's struct, whatever the typedef.
  const bool libpq = qstrcmp(handle.typeName(), "pg_conn*") == 0 || qstrcmp(handle.typeName(), "PGconn*") == 0;
  return handle.isValid() && libpq ? *static_cast<PGconn* const*>(handle.constData()) : nullptr;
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

std::unique_ptr<Connection> Connection::open(const ConnectionInfo& info) {
  const QString name = QStringLiteral("endo-%1").arg(++g_connectionSerial);
  std::unique_ptr<Connection> c(new Connection(info, name));
  {
    QSqlDatabase db;
    if (info.backend == Backend::SQLite) {
      if (!QDir(info.folder).exists()) throw SqlError(QStringLiteral("The database folder %1 does not exist.").arg(info.folder));
      db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      db.setDatabaseName(QDir(info.folder).filePath(Dialect::defaultDatabase() + QLatin1String(".db")));
    } else {
      db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    }
    const auto forget = [&] {
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(name);
      c->m_name.clear();
    };
    if (!db.isValid()) {
      forget();
      throw SqlError(QStringLiteral("The database driver is not installed."));
    }
    bool opened = false;
    try {
      opened = info.backend == Backend::SQLite ? db.open() : openServerSession(db, info);
    } catch (...) {
      forget();
      throw;
    }
    if (!opened) {
      const QString msg = errorMessage(db.lastError(), info.backend);
      forget();
      throw SqlError(msg.isEmpty() ? QStringLiteral("Cannot open the database.") : msg);
    }
  }
  c->prepareSession();
  return c;
}

Connection::~Connection() {
  if (m_name.isEmpty()) return;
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
    m_folderId = folderId();
  } else {
    QStringList schemas;
    for (const QString& db : Dialect::databases()) schemas << m_dialect.schemaOf(db);
    execute(QStringLiteral("SET client_min_messages TO WARNING"));
    // The client's statements read a few thousand rows at most; a plan the
    // server guesses costly (a list walked newest first, a name tested on
    // each row) would be compiled first, which takes longer than running it.
    execute(QStringLiteral("SET jit = off"));
    // Nor are helper processes started for a statement: starting them took
    // longer than the few thousand rows a screen reads.
    execute(QStringLiteral("SET max_parallel_workers_per_gather = 0"));
    // A statement that waits this long for another workstation's lock is
    // given up, told, and its save run again without the limit
    // (connection_waits.cpp, save.h).
    execute(lockLimitStatement());
    execute(QStringLiteral("SET search_path TO ") + schemas.join(QLatin1Char(',')) + QStringLiteral(", public"));
    const std::optional<Record> started = first(QStringLiteral("SELECT CAST(pg_postmaster_start_time() AS text) AS Started"));
    m_serverStarted = started ? started->text(QStringLiteral("Started")) : QString();
    // The name the session opened with (the string's, PGAPPNAME's or the
    // workstation's), which the server reports on its own: the user's ID is
    // added to it, on this session and every later one.
    const PGconn* session = serverHandle(m_name);
    const char* name = session ? PQparameterStatus(session, "application_name") : nullptr;
    m_applicationName = name ? QString::fromUtf8(name) : QString();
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
  const PGconn* session = serverHandle(m_name);
  const QString host = session ? QString::fromUtf8(PQhost(session)) : QString();
  QString port = QStringLiteral("5432");
  if (PQconninfoOption* defaults = PQconndefaults()) {
    for (const PQconninfoOption* o = defaults; o->keyword; ++o)
      if (qstrcmp(o->keyword, "port") == 0 && o->val) port = QString::fromUtf8(o->val);
    PQconninfoFree(defaults);
  }
  return m_info.servers(host, port);
}

void Connection::setSessionUser(const QString& userId) {
  m_sessionUser = userId.trimmed();
  nameSession();
}

void Connection::nameSession() {
  if (backend() != Backend::PostgreSQL || m_sessionUser.isEmpty()) return;
  query(QStringLiteral("SELECT set_config('application_name', ?, false)"),
        {QVariant(m_applicationName + QStringLiteral(" (") + m_sessionUser + QLatin1Char(')'))});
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

QSqlQuery& Connection::run(const QString& text, const Params& params, std::optional<QSqlQuery>& once) {
  if (m_observer) m_observer(text, params);
  // The server's driver cuts a bound text at a NUL and then fails on the
  // statement it made of it; SQLite would keep what nobody can see or find.
  for (const QVariant& v : params)
    if (v.typeId() == QMetaType::QString && vb::holdsControlCharacter(v.toString(), vb::TextLines::Many))
      throw SqlError(controlCharacterMessage(), text);
  QSqlQuery* ran = nullptr;
  runTries(
      text, [&](QSqlError& error) { return (ran = runOnce(text, params, once, error)) != nullptr; },
      // Made on the session that went: let go before the new one opens.
      [&] { once.reset(); });
  return *ran;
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

std::optional<Record> Connection::beginReading(const QString& start) {
  const QString begin = m_dialect.beginStatement();
  if (m_observer) {
    m_observer(begin, {});
    m_observer(start, {});
  }
  // Qt's driver reads only the first answer of statements sent together,
  // so they go through libpq, which answers with the last (or the first
  // error, the statements after it not run).
  const QByteArray both = (begin + QStringLiteral("; ") + start).toUtf8();
  std::optional<Record> row;
  runTries(
      begin,
      [&](QSqlError& error) {
        PGconn* session = serverHandle(m_name);
        if (!session || !QSqlDatabase::database(m_name, false).isOpen()) {
          error = QSqlError(QString(), QStringLiteral("no connection to the server"), QSqlError::ConnectionError);
          return false;
        }
        // What the driver left unread of its last statement goes first: a
        // session answers one command at a time.
        while (PGresult* left = PQgetResult(session)) PQclear(left);
        const std::unique_ptr<PGresult, void (*)(PGresult*)> r{PQexec(session, both.constData()), PQclear};
        if (r && PQresultStatus(r.get()) == PGRES_TUPLES_OK) {
          if (PQntuples(r.get()) == 0) return true;
          auto names = std::make_shared<QStringList>();
          QVariantList values;
          for (int i = 0; i < PQnfields(r.get()); ++i) {
            names->append(QString::fromUtf8(PQfname(r.get(), i)));
            values.append(PQgetisnull(r.get(), 0, i) ? QVariant() : QVariant(QString::fromUtf8(PQgetvalue(r.get(), 0, i))));
          }
          row.emplace(std::move(names), std::move(values));
          return true;
        }
        const char* code = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
        error = QSqlError(QStringLiteral("Unable to start a transaction"), QString::fromUtf8(PQerrorMessage(session)).trimmed(),
                          QSqlError::TransactionError, code ? QString::fromLatin1(code) : QString());
        // BEGIN ran and the statement after it failed: the transaction it
        // opened goes with it.
        if (PQtransactionStatus(session) == PQTRANS_INERROR || PQtransactionStatus(session) == PQTRANS_INTRANS)
          PQclear(PQexec(session, "ROLLBACK"));
        return false;
      },
      [] {});
  return row;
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
  std::optional<QSqlQuery> once;
  QSqlQuery& q = run(statement, params, once);
  // A kept statement stays the cache's (nothing else runs until the cursor
  // goes); one run once is the cursor's own.
  Cursor c(*this, statement);
  if (once && &q == &*once) {
    c.m_once = std::move(once);
    c.m_q = &*c.m_once;
  } else {
    c.m_q = &q;
    c.m_columns = &m_statements->lastColumns();
  }
  c.readColumns();
  return c;
}

Rows Connection::query(const QString& statement, const Params& params) {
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
  QSqlQuery& q = run(statement, params, once);
  const Finished finished{q};
  return q.numRowsAffected();
}

void Connection::executeDdl(const QString& statement) {
  const QString text = m_dialect.ddl(statement);
  if (text.isEmpty()) return;
  std::optional<QSqlQuery> once;
  run(text, {}, once);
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

const Procedure* Connection::procedure(const QString& name) {
  if (!m_procedures) return nullptr;
  if (m_procedureGeneration != m_procedures->generation()) {
    m_procedureByName.clear();
    m_procedureGeneration = m_procedures->generation();
  }
  if (const auto known = m_procedureByName.constFind(name); known != m_procedureByName.constEnd()) return known.value();
  const Procedure* p = m_procedures->find(name);
  if (p) m_procedureByName.insert(name, p);
  return p;
}

Rows Connection::call(const QString& name, const Params& args) {
  const Procedure* p = procedure(name);
  if (!p) throw SqlError(QStringLiteral("Could not find stored procedure '%1'.").arg(name));
  return (*p)(*this, args);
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
