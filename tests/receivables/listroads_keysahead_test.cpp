// The lists a box's Enter or a button opens on a screen the clerk types in,
// with the keys typed on before they show: every key is handed to the
// screen's window and queued before the first is read, as the window system
// does for a fast typist. The list stands in that window, so the keys after
// the one that opened it are its own, in order, and the keys after the one
// that answers it find the box the pick's step leads to.
#include "wardfixture.h"
#include "platform/ui/buttonkeys.h"

#include "core/forms/mainmenuscreens.h"
#include "core/forms/pickers.h"
#include "lookup/forms/screenpicklists.h"
#include "platform/ui/dialogmessages.h"
#include "platform/ui/pickingstep.h"
#include "receivables/forms/receivablescreens.h"
#include "support/screendriving.h"
#include "support/typeahead.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using testsupport::child;
using testsupport::onModal;
using testsupport::Typed;
using testsupport::typeAhead;

namespace {

// The pharmacy desk with the program's own lists: the patient lists of the
// look-ups and the code pick list of the components.
struct PharmacyDesk : wardtest::WardDesk {
  core::DialogPickList dialogs;
  receivables::forms::ReceivableScreens screens{app};
  core::MainMenuScreens menu;

  PharmacyDesk() {
    app.CodeSearch->setPicker(&dialogs);
    app.RadiologySearch->setPicker(&dialogs);
    // Two visits still open, found by the patient's last name.
    db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET PatientLastName = 'RAMOS', PatientFirstName = 'EDGAR' WHERE IdNum = '1801B'"));
    db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, PatientLastName, PatientFirstName) VALUES"
                           " ('1802B', 'H1', 'GARCIA', 'LORNA')"));
    db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) VALUES"
                           " ('DR7', 'BONIFACIO', 'ANDRES', 'D', 'A')"));
    screens.addTo(menu);
  }
};

}  // namespace

// Each road: where the clerk stands, the keys typed at once, and what the
// screen holds once they are read. The keys after the list's answer are the
// code cell's the step opens ("BIO"), or the patient box's.
TEST(ListRoads, KeysTypedOnThroughAListOpenedByABoxOrAButtonReachTheListThenTheScreen) {
  struct Road {
    const char* what;
    const char* standOn;
    std::function<void(QWidget*)> before;
    std::vector<Typed> keys;
    QString idNum, doctorId, entry;
  };
  const auto outPatients = [](QWidget* w) { child<QRadioButton>(w, "optType_1")->setChecked(true); };
  const auto loadedOutPatient = [](QWidget* w) {
    child<QRadioButton>(w, "optType_1")->setChecked(true);
    auto* name = child<QLineEdit>(w, "txtPname");
    name->setText(QStringLiteral("1801B"));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
  };
  const Road roads[] = {
      {"the patient box: the registered out-patients' list, searched, a row stepped to",
       "txtPname",
       outPatients,
       {"GA\r", Typed(Qt::Key_Down), "\r", "BIO"},
       QStringLiteral("1802B"),
       QString(),
       QStringLiteral("BIO")},
      {"the patient box: a list with no one, Esc, the box typed again",
       "txtPname",
       outPatients,
       {"ZZ\r", "\x1b", Typed(Qt::Key_Backspace), Typed(Qt::Key_Backspace), "1801B\r", "BIO"},
       QStringLiteral("1801B"),
       QString(),
       QStringLiteral("BIO")},
      {"the doctor's button: the doctors' list, its search typed, Enter takes the row",
       "cmdDoctor",
       loadedOutPatient,
       {Typed(Qt::Key_Space), "BON\r", "BIO"},
       QStringLiteral("1801B"),
       QStringLiteral("DR7"),
       QStringLiteral("BIO")},
  };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    PharmacyDesk d;
    bool ran = false;
    onModal(QStringLiteral("frmPHEntry"), [&](QWidget* w) {
      ran = true;
      r.before(w);
      child<QWidget>(w, r.standOn)->setFocus();
      for (const Typed& t : r.keys) typeAhead(*w, {t});
      auto* entry = child<QLineEdit>(w, "txtEntry");
      EXPECT_TRUE(testsupport::settleTyped(*w, [&] { return entry->isVisible() && entry->text() == r.entry; }))
          << "a list the keys were typed for was still waiting for them";
      EXPECT_EQ(child<QLineEdit>(w, "txtIdnum")->text(), r.idNum);
      EXPECT_EQ(child<QLineEdit>(w, "txtDoctorID")->text(), r.doctorId);
      EXPECT_EQ(entry->text(), r.entry) << "the keys after the pick reach the code cell";
      EXPECT_TRUE(entry->hasFocus());
    });
    d.menu.frmPHEntry(d.app, nullptr);
    EXPECT_TRUE(ran);
  }
}

