// Every list with a search box over it, on the demo hospital, typed at
// machine speed.
//
// A search, then Down, enters the list on its first row, highlighted,
// whichever row the search left current ("M", Enter, Down, Enter took the
// second MENDOZA). The next Down goes to the second row.
//
// A name typed over the rows of another search, without Enter, is searched
// before any row is reached: MENDOZA typed over the visits the list showed,
// Down, Enter opened GARCIA's. Each way to a row (Down, Up, the page keys, a
// click, Enter in the list) lands on the typed name's first row, and what
// the list then opens is the typed name's; a text nobody matches leaves no
// row highlighted and opens nothing.
//
// Here because this suite's program holds the screens of every subsystem
// that has such a list: the patient and code look-ups, the request, result
// and assessment lists, the pharmacy status, the cash payments, the staff
// and rights lists, the settings and the result inquiry.
#include "billing/forms/frmassessmentstatus.h"
#include "billing/forms/frmlistcashcomm.h"
#include "billing/forms/frmrequestmaster.h"
#include "clinical/results/forms/frmpatientresultinquiry.h"
#include "components/clscodesearch.h"
#include "components/clslistdrugs.h"
#include "components/clspatient.h"
#include "components/clsvelkor.h"
#include "core/appstate.h"
#include "core/forms/codepickerlist.h"
#include "core/forms/frmprogsettings.h"
#include "core/forms/frmstaffusers.h"
#include "core/forms/frmuserrights.h"
#include "lookup/clscashpatientsearch.h"
#include "lookup/clsoutpatientsearch.h"
#include "lookup/clsrevenuecode.h"
#include "lookup/forms/frmaddwalkin.h"
#include "lookup/forms/frmlistpatient.h"
#include "lookup/forms/frmpatients.h"
#include "lookup/forms/frmreceivablesearch.h"
#include "lookup/forms/frmsearcher.h"
#include "lookup/forms/frmwalkinmaster.h"
#include "lookup/forms/screenpicklists.h"
#include "lookup/lookupfixture.h"
#include "platform/ui/pickingstep.h"
#include "platform/vb/messages.h"
#include "receivables/forms/frmphstatus.h"
#include "requests/forms/frmmarkupsettings.h"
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
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using testsupport::child;
using testsupport::typeAhead;
using testsupport::Typed;

