#include "clinical/ordering/picklist.h"

#include "platform/sql/connection.h"

namespace ordering {

namespace {

const QString kLaboratory = QStringLiteral("lstListLaboratory");
const QString kOthers = QStringLiteral("lstListOthers");
// The catalogue's marks of an exam a list shows.
const QString kActive = QStringLiteral("A");
const QString kCommon = QStringLiteral("Y");

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QString shownDescription(const QVariant& description) {
  QString d = description.isNull() ? QStringLiteral(" ") : description.toString();
  if (d.isEmpty()) d = QStringLiteral(" ");
  return d.left(1).toUpper() + d.mid(1, kDescriptionWidth - 1).toLower();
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

PickLine examLine(const QVariant& description, const QString& dept, const QString& code) {
  return {PickLine::Kind::Exam, shownDescription(description), dept.trimmed(), QString(), code.trimmed()};
}

PickLine labLine(const QVariant& description, const QVariant& sectionCode, const QString& code) {
  return {PickLine::Kind::Laboratory, shownDescription(description), QStringLiteral("LB"), textOf(sectionCode).trimmed().left(3),
          code.trimmed()};
}

PickLine otherLine(const QVariant& itemName, const QVariant& revenueId) {
  return {PickLine::Kind::Other, textOf(itemName).trimmed(), textOf(revenueId).trimmed(), QString(), QString()};
}

void ExamList::setTicked(int index, bool ticked) {
  if (index < 0 || index >= count() || m_lines[size_t(index)].ticked == ticked) return;
  m_lines[size_t(index)].ticked = ticked;
  notify(index);
}

int ExamList::indexOf(const PickLine& line) const {
  for (int i = 0; i < count(); ++i)
    if (m_lines[size_t(i)].line == line) return i;
  return -1;
}

bool ExamList::untick(const PickLine& line) {
  // A ticked line of the exam first: the one a row stands for.
  for (int i = 0; i < count(); ++i)
    if (m_lines[size_t(i)].line == line && m_lines[size_t(i)].ticked) {
      setTicked(i, false);
      return true;
    }
  return indexOf(line) >= 0;
}

void ExamList::clear() {
  m_lines.clear();
  notify(-1);
}

void ExamList::add(const PickLine& line) {
  m_lines.push_back({line, false});
  notify(-1);
}

void ExamList::replace(std::vector<PickLine> lines) {
  m_lines.clear();
  m_lines.reserve(lines.size());
  for (PickLine& l : lines) m_lines.push_back({std::move(l), false});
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
  const sql::Rows rows = c.call(QLatin1String(source.catalogue), shown);
  std::vector<PickLine> lines;
  lines.reserve(rows.size());
  for (const sql::Record& r : rows) {
    if (name == kOthers) {
      lines.push_back(otherLine(r.value(QStringLiteral("ItemName")), r.value(QStringLiteral("RevenueId"))));
      continue;
    }
    const QVariant description = r.value(QStringLiteral("Description"));
    const QString code = r.text(QStringLiteral("Code")).trimmed();
    lines.push_back(name == kLaboratory ? labLine(description, r.value(QStringLiteral("sectioncode")), code)
                                        : examLine(description, QLatin1String(source.deptField), code));
  }
  list.replace(std::move(lines));
}

}  // namespace ordering
