#pragma once
// The benchmarks' statements by hand, on a session of their own beside the
// program's: what a careful engineer writes straight on each database's own
// interface, so that what the two sides take apart is what the program's
// layer adds. SQLite through Qt's driver on the same files (the road the
// program takes to them); the server through libpq alone, as the program
// speaks to it: a session of its own with the program's settings, each
// statement prepared once at the protocol level and its values sent as
// text, and a save's BEGIN sent with its start in one round trip, as the
// program sends them.

#include "platform/sql/connection.h"
#include "platform/sql/pgopen.h"
#include "platform/sql/statementcache.h"
#include "platform/vb/money.h"

#include <QByteArray>
#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace bench {

// Dates by hand in the text the program binds and stores them in: a
// QDateTime bound as it is reaches SQLite as ISO text with a "T", which never
// compares equal to a stored stamp, and the server as a zoned timestamp the
// log book's index cannot serve.
inline QString stamp(const QDateTime& at) { return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// A statement as the program writes it, with its values.
struct SeenStatement {
  QString text;
  QVariantList params;
};

class HandSession {
public:
  // SQLite: a plain session of Qt's driver, open.
  explicit HandSession(QSqlDatabase db) : m_lite(std::move(db)) {}
  // The server: a libpq session of its own, opened and set up as the
  // program opens its own (pgopen.h).
  explicit HandSession(const sql::ConnectionInfo& info) {
    const std::atomic<bool> stop{false};
    const sql::PgOpened opened = sql::openPgSession(info, QStringLiteral("bench-by-hand"), stop);
    if (!opened.conn) qFatal("by hand: no session: %s", qPrintable(opened.failure.detail));
    m_pg = opened.conn;
    // Waited for as a plain client waits: each call returns with its answer.
    PQsetnonblocking(m_pg, 0);
  }
  ~HandSession() {
    if (m_pg) PQfinish(m_pg);
  }
  HandSession(const HandSession&) = delete;
  HandSession& operator=(const HandSession&) = delete;

  bool server() const { return m_pg != nullptr; }
  QSqlDatabase& lite() { return m_lite; }
  PGconn* pg() const { return m_pg; }
  // A name for the next statement prepared on the server.
  QByteArray newName() { return QByteArrayLiteral("hand_") + QByteArray::number(++m_names); }
  // Told of every statement run from now on, in the program's own form,
  // with its values (sameStatements(), recordedstatements.h); nullptr:
  // nobody is.
  void watch(std::vector<SeenStatement>* seen) { m_seen = seen; }
  void see(const QString& text, const QVariantList& params = {}) {
    if (m_seen) m_seen->push_back({text, params});
  }

  // Text as it stands, without values: transaction control.
  void exec(const QString& text) {
    see(text);
    if (!m_pg) {
      QSqlQuery q(m_lite);
      if (!q.exec(text)) qFatal("by hand: %s: %s", qPrintable(text), qPrintable(q.lastError().text()));
      return;
    }
    PGresult* r = PQexec(m_pg, text.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) qFatal("by hand: %s: %s", qPrintable(text), PQerrorMessage(m_pg));
    PQclear(r);
  }

private:
  QSqlDatabase m_lite;
  PGconn* m_pg = nullptr;
  int m_names = 0;
  std::vector<SeenStatement>* m_seen = nullptr;
};

// The statements by hand beside a connection of the program: on SQLite on
// its own session (one page cache for both sides, neither finding it
// emptied by the other's writes), on the server, whose session is libpq's
// alone, on one of their own.
inline std::unique_ptr<HandSession> handSessionBeside(const sql::Connection& c) {
  if (c.backend() == sql::Backend::SQLite) return std::make_unique<HandSession>(QSqlDatabase::database(c.sessionName(), false));
  return std::make_unique<HandSession>(c.info());
}

// Values as text, as the program sends them to the server (its bindable()):
// dates as their stamps, Booleans as 0/1, money as its decimal text; bytes
// as they are, in binary; a null text or value as NULL.
class TextValues {
public:
  explicit TextValues(const QVariantList& params) {
    const auto n = size_t(params.size());
    m_text.resize(n);
    m_pointers.resize(n, nullptr);
    m_lengths.resize(n, 0);
    m_formats.resize(n, 0);
    m_types.resize(n, 0);
    for (size_t i = 0; i < n; ++i) {
      const QVariant& v = params.at(qsizetype(i));
      if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull())) continue;
      switch (v.typeId()) {
        case QMetaType::QByteArray:
          m_text[i] = v.toByteArray();
          m_formats[i] = 1;
          m_types[i] = 17;  // bytea
          m_binary = true;
          break;
        case QMetaType::QDateTime: m_text[i] = stamp(v.toDateTime()).toUtf8(); break;
        case QMetaType::QDate: m_text[i] = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8(); break;
        case QMetaType::Bool: m_text[i] = v.toBool() ? "1" : "0"; break;
        case QMetaType::Double: m_text[i] = QByteArray::number(v.toDouble(), 'g', 17); break;
        default:
          m_text[i] = v.metaType() == QMetaType::fromType<vb::Money>() ? v.value<vb::Money>().toString().toUtf8() : v.toString().toUtf8();
      }
      m_pointers[i] = m_text[i].constData();
      m_lengths[i] = int(m_text[i].size());
    }
  }
  int count() const { return int(m_pointers.size()); }
  const char* const* values() const { return m_pointers.data(); }
  const int* lengths() const { return m_binary ? m_lengths.data() : nullptr; }
  const int* formats() const { return m_binary ? m_formats.data() : nullptr; }
  const Oid* types() const { return m_binary ? m_types.data() : nullptr; }

