// The result strip's dispatcher and the list pages: which loads run when,
// the department the prints read, a failing load left pending, the fill of
// a list (one row per record), what a picked row shows, and the loaders of
// the heart station, rehabilitation, nuclear and pulmonary pages on real data.
#include "reviewfixture.h"

#include "clinical/chart/clinicalframe.h"
#include "clinical/results/resultlist.h"
#include "clinical/results/resultpage.h"
#include "clinical/results/resulttabs.h"
#include "platform/ui/flexgridmodel.h"

#include <gtest/gtest.h>
#include <memory>

using namespace reviewtest;
using namespace resultreview;

namespace {

// A frame as every opening leaves it, with a loader that notes each load.
struct Dispatch {
  // Declared before tabs, which is built on a reference to it.
  chart::ClinicalFrame frame;
  QList<int> loads;
  // No page has the number -1, so by default no load fails.
  int failing = -1;
  // The loader notes the page before it may throw, so a failed attempt is counted in loads as
  // well. It captures this, so a Dispatch has to stay where it was built.
  ResultTabs tabs{frame, [this](int tab) {
                    loads << tab;
                    if (tab == failing) throw sql::SqlError(QStringLiteral("server gone"));
                  }};
  // An opening marks the pages as not yet read, and the clicks in the tests start from that state.
  Dispatch() { frame.Form_Load(); }
};

}  // namespace

