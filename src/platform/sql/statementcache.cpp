#include "platform/sql/statementcache.h"

#include <QSqlDatabase>

namespace sql {

bool StatementCache::keeps(const QString& text) {
  const QStringView head = QStringView(text).trimmed().left(7);
  for (const char* verb : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"})
    if (head.startsWith(QLatin1String(verb), Qt::CaseInsensitive)) return true;
  return false;
}

QSqlQuery* StatementCache::prepared(const QString& text, const Dialect& dialect, QSqlError& error, int runs) {
  if (const auto it = m_byText.constFind(text); it != m_byText.constEnd()) {
    if (runs <= 0 || it.value()->runs < runs) {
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
    m_byText.remove(m_order.back().text);
    m_order.pop_back();
  }
  m_order.push_front(Entry{text, std::move(q), {}, 1});
  m_byText.insert(text, m_order.begin());
  return &m_order.front().query;
}

QSqlQuery StatementCache::fresh() const {
  QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  return q;
}

void StatementCache::clear() {
  m_byText.clear();
  m_order.clear();
}

}  // namespace sql
