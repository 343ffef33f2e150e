#include "platform/sql/connection.h"

#include "platform/vb/money.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <atomic>
#include <sqlite3.h>

namespace sql {

namespace {

std::atomic<int> g_connectionSerial{0};

QString messageOf(const QSqlError& e) {
  QString m = e.databaseText().trimmed();
  if (m.isEmpty()) m = e.driverText().trimmed();
  if (m.isEmpty()) m = e.text().trimmed();
  return m;
}

// Values are bound in the forms both backends read the same way: dates as
// text, Booleans as 0/1, money as exact decimal text.
QVariant bindable(const QVariant& v) {
  if (v.isNull()) return v;
  switch (v.typeId()) {
    case QMetaType::QDateTime:
      return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
      return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Bool:
      return v.toBool() ? 1 : 0;
    default:
      break;
  }
  if (v.metaType() == QMetaType::fromType<vb::Money>()) return v.value<vb::Money>().toString();
  return v;
}

}  // namespace

Connection::Connection(const ConnectionInfo& info, const QString& name)
    : m_info(info), m_dialect(info.backend), m_name(name) {}

std::unique_ptr<Connection> Connection::open(const ConnectionInfo& info) {
  const QString name = QStringLiteral("endo-%1").arg(++g_connectionSerial);
  std::unique_ptr<Connection> c(new Connection(info, name));
  {
    QSqlDatabase db;
    if (info.backend == Backend::SQLite) {
      if (!QDir(info.folder).exists()) throw SqlError(QStringLiteral("The database folder %1 does not exist.").arg(info.folder));
      db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      db.setDatabaseName(QDir(info.folder).filePath(Dialect::defaultDatabase() + QLatin1String(".db")));
      // A second workstation waits for the lock instead of failing at once.
      db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
      db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
      db.setHostName(info.host);
      db.setPort(info.port);
      db.setUserName(info.user);
      db.setPassword(info.password);
      db.setDatabaseName(info.database);
    }
    if (!db.isValid()) throw SqlError(QStringLiteral("The database driver is not installed."));
    if (!db.open()) {
      const QString msg = messageOf(db.lastError());
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(name);
      c->m_name.clear();
      throw SqlError(msg.isEmpty() ? QStringLiteral("Cannot open the database.") : msg);
    }
  }
  c->prepareSession();
  return c;
}

Connection::~Connection() {
  if (m_name.isEmpty()) return;
  {
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen()) {
      if (m_depth > 0 && !m_rolledBack) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("ROLLBACK"));
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(m_name);
}

void Connection::prepareSession() {
  if (backend() == Backend::SQLite) {
    execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    // DELETE journals keep a transaction that spans attached files atomic.
    query(QStringLiteral("PRAGMA journal_mode = DELETE"));
    for (const QString& db : Dialect::databases()) {
      if (db == Dialect::defaultDatabase()) continue;
      execute(QStringLiteral("ATTACH DATABASE ? AS ") + db, {QDir(m_info.folder).filePath(db + QLatin1String(".db"))});
      query(QStringLiteral("PRAGMA ") + db + QStringLiteral(".journal_mode = DELETE"));
    }
  } else {
    QStringList schemas;
    for (const QString& db : Dialect::databases()) schemas << m_dialect.schemaOf(db);
    execute(QStringLiteral("SET client_min_messages TO WARNING"));
    execute(QStringLiteral("SET search_path TO ") + schemas.join(QLatin1Char(',')) + QStringLiteral(", public"));
  }
}

QString Connection::serverName() const {
  if (backend() == Backend::SQLite) return QStringLiteral("(local)");
  return m_info.host + QLatin1Char(':') + QString::number(m_info.port);
}

namespace {

QSqlQuery run(const QString& name, const QString& text, const Params& params) {
  QSqlQuery q(QSqlDatabase::database(name, false));
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  if (params.isEmpty()) {
    if (!q.exec(text)) throw SqlError(messageOf(q.lastError()), text);
    return q;
  }
  if (!q.prepare(text)) throw SqlError(messageOf(q.lastError()), text);
  for (int i = 0; i < params.size(); ++i) q.bindValue(i, bindable(params.at(i)));
  if (!q.exec()) throw SqlError(messageOf(q.lastError()), text);
  return q;
}

}  // namespace

Rows Connection::query(const QString& statement, const Params& params) {
  const QString text = m_dialect.rewrite(statement);
  QSqlQuery q = run(m_name, text, params);
  Rows rows;
  if (!q.isSelect()) return rows;
  const QSqlRecord rec = q.record();
  QStringList names;
  names.reserve(rec.count());
  for (int i = 0; i < rec.count(); ++i) names << rec.fieldName(i).toLower();
  auto shared = std::make_shared<const QStringList>(std::move(names));
  const int n = rec.count();
  // SQLite keeps date-times as text; columns declared as dates are read back
  // as date-times, as the server backend gives them.
  std::vector<bool> dateColumns(size_t(n), false);
  if (backend() == Backend::SQLite) {
    const QVariant handle = q.result()->handle();
    if (auto* stmt = handle.isValid() ? *static_cast<sqlite3_stmt* const*>(handle.constData()) : nullptr) {
      for (int i = 0; i < n; ++i) {
        const char* decl = sqlite3_column_decltype(stmt, i);
        const QByteArray type = decl ? QByteArray(decl).toUpper() : QByteArray();
        dateColumns[size_t(i)] = type.contains("TIMESTAMP") || type.contains("DATE");
      }
    }
  }
  while (q.next()) {
    QVariantList values;
    values.reserve(n);
    for (int i = 0; i < n; ++i) {
      QVariant v = q.value(i);
      if (dateColumns[size_t(i)] && !v.isNull() && v.typeId() == QMetaType::QString) {
        const QDateTime d = toDateTime(v);
        if (d.isValid()) v = d;
      }
      values << v;
    }
    rows.emplace_back(shared, std::move(values));
  }
  if (q.lastError().isValid()) throw SqlError(messageOf(q.lastError()), text);
  return rows;
}

std::optional<Record> Connection::first(const QString& statement, const Params& params) {
  Rows rows = query(statement, params);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

int Connection::execute(const QString& statement, const Params& params) {
  QSqlQuery q = run(m_name, m_dialect.rewrite(statement), params);
  return q.numRowsAffected();
}

void Connection::executeDdl(const QString& statement) { run(m_name, m_dialect.ddl(statement), {}); }

Rows Connection::call(const QString& procedure, const Params& args) {
  const Procedure* p = m_procedures ? m_procedures->find(procedure) : nullptr;
  if (!p) throw SqlError(QStringLiteral("Could not find stored procedure '%1'.").arg(procedure));
  return (*p)(*this, args);
}

QDateTime Connection::serverNow() {
  const auto r = first(m_dialect.serverNowStatement());
  return r ? r->dateTime(QStringLiteral("Tdate")) : QDateTime();
}

void Connection::beginTransaction() {
  if (m_depth == 0) {
    execute(m_dialect.beginStatement());
    m_rolledBack = false;
  }
  ++m_depth;
}

void Connection::commitTransaction() {
  if (m_depth <= 0) throw SqlError(QStringLiteral("No transaction is open."));
  --m_depth;
  if (m_rolledBack) {
    if (m_depth == 0) m_rolledBack = false;
    throw SqlError(QStringLiteral("The transaction was rolled back; nothing was saved."));
  }
  if (m_depth > 0) return;
  try {
    execute(QStringLiteral("COMMIT"));
  } catch (...) {
    try {
      execute(QStringLiteral("ROLLBACK"));
    } catch (...) {
    }
    throw;
  }
}

void Connection::rollbackTransaction() {
  if (m_depth <= 0) return;
  --m_depth;
  if (!m_rolledBack) {
    m_rolledBack = true;
    execute(QStringLiteral("ROLLBACK"));
  }
  if (m_depth == 0) m_rolledBack = false;
}

}  // namespace sql
