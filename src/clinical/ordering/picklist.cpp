#include "clinical/ordering/picklist.h"

#include "platform/sql/connection.h"

#include <algorithm>
#include <utility>

namespace ordering {

namespace {

const QString kLaboratory = QStringLiteral("lstListLaboratory");
const QString kOthers = QStringLiteral("lstListOthers");
// The catalogue's marks of an exam a list shows.
const QString kActive = QStringLiteral("A");
const QString kCommon = QStringLiteral("Y");

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Writes the name as a line shows it over `shown`, in its own storage when
// it holds nothing shared and is long enough: a list read again after a save
// then makes no new text for its names.
void writeShownDescription(QString& shown, const QVariant& description) {
  const QString given = textOf(description);
  const QString d = given.isEmpty() ? QStringLiteral(" ") : given;
  // A catalogue's names are nearly all ASCII, cased here in one pass (the
  // lists show thousands of them); any other letter is cased as Unicode has
  // it, which may change a text's length. Read without writing: the name
  // is shared with the row it came from.
  const qsizetype n = std::min<qsizetype>(d.size(), kDescriptionWidth);
  const char16_t* in = reinterpret_cast<const char16_t*>(d.constData());
  for (qsizetype i = 0; i < n; ++i)
    if (in[i] >= 0x80) {
      shown = d.left(1).toUpper() + d.mid(1, kDescriptionWidth - 1).toLower();
      return;
    }
  shown.resize(n);
  char16_t* out = reinterpret_cast<char16_t*>(shown.data());
  for (qsizetype i = 0; i < n; ++i) {
    char16_t c = in[i];
    if (i == 0 && c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
    if (i > 0 && c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    out[i] = c;
  }
}

QString shownDescription(const QVariant& description) {
  QString shown;
  writeShownDescription(shown, description);
  return shown;
}

}  // namespace

QString buildPickLine(const QVariant& description, const QString& deptField, const QString& code) {
  return shownDescription(description).leftJustified(kDescriptionWidth, QLatin1Char(' '), true) + QString(5, QLatin1Char(' ')) +
         deptField + code.rightJustified(4, QLatin1Char(' '));
}

QString labDeptField(const QVariant& sectionCode) {
  return QStringLiteral("LB") + textOf(sectionCode).trimmed().leftJustified(3, QLatin1Char(' '), true);
}

QString buildOtherLine(const QVariant& itemName, const QVariant& revenueId) {
  return textOf(itemName).trimmed() + QString(30, QLatin1Char(' ')) + textOf(revenueId).trimmed();
}

QString PickLine::descriptionField() const { return description.leftJustified(kDescriptionWidth, QLatin1Char(' '), true); }
QString PickLine::sectionField() const { return kind == Kind::Laboratory ? section.leftJustified(3, QLatin1Char(' '), true) : QString(); }
QString PickLine::codeField() const { return code.rightJustified(4, QLatin1Char(' ')); }

QString PickLine::text() const {
  switch (kind) {
    case Kind::Other: return buildOtherLine(description, dept);
    case Kind::Laboratory: return buildPickLine(description, dept + sectionField(), code);
    case Kind::Exam: break;
  }
  return buildPickLine(description, dept.leftJustified(3, QLatin1Char(' ')), code);
}

void setExamLine(PickLine& line, const QVariant& description, const QString& dept, const QString& code) {
  line.kind = PickLine::Kind::Exam;
  writeShownDescription(line.description, description);
  line.dept = dept.trimmed();
  line.section.clear();
  line.code = code.trimmed();
}

void setLabLine(PickLine& line, const QVariant& description, const QVariant& sectionCode, const QString& code) {
  line.kind = PickLine::Kind::Laboratory;
  writeShownDescription(line.description, description);
  line.dept = QStringLiteral("LB");
  line.section = textOf(sectionCode).trimmed().left(3);
  line.code = code.trimmed();
}

void setOtherLine(PickLine& line, const QVariant& itemName, const QVariant& revenueId) {
  line.kind = PickLine::Kind::Other;
  line.description = textOf(itemName).trimmed();
  line.dept = textOf(revenueId).trimmed();
  line.section.clear();
  line.code.clear();
}

PickLine examLine(const QVariant& description, const QString& dept, const QString& code) {
  PickLine line;
  setExamLine(line, description, dept, code);
  return line;
}

PickLine labLine(const QVariant& description, const QVariant& sectionCode, const QString& code) {
  PickLine line;
  setLabLine(line, description, sectionCode, code);
  return line;
}

PickLine otherLine(const QVariant& itemName, const QVariant& revenueId) {
  PickLine line;
  setOtherLine(line, itemName, revenueId);
  return line;
}

void ExamList::setTicked(int index, bool ticked) {
  if (index < 0 || index >= count() || m_ticked[size_t(index)] == ticked) return;
  m_ticked[size_t(index)] = ticked;
  notify(index);
}

int ExamList::indexOf(const PickLine& line) const {
  for (int i = 0; i < count(); ++i)
    if (m_lines[size_t(i)] == line) return i;
  return -1;
}

bool ExamList::untick(const PickLine& line) {
  // A ticked line of the exam first: the one a row stands for.
  for (int i = 0; i < count(); ++i)
    if (m_lines[size_t(i)] == line && m_ticked[size_t(i)]) {
      setTicked(i, false);
      return true;
    }
  return indexOf(line) >= 0;
}

void ExamList::clear() {
  m_lines.clear();
  m_ticked.clear();
  notify(-1);
}

void ExamList::add(const PickLine& line) {
  m_lines.push_back(line);
  m_ticked.push_back(false);
  notify(-1);
}

void ExamList::replace(std::vector<PickLine> lines) {
  m_spare = std::exchange(m_lines, std::move(lines));
  m_ticked.assign(m_lines.size(), false);
  notify(-1);
}

const std::vector<ListSource>& listSources() {
  static const std::vector<ListSource> sources{
      {"lstListLaboratory", "STATION..LaboratoryExams", "", true},
      {"lstListXray", "STATION..XrayExams", "XR ", true},
      {"lstListUltra", "STATION..UltraExams", "US ", true},
      {"lstListOthers", "STATION..OtherExams", "", false},
      {"lstListPT", "STATION..PTExams", "PT ", false},
      {"lstListCT", "STATION..CTExams", "CT ", false},
      {"lstListRTS", "STATION..RTSExams", "PA ", false},
      {"lstListAudio", "STATION..AudioExams", "AU ", false},
      {"lstListHS", "STATION..HSExams", "HS ", false},
      {"lstListNuclear", "STATION..NuclearExams", "NU ", false},
  };
  return sources;
}

const ListSource* listSource(const QString& listName) {
  for (const ListSource& s : listSources())
    if (listName == QLatin1String(s.listName)) return &s;
  return nullptr;
}

void fillList(sql::Connection& c, const ListSource& source, ExamList& list) {
  const QString name = QLatin1String(source.listName);
  // The catalogue answers only the exams the list shows: the active ones,
  // and of the screen's own lists the common ones; the others list every row.
  sql::Params shown;
  if (name != kOthers) {
    shown << kActive;
    if (source.commonOnly) shown << kCommon;
  }
  // Read a row at a time into the lines, each value by its column's
  // position, written over the lines the list let go last time: their
  // texts' storage serves again instead of being freed and made anew.
  sql::Cursor rows = c.callCursor(QLatin1String(source.catalogue), shown);
  std::vector<PickLine> lines = list.takeSpareLines();
  lines.reserve(size_t(list.count()));  // a list read again is about as long
  size_t n = 0;
  const auto nextLine = [&]() -> PickLine& {
    if (n == lines.size()) lines.emplace_back();
    return lines[n++];
  };
  if (name == kOthers) {
    const int item = rows.column(QStringLiteral("ItemName")), revenue = rows.column(QStringLiteral("RevenueId"));
    while (rows.next()) setOtherLine(nextLine(), rows.value(item), rows.value(revenue));
  } else {
    const int description = rows.column(QStringLiteral("Description")), code = rows.column(QStringLiteral("Code"));
    const int section = name == kLaboratory ? rows.column(QStringLiteral("sectioncode")) : -1;
    // Trimmed once: a line then shares it instead of trimming its own.
    const QString dept = QString(QLatin1String(source.deptField)).trimmed();
    while (rows.next()) {
      PickLine& line = nextLine();
      if (section >= 0)
        setLabLine(line, rows.value(description), rows.value(section), rows.text(code));
      else
        setExamLine(line, rows.value(description), dept, rows.text(code));
    }
  }
  lines.resize(n);
  list.replace(std::move(lines));
}

}  // namespace ordering
