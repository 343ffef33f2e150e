// Saving a cash assessment: the rows and arguments of a mixed save, a line
// stored as its text stores it at any hour, the existing-line check's plan,
// the quantity's rounding, the log texts, what is refused before anything
// is written, a save that fails part way, and four workstations saving at
// once.
#include "assessmentfixture.h"

#include "billing/assessmentsave.h"
#include "platform/sql/save.h"
#include "platform/vb/runtime.h"
#include "requests/requestentry.h"
#include "requests/requestposting.h"
#include "support/statementplan.h"
#include "requests/procedurecopies.h"

#include <QSet>
#include <gtest/gtest.h>
#include <algorithm>
#include <mutex>
#include <thread>

using namespace assessmenttest;
using billing::AssessmentSave;

namespace {

// An exam, a doctor's fee with an amount and no price, an empty row (skipped,
// not the end), a supply with a quantity that rounds, a line with a price and
// no amount.
const std::vector<Line> kMixed{
    {"EY", "E001", "COLONOSCOPY", "4500.00", "2", "9000.00"},
    {"MD", "D01", "(PF) DR. RIZAL, JOSE", "", "", "1,500.00"},
    {"", "", "", "", "", ""},
    {"PH", "SYR5", "SYRINGE 5CC", "12.50", "2.5", "31.25"},
    {"XR", "X01", "CHEST X-RAY", "300.00", "1", ""},
};

// Every column of a stored line as the backend hands it back, each value
// with its type, but for the key that tells two lines apart.
QString storedLine(sql::Connection& c, qint64 assessId) {
  const auto r = c.first(QStringLiteral("SELECT * FROM BILLING..tbCashAssessment WHERE AssessID = ?"), {assessId});
  if (!r) return QString();
  QStringList cells;
  for (int i = 0; i < r->count(); ++i)
    if (r->name(i) != QLatin1String("assessid"))
      cells << r->name(i) + QLatin1Char('=') + QLatin1String(r->value(i).typeName()) + QLatin1Char(':') + r->value(i).toString();
  return cells.join(QLatin1Char('|'));
}

qint64 newest(sql::Connection& c, const QString& table, const QString& key) {
  return c.first(QStringLiteral("SELECT MAX(") + key + QStringLiteral(") AS Newest FROM ") + table)->integer(QStringLiteral("Newest"));
}

}  // namespace

