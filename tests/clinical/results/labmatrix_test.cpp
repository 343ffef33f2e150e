// The laboratory matrix: sections and exams down the side, the days of the
// stay's result period across, results of one exam and day joined, the
// period's edges, the results' own text, and the matrix of a stay read
// through the two procedures (never another stay's results).
#include "reviewfixture.h"

#include "clinical/results/labtabularformat.h"
#include "platform/ui/flexgridmodel.h"

#include <gtest/gtest.h>

using namespace reviewtest;
using resultreview::buildLabMatrix;
using resultreview::LabMatrix;
using resultreview::LabMatrixRow;
using resultreview::LabPeriod;

namespace {

// The argument order differs from the struct's: the normal value comes last here but third in
// LabMatrixRow. A row that names no code gets "X", and one that names no normal value gets "N".
LabMatrixRow row(const char* section, const char* exam, const QDateTime& when, const QVariant& result, const char* id = "X",
                 const char* normal = "N") {
  return {QString::fromLatin1(section), QString::fromLatin1(exam), QString::fromLatin1(normal), when, result, QString::fromLatin1(id)};
}

// The body as "col0|col1|day cells...|last" lines, and the visible day headers.
QStringList body(const LabMatrix& m) {
  QStringList out;
  // Row 0 is the header and is left out. A line of six cells has five bars, so "A|||||" is a
  // section row with nothing but its name.
  for (int r = 1; r < m.rows(); ++r) out << m.cells[size_t(r)].join(QLatin1Char('|'));
  return out;
}
QStringList shownDays(const LabMatrix& m) {
  QStringList out;
  // Columns 0 and 1 hold the exam and its normal value, and the last holds the exam code, so the
  // days run from 2 to cols - 2. A day of width 0 is hidden and is not listed.
  for (int c = 2; c < m.cols - 1; ++c)
    if (m.widths[size_t(c)] > 0) out << m.cells[0][c];
  return out;
}

// Covers March 2, 3 and 4. With the two leading columns and the exam code this makes 2 + 3 + 1 = 6
// columns.
const LabPeriod kThreeDays{3, at(2, 0)};

}  // namespace

