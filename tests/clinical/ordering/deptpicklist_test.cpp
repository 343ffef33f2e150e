// The six departments' own pick lists: the row each writes, the price by the
// patient's rate letter (a special patient's rate F, else the room class),
// the pending and processed-today refusals, a cancelled details dialog, a
// code longer than four characters and the audiometry row's amount.
#include "orderingfixture.h"

#include "clinical/ordering/exampick.h"
#include "clinical/ordering/sendrequests.h"

#include <gtest/gtest.h>

using namespace ordering;

namespace {

void addDeptCatalogues(sql::Connection& c) {
  const QVariant null;
  const auto run = [&](const QString& sql, const std::vector<QVariantList>& rows) {
    for (const QVariantList& r : rows) c.execute(sql, r);
  };
  const auto master = [&](const char* table, const char* key, const char* name, const std::vector<QVariantList>& rows) {
    run(QStringLiteral("INSERT INTO BUILD_FILE..%1 (%2, %3, RateA, RateC, RateF, Status) VALUES (?, ?, ?, ?, ?, 'A')")
            .arg(QLatin1String(table), QLatin1String(key), QLatin1String(name)),
        rows);
  };
  master("tbCoCTExam", "CTExamID", "CTExam",
         {{"C1", "CT BRAIN PLAIN", "4500", "5000", "4000"},
          {"CT123", "CT WHOLE ABDOMEN WITH CONTRAST", "11000", "12000", "9000"},
          {"C9", "CT ORBITS", "3000", null, null}});
  master("tbCoPTExam", "PTExamID", "PTExam", {{"P1", "ULTRASOUND THERAPY", "300", "400", "250"}});
  master("tbCoRTSExam", "RTSExamID", "RTSExam", {{"R1", "SPIROMETRY", "600", "700", "500"}});
  master("tbCoAudioExam", "AudioExamID", "AudioExam", {{"A1", "PURE TONE AUDIOMETRY", "800", "900", "700"}});
  master("tbCoHSExam", "HSExamID", "HSExam", {{"H1", "ECG 12 LEADS", "350", "400", "300"}});
  master("tbCoNucExam", "NucExamID", "NucExam", {{"N1", "THYROID SCAN", "2500", "2800", "2000"}});
}

struct DeptPickTest : ::testing::Test {
  orderingtest::OrderingDb fixture;
  orderingtest::Station nurse{fixture.db.info()};
  orderingtest::ScriptedDetails details;
  SendRequests send;
  chart::ClinicalContext ctx = orderingtest::admissionContext();

  void SetUp() override {
    addDeptCatalogues(fixture.db.conn());
    send.Form_Initialize(fixture.db.conn(), 13000);
  }
  ExamList& list(const char* name) { return send.list(QLatin1String(name)); }
  int lineOf(const char* listName, const char* code) {
    ExamList& l = list(listName);
    for (int i = 0; i < l.count(); ++i)
      if (l.line(i).code == QLatin1String(code)) return i;
    return -1;
  }
  void click(const char* listName, const char* code) {
    ExamList& l = list(listName);
    const int i = lineOf(listName, code);
    ASSERT_GE(i, 0) << code;
    l.setTicked(i, !l.ticked(i));
    ExamPick(nurse.app, details).click(*deptPick(QLatin1String(listName)), l, i, send.orders(), ctx);
  }
  bool ticked(const char* listName, const char* code) { return list(listName).ticked(lineOf(listName, code)); }
  ui::FlexGridModel& grid() { return send.orders().model(); }
  void mark(const char* idNum, const char* patientClass, int isSpecial) {
    fixture.db.exec(QStringLiteral("INSERT INTO STATION..tbNursePatientType (IdNum, PatientClass, isSpecial) VALUES (?, ?, ?)"),
                    {QLatin1String(idNum), QLatin1String(patientClass), isSpecial});
  }
  void pending(const char* dept, const char* code, const char* status = nullptr, const QDateTime& processed = QDateTime()) {
    fixture.db.exec(
        QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, RevenueID, ItemID, Description, Quantity, RequestDate,"
                       " RecordStatus, processdate) VALUES ('H1', '2600001', ?, ?, 'EXAM', 1, '2026-03-04 09:15:00', ?, ?)"),
        {QLatin1String(dept), QLatin1String(code), status ? QVariant(QLatin1String(status)) : QVariant(QMetaType(QMetaType::QString)),
         processed.isValid() ? QVariant(processed) : QVariant(QMetaType(QMetaType::QDateTime))});
  }
};

}  // namespace

