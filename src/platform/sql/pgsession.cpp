#include "platform/sql/pgsession.h"

#include "platform/sql/statementcache.h"

#include <QCoreApplication>
#include <QThread>
#include <cerrno>
#include <libpq-fe.h>
#include <poll.h>
#include <thread>

namespace sql {

namespace {

using Clock = std::chrono::steady_clock;

// How long a round trip's thread waits on the socket alone before it lets
// the window run: answers nearly always come first, and a wait this short
// is never seen.
constexpr std::chrono::milliseconds kQuietWait{30};
// The slices of a longer wait, each short enough that the window paints
// between two of them.
constexpr std::chrono::milliseconds kSlice{40};

// Most statements kept prepared on a session: a screen's statements, and
// the few hundred of every screen the workstation has open in a day.
constexpr std::size_t kMostKept = 400;

bool onWindowThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

// The values in the text form the server reads them in (bindable() made
// them so: dates as text, money as exact decimals, Booleans as 0/1); bytes
// go as they are, in binary.
struct Values {
  std::vector<QByteArray> text;
  std::vector<const char*> pointers;
  std::vector<int> lengths;
  std::vector<int> formats;
  std::vector<unsigned int> types;
  bool anyBinary = false;

  explicit Values(const Params& params) {
    const auto n = size_t(params.size());
    text.resize(n);
    pointers.resize(n);
    lengths.resize(n);
    formats.resize(n);
    types.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const QVariant& v = params.at(qsizetype(i));
      // A null text or bytes is NULL, as Qt's drivers bind it; an empty
      // one is stored empty.
      const bool null = v.isNull() || (v.typeId() == QMetaType::QString && static_cast<const QString*>(v.constData())->isNull()) ||
                        (v.typeId() == QMetaType::QByteArray && static_cast<const QByteArray*>(v.constData())->isNull());
      if (null) {
        pointers[i] = nullptr;
        continue;
      }
      switch (v.typeId()) {
        case QMetaType::QByteArray:
          text[i] = v.toByteArray();
          formats[i] = 1;
          types[i] = 17;  // bytea
          anyBinary = true;
          break;
        case QMetaType::Double: text[i] = QByteArray::number(v.toDouble(), 'g', 17); break;
        case QMetaType::Float: text[i] = QByteArray::number(double(v.toFloat()), 'g', 9); break;
        case QMetaType::Bool: text[i] = v.toBool() ? "1" : "0"; break;
        default: text[i] = v.toString().toUtf8(); break;
      }
      pointers[i] = text[i].constData();
      lengths[i] = int(text[i].size());
    }
  }
  int count() const { return int(pointers.size()); }
};

}  // namespace

void PgResultFree::operator()(PGresult* r) const { PQclear(r); }

PgSession::PgSession(PgOpened opened) : m_conn(opened.conn), m_pooled(opened.pooled), m_serverProcess(opened.serverProcess) {}

PgSession::~PgSession() {
  if (m_conn) PQfinish(m_conn);
}

bool PgSession::good() const { return m_conn && PQstatus(m_conn) == CONNECTION_OK; }

QString PgSession::host() const { return m_conn ? QString::fromUtf8(PQhost(m_conn)) : QString(); }

QString PgSession::applicationName() const {
  const char* name = m_conn ? PQparameterStatus(m_conn, "application_name") : nullptr;
  return name ? QString::fromUtf8(name) : QString();
}

