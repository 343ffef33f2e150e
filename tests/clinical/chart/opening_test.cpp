// Opening the clinical screen when one of its reads fails: the failing read
// is named in one message, every other read still fills its part of the
// screen, and the failed one is read again when its tab is chosen.
#include "clinical/results/reviewfixture.h"

#include "clinical/screen/clinicalscreens.h"
#include "clinical/screen/frmfinal.h"
#include "clinical/results/forms/resultreviewpages.h"
#include "clinical/results/resultpage.h"
#include "platform/ui/flexgrid.h"

#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

struct Opening : ::testing::Test, reviewtest::Review {
  std::unique_ptr<clinicalscreen::frmFinal> form;
  resultreview::forms::ResultReviewPages* pages = nullptr;

  Opening() {
    conn().execute(
        QStringLiteral("INSERT INTO STATION..tbNurseVitalSigns (IdNum, VitalDate, BloodPressure, Temperature, PulseRate, RespiratoryRate,"
                       " Encoder) VALUES ('2600001', ?, '120/80', '37.5', '72', '18', '1002')"),
        {reviewtest::at(3, 8)});
    conn().execute(QStringLiteral(
        "INSERT INTO STATION..tbNurseProfile (Hospnum, IDNum, briefhistory) VALUES ('H1', '2600001', 'TWO DAYS OF MELENA')"));
    conn().execute(
        QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (DepartmentID, RequestNum, HospNum, IdNum, ExamCode, ExamName, ExamDate,"
                       " ResultDate, Interpretation, RadiologistID) VALUES ('XR', 'R1', 'H1', '2600001', 'X1', 'CHEST PA', ?, ?, 'Clear.',"
                       " 'D06')"),
        {reviewtest::at(2, 13), reviewtest::at(2, 14)});
    form = std::make_unique<clinicalscreen::frmFinal>(n.app);
    form->frame().hooks().Load_ProcessedRequests = [] {};
    clinicalscreen::attachResultPages(n.app, *form);
    pages = form->findChild<resultreview::forms::ResultReviewPages*>();
  }
  template <class W>
  W* find(const char* name) {
    W* w = form->findChild<W*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
  }
  QTabWidget* tabs() { return find<QTabWidget>("tabSSTab1"); }
};

}  // namespace

TEST_F(Opening, AFailingXrayReadIsNamedAndTheRestOfTheScreenLoads) {
  // The whole x-ray table gone: its read fails at the opening and again later.
  conn().execute(QStringLiteral("DROP TABLE RADIOLOGY..tbRadioResult"));
  tabs()->setCurrentIndex(chart::ClinicalFrame::kProfile);
  n.messages.clear();
  form->Form_Load({QStringLiteral("H1"), QStringLiteral("2600001"), QStringLiteral("I")});

  ASSERT_EQ(n.messages.shown().size(), 1u) << n.messages.prompts().join('|').toStdString();
  const vb::ScriptedMessages::Shown& told = n.messages.last();
  EXPECT_TRUE(told.prompt.startsWith(clinicalscreen::kOpenedInPart)) << told.prompt.toStdString();
  EXPECT_TRUE(told.prompt.contains(QStringLiteral("\r\nThe x-ray results: "))) << told.prompt.toStdString();
  EXPECT_EQ(told.prompt.count(QStringLiteral("\r\n")), 2) << "one line for the one failed read";
  EXPECT_EQ(told.style, vb::vbCritical);

  // Everything after the x-ray read is on the screen.
  EXPECT_EQ(find<ui::FlexGrid>("mshflexProcessed3")->model().rowTexts(1).mid(2, 2), QStringList({"120/80", "37.5"}));
  EXPECT_EQ(find<QLineEdit>("txtBriefHistory")->text(), "TWO DAYS OF MELENA");
  EXPECT_EQ(find<ui::FlexGrid>("mshflexClin")->model().TextMatrix(1, 1).trimmed(), "2600001");
  EXPECT_EQ(find<QLineEdit>("txtPxAccount")->text(), "MEDICARD");
  EXPECT_EQ(tabs()->currentIndex(), chart::ClinicalFrame::kSendRequests);

  // The x-ray list is still to be read: the results tab's first showing reads it again.
  EXPECT_FALSE(form->frame().stay().read.results[0]);
  n.messages.clear();
  tabs()->setCurrentIndex(chart::ClinicalFrame::kResults);
  ASSERT_EQ(n.messages.shown().size(), 1u);
  EXPECT_EQ(n.messages.last().style, vb::vbCritical);
}

TEST_F(Opening, AnOpeningWhoseReadsAllSucceedSaysNothing) {
  form->Form_Load({QStringLiteral("H1"), QStringLiteral("2600001"), QStringLiteral("I")});
  EXPECT_TRUE(n.messages.shown().empty()) << n.messages.prompts().join('|').toStdString();
  EXPECT_EQ(pages->list(resultreview::XrayTab).TextMatrix(1, 2).trimmed(), "CHEST PA");
}