// The first click on a page loads it and marks it read in the frame's stay, and later clicks find
// the mark. Ultrasound, x-ray, ultrasound therefore loads twice, not three times.
TEST(ResultTabs, EachPageLoadsOncePerOpening) {
  struct Case {
    const char* name;
    QList<int> clicks;
    QList<int> loads;
  };
  const Case cases[] = {
      {"ultrasound, x-ray, ultrasound", {UltraTab, XrayTab, UltraTab}, {UltraTab, XrayTab}},
      {"CT, laboratory, CT", {CTTab, LabTab, CTTab}, {CTTab, LabTab}},
      {"every page once", {UltraTab, HeartTab, PTTab, NuclearTab, PulmoTab, LabTab}, {UltraTab, HeartTab, PTTab, NuclearTab, PulmoTab, LabTab}},
      {"back and forth costs nothing", {HeartTab, PTTab, HeartTab, PTTab}, {HeartTab, PTTab}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so that no page is still marked read from the case before.
    Dispatch d;
    for (int t : c.clicks) d.tabs.tabSSTab2_Click(t);
    EXPECT_EQ(d.loads, c.loads);
  }
  // A new opening reads every page again.
  Dispatch d;
  d.tabs.tabSSTab2_Click(HeartTab);
  // Opening again clears the marks, so the heart page is loaded a second time.
  d.frame.Form_Load();
  d.tabs.tabSSTab2_Click(HeartTab);
  EXPECT_EQ(d.loads, QList<int>({HeartTab, HeartTab}));
}

TEST(ResultTabs, AFailingLoadLeavesItsPagePendingForTheNextVisit) {
  Dispatch d;
  d.failing = LabTab;
  // The loader's error passes through the click to the caller.
  EXPECT_THROW(d.tabs.tabSSTab2_Click(LabTab), sql::SqlError);
  // The page is marked read only after its load succeeds; marked earlier, it would stay empty
  // until the next opening.
  EXPECT_FALSE(d.frame.stay().read.results[LabTab]);
  d.failing = -1;
  d.tabs.tabSSTab2_Click(HeartTab);
  d.tabs.tabSSTab2_Click(LabTab);
  // By now the load has succeeded, so this click adds nothing to loads.
  d.tabs.tabSSTab2_Click(LabTab);
  // The first LabTab is the failed attempt and the last is the retry.
  EXPECT_EQ(d.loads, QList<int>({LabTab, HeartTab, LabTab}));
  EXPECT_TRUE(d.frame.stay().read.results[LabTab]);
}

TEST(ResultList, EveryRecordHasItsOwnRowEvenWithoutANumber) {
  const ResultPage& page = resultPage(NuclearTab);
  // The records are matched to the page's columns by these field names.
  const QStringList names{"TRANS. NO.",   "EXAM. NAME",    "TRANS. DATE",    "RESULT DATE",
                          "DR. LASTNAME", "DR. FIRSTNAME", "Dr. MiddleName", "Interpretation"};
  // The null dates and the null first name must show as empty cells, without shifting the cells
  // after them.
  const auto record = [&](const QVariant& number, const char* exam) {
    return sql::makeRecord(names, {number, QString::fromLatin1(exam), QVariant(), QVariant(), "L", QVariant(), "M", "text"});
  };
  ResultList list;
  // Taken once and read after each reset and load, since the list refills the same model.
  const ui::FlexGridModel& grid = list.model();
  list.reset(page);
  // Eight fields and the leading column 0, which holds no field.
  EXPECT_EQ(grid.Cols(), 9);
  EXPECT_EQ(grid.ColWidth(0), 1);
  EXPECT_EQ(grid.ColWidth(2), 3001);
  // A first record without a number is a result like the others.
  EXPECT_EQ(list.load({record(QVariant(), "FIRST"), record("N2", "SECOND"), record("", "THIRD")}), 3);
  // A null number and an empty one each get their own row, so the three records make four rows
  // with the header.
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(grid.rowTexts(1), QStringList({"", "", "FIRST", "", "", "L", "", "M", "text"}));
  EXPECT_EQ(grid.TextMatrix(2, 2), "SECOND");
  EXPECT_EQ(grid.TextMatrix(3, 2), "THIRD");
  // No record: the header and one blank row.
  list.reset(page);
  EXPECT_EQ(list.load({}), 0);
  EXPECT_EQ(grid.Rows(), 2);
  // Joined without a separator, the row is empty only if each of its cells is.
  EXPECT_EQ(grid.rowTexts(1).join(QString()), QString());
  // The header text, with its trailing blank, is there even when nothing was loaded.
  EXPECT_EQ(grid.TextMatrix(0, 1), "Trans. No ");
}

TEST(ResultList, APickedRowFillsItsPageAndTheDoctorKeepsItsSeparators) {
  // One record whose field of column c holds "c<c>", column 5's empty.
  const auto listOf = [](const ResultPage& page) {
    QStringList names;
    QVariantList values;
    for (int c = 1; c <= int(page.columns.size()); ++c) {
      // Grid column 0 has no field, so grid column c takes its field from index c - 1.
      names << page.columns[size_t(c - 1)].field;
      // Naming each value after its column lets the expected texts below show which column feeds
      // which control.
      values << (c == 5 ? QString() : QStringLiteral("c%1").arg(c));
    }
    auto list = std::make_unique<ResultList>();
    list->reset(page);
    list->load({sql::makeRecord(names, values)});
    return list;
  };
  const ResultPage& page = resultPage(PulmoTab);
  const auto grid = listOf(page);
  const auto shown = [](const std::vector<Shown>& s) {
    QStringList out;
    for (const Shown& x : s) out << x.control + QLatin1Char('=') + x.text;
    return out;
  };
  // The controls do not follow the column order: lblPulmoInfo_8 takes column 2. The doctor's name
  // is put together from columns 5, 6 and 7, and with column 5 empty it still keeps its separator,
  // giving " , c6 c7".
  EXPECT_EQ(shown(detailsOf(*grid, 1)), QStringList({"lblPulmoInfo_5=c1", "lblPulmoInfo_6=c3", "lblPulmoInfo_7=c4", "lblPulmoInfo_8=c2",
                                                     "txtPulmoInterpretation=c8", "lblPulmoInfo_9= , c6 c7"}));
  // Column 5 feeds txtPT_0 here, so the empty field shows as an empty control and is not left out.
  EXPECT_EQ(shown(detailsOf(*listOf(resultPage(PTTab)), 1)), QStringList({"txtPT_0=", "txtPT_1=c6", "txtPT_2=c7"}));
  // Outside the data rows every control empties.
  for (const Shown& s : detailsOf(*grid, 0)) EXPECT_TRUE(s.text.isEmpty()) << s.control.toStdString();
}

struct PageLoads : ::testing::Test, Review {
  PageLoads() {
    // N-2 is a day later than N-1 but is inserted first, so the order of the list must come from
    // the dates. The heart results below are reversed in the same way.
    addDeptResult(conn(), "NU", "2600001", "", "N-2", "BONE SCAN", at(5, 10), "D02", "two");
    // Has no doctor, so its three name columns must stay blank while the result is still listed.
    addDeptResult(conn(), "NU", "2600001", "", "N-1", "THYROID SCAN", at(4, 10), QVariant(), "one");
    addDeptResult(conn(), "PA", "2600001", "", "R-1", "SPIROMETRY", at(4, 9), "D01", "pulmo");
    addDeptResult(conn(), "PT", "2600001", "PT-1", "P-1", "GAIT TRAINING", at(4, 8), "D01", "rehab");
    // Must stay out of the first stay's list, and is the one nuclear result of the visit opened at
    // the end of the test.
    addDeptResult(conn(), "NU", "2600101B", "", "N-9", "OTHER STAY", at(4, 10), "D01", "other");
    addHeart(conn(), "2600001", "H-2", "D", "ECG", at(6, 9));
    addHeart(conn(), "2600001", "H-1", "A", "2D ECHO", at(5, 9));
    open();
  }
  // A grid is a Qt model: it stays where it was made.
  std::unique_ptr<ResultList> load(int tab) {
    auto list = std::make_unique<ResultList>();
    list->reset(resultPage(tab));
    list->load(loadRows(n.app, resultPage(tab), ctx));
    return list;
  }
};

TEST_F(PageLoads, EachPageListsItsOwnDepartmentOfTheStayOldestFirst) {
  // The list is held in a variable because the model reference below points into it.
  const auto nuclearMade = load(NuclearTab);
  const ui::FlexGridModel& nuclear = nuclearMade->model();
  ASSERT_EQ(nuclear.Rows(), 3);
  EXPECT_EQ(nuclear.rowTexts(1),
            QStringList({"", "N-1", "THYROID SCAN", "03/04/2026 10:00:00 AM", "03/04/2026 11:00:00 AM", "", "", "", "interpretation one"}));
  // Columns 5 to 7 hold the doctor's last, first and middle names, found from the code D02.
  EXPECT_EQ(nuclear.rowTexts(2).mid(5, 3), QStringList({"DOC2", "ANA", "M"}));
  const auto pulmoMade = load(PulmoTab);
  const ui::FlexGridModel& pulmo = pulmoMade->model();
  EXPECT_EQ(pulmo.Rows(), 2);
  EXPECT_EQ(pulmo.TextMatrix(1, 2), "SPIROMETRY");
  const auto ptMade = load(PTTab);
  const ui::FlexGridModel& pt = ptMade->model();
  EXPECT_EQ(pt.rowTexts(1), QStringList({"", "PT-1", "P-1", "GAIT TRAINING", "03/04/2026 09:00:00 AM", "result rehab", "evaluation rehab",
                                         "endorsement rehab"}));
  const auto heartMade = load(HeartTab);
  const ui::FlexGridModel& heart = heartMade->model();
  ASSERT_EQ(heart.Rows(), 3);
  // The heart page shows its doctors as codes, where the nuclear page shows names.
  EXPECT_EQ(heart.rowTexts(1), QStringList({"", "H-1", "2D ECHO", "03/05/2026 09:00:00 AM", "03/05/2026 11:00:00 AM", "A", "D01", "D02"}));
  EXPECT_EQ(heart.TextMatrix(2, 1), "H-2");
  // The visit has only its own result.
  open("H2", "2600101B", "O");
  // The list is loaded again because opening the visit changed the context the rows are read for.
  EXPECT_EQ(load(NuclearTab)->model().TextMatrix(1, 2), "OTHER STAY");
  // The visit has no heart results, but an empty list keeps one blank row, so row 1 can still be
  // read.
  EXPECT_EQ(load(HeartTab)->model().TextMatrix(1, 1), "");
}
