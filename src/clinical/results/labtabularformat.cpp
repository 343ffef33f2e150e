#include "clinical/results/labtabularformat.h"

#include "platform/sql/connection.h"
#include "platform/ui/flexgridmodel.h"
#include "platform/vb/runtime.h"

#include <QRegularExpression>

namespace resultreview {

namespace {

const QString kDayFormat = QStringLiteral("mm/dd/yy");
// The procedure's mark for a stay without a start date.
const QString kNoStartDate = QStringLiteral("01/01/00");

QString normalNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
  const auto m = number.match(text);
  if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) return QString();
  QString whole = m.captured(2);
  QString fraction = m.captured(3);
  while (whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
  while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
  if (whole.isEmpty() && fraction.isEmpty()) return QStringLiteral("0");
  // A point with no digit before it is read past: ".5" taken for 5 is a
  // tenfold error in a clinical value.
  if (whole.isEmpty()) whole = QStringLiteral("0");
  const QString sign = m.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString();
  return sign + whole + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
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

LabMatrix buildLabMatrix(const std::optional<LabPeriod>& period, const std::vector<LabMatrixRow>& rows) {
  const int days = period ? std::max(period->maxcol, 0) : 0;
  LabMatrix m;
  m.cols = days + 3;
  const int last = m.cols - 1;
  const auto blank = [&] { return QStringList(QList<QString>(m.cols)); };
  m.cells.push_back(blank());
  m.widths.assign(size_t(m.cols), LabMatrix::kDayWidth);
  m.widths[0] = LabMatrix::kExamWidth;
  m.widths[1] = LabMatrix::kNormalWidth;
  m.widths[size_t(last)] = 0;

  QDate start;
  if (!rows.empty()) {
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

  QString section;
  std::optional<QString> previousExam;
  bool first = true;
  for (const LabMatrixRow& r : rows) {
    if (first || r.section.trimmed() != section.trimmed()) {
      section = r.section;
      previousExam.reset();
      QStringList caption = blank();
      caption[0] = r.section.trimmed();
      m.cells.push_back(caption);
      first = false;
    }
    m.tinted = true;
    const QString text = labResultText(r.result);
    const int column = dayColumn(r.resultDate);
    if (previousExam && r.exam == *previousExam) {
      QStringList& row = m.cells.back();
      row[1] = r.normalValue.trimmed();
      if (column >= 0 && !text.isEmpty()) row[column] = row[column].isEmpty() ? text : row[column].trimmed() + QStringLiteral(", ") + text;
      continue;
    }
    previousExam = r.exam;
    QStringList row = blank();
    row[0] = QLatin1Char(' ') + r.exam;
    row[1] = r.normalValue;
    row[last] = r.labExamId;
    if (column >= 0) row[column] = text;
    m.cells.push_back(row);
  }
  // A matrix without results still shows its one empty body row and spare.
  while (m.rows() < 3) m.cells.push_back(blank());

  for (int c = 2; c <= last; ++c) {
    bool any = false;
    for (int r = 1; r < m.rows() && !any; ++r) any = !m.cells[size_t(r)][c].isEmpty();
    if (!any) m.widths[size_t(c)] = 0;
  }
  return m;
}

LabMatrix clsLaboratoryTabularFormat::build(sql::Connection& db) const {
  const QString stay = AdmissionNumber.trimmed();
  std::optional<LabPeriod> period;
  const sql::Rows span = db.call(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_MaxCol"), {stay});
  if (!span.empty())
    period = LabPeriod{int(span.front().integer(QStringLiteral("maxcol"))), span.front().dateTime(QStringLiteral("StartDate"))};
  std::vector<LabMatrixRow> rows;
  for (const sql::Record& r : db.call(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_NormalValues"), {stay}))
    rows.push_back({r.text(QStringLiteral("Section")), r.text(QStringLiteral("Exam")), r.text(QStringLiteral("NormalValue")),
                    r.dateTime(QStringLiteral("ResultDate")), r.value(QStringLiteral("result")), r.text(QStringLiteral("LabExamID"))});
  return buildLabMatrix(period, rows);
}

void clsLaboratoryTabularFormat::Load_Results(sql::Connection& db, ui::FlexGridModel& Grid) { showLabMatrix(build(db), Grid); }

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
