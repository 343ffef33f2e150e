// The laboratory matrix of a long stay: 90 days, 300 exams in 12 sections,
// a result of every exam every third day (about 9,000 results), built by the
// program from the procedure's rows beside a plain hand-written build that
// keys the cells by exam and day in maps. The program's build should stay
// within 1.5 times the hand-written one.
// Run: bench_labmatrix (ENDO_BENCH_ROUNDS sets the rounds).
#include "clinical/results/labtabularformat.h"

#include "benchrun.h"

#include <QCoreApplication>
#include <map>

namespace {

constexpr int kDays = 90, kExams = 300, kSections = 12;
const QDateTime kStart(QDate(2025, 1, 1), QTime(0, 0));

std::vector<resultreview::LabMatrixRow> stayRows() {
  std::vector<resultreview::LabMatrixRow> rows;
  for (int e = 0; e < kExams; ++e) {
    const QString section = QStringLiteral("SECTION %1").arg(e / (kExams / kSections), 2, 10, QLatin1Char('0'));
    const QString exam = QStringLiteral("EXAM %1").arg(e, 3, 10, QLatin1Char('0'));
    for (int d = e % 3; d < kDays; d += 3)
      rows.push_back({section, exam, QStringLiteral("1 - 10"), kStart.addDays(d).addSecs(8 * 3600 + e), QString::number(d * 0.25 + e),
                      QStringLiteral("LB%1").arg(e)});
  }
  return rows;
}

// The same matrix by hand: the exams and their cells in maps, then the rows.
std::size_t byHand(const std::vector<resultreview::LabMatrixRow>& rows) {
  std::map<QString, std::map<QString, std::map<int, QString>>> cells;  // section, exam, day
  std::map<QString, QString> ids;
  for (const auto& r : rows) {
    QString& cell = cells[r.section.trimmed()][r.exam][int(kStart.date().daysTo(r.resultDate.date()))];
    const QString text = resultreview::labResultText(r.result);
    cell = cell.isEmpty() ? text : cell + QStringLiteral(", ") + text;
    ids.emplace(r.exam, r.labExamId);
  }
  std::vector<QStringList> out;
  for (const auto& [section, exams] : cells) {
    out.push_back(QStringList(QList<QString>(kDays + 3)));
    out.back()[0] = section;
    for (const auto& [exam, days] : exams) {
      QStringList row(QList<QString>(kDays + 3));
      row[0] = QLatin1Char(' ') + exam;
      row[kDays + 2] = ids[exam];
      for (const auto& [day, text] : days) row[day + 2] = text;
      out.push_back(row);
    }
  }
  return out.size();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::vector<resultreview::LabMatrixRow> rows = stayRows();
  const resultreview::LabPeriod period{kDays, kStart};
  bench::runSideBySide(
      "laboratory matrix, 90 days x 300 exams",
      {{"matrix", [&] { return std::size_t(resultreview::buildLabMatrix(period, rows).rows()); }, [&] { return byHand(rows); }, 0}},
      bench::roundsFromEnvironment(20));
  return 0;
}
