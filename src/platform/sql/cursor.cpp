#include "platform/sql/cursor.h"

#include "platform/sql/connection.h"
#include "platform/sql/pgrows.h"
#include "platform/sql/pgsession.h"

#include <libpq-fe.h>
#include "platform/vb/runtime.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>
#include <utility>

namespace sql {

Cursor::Cursor(Connection& connection, QString statement) : m_connection(&connection), m_statement(std::move(statement)) {
  m_connection->m_cursorOpen = true;
}

Cursor::Cursor(Cursor&& other) noexcept
    : m_connection(std::exchange(other.m_connection, nullptr)),
      m_statement(std::move(other.m_statement)),
      m_once(std::move(other.m_once)),
      m_q(other.m_once && other.m_q == &*other.m_once ? &*m_once : other.m_q),
      m_rows(std::move(other.m_rows)),
      m_row(other.m_row),
      m_streaming(std::exchange(other.m_streaming, false)),
      m_started(other.m_started),
      m_ownColumns(std::move(other.m_ownColumns)),
      m_columns(other.m_columns == &other.m_ownColumns ? &m_ownColumns : other.m_columns),
      m_done(std::exchange(other.m_done, true)) {
  other.m_q = nullptr;
}

Cursor::~Cursor() { release(); }

void Cursor::release() {
  // A SQLite statement left mid-way holds its read lock, a server result its
  // memory and the session: the server's rows still to come are read and
  // dropped.
  if (m_streaming && m_connection) {
    m_streaming = false;
    try {
      if (m_connection->m_server) m_connection->m_server->endRows(m_connection->listener());
    } catch (const PgRoundTripLost&) {
      m_connection->m_sessionGone = true;
    }
  }
  if (m_q) m_q->finish();
  m_q = nullptr;
  m_done = true;
  if (m_connection) m_connection->m_cursorOpen = false;
  m_connection = nullptr;
}

namespace {

// Whether the columns read at a statement's first run still describe it (a
// statement over "*" sees a column added since).
bool sameColumns(const QSqlRecord& rec, const StatementCache::Columns& columns) {
  if (!columns.names || columns.driverNames.size() != rec.count()) return false;
  for (int i = 0; i < rec.count(); ++i)
    if (rec.fieldName(i) != columns.driverNames.at(i)) return false;
  return true;
}

}  // namespace

void Cursor::readColumns() {
  if (!m_q->isSelect()) {
    *m_columns = {};
    m_columns->names = std::make_shared<const QStringList>();
    return;
  }
  m_done = false;
  // The server refuses to run a prepared statement whose rows would come
  // back in another shape than when it was prepared: a kept statement's
  // columns, once read, stand. (SQLite prepares it again on its own, so a
  // statement over "*" may see a column added since.)
  if (m_connection->backend() == Backend::PostgreSQL && m_columns != &m_ownColumns && m_columns->names) return;
  const QSqlRecord rec = m_q->record();
  StatementCache::Columns& columns = *m_columns;
  if (sameColumns(rec, columns)) return;
  const int n = rec.count();
  columns.driverNames.clear();
  QStringList names;
  names.reserve(n);
  for (int i = 0; i < n; ++i) {
    columns.driverNames << rec.fieldName(i);
    names << columns.driverNames.back().toLower();
  }
  columns.names = std::make_shared<const QStringList>(std::move(names));
  // SQLite keeps date-times as text; columns declared as dates are read back
  // as date-times, as the server backend gives them.
  columns.dates.assign(size_t(n), false);
  if (m_connection->backend() != Backend::SQLite) return;
  const QVariant handle = m_q->result()->handle();
  if (auto* stmt = handle.isValid() ? *static_cast<sqlite3_stmt* const*>(handle.constData()) : nullptr) {
    for (int i = 0; i < n; ++i) {
      const char* decl = sqlite3_column_decltype(stmt, i);
      const QByteArray type = decl ? QByteArray(decl).toUpper() : QByteArray();
      columns.dates[size_t(i)] = type.contains("TIMESTAMP") || type.contains("DATE");
    }
  }
}

bool Cursor::next() {
  if (m_done) return false;
  if (m_streaming) return nextStreamed();
  if (m_q->next()) return true;
  const QSqlError e = m_q->lastError();
  Connection& c = *m_connection;
  release();
  // A session that went mid-way is opened again by the next statement; the
  // rows read so far are no answer, so the caller is told.
  if (e.isValid()) throw c.readFailed(e, m_statement);
  return false;
}

bool Cursor::nextStreamed() {
  Connection& c = *m_connection;
  try {
    if (m_started) m_rows->take(c.m_server->nextRow(c.listener()));
    m_started = true;
  } catch (const PgRoundTripLost& lost) {
    m_streaming = false;
    release();
    if (lost.why != PgRoundTripLost::Why::Gone) c.roundTripLost(int(lost.why), m_statement);
    throw c.readFailed(QSqlError(QString(), QStringLiteral("no connection to the server"), QSqlError::ConnectionError), m_statement);
  }
  const PGresult* r = m_rows->result();
  const ExecStatusType status = PQresultStatus(r);
  if (status == PGRES_SINGLE_TUPLE) {
    m_row = 0;
    return true;
  }
  const QSqlError failed = status == PGRES_FATAL_ERROR
                               ? QSqlError(QString(), PgSession::errorText(r), QSqlError::StatementError, PgSession::errorCode(r))
                               : QSqlError();
  release();
  if (failed.isValid()) {
    const bool gone = !c.m_server || !c.m_server->good();
    throw c.readFailed(gone ? QSqlError(QString(), failed.databaseText(), QSqlError::ConnectionError, failed.nativeErrorCode()) : failed,
                       m_statement);
  }
  return false;
}

int Cursor::columns() const { return m_rows ? m_rows->columns() : int(m_columns->driverNames.size()); }

bool Cursor::isNull(int i) const { return m_rows ? m_rows->isNull(m_row, i) : m_q->isNull(i); }

const std::shared_ptr<const QStringList>& Cursor::names() const { return m_rows ? m_rows->names() : m_columns->names; }

int Cursor::column(const QString& name) const {
  const QStringList& names = *this->names();
  for (qsizetype i = 0; i < names.size(); ++i)
    if (names.at(i).compare(name, Qt::CaseInsensitive) == 0) return int(i);
  throw SqlError(QStringLiteral("Item cannot be found in the collection: column %1").arg(name), m_statement);
}

QVariant Cursor::value(int i) const {
  if (m_rows) return m_rows->value(m_row, i);
  QVariant v = m_q->value(i);
  if (m_columns->dates[size_t(i)] && !v.isNull() && v.typeId() == QMetaType::QString) {
    const QDateTime d = toDateTime(v);
    if (d.isValid()) v = d;
  }
  return v;
}

QString Cursor::text(int i) const {
  if (m_rows) {
    const QVariant v = m_rows->value(m_row, i);
    if (v.isNull()) return QString();
    return v.typeId() == QMetaType::QString ? v.toString() : vb::CStr(v);
  }
  const QVariant v = m_q->value(i);
  if (v.isNull()) return QString();
  if (v.typeId() == QMetaType::QString && !m_columns->dates[size_t(i)]) return v.toString();
  return vb::CStr(value(i));
}

QDate Cursor::date(int i) const { return m_rows ? m_rows->date(m_row, i) : toDate(m_q->value(i)); }

QVariantList Cursor::values() const {
  const int n = columns();
  QVariantList out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) out << value(i);
  return out;
}

QVariantList Cursor::storedValues() const {
  const int n = columns();
  QVariantList out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) out << (m_rows ? m_rows->value(m_row, i) : m_q->value(i));
  return out;
}

}  // namespace sql
