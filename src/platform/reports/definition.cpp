/*
 * Turns the text of a report file into a ReportDefinition, or stops at the first fault found.
 * parseReport hands the definition to a Parser, which walks the lines once: a [section] header
 * sets the current section and each following line goes to that section's handler, which writes
 * straight into the definition. Names are checked after the last line, so a section may refer to a
 * data set or parameter declared further down. Faults travel as a LineError with a line number,
 * and parseReport turns them into a ReportError that adds the file name.
 */
#include "platform/reports/definition.h"

#include "platform/reports/placeholder.h"
#include "platform/reports/reporterror.h"

#include <QRegularExpression>
#include <stdexcept>

namespace reports {

// Compares without regard to case, so "labs" finds "Labs". The pointer goes into the dataSets
// vector and is good until that vector grows; it is null when no name matches.
const DataSetDef* ReportDefinition::dataSet(const QString& name) const {
  for (const auto& d : dataSets)
    if (d.name.compare(name, Qt::CaseInsensitive) == 0) return &d;
  return nullptr;
}

// The position matters beyond the search: LayoutBuilder uses it to pick the entry of the report's
// own parameter list, so both lists must keep the same order. -1 means no such name.
int ReportDefinition::parameterIndex(const QString& name) const {
  for (int i = 0; i < int(parameters.size()); ++i)
    if (parameters[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

namespace {

// A fault in the file at a line: the caller adds the file's name.
struct LineError {
  // Counted from 1, as an editor shows it.
  int line;
  QString what;
};

// [[noreturn]] lets callers go on as if the condition held, and lets the switch in run() end a
// case with fail() and no break.
[[noreturn]] void fail(int line, const QString& what) { throw LineError{line, what}; }

// On false, align is left as it was. parseTextLine and parseColumn count on that when they try a
// word here first and then test it for other meanings. Case is folded here, so imageKey can pass
// its value as written.
bool alignmentOf(const QString& word, Qt::Alignment& align) {
  const QString w = word.toLower();
  if (w == QLatin1String("left"))
    align = Qt::AlignLeft;
  else if (w == QLatin1String("center") || w == QLatin1String("centre"))
    align = Qt::AlignHCenter;
  else if (w == QLatin1String("right"))
    align = Qt::AlignRight;
  else
    return false;
  return true;
}

// "center bold 14pt: text" -> style and text; a line whose prefix is not all
// style words is text as it stands ("Patient: {Name}").
TextLine parseTextLine(const QString& raw) {
  TextLine line;
  const QString trimmed = raw.trimmed();
  // run() drops blank lines before they get here, so "~" is how a text block asks for an empty
  // line.
  if (trimmed == QLatin1String("~")) {
    line.kind = TextLine::Empty;
    return line;
  }
  // Three hyphens or more make a rule; "--" stays text.
  static const QRegularExpression kRule(QStringLiteral("^-{3,}$"));
  if (kRule.match(trimmed).hasMatch()) {
    line.kind = TextLine::Rule;
    return line;
  }
  line.text = trimmed;
  const int colon = trimmed.indexOf(QLatin1Char(':'));
  // Without a colon, or with one as the first character, there is no style prefix to read.
  if (colon <= 0) return line;
  // Collected apart from line.style, so that words accepted before an unknown one leave no trace:
  // "bold note: x" stays plain text, with its "bold" still in it.
  TextStyle style;
  // One or two digits: "14pt" gives 14, while "100pt" is no style word and makes the whole line
  // plain text.
  static const QRegularExpression kSize(QStringLiteral("^(\\d{1,2})pt$"));
  const QStringList words = trimmed.left(colon).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (const QString& w : words) {
    const QString lw = w.toLower();
    if (alignmentOf(lw, style.align)) continue;
    if (lw == QLatin1String("bold"))
      style.bold = true;
    else if (lw == QLatin1String("italic"))
      style.italic = true;
    else if (lw == QLatin1String("underline"))
      style.underline = true;
    else if (const auto m = kSize.match(lw); m.hasMatch())
      style.pointSize = m.captured(1).toInt();
    else
      return line;
  }
  line.style = style;
  // The first colon ends the prefix and later ones belong to the text: "bold: Time: {Now}" gives
  // "Time: {Now}" in bold.
  line.text = trimmed.mid(colon + 1).trimmed();
  // A prefix with nothing after it, such as "bold:", takes up an empty line.
  if (line.text.isEmpty()) line.kind = TextLine::Empty;
  return line;
}

// Empty parts are kept, so each part stays at its position: "Name || 20" gives "Name", "" and
// "20", and the caller can report the missing field.
QStringList splitBars(const QString& value) {
  QStringList parts = value.split(QLatin1Char('|'));
  for (QString& p : parts) p = p.trimmed();
  return parts;
}

// Reads "caption | field | width" and then options in free order. For example, "Weight | kg | 20 |
// right | sum | ##0.0" gives width 20, right alignment, a sum and the format "##0.0".
ColumnDef parseColumn(const QString& value, int line) {
  const QStringList parts = splitBars(value);
  if (parts.size() < 3) fail(line, QStringLiteral("a column needs \"caption | field | width\""));
  ColumnDef c;
  c.caption = parts[0];
  c.field = parts[1];
  // toInt returns 0 for text that is no number, so ok tells a bad word from a number that is out
  // of range.
  bool ok = false;
  c.width = parts[2].toInt(&ok);
  if (!ok || c.width <= 0 || c.width > 100)
    fail(line, QStringLiteral("the column width \"%1\" is not a percent from 1 to 100").arg(parts[2]));
  if (c.field.isEmpty()) fail(line, QStringLiteral("the column \"%1\" names no field").arg(c.caption));
  // An option that is neither an alignment nor "sum" or "count" is taken as the format, in its
  // original case. When two options set the same thing, the later one wins.
  for (int i = 3; i < parts.size(); ++i) {
    const QString lw = parts[i].toLower();
    if (lw.isEmpty() || alignmentOf(lw, c.align)) continue;
    if (lw == QLatin1String("sum"))
      c.aggregate = Aggregate::Sum;
    else if (lw == QLatin1String("count"))
      c.aggregate = Aggregate::Count;
    else
      c.format = parts[i];
  }
  return c;
}

// Holds the state of one pass over one file. It writes into the caller's definition, which must
// outlive it, and any fault leaves that definition half filled, so the caller has to drop it on an
// exception.
class Parser {
public:
  explicit Parser(ReportDefinition& def) : m_def(def) {}

  // The order of the tests is part of the file format: comments and section headers are recognised
  // before the current section sees the line, and statement lines are taken before blank ones are
  // skipped.
  void run(const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
      QString line = lines[i];
      // The split is at "\n", so a file with Windows line ends still has "\r" on each line.
      if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
      m_line = i + 1;
      // Counts in every section, statements included, but only with "#" as the very first
      // character; an indented "#" is ordinary content.
      if (line.startsWith(QLatin1Char('#'))) continue;
      // "[" must be the first character, while blanks after "]" are allowed. This test also ends a
      // data set, so a statement cannot contain a line of this shape.
      if (line.startsWith(QLatin1Char('[')) && line.trimmed().endsWith(QLatin1Char(']'))) {
        startSection(line.trimmed().mid(1, line.trimmed().size() - 2).trimmed());
        continue;
      }
      // Statement lines keep their indentation, blank lines and line breaks. This has to come
      // before the blank-line test below, which would drop the empty ones.
      if (m_section == Data) {
        m_def.dataSets.back().statement += line + QLatin1Char('\n');
        continue;
      }
      if (line.trimmed().isEmpty()) continue;
      switch (m_section) {
        case None: fail(m_line, QStringLiteral("text before the first [section]"));
        case Report: reportKey(line); break;
        case Parameters: parameter(line); break;
        case TextBlock: m_element->lines.push_back(parseTextLine(line)); break;
        case Table: tableKey(line); break;
        case Fields: fieldLine(line); break;
        case Image: imageKey(line); break;
        case Chart: chartKey(line); break;
        case Subreport: subreportKey(line); break;
        case NewPage: fail(m_line, QStringLiteral("[new page] takes no lines"));
        case Data: break;
      }
    }
    // A statement may run over several lines, so whether it is empty is known only here. The fault
    // is reported at the section's header line.
    for (const auto& d : m_def.dataSets)
      if (d.statement.trimmed().isEmpty()) fail(d.line, QStringLiteral("the data set \"%1\" has no statement").arg(d.name));
    check();
  }

private:
  enum Section { None, Report, Parameters, Data, TextBlock, Table, Fields, Image, Subreport, NewPage, Chart };

  void startSection(QString header) {
    // "[table Sections when Joral]": the body element shows only when the
    // data set Joral has rows, so one file can hold two layouts.
    QString when;
    // The first group is greedy, so the last "when" in the header counts, and the name after it
    // must be a single word. "table Sections when Joral" splits into "table Sections" and "Joral".
    static const QRegularExpression kWhen(QStringLiteral("^(.*\\S)\\s+when\\s+(\\S+)$"), QRegularExpression::CaseInsensitiveOption);
    if (const auto m = kWhen.match(header); m.hasMatch()) {
      header = m.captured(1);
      when = m.captured(2);
    }
    // Must run before the condition is stored, because it creates the element that the condition
    // belongs to.
    startElementSection(header);
    if (when.isEmpty()) return;
    // The section just begun is a body element when it is the body's last.
    if (!m_element || m_def.body.empty() || m_element != &m_def.body.back())
      fail(m_line, QStringLiteral("only a body section can be shown \"when\" a data set has rows"));
    // Whether this data set exists is tested in checkElements, since its section may come later in
    // the file.
    m_element->when = when;
  }

  // Splits the header into a lower-case first word and an argument that keeps its case: "Table
  // Labs" gives "table" and "Labs". Section names without an argument are matched on the whole
  // header with runs of blanks reduced to one, so "Page  Header" works too.
  void startElementSection(const QString& header) {
    const int space = header.indexOf(QLatin1Char(' '));
    const QString kind = (space < 0 ? header : header.left(space)).toLower();
    const QString arg = space < 0 ? QString() : header.mid(space + 1).trimmed();
    const QString whole = header.toLower().simplified();
    // Cleared first, so that after [report], [parameters] or [data] no element is current and
    // startSection can refuse a "when" there.
    m_element = nullptr;
    if (whole == QLatin1String("report"))
      m_section = Report;
    else if (whole == QLatin1String("parameters"))
      m_section = Parameters;
    else if (whole == QLatin1String("page header"))
      addText(m_def.pageHeader);
    else if (whole == QLatin1String("page footer"))
      addText(m_def.pageFooter);
    else if (whole == QLatin1String("text"))
      addText(m_def.body);
    else if (whole == QLatin1String("new page")) {
      m_element = &addElement(ElementDef::PageBreak);
      m_section = NewPage;
    } else if (kind == QLatin1String("data")) {
      // A name cannot contain a dot, which is what lets "DataSet.Field" in an [image] header be
      // split at the first one.
      static const QRegularExpression kName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
      if (!kName.match(arg).hasMatch()) fail(m_line, QStringLiteral("a data set needs a name of letters, digits and _"));
      if (m_def.dataSet(arg)) fail(m_line, QStringLiteral("the data set \"%1\" is named twice").arg(arg));
      // The statement starts empty and run() appends to it. The line is kept for faults that show
      // only after the whole file is read.
      m_def.dataSets.push_back({arg, QString(), m_line});
      m_section = Data;
    } else if (kind == QLatin1String("table") || kind == QLatin1String("fields")) {
      if (arg.isEmpty()) fail(m_line, QStringLiteral("[%1] needs the name of its data set").arg(kind));
      m_element = &addElement(kind == QLatin1String("table") ? ElementDef::Table : ElementDef::Fields);
      m_element->dataSet = arg;
      m_section = kind == QLatin1String("table") ? Table : Fields;
    } else if (kind == QLatin1String("image")) {
      // "Staff.Photo" gives the data set "Staff" and the field "Photo". A dot in first place, or
      // none, leaves no data set name and is refused.
      const int dot = arg.indexOf(QLatin1Char('.'));
      if (dot <= 0) fail(m_line, QStringLiteral("[image] needs \"DataSet.Field\""));
      m_element = &addElement(ElementDef::Image);
      m_element->dataSet = arg.left(dot);
      m_element->imageField = arg.mid(dot + 1);
      m_section = Image;
    } else if (kind == QLatin1String("chart")) {
      if (arg.isEmpty()) fail(m_line, QStringLiteral("[chart] needs the name of its data set"));
      m_element = &addElement(ElementDef::Chart);
      m_element->dataSet = arg;
      // Replaces the default of 50 that ElementDef sets for images; a "width" line in the section
      // can still change it.
      m_element->widthPercent = 100;
      m_section = Chart;
    } else if (kind == QLatin1String("subreport")) {
      if (arg.isEmpty()) fail(m_line, QStringLiteral("[subreport] needs a name"));
      m_element = &addElement(ElementDef::Subreport);
      m_element->subreport = arg;
      m_section = Subreport;
    } else {
      fail(m_line, QStringLiteral("unknown section [%1]").arg(header));
    }
  }

  // The reference points into the body vector and is good only until the next element is added
  // there, so callers fill it or keep it in m_element for the current section.
  ElementDef& addElement(ElementDef::Kind kind) {
    m_def.body.push_back({});
    m_def.body.back().kind = kind;
    m_def.body.back().line = m_line;
    return m_def.body.back();
  }

  // Serves the page header, page footer and body alike. A repeated [page header] adds a further
  // element after the first and does not replace it.
  void addText(std::vector<ElementDef>& into) {
    into.push_back({});
    into.back().kind = ElementDef::Text;
    into.back().line = m_line;
    m_element = &into.back();
    m_section = TextBlock;
  }

  // The key is folded to lower case with single blanks, so "Font  Family" matches "font family".
  // The value keeps its case and may itself contain "=", since the first one splits the line.
  std::pair<QString, QString> keyValue(const QString& line) {
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0) fail(m_line, QStringLiteral("expected \"key = value\""));
    return {line.left(eq).simplified().toLower(), line.mid(eq + 1).trimmed()};
  }

  void reportKey(const QString& line) {
    const auto [key, value] = keyValue(line);
    PageSetup& p = m_def.page;
    // Keys that take any text leave this true; the ones that convert or compare their value set
    // it, and the test at the end reports them all in the same way.
    bool ok = true;
    if (key == QLatin1String("title"))
      m_def.title = value;
    else if (key == QLatin1String("paper"))
      p.paper = value;
    else if (key == QLatin1String("orientation")) {
      // Both words are tested here because the assignment below would read a misspelled one as
      // portrait.
      ok = value.compare(QLatin1String("portrait"), Qt::CaseInsensitive) == 0 ||
           value.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0;
      p.landscape = value.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0;
    } else if (key == QLatin1String("margins"))
      p.marginMm = value.toDouble(&ok);
    else if (key == QLatin1String("font"))
      p.fontSize = value.toInt(&ok);
    else if (key == QLatin1String("font family"))
      p.fontFamily = value;
    else
      fail(m_line, QStringLiteral("unknown key \"%1\" in [report]").arg(key));
    if (!ok) fail(m_line, QStringLiteral("\"%1\" is not a valid %2").arg(value, key));
  }

  void parameter(const QString& line) {
    const auto [key, value] = keyValue(line);
    ParameterDef p;
    // Taken from the line again because keyValue has folded the key to lower case, and the name
    // should stay as written.
    p.name = line.left(line.indexOf(QLatin1Char('='))).trimmed();
    const QString type = value.toLower();
    if (type == QLatin1String("text"))
      p.type = ParameterType::Text;
    else if (type == QLatin1String("number"))
      p.type = ParameterType::Number;
    else if (type == QLatin1String("date"))
      p.type = ParameterType::Date;
    else
      fail(m_line, QStringLiteral("the parameter type \"%1\" is not text, number or date").arg(value));
    // A leading "@" names a parameter of the report's stored statement.
    static const QRegularExpression kName(QStringLiteral("^@?[A-Za-z_][A-Za-z0-9_]*$"));
    if (!kName.match(p.name).hasMatch())
      fail(m_line, QStringLiteral("a parameter needs a name of letters, digits and _ (after an optional @)"));
    // The "@" is part of the name, so "@Id" and "Id" are two parameters, while "Id" and "ID" are
    // the same one.
    if (m_def.parameterIndex(p.name) >= 0) fail(m_line, QStringLiteral("the parameter \"%1\" is named twice").arg(p.name));
    m_def.parameters.push_back(p);
  }

  // The order of lines carries meaning: each "group" line opens a level inside the one before, and
  // a "group header" or "group footer" belongs to the latest "group" above it. Columns are laid
  // out in the order they are written.
  void tableKey(const QString& line) {
    const auto [key, value] = keyValue(line);
    if (key == QLatin1String("column"))
      m_element->columns.push_back(parseColumn(value, m_line));
    else if (key == QLatin1String("group"))
      m_element->groups.push_back({value, QString(), QString()});
    else if (key == QLatin1String("group header") || key == QLatin1String("group footer")) {
      if (m_element->groups.empty()) fail(m_line, QStringLiteral("\"%1\" before any \"group =\"").arg(key));
      (key == QLatin1String("group header") ? m_element->groups.back().header : m_element->groups.back().footer) = value;
    } else if (key == QLatin1String("total"))
      m_element->total = value;
    else if (key == QLatin1String("empty"))
      m_element->empty = value;
    else
      fail(m_line, QStringLiteral("unknown key \"%1\" in [table]").arg(key));
  }

  void fieldLine(const QString& line) {
    const QStringList parts = splitBars(line);
    if (parts.size() < 2 || parts[1].isEmpty()) fail(m_line, QStringLiteral("a field line needs \"label | field\""));
    // value(2) gives an empty string when the line has no third part, which means no format.
    m_element->fields.push_back({parts[0], parts[1], parts.value(2)});
  }

  void imageKey(const QString& line) {
    const auto [key, value] = keyValue(line);
    bool ok = true;
    if (key == QLatin1String("width")) {
      m_element->widthPercent = value.toInt(&ok);
      // Keeps the result of the conversion and adds the range, so "abc", "0" and "101" are refused
      // and "1" to "100" pass.
      ok = ok && m_element->widthPercent > 0 && m_element->widthPercent <= 100;
    } else if (key == QLatin1String("align"))
      ok = alignmentOf(value, m_element->align);
    else
      fail(m_line, QStringLiteral("unknown key \"%1\" in [image]").arg(key));
    if (!ok) fail(m_line, QStringLiteral("\"%1\" is not a valid %2").arg(value, key));
  }

  void chartKey(const QString& line) {
    const auto [key, value] = keyValue(line);
    bool ok = true;
    if (key == QLatin1String("x"))
      m_element->chartX = value;
    else if (key == QLatin1String("y"))
      m_element->chartY = value;
    else if (key == QLatin1String("title"))
      m_element->chartTitle = value;
    else if (key == QLatin1String("empty"))
      m_element->chartEmpty = value;
    else if (key == QLatin1String("width")) {
      m_element->widthPercent = value.toInt(&ok);
      ok = ok && m_element->widthPercent > 0 && m_element->widthPercent <= 100;
    } else
      fail(m_line, QStringLiteral("unknown key \"%1\" in [chart]").arg(key));
    if (!ok) fail(m_line, QStringLiteral("\"%1\" is not a valid %2").arg(value, key));
  }

  void subreportKey(const QString& line) {
    const auto [key, value] = keyValue(line);
    if (key != QLatin1String("file")) fail(m_line, QStringLiteral("unknown key \"%1\" in [subreport]").arg(key));
    m_element->file = value;
  }

  // Every name a text or statement uses must exist, so a typing error shows
  // when the file is opened, not as an empty field on paper.
  void checkTemplate(const QString& text, int line, bool rowContext, bool statement = false) {
    // What is allowed depends on the place. A parameter must exist wherever it is used; beyond
    // that a statement takes {DB} alone. With rowContext a plain name may be a column, which
    // cannot be known before the query has run, so it passes here and LayoutBuilder checks it
    // against the row.
    std::vector<TemplatePart> parts;
    try {
      parts = parseTemplate(text);
    } catch (const std::invalid_argument& e) {
      // The template parser knows nothing of lines, so its message is thrown again with the line
      // of the section.
      fail(line, QString::fromStdString(e.what()));
    }
    for (const auto& part : parts) {
      if (!part.isPlaceholder) continue;
      const Placeholder& p = part.placeholder;
      if (p.kind == Placeholder::Parameter) {
        if (m_def.parameterIndex(p.name) < 0) fail(line, QStringLiteral("{?%1} is not a parameter of this report").arg(p.name));
      } else if (statement) {
        // Compared with case, unlike the names of parameters and data sets: {db} is refused.
        if (p.kind != Placeholder::Name || p.name != QLatin1String("DB"))
          fail(line, QStringLiteral("a statement takes only {?Parameter} and {DB}, not {%1}").arg(p.name));
      } else if (p.kind == Placeholder::SetField) {
        // Only the data set can be checked now. Its columns are known once rows have been read,
        // and LayoutBuilder::column reports a missing one then.
        if (!m_def.dataSet(p.set)) fail(line, QStringLiteral("{%1.%2}: there is no data set \"%1\"").arg(p.set, p.name));
      } else if (!rowContext && !isBuiltinName(p.name)) {
        fail(line, QStringLiteral("{%1} is not a known name here (a column needs {DataSet.%1})").arg(p.name));
      }
    }
  }

  // Runs the same tests on each element whatever its kind. Faults carry the line of the section's
  // header, because the single lines inside a section do not keep their numbers.
  void checkElements(const std::vector<ElementDef>& elements) {
    for (const auto& e : elements) {
      if (!e.dataSet.isEmpty() && !m_def.dataSet(e.dataSet)) fail(e.line, QStringLiteral("there is no data set \"%1\"").arg(e.dataSet));
      if (!e.when.isEmpty() && !m_def.dataSet(e.when)) fail(e.line, QStringLiteral("there is no data set \"%1\"").arg(e.when));
      for (const auto& l : e.lines) checkTemplate(l.text, e.line, false);
      for (const auto& c : e.columns) checkTemplate(c.field, e.line, true);
      for (const auto& g : e.groups) {
        checkTemplate(g.header, e.line, true);
        checkTemplate(g.footer, e.line, true);
      }
      checkTemplate(e.total, e.line, true);
      checkTemplate(e.empty, e.line, false);
      for (const auto& f : e.fields) checkTemplate(f.label, e.line, false);
      if (e.kind == ElementDef::Table && e.columns.empty()) fail(e.line, QStringLiteral("a [table] needs at least one column"));
      if (e.kind == ElementDef::Chart && (e.chartX.isEmpty() || e.chartY.isEmpty()))
        fail(e.line, QStringLiteral("a [chart] needs \"x = ...\" and \"y = ...\""));
      checkTemplate(e.chartTitle, e.line, false);
      checkTemplate(e.chartEmpty, e.line, false);
      if (e.kind == ElementDef::Subreport && e.file.isEmpty()) fail(e.line, QStringLiteral("a [subreport] needs \"file = ...\""));
    }
  }

  // Needs the whole file, so run() calls it last. Statements come first, then the elements.
  void check() {
    for (const auto& d : m_def.dataSets) checkTemplate(d.statement, d.line, false, true);
    checkElements(m_def.pageHeader);
    checkElements(m_def.pageFooter);
    checkElements(m_def.body);
  }

  ReportDefinition& m_def;
  // Stays None until the first header, which is how run() notices text above it.
  Section m_section = None;
  // The element that the current section's lines fill, or null when the section has none. It
  // points into one of the definition's vectors, so adding to that vector can invalidate it;
  // startElementSection resets it before it adds anything.
  ElementDef* m_element = nullptr;
  // Number of the line being read, counted from 1; stored in data sets and elements for the later
  // checks.
  int m_line = 0;
};

}  // namespace

ReportDefinition parseReport(const QString& text, const QString& fileName) {
  ReportDefinition def;
  def.fileName = fileName;
  try {
    Parser(def).run(text);
  } catch (const LineError& e) {
    // The half-filled definition is lost with the exception, so a caller gets a complete report or
    // none.
    throw ReportError(QStringLiteral("The report file %1 cannot be read: line %2: %3.").arg(fileName).arg(e.line).arg(e.what));
  }
  return def;
}

}  // namespace reports
