#include "clinical/results/labtabularformat.h"

#include "platform/sql/connection.h"
#include "platform/ui/flexgridmodel.h"
#include "platform/vb/runtime.h"

#include <algorithm>

namespace resultreview {

namespace {

const QString kDayFormat = QStringLiteral("mm/dd/yy");
// The procedure's mark for a stay without a start date.
const QString kNoStartDate = QStringLiteral("01/01/00");

// A number's text without leading or trailing zeros ("012.50" -> "12.5"), or
// "" for any other text. Scanned by hand: it runs once per result of a
// matrix that may hold thousands.
QString normalNumber(QStringView text) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  const bool negative = i < n && text[i] == QLatin1Char('-');
  if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) ++i;
  const auto digits = [&] {
    const qsizetype from = i;
    while (i < n && text[i].isDigit()) ++i;
    return text.sliced(from, i - from);
  };
  QStringView whole = digits();
  QStringView fraction;
  if (i < n && text[i] == QLatin1Char('.')) {
    ++i;
    fraction = digits();
  }
  if (i != n || (whole.isEmpty() && fraction.isEmpty())) return QString();
  while (whole.startsWith(QLatin1Char('0'))) whole = whole.sliced(1);
  while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
  if (whole.isEmpty() && fraction.isEmpty()) return QStringLiteral("0");
  QString out;
  out.reserve(whole.size() + fraction.size() + 3);
  if (negative) out += QLatin1Char('-');
  // A point with no digit before it is read past: ".5" taken for 5 is a
  // tenfold error in a clinical value.
  if (whole.isEmpty())
    out += QLatin1Char('0');
  else
    out += whole;
  if (!fraction.isEmpty()) {
    out += QLatin1Char('.');
    out += fraction;
  }
  return out;
}

}  // namespace

QString labResultText(const QVariant& result) {
  if (result.isNull()) return QString();
  if (result.typeId() == QMetaType::Double || result.typeId() == QMetaType::Float) {
    const QString n = normalNumber(QString::number(result.toDouble(), 'f', 10));
    if (!n.isEmpty()) return n;
  }
  const QString text = result.toString().trimmed();
  const QString n = normalNumber(text);
  return n.isEmpty() ? text : n;
}