namespace {

struct DemoDesk {
  testsupport::TestDb db;
  // Fresh for each showing of a list: what a showing says, and the answers it
  // is given, stay its own.
  std::unique_ptr<vb::ScriptedMessages> messages = std::make_unique<vb::ScriptedMessages>();
  core::AppState app;
  Orvelle::clsPatient patients{&db.conn()};
  DemoDesk() {
    server::loadDemoData(db.conn());
    app.ui = messages.get();
    app.conEndo = &db.conn();
    app.HospitalName = QStringLiteral("SAN ISIDRO MEDICAL CENTER");
    app.DeptRevenueID = app.SectionCode = QStringLiteral("EY");
    // The in-patient list opens the admission it picks.
    patients.OpenConnection(db.conn().connectionString());
    app.PatientAdmission = patients.clsAdmission();
  }
  vb::ScriptedMessages& freshMessages() {
    messages = std::make_unique<vb::ScriptedMessages>();
    app.ui = messages.get();
    return *messages;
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

// A list on show: its window, driven while it shows.
using Drive = std::function<void(QWidget* window)>;

// How a row of the list is taken: Enter, unless its screen takes rows
// another way.
using Take = std::function<void(QWidget* window, QAbstractItemView* list)>;

void settle() {
  for (int turn = 0; turn < 30; ++turn) QCoreApplication::processEvents();
}

void typeAndSettle(QWidget* window, std::initializer_list<Typed> keys) {
  typeAhead(*window, keys);
  settle();
}

void enter(QWidget* window, QAbstractItemView*) { typeAndSettle(window, {"\r"}); }

// The status lists take no row on Enter: Revoke and Print act on the
// highlighted line, which the screen answers.
void none(QWidget*, QAbstractItemView*) {}

// The patient of the line a status list's buttons act on: its highlighted
// row, "" for none.
template <typename Line>
QString highlightedPatient(QWidget* window, const std::vector<Line>& lines) {
  auto* list = child<QAbstractItemView>(window, "lvwListAssessment");
  const QModelIndex current = list->currentIndex();
  if (!current.isValid() || !list->selectionModel()->isSelected(current) || current.row() >= int(lines.size())) return QString();
  return lines[size_t(current.row())].PatientName;
}

// The settings lists show a row's setting when it is clicked.
void clickHighlighted(QWidget*, QAbstractItemView* list) {
  const QModelIndex current = list->currentIndex();
  if (!current.isValid() || !list->selectionModel()->isSelected(current)) return;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(current).center());
  settle();
}

struct ListCase {
  const char* what;
  const char* box;
  const char* list;
  // The search the list shows first: typed, with Enter where Enter runs it.
  const char* other;
  // Then typed over it, without Enter: a name (or number) some rows match.
  const char* typed;
  // What taking the typed name's first row opens or chooses.
  const char* opens;
  // A text no row matches.
  const char* nothing;
  Take take;
  // Shows the list (a window of its own, or modally as its screen opens
  // it), lets drive act on it while it shows, and answers what was opened
  // or chosen: "" for nothing.
  std::function<QString(DemoDesk&, const Drive&)> run;
};

// A screen shown modally by its own opening.
template <typename Screen>
void modal(Screen& screen, const char* name, const Drive& drive, void (Screen::*opening)()) {
  testsupport::onModal(QLatin1String(name), [&](QWidget* w) {
    drive(w);
    w->close();
  });
  (screen.*opening)();
}

// A window shown on its own, driven, then gone.
void shown(QWidget& window, const Drive& drive) {
  window.show();
  drive(&window);
}

// A code list as its component asks it: shown on the request the component
// hands its pick list; answers the code of the row chosen.
QString codeList(const components::PickRequest& request, const Drive& drive) {
  QString chosen;
  QPointer<QWidget> list = core::CodePickerList::open(nullptr, request, [&](const ui::PickAnswer& a) {
    if (a) chosen = a->value(0);
  });
  drive(list);
  if (list) list->close();
  return chosen;
}

const ListCase kLists[] = {
    {"List of Patients", "txtSearch", "grdTable", "GARCIA\r", "TAN", "2600202", "ZZZ", enter,
     [](DemoDesk& d, const Drive& drive) {
       lookup::forms::frmListPatient w(d.app);
       QString opened;
       w.setRequestOpener([&](const lookup::InPatientRequestOpening& o) { opened = o.PatIdNum; });
       modal(w, "frmListPatient", drive, &lookup::forms::frmListPatient::showModal);
       return opened;
     }},
    {"the billed in-patients", "txtSearch", "grdTable", "\r", "TAN", "2600005", "ZZZ", enter,
     [](DemoDesk& d, const Drive& drive) {
       lookup::forms::frmReceivableSearch w(d.app);
       QString opened;
       w.setReceivableOpener([&](const lookup::ReceivableEntryOpening& o) { opened = o.IDNum; });
       modal(w, "frmReceivableSearch", drive, &lookup::forms::frmReceivableSearch::showModal);
       return opened;
     }},
    {"the nurse's patient list", "txtSearch_0", "ListView1", "", "MENDOZA", "2600006", "ZZZ", enter,
     [](DemoDesk& d, const Drive& drive) {
       lookup::forms::frmPatients w(d.app);
       QString opened;
       w.setClinicalScreenOpener([&](const lookup::ClinicalScreenOpening& o) { opened = o.IdNum; });
       modal(w, "frmPatients", drive, &lookup::forms::frmPatients::showModal);
       return opened;
     }},
    {"the request master list", "txtSearch", "grdTable", "GARCIA\r", "MENDOZA", "000201", "ZZZ", enter,
     [](DemoDesk& d, const Drive& drive) {
       QString opened;
       billing::forms::frmRequestMaster w(
           d.app, [&](QWidget*, const QString& hospNum, const QString&, const QString&, const sql::Rows&) { opened = hospNum; });
       w.setFormMode(QStringLiteral("R"));
       w.Form_Load();
       testsupport::onModal(QStringLiteral("frmRequestMaster"), [&](QWidget* shown) {
         drive(shown);
         shown->close();
       });
       w.exec();
       return opened;
     }},
    {"the result master list", "txtSearch", "grdTable", "TAN\r", "MENDOZA", "000201", "ZZZ", enter,
     [](DemoDesk& d, const Drive& drive) {
       QString opened;
       results::forms::frmResultMaster w(
           d.app, [&](QWidget*, const QString& hospNum, const QString&, const QString&, const sql::Rows&) { opened = hospNum; });
       w.setFormMode(QStringLiteral("R"));
       w.Form_Load();
       testsupport::onModal(QStringLiteral("frmResultMaster"), [&](QWidget* shown) {
         drive(shown);
         shown->close();
       });
       w.exec();
       return opened;
     }},
    {"the pharmacy request status", "txtSearch", "lvwListAssessment", "", "GARCIA", "GARCIA, LORNA SISON", "ZZZ", none,
     [](DemoDesk& d, const Drive& drive) {
       receivables::forms::frmPHStatus w(d.app);
       QString chosen;
       modal(
           w, "frmPHStatus",
           [&](QWidget* shown) {
             drive(shown);
             chosen = highlightedPatient(shown, w.lines());
           },
           &receivables::forms::frmPHStatus::showModal);
       return chosen;
     }},
    {"the assessment status", "txtSearch", "lvwListAssessment", "", "GARCIA", "GARCIA, JOSE RAMOS", "ZZZ", none,
     [](DemoDesk& d, const Drive& drive) {
       billing::forms::frmAssessmentStatus w(d.app);
       QString chosen;
       modal(
           w, "frmAssessmentStatus",
           [&](QWidget* shown) {
             drive(shown);
             chosen = highlightedPatient(shown, w.listed());
           },
           &billing::forms::frmAssessmentStatus::openList);
       return chosen;
     }},
    {"the cash payments", "txtSearch", "grdTable", "", "S", "SANTOS", "ZZZ", enter,
     [](DemoDesk& d, const Drive& drive) {
       // The receipts of regular patients: the row taken looks its patient
       // up by name in the regular patients' list, closed here.
       lookuptest::ScriptedPickLists lists;
       for (int i = 0; i < 3; ++i) lists.answers.push_back(lookuptest::closed());
       billing::forms::frmListCashComm w(d.app, lists, billing::CashRequestOpeners{}, [](const QString&) { return true; });
       modal(
           w, "frmListCashComm",
           [&](QWidget* shown) {
             child<QRadioButton>(shown, "optType_1")->click();
             drive(shown);
           },
           &billing::forms::frmListCashComm::showModal);
       return lists.patientLists.empty() ? QString() : lists.patientLists.back().PatientRecord;
     }},
    {"the revenue codes", "txtSearchStr", "grdDispWindow", "", "M", "MD", "ZZZ", enter,
     [](DemoDesk& d, const Drive& drive) {
       lookup::forms::ScreenPickLists lists(d.app);
       lookup::clsRevenueCode code(d.db.conn(), lists, *d.messages);
       testsupport::onModal(QStringLiteral("frmSearch"), [&](QWidget* w) {
         drive(w);
         w->close();
       });
       return code.ValidateRevenue(QStringLiteral("P")) ? code.RevenueId() : QString();
     }},
    {"the walk-in patients", "txtSearch", "grdTable", "\r", "LIM", "T121", "ZZZ", enter,
     [](DemoDesk& d, const Drive& drive) {
       lookup::forms::ScreenPickLists lists(d.app);
       lookup::clsCashPatientSearch search(d.db.conn(), lists);
       testsupport::onModal(QStringLiteral("frmPatientList"), [&](QWidget* w) {
         drive(w);
         w->close();
       });
       return search.ValidatePatient(QString(), true) ? search.HospitalNumber() : QString();
     }},
    {"Charge Entry's registered out-patients", "txtSearch", "grdTable", "\r", "MENDOZA", "2600105B", "ZZZ", enter,
     [](DemoDesk& d, const Drive& drive) {
       lookup::forms::ScreenPickLists lists(d.app);
       lookup::clsOutPatientSearch search(d.db.conn(), lists);
       testsupport::onModal(QStringLiteral("frmRegisteredOPD"), [&](QWidget* w) {
         drive(w);
         w->close();
       });
       return search.ValidatePatient(QString()) ? search.IdNumber() : QString();
     }},
    {"the walk-in master file", "txtSearch", "grdTable", "\r", "LIM", "T121", "ZZZ", enter,
     [](DemoDesk& d, const Drive& drive) {
       lookup::forms::frmAddWalkIn add(d.app);
       lookup::forms::frmWalkInMaster w(d.app, add);
       QString opened;
       modal(
           w, "frmWalkInMaster",
           [&](QWidget* shown) {
             drive(shown);
             // The patient Edit took, on the edit page.
             opened = child<QLineEdit>(shown, "txtHospNum")->text();
           },
           &lookup::forms::frmWalkInMaster::showModal);
       return opened;
     }},
    {"Doctors", "txtSearch", "grdList", "", "LUNA", "DR004", "ZZZ", enter,
     [](DemoDesk& d, const Drive& drive) {
       Asked asked;
       Tamsul::clsCodeSearch doctors;
       doctors.setConnection(&d.db.conn());
       doctors.setPicker(&asked);
       doctors.SearchListing(QString(), 1);
       return asked.request ? codeList(*asked.request, drive) : QStringLiteral("no list");
     }},
    {"In-Patients", "txtSearch", "grdList", "", "P", "2618003", "ZZZ", enter,
     [](DemoDesk& d, const Drive& drive) {
       Asked asked;
       Velkor::clsVelkor stays;
       stays.InitConnection(&d.db.conn());
       stays.setPicker(&asked);
       stays.PatientListing(QStringLiteral("M"), Velkor::clsVelkor::kInPatients, true);
       return asked.request ? codeList(*asked.request, drive) : QStringLiteral("no list");
     }},
    {"Items", "txtSearch", "grdList", "", "M", "PH0002", "ZZZ", enter,
     [](DemoDesk& d, const Drive& drive) {
       Asked asked;
       Zorbel::clsListDrugs items;
       items.setConnection(&d.db.conn());
       items.setPicker(&asked);
       items.ShowList(QString(), true, QString());
       return asked.request ? codeList(*asked.request, drive) : QStringLiteral("no list");
     }},
    {"the ultrasound exams", "txtSearchStr", "grdDispWindow", "", "P", "US004", "ZZZ", enter,
     [](DemoDesk& d, const Drive& drive) {
       lookup::forms::frmSearcher w(d.app);
       modal(w, "frmSearcher", drive, &lookup::forms::frmSearcher::showModal);
       return w.SearcherCode;
     }},
    {"the staff users", "txtEmployeeID", "grdUsers", "", "S", "1001", "ZZZ", enter,
     [](DemoDesk& d, const Drive& drive) {
       core::frmStaffUsers w(d.app);
       shown(w, drive);
       return w.picked() ? w.picked()->code : QString();
     }},
    {"User Rights", "txtEmployeeID", "grdUsers", "\r", "9", "9001", "ZZZ", enter,
     [](DemoDesk& d, const Drive& drive) {
       core::frmUserRights w(d.app);
       shown(w, drive);
       return w.pickedUser();
     }},
    {"the access settings", "txtSearchText", "grdAccess", "", "RESULT", "2", "ZZZ", clickHighlighted,
     [](DemoDesk& d, const Drive& drive) {
       core::frmProgSettings w(d.app);
       shown(w, drive);
       return child<QLineEdit>(&w, "txtCode")->text();
     }},
    {"the markups", "txtSearch", "grdListing", "\r", "AFTER", "2", "ZZZ", clickHighlighted,
     [](DemoDesk& d, const Drive& drive) {
       requests::forms::frmMarkupSettings w(d.app);
       QString opened;
       modal(
           w, "frmMarkupSettings",
           [&](QWidget* shown) {
             drive(shown);
             opened = child<QLineEdit>(shown, "txtCode")->text();
           },
           &requests::forms::frmMarkupSettings::showModal);
       return opened;
     }},
    {"the result inquiry", "txtSearchCategory_1", "lvwLookUp", "000101\r", "000106", "2600004", "999999", enter,
     [](DemoDesk& d, const Drive& drive) {
       resultinquiry::InquiryState state;
       state.DeptMode = QStringLiteral("XR");
       QString opened;
       resultinquiry::forms::frmPatientResultInquiry w(d.app, state,
                                                       [&](QWidget*, const resultinquiry::InquiryState& s) { opened = s.AdmissionNumber; });
       shown(w, drive);
       return opened;
     }},
};

}  // namespace

namespace {

// The case's box and list in the window shown.
struct Controls {
  QLineEdit* box = nullptr;
  QAbstractItemView* list = nullptr;
};

Controls controlsOf(QWidget* window, const ListCase& c) {
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  return {child<QLineEdit>(window, c.box), child<QAbstractItemView>(window, c.list)};
}

// Types over whatever the box holds.
void typeOver(QWidget* window, QLineEdit* box, const char* text) {
  box->setFocus();
  box->selectAll();
  typeAndSettle(window, {text});
}

bool nothingHighlighted(const QAbstractItemView* list) { return list->selectionModel()->selectedIndexes().isEmpty(); }

// The ways to a row from a box holding a name the list has not searched.
struct Road {
  const char* what;
  std::function<void(QWidget* window, QAbstractItemView* list)> go;
};

void keyTo(QWidget* window, Qt::Key key) { typeAndSettle(window, {key}); }

const Road kRoads[] = {
    {"Down", [](QWidget* w, QAbstractItemView*) { keyTo(w, Qt::Key_Down); }},
    {"Up", [](QWidget* w, QAbstractItemView*) { keyTo(w, Qt::Key_Up); }},
    {"Page Down", [](QWidget* w, QAbstractItemView*) { keyTo(w, Qt::Key_PageDown); }},
    {"Page Up", [](QWidget* w, QAbstractItemView*) { keyTo(w, Qt::Key_PageUp); }},
    {"a click on the last row in sight",
     [](QWidget*, QAbstractItemView* list) {
       const int last = list->model()->rowCount() - 1;
       ASSERT_GE(last, 0);
       const QModelIndex at = list->model()->index(last, std::min(1, list->model()->columnCount() - 1));
       list->scrollTo(at);
       QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
       settle();
     }},
    {"Enter in the list",
     [](QWidget* w, QAbstractItemView* list) {
       list->setFocus();
       typeAndSettle(w, {"\r"});
     }},
};

}  // namespace

TEST(SearchListKeys, DownAfterASearchEntersEveryListOnItsFirstRow) {
  DemoDesk d;
  for (const ListCase& c : kLists) {
    SCOPED_TRACE(c.what);
    // Each list is shown here as a road no typing follows shows it.
    const ui::NoTypingFollows road("the list on its own");
    d.freshMessages();
    bool looked = false;
    c.run(d, [&](QWidget* window) {
      looked = true;
      ASSERT_TRUE(window);
      const Controls on = controlsOf(window, c);
      typeOver(window, on.box, c.other);
      // Back in the box where a search took the focus into its list (the
      // result inquiry's does).
      on.box->setFocus();
      keyTo(window, Qt::Key_Down);
      ASSERT_GE(on.list->model()->rowCount(), 2) << "the search lists two rows at least";
      EXPECT_EQ(QApplication::focusWidget(), on.list);
      EXPECT_EQ(on.list->currentIndex().row(), 0);
      EXPECT_TRUE(on.list->selectionModel()->isSelected(on.list->currentIndex())) << "the row Enter takes is highlighted";
      typeAhead(*window, {Qt::Key_Down});
      settle();
      EXPECT_EQ(on.list->currentIndex().row(), 1) << "the next Down goes to the second row";
    });
    EXPECT_TRUE(looked);
  }
}

TEST(SearchListKeys, ANameTypedWithoutEnterIsSearchedBeforeAnyRowIsReached) {
  DemoDesk d;
  for (const ListCase& c : kLists) {
    for (const Road& r : kRoads) {
      SCOPED_TRACE(std::string(c.what) + ", then " + r.what);
      const ui::NoTypingFollows road("the list on its own");
      d.freshMessages();
      const QString opened = c.run(d, [&](QWidget* window) {
        ASSERT_TRUE(window);
        QPointer<QWidget> w = window;
        const Controls on = controlsOf(window, c);
        typeOver(window, on.box, c.other);
        ASSERT_TRUE(w);
        typeOver(window, on.box, c.typed);
        r.go(window, on.list);
        if (w) c.take(window, on.list);
      });
      EXPECT_EQ(opened, QString::fromLatin1(c.opens)) << "said: " << d.messages->prompts().join(QStringLiteral(" / ")).toStdString();
    }
  }
}

TEST(SearchListKeys, ATextNobodyMatchesLeavesNoRowHighlightedAndOpensNothing) {
  DemoDesk d;
  for (const ListCase& c : kLists) {
    SCOPED_TRACE(c.what);
    const ui::NoTypingFollows road("the list on its own");
    d.freshMessages();
    const QString opened = c.run(d, [&](QWidget* window) {
      ASSERT_TRUE(window);
      QPointer<QWidget> w = window;
      const Controls on = controlsOf(window, c);
      typeOver(window, on.box, c.other);
      ASSERT_TRUE(w);
      typeOver(window, on.box, c.nothing);
      keyTo(window, Qt::Key_Down);
      EXPECT_TRUE(nothingHighlighted(on.list));
      c.take(window, on.list);
    });
    EXPECT_EQ(opened, QString());
  }
}
