/*
 * Stops a text that is too long for its column before it reaches the database. One way in reads
 * the SQL statement itself to learn which bound value goes to which column; the other takes a
 * table and named values from the caller. Both get their lengths through columnLength from
 * columnLengths, which asks the catalogue once per table and remembers the answer. The statement
 * reader is a scanner, not a full SQL parser: it blanks the literals, then splits on keywords,
 * commas and parentheses.
 */
#include "platform/sql/columnlimits.h"

#include <QRegularExpression>
#include <algorithm>

namespace sql {

// The answer is remembered under the table's name as spelled, even when it is empty, so a table
// without bounded columns is not asked about again. The reference points into m_columnLengths and
// may not survive the look-up of another table, which can insert there.
const QHash<QString, int>& Connection::columnLengths(const QString& table) {
  const auto known = m_columnLengths.constFind(table);
  if (known != m_columnLengths.constEnd()) return known.value();
  // "DB..table" splits into "DB" and "table"; a name without the two dots belongs to the default
  // database.
  const qsizetype dots = table.indexOf(QLatin1String(".."));
  const QString schema = m_dialect.schemaOf(dots < 0 ? Dialect::defaultDatabase() : table.left(dots));
  const QString name = dots < 0 ? table : table.mid(dots + 2);
  QHash<QString, int> lengths;
  // Both branches key the lengths by lower-case column name, and leave out columns without a
  // length. SQLite offers only the declared type as text, so "VARCHAR(40)" is matched for its 40.
  // PostgreSQL keeps the length plus 4 in atttypmod, 44 for the same column, and -1 when none was
  // declared, which the query's last condition drops.
  if (backend() == Backend::SQLite) {
    static const QRegularExpression declared(QStringLiteral("CHAR\\s*\\(\\s*(\\d+)\\s*\\)"), QRegularExpression::CaseInsensitiveOption);
    for (const Record& r : query(QStringLiteral("SELECT name, type FROM pragma_table_info(?, ?)"), {name, schema})) {
      const auto m = declared.match(r.text(QStringLiteral("type")));
      if (m.hasMatch()) lengths.insert(r.text(QStringLiteral("name")).toLower(), m.captured(1).toInt());
    }
  } else {
    // The catalogue itself: information_schema's view of it costs a few
    // milliseconds a table, paid on every new connection.
    for (const Record& r : query(QStringLiteral("SELECT a.attname AS name, a.atttypmod - 4 AS length FROM pg_catalog.pg_attribute a"
                                                " JOIN pg_catalog.pg_class c ON c.oid = a.attrelid"
                                                " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
                                                " WHERE n.nspname = ? AND c.relname = lower(?) AND a.attnum > 0 AND NOT a.attisdropped"
                                                " AND a.atttypid IN ('pg_catalog.varchar'::regtype, 'pg_catalog.bpchar'::regtype)"
                                                " AND a.atttypmod > 4"),
                                 {schema, name}))
      lengths.insert(r.text(QStringLiteral("name")).toLower(), int(r.integer(QStringLiteral("length"))));
  }
  return m_columnLengths.insert(table, lengths).value();
}

namespace {

// Characters as a column counts them: a letter outside the basic plane is
// one, not the two halves a QString holds it in.
bool longerThan(const QString& text, int length) {
  // A QString never has fewer units than characters, so one that fits by size needs no counting.
  // Ten emoji have size 20; against a limit of 10 they are counted, come to 10, and fit.
  if (text.size() <= length) return false;
  qsizetype n = 0;
  for (const QChar c : text)
    if (!c.isLowSurrogate()) ++n;
  return n > length;
}

// ---- Reading a saving statement ---------------------------------------------

// The statement with its quoted literals blanked, so their commas,
// parentheses, question marks and words count for nothing.
QString withoutLiterals(const QString& statement) {
  // Characters are overwritten, never removed, so the copy keeps the statement's length. A doubled
  // quote inside a literal switches quoted off and on again, so in 'it''s' both parts are blanked.
  QString t = statement;
  bool quoted = false;
  for (QChar& c : t) {
    if (c == u'\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted) c = u' ';
  }
  return t;
}

// The position of the parenthesis that closes the one at `open`; -1 if none.
qsizetype closing(const QString& t, qsizetype open) {
  // t[open] must be the opening parenthesis itself: it raises the depth to 1, and the match is
  // where the depth falls back to 0.
  int depth = 0;
  for (qsizetype i = open; i < t.size(); ++i) {
    if (t[i] == u'(')
      ++depth;
    else if (t[i] == u')' && --depth == 0)
      return i;
  }
  return -1;
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Where the first of the words stands in t[from, to) outside parentheses; to
// when none does.
qsizetype keywordAt(const QString& t, qsizetype from, qsizetype to, std::initializer_list<const char*> words) {
  // Callers may pass an end beyond the text, such as from + 6 near its end.
  to = std::min(to, t.size());
  int depth = 0;
  for (qsizetype i = from; i < to; ++i) {
    if (t[i] == u'(')
      ++depth;
    else if (t[i] == u')')
      --depth;
    // A word must start and end at a word boundary: ON is found neither in REGION nor in ONLY. The
    // test after the word looks at t[end] even when that lies outside the range, so a longer word
    // is not taken for a match.
    if (depth != 0 || (i > 0 && isWordChar(t[i - 1]))) continue;
    for (const char* w : words) {
      const QLatin1String word(w);
      const qsizetype end = i + word.size();
      if (end <= to && QStringView(t).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
          (end == t.size() || !isWordChar(t[end])))
        return i;
    }
  }
  return to;
}

// The items of t[from, to) between its commas outside parentheses.
std::vector<std::pair<qsizetype, qsizetype>> items(const QString& t, qsizetype from, qsizetype to) {
  // "a, f(b, c), d" gives three items, since the inner comma stands at depth 1. An empty range
  // gives one empty item, not none.
  std::vector<std::pair<qsizetype, qsizetype>> out;
  int depth = 0;
  qsizetype start = from;
  for (qsizetype i = from; i < to; ++i) {
    if (t[i] == u'(')
      ++depth;
    else if (t[i] == u')')
      --depth;
    else if (t[i] == u',' && depth == 0) {
      out.emplace_back(start, i);
      start = i + 1;
    }
  }
  out.emplace_back(start, to);
  return out;
}

QString itemText(const QString& t, std::pair<qsizetype, qsizetype> item) { return t.mid(item.first, item.second - item.first).trimmed(); }

// The position among the bound values of the one whose mark stands in item.
int markNumber(const QString& t, std::pair<qsizetype, qsizetype> item) { return int(QStringView(t).left(item.first).count(u'?')); }

}  // namespace

// Recognises an INSERT that lists its columns and an UPDATE with SET; anything else, or an INSERT
// with unbalanced parentheses, gives nullopt. A recognised statement that has no plain "?" gives
// its table with an empty list.
std::optional<WrittenColumns> writtenColumns(const QString& statement) {
  static const QRegularExpression insert(QStringLiteral("^\\s*INSERT\\s+INTO\\s+([\\w.]+)\\s*\\("),
                                         QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression update(QStringLiteral("^\\s*UPDATE\\s+([\\w.]+)\\s+SET\\s"), QRegularExpression::CaseInsensitiveOption);
  const QString t = withoutLiterals(statement);
  WrittenColumns out;
  if (const auto m = insert.match(t); m.hasMatch()) {
    out.table = m.captured(1);
    // The pattern ends with the parenthesis that opens the column list, so the match's last
    // character is that parenthesis.
    const qsizetype open = m.capturedEnd(0) - 1, close = closing(t, open);
    if (close < 0) return std::nullopt;
    QStringList columns;
    for (const auto& item : items(t, open + 1, close)) columns << itemText(t, item);
    qsizetype from = close + 1;
    while (from < t.size() && t[from].isSpace()) ++from;
    qsizetype to = from;
    // VALUES and SELECT both have six letters, so a range of six asks whether the word stands
    // exactly here, not somewhere later.
    if (keywordAt(t, from, from + 6, {"VALUES"}) == from) {
      from = t.indexOf(u'(', from);
      to = from < 0 ? -1 : closing(t, from);
      if (to < 0) return std::nullopt;
      ++from;
    } else if (keywordAt(t, from, from + 6, {"SELECT"}) == from) {
      from += 6;
      // The selected values end at the first of these words outside parentheses; ON is there for
      // an ON CONFLICT clause.
      to = keywordAt(t, from, t.size(), {"FROM", "WHERE", "ON", "RETURNING"});
    }
    const auto values = items(t, from, to);
    // Columns and values pair up by place, while a parameter's number is the count of marks before
    // it. "(a, b, c) VALUES (?, 0, ?)" gives 0 for a and 1 for c.
    for (size_t i = 0; i < values.size() && i < size_t(columns.size()); ++i)
      if (itemText(t, values[i]) == u'?') out.columns.emplace_back(markNumber(t, values[i]), columns.at(qsizetype(i)));
    return out;
  }
  if (const auto m = update.match(t); m.hasMatch()) {
    out.table = m.captured(1);
    const qsizetype from = m.capturedEnd(0);
    // A WHERE inside a parenthesised subquery does not end the SET list, because keywordAt skips
    // what is nested.
    const qsizetype to = keywordAt(t, from, t.size(), {"WHERE", "FROM", "RETURNING"});
    // "SET a = ?, b = b + ?, c = ?" gives 0 for a and 2 for c: the expression for b is not listed,
    // yet its mark still counts.
    for (const auto& item : items(t, from, to)) {
      const qsizetype equals = t.indexOf(u'=', item.first);
      if (equals < 0 || equals >= item.second) continue;
      const std::pair<qsizetype, qsizetype> value{equals + 1, item.second};
      if (itemText(t, value) == u'?') out.columns.emplace_back(markNumber(t, value), itemText(t, {item.first, equals}));
    }
    return out;
  }
  return std::nullopt;
}

// A statement's bounded text columns, with their lengths on this connection:
// found once, so a save pays a look-up per statement, not per value.
struct BoundedWrites {
  struct Column {
    // Index into the bound values, from 0.
    int param;
    QString name;
    int length;
  };
  std::vector<Column> columns;
};

void Connection::refuseTooLongWrites(const QString& statement, const Params& params) {
  // Reads need no look: the first letter tells a statement that may write.
  const qsizetype first = [&] {
    qsizetype i = 0;
    while (i < statement.size() && statement[i].isSpace()) ++i;
    return i;
  }();
  // An empty or blank statement also ends here, before its first letter would be read.
  if (first >= statement.size() || (statement[first].toUpper() != u'I' && statement[first].toUpper() != u'U')) return;
  auto known = m_boundedWrites.constFind(statement);
  if (known == m_boundedWrites.constEnd()) {
    // The result is stored under the full statement text even when no column is bounded, so each
    // text is parsed once and later runs go straight to the loop below.
    auto bounded = std::make_shared<BoundedWrites>();
    if (const auto written = writtenColumns(statement))
      for (const auto& [param, column] : written->columns)
        if (const int length = columnLength(*this, written->table, column); length > 0) bounded->columns.push_back({param, column, length});
    // Taken from the insert, because the iterator from the failed look-up points at no entry.
    known = m_boundedWrites.insert(statement, bounded);
  }
  for (const BoundedWrites::Column& c : known.value()->columns) {
    // A mark without a value is passed over; there is nothing to measure.
    if (c.param >= params.size()) continue;
    const QVariant& v = params.at(c.param);
    // Only values bound as QString are measured here; numbers, dates and bytes pass.
    if (v.typeId() == QMetaType::QString && longerThan(v.toString(), c.length)) throw SqlError(tooLongMessage(c.name, c.length), statement);
  }
}

// Lower-cased to match the keys of columnLengths; a column missing there answers 0, which callers
// take as no limit.
int columnLength(Connection& c, const QString& table, const QString& column) { return c.columnLengths(table).value(column.toLower(), 0); }

QString tooLongMessage(const QString& column, int length) {
  return QStringLiteral("%1 is too long: it holds at most %2 characters.").arg(column).arg(length);
}

// Unlike the check on statements, this measures any non-null value by its text, so the number
// 12345 is refused for a column of 4. It stops at the first value that does not fit, so the order
// of values decides which one is named.
void refuseTooLong(Connection& c, const QString& table, const std::vector<CaptionedValue>& values) {
  for (const CaptionedValue& v : values) {
    if (v.value.isNull()) continue;
    const int length = columnLength(c, table, v.column);
    if (length > 0 && longerThan(v.value.toString(), length))
      throw SqlError(tooLongMessage(v.caption.isEmpty() ? v.column : v.caption, length));
  }
}

void refuseTooLong(Connection& c, const QString& table, const std::initializer_list<std::pair<const char*, QVariant>>& values) {
  std::vector<CaptionedValue> named;
  // The empty caption makes the message name the column.
  for (const auto& [column, value] : values) named.push_back({QString::fromLatin1(column), value, QString()});
  refuseTooLong(c, table, named);
}

}  // namespace sql