TEST(AssessmentSave, AMixedSaveWritesEveryCodedLineWithItsFourteenArgumentsUnderOneNumber) {
  AssessmentDb d;
  postingtest::RecordingProcedures rec({QStringLiteral("CLINICAL_AREA..sp_Global_CheckCashAsses"),
                                        QStringLiteral("CLINICAL_AREA..spGlobal_AddCashAsses"),
                                        QStringLiteral("CLINICAL_AREA..spSaveUserLogs")});
  d.ws.conn().setProcedures(rec.registry());
  d.db.exec(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET assessmentnum = 41, RequestNum = 700"));
  requests::RequestGrid grid;
  fillLines(grid, kMixed);

  const billing::AssessmentResult r = AssessmentSave(d.app, visitInput()).save(grid);

  EXPECT_EQ(r.assessmentNum, "EY42");
  EXPECT_EQ(d.counters(), "42/704");
  const QString head = QStringLiteral("H100|2600007B|DELA CRUZ, JUAN P|<date>|");
  EXPECT_EQ(rec.of(QStringLiteral("spGlobal_AddCashAsses")), (QStringList{head + "EY701|E001|9000|1001|EY42|EY|EY|D01|2|DR. JOSE RIZAL",
                                                                          head + "EY702|D01|1500|1001|EY42|MD|EY|D01|1|DR. JOSE RIZAL",
                                                                          head + "EY703|SYR5|31.25|1001|EY42|PH|EY|D01|2|DR. JOSE RIZAL",
                                                                          head + "EY704|X01|300|1001|EY42|XR|EY|D01|1|DR. JOSE RIZAL"}));
  EXPECT_EQ(rec.of(QStringLiteral("sp_Global_CheckCashAsses")),
            (QStringList{"EY|E001|EY42", "MD|D01|EY42", "EY|SYR5|EY42", "EY|X01|EY42"}));
  EXPECT_EQ(d.assessments(), (QStringList{"H100|2600007B|DELA CRUZ, JUAN P|EY701|E001|9000|1001|EY42|EY|EY|D01|2|DR. JOSE RIZAL|",
                                          "H100|2600007B|DELA CRUZ, JUAN P|EY702|D01|1500|1001|EY42|MD|EY|D01|1|DR. JOSE RIZAL|",
                                          "H100|2600007B|DELA CRUZ, JUAN P|EY703|SYR5|31.25|1001|EY42|PH|EY|D01|2|DR. JOSE RIZAL|",
                                          "H100|2600007B|DELA CRUZ, JUAN P|EY704|X01|300|1001|EY42|XR|EY|D01|1|DR. JOSE RIZAL|"}));
  EXPECT_EQ(d.userLogs(), (QStringList{"EY|1001|Save Assessment for Patient: DELA CRUZ(  - E001 ) ",
                                       "EY|1001|Save Assessment for Patient: DELA CRUZ(  - D01 ) ",
                                       "EY|1001|Save Assessment for Patient: DELA CRUZ(  - SYR5 ) ",
                                       "EY|1001|Save Assessment for Patient: DELA CRUZ(  - X01 ) "}));
  EXPECT_EQ(billing::printLogText(visitInput()), "Save/Print Assessment for Patient: DELA CRUZ(  ) ");
}

// The save hands the line's procedure the save's time, the amount and the
// quantity as the values they are. Each line is stored as the same line
// sent as text stores it (the form the screen sends: a 12-hour time, plain
// decimals), value and type alike, at any hour (noon and the hour after
// midnight are where a 12-hour text goes wrong); the line and its user-log
// row carry the save's one time.
TEST(AssessmentSave, ALineIsStoredAsItsTextStoresItWithTheSavesTimeAtAnyHour) {
  const QTime moments[] = {QTime(0, 30, 15), QTime(12, 0, 0), QTime(12, 59, 59), QTime(14, 5, 9), QTime(23, 59, 59)};
  std::vector<Line> lines = kMixed;
  lines.push_back({"PH", "GAUZE", "GAUZE", "0.05", "3", "0.15"});
  lines.push_back({"EY", "E002", "ERCP", "1234567.89", "1", "1,234,567.89"});
  AssessmentDb d;
  sql::Connection& c = d.ws.conn();
  const QString user = d.app.CurrentUser->EmployeeCode();
  for (const QTime& t : moments) {
    SCOPED_TRACE(t.toString().toStdString());
    const QDateTime at(QDate(2026, 3, 2), t);
    requests::RequestGrid grid;
    fillLines(grid, lines);
    const qint64 logsBefore = newest(c, QStringLiteral("CLINICAL_AREA..tbUserLogs"), QStringLiteral("LogID"));
    c.setClock([at] { return at; });
    const billing::AssessmentResult saved = AssessmentSave(d.app, visitInput()).save(grid);
    c.setClock({});
    EXPECT_EQ(saved.assessDate, at);
    const sql::Rows rows =
        c.query(QStringLiteral("SELECT AssessID, AssessDate FROM BILLING..tbCashAssessment WHERE RefNum = ? ORDER BY AssessID"),
                {saved.assessmentNum});
    ASSERT_EQ(rows.size(), saved.lines.size());
    ASSERT_EQ(rows.size(), 6u);
    for (size_t i = 0; i < rows.size(); ++i) {
      const billing::AssessmentLine& l = saved.lines[i];
      SCOPED_TRACE(l.code.toStdString());
      EXPECT_EQ(rows[i].dateTime(QStringLiteral("AssessDate")), at);
      sql::Params asText = billing::addCashAssesArgs(visitInput(), l, at, saved.assessmentNum, user, QStringLiteral("EY"));
      asText[3] = vb::FormatDate(at, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
      asText[6] = vb::plainText(l.amount);
      asText[12] = QString::number(l.quantity);
      sql::runSave(c, [&](sql::Save& s) { s.call(QStringLiteral("CLINICAL_AREA..spGlobal_AddCashAsses"), asText); });
      EXPECT_EQ(storedLine(c, rows[i].integer(QStringLiteral("AssessID"))),
                storedLine(c, newest(c, QStringLiteral("BILLING..tbCashAssessment"), QStringLiteral("AssessID"))));
    }
    const sql::Rows logs =
        c.query(QStringLiteral("SELECT LogDate FROM CLINICAL_AREA..tbUserLogs WHERE LogID > ? ORDER BY LogID"), {logsBefore});
    EXPECT_EQ(logs.size(), rows.size());
    for (const sql::Record& log : logs) EXPECT_EQ(log.dateTime(QStringLiteral("LogDate")), at);
  }
}

// The existing-line check runs for every line of a save, on the lines of
// every assessment the hospital made: it must seek the assessment's lines
// of the code through their own index, whatever the backend knows of the
// table, and never walk a section's index or the table. It finds a line
// by its section or by its revenue ("MD" for a doctor's fee).
TEST(AssessmentSave, TheExistingLineCheckSeeksTheAssessmentsLinesThroughTheirIndex) {
  testsupport::TestDb db;
  sql::Connection& c = db.conn();
  const bool sqlite = c.backend() == sql::Backend::SQLite;
  // 2,000 assessments of the department, each an exam, a doctor's fee and
  // a supply: assessment EY100 holds E17, D4 (revenue MD) and S49 (PH).
  c.execute(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (AssessDate, RefNum, Code, RevenueId, SectionID, Amount, Quantity)"
                           " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 5999)"
                           " SELECT ?, 'EY' || CAST(i / 3 + 1 AS VARCHAR(10)),"
                           " CASE i % 3 WHEN 0 THEN 'E' || CAST(i % 40 AS VARCHAR(10)) WHEN 1 THEN 'D' || CAST(i % 7 AS VARCHAR(10))"
                           " ELSE 'S' || CAST(i % 50 AS VARCHAR(10)) END,"
                           " CASE i % 3 WHEN 0 THEN 'EY' WHEN 1 THEN 'MD' ELSE 'PH' END, 'EY', 100, 1 FROM n"),
            {QDateTime(QDate(2026, 3, 2), QTime(8, 0))});
  const QString check = QStringLiteral("CLINICAL_AREA..sp_Global_CheckCashAsses");
  const struct {
    const char *section, *code, *assessment;
    bool found;
  } answers[] = {
      {"EY", "E17", "EY100", true},     // the department's exam
      {"MD", "D4", "EY100", true},      // a doctor's fee, by its revenue
      {"EY", "S49", "EY100", true},     // a supply, by the section that assessed it
      {"XR", "E17", "EY100", false},    // another section's
      {"EY", "E17", "EY101", false},    // another assessment's
      {"EY", "E17", "EY99999", false},  // a number not given yet
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(std::string(a.section) + " " + a.code + " " + a.assessment);
    EXPECT_EQ(!c.call(check, {QLatin1String(a.section), QLatin1String(a.code), QLatin1String(a.assessment)}).empty(), a.found);
  }

  // The statement the check runs, as it runs it.
  QString statement;
  sql::Params params;
  c.setStatementObserver([&](const QString& text, const sql::Params& p) {
    statement = text;
    params = p;
  });
  c.call(check, {QStringLiteral("EY"), QStringLiteral("E17"), QStringLiteral("EY100")});
  c.setStatementObserver({});
  ASSERT_FALSE(statement.isEmpty());

  // A vacuum changes nothing SQLite plans by (and cannot run on a file
  // attached beside others).
  const char* states[][2] = {{"just loaded", nullptr},
                             {"analysed", "ANALYZE BILLING..tbCashAssessment"},
                             {"vacuumed", sqlite ? nullptr : "VACUUM (ANALYZE) BILLING..tbCashAssessment"}};
  for (const auto& [state, how] : states) {
    if (how) c.execute(QLatin1String(how));
    for (const bool kept : sqlite ? std::vector<bool>{false} : std::vector<bool>{false, true}) {
      SCOPED_TRACE(std::string(state) + (kept ? ", the plan kept" : ""));
      const QStringList plan = testsupport::planSteps(c, statement, params, kept);
      const QString text = plan.join(QLatin1Char('\n'));
      SCOPED_TRACE(text.toStdString());
      // Sought by number and code in the lines' index...
      EXPECT_TRUE(text.contains(QLatin1String("ix_tbCashAssessment_Line"), Qt::CaseInsensitive));
      EXPECT_TRUE(
          sqlite ? text.contains(QLatin1String("RefNum=? AND Code=?")) : std::any_of(plan.begin(), plan.end(), [](const QString& s) {
            return s.contains(QLatin1String("Index Cond")) && s.contains(QLatin1String("refnum")) && s.contains(QLatin1String("code"));
          }));
      // ...and through no other index of the lines, nor the whole table.
      for (const QString& step : plan) {
        EXPECT_FALSE(step.contains(QLatin1String("Seq Scan")) || step.startsWith(QLatin1String("SCAN"))) << step.toStdString();
        EXPECT_FALSE(step.contains(QLatin1String("ix_tbCashAssessment_"), Qt::CaseInsensitive) &&
                     !step.contains(QLatin1String("ix_tbCashAssessment_Line"), Qt::CaseInsensitive))
            << step.toStdString();
      }
    }
  }
}

TEST(AssessmentSave, ANameTooLongIsRefusedUnderTheBoxesNameAndNothingIsWritten) {
  AssessmentDb d;
  d.db.exec(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET assessmentnum = 41, RequestNum = 700"));
  requests::RequestGrid grid;
  fillLines(grid, kMixed);
  billing::AssessmentInput in = visitInput();
  in.lastName = QString(200, QLatin1Char('Z'));
  try {
    AssessmentSave(d.app, in).save(grid);
    ADD_FAILURE() << "the save should be refused";
  } catch (const sql::SqlError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Patient's Name is too long: it holds at most 200 characters."));
  }
  EXPECT_TRUE(d.assessments().isEmpty());
  EXPECT_EQ(d.counters(), "41/700") << "no number was taken";
}

TEST(AssessmentSave, TheQuantityIsRoundedToAWholeNumberAndAnEmptyOneIsOne) {
  const struct {
    const char* typed;
    qint64 saved;
  } cases[] = {{"", 1}, {"1", 1}, {"2.5", 2}, {"3.5", 4}, {"1.4", 1}, {"7.6", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    requests::RequestGrid grid;
    fillLines(grid, {{"PH", "SYR5", "SYRINGE", "10.00", c.typed, "10.00"}});
    const auto lines = billing::assessmentLines(grid);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].quantity, c.saved);
  }
}

TEST(AssessmentSave, WhatCannotBeSavedIsRefusedBeforeAnythingIsWritten) {
  const struct {
    const char* name;
    std::vector<Line> lines;
    QString refusal;
  } cases[] = {
      {"no coded line", {{"", "", "", "", "", ""}}, billing::noAssessmentLineText()},
      // A line that shows a department is saved or refused by name, even the only one.
      {"a department without a code",
       {{"EY", "", "ENDOSCOPY", "", "", ""}},
       "Line 1 (EY) has no item code. Please enter its code, or remove the line with F3, before saving."},
      {"one exam twice",
       {{"EY", "E001", "COLONOSCOPY", "4500", "1", "4500"}, {"EY", "E001", "COLONOSCOPY", "4500", "1", "4500"}},
       billing::duplicateLineText(2, "EY", "E001")},
      {"one item of two sections",
       {{"PH", "SYR5", "SYRINGE", "10", "1", "10"}, {"CS", "SYR5", "SYRINGE", "10", "1", "10"}},
       billing::duplicateLineText(2, "CS", "SYR5")},
      {"a negative amount", {{"MD", "D01", "FEE", "", "1", "-5"}}, "Line 1 (D01): " + requests::amountNegativeText()},
  };
  AssessmentDb d;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    requests::RequestGrid grid;
    fillLines(grid, c.lines);
    AssessmentSave save(d.app, visitInput());
    EXPECT_EQ(save.refusal(grid), c.refusal);
    EXPECT_THROW(save.save(grid), requests::PostingRefused);
    EXPECT_EQ(d.counters(), "0/0");
    EXPECT_TRUE(d.assessments().isEmpty());
    EXPECT_TRUE(d.userLogs().isEmpty());
  }
  // The same exam in two departments is two lines.
  requests::RequestGrid grid;
  fillLines(grid, {{"EY", "E001", "COLONOSCOPY", "4500", "1", "4500"}, {"MD", "E001", "FEE", "", "", "100"}});
  EXPECT_EQ(AssessmentSave(d.app, visitInput()).refusal(grid), QString());
}

