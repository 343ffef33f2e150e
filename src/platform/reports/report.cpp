/*
 * Loads a report with its subreports, takes its parameter values, databases and connections, and
 * turns them into rows and then a document when one is first asked for. document() runs the
 * report's own data sets, then those of the subreports, and only then builds the lines. The
 * results are kept, so a setter that changes an input calls invalidate() to have the next request
 * start afresh.
 */
#include "platform/reports/report.h"

#include "platform/reports/layoutbuilder.h"
#include "platform/reports/placeholder.h"
#include "platform/reports/reporterror.h"
#include "platform/sql/connection.h"
#include "platform/vb/runtime.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace reports {

namespace {

QString readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw ReportError(QStringLiteral("The report file %1 cannot be read: %2.").arg(path, f.errorString()));
  return QString::fromUtf8(f.readAll());
}

// Splits "a, 'b,c', ?" at the commas outside quotes.
QStringList splitArguments(const QString& text) {
  // The quotes stay on the pieces, so the caller can still tell 'NULL' the text from NULL the
  // keyword.
  QStringList out;
  QString current;
  bool quoted = false;
  for (const QChar c : text) {
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (c == QLatin1Char(',') && !quoted) {
      out << current.trimmed();
      current.clear();
    } else {
      current += c;
    }
  }
  // Blank text gives no arguments at all, but once a comma was seen the last piece counts even
  // when empty: "a," gives two.
  if (!current.trimmed().isEmpty() || !out.isEmpty()) out << current.trimmed();
  return out;
}

}  // namespace

// Parameter fields keep the definition's order, because run() uses an index into the definition's
// parameters to pick the value here.
Report::Report(QString path, ReportDefinition def) : m_path(std::move(path)), m_def(std::move(def)) {
  for (const auto& p : m_def.parameters) m_parameters.push_back({p.name, p.type, QVariant(), false});
  for (const auto& d : m_def.dataSets) m_tables.push_back({d.name, sql::Dialect::defaultDatabase()});
}

Report::~Report() = default;

std::unique_ptr<Report> Report::open(const QString& path) { return open(path, false); }

std::unique_ptr<Report> Report::open(const QString& path, bool isSubreport) {
  std::unique_ptr<Report> report(new Report(path, parseReport(readFile(path), path)));
  const QString folder = QFileInfo(path).absolutePath();
  for (const auto& e : report->m_def.body) {
    if (e.kind != ElementDef::Subreport) continue;
    // As in the report designers we replace, a subreport holds no subreports
    // (which also stops a file from including itself).
    if (isSubreport)
      throw ReportError(
          QStringLiteral("The report file %1 cannot be read: line %2: a subreport cannot hold subreports.").arg(path).arg(e.line));
    // Keys are upper case so that subreport() finds a name in any case; two names differing only
    // in case therefore clash.
    const QString key = e.subreport.toUpper();
    if (report->m_subreports.count(key))
      throw ReportError(QStringLiteral("The report file %1 cannot be read: line %2: the subreport \"%3\" is named twice.")
                            .arg(path)
                            .arg(e.line)
                            .arg(e.subreport));
    report->m_subreports[key] = open(folder + QLatin1Char('/') + e.file, true);
  }
  return report;
}

void Report::setParameterValues(const QVariantList& values) {
  for (int i = 0; i < int(m_parameters.size()) && i < values.size(); ++i) {
    m_parameters[i].value = values[i];
    m_parameters[i].hasValue = true;
  }
  invalidate();
}

bool Report::setParameterValue(const QString& name, const QVariant& value) {
  for (ParameterField& p : m_parameters) {
    if (p.name.compare(name, Qt::CaseInsensitive) != 0) continue;
    p.value = value;
    p.hasValue = true;
    invalidate();
    return true;
  }
  return false;
}

// Rebinds this report's own tables; subreports keep theirs. The name is not checked here but in
// databaseOf(), when a statement asks for it.
void Report::setDatabase(const QString& database) {
  for (auto& t : m_tables) t.database = database;
  invalidate();
}

Report& Report::subreport(const QString& name) {
  const auto it = m_subreports.find(name.toUpper());
  if (it == m_subreports.end()) throw ReportError(QStringLiteral("The report file %1 has no subreport \"%2\".").arg(m_path, name));
  return *it->second;
}

QStringList Report::subreportNames() const {
  QStringList names;
  for (const auto& e : m_def.body)
    if (e.kind == ElementDef::Subreport) names << e.subreport;
  return names;
}

void Report::setConnection(sql::Connection* connection) {
  m_connection = connection;
  for (auto& [name, sub] : m_subreports) sub->setConnection(connection);
  invalidate();
}

// The pages hold a reference to the document, so they are dropped before it. References handed out
// earlier by pages() or document() no longer hold after this call.
void Report::invalidate() {
  m_pages.reset();
  m_ran = false;
  m_rows.clear();
  m_document.reset();
}

// Converts a value to its field's declared type before it is bound; an unset or null one is bound
// as null. The day offset moves dates only: {?To+1} with 31 March binds 1 April at the same time
// of day.
QVariant Report::boundValue(int index, int dayOffset) const {
  const ParameterField& p = m_parameters[index];
  if (!p.hasValue || p.value.isNull()) return QVariant();
  switch (p.type) {
    case ParameterType::Text: return vb::CStr(p.value);
    case ParameterType::Number:
      if (p.value.typeId() == QMetaType::QString) return vb::Val(p.value.toString());
      return p.value.toDouble();
    case ParameterType::Date: {
      const QDateTime d = parameterDate(index);
      return d.addDays(dayOffset);
    }
  }
  return QVariant();
}