private:
  std::vector<QByteArray> m_text;
  std::vector<const char*> m_pointers;
  std::vector<int> m_lengths;
  std::vector<int> m_formats;
  std::vector<Oid> m_types;
  bool m_binary = false;
};

namespace detail {

struct ResultFree {
  void operator()(PGresult* r) const { PQclear(r); }
};

// A value of the server's text form in the type Qt's own driver reads it
// as, so that the hand side pays for its values what a plain client does.
inline QVariant serverValue(const PGresult* r, int row, int column) {
  if (PQgetisnull(r, row, column)) return QVariant();
  const char* t = PQgetvalue(r, row, column);
  const int n = PQgetlength(r, row, column);
  switch (PQftype(r, column)) {
    case 16: return QVariant(t[0] == 't');
    case 20: return QVariant(QByteArray::fromRawData(t, n).toLongLong());
    case 21:
    case 23: return QVariant(QByteArray::fromRawData(t, n).toInt());
    case 700:
    case 701: return QVariant(QByteArray::fromRawData(t, n).toDouble());
    case 1082: return QVariant(QDate::fromString(QString::fromLatin1(t, n), Qt::ISODate));
    case 1114: return QVariant(QDateTime::fromString(QString::fromLatin1(t, n), Qt::ISODate));
    case 17: {
      size_t length = 0;
      unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(t), &length);
      const QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(length));
      PQfreemem(bytes);
      return QVariant(out);
    }
    default: return QVariant(QString::fromUtf8(t, n));
  }
}

inline bool succeeded(const PGresult* r) {
  const ExecStatusType s = PQresultStatus(r);
  return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

}  // namespace detail

// One statement by hand, in the backend's form of the program's dialect:
// one that reads or changes rows prepared once (on the server at the
// protocol level, at its first run), any other sent as it stands each time.
// Failures stop the benchmark.
class HandQuery {
public:
  HandQuery(HandSession& s, const sql::Dialect& dialect, const QString& text)
      : m_s(s), m_written(text), m_prepared(sql::StatementCache::keeps(text)) {
    if (!s.server()) {
      m_q = std::make_unique<QSqlQuery>(s.lite());
      m_q->setForwardOnly(true);
      m_text = dialect.rewrite(text).toUtf8();
      if (m_prepared && !m_q->prepare(dialect.rewrite(text))) qFatal("prepare: %s", qPrintable(m_q->lastError().text()));
      return;
    }
    m_text = dialect.numberedPlaces(dialect.rewrite(text)).toUtf8();
    if (m_prepared) m_name = s.newName();
  }
  // On a backend of the benchmark: its own session, its program's dialect.
  template <class Backend>
  HandQuery(Backend& b, const QString& text) : HandQuery(*b.byHand, b.conn->dialect(), text) {}

