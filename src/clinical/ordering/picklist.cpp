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

}  // namespace

QString buildPickLine(const QVariant& description, const QString& deptField, const QString& code) {
  QString d = description.isNull() ? QStringLiteral(" ") : description.toString();
  if (d.isEmpty()) d = QStringLiteral(" ");
  const QString text = d.left(1).toUpper() + d.mid(1, kDescriptionWidth - 1).toLower();
  return text.leftJustified(kDescriptionWidth, QLatin1Char(' '), true) + QString(5, QLatin1Char(' ')) + deptField +
         code.rightJustified(4, QLatin1Char(' '));
}

QString labDeptField(const QVariant& sectionCode) {
  return QStringLiteral("LB") + textOf(sectionCode).trimmed().leftJustified(3, QLatin1Char(' '), true);
}

QString buildOtherLine(const QVariant& itemName, const QVariant& revenueId) {
  return textOf(itemName).trimmed() + QString(30, QLatin1Char(' ')) + textOf(revenueId).trimmed();
}

PickLineParts parsePickLine(const QString& line, bool laboratory) {
  PickLineParts p;
  p.description = line.left(kDescriptionWidth);
  p.dept = line.mid(kDeptFieldAt, 2);
  if (laboratory) {
    p.section = line.mid(kDeptFieldAt + 2, 3);
    p.code = line.mid(kDeptFieldAt + 5);
  } else {
    p.code = line.mid(kDeptFieldAt + 3);
  }
  return p;
}

void ExamList::setTicked(int index, bool ticked) {
  if (index < 0 || index >= count() || m_lines[size_t(index)].ticked == ticked) return;
  m_lines[size_t(index)].ticked = ticked;
  notify(index);
}

int ExamList::indexOf(const QString& text) const {
  for (int i = 0; i < count(); ++i)
    if (m_lines[size_t(i)].text == text) return i;
  return -1;
}

bool ExamList::untick(const QString& text) {
  // A ticked line of the text first: the one a row stands for.
  for (int i = 0; i < count(); ++i)
    if (m_lines[size_t(i)].text == text && m_lines[size_t(i)].ticked) {
      setTicked(i, false);
      return true;
    }
  return indexOf(text) >= 0;
}

void ExamList::clear() {
  m_lines.clear();
  notify(-1);
}

void ExamList::add(const QString& text) {
  m_lines.push_back({text, false});
  notify(-1);
}

void ExamList::replace(const QStringList& lines) {
  m_lines.clear();
  m_lines.reserve(size_t(lines.size()));
  for (const QString& t : lines) m_lines.push_back({t, false});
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
  QStringList lines;
  lines.reserve(qsizetype(rows.size()));
  for (const sql::Record& r : rows) {
    if (name == kOthers) {
      lines << (buildOtherLine(r.value(QStringLiteral("ItemName")), r.value(QStringLiteral("RevenueId"))));
      continue;
    }
    const QString dept = name == kLaboratory ? labDeptField(r.value(QStringLiteral("sectioncode"))) : QLatin1String(source.deptField);
    lines << buildPickLine(r.value(QStringLiteral("Description")), dept, r.text(QStringLiteral("Code")).trimmed());
  }
  list.replace(lines);
}

}  // namespace ordering
