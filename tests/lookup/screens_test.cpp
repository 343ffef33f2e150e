// The look-up screens driven as a user would, offscreen; what the user has
// on them is never lost to a failing search or a new opening.
#include "core/forms/mainmenuscreens.h"
#include "platform/ui/pickingstep.h"
#include "support/listcolumns.h"
#include "lookup/clscashpatientsearch.h"
#include "lookup/clsoutpatientsearch.h"
#include "lookup/clsrevenuecode.h"
#include "lookup/forms/frmaddwalkin.h"
#include "lookup/forms/frmlistpatient.h"
#include "lookup/forms/frmpatients.h"
#include "lookup/forms/frmreceivablesearch.h"
#include "lookup/forms/frmwalkinmaster.h"
#include "lookup/forms/lookupscreens.h"
#include "lookup/forms/screenpicklists.h"
#include "lookupfixture.h"
#include "platform/ui/flexgridmodel.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/olecolor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include "support/screendriving.h"

using namespace lookuptest;
using testsupport::TestDb;
using testsupport::askedOnItsOwn;

namespace {

using testsupport::captionOf;
using testsupport::cellOf;
using testsupport::child;
using testsupport::pickCell;
using testsupport::rowsOf;

// Runs the step on the modal dialog named when it is up.
void onModal(const QString& name, std::function<void(QWidget*)> step, int tries = 200) {
  // A modal dialog blocks its caller in an event loop of its own, so the step is posted before the
  // dialog opens and the timer fires inside that loop. The lambda copies the name and the step
  // because onModal has returned by then. Whatever a step captures by reference must live until
  // the dialog closes.
  QTimer::singleShot(5, [=] {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->objectName() == name) {
      // Focus and key presses reach only the active window, which a loaded
      // machine may not have activated yet.
      EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << name.toStdString();
      step(w);
    } else if (tries > 0) {
      // Looks again after another 5 ms with one try less; 200 tries give a dialog about a second
      // to come up.
      onModal(name, step, tries - 1);
    } else if (w) {
      ADD_FAILURE() << "expected " << name.toStdString() << ", found " << w->objectName().toStdString();
      // Closing the unexpected dialog lets the call that is blocked on it return, so the test
      // fails instead of hanging.
      w->close();
    }
  });
}

// What every screen test needs: a database, recorded messages in place of real message boxes,
// which would block, and the application state joining them. The state holds the addresses of the
// other two members, so they are declared before it and outlive it, and a copy of this struct
// would still point into the original.
struct Screens {
  TestDb db;
  vb::ScriptedMessages messages;
  core::AppState app;
  Screens() {
    app.ui = &messages;
    app.conEndo = &db.conn();
    app.HospitalName = QStringLiteral("SAN ISIDRO MEDICAL CENTER");
  }
};

}  // namespace