// The look-ups' lists whose screen goes while they are open (destroyed, or
// hidden by the program): the pick returns without a choice, a picking step
// that waited on one never runs on, and nothing hangs.
TEST(ListRoads, ALookUpListWhoseScreenGoesEndsWithoutAChoice) {
  struct List {
    const char* what;
    std::function<lookup::PickResult(lookup::PickLists&)> pick;
  };
  const List lists[] = {
      {"registered out-patients", [](lookup::PickLists& l) { return l.registeredOpd(QStringLiteral("ZZ")); }},
      {"patients",
       [](lookup::PickLists& l) {
         lookup::PatientListInputs in;
         in.ListCaption = QStringLiteral("Patients");
         in.PatientRecord = QStringLiteral("ZZ");
         in.PatientQuery = QStringLiteral("sp_Endo_getpatientbylastname '##'");
         return l.patientList(in);
       }},
      {"revenue codes",
       [](lookup::PickLists& l) {
         lookup::SearchInputs in;
         in.SearchCaption = QStringLiteral("Revenue Codes");
         in.Criteria = QStringLiteral("Z");
         in.Query = QStringLiteral("sp_Endo_SearchRevenue '0','##'");
         return l.search(in);
       }},
  };
  for (const List& l : lists)
    for (const bool destroyed : {false, true}) {
      SCOPED_TRACE(std::string(l.what) + (destroyed ? ", destroyed" : ", hidden"));
      wardtest::WardDesk d;
      lookup::forms::ScreenPickLists picks(d.app);
      auto screen = std::make_unique<QWidget>();
      screen->resize(900, 700);
      screen->show();
      screen->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
      bool givenUp = false;
      QTimer watchdog;
      watchdog.setSingleShot(true);
      QObject::connect(&watchdog, &QTimer::timeout, [&] {
        givenUp = true;
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->done(QDialog::Rejected);
      });
      watchdog.start(3000);
      QTimer::singleShot(0, [&] {
        if (destroyed)
          screen.reset();
        else
          screen->hide();
      });
      // Asked outside a step, on a road no typing follows: waited for there.
      lookup::PickResult picked;
      {
        const ui::NoTypingFollows road("a list before any screen");
        picked = l.pick(picks);
      }
      EXPECT_FALSE(picked.Valid);
      EXPECT_FALSE(givenUp) << "the list outlived its screen";

      // A picking step that waits on the list is unwound with its screen.
      if (!destroyed) continue;
      screen = std::make_unique<QWidget>();
      screen->resize(900, 700);
      screen->show();
      screen->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
      watchdog.start(3000);
      int runs = 0, ranOn = 0;
      ui::runPickingStep(screen.get(), [&] {
        ++runs;
        l.pick(picks);
        ++ranOn;
      });
      EXPECT_EQ(runs, 1);
      screen.reset();
      for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
      EXPECT_EQ(ranOn, 0);
      EXPECT_FALSE(givenUp);
    }
}