  void exec(const QVariantList& params = {}) {
    m_s.see(m_written, params);
    if (m_q) {
      bool ok;
      if (m_prepared) {
        for (int i = 0; i < params.size(); ++i) m_q->bindValue(i, params.at(i));
        ok = m_q->exec();
      } else {
        ok = m_q->exec(QString::fromUtf8(m_text));
      }
      if (!ok) qFatal("by hand: %s\n%s", qPrintable(m_q->lastError().text()), m_text.constData());
      m_columns = -1;
      return;
    }
    const TextValues v(params);
    PGconn* c = m_s.pg();
    makeOnServer(v);
    m_result.reset(m_prepared ? PQexecPrepared(c, m_name.constData(), v.count(), v.values(), v.lengths(), v.formats(), 0)
                              : PQexecParams(c, m_text.constData(), v.count(), v.types(), v.values(), v.lengths(), v.formats(), 0));
    if (!detail::succeeded(m_result.get())) qFatal("by hand: %s\n%s", PQerrorMessage(c), m_text.constData());
    m_row = -1;
  }
  // BEGIN and this statement in one round trip on the server, as the program
  // sends a save's start; its rows are read as after exec().
  void execAfterBegin(const QString& begin, const QVariantList& params) {
    if (m_q) {
      m_s.exec(begin);
      exec(params);
      return;
    }
    m_s.see(begin);
    m_s.see(m_written, params);
    const TextValues v(params);
    PGconn* c = m_s.pg();
    makeOnServer(v);
    const QByteArray text = begin.toUtf8();
    const bool sent = PQenterPipelineMode(c) && PQsendQueryParams(c, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) &&
                      (m_prepared ? PQsendQueryPrepared(c, m_name.constData(), v.count(), v.values(), v.lengths(), v.formats(), 0)
                                  : PQsendQueryParams(c, m_text.constData(), v.count(), v.types(), v.values(), v.lengths(), v.formats(), 0)) &&
                      PQpipelineSync(c);
    if (!sent) qFatal("by hand: %s: %s", text.constData(), PQerrorMessage(c));
    // BEGIN's answer, the statement's, each followed by its end; the sync's.
    int answers = 0;
    for (;;) {
      PGresult* r = PQgetResult(c);
      if (!r) continue;
      if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
        PQclear(r);
        break;
      }
      if (!detail::succeeded(r)) qFatal("by hand: %s\n%s", PQerrorMessage(c), m_text.constData());
      if (++answers == 2)
        m_result.reset(r);
      else
        PQclear(r);
    }
    if (!PQexitPipelineMode(c)) qFatal("by hand: %s", PQerrorMessage(c));
    m_row = -1;
  }
  bool next() {
    if (m_q) return m_q->next();
    return m_result && ++m_row < PQntuples(m_result.get());
  }
  int columns() {
    if (m_q) {
      if (m_columns < 0) m_columns = m_q->record().count();
      return m_columns;
    }
    return m_result ? PQnfields(m_result.get()) : 0;
  }
  // The column's place in the row, whatever its case; -1 when it has none.
  int indexOf(const QString& column) {
    if (m_q) return m_q->record().indexOf(column);
    return m_result ? PQfnumber(m_result.get(), QByteArray('"' + column.toLower().toUtf8() + '"').constData()) : -1;
  }
  QVariant value(int column) const { return m_q ? m_q->value(column) : detail::serverValue(m_result.get(), m_row, column); }
  int changed() const {
    if (m_q) return m_q->numRowsAffected();
    const char* n = m_result ? PQcmdTuples(m_result.get()) : nullptr;
    return n && *n ? QByteArray(n).toInt() : 0;
  }
  void finish() {
    if (m_q) m_q->finish();
    m_result.reset();
  }

  // Runs it and reads every column of every row; answers the rows.
  size_t run(const QVariantList& params = {}) {
    exec(params);
    size_t rows = 0;
    const int n = columns();
    while (next()) {
      for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(value(i));
      ++rows;
    }
    finish();
    return rows;
  }
  // The first column of the first row, the rest let go.
  QVariant single(const QVariantList& params = {}) {
    exec(params);
    if (!next()) qFatal("by hand: no row\n%s", m_text.constData());
    const QVariant v = value(0);
    finish();
    return v;
  }
  // How many rows it changed.
  int changed(const QVariantList& params) {
    exec(params);
    const int n = changed();
    finish();
    return n;
  }