TEST_F(DeptPickTest, EachListWritesItsRow) {
  const struct {
    const char* list;
    const char* code;
    QString dept, description, amount, stat;
  } cases[] = {
      {"lstListPT", "P1", QStringLiteral("PT"), QStringLiteral("Ultrasound therapy"), QStringLiteral("400.00"), QStringLiteral("Y")},
      {"lstListCT", "C1", QStringLiteral("CT"), QStringLiteral("Ct brain plain"), QStringLiteral("5,000.00"), QStringLiteral("Y")},
      {"lstListRTS", "R1", QStringLiteral("PA"), QStringLiteral("Spirometry"), QStringLiteral("700.00"), QStringLiteral("Y")},
      // Audiometry: not priced, no STAT.
      {"lstListAudio", "A1", QStringLiteral("AU"), QStringLiteral("Pure tone audiometry"), QString(), QString()},
      {"lstListHS", "H1", QStringLiteral("HS"), QStringLiteral("Ecg 12 leads"), QStringLiteral("400.00"), QStringLiteral("Y")},
      {"lstListNuclear", "N1", QStringLiteral("NU"), QStringLiteral("Thyroid scan"), QStringLiteral("2,800.00"), QStringLiteral("Y")},
      // No price for the room class: the row without an amount.
      {"lstListCT", "C9", QStringLiteral("CT"), QStringLiteral("Ct orbits"), QString(), QStringLiteral("Y")},
  };
  // Picking reads only: the orders reach the database through the save.
  QStringList writes;
  nurse.app.db().setStatementObserver([&](const QString& text, const sql::Params&) {
    const QString verb = text.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    if (verb != QLatin1String("SELECT") && verb != QLatin1String("WITH")) writes << text;
  });
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    details.answer(QStringLiteral("Y"), QStringLiteral("NPO\nPLS"));
    click(c.list, c.code);
    ++row;
    ASSERT_EQ(grid().Rows(), row + 1);
    EXPECT_EQ(details.asked.back().deptId, c.dept);
    EXPECT_FALSE(details.asked.back().specimenEnabled);
    EXPECT_EQ(grid().TextMatrix(row, col::DEPT), c.dept);
    EXPECT_EQ(grid().TextMatrix(row, col::CODE), QLatin1String(c.code));
    EXPECT_EQ(grid().TextMatrix(row, col::DESCRIPTION), c.description);
    EXPECT_EQ(grid().TextMatrix(row, col::QTY), QStringLiteral("1"));
    EXPECT_EQ(grid().TextMatrix(row, col::AMOUNT), c.amount);
    EXPECT_EQ(grid().TextMatrix(row, col::SECTION), QString());
    EXPECT_EQ(grid().TextMatrix(row, col::STAT), c.stat);
    EXPECT_EQ(grid().TextMatrix(row, col::REMARKS), QStringLiteral("NPO\nPLS"));
    // Where it was ticked, kept with the order.
    const std::optional<PickedLine>& picked = send.orders().rows()[size_t(row - 1)].picked;
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->list, QLatin1String(c.list));
    EXPECT_EQ(picked->line, list(c.list).line(lineOf(c.list, c.code)));
    EXPECT_EQ(picked->index, lineOf(c.list, c.code));
    EXPECT_TRUE(ticked(c.list, c.code));
  }
  // Unticking takes the row out; the others stay in their order.
  click("lstListCT", "C1");
  ASSERT_EQ(grid().Rows(), row);
  EXPECT_EQ(grid().TextMatrix(1, col::CODE), QStringLiteral("P1"));
  EXPECT_EQ(grid().TextMatrix(2, col::CODE), QStringLiteral("R1"));
  nurse.app.db().setStatementObserver({});
  EXPECT_TRUE(writes.isEmpty()) << writes.join(QLatin1Char('|')).toStdString();
}

