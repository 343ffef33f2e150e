// Leaving the clinical screen by every road there is (each page's exit, the
// medicines page's Exit, Save and Print/Save, Esc, the close box, Alt+S on
// the medicines page) with nothing typed, an order not sent, a reading typed
// and not saved: Exit and every page's exit ask always; the other roads ask
// exactly when something would be lost. No keeps the screen and the work,
// Yes closes. F5, the next patient's key, closes nothing and asks nothing.
#include "clinical/ordering/orderingscreenfixture.h"

#include "clinical/screen/clinicalscreens.h"
#include "clinical/screen/frmfinal.h"
#include "clinical/chart/clinicalframe.h"
#include "clinical/results/resultpage.h"
#include "clinical/ordering/forms/examlistview.h"
#include "clinical/ordering/forms/orderingscreens.h"
#include "components/clsresults.h"
#include "components/clsvelkor.h"
#include "components/labresultviewer.h"
#include "platform/ui/flexgrid.h"
#include "support/screendriving.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// The suite's files build as one: the fixture's names stay in here.
namespace leavingscreen {

using chart::ClinicalFrame;

const QString kAsked = QStringLiteral("Do you want to cancel?");

// The screen closes through its question, or through a save: no public
// close passes the question by.
template <class Screen>
concept ClosesWithoutAsking = requires(Screen& s) { s.Unload(); } || requires(Screen& s) { s.closeSaved(0); };
static_assert(!ClosesWithoutAsking<clinicalscreen::frmFinal>);

// The whole screen on the stay's database: chart tabs, ordering tabs and
// result pages, the exam lists' unloading noted, request details answered
// from a script. One per road and work, so what one leaves behind (an
// answer not asked for, the screen left open, an order) is not the next's.
struct Leaving {
  orderingtest::Station nurse;
  orderingtest::ScriptedDetails details;
  charttest::ScriptedApproval approval;
  ordering::forms::OrderingScreens ordering{nurse.app};
  clinicalscreen::frmFinal form{nurse.app};
  int unloads = 0;

  explicit Leaving(const sql::ConnectionInfo& db) : nurse(db) {
    nurse.app.NurseResults = std::make_unique<Caspen::clsResults>(nurse.app.conEndo);
    nurse.app.LabResultViewer = std::make_unique<Drumlin::labresultviewer>();
    nurse.app.RadiologySearch = std::make_unique<Velkor::clsVelkor>();
    nurse.app.RadiologySearch->InitConnection(nurse.app.conEndo);
    orderingtest::attachOrdering(ordering, form, approval, details);
    clinicalscreen::attachResultPages(nurse.app, form);
    clinicalscreen::frmFinal::Openers o;
    o.unloadExamLists = [this] { ++unloads; };
    form.setOpeners(std::move(o));
  }
  ~Leaving() { form.hide(); }

  void open() {
    form.Form_Load({QStringLiteral("H1"), QStringLiteral("2600001"), QStringLiteral("I")});
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.Timer1_Timer();
  }
  template <class W>
  W* find(const char* name) {
    W* w = form.findChild<W*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
  }
  // "Fasting blood sugar", "STAT FBS PLEASE" on the orders grid.
  void order() {
    auto* lab = find<ordering::forms::ExamListView>("lstListLaboratory");
    ordering::ExamList& list = lab->list();
    for (int i = 0; i < list.count(); ++i)
      if (list.text(i).trimmed().endsWith(QLatin1String("L2"))) {
        details.answer(QStringLiteral("Y"), QStringLiteral("STAT FBS PLEASE"));
        testsupport::clickListRow(lab, i);
      }
    ASSERT_EQ(ordering.sendRequests().orders().rows().size(), 1u);
  }
  size_t orders() { return ordering.sendRequests().orders().rows().size(); }
  void show(int tab, int page) {
    find<QTabWidget>("tabSSTab1")->setCurrentIndex(tab);
    if (page >= 0) find<QTabWidget>("tabSSTab2")->setCurrentIndex(page);
  }
};

enum class Work { Nothing, UnsentOrder, TypedReading };

struct Road {
  const char* name;
  int tab;
  int page;  // of the results' strip; -1 none
  std::function<void(Leaving&)> leave;
  bool closes = true;  // F5 reloads the header and stays
  bool alwaysAsks = false;  // Exit and the pages' exits, which end in it
};

std::function<void(Leaving&)> clickOn(const char* button) {
  return [button](Leaving& s) {
    auto* b = s.find<QPushButton>(button);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  };
}

std::function<void(Leaving&)> keyOn(const char* widget, Qt::Key key) {
  return [=](Leaving& s) {
    QWidget* w = s.find<QWidget>(widget);
    w->setFocus();
    QTest::keyClick(w, key);
  };
}

// A button's letter pressed on a control: the button clicks once it has
// shown itself pressed.
std::function<void(Leaving&)> letterOn(const char* widget, Qt::Key key, const char* button) {
  return [=](Leaving& s) {
    QWidget* w = s.find<QWidget>(widget);
    w->setFocus();
    QTest::keyClick(w, key, Qt::AltModifier);
    auto* b = s.find<QPushButton>(button);
    QTRY_VERIFY(!b->isDown());
  };
}

}  // namespace leavingscreen