private:
  // Prepared on the server at its first run, with the types its values need.
  void makeOnServer(const TextValues& v) {
    if (!m_prepared || m_made) return;
    const std::unique_ptr<PGresult, detail::ResultFree> made(PQprepare(m_s.pg(), m_name.constData(), m_text.constData(), v.count(), v.types()));
    if (!detail::succeeded(made.get())) qFatal("prepare: %s\n%s", PQerrorMessage(m_s.pg()), m_text.constData());
    m_made = true;
  }

  HandSession& m_s;
  QString m_written;  // as the program writes it
  bool m_prepared;
  QByteArray m_text;  // the backend's form
  // SQLite
  std::unique_ptr<QSqlQuery> m_q;
  int m_columns = -1;
  // The server
  QByteArray m_name;
  bool m_made = false;
  std::unique_ptr<PGresult, detail::ResultFree> m_result;
  int m_row = -1;
};

// A save's transaction by hand, begun as the program begins one: on the
// server BEGIN and the save's mark in one round trip, the mark's INSERT
// answering the save's time; on SQLite BEGIN IMMEDIATE, the time read by a
// statement of its own when the save asks for it.
class HandSave {
public:
  HandSave(HandSession& s, const sql::Dialect& dialect)
      : m_s(s),
        m_start(s, dialect,
                s.server() ? QStringLiteral("INSERT INTO CLINICAL_AREA..tbSaveMark (MarkKey, MarkedAt) VALUES (?, LOCALTIMESTAMP(0))"
                                            " RETURNING ") +
                                 dialect.serverNowText() +
                                 QStringLiteral(" AS Tdate, pg_backend_pid() AS Pid, CAST(transaction_timestamp() AS text) AS Began")
                           : dialect.serverNowStatement()),
        m_begin(dialect.beginStatement()) {}
  template <class Backend>
  explicit HandSave(Backend& b) : HandSave(*b.byHand, b.conn->dialect()) {}

  void begin() {
    m_now.clear();
    if (!m_s.server()) {
      m_s.exec(m_begin);
      return;
    }
    // A mark of the program's kind: 128 random bits.
    quint64 bits[2];
    QRandomGenerator::system()->fillRange(bits);
    const QString mark = QString::number(bits[0], 16).rightJustified(16, QLatin1Char('0')) +
                         QString::number(bits[1], 16).rightJustified(16, QLatin1Char('0'));
    m_start.execAfterBegin(m_begin, {mark});
    if (!m_start.next()) qFatal("by hand: the mark answered no row");
    m_now = m_start.value(0).toString();
    m_start.finish();
  }
  // The save's time, as the program's save reads it (Save::now()).
  const QString& now() {
    if (m_now.isEmpty()) m_now = m_start.single().toString();
    return m_now;
  }
  void commit() { m_s.exec(QStringLiteral("COMMIT")); }
  void rollback() { m_s.exec(QStringLiteral("ROLLBACK")); }

private:
  HandSession& m_s;
  HandQuery m_start;
  QString m_begin;
  QString m_now;
};

}  // namespace bench