TEST(AssessmentSave, ALineAlreadyOnTheAssessmentOrAFailingStatementRollsTheWholeSaveBack) {
  AssessmentDb d;
  requests::RequestGrid grid;
  fillLines(grid, kMixed);

  // Another workstation's line already holds the number this save takes.
  d.db.exec(
      QStringLiteral(
          "INSERT INTO BILLING..tbCashAssessment (AssessDate, Code, RefNum, RevenueId, SectionID) VALUES (?, 'SYR5', 'EY1', 'PH', 'EY')"),
      {QDateTime(QDate(2026, 1, 1), QTime(8, 0))});
  try {
    AssessmentSave(d.app, visitInput()).save(grid);
    ADD_FAILURE() << "saved";
  } catch (const requests::PostingRefused& e) {
    EXPECT_EQ(e.message(), billing::lineAlreadySavedText(4, "SYR5", "EY1"));
  }
  EXPECT_EQ(d.counters(), "0/0");
  EXPECT_EQ(d.assessments().size(), 1);
  EXPECT_TRUE(d.userLogs().isEmpty());

  // The third insert fails on the server: nothing of the first two stays.
  d.db.exec(QStringLiteral("DELETE FROM BILLING..tbCashAssessment"));
  int adds = 0;
  sql::ProcedureRegistry failing;
  proceduretest::addServerProcedure(failing, QStringLiteral("CLINICAL_AREA..sp_Global_CheckCashAsses"));
  proceduretest::addServerProcedure(failing, QStringLiteral("CLINICAL_AREA..spSaveUserLogs"));
  failing.addWriting(QStringLiteral("CLINICAL_AREA..spGlobal_AddCashAsses"), [&adds](sql::Save& s, const sql::Params& a) {
    if (++adds == 3) throw sql::SqlError(QStringLiteral("disk full"));
    return (*server::procedures().findWriting(QStringLiteral("CLINICAL_AREA..spGlobal_AddCashAsses")))(s, a);
  });
  d.ws.conn().setProcedures(&failing);
  EXPECT_THROW(AssessmentSave(d.app, visitInput()).save(grid), sql::SqlError);
  EXPECT_EQ(d.counters(), "0/0");
  EXPECT_TRUE(d.assessments().isEmpty());
  EXPECT_TRUE(d.userLogs().isEmpty());
  EXPECT_EQ(grid.TextMatrix(1, requests::col::Code), "E001") << "the lines stay for another try";
}

