#include "platform/sql/dialect.h"

#include <QRegularExpression>

namespace sql {

const QStringList& Dialect::databases() {
  static const QStringList dbs{QStringLiteral("CLINICAL_AREA"), QStringLiteral("PATIENT_DATA"), QStringLiteral("STATION"),
                               QStringLiteral("BUILD_FILE"),    QStringLiteral("BILLING"),      QStringLiteral("INVENTORY"),
                               QStringLiteral("LABORATORY"),    QStringLiteral("RADIOLOGY"),    QStringLiteral("NUCLEAR"),
                               QStringLiteral("HEMODIALYSIS"),  QStringLiteral("PASSWORD")};
  return dbs;
}

QString Dialect::schemaOf(const QString& database) const {
  const QString db = database.toUpper();
  if (m_backend == Backend::SQLite) return db == defaultDatabase() ? QStringLiteral("main") : db;
  return db.toLower();
}

QString Dialect::rewrite(const QString& statement) const {
  // Transaction control and session settings name no other database.
  if (!statement.contains(QLatin1String(".."))) return statement;
  static const QRegularExpression re(QStringLiteral("\\b([A-Za-z_][A-Za-z0-9_]*)\\.\\.([A-Za-z_#])"));
  QString out;
  out.reserve(statement.size());
  qsizetype last = 0;
  auto it = re.globalMatch(statement);
  while (it.hasNext()) {
    const auto m = it.next();
    out += QStringView(statement).mid(last, m.capturedStart() - last);
    out += schemaOf(m.captured(1)) + QLatin1Char('.') + m.captured(2);
    last = m.capturedEnd();
  }
  out += QStringView(statement).mid(last);
  return out;
}

QString Dialect::numberedPlaces(const QString& statement) const {
  if (m_backend == Backend::SQLite || !statement.contains(QLatin1Char('?'))) return statement;
  QString out;
  out.reserve(statement.size() + 16);
  int place = 0;
  const qsizetype n = statement.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = statement.at(i);
    // A quoted text or name, a comment: copied as it stands.
    const auto copyUntil = [&](const QString& end) {
      const qsizetype to = statement.indexOf(end, i + 1);
      const qsizetype stop = to < 0 ? n : to + end.size();
      out += QStringView(statement).mid(i, stop - i);
      i = stop - 1;
    };
    if (c == QLatin1Char('\'') ) {
      copyUntil(QStringLiteral("'"));  // '' inside a text is two quoted texts side by side
    } else if (c == QLatin1Char('"')) {
      copyUntil(QStringLiteral("\""));
    } else if (c == QLatin1Char('-') && i + 1 < n && statement.at(i + 1) == QLatin1Char('-')) {
      copyUntil(QStringLiteral("\n"));
    } else if (c == QLatin1Char('/') && i + 1 < n && statement.at(i + 1) == QLatin1Char('*')) {
      copyUntil(QStringLiteral("*/"));
    } else if (c == QLatin1Char('?')) {
      out += QLatin1Char('$') + QString::number(++place);
    } else {
      out += c;
    }
  }
  return out;
}

QString Dialect::upper(const QString& expression) const {
  return (m_backend == Backend::SQLite ? QLatin1String(kUnicodeUpper) : QLatin1String("UPPER")) + QLatin1Char('(') + expression +
         QLatin1Char(')');
}

QString Dialect::orderedJoin(const QString& table, const QString& alias, const QString& on, const QString& index) const {
  // SQLite keeps the order of a CROSS JOIN; PostgreSQL keeps a lateral
  // subquery that OFFSET 0 stops it from flattening.
  if (m_backend == Backend::SQLite)
    return QStringLiteral(" CROSS JOIN %1 %2%3 ON %4")
        .arg(table, alias, index.isEmpty() ? QString() : QStringLiteral(" INDEXED BY ") + index, on);
  return QStringLiteral(" CROSS JOIN LATERAL (SELECT * FROM %1 %2 WHERE %3 OFFSET 0) %2").arg(table, alias, on);
}

QString Dialect::orderedLeftJoin(const QString& table, const QString& alias, const QString& on) const {
  // SQLite reads the left table of a LEFT JOIN first.
  if (m_backend == Backend::SQLite) return QStringLiteral(" LEFT JOIN %1 %2 ON %3").arg(table, alias, on);
  return QStringLiteral(" LEFT JOIN LATERAL (SELECT * FROM %1 %2 WHERE %3 OFFSET 0) %2 ON TRUE").arg(table, alias, on);
}

QString Dialect::ddl(const QString& statement) const {
  // Triggers and their functions are written apart for each backend.
  static const QLatin1String sqliteOnly("{SQLITE}"), postgresOnly("{POSTGRESQL}");
  QString s;
  if (statement.startsWith(sqliteOnly))
    s = m_backend == Backend::SQLite ? rewrite(statement.mid(sqliteOnly.size())) : QString();
  else if (statement.startsWith(postgresOnly))
    s = m_backend == Backend::PostgreSQL ? rewrite(statement.mid(postgresOnly.size())) : QString();
  else
    s = rewrite(statement);
  if (s.isEmpty()) return s;
  s.replace(QLatin1String("{UPPER}"), m_backend == Backend::SQLite ? QLatin1String(kUnicodeUpper) : QLatin1String("UPPER"));
  if (m_backend == Backend::SQLite) {
    s.replace(QLatin1String("{IDENTITY}"), QLatin1String("INTEGER PRIMARY KEY AUTOINCREMENT"));
    s.replace(QLatin1String("{BLOB}"), QLatin1String("BLOB"));
    s.replace(QLatin1String("{BINARY}"), QString());
    // SQLite names the index's database on the index, not on the table:
    // "CREATE INDEX PATIENT_DATA.ix ON tbMaster (...)".
    static const QRegularExpression index(
        QStringLiteral("^(\\s*CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?)([A-Za-z_][A-Za-z0-9_]*)(\\s+ON\\s+)"
                       "([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = index.match(s);
    if (m.hasMatch())
      s = m.captured(1) + m.captured(4) + QLatin1Char('.') + m.captured(2) + m.captured(3) + m.captured(5) + s.mid(m.capturedEnd());
  } else {
    s.replace(QLatin1String("{IDENTITY}"), QLatin1String("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
    s.replace(QLatin1String("{BLOB}"), QLatin1String("BYTEA"));
    // Prefix searches compare upper-cased text by code point on both backends,
    // whatever collation the server database was created with.
    s.replace(QLatin1String("{BINARY}"), QLatin1String(" COLLATE \"C\""));
  }
  return s;
}

QString Dialect::serverNowStatement() const { return QStringLiteral("SELECT ") + serverNowText() + QStringLiteral(" AS Tdate"); }

QString Dialect::serverNowText() const {
  return m_backend == Backend::SQLite ? QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')")
                                      : QStringLiteral("to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')");
}

QString Dialect::beginStatement() const {
  // SQLite: take the write lock at once, so two workstations saving at the same
  // time queue on the busy timeout instead of failing on a lock upgrade.
  return m_backend == Backend::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString Dialect::holdRowsSuffix() const { return m_backend == Backend::SQLite ? QString() : QStringLiteral(" FOR UPDATE"); }

}  // namespace sql