// Uses one search object for two openings, so the second can show that closing the list leaves the
// first pick in place.
TEST(PatientListScreen, ShowsTheWalkInsAndHandsBackThePickedNumber) {
  Screens s;
  addWalkIn(s.db, QStringLiteral("T101"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
  addWalkIn(s.db, QStringLiteral("T102"), QStringLiteral("SANTOS"), QStringLiteral("BEN"));
  lookup::forms::ScreenPickLists lists(s.app);
  lookup::clsCashPatientSearch search(s.db.conn(), lists);

  // Posted before ValidatePatient, which does not return until the dialog is closed.
  onModal(QStringLiteral("frmPatientList"), [](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Walk In Patients"));
    EXPECT_EQ(w->findChildren<QLabel*>(QStringLiteral("lblHeading")).first()->text(), QStringLiteral("    Walk In Patients"));
    EXPECT_FALSE(child<QCheckBox>(w, "chkCurrent")->isVisible());
    EXPECT_TRUE(child<QPushButton>(w, "cmdAddWalkIn")->isVisible());
    // The caller's text reaches the box unchanged; upper case applies to what is typed there. Both
    // SANTOS rows are found from the lower-case "sant".
    EXPECT_EQ(child<QLineEdit>(w, "txtSearch")->text(), QStringLiteral("sant"));
    auto* grid = child<QTableView>(w, "grdTable");
    EXPECT_EQ(rowsOf(grid), 2);
    EXPECT_EQ(grid->model()->columnCount(), 6);
    // Rows count from 0, so this is the second line, BEN's T102, and not the row a mere default
    // would return.
    pickCell(grid, 1, 1);
    QTest::mouseClick(child<QPushButton>(w, "cmdSelect"), Qt::LeftButton);
  });
  EXPECT_TRUE(askedOnItsOwn([&] { return search.ValidatePatient(QStringLiteral("sant"), true); }));
  EXPECT_EQ(search.HospitalNumber(), QStringLiteral("T102"));
  EXPECT_EQ(search.FirstName(), QStringLiteral("BEN"));

  // Typing searches only on Enter, in upper case; a search without rows
  // leaves Select disabled; the close box gives Valid False.
  onModal(QStringLiteral("frmPatientList"), [](QWidget* w) {
    auto* box = child<QLineEdit>(w, "txtSearch");
    auto* grid = child<QTableView>(w, "grdTable");
    box->clear();
    QTest::keyClicks(box, "zz");
    EXPECT_EQ(box->text(), QStringLiteral("ZZ"));
    // The box already reads ZZ while the grid still holds the two SANTOS rows, which shows that no
    // search ran on the key presses.
    EXPECT_EQ(rowsOf(grid), 2);
    QTest::keyClick(box, Qt::Key_Return);
    // A search without rows leaves one line in this grid, so the row count alone does not tell an
    // empty list from a single match; the disabled Select does.
    EXPECT_EQ(rowsOf(grid), 1);
    EXPECT_FALSE(child<QPushButton>(w, "cmdSelect")->isEnabled());
    w->close();
  });
  EXPECT_FALSE(askedOnItsOwn([&] { return search.ValidatePatient(QStringLiteral("SANTOS"), true); }));
  // The close box fixes nothing, so the number picked in the first opening is still there.
  EXPECT_EQ(search.HospitalNumber(), QStringLiteral("T102"));
}

TEST(PatientListScreen, RegistersAWalkInFromTheListAndListsIt) {
  // The list is asked as a road no typing follows asks it: waited for here.
  const ui::NoTypingFollows road("the list on its own");
  Screens s;
  // Names are kept with a backtick in place of the apostrophe. The form turns the typed "o'neil"
  // into the same spelling, and so the new patient matches the list's search text.
  addWalkIn(s.db, QStringLiteral("T101"), QStringLiteral("O`NEIL"), QStringLiteral("ANA"));
  // The counter stands at 123, so the registration made below becomes T124.
  s.db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbLastWalkInNum (lastopd, transnum) VALUES ('T0000123', '123')"));
  lookup::forms::ScreenPickLists lists(s.app);
  lookup::clsCashPatientSearch search(s.db.conn(), lists);

  onModal(QStringLiteral("frmPatientList"), [](QWidget* list) {
    // The inner step is posted before the click on cmdAddWalkIn, because that click does not
    // return until the registration form has closed. The rest of the outer step then sees the list
    // as it stands after the save.
    onModal(QStringLiteral("frmAddWalkIn"), [](QWidget* w) {
      auto* save = child<QPushButton>(w, "btnSave");
      // The refused save leaves the form open with its message recorded, so typing can go on in
      // the same form.
      QTest::mouseClick(save, Qt::LeftButton);  // nothing typed yet
      QTest::keyClicks(child<QLineEdit>(w, "txtLastName"), "o'neil");
      QTest::keyClicks(child<QLineEdit>(w, "txtFirstName"), "sarah");
      QTest::keyClicks(child<QLineEdit>(w, "txtMiddleName"), "t");
      QTest::keyClicks(child<QLineEdit>(w, "txtAge"), "37");
      EXPECT_EQ(child<QLineEdit>(w, "txtLastName")->text(), QStringLiteral("O`NEIL"));
      QTest::mouseClick(save, Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(list, "cmdAddWalkIn"), Qt::LeftButton);
    auto* grid = child<QTableView>(list, "grdTable");
    // The test runs no search of its own here: the list shows the new patient beside T101 once the
    // form has closed.
    ASSERT_EQ(rowsOf(grid), 2);
    pickCell(grid, 1, 1);
    QTest::mouseClick(child<QPushButton>(list, "cmdSelect"), Qt::LeftButton);
  });
  ASSERT_TRUE(search.ValidatePatient(QStringLiteral("O`NEIL"), true));
  EXPECT_EQ(search.HospitalNumber(), QStringLiteral("T124"));
  EXPECT_EQ(search.LastName(), QStringLiteral("O`NEIL"));
  ASSERT_FALSE(s.messages.shown().empty());
  // The front message is the one from the empty save; the patient's name was typed only after it.
  EXPECT_EQ(s.messages.shown().front().prompt, QStringLiteral("Please enter firstname."));
  EXPECT_EQ(s.messages.shown().front().title, QStringLiteral("Message"));
}

TEST(RegisteredOpdScreen, UntickingCurrentRegistrationsListsPastVisitsToo) {
  // The list is asked as a road no typing follows asks it: waited for here.
  const ui::NoTypingFollows road("the list on its own");
  Screens s;
  addMaster(s.db, QStringLiteral("H1"), QStringLiteral("REYES"), QStringLiteral("ANA"));
  addVisit(s.db, QStringLiteral("2600001B"), QStringLiteral("H1"));
  // This visit is dated 2 March 2026 and counts as past, while the first takes the helper's own
  // date and counts as current. Both belong to the same patient, so only the visit number tells
  // them apart.
  addVisit(s.db, QStringLiteral("2600002B"), QStringLiteral("H1"), QDateTime(QDate(2026, 3, 2), QTime(12, 0)));
  lookup::forms::ScreenPickLists lists(s.app);
  lookup::clsOutPatientSearch search(s.db.conn(), lists);
  onModal(QStringLiteral("frmRegisteredOPD"), [](QWidget* w) {
    auto* grid = child<QTableView>(w, "grdTable");
    EXPECT_EQ(rowsOf(grid), 1);
    EXPECT_EQ(captionOf(grid, 1), QStringLiteral("Adm #"));
    EXPECT_EQ(child<QPushButton>(w, "cmdSelect")->text(), QStringLiteral("&Process"));
    // The box starts ticked, so one click unticks it, and the list is read again at once without
    // Enter.
    QTest::mouseClick(child<QCheckBox>(w, "chkCurrent"), Qt::LeftButton);
    ASSERT_EQ(rowsOf(grid), 2);
    // The row is found by its number, so the test does not depend on the order in which the visits
    // are listed.
    for (int r = 0; r < 2; ++r)
      if (cellOf(grid, r, 1) == QLatin1String("2600002B")) pickCell(grid, r, 1);
    // Enter on the grid takes the current row just as the Process button would.
    QTest::keyClick(grid, Qt::Key_Return);
  });
  ASSERT_TRUE(search.ValidatePatient(QString()));
  EXPECT_EQ(search.IdNumber(), QStringLiteral("2600002B"));
}

// Three codes narrow in two stages: "P" lists PH and PT but not LB, then "PHY" leaves PT alone. No
// code begins with PHY, so that match comes from the name PHYSICAL THERAPY.
TEST(SearchScreen, SearchesAsTheUserTypesAndEnterTakesTheTopRow) {
  // The list is asked as a road no typing follows asks it: waited for here.
  const ui::NoTypingFollows road("the list on its own");
  Screens s;
  addRevenue(s.db, QStringLiteral("PH"), QStringLiteral("PHARMACY"));
  addRevenue(s.db, QStringLiteral("PT"), QStringLiteral("PHYSICAL THERAPY"));
  addRevenue(s.db, QStringLiteral("LB"), QStringLiteral("LABORATORY"));
  lookup::forms::ScreenPickLists lists(s.app);
  lookup::clsRevenueCode code(s.db.conn(), lists, s.messages);
  onModal(QStringLiteral("frmSearch"), [](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Revenue Codes"));
    EXPECT_EQ(child<QLabel>(w, "lblHospital")->text(), QStringLiteral("SAN ISIDRO MEDICAL CENTER"));
    auto* grid = child<QTableView>(w, "grdDispWindow");
    auto* box = child<QLineEdit>(w, "txtSearchStr");
    EXPECT_EQ(rowsOf(grid), 2);
    QTest::keyClicks(box, "phy");  // the box had its text selected: typing replaces it
    EXPECT_EQ(box->text(), QStringLiteral("PHY"));
    // No Enter has been pressed yet; the keystrokes alone brought the list down to one row.
    ASSERT_EQ(rowsOf(grid), 1);
    EXPECT_EQ(cellOf(grid, 0, 2), QStringLiteral("PT"));
    // Enter in the box takes the top row without any row having been picked in the grid.
    QTest::keyClick(box, Qt::Key_Return);
  });
  ASSERT_TRUE(code.ValidateRevenue(QStringLiteral("P")));
  EXPECT_EQ(code.RevenueId(), QStringLiteral("PT"));
}

// Three admissions cover the order of refusal. The first has both a billing date and the
// cash-basis flag, the second only the flag, the third neither. The first must be refused as
// closed, which shows that the billing date is looked at before the flag.
TEST(InPatientListScreen, ShadesCashBasisRefusesInOrderAndOpensRequestEntry) {
  Screens s;
  addMaster(s.db, QStringLiteral("H1"), QStringLiteral("OCAMPO"), QStringLiteral("ANA"));
  addMaster(s.db, QStringLiteral("H2"), QStringLiteral("ORTIZ"), QStringLiteral("BEN"));
  addMaster(s.db, QStringLiteral("H3"), QStringLiteral("OTERO"), QStringLiteral("CARL"));
  addAdmission(s.db, QStringLiteral("2600001"), QStringLiteral("H1"), QDateTime(QDate(2026, 3, 5), QTime(10, 0)), 1);
  addAdmission(s.db, QStringLiteral("2600002"), QStringLiteral("H2"), QVariant(), 1);
  addAdmission(s.db, QStringLiteral("2600003"), QStringLiteral("H3"));
  Orvelle::clsPatient patient(&s.db.conn());
  patient.OpenConnection(s.db.conn().connectionString());
  s.app.PatientAdmission = patient.clsAdmission();

  lookup::forms::frmListPatient list(s.app);
  std::vector<lookup::InPatientRequestOpening> opened;
  // The opener records each request instead of opening a screen, so the test can count the
  // openings and read what was passed.
  list.setRequestOpener([&](const lookup::InPatientRequestOpening& o) { opened.push_back(o); });
  onModal(QStringLiteral("frmListPatient"), [&](QWidget* w) {
    auto* box = child<QLineEdit>(w, "txtSearch");
    auto* grid = child<QTableView>(w, "grdTable");
    auto* process = child<QPushButton>(w, "cmdSelect");
    QTest::mouseClick(process, Qt::LeftButton);  // nothing listed: nothing happens
    QTest::keyClicks(box, "nobody");
    QTest::keyClick(box, Qt::Key_Return);
    // A search that finds nobody empties the box, so the "o" typed next is the whole search text
    // and matches OCAMPO, ORTIZ and OTERO.
    EXPECT_TRUE(box->text().isEmpty());
    QTest::keyClicks(box, "o");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(rowsOf(grid), 3);
    ASSERT_GT(grid->model()->columnCount(), 7);
    EXPECT_EQ(captionOf(grid, 7), QStringLiteral("Company"));  // the last column is not left unnamed
    // Admission numbers of digits and hospital numbers of letters alike: a
    // list of numbers of record and names stands left.
    listtest::expectColumnsStandByKind(*grid->model(), {});
    for (int r = 0; r < 3; ++r) {
      const bool cash = cellOf(grid, r, 6) == QLatin1String("Not Okey");
      const QVariant back = grid->model()->index(r, 3).data(ui::FlexGridModel::BackColorRole);
      // Compared both ways: a cash-basis row must have the colour and another row must not.
      // Validity is asked first because a row without a background gives an invalid value, which
      // would convert to 0 and pass for a colour.
      EXPECT_EQ(back.isValid() && ui::colorFromOle(qint32(back.toUInt())) == lookup::forms::frmListPatient::kCashBasisColour, cash) << r;
    }
    // The list stays open through both refusals and the opening, so all three rows can be
    // processed in one showing.
    for (int r = 0; r < 3; ++r) {
      pickCell(grid, r, 1);
      QTest::mouseClick(process, Qt::LeftButton);
    }
    w->close();
  });
  list.showModal();
  QStringList prompts;
  for (const auto& m : s.messages.shown()) prompts << m.prompt;
  // The first prompt comes from the search for "nobody", the next two from rows 0 and 1. The click
  // on the empty list and the third row add none.
  EXPECT_EQ(prompts, (QStringList{lookup::kNoPatientFound,
                                  QStringLiteral("Patient`s account has already been closed.\n"
                                                 "If you have charges to make, pls. notify the billing for further instructions."),
                                  QStringLiteral("Patient`s account has been placed under cash basis.\n"
                                                 "Pls. refer to Credit and Collection Dept. for further instructions.")}));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].PatIdNum, QStringLiteral("2600003"));
  EXPECT_EQ(opened[0].PatientType, QStringLiteral("I"));
  EXPECT_FALSE(opened[0].CashBasis);
  EXPECT_FALSE(opened[0].NurseCommnunication);
}

TEST(ReceivableSearchScreen, HandsTheChosenBilledAdmissionToReceivableEntry) {
  Screens s;
  addMaster(s.db, QStringLiteral("H1"), QStringLiteral("TAN"), QStringLiteral("WILLIAM"));
  // The last two arguments are the cash-basis flag, 0, and the age, 61, which the opening hands on
  // as the text "61".
  addAdmission(s.db, QStringLiteral("2600001"), QStringLiteral("H1"), QDateTime(QDate(2026, 3, 5), QTime(10, 0)), 0, 61);
  lookup::forms::frmReceivableSearch list(s.app);
  std::vector<lookup::ReceivableEntryOpening> opened;
  list.setReceivableOpener([&](const lookup::ReceivableEntryOpening& o) { opened.push_back(o); });
  onModal(QStringLiteral("frmReceivableSearch"), [&](QWidget* w) {
    auto* select = child<QPushButton>(w, "cmdSelect");
    // Select follows the result of the last search: disabled before any, enabled once TAN is
    // listed, and disabled again when a later search finds nothing.
    EXPECT_FALSE(select->isEnabled());
    auto* box = child<QLineEdit>(w, "txtSearch");
    QTest::keyClicks(box, "ta");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(select->isEnabled());
    pickCell(child<QTableView>(w, "grdTable"), 0, 1);
    // The list stays open after handing over the admission, so the search that follows runs in the
    // same showing.
    QTest::mouseClick(select, Qt::LeftButton);
    QTest::keyClicks(box, "x");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(select->isEnabled());
    w->close();
  });
  list.showModal();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].IDNum, QStringLiteral("2600001"));
  EXPECT_EQ(opened[0].txtAge, QStringLiteral("61"));
  EXPECT_EQ(opened[0].txtFname, QStringLiteral("WILLIAM"));
}

