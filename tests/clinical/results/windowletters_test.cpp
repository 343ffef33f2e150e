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

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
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

// The tabs of the window's strips that show and carry no letter.
QStringList unletteredTabs(const QWidget* window) {
  QStringList out;
  for (const QString& c : ui::unlettered(window))
    if (c.startsWith(QLatin1String("tabSSTab"))) out << c;
  return out;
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
      EXPECT_EQ(windowletters::unletteredTabs(&form), QStringList());
      EXPECT_EQ(windowletters::ownerOf(&form, QStringLiteral("Alt+S")), QString::fromLatin1(c.save));
    }
  }

  // Every button of the requests' page has a letter of its own, the reprint
  // too (it shows on a laboratory request).
  pages->setCurrentIndex(ClinicalFrame::kNursesActivity);
  QWidget* requests = pages->currentWidget();
  requests->findChild<QPushButton*>(QStringLiteral("cmdReprintLabRequest"))->show();
  EXPECT_EQ(ui::duplicateMnemonics(&form), QStringList()) << windowletters::listed(&form).toStdString();
  for (const QPushButton* b : requests->findChildren<QPushButton*>())
    if (b->isVisibleTo(&form)) {
      EXPECT_FALSE(QKeySequence::mnemonic(b->text()).isEmpty()) << b->objectName().toStdString();
    }
  requests->findChild<QPushButton*>(QStringLiteral("cmdReprintLabRequest"))->hide();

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
    EXPECT_EQ(ui::unlettered(dialog.get()), QStringList());
  }
}

namespace windowletters {

// The clinical screen on show and active, its focus on the header.
struct Keyboard {
  Review r;
  clinicalscreen::ClinicalScreens screens{r.n.app};
  clinicalscreen::frmFinal& form = screens.clinicalScreen();
  QTabWidget* pages = form.findChild<QTabWidget*>(QStringLiteral("tabSSTab1"));
  QTabWidget* results = form.findChild<QTabWidget*>(QStringLiteral("tabSSTab2"));

