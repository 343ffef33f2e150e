// Every list with a search box over it, on the demo hospital, typed at
// machine speed: a search, then Down, enters the list on its first row,
// highlighted, whichever row the search left current ("M", Enter, Down,
// Enter took the second MENDOZA). The next Down goes to the second row.
//
// Here because this suite's program holds the screens of every subsystem
// that has such a list: the patient and code look-ups, the request, result
// and assessment lists, the pharmacy status and the cash payments.
#include "billing/forms/frmassessmentstatus.h"
#include "billing/forms/frmlistcashcomm.h"
#include "billing/forms/frmrequestmaster.h"
#include "components/clscodesearch.h"
#include "components/clsvelkor.h"
#include "components/clslistdrugs.h"
#include "core/appstate.h"
#include "core/forms/codepickerlist.h"
#include "lookup/clscashpatientsearch.h"
#include "lookup/clsoutpatientsearch.h"
#include "lookup/clsrevenuecode.h"
#include "lookup/forms/frmaddwalkin.h"
#include "lookup/forms/frmlistpatient.h"
#include "lookup/forms/frmpatients.h"
#include "lookup/forms/frmreceivablesearch.h"
#include "lookup/forms/frmwalkinmaster.h"
#include "lookup/forms/screenpicklists.h"
#include "lookup/lookupfixture.h"
#include "platform/ui/pickingstep.h"
#include "platform/vb/messages.h"
#include "receivables/forms/frmphstatus.h"
#include "results/forms/frmresultmaster.h"
#include "server/demodata.h"
#include "support/screendriving.h"
#include "support/testdb.h"
#include "support/typeahead.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using testsupport::child;
using testsupport::typeAhead;

