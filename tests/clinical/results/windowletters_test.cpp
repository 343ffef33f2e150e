// Every clinical window and dialog gives each of its letters (Alt and a
// letter) to one action: a letter two controls share runs neither, it only
// moves the focus between them. The clinical screen is checked page by page,
// as the nurse sees it: a page's letters count while it shows, and where a
// page has a Save of its own, Alt+S is that page's.
#include "reviewfixture.h"

#include "clinical/chart/clinicalframe.h"
#include "clinical/screen/clinicalscreens.h"
#include "clinical/screen/frmfinal.h"
#include "clinical/chart/forms/frmhbps.h"
#include "clinical/ordering/exampick.h"
#include "clinical/ordering/forms/frmdeptpicklist.h"
#include "clinical/ordering/forms/frmnurseactivityrequest.h"
#include "clinical/ordering/forms/frmremarks.h"
#include "clinical/ordering/forms/orderingscreens.h"
#include "clinical/results/forms/frmlabresultviewer.h"
#include "clinical/results/forms/frmoptions.h"
#include "clinical/results/forms/frmpatientexams.h"
#include "clinical/results/forms/frmpatientresultinquiry.h"
#include "platform/ui/mnemonics.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace reviewtest;

namespace windowletters {

QString listed(const QWidget* window) {
  QStringList all;
  for (const ui::Mnemonic& m : ui::mnemonics(window))
    all << m.key + QLatin1Char(' ') + m.owner + QStringLiteral(" \"") + m.caption + QLatin1Char('"');
  return all.join(QLatin1Char('\n'));
}

// Who answers the key on the window as it shows now; "" nobody.
QString ownerOf(const QWidget* window, const QString& key) {
  QStringList owners;
  for (const ui::Mnemonic& m : ui::mnemonics(window))
    if (m.key == key) owners << m.owner;
  return owners.join(QLatin1Char(','));
}

}  // namespace windowletters

TEST(ClinicalWindowLetters, EachPageOfTheClinicalScreenGivesEachLetterToOneAction) {
  Review r;
  clinicalscreen::ClinicalScreens screens(r.n.app);
  clinicalscreen::frmFinal& form = screens.clinicalScreen();
  form.Form_Load({QStringLiteral("H1"), QStringLiteral("2600001"), QStringLiteral("I")});
  form.Timer1_Timer();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* pages = form.findChild<QTabWidget*>(QStringLiteral("tabSSTab1"));
  auto* results = form.findChild<QTabWidget*>(QStringLiteral("tabSSTab2"));
  using chart::ClinicalFrame;
  // Who answers Alt+S on each page: the orders' Save, or the page's own.
  const struct {
    int page;
    const char* save;
  } cases[] = {{ClinicalFrame::kSendRequests, "cmdSave"},  {ClinicalFrame::kNursesActivity, "cmdSave"},
               {ClinicalFrame::kResults, "cmdSave"},       {ClinicalFrame::kVitalSigns, "cmdSaveVitalSign"},
               {ClinicalFrame::kProfile, "cmdSave"},       {ClinicalFrame::kClinicalSummary, "cmdSave"},
               {ClinicalFrame::kMedicines, "cmdSummary_1"}};
  ASSERT_EQ(int(std::size(cases)), pages->count());
  for (const auto& c : cases) {
    pages->setCurrentIndex(c.page);
    const int inner = c.page == ClinicalFrame::kResults ? results->count() : 1;
    for (int i = 0; i < inner; ++i) {
      if (c.page == ClinicalFrame::kResults) results->setCurrentIndex(i);
      SCOPED_TRACE(
          QString(pages->tabText(c.page) + QLatin1Char(' ') + (c.page == ClinicalFrame::kResults ? results->tabText(i) : QString()))
              .toStdString());
      EXPECT_EQ(ui::duplicateMnemonics(&form), QStringList()) << windowletters::listed(&form).toStdString();
      EXPECT_EQ(windowletters::ownerOf(&form, QStringLiteral("Alt+S")), QString::fromLatin1(c.save));
    }
  }

  // The letter runs the page's own Save; back on the orders' page, the orders' Save.
  auto* ordersSave = form.findChild<QPushButton*>(QStringLiteral("cmdSave"));
  auto* vitalSave = form.findChild<QPushButton*>(QStringLiteral("cmdSaveVitalSign"));
  int orders = 0, vitals = 0;
  // Counted before the screen's own handlers run, which ask or refuse.
  ordersSave->disconnect();
  vitalSave->disconnect();
  QObject::connect(ordersSave, &QPushButton::clicked, [&] { ++orders; });
  QObject::connect(vitalSave, &QPushButton::clicked, [&] { ++vitals; });
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  pages->setCurrentIndex(ClinicalFrame::kVitalSigns);
  QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return vitals == 1; }, 2000));
  EXPECT_EQ(ordersSave->text(), QStringLiteral("Save")) << "the orders' Save shows no letter here";
  pages->setCurrentIndex(ClinicalFrame::kSendRequests);
  QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return orders == 1; }, 2000));
  EXPECT_EQ(ordersSave->text(), QStringLiteral("&Save"));
  EXPECT_EQ(vitals, 1);
  form.hide();
}

TEST(ClinicalWindowLetters, EachClinicalDialogGivesEachLetterToOneAction) {
  Review r;
  core::AppState& app = r.n.app;
  charttest::ScriptedApproval approval;
  ordering::forms::OrderingScreens ordering(app);
  ordering::forms::frmRemarks details(app);
  ordering::NurseRequestEntry entry(app, details);
  resultinquiry::ViewMode mode = resultinquiry::ViewMode::PerExam;
  resultinquiry::InquiryState inquiry;
  using Make = std::function<std::unique_ptr<QWidget>()>;
  const std::pair<const char*, Make> dialogs[] = {
      {"discharge order", [&] { return std::make_unique<chart::forms::frmHBPS>(app, approval); }},
      {"request details", [&] { return std::make_unique<ordering::forms::frmRemarks>(app); }},
      {"request grid", [&] { return std::make_unique<ordering::forms::frmNurseActivityRequest>(app, entry); }},
      {"a department's pick list",
       [&] {
         return std::make_unique<ordering::forms::frmDeptPickList>(ordering, *ordering::deptPick(QStringLiteral("lstListCT")), nullptr);
       }},
      {"laboratory result viewer", [&] { return std::make_unique<resultreview::forms::frmLabResultViewer>(app); }},
      {"inquiry departments", [&] { return std::make_unique<resultinquiry::forms::frmOptions>(app, nullptr); }},
      {"inquiry", [&] { return std::make_unique<resultinquiry::forms::frmPatientResultInquiry>(app, inquiry, nullptr); }},
      {"x-ray exam list",
       [&] {
         return std::make_unique<resultinquiry::forms::frmPatientExams>(app, resultinquiry::ExamList::Xray, mode,
                                                                        resultinquiry::ExamListOpening{});
       }},
      {"laboratory exam list", [&] {
         return std::make_unique<resultinquiry::forms::frmPatientExams>(app, resultinquiry::ExamList::Lab, mode,
                                                                        resultinquiry::ExamListOpening{});
       }}};
  for (const auto& [name, make] : dialogs) {
    SCOPED_TRACE(name);
    const std::unique_ptr<QWidget> dialog = make();
    EXPECT_EQ(ui::duplicateMnemonics(dialog.get()), QStringList()) << windowletters::listed(dialog.get()).toStdString();
  }
}