TEST(ClinicalScreenLeaving, EveryRoadOutAsksWhenWorkWouldBeLostExitAlwaysAndNoKeepsIt) {
  using namespace leavingscreen;
  using namespace resultreview;
  const Road roads[] = {
      {"Exit", ClinicalFrame::kSendRequests, -1, clickOn("cmdExit"), true, true},
      {"Esc on the exam lists", ClinicalFrame::kSendRequests, -1, keyOn("lstListLaboratory", Qt::Key_Escape)},
      {"the close box", ClinicalFrame::kSendRequests, -1, [](Leaving& s) { s.form.close(); }},
      {"tracking Exit", ClinicalFrame::kNursesActivity, -1, clickOn("cmdView_1"), true, true},
      {"vital signs Exit", ClinicalFrame::kVitalSigns, -1, clickOn("cmdVitalExit_0"), true, true},
      {"profile Exit", ClinicalFrame::kProfile, -1, clickOn("cmdEXitProfile"), true, true},
      {"clinical summary Exit", ClinicalFrame::kClinicalSummary, -1, clickOn("cmdClinical_1"), true, true},
      {"medicines Exit", ClinicalFrame::kMedicines, -1, clickOn("cmdSummary_0")},
      {"medicines Save", ClinicalFrame::kMedicines, -1, clickOn("cmdSummary_1")},
      {"medicines Print/Save", ClinicalFrame::kMedicines, -1, clickOn("cmdSummary_2")},
      {"Alt+S on the medicines list", ClinicalFrame::kMedicines, -1, letterOn("flxSummary", Qt::Key_S, "cmdSummary_1")},
      {"Esc on the medicines list", ClinicalFrame::kMedicines, -1, keyOn("flxSummary", Qt::Key_Escape)},
      {"x-ray exit", ClinicalFrame::kResults, XrayTab, clickOn("cmdResultX_1"), true, true},
      {"ultrasound exit", ClinicalFrame::kResults, UltraTab, clickOn("cmdResultU_1"), true, true},
      {"CT exit", ClinicalFrame::kResults, CTTab, clickOn("cmdCtexit_1"), true, true},
      {"laboratory exit", ClinicalFrame::kResults, LabTab, clickOn("cmdExitResultL_0"), true, true},
      {"heart station exit", ClinicalFrame::kResults, HeartTab, clickOn("cmdExitResultE_0"), true, true},
      {"nuclear exit", ClinicalFrame::kResults, NuclearTab, clickOn("cmdNuclear_1"), true, true},
      {"pulmonary exit", ClinicalFrame::kResults, PulmoTab, clickOn("cmdPulmo_1"), true, true},
      {"F5, the next patient's key", ClinicalFrame::kSendRequests, -1,
       [](Leaving& s) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
         auto* timer = s.form.findChild<QTimer*>(QStringLiteral("Timer1"));
         QTRY_VERIFY(!timer->isActive());
       },
       false},
  };
  const struct {
    const char* name;
    Work work;
  } works[] = {{"nothing typed", Work::Nothing}, {"an unsent order", Work::UnsentOrder}, {"a reading typed", Work::TypedReading}};

  orderingtest::OrderingDb db;
  for (const Road& road : roads)
    for (const auto& w : works) {
      SCOPED_TRACE(std::string(road.name) + ", " + w.name);
      Leaving s(db.db.info());
      s.open();
      if (w.work == Work::UnsentOrder) s.order();
      if (w.work == Work::TypedReading) {
        s.show(ClinicalFrame::kVitalSigns, -1);
        QTest::keyClicks(s.find<QLineEdit>("txtPulserate"), QStringLiteral("88"));
      }
      s.show(road.tab, road.page);
      s.nurse.messages.clear();
      const bool asks = (w.work != Work::Nothing || road.alwaysAsks) && road.closes;
      if (asks) s.nurse.messages.answer(vb::vbNo);
      road.leave(s);
      EXPECT_EQ(s.nurse.messages.prompts(), asks ? QStringList{kAsked} : QStringList());
      EXPECT_EQ(s.form.isVisible(), asks || !road.closes);
      if (w.work == Work::UnsentOrder) {
        EXPECT_EQ(s.orders(), 1u) << "the order is still on the grid";
      }
      if (w.work == Work::TypedReading) {
        EXPECT_EQ(s.find<QLineEdit>("txtPulserate")->text(), QStringLiteral("88"));
      }
      if (asks) {
        EXPECT_EQ(s.unloads, 0);
        // Yes lets it go.
        s.nurse.messages.answer(vb::vbYes);
        road.leave(s);
        EXPECT_EQ(s.nurse.messages.prompts(), QStringList({kAsked, kAsked}));
        EXPECT_FALSE(s.form.isVisible());
      }
      EXPECT_TRUE(s.nurse.messages.allAnswersUsed());
      EXPECT_EQ(s.unloads, s.form.isVisible() ? 0 : 1) << "the exam lists go once, with the screen";
    }
}