TEST(AssessmentSaveConcurrency, FourWorkstationsSavingFiftyAssessmentsEach) {
  constexpr int kWorkstations = 4;
  constexpr int kSaves = 50;
  constexpr int kLines = 3;
  AssessmentDb fixture;
  std::mutex lock;
  QStringList failures;
  std::vector<std::thread> threads;
  for (int w = 0; w < kWorkstations; ++w)
    threads.emplace_back([&, w] {
      try {
        postingtest::Workstation ws(fixture.db.info());
        for (int i = 0; i < kSaves; ++i) {
          requests::RequestGrid grid;
          fillLines(grid, {{"EY", "E001", "COLONOSCOPY", "4500", "1", "4500"},
                           {"MD", "D01", "FEE", "", "", "1500"},
                           {"PH", "SYR5", "SYRINGE", "12.5", "1", "12.5"}});
          billing::AssessmentInput in = visitInput();
          in.lastName = QStringLiteral("WS%1").arg(w);
          AssessmentSave(ws.app, in).save(grid);
        }
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> g(lock);
        failures << QString::fromUtf8(e.what());
      }
    });
  for (std::thread& t : threads) t.join();
  ASSERT_EQ(failures, QStringList());

  constexpr int kAll = kWorkstations * kSaves;
  EXPECT_EQ(fixture.counters(), QStringLiteral("%1/%2").arg(kAll).arg(kAll * kLines));
  sql::Connection& c = fixture.db.conn();
  const QStringList refs =
      rowsOf(c, QStringLiteral("SELECT RefNum, COUNT(*) AS Lines FROM BILLING..tbCashAssessment GROUP BY RefNum"), {"RefNum", "Lines"});
  QSet<QString> expectedRefs;
  for (int n = 1; n <= kAll; ++n) expectedRefs.insert(QStringLiteral("EY%1|%2").arg(n).arg(kLines));
  EXPECT_EQ(QSet<QString>(refs.begin(), refs.end()), expectedRefs);
  const QStringList numbers = rowsOf(c, QStringLiteral("SELECT RequestNum FROM BILLING..tbCashAssessment"), {"RequestNum"});
  QSet<QString> expectedNumbers;
  for (int n = 1; n <= kAll * kLines; ++n) expectedNumbers.insert(QStringLiteral("EY%1").arg(n));
  EXPECT_EQ(numbers.size(), kAll * kLines);
  EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()), expectedNumbers);
}
