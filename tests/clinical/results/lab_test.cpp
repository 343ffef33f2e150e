// The laboratory page's list: its rows from the results component, the
// section tints, and the result viewer it hands a picked result to (its
// members, read by a recording viewer, and the results it lists).
#include "reviewfixture.h"

#include "clinical/results/labresults.h"
#include "clinical/results/resultlist.h"
#include "clinical/results/resultpage.h"
#include "platform/ui/flexgridmodel.h"

#include <gtest/gtest.h>
#include <memory>

using namespace reviewtest;
using namespace resultreview;

namespace {

// Notes what it was shown, as the viewer's window would get it.
struct RecordingViewer : Drumlin::ResultViewer {
  int shown = 0;
  // The test compares these values by position, so the order of the list built in show() is part
  // of the check. AutoPrint is noted as its own name when set and as an empty text when not.
  QStringList members;
  QStringList results;
  // Has to be worked out inside show(), because the component's Recordset is null again once
  // viewLabResult returns. A flag is kept here rather than the pointer.
  bool recordsetWhileShown = false;
  void show(const Drumlin::labresultviewer& v, const sql::Rows& rows) override {
    ++shown;
    members = {v.CSNumber,
               v.RequestNum,
               v.AutoPrint ? "AutoPrint" : "",
               QString::number(v.ViewMode),
               v.HospitalNumber,
               v.IdNumber,
               v.RoomNumber,
               v.PatientName,
               v.Age,
               v.Sex,
               v.Status,
               v.StationID,
               v.UserID};
    recordsetWhileShown = v.Recordset && !v.Recordset->empty() && v.SQLConnection;
    // The recorder serves several calls in one test, so only the latest call's results stay, while
    // shown keeps counting.
    results.clear();
    for (const sql::Record& r : rows) results << r.text(QStringLiteral("LabExam")) + QLatin1Char('=') + r.text(QStringLiteral("Result"));
  }
};

// Three results belong to stay 2600001, two of them on slip CS1 and one on CS2, and the fourth
// belongs to another stay. The tests take row numbers 1 to 3 from the dates given here.
struct Lab : ::testing::Test, Review {
  RecordingViewer viewer;
  Lab() {
    n.app.LabResultViewer->setViewer(&viewer);
    addLab(conn(), "2600001", "R1", "CS1", "HEMATOLOGY", "LB1", "HEMOGLOBIN", "98", at(3, 8));
    // Blanks around the section and a null result: the tint must still match MICBIOLOGY, and the
    // viewer must list the exam as "CULTURE=".
    addLab(conn(), "2600001", "R2", "CS1", " MICBIOLOGY ", "LB5", "CULTURE", QVariant(), at(3, 9));
    addLab(conn(), "2600001", "R3", "CS2", "Hematology", "LB1", "HEMOGLOBIN", "104", at(4, 8));
    // Dated before the others, so it would come first in the list if the stay were not filtered.
    addLab(conn(), "2600101B", "R9", "CS9", "HEMATOLOGY", "LB1", "HEMOGLOBIN", "77", at(1, 8));
    open();
  }
  // A grid is a Qt model: it stays where it was made.
  std::unique_ptr<ResultList> list() {
    auto made = std::make_unique<ResultList>();
    // The page's columns are laid out before the records fill them.
    made->reset(resultPage(LabTab));
    made->load(loadRows(n.app, resultPage(LabTab), ctx));
    return made;
  }
};

}  // namespace