  Keyboard() {
    form.Form_Load({QStringLiteral("H1"), QStringLiteral("2600001"), QStringLiteral("I")});
    form.Timer1_Timer();
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  ~Keyboard() { form.hide(); }
  QString focused() const {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
  }
  // The focus in the control named, or for "" in any control of the page on show.
  bool focusedOn(const char* name) const {
    if (*name) return focused() == QLatin1String(name);
    QWidget* w = QApplication::focusWidget();
    return w && pages->currentWidget()->isAncestorOf(w);
  }
  // The keys, then a wait until the page shows with the focus where the
  // caller expects it: a letter focuses its page once the strip is done.
  // False when it never comes.
  bool press(const QKeySequence& keys, int page, const char* focus) {
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    QTest::keySequence(to, keys);
    return QTest::qWaitFor([&] { return pages->currentIndex() == page && focusedOn(focus); }, 2000);
  }
};

}  // namespace windowletters

TEST(ClinicalScreenKeys, ATabsLetterShowsItsPageWithTheFocusInItsFirstControl) {
  windowletters::Keyboard k;
  using chart::ClinicalFrame;
  EXPECT_EQ(k.focused(), QStringLiteral("lstListLaboratory")) << "the screen opens in its first tab's first control";
  const struct {
    const char* keys;
    int page, result;  // result: the results' page, -1 where the results do not show
    const char* first;  // "" any control of the page: which is first follows what the stay has sent
  } cases[] = {
      {"Alt+Q", ClinicalFrame::kNursesActivity, -1, ""},
      {"Alt+V", ClinicalFrame::kResults, 0, "txtXrayInterp"},
      {"Alt+U", ClinicalFrame::kResults, 1, "txtUltraInterp"},
      {"Alt+T", ClinicalFrame::kResults, 2, "txtCTInterp"},
      // A list without results is off: the focus goes on to the next control.
      {"Alt+B", ClinicalFrame::kResults, 3, "cmdExitResultL_1"},
      {"Alt+O", ClinicalFrame::kResults, 4, "cmdExitResultE_1"},
      {"Alt+H", ClinicalFrame::kResults, 5, "txtPT_0"},
      {"Alt+E", ClinicalFrame::kResults, 6, "txtNucInterp"},
      {"Alt+Y", ClinicalFrame::kResults, 7, "txtPulmoInterpretation"},
      {"Alt+X", ClinicalFrame::kResults, 0, "txtXrayInterp"},
      {"Alt+L", ClinicalFrame::kVitalSigns, -1, "mskBloodP"},
      {"Alt+F", ClinicalFrame::kProfile, -1, "profileScroll"},
      {"Alt+I", ClinicalFrame::kClinicalSummary, -1, "mshflexClin"},
      {"Alt+M", ClinicalFrame::kMedicines, -1, "flxSummary"},
      {"Alt+N", ClinicalFrame::kSendRequests, -1, "lstListLaboratory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // From the read-only header, where a click leaves the focus.
    k.form.findChild<QLineEdit*>(QStringLiteral("txtId"))->setFocus();
    EXPECT_TRUE(k.press(QKeySequence(QString::fromLatin1(c.keys)), c.page, c.first))
        << "page " << k.pages->currentIndex() << ", focus " << k.focused().toStdString();
    if (c.result >= 0) {
      EXPECT_EQ(k.results->currentIndex(), c.result);
    }
  }
  // The letter of the tab on show brings the focus back to its first control.
  k.form.findChild<QLineEdit*>(QStringLiteral("txtId"))->setFocus();
  EXPECT_TRUE(k.press(QKeySequence(QStringLiteral("Alt+N")), chart::ClinicalFrame::kSendRequests, "lstListLaboratory"))
      << k.focused().toStdString();
}

TEST(ClinicalScreenKeys, CtrlTabAndCtrlPageDownGoAlongTheTabsFromAnyControl) {
  windowletters::Keyboard k;
  using chart::ClinicalFrame;
  const struct {
    const char* keys;
    int page;
    const char* focus;  // "" any control of the page
  } steps[] = {
      {"Ctrl+Tab", ClinicalFrame::kNursesActivity, ""},
      {"Ctrl+PgDown", ClinicalFrame::kResults, "txtXrayInterp"},
      // From inside the results' own pages too: the screen's tabs move on.
      {"Ctrl+Tab", ClinicalFrame::kVitalSigns, "mskBloodP"},
      {"Ctrl+PgUp", ClinicalFrame::kResults, "txtXrayInterp"},
      {"Ctrl+Shift+Tab", ClinicalFrame::kNursesActivity, ""},
      {"Ctrl+Shift+Tab", ClinicalFrame::kSendRequests, "lstListLaboratory"},
      // Round the ends.
      {"Ctrl+PgUp", ClinicalFrame::kMedicines, "flxSummary"},
      {"Ctrl+PgDown", ClinicalFrame::kSendRequests, "lstListLaboratory"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.keys);
    EXPECT_TRUE(k.press(QKeySequence(QString::fromLatin1(s.keys)), s.page, s.focus))
        << "page " << k.pages->currentIndex() << ", focus " << k.focused().toStdString();
  }
}

// A page the screen shows by itself (the results back on X-ray at the
// header's tick) leaves the focus where the nurse has it, on a control she
// sees: F5 from the orders, F5 on the ultrasound page, and the next patient
// opened after the results were left on Ultrasound.
TEST(ClinicalScreenKeys, TheNextPatientAndF5LeaveTheFocusOnAControlInSight) {
  windowletters::Keyboard k;
  auto* timer = k.form.findChild<QTimer*>(QStringLiteral("Timer1"));
  const auto f5 = [&] {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QTRY_VERIFY(!timer->isActive());
  };
  const auto nextPatient = [&] {
    // The nurse leaves this patient by Exit, answering Yes.
    k.r.n.messages.answer(vb::vbYes);
    k.form.cmdExit_Click();
    ASSERT_FALSE(k.form.isVisible());
    k.form.Form_Load({QStringLiteral("H2"), QStringLiteral("2600101B"), QStringLiteral("O")});
    k.form.show();
    k.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&k.form));
    k.form.Timer1_Timer();
  };
  // A letter, and the page and control it shows.
  struct Letter {
    const char* keys;
    int page;
    const char* focus;
  };
  using chart::ClinicalFrame;
  const Letter results{"Alt+V", ClinicalFrame::kResults, "txtXrayInterp"};
  const Letter ultrasound{"Alt+U", ClinicalFrame::kResults, "txtUltraInterp"};
  const Letter orders{"Alt+N", ClinicalFrame::kSendRequests, "lstListLaboratory"};
  const Letter vitals{"Alt+L", ClinicalFrame::kVitalSigns, "mskBloodP"};
  const struct {
    const char* name;
    std::vector<Letter> letters;  // pressed first
    std::function<void()> then;
    const char* focus;
  } cases[] = {
      {"F5 from the orders, the results left on Ultrasound", {results, ultrasound, orders}, f5, "lstListLaboratory"},
      {"F5 on the ultrasound page: the x-ray page shown takes it", {results, ultrasound}, f5, "txtXrayInterp"},
      {"the next patient after Ultrasound", {results, ultrasound}, nextPatient, "lstListLaboratory"},
      {"F5 on the next patient's vital signs", {results, ultrasound, vitals}, f5, "mskBloodP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Letter& l : c.letters) ASSERT_TRUE(k.press(QKeySequence(QString::fromLatin1(l.keys)), l.page, l.focus)) << l.keys;
    c.then();
    EXPECT_EQ(k.results->currentIndex(), 0) << "the results are back on X-ray";
    EXPECT_EQ(k.focused(), QString::fromLatin1(c.focus));
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && focus->isVisible()) << "the keys go where the nurse sees them";
  }
}

