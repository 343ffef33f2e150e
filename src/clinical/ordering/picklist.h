#pragma once
// The exam pick lists of the clinical screen: one line per exam (its
// description, department, section and code, shown as a fixed-width text),
// and the tick of each line. A ticked line stands for an exam waiting on the
// orders grid; a line is found by its exam, never by a position kept from
// earlier, so a line put back is the line that was picked.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace sql {
class Connection;
}

namespace ordering {

// How a line shows its exam (positions counted from 0): the description in
// 0-44, five blanks, the department field from 50, the code right-aligned in
// four characters at the end (written in full when longer).
inline constexpr int kDescriptionWidth = 45;
inline constexpr int kDeptFieldAt = 50;

// A catalogue row's line. description: the catalogue's (NULL a blank), its
// first letter upper case, the next 44 lower case; deptField: "LB" and the
// section for the laboratory, "XR " and the like for the others.
QString buildPickLine(const QVariant& description, const QString& deptField, const QString& code);
// The laboratory's department field: "LB" and the section code, trimmed and
// filled to three characters (a NULL section leaves three blanks; a longer
// one keeps its first three).
QString labDeptField(const QVariant& sectionCode);
// An other-departments line: the name, 30 blanks, the department code.
QString buildOtherLine(const QVariant& itemName, const QVariant& revenueId);

// One line of a pick list: the exam it offers. The handlers read its fields;
// its text is only how the list shows it.
struct PickLine {
  enum class Kind { Exam, Laboratory, Other };
  Kind kind = Kind::Exam;
  QString description;  // as shown, at most 45 characters; the others list: the item's name
  QString dept;         // "LB", "XR", ...; the others list: the department's code
  QString section;      // the laboratory's section, at most three characters
  QString code;         // without blanks

  QString text() const;
  // The fields as the line shows them: the description filled to 45, the
  // section to three, the code right-aligned in four.
  QString descriptionField() const;
  QString sectionField() const;
  QString codeField() const;
  friend bool operator==(const PickLine&, const PickLine&) = default;
};
// A catalogue row's line: the x-ray's and the departments' ("XR"), the
// laboratory's with its section, the others list's.
PickLine examLine(const QVariant& description, const QString& dept, const QString& code);
PickLine labLine(const QVariant& description, const QVariant& sectionCode, const QString& code);
PickLine otherLine(const QVariant& itemName, const QVariant& revenueId);
// The same lines written over `line`, whose texts' storage they reuse.
void setExamLine(PickLine& line, const QVariant& description, const QString& dept, const QString& code);
void setLabLine(PickLine& line, const QVariant& description, const QVariant& sectionCode, const QString& code);
void setOtherLine(PickLine& line, const QVariant& itemName, const QVariant& revenueId);

// One check-box list.
class ExamList {
public:
  explicit ExamList(QString name = QString()) : m_name(std::move(name)) {}
  const QString& name() const { return m_name; }

  int count() const { return int(m_lines.size()); }
  const PickLine& line(int index) const { return m_lines[size_t(index)]; }
  QString text(int index) const { return line(index).text(); }
  bool ticked(int index) const { return m_ticked[size_t(index)]; }
  void setTicked(int index, bool ticked);
  // The first line of that exam; -1 when none.
  int indexOf(const PickLine& line) const;
  // Unticks the line of that exam; false when the list holds none.
  bool untick(const PickLine& line);

  void clear();
  void add(const PickLine& line);
  // Every line anew, unticked; the view refreshes once. The lines let go
  // are kept, to be written over by the next lines made for this list
  // (takeSpareLines).
  void replace(std::vector<PickLine> lines);
  // The lines the list let go last, for the caller to write the next ones
  // over; none the second time.
  std::vector<PickLine> takeSpareLines() { return std::exchange(m_spare, {}); }
  // The view follows: index -1 after the whole list changed.
  void setListener(std::function<void(int index)> listener) { m_listener = std::move(listener); }

private:
  void notify(int index) {
    if (m_listener) m_listener(index);
  }
  QString m_name;
  // The lines as the catalogue gave them (a new list is taken whole) and
  // the tick of each.
  std::vector<PickLine> m_lines;
  std::vector<bool> m_ticked;
  std::vector<PickLine> m_spare;
  std::function<void(int)> m_listener;
};

// The ten lists and the catalogue each is filled from.
struct ListSource {
  const char* listName;   // "lstListLaboratory"
  const char* catalogue;  // "STATION..LaboratoryExams"
  const char* deptField;  // "XR "; empty for the laboratory and the others list
  bool commonOnly;        // the screen's own lists show the common exams
};
const std::vector<ListSource>& listSources();
const ListSource* listSource(const QString& listName);

// Empties the list and fills it from its catalogue: active exams (common ones
// for the screen's own lists); every row of the others list.
void fillList(sql::Connection& c, const ListSource& source, ExamList& list);

}  // namespace ordering