namespace {

// The results of a stay gathered in one pass over them, in the order given
// (a section's rows together, an exam's together within it): the exam rows
// as the matrix shows them, and each result with its exam row and its day.
// The period and the cells follow from these without a second pass over the
// rows, so a long stay's results are read once, as they arrive.
struct Gathered {
  struct Exam {
    bool startsSection = false;  // a caption row of its section goes first
    QString section;             // trimmed: the caption
    QString exam, normalValue, labExamId;
  };
  struct Result {
    std::size_t exam;  // in exams
    QDate day;         // invalid: no date, placed in no column
    QVariant result;
  };
  std::vector<Exam> exams;
  std::vector<Result> results;
};

// The rows as given.
class GivenRows {
public:
  explicit GivenRows(const std::vector<LabMatrixRow>& rows) : m_rows(rows) {}
  bool next() { return ++m_at < m_rows.size(); }
  const QString& section() const { return row().section; }
  const QString& exam() const { return row().exam; }
  const QString& normalValue() const { return row().normalValue; }
  QDate day() const { return row().resultDate.date(); }
  const QVariant& result() const { return row().result; }
  const QString& labExamId() const { return row().labExamId; }

private:
  const LabMatrixRow& row() const { return m_rows[m_at]; }
  const std::vector<LabMatrixRow>& m_rows;
  std::size_t m_at = std::size_t(-1);
};

// The rows of the results procedure, read a row at a time as the database
// answers them, each value by its column's position.
class ReadRows {
public:
  explicit ReadRows(sql::Cursor& c)
      : m_c(c),
        m_section(c.column(QStringLiteral("Section"))),
        m_exam(c.column(QStringLiteral("Exam"))),
        m_normalValue(c.column(QStringLiteral("NormalValue"))),
        m_resultDate(c.column(QStringLiteral("ResultDate"))),
        m_result(c.column(QStringLiteral("result"))),
        m_labExamId(c.column(QStringLiteral("LabExamID"))) {}
  bool next() { return m_c.next(); }
  QString section() const { return m_c.text(m_section); }
  QString exam() const { return m_c.text(m_exam); }
  QString normalValue() const { return m_c.text(m_normalValue); }
  QDate day() const { return m_c.date(m_resultDate); }
  QDateTime resultDate() const { return sql::toDateTime(m_c.value(m_resultDate)); }
  QVariant result() const { return m_c.value(m_result); }
  QString labExamId() const { return m_c.text(m_labExamId); }

private:
  sql::Cursor& m_c;
  int m_section, m_exam, m_normalValue, m_resultDate, m_result, m_labExamId;
};

template <class Rows>
Gathered gather(Rows& rows) {
  Gathered g;
  // The section as its first row wrote it, and trimmed, as sections are told apart.
  QString section, sectionKey;
  bool first = true, examOpen = false;
  while (rows.next()) {
    const auto& rowSection = rows.section();
    bool startsSection = false;
    if (first || (rowSection != section && rowSection.trimmed() != sectionKey)) {
      section = rowSection;
      sectionKey = section.trimmed();
      startsSection = true;
      examOpen = false;
    }
    first = false;
    const auto& exam = rows.exam();
    if (examOpen && exam == g.exams.back().exam) {
      g.exams.back().normalValue = rows.normalValue().trimmed();
    } else {
      g.exams.push_back({startsSection, sectionKey, exam, rows.normalValue(), rows.labExamId()});
      examOpen = true;
    }
    g.results.push_back({g.exams.size() - 1, rows.day(), rows.result()});
  }
  return g;
}

std::optional<LabPeriod> periodOf(const Gathered& g) {
  QDate first, last;
  for (const Gathered::Result& r : g.results) {
    if (!r.day.isValid()) continue;
    if (!first.isValid() || r.day < first) first = r.day;
    if (!last.isValid() || r.day > last) last = r.day;
  }
  if (!first.isValid()) return std::nullopt;
  return LabPeriod{int(first.daysTo(last)) + 1, QDateTime(first, QTime(0, 0))};
}

LabMatrix layOut(const std::optional<LabPeriod>& period, const Gathered& g) {
  const int days = period ? std::max(period->maxcol, 0) : 0;
  LabMatrix m;
  m.cols = days + 3;
  const int last = m.cols - 1;
  const auto blank = [&] { return QStringList(QList<QString>(m.cols)); };
  m.cells.push_back(blank());
  m.exams.emplace_back();
  m.widths.assign(size_t(m.cols), LabMatrix::kDayWidth);
  m.widths[0] = LabMatrix::kExamWidth;
  m.widths[1] = LabMatrix::kNormalWidth;
  m.widths[size_t(last)] = 0;

  QDate start;
  if (!g.exams.empty()) {
    m.cells[0][0] = QStringLiteral("             EXAMINATION");
    m.cells[0][1] = QStringLiteral("NORMAL VALUES");
    if (days > 0 && period->startDate.isValid() && vb::FormatDate(period->startDate, kDayFormat) != kNoStartDate) {
      start = period->startDate.date();
      for (int d = 0; d < days; ++d) m.cells[0][d + 2] = vb::FormatDate(QDateTime(start.addDays(d), QTime(0, 0)), kDayFormat);
    }
  }
  std::vector<std::size_t> rowOf;  // an exam's row in the matrix
  rowOf.reserve(g.exams.size());
  for (const Gathered::Exam& e : g.exams) {
    if (e.startsSection) {
      QStringList caption = blank();
      caption[0] = e.section;
      m.cells.push_back(std::move(caption));
      m.exams.emplace_back();
    }
    QStringList row = blank();
    row[0] = QLatin1Char(' ') + e.exam;
    row[1] = e.normalValue;
    row[last] = e.labExamId;
    rowOf.push_back(m.cells.size());
    m.cells.push_back(std::move(row));
    m.exams.push_back(e.labExamId);
  }
  m.tinted = !g.results.empty();
  for (const Gathered::Result& r : g.results) {
    // A result without a day column is never shown, so never written out.
    if (!start.isValid() || !r.day.isValid()) continue;
    const qint64 d = start.daysTo(r.day);
    if (d < 0 || d >= days) continue;
    const QString text = labResultText(r.result);
    if (text.isEmpty()) continue;
    QString& cell = m.cells[rowOf[r.exam]][int(d) + 2];
    cell = cell.isEmpty() ? text : cell.trimmed() + QStringLiteral(", ") + text;
  }
  // A matrix without results still shows its one empty body row and spare.
  while (m.rows() < 3) {
    m.cells.push_back(blank());
    m.exams.emplace_back();
  }

  for (int c = 2; c <= last; ++c) {
    bool any = false;
    for (int r = 1; r < m.rows() && !any; ++r) any = !m.cells[size_t(r)][c].isEmpty();
    if (!any) m.widths[size_t(c)] = 0;
  }
  return m;
}

}  // namespace