TEST_F(DeptPickTest, PriceFollowsTheRateLetterOfTheStayOnScreen) {
  const chart::ClinicalContext admission = orderingtest::admissionContext(), visit = orderingtest::visitContext();
  const struct {
    const char* what;
    const chart::ClinicalContext* ctx;
    const char* markClass;  // nullptr: no mark
    int isSpecial;
    const char* list;
    const char* code;
    const char* amount;
  } cases[] = {
      {"in-patient, no mark: room class C", &admission, nullptr, 0, "lstListCT", "C1", "5,000.00"},
      {"visit, no mark: class A, never the admission's C", &visit, nullptr, 0, "lstListCT", "C1", "4,500.00"},
      {"visit, ordinary", &visit, "O", 0, "lstListPT", "P1", "300.00"},
      // The class is the stay's own: a special visit is found under "O" on
      // every list, CT and pulmonary too.
      {"visit, special: CT rate F", &visit, "O", 9, "lstListCT", "C1", "4,000.00"},
      {"visit, special: pulmonary rate F", &visit, "O", 9, "lstListRTS", "R1", "500.00"},
      {"visit, special: heart station rate F", &visit, "O", 9, "lstListHS", "H1", "300.00"},
      {"in-patient, special: nuclear rate F", &admission, "I", 1, "lstListNuclear", "N1", "2,000.00"},
      {"in-patient, special: no rate F, no amount", &admission, "I", 1, "lstListCT", "C9", ""},
      {"in-patient, special: audiometry stays unpriced", &admission, "I", 1, "lstListAudio", "A1", ""},
      {"in-patient, a mark of another kind: the room", &admission, "I", 2, "lstListCT", "C1", "5,000.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fixture.db.exec(QStringLiteral("DELETE FROM STATION..tbNursePatientType"));
    if (c.markClass) mark(qPrintable(c.ctx->stay.idNum), c.markClass, c.isSpecial);
    ctx = *c.ctx;
    send.Form_Initialize(fixture.db.conn(), 13000);
    details.answer();
    click(c.list, c.code);
    EXPECT_EQ(grid().TextMatrix(1, col::AMOUNT), QLatin1String(c.amount));
    // The save reads the value, not the text.
    const std::vector<Order> rows = send.orders().rows();
    ASSERT_EQ(rows.size(), 1u);
    if (*c.amount) {
      EXPECT_EQ(rows[0].amount, vb::Money::parse(QLatin1String(c.amount).trimmed()));
    } else {
      EXPECT_FALSE(rows[0].amount.has_value());
    }
  }
}

TEST_F(DeptPickTest, RefusalsAndACancelledDialogAddNothing) {
  // Pending: named with its time, unticked, no dialog.
  pending("CT", "C1");
  click("lstListCT", "C1");
  ASSERT_EQ(nurse.messages.shown().size(), 1u);
  EXPECT_TRUE(nurse.messages.last().prompt.startsWith(QStringLiteral("Item is already requested. Time: ")));
  EXPECT_EQ(nurse.messages.last().title, QStringLiteral("Message"));
  EXPECT_FALSE(ticked("lstListCT", "C1"));
  EXPECT_TRUE(details.asked.empty());
  EXPECT_TRUE(send.orders().empty());

  // Processed today: No unticks, Yes goes on.
  pending("HS", "H1", "X", fixture.db.conn().serverNow());
  nurse.messages.clear();
  nurse.messages.answer(vb::vbNo);
  click("lstListHS", "H1");
  EXPECT_TRUE(nurse.messages.last().prompt.startsWith(QStringLiteral("This Request has been PROCCESSED TODAY AT ")));
  EXPECT_FALSE(ticked("lstListHS", "H1"));
  EXPECT_TRUE(send.orders().empty());
  nurse.messages.answer(vb::vbYes);
  details.answer();
  click("lstListHS", "H1");
  EXPECT_TRUE(ticked("lstListHS", "H1"));
  EXPECT_EQ(send.orders().rows().size(), 1u);

  // Esc in the details: no row, the line unticked; ticking it again asks again.
  details.cancel();
  click("lstListPT", "P1");
  EXPECT_FALSE(ticked("lstListPT", "P1"));
  EXPECT_EQ(send.orders().rows().size(), 1u);
  details.answer();
  click("lstListPT", "P1");
  EXPECT_EQ(send.orders().rows().size(), 2u);
}

TEST_F(DeptPickTest, ACodeOfFiveCharactersIsReadWholeEverywhere) {
  const int i = lineOf("lstListCT", "CT123");
  ASSERT_GE(i, 0);
  EXPECT_TRUE(list("lstListCT").text(i).endsWith(QStringLiteral("CT CT123")));
  mark("2600001", "I", 1);
  details.answer();
  click("lstListCT", "CT123");
  EXPECT_EQ(grid().TextMatrix(1, col::CODE), QStringLiteral("CT123"));
  EXPECT_EQ(grid().TextMatrix(1, col::AMOUNT), QStringLiteral("9,000.00"));
  // The pending check reads the same code.
  click("lstListCT", "CT123");
  pending("CT", "CT123");
  click("lstListCT", "CT123");
  EXPECT_TRUE(nurse.messages.last().prompt.startsWith(QStringLiteral("Item is already requested. Time: ")));
  EXPECT_TRUE(send.orders().empty());
}

TEST_F(DeptPickTest, AnAudiometryRowNeverShowsARemovedExamsAmount) {
  details.answer();
  click("lstListCT", "C1");
  ASSERT_EQ(grid().TextMatrix(1, col::AMOUNT), QStringLiteral("5,000.00"));
  // Taken out from the orders grid: its row is emptied, the line unticked.
  send.removeOrder(1);
  EXPECT_FALSE(ticked("lstListCT", "C1"));
  details.answer();
  click("lstListAudio", "A1");
  EXPECT_EQ(grid().TextMatrix(1, col::DEPT), QStringLiteral("AU"));
  EXPECT_EQ(grid().TextMatrix(1, col::AMOUNT), QString());
  EXPECT_FALSE(send.orders().rows()[0].amount.has_value());
}