std::vector<std::pair<QString, QString>> PgSession::options() const {
  std::vector<std::pair<QString, QString>> out;
  if (!m_conn) return out;
  PQconninfoOption* options = PQconninfo(m_conn);
  for (const PQconninfoOption* o = options; o && o->keyword; ++o)
    if (o->val && !(o->dispchar && o->dispchar[0] == '*')) out.emplace_back(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
  PQconninfoFree(options);
  return out;
}

QString PgSession::errorCode(const PGresult* r) {
  const char* code = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  return code ? QString::fromLatin1(code) : QString();
}

QString PgSession::errorText(const PGresult* r) {
  const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  return primary ? QString::fromUtf8(primary) : QString();
}

void PgSession::abandon() {
  if (!m_conn) return;
  // Whatever the server still runs for this session (a statement waiting
  // for a lock, a scan) is asked to stop; the request opens a connection of
  // its own, which against a server that does not answer takes its time, so
  // it goes on a thread of its own.
  if (PGcancel* cancel = PQgetCancel(m_conn)) {
    std::thread([cancel] {
      char why[256];
      PQcancel(cancel, why, sizeof why);
      PQfreeCancel(cancel);
    }).detach();
  }
  // In non-blocking mode the goodbye is sent if the socket takes it, and
  // never waited for.
  PQfinish(m_conn);
  m_conn = nullptr;
  m_kept.clear();
  m_keptByText.clear();
}

void PgSession::lose(PgRoundTripLost::Why why) {
  m_busy = false;
  abandon();
  throw PgRoundTripLost(why);
}

QByteArray PgSession::preparedName(const QString& text, bool& prepare) {
  if (const auto it = m_keptByText.constFind(text); it != m_keptByText.constEnd()) {
    m_kept.splice(m_kept.begin(), m_kept, it.value());
    prepare = false;
    return m_kept.front().name;
  }
  if (m_kept.size() >= kMostKept) {
    m_letGo.push_back(m_kept.back().name);
    m_keptByText.remove(m_kept.back().text);
    m_kept.pop_back();
  }
  m_kept.push_front(Kept{text, QByteArray("endo_") + QByteArray::number(++m_nextName)});
  m_keptByText.insert(text, m_kept.begin());
  prepare = true;
  return m_kept.front().name;
}

void PgSession::sendOne(const PgStatement& s) {
  const QByteArray text = s.text.toUtf8();
  const Values values(s.params);
  const int* formats = values.anyBinary ? values.formats.data() : nullptr;
  const int* lengths = values.anyBinary ? values.lengths.data() : nullptr;
  const unsigned int* types = values.anyBinary ? values.types.data() : nullptr;
  bool sent = false;
  if (s.keep && !m_pooled) {
    bool prepare = false;
    const QByteArray name = preparedName(s.text, prepare);
    if (prepare) {
      m_preparing.push_back(name);
      sent = PQsendPrepare(m_conn, name.constData(), text.constData(), values.count(), types);
    } else {
      sent = true;
    }
    sent = sent && PQsendQueryPrepared(m_conn, name.constData(), values.count(), values.pointers.data(), lengths, formats, 0);
  } else {
    sent = PQsendQueryParams(m_conn, text.constData(), values.count(), types, values.pointers.data(), lengths, formats, 0);
  }
  if (!sent) lose(PgRoundTripLost::Why::Gone);
}

void PgSession::waitForAnswer(Silence what, WaitListener* listener, SilenceWatch* watch) {
  const auto sent = Clock::now();
  auto heard = sent;
  const bool window = listener && onWindowThread();
  bool told = false;
  struct Told {
    WaitListener* listener;
    bool& told;
    ~Told() {
      if (told) listener->silenceOver();
    }
  } over{listener, told};
  for (;;) {
    const int flushed = PQflush(m_conn);
    if (flushed < 0) lose(PgRoundTripLost::Why::Gone);
    // What has come is read only when it is not yet a whole answer: most
    // answers are whole at the first look, after one read.
    if (flushed == 0 && !PQisBusy(m_conn)) return;
    const auto now = Clock::now();
    const auto silent = std::chrono::duration_cast<std::chrono::milliseconds>(now - heard);
    if (silent >= m_silenceBound) lose(PgRoundTripLost::Why::GivenUp);
    const int socket = PQsocket(m_conn);
    if (socket < 0) lose(PgRoundTripLost::Why::Gone);
    pollfd watched{socket, short(flushed ? POLLIN | POLLOUT : POLLIN), 0};
    int ready = 0;
    if (!window || now - sent < kQuietWait) {
      const auto wait = window ? std::chrono::duration_cast<std::chrono::milliseconds>(kQuietWait - (now - sent)) : kSlice;
      ready = ::poll(&watched, 1, int(std::max<long long>(1, wait.count())));
    } else {
      told = true;
      const Silence now = watch ? watch->what(what, silent) : what;
      if (!listener->silent(SilentWait{now, silent, flushed ? -1 : socket, kSlice})) lose(PgRoundTripLost::Why::Cancelled);
      ready = ::poll(&watched, 1, 0);
    }
    if (ready < 0 && errno != EINTR) lose(PgRoundTripLost::Why::Gone);
    if (ready > 0) {
      heard = Clock::now();
      if ((watched.revents & (POLLIN | POLLERR | POLLHUP)) && !PQconsumeInput(m_conn)) lose(PgRoundTripLost::Why::Gone);
    }
  }
}

std::vector<PgResult> PgSession::run(const std::vector<PgStatement>& statements, Silence what, WaitListener* listener,
                                     SilenceWatch* watch) {
  if (!good()) throw PgRoundTripLost(PgRoundTripLost::Why::Gone);
  m_busy = true;
  m_preparing.clear();
  // One round trip whatever it holds: each statement (and the preparing of
  // one new to the session) is queued, and the sync sends them together.
  if (!PQenterPipelineMode(m_conn)) lose(PgRoundTripLost::Why::Gone);
  for (const PgStatement& s : statements) sendOne(s);
  const std::vector<QByteArray> letGo = std::move(m_letGo);
  m_letGo.clear();
  for (const QByteArray& name : letGo) {
    const QByteArray deallocate = QByteArrayLiteral("DEALLOCATE ") + name;
    if (!PQsendQueryParams(m_conn, deallocate.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0)) lose(PgRoundTripLost::Why::Gone);
  }
  if (!PQpipelineSync(m_conn)) lose(PgRoundTripLost::Why::Gone);

  std::vector<PgResult> results;
  results.reserve(statements.size());
  // The answers in the order sent: a prepare's, a statement's, each followed
  // by an empty one; the deallocations'; then the sync's.
  size_t preparing = 0;
  const auto next = [&]() -> PGresult* {
    waitForAnswer(what, listener, watch);
    return PQgetResult(m_conn);
  };
  const auto drain = [&] {
    while (PGresult* rest = next()) PQclear(rest);
  };
  for (const PgStatement& s : statements) {
    const bool prepares = s.keep && !m_pooled && preparing < m_preparing.size() &&
                          m_keptByText.contains(s.text) && m_keptByText.value(s.text)->name == m_preparing[preparing];
    PgResult prepared;
    if (prepares) {
      prepared.reset(next());
      drain();
      if (!prepared || PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
        // Not made on the server: made again at its next run.
        if (const auto it = m_keptByText.find(s.text); it != m_keptByText.end()) {
          m_kept.erase(it.value());
          m_keptByText.erase(it);
        }
      }
      ++preparing;
    }
    PgResult r(next());
    drain();
    if (!r) lose(PgRoundTripLost::Why::Gone);
    // A statement the server would not prepare answers why.
    if (prepared && PQresultStatus(prepared.get()) == PGRES_FATAL_ERROR) r = std::move(prepared);
    results.push_back(std::move(r));
  }
  for (size_t i = 0; i < letGo.size(); ++i) {
    PgResult done(next());
    drain();
  }
  // The sync: the round trip is over.
  for (;;) {
    PgResult r(next());
    if (!r) continue;
    if (PQresultStatus(r.get()) == PGRES_PIPELINE_SYNC) break;
  }
  if (!PQexitPipelineMode(m_conn)) lose(PgRoundTripLost::Why::Gone);
  m_busy = false;
  return results;
}

PgResult PgSession::startRows(const PgStatement& statement, WaitListener* listener) {
  if (!good()) throw PgRoundTripLost(PgRoundTripLost::Why::Gone);
  m_busy = true;
  m_preparing.clear();
  if (!PQenterPipelineMode(m_conn)) lose(PgRoundTripLost::Why::Gone);
  sendOne(statement);
  if (!PQpipelineSync(m_conn)) lose(PgRoundTripLost::Why::Gone);
  PgResult prepared;
  if (!m_preparing.empty()) {
    waitForAnswer(Silence::Answer, listener);
    prepared.reset(PQgetResult(m_conn));
    waitForAnswer(Silence::Answer, listener);
    while (PGresult* rest = PQgetResult(m_conn)) {
      PQclear(rest);
      waitForAnswer(Silence::Answer, listener);
    }
    if (!prepared || PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
      if (const auto it = m_keptByText.find(statement.text); it != m_keptByText.end()) {
        m_kept.erase(it.value());
        m_keptByText.erase(it);
      }
    }
  }
  // Rows as they come, each an answer of its own.
  PQsetSingleRowMode(m_conn);
  PgResult first = nextRow(listener);
  if (prepared && PQresultStatus(prepared.get()) == PGRES_FATAL_ERROR) return prepared;
  return first;
}

PgResult PgSession::nextRow(WaitListener* listener) {
  waitForAnswer(Silence::Answer, listener);
  PgResult r(PQgetResult(m_conn));
  if (!r) lose(PgRoundTripLost::Why::Gone);
  return r;
}

void PgSession::endRows(WaitListener* listener) {
  if (!m_conn) return;
  for (;;) {
    waitForAnswer(Silence::Answer, listener);
    PgResult r(PQgetResult(m_conn));
    if (r && PQresultStatus(r.get()) == PGRES_PIPELINE_SYNC) break;
  }
  if (!PQexitPipelineMode(m_conn)) lose(PgRoundTripLost::Why::Gone);
  m_busy = false;
}

PgResult PgSession::runScript(const QString& text, WaitListener* listener) {
  if (!good()) throw PgRoundTripLost(PgRoundTripLost::Why::Gone);
  m_busy = true;
  if (!PQsendQuery(m_conn, text.toUtf8().constData())) lose(PgRoundTripLost::Why::Gone);
  PgResult last;
  for (;;) {
    waitForAnswer(Silence::Answer, listener);
    PGresult* r = PQgetResult(m_conn);
    if (!r) break;
    // The first failure is the script's answer: what follows it did not run.
    if (last && PQresultStatus(last.get()) == PGRES_FATAL_ERROR) {
      PQclear(r);
      continue;
    }
    last.reset(r);
  }
  m_busy = false;
  if (!last && !good()) throw PgRoundTripLost(PgRoundTripLost::Why::Gone);
  return last;
}

}  // namespace sql