// A plain date becomes the start of that day, and anything that is neither a date nor a date-time
// is read from its text. What cannot be read throws here, before the statement is run.
QDateTime Report::parameterDate(int index) const {
  const ParameterField& p = m_parameters[index];
  QDateTime d;
  if (p.value.typeId() == QMetaType::QDateTime)
    d = p.value.toDateTime();
  else if (p.value.typeId() == QMetaType::QDate)
    d = p.value.toDate().startOfDay();
  else
    d = vb::CDate(p.value.toString());
  if (!d.isValid())
    throw ReportError(QStringLiteral("The report %1 cannot run: its parameter %2 holds \"%3\", which is not a date.")
                          .arg(m_path, p.name, p.value.toString()));
  return d;
}

// Returns the name as the known list spells it, not as the caller gave it. A data set without a
// table entry gets the default database.
QString Report::databaseOf(const QString& dataSet) const {
  for (const auto& t : m_tables) {
    if (t.name.compare(dataSet, Qt::CaseInsensitive) != 0) continue;
    // The database name is written into the statement: only the hospital's
    // own databases may stand there.
    for (const QString& known : sql::Dialect::databases())
      if (known.compare(t.database, Qt::CaseInsensitive) == 0) return known;
    throw ReportError(QStringLiteral("The report %1 cannot run: \"%2\" is not one of the hospital's databases.").arg(m_path, t.database));
  }
  return sql::Dialect::defaultDatabase();
}

// The report's own connection comes first, then that of the first table that has one. Null is a
// valid answer: run() throws only if a data set then finds no other connection.
sql::Connection* Report::anyConnection() const {
  if (m_connection) return m_connection;
  for (const auto& t : m_tables)
    if (t.connection) return t.connection;
  return nullptr;
}

// m_ran is set only after the last data set, so when one fails the next call runs them all again.
void Report::run(sql::Connection* fallback) {
  if (m_ran) return;
  for (const auto& d : m_def.dataSets) {
    // A table's own connection wins over the report's, and the report's over the fallback.
    sql::Connection* connection = m_connection ? m_connection : fallback;
    for (const auto& t : m_tables)
      if (t.name.compare(d.name, Qt::CaseInsensitive) == 0 && t.connection) connection = t.connection;
    if (!connection) throw ReportError(QStringLiteral("The report %1 has no database connection.").arg(m_path));
    QString statement;
    sql::Params params;
    // Values never enter the statement's text: each parameter leaves a "?" and adds its value to
    // params in the same order. "D >= {?From} AND D < {?To+1}" becomes "D >= ? AND D < ?" with two
    // values. A token of another kind is replaced by the database name.
    for (const auto& part : parseTemplate(d.statement)) {
      if (!part.isPlaceholder)
        statement += part.literal;
      else if (part.placeholder.kind == Placeholder::Parameter) {
        statement += QLatin1Char('?');
        params << boundValue(m_def.parameterIndex(part.placeholder.name), part.placeholder.dayOffset);
      } else {
        statement += databaseOf(d.name);
      }
    }
    // A procedure call is taken apart into its name and argument text, because it goes through
    // call() instead of query(). The brackets may be left out.
    static const QRegularExpression kCall(QStringLiteral(R"(^\s*CALL\s+([A-Za-z0-9_.]+)\s*(?:\((.*)\))?\s*;?\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (const auto m = kCall.match(statement); m.hasMatch()) {
      sql::Params args;
      // Counts the "?" met so far, to pair each with its value. CALL P({?A}, 'x,y', NULL, 5)
      // passes the value of A, the text x,y, a null and the text 5.
      int next = 0;
      for (const QString& a : splitArguments(m.captured(2))) {
        if (a == QLatin1String("?"))
          args << params.value(next++);
        else if (a.startsWith(QLatin1Char('\'')) && a.endsWith(QLatin1Char('\'')) && a.size() >= 2)
          args << a.mid(1, a.size() - 2);
        else if (a.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
          args << QVariant();
        else
          args << a;
      }
      m_rows[d.name.toUpper()] = connection->call(m.captured(1), args);
    } else {
      m_rows[d.name.toUpper()] = connection->query(statement, params);
    }
  }
  m_ran = true;
}

const Document& Report::document() {
  if (!m_document) {
    // A subreport not logged on by itself reads through its report's connection.
    run(nullptr);
    // The rows of the subreports must be there before the builder starts. A subreport's own
    // connections still win over the one passed here.
    for (auto& [name, sub] : m_subreports) sub->run(anyConnection());
    // If the build throws, m_document stays empty and the next call builds again, from the rows
    // already read.
    m_document = std::make_unique<Document>(LayoutBuilder(*this).build());
  }
  return *m_document;
}

QString Report::toPlainText() {
  PageLayout& layout = pages();
  layout.layoutAll();
  // pages() has filled m_document by now. The namespace is spelled out because this method's name
  // hides the free function.
  return reports::toPlainText(*m_document, layout);
}

}  // namespace reports
