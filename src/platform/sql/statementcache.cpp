/*
 * Answers a repeated statement from a list that owns the prepared queries in order of use, found
 * through a hash from text to list position. Both change together, so no hash entry outlives its
 * list node. A pointer from prepared() holds until its entry is evicted, replaced or cleared.
 */
#include "platform/sql/statementcache.h"

#include "platform/sql/connection.h"

#include <QSqlDatabase>

namespace sql {

bool StatementCache::keeps(const QString& text) {
  const QStringView head = QStringView(text).trimmed().left(7);
  if (head.isEmpty()) return false;
  // Asked before every statement: the first letter picks the one verb to compare.
  const char* verb = nullptr;
  switch (head.front().toUpper().unicode()) {
    case u'S': verb = "SELECT"; break;
    case u'I': verb = "INSERT"; break;
    case u'U': verb = "UPDATE"; break;
    case u'D': verb = "DELETE"; break;
    case u'W': verb = "WITH"; break;
    default: return false;
  }
  return head.startsWith(QLatin1String(verb), Qt::CaseInsensitive);
}

QSqlQuery* StatementCache::prepared(const QString& text, const Dialect& dialect, QSqlError& error) {
  if (const auto it = m_byText.constFind(text); it != m_byText.constEnd()) {
    const int most = it.value()->mostRuns;
    // A new entry starts at one run, so with a limit of 4 the fifth call drops it and prepares
    // again.
    if (most <= 0 || it.value()->runs < most) {
      // Splicing moves the node without invalidating the iterator the hash holds.
      m_order.splice(m_order.begin(), m_order, it.value());
      ++m_order.front().runs;
      return &m_order.front().query;
    }
    m_order.erase(it.value());
    m_byText.erase(it);
  }
  QSqlQuery q = fresh();
  if (!q.prepare(dialect.rewrite(text))) {
    error = q.lastError();
    return nullptr;
  }
  if (m_order.size() >= kCapacity) {
    // The key lives in the last node, so the hash entry goes first.
    m_byText.remove(m_order.back().text);
    m_order.pop_back();
  }
  const int most =
      dialect.backend() == Backend::PostgreSQL && text.contains(QLatin1String(Connection::kPlannedForItsValues)) ? 4 : 0;
  m_order.push_front(Entry{text, std::move(q), {}, 1, most});
  m_byText.insert(text, m_order.begin());
  return &m_order.front().query;
}

QSqlQuery StatementCache::fresh() const {
  // Passing false looks the connection up without opening it.
  if (!m_db.isValid()) m_db = QSqlDatabase::database(m_connectionName, false);
  QSqlQuery q(m_db);
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  return q;
}

void StatementCache::clear() {
  m_byText.clear();
  m_order.clear();
}

void StatementCache::release() {
  // The queries go before the handle they run on.
  clear();
  m_db = QSqlDatabase();
}

}  // namespace sql
