// The laboratory matrix of a long stay: 90 days, 300 exams in 12 sections,
// a result of every exam every third day (about 9,000 results). Two cases,
// each to stay within 1.5 times its baseline:
// - the build from the rows in memory, beside a plain hand-written build
//   that keys the cells by exam and day in maps;
// - the matrix as the clinical screen reads it, from the database where the
//   stay's results lie among 50,000 of other stays, beside the one statement
//   that reads the stay's results by hand (prepared once, handsession.h, on
//   the program's own session on SQLite, every column of every row read,
//   nothing built).
// Run: bench_labmatrix; ENDO_BENCH_PG=postgresql://... adds a PostgreSQL run
// in the same run (the bench's rows are taken out of the server again at the
// end); ENDO_BENCH_SQLITE=folder keeps (and reuses) the SQLite files;
// ENDO_BENCH_ROUNDS sets the rounds.
#include "clinical/results/labtabularformat.h"

#include "batchinsert.h"
#include "benchenvironment.h"
#include "benchrun.h"
#include "handbackend.h"
#include "platform/sql/transaction.h"

#include <QCoreApplication>
#include <map>

namespace {

constexpr int kDays = 90, kExams = 300, kSections = 12;
const QDateTime kStart(QDate(2025, 1, 1), QTime(0, 0));
// The bench's own stays, told from any other rows of a shared server by
// their prefix.
const QString kStay = QStringLiteral("LMB000000");
constexpr int kOtherStays = 400, kOtherEach = 125;
QString otherStay(int i) { return QStringLiteral("LMB%1").arg(i + 1, 6, 10, QLatin1Char('0')); }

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

// ---- From the database -----------------------------------------------------

const QString kInsert = QStringLiteral(
    "INSERT INTO LABORATORY..tbLabResult (RequestNum, ChargeSlip, HospNum, IdNum, SectionName, LabExamID, LabExam, NormalValue, Result,"
    " ResultDate) VALUES ");

// The stay's results in the order the matrix lays them out.
const QString kStayResults = QStringLiteral(
    "SELECT SectionName AS Section, LabExam AS Exam, NormalValue, ResultDate, Result AS result, LabExamID"
    " FROM LABORATORY..tbLabResult WHERE IdNum = ? ORDER BY SectionName, LabExam, ResultDate, ResultID");

void fill(sql::Connection& c) {
  if (c.first(QStringLiteral("SELECT ResultID FROM LABORATORY..tbLabResult WHERE IdNum = ? LIMIT 1"), {kStay})) return;
  sql::Transaction tx(c);
  // Other stays first, so that the long stay's rows are not the table's.
  bench::insertBatched(c, kInsert, 10, kOtherStays * kOtherEach, [](int i) {
    const int stay = i / kOtherEach, n = i % kOtherEach;
    return QVariantList{QStringLiteral("LMR%1").arg(i),
                        QStringLiteral("LMC%1").arg(i / 5),
                        QStringLiteral("LMH%1").arg(stay),
                        otherStay(stay),
                        QStringLiteral("SECTION %1").arg(n % 5),
                        QStringLiteral("LB%1").arg(n % 25),
                        QStringLiteral("EXAM %1").arg(n % 25, 3, 10, QLatin1Char('0')),
                        QStringLiteral("1 - 10"),
                        QString::number(n % 97 / 10.0),
                        kStart.addDays(n / 25).addSecs(8 * 3600 + n)};
  });
  const std::vector<resultreview::LabMatrixRow> rows = stayRows();
  // Inserted day by day, as they came, not in the order they are read.
  std::vector<size_t> order(rows.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rows[a].resultDate < rows[b].resultDate; });
  bench::insertBatched(c, kInsert, 10, int(rows.size()), [&](int i) {
    const resultreview::LabMatrixRow& r = rows[order[size_t(i)]];
    return QVariantList{QStringLiteral("LMS%1").arg(i),
                        QStringLiteral("LMD%1").arg(i / 40),
                        QStringLiteral("LMH"),
                        kStay,
                        r.section,
                        r.labExamId,
                        r.exam,
                        r.normalValue,
                        r.result,
                        r.resultDate};
  });
  tx.commit();
  bench::refreshStatistics(c, {"laboratory.tbLabResult"});
}

// The program's session of each backend; on SQLite the statement by hand
// runs on the same session, with the same settings and page cache, on the
// server on a session of its own with the program's settings.
bench::FilledBackends g_filled(fill);

// The stay's results by hand: the statement prepared once, every value read.
class StayByHand {
public:
  explicit StayByHand(sql::Connection& c) : m_s(bench::handSessionBeside(c)), m_q(*m_s, c.dialect(), kStayResults) {}
  std::size_t operator()() {
    m_q.exec({kStay});
    std::size_t rows = 0;
    while (m_q.next()) {
      for (int i = 0; i < 6; ++i) m_nulls = m_nulls + (m_q.value(i).isNull() ? 1 : 0);
      ++rows;
    }
    m_q.finish();
    return rows;
  }

private:
  std::unique_ptr<bench::HandSession> m_s;
  bench::HandQuery m_q;
  volatile std::size_t m_nulls = 0;  // keeps every value read
};

void addDatabaseCase(bool pg, std::vector<bench::Case>& cases) {
  sql::Connection* c = &g_filled.get(pg);
  auto hand = std::make_shared<StayByHand>(*c);
  cases.push_back({std::string(pg ? "PostgreSQL" : "SQLite") + ": matrix from the database",
                   [c] {
                     resultreview::clsLaboratoryTabularFormat matrix;
                     matrix.AdmissionNumber = kStay;
                     return std::size_t(matrix.build(*c).rows());
                   },
                   [hand] { return (*hand)(); }});
}

// The server is shared: its rows of the bench go again.
void removeServerRows() {
  if (qEnvironmentVariableIsEmpty("ENDO_BENCH_PG")) return;
  g_filled.get(true).execute(QStringLiteral("DELETE FROM LABORATORY..tbLabResult WHERE IdNum LIKE ?"), {QStringLiteral("LMB%")});
}

}  // namespace

int main(int argc, char** argv) {
  bench::zoneFromSystem();
  QCoreApplication app(argc, argv);
  const std::vector<resultreview::LabMatrixRow> rows = stayRows();
  const resultreview::LabPeriod period{kDays, kStart};
  std::vector<bench::Case> cases{{"in memory: matrix", [&] { return std::size_t(resultreview::buildLabMatrix(period, rows).rows()); },
                                  [&] { return byHand(rows); }, 0}};
  addDatabaseCase(false, cases);
  if (!qEnvironmentVariableIsEmpty("ENDO_BENCH_PG")) addDatabaseCase(true, cases);
  bench::runSideBySide("laboratory matrix, 90 days x 300 exams (each within 1.5x)", cases, bench::roundsFromEnvironment(20));
  cases.clear();
  removeServerRows();
  g_filled.reset();
  return 0;
}