TEST(ClinicalScreenKeys, TabGoesThroughTheOrderingAreaAsItIsLaidOut) {
  windowletters::Keyboard k;
  // Left to right along the lists, then the buttons under them, then the
  // orders; then the screen's buttons under the pages, the bar beside the
  // header from the top, and the tabs. The header is passed by.
  const QStringList laidOut{"lstListLaboratory", "lstListXray",  "lstListUltra",     "lstListOthers",    "cmdLabMore",
                            "cmdXrayMore",       "cmdUltraMore", "mshflexOrders",    "cmdSave",          "cmdDelete",
                            "cmdExit",           "cmdNextPatient_3", "cmdNextPatient_1", "cmdNextPatient_2", "",
                            "lstListLaboratory"};
  QStringList went{k.focused()};
  for (int i = 1; i < laidOut.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    went << (qobject_cast<QTabBar*>(QApplication::focusWidget()) ? QString() : k.focused());
  }
  EXPECT_EQ(went, laidOut);
  // Shift+Tab goes back the same way.
  QStringList back{k.focused()};
  for (int i = 1; i < laidOut.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    back.prepend(qobject_cast<QTabBar*>(QApplication::focusWidget()) ? QString() : k.focused());
  }
  EXPECT_EQ(back, laidOut);
}

TEST(ClinicalScreenCaptions, TheRehabilitationListShowsEveryHeadingWhole) {
  windowletters::Keyboard k;
  k.form.resize(1280, 740);
  k.pages->setCurrentIndex(chart::ClinicalFrame::kResults);
  k.results->setCurrentIndex(5);
  QApplication::processEvents();
  auto* list = k.form.findChild<QTableView*>(QStringLiteral("mshflexPT"));
  ASSERT_NE(list, nullptr);
  int last = list->model()->columnCount() - 1;
  while (last > 0 && list->isColumnHidden(last)) --last;
  EXPECT_EQ(list->model()->headerData(last, Qt::Horizontal).toString().trimmed(), QStringLiteral("ENDORSEMENT"));
  EXPECT_LE(list->columnViewportPosition(last) + list->columnWidth(last), list->viewport()->width());
}
