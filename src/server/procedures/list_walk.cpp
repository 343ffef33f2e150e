#include "server/procedures/list_walk.h"
#include "server/procedures/name_search.h"

#include <QSet>
#include <algorithm>
#include <limits>
#include <optional>

namespace server {

namespace {

QString bare(const QString& column) { return column.section(QLatin1Char('.'), -1); }

struct Bound {
  QString text;
  sql::Params params;
};

// Rows strictly older than the row whose order values are `at` (its time and
// key, or its one value), or (newer = true) rows at or newer than it. The
// values are bound as read: the times the system writes are whole seconds.
Bound bound(const NewestWalk& w, const sql::Record& at, bool newer) {
  const QVariant first = at.value(QStringLiteral("WalkNewest"));
  const QString strict = newer ? QStringLiteral(" >= ") : QStringLiteral(" < ");
  if (w.key.isEmpty()) return {w.newest + strict + QLatin1Char('?'), {first}};
  const QVariant key = at.value(QStringLiteral("WalkKey"));
  // The range on the time alone, which the index reads; the key decides
  // among the rows of the boundary's own time.
  return {w.newest + (newer ? QStringLiteral(" >= ? AND (") : QStringLiteral(" <= ? AND (")) + w.newest +
              (newer ? QStringLiteral(" > ? OR ") : QStringLiteral(" < ? OR ")) + w.key + strict + QStringLiteral("?)"),
          {first, first, key}};
}

}  // namespace

sql::Rows walkNewest(sql::Connection& c, const NewestWalk& w, int groups, const std::function<QString(const sql::Record&)>& groupOf) {
  const QString order = QStringLiteral(" ORDER BY ") + w.newest + QStringLiteral(" DESC") +
                        (w.key.isEmpty() ? QString() : QStringLiteral(", ") + w.key + QStringLiteral(" DESC"));
  const QString boundary = QStringLiteral("SELECT ") + w.newest + QStringLiteral(" AS WalkNewest") +
                           (w.key.isEmpty() ? QString() : QStringLiteral(", ") + w.key + QStringLiteral(" AS WalkKey")) +
                           QStringLiteral(" FROM ") + w.table;
  sql::Rows kept;
  QSet<QString> seen;
  std::optional<sql::Record> after;  // the last walked row
  QVariant tie;                      // once enough groups: the time of the last one's first row
  bool full = false;
  int walked = 0;
  int page = std::max(64, groups * w.firstPagePerGroup);
  for (;;) {
    // Where this page ends, read on the index alone.
    sql::Params p = w.rowParams;
    QString where = w.rows;
    if (after) {
      const Bound older = bound(w, *after, false);
      where += QStringLiteral(" AND ") + older.text;
      p += older.params;
    }
    // How far the page reaches changes the best plan.
    const auto end = c.first(boundary + QStringLiteral(" WHERE ") + where + order + QStringLiteral(" LIMIT 1 OFFSET ? ") +
                                 QLatin1String(sql::Connection::kPlannedForItsValues),
                             p + sql::Params{page - 1});
    // The page's rows the filter keeps.
    sql::Params hp = p;
    QString hits = where;
    if (end) {
      const Bound from = bound(w, *end, true);
      hits += QStringLiteral(" AND ") + from.text;
      hp += from.params;
    }
    hits += QStringLiteral(" AND (") + w.filter + QLatin1Char(')');
    hp += w.filterParams;
    // Read a row at a time: once the groups are found the page's other rows
    // are left unread. A row's values are only compared, so a time is
    // compared as stored, the way the statement ordered it.
    sql::Cursor rows = c.cursor(
        QStringLiteral("SELECT ") + w.columns + QStringLiteral(" FROM ") + w.table + w.joins + QStringLiteral(" WHERE ") + hits + order,
        hp);
    while (rows.next()) {
      sql::Record r(rows.names(), rows.storedValues());
      if (full && r.value(bare(w.newest)) != tie) return kept;
      const QString g = groupOf(r);
      if (seen.contains(g)) continue;
      seen.insert(g);
      kept.push_back(std::move(r));
      if (!full && int(kept.size()) == groups) {
        if (w.key.isEmpty()) return kept;
        full = true;
        tie = kept.back().value(bare(w.newest));
      }
    }
    if (!end) return kept;
    after = end;
    walked += page;
    // The next page reads about what the rest should take at the rate seen so far.
    const int found = int(kept.size());
    if (full)
      page = 64;
    else if (found == 0)
      page = std::min(page * 4, 1 << 20);
    else
      page = std::clamp(int(double(groups - found) * walked / found * 1.25) + 16, 64, std::min(page * 8, 1 << 20));
  }
}

sql::Rows walkLonger(sql::Connection& c, int wanted, const std::function<std::pair<sql::Rows, int>(qint64 walk)>& read,
                     const QString& matching, const sql::Params& matchingParams) {
  // A group is a few rows: the first walk reads about what the list takes.
  for (qint64 walk = qint64(wanted) * 4;; walk *= 4) {
    auto [rows, found] = read(walk);
    if (found >= wanted || walk >= std::numeric_limits<int>::max() / 4) return std::move(rows);
    // Fewer than wanted: either the walk read every match (the groups are
    // all there is), or it stopped short.
    if (!moreThan(c, matching, matchingParams, int(walk))) return std::move(rows);
  }
}

}  // namespace server