namespace {

struct DemoDesk {
  testsupport::TestDb db;
  vb::ScriptedMessages messages;
  core::AppState app;
  lookuptest::ScriptedPickLists lists;
  DemoDesk() {
    server::loadDemoData(db.conn());
    app.ui = &messages;
    app.conEndo = &db.conn();
    app.HospitalName = QStringLiteral("SAN ISIDRO MEDICAL CENTER");
    app.DeptRevenueID = app.SectionCode = QStringLiteral("EY");
  }
};

// A code list as its component asks it: the request it hands its pick list.
struct Asked : components::PickList {
  std::optional<components::PickRequest> request;
  std::optional<QStringList> pick(const components::PickRequest& r) override {
    request = r;
    return std::nullopt;
  }
};

// A list on show: the box typed in and the list under it, checked by `seen`
// while the list's window shows, then closed.
using Seen = std::function<void(QWidget* window)>;

struct ListCase {
  const char* what;
  const char* box;
  const char* list;
  // Typed into the box before Down: the search, and Enter where Enter runs it.
  const char* typed;
  std::function<void(DemoDesk&, const Seen&)> show;
};

// A screen shown modally by its own opening.
template <typename Screen>
void modal(Screen& screen, const char* name, const Seen& seen, void (Screen::*opening)()) {
  testsupport::onModal(QLatin1String(name), [&](QWidget* w) {
    seen(w);
    w->close();
  });
  (screen.*opening)();
}

// A code list as its component asks it: shown on the request the component
// hands its pick list.
void codeList(const components::PickRequest& request, const Seen& seen) {
  QPointer<QWidget> list = core::CodePickerList::open(nullptr, request, [](const ui::PickAnswer&) {});
  seen(list);
  if (list) list->close();
}

const ListCase kLists[] = {
    {"List of Patients", "txtSearch", "grdTable", "M\r",
     [](DemoDesk& d, const Seen& seen) {
       lookup::forms::frmListPatient w(d.app);
       modal(w, "frmListPatient", seen, &lookup::forms::frmListPatient::showModal);
     }},
    {"the billed in-patients", "txtSearch", "grdTable", "\r",
     [](DemoDesk& d, const Seen& seen) {
       lookup::forms::frmReceivableSearch w(d.app);
       modal(w, "frmReceivableSearch", seen, &lookup::forms::frmReceivableSearch::showModal);
     }},
    {"the patient browser", "txtSearch_0", "ListView1", "M\r",
     [](DemoDesk& d, const Seen& seen) {
       lookup::forms::frmPatients w(d.app);
       modal(w, "frmPatients", seen, &lookup::forms::frmPatients::showModal);
     }},
    {"the request master list", "txtSearch", "grdTable", "M\r",
     [](DemoDesk& d, const Seen& seen) {
       billing::forms::frmRequestMaster w(d.app, nullptr);
       w.setFormMode(QStringLiteral("R"));
       w.Form_Load();
       testsupport::onModal(QStringLiteral("frmRequestMaster"), [&](QWidget* shown) {
         seen(shown);
         shown->close();
       });
       w.exec();
     }},
    {"the result master list", "txtSearch", "grdTable", "M\r",
     [](DemoDesk& d, const Seen& seen) {
       // The other MENDOZA has a request too: two patients for "M".
       d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, Amount, Quantity,"
                                " DoctorID, PatientType, RefNum, UserID, DoctorLineFlag, Department, RequestDate, CashBasis)"
                                " VALUES ('4999', 'EY', '000109', '2699109B', 'EY002', 9000, 1, 'DR001', 'O', 'C0999Y', '1001', '0', 'EY', ?, 0)"),
                 {QDateTime(QDate(2026, 12, 16), QTime(9, 0))});
       results::forms::frmResultMaster w(d.app, nullptr);
       w.setFormMode(QStringLiteral("R"));
       w.Form_Load();
       testsupport::onModal(QStringLiteral("frmResultMaster"), [&](QWidget* shown) {
         seen(shown);
         shown->close();
       });
       w.exec();
     }},
    {"the pharmacy request status", "txtSearch", "lvwListAssessment", "\r",
     [](DemoDesk& d, const Seen& seen) {
       receivables::forms::frmPHStatus w(d.app);
       modal(w, "frmPHStatus", seen, &receivables::forms::frmPHStatus::showModal);
     }},
    {"the assessment status", "txtSearch", "lvwListAssessment", "\r",
     [](DemoDesk& d, const Seen& seen) {
       billing::forms::frmAssessmentStatus w(d.app);
       modal(w, "frmAssessmentStatus", seen, &billing::forms::frmAssessmentStatus::openList);
     }},
    {"the cash payments", "txtSearch", "grdTable", "\r",
     [](DemoDesk& d, const Seen& seen) {
       billing::forms::frmListCashComm w(d.app, d.lists, billing::CashRequestOpeners{}, [](const QString&) { return true; });
       modal(w, "frmListCashComm", seen, &billing::forms::frmListCashComm::showModal);
     }},
    {"the revenue codes", "txtSearchStr", "grdDispWindow", "",
     [](DemoDesk& d, const Seen& seen) {
       lookup::forms::ScreenPickLists lists(d.app);
       lookup::clsRevenueCode code(d.db.conn(), lists, d.messages);
       testsupport::onModal(QStringLiteral("frmSearch"), [&](QWidget* w) {
         seen(w);
         w->close();
       });
       code.ValidateRevenue(QStringLiteral("P"));
     }},
    {"the walk-in patients", "txtSearch", "grdTable", "\r",
     [](DemoDesk& d, const Seen& seen) {
       lookup::forms::ScreenPickLists lists(d.app);
       lookup::clsCashPatientSearch search(d.db.conn(), lists);
       testsupport::onModal(QStringLiteral("frmPatientList"), [&](QWidget* w) {
         seen(w);
         w->close();
       });
       search.ValidatePatient(QString(), true);
     }},
    {"the registered out-patients", "txtSearch", "grdTable", "\r",
     [](DemoDesk& d, const Seen& seen) {
       lookup::forms::ScreenPickLists lists(d.app);
       lookup::clsOutPatientSearch search(d.db.conn(), lists);
       testsupport::onModal(QStringLiteral("frmRegisteredOPD"), [&](QWidget* w) {
         seen(w);
         w->close();
       });
       search.ValidatePatient(QString());
     }},
    {"the walk-in master file", "txtSearch", "grdTable", "\r",
     [](DemoDesk& d, const Seen& seen) {
       lookup::forms::frmAddWalkIn add(d.app);
       lookup::forms::frmWalkInMaster w(d.app, add);
       modal(w, "frmWalkInMaster", seen, &lookup::forms::frmWalkInMaster::showModal);
     }},
    {"Doctors", "txtSearch", "grdList", "",
     [](DemoDesk& d, const Seen& seen) {
       Asked asked;
       Tamsul::clsCodeSearch doctors;
       doctors.setConnection(&d.db.conn());
       doctors.setPicker(&asked);
       doctors.SearchListing(QString(), 1);
       ASSERT_TRUE(asked.request);
       codeList(*asked.request, seen);
     }},
    {"In-Patients", "txtSearch", "grdList", "",
     [](DemoDesk& d, const Seen& seen) {
       Asked asked;
       Velkor::clsVelkor stays;
       stays.InitConnection(&d.db.conn());
       stays.setPicker(&asked);
       stays.PatientListing(QStringLiteral("M"), Velkor::clsVelkor::kInPatients, true);
       ASSERT_TRUE(asked.request);
       codeList(*asked.request, seen);
     }},
    {"Items", "txtSearch", "grdList", "",
     [](DemoDesk& d, const Seen& seen) {
       Asked asked;
       Zorbel::clsListDrugs items;
       items.setConnection(&d.db.conn());
       items.setPicker(&asked);
       items.ShowList(QString(), true, QString());
       ASSERT_TRUE(asked.request);
       codeList(*asked.request, seen);
     }},
};

}  // namespace

TEST(SearchListKeys, DownAfterASearchEntersEveryListOnItsFirstRow) {
  DemoDesk d;
  for (const ListCase& c : kLists) {
    SCOPED_TRACE(c.what);
    // Each list is shown here as a road no typing follows shows it.
    const ui::NoTypingFollows road("the list on its own");
    bool looked = false;
    c.show(d, [&](QWidget* window) {
      looked = true;
      ASSERT_TRUE(window);
      window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window));
      auto* box = child<QLineEdit>(window, c.box);
      auto* list = child<QAbstractItemView>(window, c.list);
      box->setFocus();
      box->selectAll();
      typeAhead(*window, {c.typed, Qt::Key_Down});
      for (int turn = 0; turn < 30; ++turn) QCoreApplication::processEvents();
      ASSERT_GE(list->model()->rowCount(), 2) << "the search lists two rows at least";
      EXPECT_EQ(QApplication::focusWidget(), list);
      EXPECT_EQ(list->currentIndex().row(), 0);
      EXPECT_TRUE(list->selectionModel()->isSelected(list->currentIndex())) << "the row Enter takes is highlighted";
      typeAhead(*window, {Qt::Key_Down});
      for (int turn = 0; turn < 30; ++turn) QCoreApplication::processEvents();
      EXPECT_EQ(list->currentIndex().row(), 1) << "the next Down goes to the second row";
    });
    EXPECT_TRUE(looked);
  }
}
