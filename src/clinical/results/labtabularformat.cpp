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

// The rows as given.
struct GivenRows {
  const std::vector<LabMatrixRow>& rows;
  std::size_t size() const { return rows.size(); }
  const QString& section(std::size_t i) const { return rows[i].section; }
  const QString& exam(std::size_t i) const { return rows[i].exam; }
  const QString& normalValue(std::size_t i) const { return rows[i].normalValue; }
  const QDateTime& resultDate(std::size_t i) const { return rows[i].resultDate; }
  const QVariant& result(std::size_t i) const { return rows[i].result; }
  const QString& labExamId(std::size_t i) const { return rows[i].labExamId; }
};

// The rows of the results procedure as it answers them, read by position
// (Section, Exam, NormalValue, ResultDate, result, LabExamID) and not
// copied: a long stay's thousands of results are read once, into the cells.
struct ProcedureRows {
  const sql::Rows& rows;
  static QString text(const QVariant& v) {
    if (v.isNull()) return QString();
    return v.typeId() == QMetaType::QString ? v.toString() : vb::CStr(v);
  }
  std::size_t size() const { return rows.size(); }
  QString section(std::size_t i) const { return text(rows[i].value(0)); }
  QString exam(std::size_t i) const { return text(rows[i].value(1)); }
  QString normalValue(std::size_t i) const { return text(rows[i].value(2)); }
  QDateTime resultDate(std::size_t i) const { return sql::toDateTime(rows[i].value(3)); }
  QVariant result(std::size_t i) const { return rows[i].value(4); }
  QString labExamId(std::size_t i) const { return text(rows[i].value(5)); }
};

template <class Rows>
std::optional<LabPeriod> periodOf(const Rows& rows) {
  QDate first, last;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const QDateTime when = rows.resultDate(i);
    if (!when.isValid()) continue;
    const QDate day = when.date();
    if (!first.isValid() || day < first) first = day;
    if (!last.isValid() || day > last) last = day;
  }
  if (!first.isValid()) return std::nullopt;
  return LabPeriod{int(first.daysTo(last)) + 1, QDateTime(first, QTime(0, 0))};
}

template <class Rows>
LabMatrix layOut(const std::optional<LabPeriod>& period, const Rows& rows) {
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
  if (rows.size() > 0) {
    m.cells[0][0] = QStringLiteral("             EXAMINATION");
    m.cells[0][1] = QStringLiteral("NORMAL VALUES");
    if (days > 0 && period->startDate.isValid() && vb::FormatDate(period->startDate, kDayFormat) != kNoStartDate) {
      start = period->startDate.date();
      for (int d = 0; d < days; ++d) m.cells[0][d + 2] = vb::FormatDate(QDateTime(start.addDays(d), QTime(0, 0)), kDayFormat);
    }
  }
  // The day column of a result; -1 outside the period or without a date.
  const auto dayColumn = [&](const QDateTime& when) {
    if (!start.isValid() || !when.isValid()) return -1;
    const qint64 d = start.daysTo(when.date());
    return d >= 0 && d < days ? int(d) + 2 : -1;
  };

  // The section as its first row wrote it, and trimmed, as sections are told apart.
  QString section, sectionKey;
  std::optional<QString> previousExam;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& rowSection = rows.section(i);
    if (i == 0 || (rowSection != section && rowSection.trimmed() != sectionKey)) {
      section = rowSection;
      sectionKey = section.trimmed();
      previousExam.reset();
      QStringList caption = blank();
      caption[0] = sectionKey;
      m.cells.push_back(std::move(caption));
      m.exams.emplace_back();
    }
    m.tinted = true;
    const int column = dayColumn(rows.resultDate(i));
    // A result without a day column is never shown, so never written out.
    const QString text = column >= 0 ? labResultText(rows.result(i)) : QString();
    const auto& exam = rows.exam(i);
    if (previousExam && exam == *previousExam) {
      QStringList& row = m.cells.back();
      row[1] = rows.normalValue(i).trimmed();
      if (column >= 0 && !text.isEmpty()) row[column] = row[column].isEmpty() ? text : row[column].trimmed() + QStringLiteral(", ") + text;
      continue;
    }
    previousExam = exam;
    QStringList row = blank();
    row[0] = QLatin1Char(' ') + exam;
    row[1] = rows.normalValue(i);
    row[last] = rows.labExamId(i);
    if (column >= 0) row[column] = text;
    m.cells.push_back(std::move(row));
    m.exams.push_back(rows.labExamId(i));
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
  return layOut(period, GivenRows{rows});
}

std::optional<LabPeriod> labPeriodOf(const std::vector<LabMatrixRow>& rows) { return periodOf(GivenRows{rows}); }

sql::Rows clsLaboratoryTabularFormat::readResults(sql::Connection& db) const {
  return db.call(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_NormalValues"), {AdmissionNumber.trimmed()});
}

std::vector<LabMatrixRow> clsLaboratoryTabularFormat::readRows(sql::Connection& db) const {
  const sql::Rows found = readResults(db);
  const ProcedureRows read{found};
  std::vector<LabMatrixRow> rows;
  rows.reserve(read.size());
  for (std::size_t i = 0; i < read.size(); ++i)
    rows.push_back({read.section(i), read.exam(i), read.normalValue(i), read.resultDate(i), read.result(i), read.labExamId(i)});
  return rows;
}

LabMatrix clsLaboratoryTabularFormat::build(sql::Connection& db) const {
  // One statement: the period is taken from the results themselves, so it
  // always spans the very results laid out.
  const sql::Rows found = readResults(db);
  const ProcedureRows rows{found};
  return layOut(periodOf(rows), rows);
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
