#include "platform/sql/columnlimits.h"

#include <QRegularExpression>

namespace sql {

const QHash<QString, int>& Connection::columnLengths(const QString& table) {
  const auto known = m_columnLengths.constFind(table);
  if (known != m_columnLengths.constEnd()) return known.value();
  const qsizetype dots = table.indexOf(QLatin1String(".."));
  const QString schema = m_dialect.schemaOf(dots < 0 ? Dialect::defaultDatabase() : table.left(dots));
  const QString name = dots < 0 ? table : table.mid(dots + 2);
  QHash<QString, int> lengths;
  if (backend() == Backend::SQLite) {
    static const QRegularExpression declared(QStringLiteral("CHAR\\s*\\(\\s*(\\d+)\\s*\\)"), QRegularExpression::CaseInsensitiveOption);
    for (const Record& r : query(QStringLiteral("SELECT name, type FROM pragma_table_info(?, ?)"), {name, schema})) {
      const auto m = declared.match(r.text(QStringLiteral("type")));
      if (m.hasMatch()) lengths.insert(r.text(QStringLiteral("name")).toLower(), m.captured(1).toInt());
    }
  } else {
    for (const Record& r : query(QStringLiteral("SELECT column_name AS name, character_maximum_length AS length FROM information_schema.columns"
                                                " WHERE table_schema = ? AND table_name = lower(?) AND character_maximum_length IS NOT NULL"),
                                 {schema, name}))
      lengths.insert(r.text(QStringLiteral("name")).toLower(), int(r.integer(QStringLiteral("length"))));
  }
  return m_columnLengths.insert(table, lengths).value();
}

int columnLength(Connection& c, const QString& table, const QString& column) {
  return c.columnLengths(table).value(column.toLower(), 0);
}

QString tooLongMessage(const QString& column, int length) {
  return QStringLiteral("%1 is too long: it holds at most %2 characters.").arg(column).arg(length);
}

void refuseTooLong(Connection& c, const QString& table, const std::vector<CaptionedValue>& values) {
  for (const CaptionedValue& v : values) {
    if (v.value.isNull()) continue;
    const int length = columnLength(c, table, v.column);
    if (length > 0 && v.value.toString().size() > length)
      throw SqlError(tooLongMessage(v.caption.isEmpty() ? v.column : v.caption, length));
  }
}

void refuseTooLong(Connection& c, const QString& table, const std::initializer_list<std::pair<const char*, QVariant>>& values) {
  std::vector<CaptionedValue> named;
  for (const auto& [column, value] : values) named.push_back({QString::fromLatin1(column), value, QString()});
  refuseTooLong(c, table, named);
}

}  // namespace sql