TEST(PatientBrowserScreen, SortsByTheClickedHeaderAndOpensTheClinicalScreen) {
  Screens s;
  addMaster(s.db, QStringLiteral("H1"), QStringLiteral("REYES"), QStringLiteral("ANA"));
  addMaster(s.db, QStringLiteral("H2"), QStringLiteral("ABAD"), QStringLiteral("BEN"));
  addAdmission(s.db, QStringLiteral("2600001"), QStringLiteral("H1"));
  // The late date with a full time gives a long text, so the width check below has something that
  // a narrow column would cut.
  addAdmission(s.db, QStringLiteral("2600002"), QStringLiteral("H2"), QDateTime(QDate(2026, 12, 30), QTime(23, 58, 59)));
  lookup::forms::frmPatients browser(s.app);
  QStringList seen;
  browser.setClinicalScreenOpener([&](const lookup::ClinicalScreenOpening& o) {
    // The patient type is written twice, once from the opening and once asked of the browser while
    // the opener runs, so the browser must have set its own selection before it calls out.
    seen << o.HospNum + QLatin1Char('/') + o.IdNum + QLatin1Char('/') + o.PatientType + QLatin1Char('/') + browser.SelectedPatientType();
  });
  onModal(QStringLiteral("frmPatients"), [&](QWidget* w) {
    auto* view = child<ui::ListGrid>(w, "ListView1");
    ASSERT_EQ(view->rowCount(), 2);
    for (int r = 0; r < view->rowCount(); ++r)
      EXPECT_FALSE(view->grid().index(r, 0).data(Qt::DecorationRole).value<QIcon>().isNull()) << "each patient's line opens with a picture";
    // A billing date and time stands whole in its column, as the admission's.
    for (int r = 0; r < view->rowCount(); ++r)
      for (int c : {3, 5})
        EXPECT_GE(view->columnWidth(c), view->fontMetrics().horizontalAdvance(ui::cellText(view, r, c)) + 6) << r << "," << c;
    // Gives the first four letters of the names in the top two rows, such as "REYE,ABAD", so one
    // comparison shows the order.
    const auto names = [view]() -> QString {
      return ui::cellText(view, 0, 2).left(4) + QLatin1Char(',') + ui::cellText(view, 1, 2).left(4);
    };
    // The first click on the name column sorts it downward and puts REYES on top; the second click
    // turns the order round.
    browser.ListView1_ColumnClick(2);
    EXPECT_EQ(names(), QStringLiteral("REYE,ABAD"));
    browser.ListView1_ColumnClick(2);
    EXPECT_EQ(names(), QStringLiteral("ABAD,REYE"));
    browser.ListView1_ColumnClick(0);
    EXPECT_EQ(ui::cellText(view, 0, 0), QStringLiteral("H2"));
    // With H2 on top after the sort by number, row 1 is H1. The expected H1/2600001 therefore
    // shows that the double click follows the sorted rows and not the order of loading.
    view->setCurrentCell(1, 0);
    browser.ListView1_DblClick();
    w->close();
  });
  browser.showModal();
  EXPECT_EQ(seen, QStringList{QStringLiteral("H1/2600001/I/I")});
}