// Alt with a letter whose button is disabled (Select with no row, Process
// with no visit) does nothing in every list: the letter is not typed into
// the search, and the list stays open for the clerk's next key.
TEST(ListRoads, AltWithTheLetterOfADisabledButtonTypesNothingIntoAListsSearch) {
  // The program's keys of buttons, installed as it installs them: an Alt
  // chord no control took types nothing.
  ui::ButtonKeys buttonKeys;
  qApp->installEventFilter(&buttonKeys);
  struct List {
    const char* what;
    std::function<void(lookup::PickLists&, core::DialogPickList&)> pick;
    const char* search;
    QString text;
    Qt::Key letter;
  };
  const List lists[] = {
      {"the items list",
       [](lookup::PickLists&, core::DialogPickList& items) {
         components::PickRequest request;
         request.title = QStringLiteral("Items");
         request.headers = {QStringLiteral("Code"), QStringLiteral("Description")};
         request.text = QStringLiteral("XX");
         request.search = [](const QString&) { return std::vector<QStringList>{}; };
         items.pick(request);
       },
       "txtSearch", QStringLiteral("XX"), Qt::Key_S},
      {"the registered out-patients' list", [](lookup::PickLists& l, core::DialogPickList&) { l.registeredOpd(QStringLiteral("ZZ")); },
       "txtSearch", QStringLiteral("ZZ"), Qt::Key_P},
      {"the revenue codes' list",
       [](lookup::PickLists& l, core::DialogPickList&) {
         lookup::SearchInputs in;
         in.SearchCaption = QStringLiteral("Revenue Codes");
         in.Criteria = QStringLiteral("ZZ");
         in.Query = QStringLiteral("sp_Endo_SearchRevenue '0','##'");
         l.search(in);
       },
       "txtSearchStr", QStringLiteral("ZZ"), Qt::Key_S},
  };
  for (const List& l : lists) {
    SCOPED_TRACE(l.what);
    wardtest::WardDesk d;
    lookup::forms::ScreenPickLists picks(d.app);
    core::DialogPickList items;
    QWidget screen;
    screen.resize(900, 700);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    // The list's keys go to the window it is asked from, as the clerk's do.
    QTimer::singleShot(0, &screen, [&] {
      auto* search = screen.focusWidget() ? qobject_cast<QLineEdit*>(screen.focusWidget()) : nullptr;
      if (!search) search = QApplication::activeModalWidget() ? QApplication::activeModalWidget()->findChild<QLineEdit*>(QLatin1String(l.search)) : nullptr;
      ASSERT_TRUE(search) << "no search box with the focus";
      EXPECT_EQ(search->objectName(), QLatin1String(l.search));
      QWindow* window = search->window()->windowHandle();
      QTest::keyClick(window, l.letter, Qt::AltModifier);
      EXPECT_EQ(search->text(), l.text) << "the letter went into the search";
      EXPECT_TRUE(search->isVisible()) << "the list closed";
      QTest::keyClick(window, Qt::Key_Escape);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->done(QDialog::Rejected);
      for (QWidget* list : screen.findChildren<QWidget*>(QStringLiteral("frmCodePicker"))) list->hide();
    });
    watchdog.start(3000);
    // The list is asked as a road no typing follows asks it: waited for here.
    const ui::NoTypingFollows road("the list on its own");
    l.pick(picks, items);
  }
}

// A question the pick's step asks (lines typed for the patient on the screen:
// drop them for the one picked? No by default) takes only the keys typed
// after it shows: the Enter typed on before it showed does not answer it, and
// the clerk's Yes, read from the question, loads the patient picked.
TEST(ListRoads, AQuestionAfterAPatientPickTakesOnlyTheKeysTypedAfterItShows) {
  PharmacyDesk d;
  ui::DialogMessages questions;
  bool ran = false;
  QStringList asked;
  onModal(QStringLiteral("frmPHEntry"), [&](QWidget* w) {
    ran = true;
    child<QRadioButton>(w, "optType_1")->setChecked(true);
    auto* name = child<QLineEdit>(w, "txtPname");
    name->setText(QStringLiteral("1801B"));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(child<QLineEdit>(w, "txtIdnum")->text(), "1801B");
    auto* entry = child<QLineEdit>(w, "txtEntry");
    for (const char* typed : {"10002", "BID", "2"}) {
      ASSERT_TRUE(entry->isVisible());
      entry->selectAll();
      QTest::keyClicks(entry, QLatin1String(typed));
      QTest::keyClick(entry, Qt::Key_Return);
    }
    d.app.ui = &questions;
    // The clerk reads the question, then answers Yes by its letter.
    const std::function<void()> answerWhenShown = [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) {
        QTimer::singleShot(10, answerWhenShown);
        return;
      }
      asked << box->text();
      QTest::keyClick(box, Qt::Key_Y, Qt::AltModifier);
      if (box->isVisible()) box->button(QMessageBox::Yes)->click();
    };
    QTimer::singleShot(0, answerWhenShown);
    name->selectAll();
    name->setFocus();
    typeAhead(*w, {"GA\r", Typed(Qt::Key_Down), "\r", "\r"});
    EXPECT_TRUE(testsupport::settleTyped(*w, [&] { return !asked.isEmpty() && child<QLineEdit>(w, "txtIdnum")->text() == "1802B"; }));
    EXPECT_EQ(asked, QStringList{QStringLiteral("The lines typed for this patient are not saved. Are you sure you want to drop them?")});
    EXPECT_EQ(child<QLineEdit>(w, "txtIdnum")->text(), "1802B") << "the Enter typed before the question did not answer it";
    d.app.ui = &d.messages;
  });
  d.menu.frmPHEntry(d.app, nullptr);
  EXPECT_TRUE(ran);
}