// Matching ignores blanks around the name but not its case or spelling: "  SEROLOGY " gets
// 0x0080FF, while "Serology" and "MICROBIOLOGY" get no tint.
TEST(LabTints, EachSectionAsTheLaboratoryWritesIt) {
  const struct {
    const char* section;
    std::optional<quint32> tint;
  } cases[] = {
      {"BLOOD CHEMISTRY", 0xC0C0FF}, {"HEMATOLOGY", 0x8080FF},       {"SEROLOGY", 0x0080FF},     {"HISTOPATHOLOGY", 0x80FFFF},
      {"MICBIOLOGY", 0x80FF80},      {"BLOOD BANK", 0xFFFF80},       {"VIROLOGY", 0xFF8080},     {"CLINICAL MICROSCOPY", 0xFF80FF},
      {"  SEROLOGY ", 0x0080FF},     {"MICROBIOLOGY", std::nullopt}, {"Serology", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    EXPECT_EQ(sectionTint(QString::fromLatin1(c.section)), c.tint);
  }
}

TEST_F(Lab, ListsTheStaysResultsInOrderTintedBySection) {
  const auto listMade = list();
  ui::FlexGridModel& grid = listMade->model();
  // One header row and the stay's three results.
  ASSERT_EQ(grid.Rows(), 4);
  EXPECT_EQ(grid.rowTexts(1), QStringList({"", "R1", "03/03/2026 08:00:00 AM", "LB1", "HEMOGLOBIN", "HEMATOLOGY", "CS1"}));
  // The current cell is moved first, so that a tint which walks the grid's current row without
  // putting it back is noticed below.
  grid.setCurrentCell(2, 3);
  tintLabList(*listMade);
  EXPECT_EQ(grid.Row(), 2) << "the tint leaves the nurse's row";
  for (int c = 1; c <= 6; ++c) {
    EXPECT_EQ(grid.cellBackColor(1, c), std::optional<quint32>(0x8080FF));
    EXPECT_EQ(grid.cellBackColor(2, c), std::optional<quint32>(0x80FF80));
    EXPECT_EQ(grid.cellBackColor(3, c), std::nullopt) << "a section in other letters keeps the grid's colour";
  }
  // The tint covers columns 1 to 6 and leaves column 0 as it was.
  EXPECT_EQ(grid.cellBackColor(1, 0), std::nullopt);
}

TEST_F(Lab, TheViewerGetsThePatientAndThePickedRowsRequestAndSlip) {
  const auto listMade = list();
  const ResultList& grid = *listMade;
  // Row 3 is R3 on slip CS2, the latest of the stay.
  const auto picked = pickedLabResult(grid, 3);
  ASSERT_TRUE(picked);
  ASSERT_TRUE(viewLabResult(n.app, ctx, *picked));
  EXPECT_EQ(viewer.shown, 1);
  EXPECT_EQ(viewer.members, QStringList({"CS2", "R3", "AutoPrint", "0", "H1", "2600001", "301", "DELA CRUZ ,JUAN SANTOS", ctx.header.txtAge,
                                         "M", "", "EY", "1002"}));
  EXPECT_TRUE(viewer.recordsetWhileShown);
  // A slip names every exam charged on it.
  EXPECT_EQ(viewer.results, QStringList({"HEMOGLOBIN=104"}));
  // Row 1 is R1, whose slip CS1 also carries R2, so picking one request shows both exams.
  ASSERT_TRUE(viewLabResult(n.app, ctx, *pickedLabResult(grid, 1)));
  // The order of the exams on a slip is not part of the check.
  viewer.results.sort();
  EXPECT_EQ(viewer.results, QStringList({"CULTURE=", "HEMOGLOBIN=98"}));
  // The request alone when the row has no slip.
  conn().execute(QStringLiteral("UPDATE LABORATORY..tbLabResult SET ChargeSlip = NULL WHERE RequestNum = 'R1'"));
  // The list is read again because the one made earlier still holds CS1 for this row.
  ASSERT_TRUE(viewLabResult(n.app, ctx, *pickedLabResult(*list(), 1)));
  EXPECT_EQ(viewer.results, QStringList({"HEMOGLOBIN=98"}));
  EXPECT_EQ(n.app.LabResultViewer->Recordset, nullptr) << "the list is released when the viewer returns";
}

TEST_F(Lab, NothingIsPickedOnAnEmptyRowAndAStayWithoutResultsShowsNoViewer) {
  const auto listMade = list();
  ResultList& grid = *listMade;
  // Row 0 is the header.
  EXPECT_FALSE(pickedLabResult(grid, 0));
  // The list has rows 0 to 3, so this adds a blank row 4 that has neither request nor slip.
  grid.model().setRows(5);
  EXPECT_FALSE(pickedLabResult(grid, 4));
  open("H2", "2600101B", "O");
  conn().execute(QStringLiteral("DELETE FROM LABORATORY..tbLabResult WHERE IdNum = '2600101B'"));
  EXPECT_FALSE(viewLabResult(n.app, ctx, {QStringLiteral("R9"), QStringLiteral("CS9")}));
  EXPECT_EQ(viewer.shown, 0);
  // The picked request is written to the component before its results are found to be empty, so it
  // stays there although nothing was shown.
  EXPECT_EQ(n.app.LabResultViewer->RequestNum, "R9");
}

TEST_F(Lab, TheResultsComponentKeepsOnlyTheLaboratoryModeOnTheSharedConnection) {
  // The two calls go wrong in different arguments, first the mode and then the connection string.
  // Both must throw and not answer with an empty list.
  EXPECT_THROW(n.app.NurseResults->GetResults(conn().connectionString(), QStringLiteral("2600001"), QStringLiteral("2")), sql::SqlError);
  EXPECT_THROW(n.app.NurseResults->GetResults(QStringLiteral("elsewhere"), QStringLiteral("2600001"), QStringLiteral("4")), sql::SqlError);
}