namespace {

// The table the next search reads is gone: the search fails on the server.
void breakTable(TestDb& db, const char* table) {
  // The error is caught here because this runs inside a dialog's event loop, and an exception must
  // not pass through Qt's event handling.
  try {
    const QString name = QString::fromLatin1(table);
    // The new name is the part after the last dot, so "PATIENT_DATA..tbPatient" is renamed to
    // "tbPatientGone". Nothing renames it back: the table stays gone for the rest of the test, and
    // a later block must not need it.
    db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2Gone").arg(name, name.section(QLatin1Char('.'), -1)));
  } catch (const sql::SqlError& e) {
    ADD_FAILURE() << e.message().toStdString();
  }
}

// One critical box carrying the database's message.
void expectOneFailureShown(vb::ScriptedMessages& messages) {
  // Exactly one message, so a failing search must not report twice. The list is cleared at the
  // end, which lets the next block count from zero.
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.last().style, vb::vbCritical);
  // Only asks that there is some text, since the wording belongs to the database.
  EXPECT_FALSE(messages.last().prompt.trimmed().isEmpty());
  messages.clear();
}

}  // namespace

// A failing search leaves the list as it was, a list keeps its captions, and
// each opening of a walk-in screen starts empty.
TEST(LookupListFailures, AFailingSearchShowsTheDatabasesMessageAndKeepsTheList) {
  // All rows are added first because each block below takes one table away for good. The order
  // works because the walk-in list and the revenue search do not need tbPatient, which goes first.
  Screens d;
  addMaster(d.db, QStringLiteral("H1"), QStringLiteral("OCAMPO"), QStringLiteral("ANA"));
  addAdmission(d.db, QStringLiteral("I-1"), QStringLiteral("H1"), QDateTime(QDate(2026, 3, 5), QTime(10, 0)), 0, 61);
  addWalkIn(d.db, QStringLiteral("W101"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
  addRevenue(d.db, QStringLiteral("PH"), QStringLiteral("PHARMACY"));
  addRevenue(d.db, QStringLiteral("PT"), QStringLiteral("PHYSICAL THERAPY"));

  // The in-patient list, whose captions also survive a search.
  {
    lookup::forms::frmListPatient list(d.app);
    onModal(QStringLiteral("frmListPatient"), [&](QWidget* w) {
      auto* box = child<QLineEdit>(w, "txtSearch");
      auto* grid = child<QTableView>(w, "grdTable");
      QTest::keyClicks(box, "o");
      QTest::keyClick(box, Qt::Key_Return);
      ASSERT_EQ(rowsOf(grid), 1);
      EXPECT_EQ(captionOf(grid, 1), QStringLiteral("Hosp.No."));
      EXPECT_EQ(captionOf(grid, 3), QStringLiteral("Patient Name"));
      // The table goes while the dialog is open and its list is filled, so the next Enter repeats
      // a search that has just worked.
      breakTable(d.db, "PATIENT_DATA..tbPatient");
      QTest::keyClick(box, Qt::Key_Return);
      expectOneFailureShown(d.messages);
      EXPECT_EQ(rowsOf(grid), 1);
      // The row count could also be met by a blank line, so the admission number is checked as
      // well.
      EXPECT_EQ(cellOf(grid, 0, 2), QStringLiteral("I-1"));
      w->close();
    });
    list.showModal();
  }

  // The walk-in pick list.
  {
    lookup::forms::ScreenPickLists lists(d.app);
    lookup::clsCashPatientSearch search(d.db.conn(), lists);
    onModal(QStringLiteral("frmPatientList"), [&](QWidget* w) {
      auto* grid = child<QTableView>(w, "grdTable");
      // No typing is needed first: the list opens with the search for the caller's SANTOS already
      // done.
      ASSERT_EQ(rowsOf(grid), 1);
      // The walk-in screens' captions, whatever the procedure's columns are
      // called, and the civil status by its name, not its number.
      EXPECT_EQ(captionOf(grid, 1), QStringLiteral("Hospital #"));
      EXPECT_EQ(captionOf(grid, 5), QStringLiteral("Civil Status"));
      EXPECT_EQ(cellOf(grid, 0, 5), QStringLiteral("Single"));
      breakTable(d.db, "PATIENT_DATA..tbCashPatient");
      // The box still holds the caller's text, so Enter alone repeats the same search, this time
      // without its table.
      QTest::keyClick(child<QLineEdit>(w, "txtSearch"), Qt::Key_Return);
      expectOneFailureShown(d.messages);
      EXPECT_EQ(cellOf(grid, 0, 1), QStringLiteral("W101"));
      w->close();
    });
    // The dialog was closed without a pick, so the answer is False even though a row was still
    // listed.
    EXPECT_FALSE(askedOnItsOwn([&] { return search.ValidatePatient(QStringLiteral("SANTOS"), true); }));
  }

  // The generic search, which searches as the user types.
  {
    lookup::forms::ScreenPickLists lists(d.app);
    lookup::clsRevenueCode code(d.db.conn(), lists, d.messages);
    onModal(QStringLiteral("frmSearch"), [&](QWidget* w) {
      auto* grid = child<QTableView>(w, "grdDispWindow");
      ASSERT_EQ(rowsOf(grid), 2);
      EXPECT_EQ(captionOf(grid, 1), QStringLiteral("Revenue"));
      breakTable(d.db, "BUILD_FILE..tbCoRevenueCode");
      // One key only: this screen searches on each change of the text, so a second letter would
      // bring a second failure and break the count of one.
      QTest::keyClicks(child<QLineEdit>(w, "txtSearchStr"), "x");
      expectOneFailureShown(d.messages);
      EXPECT_EQ(rowsOf(grid), 2);
      w->close();
    });
    EXPECT_FALSE(askedOnItsOwn([&] { return code.ValidateRevenue(QStringLiteral("P")); }));
  }
}

// Covers the same rule for the two lists that are opened as screens of their own and not through a
// validator. The billed list breaks tbPatient and the master file tbCashPatient, so the second
// block still starts from a working search.
TEST(LookupListFailures, TheBilledListAndTheWalkInMasterFileKeepTheirListsToo) {
  Screens d;
  addMaster(d.db, QStringLiteral("H1"), QStringLiteral("TAN"), QStringLiteral("WILLIAM"));
  addAdmission(d.db, QStringLiteral("I-1"), QStringLiteral("H1"), QDateTime(QDate(2026, 3, 5), QTime(10, 0)), 0, 61);
  addWalkIn(d.db, QStringLiteral("W101"), QStringLiteral("TANG"), QStringLiteral("ANA"));
  {
    lookup::forms::frmReceivableSearch list(d.app);
    onModal(QStringLiteral("frmReceivableSearch"), [&](QWidget* w) {
      auto* box = child<QLineEdit>(w, "txtSearch");
      auto* grid = child<QTableView>(w, "grdTable");
      QTest::keyClicks(box, "ta");
      QTest::keyClick(box, Qt::Key_Return);
      ASSERT_EQ(rowsOf(grid), 1);
      breakTable(d.db, "PATIENT_DATA..tbPatient");
      QTest::keyClick(box, Qt::Key_Return);
      expectOneFailureShown(d.messages);
      EXPECT_EQ(cellOf(grid, 0, 2), QStringLiteral("I-1"));
      w->close();
    });
    list.showModal();
  }
  {
    // The master file takes the registration form by reference, so the form is made first and
    // destroyed last.
    lookup::forms::frmAddWalkIn add(d.app);
    lookup::forms::frmWalkInMaster master(d.app, add);
    onModal(QStringLiteral("frmWalkInMaster"), [&](QWidget* w) {
      auto* box = child<QLineEdit>(w, "txtSearch");
      auto* grid = child<QTableView>(w, "grdTable");
      QTest::keyClicks(box, "tang");
      QTest::keyClick(box, Qt::Key_Return);
      ASSERT_EQ(rowsOf(grid), 1);
      breakTable(d.db, "PATIENT_DATA..tbCashPatient");
      QTest::keyClick(box, Qt::Key_Return);
      expectOneFailureShown(d.messages);
      EXPECT_EQ(cellOf(grid, 0, 1), QStringLiteral("W101"));
      w->close();
    });
    master.showModal();
  }
}

// Shows one form object twice. The first opening fills it and saves; the second must find nothing
// left over and register nobody.
TEST(WalkInScreens, TheRegistrationStartsEmptyAtEachOpeningAndOneSaveRegistersOnce) {
  Screens d;
  d.db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbLastWalkInNum (lastopd, transnum) VALUES ('W0000123', '123')"));
  lookup::forms::frmAddWalkIn add(d.app);
  onModal(QStringLiteral("frmAddWalkIn"), [](QWidget* w) {
    QTest::keyClicks(child<QLineEdit>(w, "txtLastName"), "cruz");
    QTest::keyClicks(child<QLineEdit>(w, "txtFirstName"), "maria");
    QTest::keyClicks(child<QLineEdit>(w, "txtMiddleName"), "l");
    QTest::keyClicks(child<QLineEdit>(w, "txtZipCode"), "1600");
    // Moves the choice away from optSex_0, so finding optSex_0 checked at the next opening proves
    // a reset.
    child<QRadioButton>(w, "optSex_1")->setChecked(true);
    child<QDateEdit>(w, "mskBdate")->setDate(QDate(1990, 4, 1));
    QTest::mouseClick(child<QPushButton>(w, "btnSave"), Qt::LeftButton);
  });
  add.showModal();
  // Tells the caller that this showing registered someone; it must be False again after the second
  // showing, which registers nobody.
  ASSERT_TRUE(add.NewEntry());
  onModal(QStringLiteral("frmAddWalkIn"), [](QWidget* w) {
    for (const char* box : {"txtLastName", "txtFirstName", "txtMiddleName", "txtAge", "txtZipCode"})
      EXPECT_TRUE(child<QLineEdit>(w, box)->text().isEmpty()) << box;
    // A QDateEdit holds some date at all times, so an absent birth date can be seen only in the
    // text it shows.
    EXPECT_TRUE(child<QDateEdit>(w, "mskBdate")->text().trimmed().isEmpty()) << "no birth date until one is given";
    EXPECT_TRUE(child<QRadioButton>(w, "optSex_0")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "optCivil_1")->isChecked());
    // The refused save leaves the form open, and so the step has to close it itself.
    QTest::mouseClick(child<QPushButton>(w, "btnSave"), Qt::LeftButton);  // nothing to register
    w->close();
  });
  add.showModal();
  EXPECT_FALSE(add.NewEntry());
  EXPECT_EQ(d.db.conn().query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbCashPatient")).size(), 1u);
  // The single prompt belongs to the empty save, so the first, complete save passed without any
  // message.
  EXPECT_EQ(d.messages.prompts(), QStringList{"Please enter firstname."});
}

// No birth date is offered for a patient nobody asked; the age takes digits
// only, and a birth date given sets it.
TEST(WalkInScreens, TheBirthDateStartsBlankAndTheAgeTakesDigitsOnly) {
  Screens d;
  lookup::forms::frmAddWalkIn add(d.app);
  // Today's date is taken from the database server, and the birth date and expected age below are
  // worked out from it.
  const QDate today = d.db.conn().serverNow().date();
  onModal(QStringLiteral("frmAddWalkIn"), [&](QWidget* w) {
    auto* birth = child<QDateEdit>(w, "mskBdate");
    auto* age = child<QLineEdit>(w, "txtAge");
    EXPECT_TRUE(birth->text().trimmed().isEmpty());
    EXPECT_TRUE(age->text().isEmpty());
    QTest::keyClicks(age, "abc25");
    EXPECT_EQ(age->text(), "25");
    // The x is dropped, the 0 makes 250 and the 7 finds the box full.
    QTest::keyClicks(age, "x07");
    EXPECT_EQ(age->text(), "250") << "three digits at most";
    // 1 January has been reached on whatever day the test runs, so the age is exactly 40; with a
    // server date in 2026 this is 1 January 1986. It also replaces the 250 typed before.
    birth->setDate(QDate(today.year() - 40, 1, 1));
    EXPECT_EQ(age->text(), "40");
    QTest::mouseClick(child<QPushButton>(w, "btnClear"), Qt::LeftButton);
    EXPECT_TRUE(birth->text().trimmed().isEmpty());
    EXPECT_TRUE(age->text().isEmpty());
    w->close();
  });
  add.showModal();
  // The master file's age box is the same box.
  lookup::forms::frmWalkInMaster master(d.app, add);
  // This form is never shown, so its box is looked up directly instead of through a modal step.
  auto* age = master.findChild<QLineEdit*>(QStringLiteral("txtAge"));
  ASSERT_NE(age, nullptr);
  QTest::keyClicks(age, "abc25");
  EXPECT_EQ(age->text(), "25");
}

// Edits a patient with a birth date and then one without, in the same form, and saves the second.
// A date left in the form by W101 would be written to W102, whose column must stay NULL.
TEST(WalkInScreens, TheMasterFileStartsEmptyAndAnEditNeverCarriesAnotherPatientsBirthDate) {
  Screens d;
  addWalkIn(d.db, QStringLiteral("W101"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
  addWalkIn(d.db, QStringLiteral("W102"), QStringLiteral("SANTOS"), QStringLiteral("BEN"));
  d.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbCashPatient SET BirthDate = NULL WHERE HospNum = 'W102'"));
  lookup::forms::frmAddWalkIn add(d.app);
  lookup::forms::frmWalkInMaster master(d.app, add);
  onModal(QStringLiteral("frmWalkInMaster"), [&](QWidget* w) {
    auto* box = child<QLineEdit>(w, "txtSearch");
    auto* grid = child<QTableView>(w, "grdTable");
    QTest::keyClicks(box, "santos");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(rowsOf(grid), 2);
    // W101 (born 1985) first, then W102, who has no birth date on file.
    for (const QString& number : {QStringLiteral("W101"), QStringLiteral("W102")}) {
      for (int r = 0; r < 2; ++r)
        if (cellOf(grid, r, 1) == number) pickCell(grid, r, 1);
      // Edit loads the picked patient into the form. Nothing is saved for W101, whose only part is
      // to leave its date there before W102 is loaded.
      QTest::mouseClick(child<QPushButton>(w, "cmdEdit"), Qt::LeftButton);
    }
    // Makes sure the save below writes W102 and no other patient.
    ASSERT_EQ(child<QLineEdit>(w, "txtHospNum")->text(), QStringLiteral("W102"));
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
    w->close();
  });
  master.showModal();
  const auto birth = d.db.conn().first(QStringLiteral("SELECT BirthDate FROM PATIENT_DATA..tbCashPatient WHERE HospNum = 'W102'"));
  ASSERT_TRUE(birth.has_value());
  // A NULL reads as empty text, so this holds only if the save wrote no date.
  EXPECT_TRUE(birth->text(QStringLiteral("BirthDate")).isEmpty());

  // The second showing of the same object must be back on the first tab with no rows and no
  // patient, though the first was closed with W102 loaded.
  onModal(QStringLiteral("frmWalkInMaster"), [&](QWidget* w) {
    EXPECT_EQ(child<QTabWidget>(w, "ssWalkIn")->currentIndex(), 0);
    EXPECT_EQ(rowsOf(child<QTableView>(w, "grdTable")), 0);
    for (const char* name : {"txtSearch", "txtHospNum", "txtLastName", "txtFirstName"})
      EXPECT_TRUE(child<QLineEdit>(w, name)->text().isEmpty()) << name;
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);  // no patient: writes nothing
    w->close();
  });
  master.showModal();
  // Both patients still have their last name, so the save from the blank form overwrote neither of
  // them.
  EXPECT_EQ(d.db.conn().query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbCashPatient WHERE LastName = 'SANTOS'")).size(), 2u);
  EXPECT_TRUE(d.messages.shown().empty());
}

// A list whose pick would open a screen that is not built is not offered.
TEST(LookupScreensOffered, TheBilledListAndTheBrowserWaitForTheScreensTheyOpen) {
  // Fills the menu twice, first without the two openers and then with them. The in-patient list
  // and the walk-in master file are offered without either opener.
  Screens d;
  {
    lookup::forms::LookupScreens screens(d.app);
    core::MainMenuScreens s;
    screens.addTo(s);
    EXPECT_TRUE(s.frmListPatient);
    EXPECT_TRUE(s.frmWalkInMaster);
    // An entry left empty tells the menu that the screen is not offered.
    EXPECT_FALSE(s.frmReceivableSearch);
    EXPECT_FALSE(s.frmPatients);
  }
  lookup::forms::LookupScreens screens(d.app);
  // Both openers are set before addTo, which fills the entries. Empty functions are enough,
  // because only their presence counts here and nothing is opened.
  screens.setReceivableEntryOpener([](const lookup::ReceivableEntryOpening&) {});
  screens.setClinicalScreenOpener([](const lookup::ClinicalScreenOpening&) {});
  core::MainMenuScreens s;
  screens.addTo(s);
  EXPECT_TRUE(s.frmReceivableSearch);
  EXPECT_TRUE(s.frmPatients);
}
