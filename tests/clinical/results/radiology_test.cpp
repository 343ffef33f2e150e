// The radiology pages: each section's results of the patient by hospital
// number (the x-ray list with the reader's middle name, the CT list with the
// admission number in its last column like the other two), and the printed
// result of an ultrasound, with its section, title and signer.
#include "reviewfixture.h"

#include "clinical/results/radiologyprint.h"
#include "clinical/results/resultlist.h"
#include "clinical/results/resultpage.h"
#include "platform/reports/report.h"
#include "platform/ui/flexgridmodel.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

using namespace reviewtest;
using namespace resultreview;

namespace {

struct Radiology : ::testing::Test, Review {
  Radiology() {
    const auto add = [&](const char* dept, const char* request, const char* hosp, const char* id, const char* exam, int day,
                         const char* text) {
      conn().execute(
          QStringLiteral(
              "INSERT INTO RADIOLOGY..tbRadioResult (DepartmentID, RequestNum, HospNum, IdNum, ExamCode, ExamName,"
              " RequestDate, ExamDate, ResultDate, Interpretation, RadiologistID) VALUES (?, ?, ?, ?, 'X1', ?, ?, ?, ?, ?, 'D02')"),
          {QString::fromLatin1(dept), QString::fromLatin1(request), QString::fromLatin1(hosp), QString::fromLatin1(id),
           QString::fromLatin1(exam), at(day, 8), at(day, 9), at(day, 15), QString::fromLatin1(text)});
    };
    add("XR", "X-2", "H1", "2600001", "CHEST AP", 5, "No change.");
    add("XR", "X-1", "H1", "2600001", "CHEST PA", 4, "Clear lung fields.\nNormal heart size.");
    add("US", "U-1", "H1", "2600001", "WHOLE ABDOMEN", 4, "Fatty liver, grade I.");
    add("CT", "C-1", "H1", "2600001", "CRANIAL CT", 5, "No intracranial hemorrhage.");
    add("XR", "X-9", "H2", "2600101B", "CHEST PA", 3, "Other patient.");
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

}  // namespace

TEST_F(Radiology, EachSectionListsThePatientsResultsWithTheReaderAndTheStay) {
  const auto xrayMade = load(XrayTab);
  const ui::FlexGridModel& xray = xrayMade->model();
  ASSERT_EQ(xray.Rows(), 3);
  EXPECT_EQ(xray.Cols(), 10);
  EXPECT_EQ(xray.rowTexts(1), QStringList({"", "X-1", "CHEST PA", "03/04/2026 08:00:00 AM", "03/04/2026 03:00:00 PM", "DOC2", "ANA", "M",
                                           "Clear lung fields.\nNormal heart size.", "2600001"}));
  EXPECT_EQ(xray.TextMatrix(2, 1), "X-2");
  EXPECT_EQ(xray.TextMatrix(0, 9), " <Idnum");
  const auto ultraMade = load(UltraTab);
  const ui::FlexGridModel& ultra = ultraMade->model();
  EXPECT_EQ(ultra.Rows(), 2);
  EXPECT_EQ(ultra.TextMatrix(1, 2), "WHOLE ABDOMEN");
  const auto ctMade = load(CTTab);
  const ui::FlexGridModel& ct = ctMade->model();
  EXPECT_EQ(ct.rowTexts(1).mid(7), QStringList({"M", "No intracranial hemorrhage.", "2600001"}));
  EXPECT_EQ(ct.TextMatrix(0, 9), "Idnum");
  // The picked row's doctor, as "LAST , FIRST MIDDLE".
  bool found = false;
  for (const Shown& s : detailsOf(*ctMade, 1))
    if (s.control == QLatin1String("lblXrayInfo_24")) {
      EXPECT_EQ(s.text, "DOC2 , ANA M");
      found = true;
    }
  EXPECT_TRUE(found);
}

TEST_F(Radiology, PrintsTheUltrasoundWithItsSectionTitleAndSigner) {
  ASSERT_TRUE(
      openRadiologyReport(n.app, {QStringLiteral("UL"), QStringLiteral("U-1"), QStringLiteral("03/04/2026"), QStringLiteral("2600001")}))
      << n.messages.prompts().join('|').toStdString();
  QString text = n.app.Report->toPlainText();
  text.replace(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d [AP]M\\s+Page")), QStringLiteral("(now) Page"));
  EXPECT_EQ(text, expectedText(QStringLiteral("radioresult.expected.txt"))) << text.toStdString();
  // Another stay's number finds nothing of this patient.
  ASSERT_TRUE(openRadiologyReport(n.app, {QStringLiteral("XR"), QStringLiteral("X-1"), QString(), QStringLiteral("2600101B")}));
  EXPECT_FALSE(n.app.Report->toPlainText().contains("Clear lung fields"));
}