TEST(LabMatrix, LaysOutSectionsExamsAndDays) {
  struct Case {
    const char* name;
    // Without a period there are no day columns at all, which leaves three: exam, normal value and
    // code.
    std::optional<LabPeriod> period;
    std::vector<LabMatrixRow> rows;
    QStringList body;
    QStringList days;
    int cols;
  };
  // In the first case "CHEM " and " CHEM" are one section once trimmed, so FBS stays one row. Its
  // results "5.1" and 6.0 fall on March 2 and join as "5.1, 6" in the first day column. K on March
  // 4 lands in the third, giving " K|N|||3.5|LB2". Exam names get one leading blank under their
  // section. In the third case March 1, March 5 and a null date fall outside the period, yet the
  // exam keeps its row with empty days.
  const Case cases[] = {
      {"sections, exams, and two results of a day joined in arrival order",
       kThreeDays,
       {row("CHEM ", "FBS", at(2, 8), "5.1", "LB1"), row(" CHEM", "FBS", at(2, 17, 30), 6.0, "LB1"),
        row("CHEM", "K", at(4, 7), "3.5", "LB2"), row("HEMA", "HGB", at(3, 6), "120", "LB3")},
       {"CHEM|||||", " FBS|N|5.1, 6|||LB1", " K|N|||3.5|LB2", "HEMA|||||", " HGB|N||120||LB3"},
       {"03/02/26", "03/03/26", "03/04/26"},
       6},
      {"the first row of every section shows, and an exam that ended the last section starts over under the new one",
       kThreeDays,
       {row("A", "X", at(2, 8), "1", "1"), row("B", "X", at(2, 8), "2", "2"), row("C", "Y", at(3, 8), "3", "3")},
       {"A|||||", " X|N|1|||1", "B|||||", " X|N|2|||2", "C|||||", " Y|N||3||3"},
       {"03/02/26", "03/03/26"},
       6},
      {"results outside the period have no column, and none is added",
       kThreeDays,
       {row("A", "X", at(1, 8), "1", "1"), row("A", "X", at(5, 8), "9", "1"), row("A", "X", QDateTime(), "7", "1")},
       {"A|||||", " X|N||||1"},
       {},
       6},
      {"the missing start date leaves every day column empty",
       LabPeriod{2, QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
       {row("A", "X", QDateTime(QDate(2000, 1, 1), QTime(8, 0)), "1", "1")},
       {"A||||", " X|N|||1"},
       {},
       5},
      {"no period: sections, exams and normal values only",
       std::nullopt,
       {row("A", "X", at(2, 8), "1", "1", "1 - 2")},
       {"A||", " X|1 - 2|1"},
       {},
       3},
      {"no rows: three empty rows, only the two fixed columns", kThreeDays, {}, {"|||||", "|||||"}, {}, 6},
      {"a continued exam shows its last normal value, trimmed; exam names differ by their blanks",
       kThreeDays,
       {row("A", "X", at(2, 8), "1", "1", " old "), row("A", "X", at(3, 8), "2", "1", " new "), row("A", "X ", at(3, 9), "3", "9")},
       {"A|||||", " X|new|1|2||1", " X |N||3||9"},
       {"03/02/26", "03/03/26"},
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LabMatrix m = buildLabMatrix(c.period, c.rows);
    EXPECT_EQ(m.cols, c.cols);
    EXPECT_EQ(body(m), c.body);
    EXPECT_EQ(shownDays(m), c.days);
    // Holds for the matrix without rows too, as does the width of column 0.
    EXPECT_EQ(m.widths.back(), 0) << "the exam code stays hidden";
    EXPECT_EQ(m.widths[0], 3500);
    // A matrix without rows is left untinted.
    EXPECT_EQ(m.tinted, !c.rows.empty());
    // The header's text is checked only where there are rows to head.
    if (!c.rows.empty()) {
      EXPECT_EQ(m.cells[0][0], "             EXAMINATION");
    }
  }
}

// A plain number loses its needless zeros and its plus sign: "00.010" becomes "0.01", "12.50"
// becomes "12.5" and "-0" becomes "0". Text that is not a plain number, such as "1.2.3", "< 0.5"
// or "1,200", is only trimmed.
TEST(LabMatrix, ShowsEachResultAsItsOwnText) {
  // A number below one always shows its zero before the point: ".5" is read
  // as 5 at a glance.
  const struct {
    // Results come as text or as doubles, and both forms must end in the same text: ".5" and 0.5
    // both show "0.5".
    QVariant result;
    const char* shown;
  } cases[] = {
      {".5", "0.5"},      {"0.50", "0.5"},    {0.5, "0.5"},       {"-0.5", "-0.5"},  {-0.5, "-0.5"},   {"-.5", "-0.5"},
      {"+.05", "0.05"},   {"00.010", "0.01"}, {"-0.25", "-0.25"}, {"12.50", "12.5"}, {12.5, "12.5"},   {"120", "120"},
      {"007", "7"},       {"0", "0"},         {"0.000", "0"},     {"-0", "0"},       {QVariant(), ""}, {" POSITIVE ", "POSITIVE"},
      {"1.2.3", "1.2.3"}, {"< 0.5", "< 0.5"}, {"1,200", "1,200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result.toString().toStdString());
    EXPECT_EQ(resultreview::labResultText(c.result), QString::fromLatin1(c.shown));
    // The matrix's day cell shows the same text.
    const LabMatrix m = buildLabMatrix(kThreeDays, {row("A", "X", at(3, 8), c.result, "1")});
    // March 3 is the second day of the period, so the text stands between an empty March 2 and an
    // empty March 4.
    EXPECT_EQ(body(m), QStringList({"A|||||", QStringLiteral(" X|N||%1||1").arg(QString::fromLatin1(c.shown))}));
  }
  // Two results of a day joined keep their zeros.
  EXPECT_EQ(body(buildLabMatrix(kThreeDays, {row("A", "X", at(3, 8), ".5", "1"), row("A", "X", at(3, 9), -0.75, "1")})),
            QStringList({"A|||||", " X|N||0.5, -0.75||1"}));
  // A result that is not given yet leaves its day empty and joins nothing.
  const LabMatrix m = buildLabMatrix(
      kThreeDays, {row("A", "X", at(2, 8), QVariant(), "1"), row("A", "X", at(2, 9), "4", "1"), row("A", "X", at(2, 10), QVariant(), "1")});
  // The nulls before and after the "4" add no separator: the cell is "4", not ", 4, ".
  EXPECT_EQ(body(m), QStringList({"A|||||", " X|N|4|||1"}));
}

// Each section takes one row for its name and two for its exams, so with the header 1 + 3 * 3 =
// 10. All the exams carry the default code "X", so it is the names that keep E1 and E2 apart, and
// the section change that starts E1 anew.
TEST(LabMatrix, ThreeSectionsOfTwoExamsMakeTenRows) {
  std::vector<LabMatrixRow> rows;
  for (const char* s : {"S1", "S2", "S3"})
    for (const char* e : {"E1", "E2"}) rows.push_back(row(s, e, at(2, 8), "1"));
  const LabMatrix m = buildLabMatrix(kThreeDays, rows);
  ASSERT_EQ(m.rows(), 10);
  QStringList firsts;
  for (int r = 1; r < 10; ++r) firsts << m.cells[size_t(r)][0];
  EXPECT_EQ(firsts, QStringList({"S1", " E1", " E2", "S2", " E1", " E2", "S3", " E1", " E2"}));
}

// No stay is opened here: the formatter needs only an admission number and a connection.
struct StayMatrix : ::testing::Test, Review {};

TEST_F(StayMatrix, ReadsThePeriodAndResultsOfTheStayAlone) {
  addLab(conn(), "2600001", "R1", "S1", "HEMATOLOGY", "LB1", "HEMOGLOBIN", "98", at(3, 8));
  // The same exam and day as R1, so the two share one cell, and "104.0" is shown as "104".
  addLab(conn(), "2600001", "R2", "S2", "HEMATOLOGY", "LB1", "HEMOGLOBIN", "104.0", at(3, 18));
  addLab(conn(), "2600001", "R3", "S2", "BLOOD CHEMISTRY", "LB2", "POTASSIUM", "3.90", at(5, 7));
  // An exam whose result is still null keeps its row, with the days left empty.
  addLab(conn(), "2600001", "R4", "S2", "BLOOD CHEMISTRY", "LB3", "CULTURE", QVariant(), at(5, 7));
  // If this other stay's result leaked in, the period would begin on March 1 and the matrix would
  // have two more columns.
  addLab(conn(), "2600101B", "R9", "S9", "HEMATOLOGY", "LB1", "HEMOGLOBIN", "77", at(1, 8));
  resultreview::clsLaboratoryTabularFormat f;
  // The blanks around the number must not keep the stay from being found.
  f.AdmissionNumber = QStringLiteral(" 2600001 ");
  // Starts at three by three, and loading resizes it to fit the matrix.
  ui::FlexGridModel grid(3, 3, 1, 2);
  f.Load_Results(conn(), grid);
  // The results run from March 3 to March 5, three days between the two leading columns and the
  // code.
  ASSERT_EQ(grid.Cols(), 6);
  EXPECT_EQ(grid.rowTexts(0), QStringList({"             EXAMINATION", "NORMAL VALUES", "03/03/26", "03/04/26", "03/05/26", ""}));
  // A header, two section rows and three exam rows. BLOOD CHEMISTRY comes before HEMATOLOGY and
  // CULTURE before POTASSIUM, although they were inserted the other way round.
  EXPECT_EQ(grid.Rows(), 6);
  EXPECT_EQ(grid.rowTexts(1), QStringList({"BLOOD CHEMISTRY", "", "", "", "", ""}));
  EXPECT_EQ(grid.rowTexts(2), QStringList({" CULTURE", "1 - 10", "", "", "", "LB3"}));
  EXPECT_EQ(grid.rowTexts(3), QStringList({" POTASSIUM", "1 - 10", "", "", "3.9", "LB2"}));
  EXPECT_EQ(grid.rowTexts(5), QStringList({" HEMOGLOBIN", "1 - 10", "98, 104", "", "", "LB1"}));
  EXPECT_EQ(grid.ColWidth(3), 0) << "a day without results is hidden";
  EXPECT_EQ(grid.ColWidth(2), LabMatrix::kDayWidth);

  // A stay without results: nothing to tabulate.
  f.AdmissionNumber = QStringLiteral("2699999");
  // The same grid is loaded again on purpose: it must shrink from six by six to three by three and
  // keep none of the earlier stay's text.
  f.Load_Results(conn(), grid);
  EXPECT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.Cols(), 3);
  EXPECT_TRUE(grid.TextMatrix(2, 0).isEmpty());
}

// The matrix takes its period from the results it reads; the server's
// result-period procedure stays for its other callers, and both must tell
// the same period of any stay.
TEST_F(StayMatrix, ThePeriodOfTheResultsIsTheServersResultPeriod) {
  // The number n settles the rest of the row: odd ones go to HEMATOLOGY and even ones to BLOOD
  // CHEMISTRY, and n % 3 gives the exam. So dated("P1", 4, ...) is request RP14, exam LB1 in BLOOD
  // CHEMISTRY, with the result "4".
  const auto dated = [&](const char* stay, int n, const QDateTime& when) {
    addLab(conn(), QLatin1String(stay), QStringLiteral("R%1%2").arg(QLatin1String(stay)).arg(n), QStringLiteral("S1"),
           n % 2 ? QStringLiteral("HEMATOLOGY") : QStringLiteral("BLOOD CHEMISTRY"), QStringLiteral("LB%1").arg(n % 3),
           QStringLiteral("EXAM %1").arg(n % 3), QString::number(n), when);
  };
  // Inserts directly, with NULL written into the statement for the result date.
  const auto undated = [&](const char* stay, int n) {
    conn().execute(QStringLiteral("INSERT INTO LABORATORY..tbLabResult (RequestNum, HospNum, IdNum, SectionName, LabExamID, LabExam,"
                                  " NormalValue, Result, ResultDate) VALUES (?, 'H9', ?, 'SEROLOGY', 'LB9', 'HBSAG', '-', ?, NULL)"),
                   {QStringLiteral("U%1%2").arg(QLatin1String(stay)).arg(n), QLatin1String(stay), QStringLiteral("NEGATIVE")});
  };
  // Inserted out of their order, across a month's end, late and early in a day.
  dated("P1", 1, at(5, 23, 59));
  dated("P1", 2, at(3, 0, 0));
  // The earliest result of P1. From February 27 to March 5, 2026 is seven days counting both ends,
  // and the start is cut from 8:00 to midnight.
  dated("P1", 3, QDateTime(QDate(2026, 2, 27), QTime(8, 0)));
  dated("P1", 4, at(1, 12));
  // A result without a date neither widens the period nor voids it.
  undated("P1", 5);
  // Two times on March 9 make one day, whichever was inserted first.
  dated("P2", 1, at(9, 17, 30));
  dated("P2", 2, at(9, 8));
  // P3 has rows but no date among them, so it has no period, just like P5, which has no rows.
  undated("P3", 1);
  undated("P3", 2);
  // The first day written "01/01/00": the mark of a missing start date.
  dated("P4", 1, QDateTime(QDate(2000, 1, 1), QTime(9, 0)));
  dated("P4", 2, QDateTime(QDate(2000, 1, 2), QTime(9, 0)));
  // No case asks for P9. It is there as another stay's data, which must not reach the stays under
  // test.
  dated("P9", 1, at(9, 8));

  const struct {
    const char* stay;
    const char* name;
    std::optional<LabPeriod> period;
  } cases[] = {
      {"P1", "several days, one result without a date", LabPeriod{7, QDateTime(QDate(2026, 2, 27), QTime(0, 0))}},
      {"P2", "one day", LabPeriod{1, QDateTime(QDate(2026, 3, 9), QTime(0, 0))}},
      {"P3", "results without a date", std::nullopt},
      {"P4", "the missing start date's mark", LabPeriod{2, QDateTime(QDate(2000, 1, 1), QTime(0, 0))}},
      {"P5", "no results", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resultreview::clsLaboratoryTabularFormat f;
    f.AdmissionNumber = QLatin1String(c.stay);
    const sql::Rows answer = conn().call(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_MaxCol"), {QLatin1String(c.stay)});
    std::optional<LabPeriod> server;
    // The procedure answers with no row when there is no period to tell.
    if (!answer.empty())
      server = LabPeriod{int(answer.front().integer(QStringLiteral("maxcol"))), answer.front().dateTime(QStringLiteral("StartDate"))};
    // The same rows serve the derived period and the matrix built from the server's period, so
    // those two can differ only by the period.
    const std::vector<LabMatrixRow> rows = f.readRows(conn());
    const std::optional<LabPeriod> derived = resultreview::labPeriodOf(rows);
    // Both presence checks stop the test on failure, because the periods are dereferenced below.
    ASSERT_EQ(server.has_value(), c.period.has_value());
    ASSERT_EQ(derived.has_value(), c.period.has_value());
    if (c.period) {
      EXPECT_EQ(server->maxcol, c.period->maxcol);
      EXPECT_EQ(server->startDate, c.period->startDate);
      EXPECT_EQ(derived->maxcol, c.period->maxcol);
      EXPECT_EQ(derived->startDate, c.period->startDate);
    }
    // The matrix read in one statement is the matrix of the server's period.
    const LabMatrix read = f.build(conn());
    const LabMatrix fromServer = buildLabMatrix(server, rows);
    EXPECT_EQ(read.cols, fromServer.cols);
    EXPECT_EQ(read.cells, fromServer.cells);
    EXPECT_EQ(read.widths, fromServer.widths);
    EXPECT_EQ(read.tinted, fromServer.tinted);
  }
}