LabMatrix buildLabMatrix(const std::optional<LabPeriod>& period, const std::vector<LabMatrixRow>& rows) {
  GivenRows given(rows);
  return layOut(period, gather(given));
}

std::optional<LabPeriod> labPeriodOf(const std::vector<LabMatrixRow>& rows) {
  GivenRows given(rows);
  return periodOf(gather(given));
}

sql::Cursor clsLaboratoryTabularFormat::readResults(sql::Connection& db) const {
  return db.callCursor(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_NormalValues"), {AdmissionNumber.trimmed()});
}

std::vector<LabMatrixRow> clsLaboratoryTabularFormat::readRows(sql::Connection& db) const {
  sql::Cursor found = readResults(db);
  ReadRows read(found);
  std::vector<LabMatrixRow> rows;
  while (read.next()) rows.push_back({read.section(), read.exam(), read.normalValue(), read.resultDate(), read.result(), read.labExamId()});
  return rows;
}

LabMatrix clsLaboratoryTabularFormat::build(sql::Connection& db) const {
  // One statement: the period is taken from the results themselves, so it
  // always spans the very results laid out.
  sql::Cursor found = readResults(db);
  ReadRows rows(found);
  const Gathered g = gather(rows);
  return layOut(periodOf(g), g);
}

void clsLaboratoryTabularFormat::Load_Results(sql::Connection& db, ui::FlexGridModel& Grid) {
  LabMatrix m = build(db);
  showLabMatrix(m, Grid);
  m_exams = std::move(m.exams);
}

QString clsLaboratoryTabularFormat::examOfRow(int row) const {
  return row >= 0 && row < int(m_exams.size()) ? m_exams[size_t(row)].value_or(QString()) : QString();
}

bool clsLaboratoryTabularFormat::hasExams() const {
  return std::any_of(m_exams.begin(), m_exams.end(), [](const std::optional<QString>& e) { return e.has_value(); });
}

void showLabMatrix(const LabMatrix& m, ui::FlexGridModel& grid) {
  const bool redraw = grid.Redraw();
  grid.setRedraw(false);
  grid.Clear();
  grid.setCols(m.cols);
  grid.setRows(m.rows());
  for (int r = 0; r < m.rows(); ++r)
    for (int c = 0; c < m.cols; ++c) grid.setTextMatrix(r, c, m.cells[size_t(r)][c]);
  for (int c = 0; c < m.cols; ++c) grid.setColWidth(c, m.widths[size_t(c)]);
  grid.setRedraw(redraw);
}

}  // namespace resultreview
